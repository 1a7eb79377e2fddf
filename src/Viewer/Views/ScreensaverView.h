#pragma once

#include "View.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QtGlobal>

namespace Vantel::Core::Components {
class Effect;
}

namespace Vantel::Pagora::Viewer::Views {

// The page of a content of the kind "Screensaver". The view container lays
// it over the pages after a time without input and removes it at the next
// pointer input; the view itself takes no pointer input (presses, moves and
// wheel turns reach none of its children: they go to the view and on to its
// parent).
// It shows no title bar.
//
// Its controls of the class ScreensaverControl are slides: the view shows
// them one at a time, each for its own waiting time, and passes from one to
// the next with a fade. A screensaver content without slides lays out its
// controls like a plain page (the inner view of every slide is such a page).
//
// What the view needs of a slide (Controls::ScreensaverControl offers it; a
// class that an app layer registers under the same short name must too): a
// control whose class, or a base class, has the short name
// "ScreensaverControl", with the properties
//   waitTime            (number, milliseconds the slide stays)
//   isCreationComplete  (bool, with a change signal: the slide has made its
//                        children and shows its inner view)
// and the hooks resumeControl() (make the inner view again) and
// unloadControl() (drop it). A slide without the waitTime property stays as
// its content's attribute `waitTime` says (above 100, else 5000); one
// without isCreationComplete counts as created.
//
// A slide is opaque while it is shown and transparent (hidden) otherwise; it
// keeps its cell when hidden. The fade of the slide that goes shows a
// picture of it, taken as the fade starts, whose opacity is painted down to
// 0 over the slide's place, while the slide itself is already transparent:
// graphics effects do not nest, and the pages on the slides use them.
//
// The slide clock runs on the frames of the frame clock and reads the time of
// Core::Time::Clock, and the fade runs on the frames, so tests step both by
// hand. The slides change on a steady beat of their waiting times; when the
// frames stopped for more than MAX_TOLERANCE the beat starts again from the
// current time instead of changing slides on several frames in a row.
class ScreensaverView : public View
{
    Q_OBJECT
public:
    // The content kind that makes this view.
    static inline const QString NAME = QStringLiteral("Screensaver");
    // The short class name of a slide.
    static inline const QString SLIDE_CLASS = QStringLiteral("ScreensaverControl");
    // Milliseconds without input before the screensaver comes up, when the
    // content does not say otherwise.
    static constexpr double START_TIME = 60000;
    // Milliseconds by which the slide clock may lag before it starts again
    // from the current time.
    static constexpr double MAX_TOLERANCE = 500;
    // The longest fade between two slides, in milliseconds.
    static constexpr double MAX_FADE_DURATION = 500;
    // How long a slide stays when its content gives no usable waitTime.
    static constexpr double DEFAULT_WAIT_TIME = 5000;
    static constexpr double MIN_WAIT_TIME = 100;

    // The view's constructor, then no title bar, no variable size, no slides
    // and no pointer input for the children.
    ScreensaverView(Content* content, const QString& orientation, const QString& style, QWidget* parent = nullptr);
    ~ScreensaverView() override;

    // The element's attribute `startTime` read as a number when the element
    // has it, else START_TIME.
    double startTime() const;
    // With the element's attribute `allowBGImage`: true exactly when it is
    // "true"; otherwise true.
    bool allowBackgroundImage() const override;

    // The view's addControl; a slide is also appended to the slides (at the
    // end, whatever the index).
    void addControl(Control* control, double index = NaN) override;
    // Without slides the view's placing; with slides the group starts empty,
    // every slide is made transparent, the slide clock starts and the first
    // slide comes (without a fade). Controls that are not slides get no place.
    void createControls() override;
    // The view's unload, then the running fade is stopped (its slide is
    // unloaded) and forgotten.
    void unload() override;
    // The view's dispose, then controlsGroup is emptied and the slide clock
    // stops: no slide changes afterwards.
    void dispose() override;

    // With slides the state is always "fullscreen": the slides lie on top of
    // one another over the whole view and take their turns there. In a grid
    // state they would each get a cell of their own, a strip of the page
    // with a fade between strips. Without slides the view's rule.
    SkinStateAnswer stateRule() const override;

    // The slides in the order in which they were added.
    QList<Control*> screensaverControls() const;
    int numScreensaverControls() const;
    // The place of the slide in front; -1 before the first.
    int index() const { return _Index; }
    // Whether the slide clock runs.
    bool isSlideClockRunning() const;
    // How opaque a slide shows: 1 while it is shown, the opacity of its fade
    // while it fades out, 0 otherwise.
    double slideOpacity(const Control* slide) const;

    // Whether the control is a slide (see the class comment).
    static bool isScreensaverControl(const Control* control);
    // A slide's waiting time in milliseconds.
    static double waitTimeOf(const Control* slide);
    // Whether a slide has completed its creation.
    static bool isCreationCompleteOf(const Control* slide);

protected:
    // The next slide (wrapping to the first after the last) is made opaque,
    // resumed and put behind the others at place 0 of controlsGroup; it is
    // shown once it has completed its creation.
    void next();
    // Keeps the new slide (place 0) and the one before it (place 1) in
    // controlsGroup and fades out the one before, which uncovers the new one.
    // (Named so as not to hide QWidget::show.)
    void showSlide();
    // Stops the running fade (its slide is unloaded), then fades the slide
    // from opaque to transparent over the smaller of its waiting time and
    // MAX_FADE_DURATION; when that fade ends, completed or stopped, the slide
    // is unloaded. The slide stays in the group until the next change.
    void fadeOut(Control* slide);
    // One beat of the slide clock.
    void onSlideClock();
    void partsAttached() override;

    // The elements of controlsGroup in their order (place 0 at the back).
    QList<QWidget*> groupElements() const;
    // Puts the elements into controlsGroup in this order; the first lies at
    // the back, the last in front. Elements that are left out are taken out
    // of the group.
    void setGroupElements(const QList<QWidget*>& elements);

    QList<QPointer<Control>> _ScreensaverControls;
    int _Index = -1;
    // The fade that runs, if any, and the slide it fades out.
    QPointer<Core::Components::Effect> _Fade;
    QPointer<Control> _FadeSlide;
    double _LastKeyFrame = -1;

private Q_SLOTS:
    // A slide's isCreationComplete changed.
    void onSlideCreationChanged();

private:
    void startSlideClock();
    void stopSlideClock();
    void stopFade();
    void followCreation(Control* slide);
    // Drops slides that were deleted from outside.
    void purgeSlides();
    Control* slideAt(int index) const;
    // Opaque (shown) or transparent (hidden).
    static void setSlideOpaque(Control* slide, bool opaque);
    // The picture that fades over the slide that goes; made on first use in
    // controlsGroup, outside its layout.
    QWidget* fadeCover();

    QPointer<QWidget> _FadeCover;

    QMetaObject::Connection _SlideClock;
    // The slide in front waits for its creation before it is shown.
    bool _WaitingForCreation = false;
    QList<QMetaObject::Connection> _CreationConnections;
};

} // namespace Vantel::Pagora::Viewer::Views
