#pragma once

#include "Control.h"

#include <QList>
#include <memory>
#include <utility>

namespace Vantel::Pagora::Viewer::Views {
class View;
}

namespace Vantel::Pagora::Viewer::Controls {

// One slide of the screensaver: the registry makes it for a child content of
// the element `Screensaver`. The slide is a page within the page: it holds
// an inner view built from its own content (its child contents are the
// inner view's controls) and tells the screensaver view how long it stays
// (waitTime). Because the slide's element is `Screensaver`, the inner view is
// a screensaver view too; one that holds slides runs them in turn.
//
// A slide that reaches itself again, as its own descendant (a junction among
// its children, or deeper down, that names the slide or one of the slides it
// lies in), would build inner views without end. The copy that meets itself
// among its ancestors builds no inner view: it shows an empty page for its
// waitTime, and the nesting ends there (traced).
//
// The inner view is shown in the skin part "grpView" (required; see
// Skins::ScreensaverControlSkin). The control owns the inner view.
//
// Layout flags: no box, full-screen view allowed, no horizontal scrolling.
class ScreensaverControl : public Control
{
    Q_OBJECT
    Q_PROPERTY(double waitTime READ waitTime NOTIFY contentChanged)
    Q_PROPERTY(bool isCreationComplete READ isCreationComplete NOTIFY isCreationCompleteChanged)
public:
    // Milliseconds a slide stays when its content gives no usable waitTime.
    static constexpr int DEFAULT_WAIT_TIME = 5000;
    // A waitTime must be above this to count.
    static constexpr double MIN_WAIT_TIME = 100;

    explicit ScreensaverControl(QWidget* parent = nullptr);
    ~ScreensaverControl() override;

    // The attribute `waitTime` read as a number when that is above 100,
    // otherwise (absent, 100 or less, no number) DEFAULT_WAIT_TIME.
    double waitTime() const;
    // The slide has finished creating (its skin is attached).
    bool isCreationComplete() const { return _IsCreationComplete; }

    // Builds the inner view from the slide's content with a new view builder
    // that carries only this control's content event handler, in the
    // control's language and orientation.
    void initializeControl() override;
    // Builds an inner view when there is none and shows it in grpView.
    void resumeControl() override;
    // Unloads and releases the inner view (its dispose step is not run);
    // grpView is emptied.
    void unloadControl() override;
    // Unloads, disposes and releases the inner view; grpView is emptied.
    void disposeControl() override;

    // Ignored when unchanged; otherwise stored and passed on to the inner view.
    void setOrientation(const std::optional<QString>& value) override;

    // The inner view; null while there is none.
    Views::View* innerView() const { return _View.get(); }
    // The part grpView; null before the skin exists.
    QWidget* grpView() const;
    // The slide met itself among the slides it lies in and shows nothing.
    bool endsNesting() const { return _EndsNesting; }

Q_SIGNALS:
    void isCreationCompleteChanged();

protected:
    Core::Components::Skin* createDefaultSkin() override;
    void partsAttached() override;

private:
    // A slide's identity on the path of slides being built: its content id
    // and its record.
    using Key = std::pair<double, const Content*>;
    static bool sameSlide(const Key& a, const Key& b);
    Key key() const;

    void buildInnerView();
    void showInnerView();
    void releaseInnerView(bool dispose);
    void emptyGroup();

    std::unique_ptr<Views::View> _View;
    bool _IsCreationComplete = false;
    bool _SkinAttached = false;
    bool _AncestryKnown = false;
    bool _EndsNesting = false;
    // The slides this one lies in, outermost first.
    QList<Key> _Ancestors;
};

} // namespace Vantel::Pagora::Viewer::Controls
