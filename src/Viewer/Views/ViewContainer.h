#pragma once

#include "Core/Components/SkinnableComponent.h"
#include "Viewer/Interface/IContentEventHandler.h"
#include "Core/Utils/Values.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <limits>
#include <memory>
#include <optional>

namespace Vantel::Pagora::ServiceAccess::Transfer::Objects {
class Content;
}
namespace Vantel::Pagora::BL::Event {
class ContentSelectedEvent;
class AppSelectedEvent;
}
namespace Vantel::Core::Components {
class OneShotTimer;
}

namespace Vantel::Pagora::Viewer::Views {

class View;
class ViewBuilder;

// The one screen host of the app. The application makes a single container
// that fills its window and hands it the content to show; the container has
// its ViewBuilder make the page's view and swaps it in without an empty
// frame: the new view is added hidden above the old one, and the old one
// stays on screen until a view reports its creation (its skin attached, then
// one frame); then the old view is disposed of and the new one is shown and
// given the keyboard focus.
//
// Every navigation request of views and controls (IContentEventHandler)
// becomes a signal for the application (contentSelected, appSelected), which
// looks the content up and sets it here again. Temporary pages (one control
// inside the frame of another page) are put up at once and leave `content`
// alone.
//
// The container also handles the device's back key (Qt::Key_Back; on the
// desktop Qt::Key_Escape stands for it) on pages with a parent, the
// return-home timeout (setting returnHomeTimeout, seconds), the screensaver
// after a time without input (checked every 100 ms), the user-profile
// page that is forced on start-up, the background picture of each orientation
// (settings viewBGImage, viewLandscapeBGImage) and the host-page bridge
// ("ResetToMain", "GoTo" in; "Ready", "ActionLog", "CloseAllViews" out).
//
// Creation: the container's creation completes on the frame after it is
// first shown (its skin is made then); before that `content` only stores the
// content. The container is "on the stage" while it is part of a shown
// window: then it follows the frames (return-home check) and the window's
// input: pointer, touch, wheel and keys (typed text included) all count as
// interaction for the return-home time-out and the screensaver.
//
// Overlays (message box, loading box, ...) are not children of the
// container: they sit on the window's pop-up layer (Core::Components::
// PopUpManager), which stays above the container and all its views and takes
// the keyboard while a pop-up is up; a view put up meanwhile does not take
// the focus from the pop-up.
//
// Its skin is Skins::ViewContainerSkin (replaceable through the style
// "skinClass") with the parts "groupBGImage", "groupContainer" and
// "groupScreensaver", back to front.
//
// Contents are shared with the content cache: the container and its views
// keep the records they show alive (shared_ptr), so a refresh of the cache
// does not take them away from a page on screen.
class ViewContainer : public Core::Components::SkinnableComponent, public Interface::IContentEventHandler
{
    Q_OBJECT
    Q_PROPERTY(bool isCreationComplete READ isCreationComplete NOTIFY creationComplete)
    Q_PROPERTY(double languageId READ languageId WRITE setLanguageId)
    Q_PROPERTY(bool hasContent READ hasContent)
    Q_PROPERTY(QString orientation READ orientation)
    Q_PROPERTY(bool showAddJunctionButton READ showAddJunctionButton WRITE setShowAddJunctionButton)
    Q_PROPERTY(bool hasView READ hasView)
public:
    using Content = ServiceAccess::Transfer::Objects::Content;
    using ContentPtr = std::shared_ptr<Content>;


    // The screensaver check runs every this many milliseconds. Without an
    // attribute startTime on its element the screensaver comes up after
    // ScreensaverView::START_TIME milliseconds without input.
    static constexpr int SCREENSAVER_CHECK_INTERVAL = 100;

    explicit ViewContainer(QWidget* parent = nullptr);
    ~ViewContainer() override;

    bool isCreationComplete() const { return _IsCreationComplete; }

    // The language of the views: the one set, else (NaN) the current language
    // of the string tables.
    double languageId() const;
    void setLanguageId(double languageId);

    // The current content. Writing none is ignored; once the container is
    // created the content is shown at once (showContent), before that it is
    // stored and shown when the creation completes.
    const ContentPtr& content() const { return _Content; }
    void setContent(const ContentPtr& content);
    bool hasContent() const { return _Content != nullptr; }

    // The screensaver content; writing it restarts the idle time and the
    // check (none stops the check; a screensaver on screen stays until a
    // content is written again).
    const ContentPtr& screensaver() const { return _Screensaver; }
    void setScreensaver(const ContentPtr& content);

    // The user-profile content. Writing it makes the content a root page
    // (parentId -1) and puts its view up when that view is forced on start-up.
    const ContentPtr& userProfile() const { return _UserProfile; }
    void setUserProfile(const ContentPtr& content);

    // "landscape" when the container is at least as wide as high, else "portrait".
    QString orientation() const;

    bool showAddJunctionButton() const;
    void setShowAddJunctionButton(bool value);
    // The role for the builder's role test; the shown page is built again.
    void setRestrictedToRoleId(double roleId);

    bool hasView() const { return _View != nullptr; }
    // The view shown (or being put up); null when none.
    View* view() const { return _View; }
    // The screensaver view while it is shown; null otherwise.
    View* screensaverView() const { return _ScreensaverView; }

    // Makes the content current and shows its view; none clears the current
    // content and leaves the view on screen. A content for which the builder
    // gives no view leaves the screen unchanged.
    void showContent(const ContentPtr& content);

    // --- IContentEventHandler ---

    // Logs "App selected: <id>" and raises appSelected.
    void navigateToApp(double appId, const std::optional<QStringList>& keys = std::nullopt) override;
    // Logs "Content selected: <id>" and raises contentSelected; NaN asks for
    // the root page.
    void navigateToContent(double contentId, const std::optional<QStringList>& keys = std::nullopt) override;
    // Puts up a temporary view of the page holding one control; `content`
    // stays. The records must outlive the view; the overload below keeps them
    // alive with it.
    void navigateToTemp(Content* page, Content* control) override;
    void navigateToTemp(const ContentPtr& page, const ContentPtr& control);

    // Removes and disposes of the view being replaced and the current view.
    // The content, the screensaver view and the timers are not touched.
    void clear();
    // Brings the current view, the screensaver view and the background
    // picture to the container's orientation, on the next frame.
    void orientationChange();

    // "normal", or "disabled" while the container is disabled.
    QString getCurrentSkinState() const override;

Q_SIGNALS:
    // The creation has completed (the stored content is shown by then).
    void creationComplete();
    void contentSelected(const Vantel::Pagora::BL::Event::ContentSelectedEvent& event);
    void appSelected(const Vantel::Pagora::BL::Event::AppSelectedEvent& event);

protected:
    Core::Components::Skin* createDefaultSkin() override;
    void partsAttached() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // The builder's views for the container's language and orientation.
    std::unique_ptr<View> createView(Content* content);
    void showView(std::unique_ptr<View> view);
    void removeView(View* view);
    void orientView(View* view);
    void updateBackgroundImage();

private:
    QWidget* groupBGImage() const;
    QWidget* groupContainer() const;
    QWidget* groupScreensaver() const;

    void onCreationComplete();
    void onViewCreationComplete(View* view);
    void onFrame();
    void onScreensaverTimer();
    void onResetToMain();
    void onGoTo(const QString& text);
    void updateStage();
    void enterStage();
    void leaveStage();
    bool isBackKey(const QKeyEvent* event) const;
    // The back key on a page with a parent: accepted, and the parent is
    // asked for. False (the key left alone) otherwise.
    bool handleBackKey(QKeyEvent* event);
    void noteInteraction();
    void stopScreensaverTimer();
    void hideScreensaverView();
    // Navigates to the root page when a page with a parent is shown.
    bool returnHome(double now);
    void returnHomeAfterScreensaver(double now);
    bool popUpHasKeyboard() const;

    bool _IsCreationComplete = false;
    bool _CreationPending = false;
    double _LastInteraction = NaN;
    // The last interaction before the screensaver came up; NaN while none is shown.
    double _ScreensaverIdleSince = NaN;
    ContentPtr _Content;
    QPointer<View> _View;
    QPointer<View> _OldView;
    std::unique_ptr<ViewBuilder> _ViewBuilder;
    double _LanguageId = NaN;
    ContentPtr _Screensaver;
    QPointer<View> _ScreensaverView;
    QPointer<Core::Components::OneShotTimer> _ScreensaverTimer;
    ContentPtr _UserProfile;
    bool _OnStage = false;
    QPointer<QWidget> _StageWindow;
    QMetaObject::Connection _FrameConnection;
};

} // namespace Vantel::Pagora::Viewer::Views
