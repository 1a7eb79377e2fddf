#pragma once

#include "Core/Components/SkinnableComponent.h"
#include "Util/Data/ServiceImageData.h"
#include "Core/Utils/Values.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <limits>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class QScrollArea;

namespace Vantel::Pagora::ServiceAccess::Transfer::Objects {
class Content;
}
namespace Vantel::Pagora::Viewer::Interface {
class IContentEventHandler;
}
namespace Vantel::Pagora::Viewer::Controls {
class Control;
}
namespace Vantel::Pagora::Viewer::Component {
class TitleMenu;
}

namespace Vantel::Pagora::Viewer::Views {

// One page on the screen. The view builder makes it from a page content and
// gives it one control per child content; the view container shows it, swaps
// it for the next one and disposes of it.
//
// The view keeps its controls in order and owns them (and its title menu).
// Its skin (Skins::ViewSkin unless the style "skinClass" names another one)
// must offer the parts "controlsScroller" (a QScrollArea whose widget is
// "controlsGroup"), "controlsGroup" (holds the controls or their boxes, in
// order, in the layout of the skin state) and "componentsGroup" (lies over the
// page and holds the title menu). When the skin attaches them the view places
// its controls, makes its title menu and starts to follow the scroller's
// width.
//
// The skin state comes from the layout style and the orientation: "fullscreen",
// "horizontal", "vertical", "listPortrait", "listLandscape", "metroPortrait",
// "metroLandscape"; a page whose only control allows full screen is
// "fullscreen" whatever its style.
//
// Every setter does nothing when the value does not change; otherwise it
// stores the value and raises the signal named after the property. The page's
// layout style is the property "style"; in C++ it is layoutStyle(), since
// QWidget::style() and the component's own styles take the plain name.
//
// Navigation requests (of the view, its title bar commands and its controls)
// go to the content event handler, the view container; without one they are
// dropped.
class View : public Core::Components::SkinnableComponent
{
    Q_OBJECT
    Q_PROPERTY(double contentId READ contentId NOTIFY contentChanged)
    Q_PROPERTY(bool hasContentId READ hasContentId NOTIFY contentChanged)
    Q_PROPERTY(double parentId READ parentId NOTIFY contentChanged)
    Q_PROPERTY(bool hasParentId READ hasParentId NOTIFY contentChanged)
    Q_PROPERTY(QString style READ layoutStyle WRITE setLayoutStyle NOTIFY layoutStyleChanged)
    Q_PROPERTY(QString orientation READ orientation WRITE setOrientation NOTIFY orientationChanged)
    Q_PROPERTY(std::optional<QString> title READ title NOTIFY contentChanged)
    Q_PROPERTY(bool allowTitleBar READ allowTitleBar WRITE setAllowTitleBar NOTIFY allowTitleBarChanged)
    Q_PROPERTY(bool allowTitleBack READ allowTitleBack WRITE setAllowTitleBack NOTIFY allowTitleBackChanged)
    Q_PROPERTY(bool allowTitleAdvancedBack READ allowTitleAdvancedBack NOTIFY allowTitleBackChanged)
    Q_PROPERTY(bool allowTitleMenu READ allowTitleMenu WRITE setAllowTitleMenu NOTIFY allowTitleMenuChanged)
    Q_PROPERTY(bool allowVariableSize READ allowVariableSize WRITE setAllowVariableSize NOTIFY allowVariableSizeChanged)
    Q_PROPERTY(bool allowBackgroundImage READ allowBackgroundImage WRITE setAllowBackgroundImage
                   NOTIFY allowBackgroundImageChanged)
    Q_PROPERTY(QString verticalScrollPolicy READ verticalScrollPolicy WRITE setVerticalScrollPolicy
                   NOTIFY verticalScrollPolicyChanged)
    Q_PROPERTY(QString horizontalScrollPolicy READ horizontalScrollPolicy WRITE setHorizontalScrollPolicy
                   NOTIFY horizontalScrollPolicyChanged)
    Q_PROPERTY(bool showAddJunctionButton READ showAddJunctionButton WRITE setShowAddJunctionButton
                   NOTIFY showAddJunctionButtonChanged)
    Q_PROPERTY(double metroPortraitLayoutColumns READ metroPortraitLayoutColumns NOTIFY widthChanged)
    Q_PROPERTY(double metroLandscapeLayoutColumns READ metroLandscapeLayoutColumns NOTIFY widthChanged)
public:
    using Content = ServiceAccess::Transfer::Objects::Content;
    using ContentPtr = std::shared_ptr<Content>;
    using Control = Controls::Control;
    using IContentEventHandler = Interface::IContentEventHandler;
    using ServiceImageData = Util::Data::ServiceImageData;


    // The orientation of a view that was given none yet.
    static inline const QString UNDEFINED_ORIENTATION = QStringLiteral("undefined");
    static inline const QString SCROLL_POLICY_AUTO = QStringLiteral("auto");
    static inline const QString SCROLL_POLICY_OFF = QStringLiteral("off");

    // The seven skin states.
    static inline const QString STATE_FULLSCREEN = QStringLiteral("fullscreen");
    static inline const QString STATE_HORIZONTAL = QStringLiteral("horizontal");
    static inline const QString STATE_VERTICAL = QStringLiteral("vertical");
    static inline const QString STATE_LIST_PORTRAIT = QStringLiteral("listPortrait");
    static inline const QString STATE_LIST_LANDSCAPE = QStringLiteral("listLandscape");
    static inline const QString STATE_METRO_PORTRAIT = QStringLiteral("metroPortrait");
    static inline const QString STATE_METRO_LANDSCAPE = QStringLiteral("metroLandscape");

    // The messages of the skin-state rule.
    static inline const QString INVALID_LAYOUT_STYLE = QStringLiteral("Invalid layout style!");
    static inline const QString INVALID_ORIENTATION = QStringLiteral("Invalid orientation!");

    // Unscaled sizes of the tile layout and of the title menu.
    static constexpr double METRO_PORTRAIT_COLUMN_WIDTH = 180;
    static constexpr double METRO_LANDSCAPE_COLUMN_WIDTH = 210;
    static constexpr double METRO_PORTRAIT_DEFAULT_COLUMNS = 3;
    static constexpr double METRO_LANDSCAPE_DEFAULT_COLUMNS = 4;
    static constexpr double TITLE_MENU_OVERLAP = 8;
    static constexpr double TITLE_MENU_RIGHT = 11;
    static constexpr double TITLE_MENU_WIDTH = 200;

    // Sets the skin class, then the content, the style and the orientation,
    // in this order. The skin itself is made when the view is first shown.
    View(Content* content, const QString& orientation, const QString& style, QWidget* parent = nullptr);
    ~View() override;

    // The view of the content's kind: a ScreensaverView for "Screensaver",
    // a UserProfileView for "UserProfile",
    // a plain View for any other kind, for no content and no kind.
    static std::unique_ptr<View> create(Content* content, const QString& orientation, const QString& style);

    // The style a page is laid out in: `style` when it is one of the five page
    // styles ("fullscreen", "horizontal", "vertical", "list", "metro");
    // otherwise (traced) the setting layoutStyle when that is one, else "list".
    static QString pageStyle(const QString& style);
    // The state for a style and an orientation. Fails with
    // "Invalid layout style!" for a style other than the five page styles and
    // with "Invalid orientation!" for an orientation other than "portrait" and
    // "landscape" where the style needs one.
    static QString skinStateFor(const QString& style, const QString& orientation);

    // Why a style and an orientation give no state.
    enum class SkinStateFault { LayoutStyle, Orientation };
    // The state or the reason there is none, as a value.
    using SkinStateAnswer = std::variant<QString, SkinStateFault>;
    static SkinStateAnswer stateFor(const QString& style, const QString& orientation);
    // The message of a fault: "Invalid layout style!" or "Invalid orientation!".
    static QString faultMessage(SkinStateFault fault);

    // --- content ---

    // The page's content; shared with the content cache, not owned (it is
    // dropped here when the record is destroyed). A change of the record
    // itself is announced as contentChanged too.
    Content* content() const;
    void setContent(Content* content);
    // Keeps a shared record alive as long as the view lives (the builder hands
    // over the records of the page and of its controls, so that a refresh of
    // the cache does not take them away from a page on screen).
    void keepContent(const ContentPtr& content);
    // The content's id and parent id; -1 without content.
    double contentId() const;
    bool hasContentId() const;
    double parentId() const;
    bool hasParentId() const;

    IContentEventHandler* contentEventHandler() const;
    void setContentEventHandler(IContentEventHandler* handler);

    QString layoutStyle() const;
    // Also asks for a new skin state.
    void setLayoutStyle(const QString& value);
    QString orientation() const;
    // Traces the change, gives the orientation to every control, asks for a
    // new skin state and raises orientationChanged.
    virtual void setOrientation(const QString& value);

    // The content element's attribute `label`; none without content, element
    // or attribute.
    virtual std::optional<QString> title() const;
    // The picture named by the element's attribute `titleIcon` (its short
    // text form); none without the attribute or for a text that is no picture.
    std::optional<ServiceImageData> titleIcon() const;

    bool allowTitleBar() const;
    void setAllowTitleBar(bool value);
    // The stored flag and a parent.
    bool allowTitleBack() const;
    void setAllowTitleBack(bool value);
    // The stored back flag and the setting advancedBackButton.
    bool allowTitleAdvancedBack() const;
    // False in preview mode, without credentials at the controller, without
    // a title menu or while it has no entries; otherwise a root page with the
    // stored flag set.
    bool allowTitleMenu() const;
    void setAllowTitleMenu(bool value);
    bool allowVariableSize() const;
    void setAllowVariableSize(bool value);
    virtual bool allowBackgroundImage() const;
    void setAllowBackgroundImage(bool value);
    // "auto" or "off".
    QString verticalScrollPolicy() const;
    void setVerticalScrollPolicy(const QString& value);
    QString horizontalScrollPolicy() const;
    void setHorizontalScrollPolicy(const QString& value);
    bool showAddJunctionButton() const;
    void setShowAddJunctionButton(bool value);

    // Tile columns: the setting metroLayoutColumns when it is a number, else
    // the scroller's width (in unscaled units) divided by 180 (portrait) or
    // 210 (landscape), cut to a whole number, else 3 (portrait) or 4.
    double metroPortraitLayoutColumns() const;
    double metroLandscapeLayoutColumns() const;

    // --- controls ---

    // Takes the control (the view owns it from now on), follows its scroll
    // requests and scroll flags, and appends it, or inserts it at `index` when
    // that is a number of at least 0 (an index past the end appends). Nothing
    // for null or for a control the view already holds.
    virtual void addControl(Control* control, double index = NaN);
    // How many controls the view holds, hidden ones included.
    int numControls() const;
    // The controls in order, hidden ones included.
    QList<Control*> controls() const;
    // Puts the visible controls into controlsGroup: each in a JunctionWrapper
    // while showAddJunctionButton is set, else in a ControlWrapper when the
    // control allows a box, else bare. Nothing without controlsGroup.
    virtual void createControls();
    // Takes every element out of controlsGroup: boxes are deleted, controls
    // are handed back (without a parent, hidden); the view keeps its controls.
    void removeControls();
    // Both spans of every control.
    void resetControlSpan(double rowSpan = 1, double columnSpan = 1);
    // Both spans of every control of that class or of a class derived from it.
    void setControlSpan(const QMetaObject& type, double rowSpan, double columnSpan);
    // The same by short class name (the name without its namespace, as the
    // registries key classes): a control matches when its class or one of its
    // base classes has that short name.
    void setControlSpan(const QString& shortClassName, double rowSpan, double columnSpan);
    // Both scroll policies "auto", then "off" in each direction that a
    // control does not allow.
    void applyControlConfiguration();

    // --- the title menu ---

    // Makes the title menu through the component registry ("TitleMenu") in
    // componentsGroup, hidden, and fills it. Nothing without componentsGroup.
    void createComponents();
    // Deletes every element of componentsGroup (the title menu with it).
    void removeComponents();
    // The language, login, logoff and user-profile entries, in this order;
    // nothing without a title menu.
    virtual void addTitleMenuEntries();
    Component::TitleMenu* titleMenu() const;

    // --- the commands of the title bar ---

    // To the topmost ancestor of the page, when that is not the page itself.
    // When an ancestor is missing from the cache the walk cannot reach the
    // top; the view then asks for the root page.
    void home();
    // To the parent; on a root page the host page's "MainMenuBackNavigation"
    // when the host-page bridge is available.
    void back();
    // Shows the title menu when it is hidden, hides it when it is shown.
    void menu();
    // Makes the next language of the list the current one.
    void languageChanged();
    // The content itself when it has no parent, else the same walk on its
    // parent, looked up in the cache in the current language. The walk stops
    // at an ancestor whose parent is missing or that it has seen before.
    // Null for null. The records stay valid while the cache's index lives.
    Content* getTopParentContent(Content* content) const;

    // --- navigation ---

    void navigateToContent(double contentId, const std::optional<QStringList>& keys = std::nullopt);
    void navigateToRoot(const std::optional<QStringList>& keys = std::nullopt);
    void navigateToTemp(Content* page, Content* control);

    // --- life of the controls (in order, hidden ones included) ---

    void resume();
    virtual void unload();
    // unload(), then disposeControl of every control.
    virtual void dispose();
    // dispose() has run: the view is on its way out (its widget may still
    // wait for deletion), and steps deferred to a later frame leave it alone.
    bool isDisposed() const { return _Disposed; }

    // --- scrolling ---

    void scrollToTop();
    void scrollToBottom();
    void scrollToLeft();
    void scrollToRight();
    // The scroll position moves by `delta` pixels, clamped to the range
    // 0 to (content extent - viewport extent), never below 0. NaN and
    // requests before the skin has a scroller are ignored.
    void scrollVertical(double delta);
    void scrollHorizontal(double delta);

    // --- skin state ---

    // The state rule: "fullscreen" for a view whose only control allows full
    // screen, else skinStateFor(style, orientation). Fails as skinStateFor.
    QString skinState() const;
    // The same rule as a value; views with a rule of their own override it.
    virtual SkinStateAnswer stateRule() const;
    // What the skin is told: skinState(), except that an invalid layout style
    // falls back as pageStyle() says and an invalid orientation keeps the
    // state shown; both are traced, neither throws.
    QString getCurrentSkinState() const override;

    // The skin's parts; null while the skin does not offer them.
    QScrollArea* controlsScroller() const;
    QWidget* controlsGroup() const;
    QWidget* componentsGroup() const;

Q_SIGNALS:
    void contentChanged();
    void contentEventHandlerChanged();
    void layoutStyleChanged();
    void orientationChanged();
    void allowTitleBarChanged();
    void allowTitleBackChanged();
    void allowTitleMenuChanged();
    void allowVariableSizeChanged();
    void allowBackgroundImageChanged();
    void verticalScrollPolicyChanged();
    void horizontalScrollPolicyChanged();
    void showAddJunctionButtonChanged();
    // The width of controlsScroller changed (the tile column counts with it).
    void widthChanged();

protected:
    Core::Components::Skin* createDefaultSkin() override;
    void partsAttached() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The short name of the view's class ("View" and those of subclasses).
    QString shortClassName() const;

    QPointer<Content> _Content;
    IContentEventHandler* _ContentEventHandler = nullptr;
    QString _Style;
    QString _Orientation = UNDEFINED_ORIENTATION;
    bool _AllowTitleBar = true;
    bool _AllowTitleBack = true;
    bool _AllowTitleMenu = true;
    bool _AllowVariableSize = true;
    bool _AllowBackgroundImage = true;
    QString _VerticalScrollPolicy = SCROLL_POLICY_AUTO;
    QString _HorizontalScrollPolicy = SCROLL_POLICY_AUTO;
    bool _ShowAddJunctionButton = false;
    QPointer<Component::TitleMenu> _TitleMenu;
    QList<QPointer<Control>> _Controls;

private:
    void scrollBy(Qt::Orientation direction, double delta);
    void placeTitleMenu();
    void followContent(Content* content);
    static bool matches(const QMetaObject* type, const QString& shortClassName);

    QPointer<QScrollArea> _Scroller;
    QPointer<QWidget> _ControlsGroup;
    QPointer<QWidget> _ComponentsGroup;
    int _ScrollerWidth = -1;
    bool _Disposed = false;
    std::vector<ContentPtr> _KeptContents;
    QMetaObject::Connection _ContentConnection;
    QMetaObject::Connection _ContentGoneConnection;
};

} // namespace Vantel::Pagora::Viewer::Views
