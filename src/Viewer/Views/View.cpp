/*
 * Puts the controls of one content on a skin and keeps title menu, scrolling, navigation and skin
 * state in step with them. The view holds its controls in its own list from addControl on;
 * partsAttached takes the skin's scroller and groups, and createControls and createComponents then
 * fill those groups, so a skin can be replaced without losing the controls. Changes of style,
 * orientation or control list invalidate the skin state, which is worked out again from stateRule.
 * Wishes to navigate go out through the content event handler, and scroll requests from controls
 * end in scrollBy.
 */
#include "View.h"

#include "ScreensaverView.h"
#include "UserProfileView.h"

#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/Controller.h"
#include "BL/SettingManager.h"
#include "Core/Components/ViewerScale.h"
#include "Core/Error.h"
#include "Core/Layouts/GridMatrix.h"
#include "Core/Utils/Values.h"
#include "Core/Platform/HostPageBridge.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Util/Data/DeviceOrientation.h"
#include "Util/Data/LayoutStyle.h"
#include "Viewer/Component/TitleBar.h"
#include "Viewer/Component/TitleMenu.h"
#include "Viewer/ComponentFactory.h"
#include "Viewer/ControlFactory.h"
#include "Viewer/Controls/Control.h"
#include "Viewer/Controls/ControlWrapper.h"
#include "Viewer/Controls/JunctionWrapper.h"
#include "Viewer/Event/ScrollHorizontalEvent.h"
#include "Viewer/Event/ScrollVerticalEvent.h"
#include "Viewer/Interface/IContentEventHandler.h"
#include "Viewer/Skins/ViewSkin.h"
#include "Core/Logging/Categories.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace Vantel::Pagora::Viewer::Views {

using Core::Components::ViewerScale;
using Util::Data::DeviceOrientation;
using Util::Data::LayoutStyle;

namespace {

// LayoutStyle::ANY passes isValid but names no concrete layout, so a page cannot be drawn with it.
bool isPageStyle(const QString& style)
{
    return LayoutStyle::isValid(style) && style != LayoutStyle::ANY;
}

// Tile columns for a scroller width in pixels: the width in unscaled units
// divided by the column width, cut to a whole number.
double columnsFor(double pixels, double columnWidth)
{
    // With a scale factor of 2, a scroller of 800 pixels is 400 units wide; a column width of 150
    // then gives 400 / 150 = 2.67, cut to 2 columns.
    const double units = pixels / ViewerScale::factor();
    return std::floor(units / columnWidth);
}

// The tile column count of the setting metroLayoutColumns: the service may
// send any number, so it is cut to a whole count from 1 to the grid's cap;
// NaN (not set) stays NaN.
double settingColumns(double value)
{
    if (std::isnan(value))
        return value;
    // Catches zero, negative numbers and fractions below one: 0.4 becomes 1 here, while floor
    // would have made it 0. A value of 3.7 goes on to the next line and becomes 3.
    if (!(value >= 1))
        return 1;
    return std::min(std::floor(value), static_cast<double>(Core::Layouts::GridMatrix::MaxColumns));
}

} // namespace

View::View(Content* content, const QString& orientation, const QString& style, QWidget* parent)
    : SkinnableComponent(parent)
{
    // The skin class is createDefaultSkin's; the skin is made on first show.
    setContent(content);
    // These setters invalidate the skin state and emit their signals already during construction,
    // when virtual calls still reach View's own versions and not those of a derived class.
    setLayoutStyle(style);
    setOrientation(orientation);
}

View::~View()
{
    // The view owns its controls; boxes and groups of the skin only show them.
    const QList<QPointer<Control>> controls = _Controls;
    // The list is emptied before the deletes because each deleted control triggers the destroyed
    // handler of addControl, which edits _Controls. The loop walks the copy, and its guarded
    // pointers turn null for a control that goes away along the way.
    _Controls.clear();
    for (const QPointer<Control>& control : controls)
        delete control.data();
}

// Picks the class from the content's type. No content, or a type other than the two named here,
// gives a plain View; the caller owns the result.
std::unique_ptr<View> View::create(Content* content, const QString& orientation, const QString& style)
{
    const QString kind = content ? content->type().value_or(QString()) : QString();
    if (kind == ScreensaverView::NAME)
        return std::make_unique<ScreensaverView>(content, orientation, style);
    if (kind == UserProfileView::NAME)
        return std::make_unique<UserProfileView>(content, orientation, style);
    return std::make_unique<View>(content, orientation, style);
}

// Turns a style into one a page can be laid out with: a usable style is returned as it is,
// otherwise the setting's style, and LIST when the setting is no page style either. For example,
// ANY with METRO in the settings gives METRO, plus a warning in the log.
QString View::pageStyle(const QString& style)
{
    if (isPageStyle(style))
        return style;
    const QString setting = BL::SettingManager::instance().layoutStyle();
    const QString fallback = isPageStyle(setting) ? setting : QString(LayoutStyle::LIST);
    qCWarning(lcViewer).noquote()
        << QStringLiteral("View::pageStyle: invalid layout style \"%1\", using \"%2\"").arg(style, fallback);
    return fallback;
}

// The throwing form of stateFor, for callers that want a plain string and treat an invalid
// combination as an error.
QString View::skinStateFor(const QString& style, const QString& orientation)
{
    const SkinStateAnswer answer = stateFor(style, orientation);
    if (const auto* fault = std::get_if<SkinStateFault>(&answer))
        throw Core::Error(faultMessage(*fault));
    return std::get<QString>(answer);
}

// Maps style and orientation to a skin state, or to the fault that prevents it, without throwing.
// The style is checked first, so when both are wrong the answer is the layout style fault.
View::SkinStateAnswer View::stateFor(const QString& style, const QString& orientation)
{
    // These three styles have one state for both orientations, so the orientation is not even
    // checked for them.
    if (style == LayoutStyle::FULLSCREEN || style == LayoutStyle::HORIZONTAL || style == LayoutStyle::VERTICAL)
        return style;
    if (style != LayoutStyle::LIST && style != LayoutStyle::METRO)
        return SkinStateFault::LayoutStyle;
    // List and metro have a state per orientation, named by joining the two, as in "listPortrait".
    if (orientation == DeviceOrientation::PORTRAIT)
        return style + QStringLiteral("Portrait");
    if (orientation == DeviceOrientation::LANDSCAPE)
        return style + QStringLiteral("Landscape");
    return SkinStateFault::Orientation;
}

QString View::faultMessage(SkinStateFault fault)
{
    return fault == SkinStateFault::LayoutStyle ? INVALID_LAYOUT_STYLE : INVALID_ORIENTATION;
}

// --- content -------------------------------------------------------------------

View::Content* View::content() const
{
    return _Content.data();
}

// The connections move to the new content before the pointer is replaced, and the signal comes
// last, so that listeners already read the new content. Null is allowed and leaves the view
// without content.
void View::setContent(Content* content)
{
    if (_Content == content)
        return;
    followContent(content);
    _Content = content;
    Q_EMIT contentChanged();
}

void View::followContent(Content* content)
{
    // Drops the links to the previous content first; otherwise its later changes would still be
    // announced as changes of this view.
    disconnect(_ContentConnection);
    disconnect(_ContentGoneConnection);
    if (!content)
        return;
    _ContentConnection = connect(content, &Content::contentChanged, this, &View::contentChanged);
    // QPointer clears itself; the view tells its readers.
    _ContentGoneConnection = connect(content, &QObject::destroyed, this, [this] { Q_EMIT contentChanged(); });
}

// _Content only observes its object. A content that nobody else keeps alive is stored here, so
// that it lives on with the view. Null is ignored.
void View::keepContent(const ContentPtr& content)
{
    if (content)
        _KeptContents.push_back(content);
}

// Gives -1 without a content, so hasContentId is the test for a real id; parentId and hasParentId
// follow the same pattern.
double View::contentId() const
{
    return _Content ? _Content->contentId() : -1.0;
}

bool View::hasContentId() const
{
    return _Content && _Content->hasContentId();
}

double View::parentId() const
{
    return _Content ? _Content->parentId() : -1.0;
}

bool View::hasParentId() const
{
    return _Content && _Content->hasParentId();
}

View::IContentEventHandler* View::contentEventHandler() const
{
    return _ContentEventHandler;
}

void View::setContentEventHandler(IContentEventHandler* handler)
{
    if (_ContentEventHandler == handler)
        return;
    _ContentEventHandler = handler;
    Q_EMIT contentEventHandlerChanged();
}

QString View::layoutStyle() const
{
    return _Style;
}

// Takes any string without checking it. An unusable style shows up only when the state is
// computed: skinState throws, while getCurrentSkinState falls back through pageStyle.
void View::setLayoutStyle(const QString& value)
{
    if (_Style == value)
        return;
    _Style = value;
    invalidateSkinState();
    Q_EMIT layoutStyleChanged();
}

QString View::orientation() const
{
    return _Orientation;
}

void View::setOrientation(const QString& value)
{
    if (_Orientation == value)
        return;
    qCDebug(lcViewer).noquote() << shortClassName() + QStringLiteral("::Orientation: from ") + _Orientation +
                              QStringLiteral(" to ") + value;
    _Orientation = value;
    // Works on a copy with guarded pointers, since a control reacting to the new orientation may
    // change the list or delete another control. The controls are told before orientationChanged,
    // so its listeners find them already switched.
    const QList<QPointer<Control>> controls = _Controls;
    for (const QPointer<Control>& control : controls)
        if (control)
            control->setOrientation(value);
    invalidateSkinState();
    Q_EMIT orientationChanged();
}

// The title is the "label" attribute of the content's data. Derived views may override this, as
// UserProfileView does to supply a default title.
std::optional<QString> View::title() const
{
    if (!_Content)
        return std::nullopt;
    const Core::Xml::XmlElement element = _Content->data();
    if (element.isNull())
        return std::nullopt;
    return element.attribute(QStringLiteral("label"));
}

std::optional<View::ServiceImageData> View::titleIcon() const
{
    if (!_Content)
        return std::nullopt;
    const Core::Xml::XmlElement element = _Content->data();
    if (element.isNull())
        return std::nullopt;
    return ServiceImageData::tryDeserialize(element.attribute(QStringLiteral("titleIcon")));
}

bool View::allowTitleBar() const
{
    return _AllowTitleBar;
}

void View::setAllowTitleBar(bool value)
{
    if (Core::Utils::assign(_AllowTitleBar, value))
        Q_EMIT allowTitleBarChanged();
}

// The flag alone is not enough: a page without a parent has nothing to go back to. The answer can
// therefore change with the content while the flag stays the same.
bool View::allowTitleBack() const
{
    return _AllowTitleBack && hasParentId();
}

void View::setAllowTitleBack(bool value)
{
    if (Core::Utils::assign(_AllowTitleBack, value))
        Q_EMIT allowTitleBackChanged();
}

// Shares the flag of allowTitleBack but depends on a setting and not on a parent, so it can also
// be true on a top page, where back() calls the host page.
bool View::allowTitleAdvancedBack() const
{
    return _AllowTitleBack && BL::SettingManager::instance().advancedBackButton();
}

// The menu needs all of these together: no preview mode, a controller with credentials, a menu
// with at least one entry, a page without a parent, and the flag. As allowTitleBack requires a
// parent, the two are never true at the same time.
bool View::allowTitleMenu() const
{
    if (BL::SettingManager::instance().viewerRunsInPreviewMode())
        return false;
    const BL::Controller* controller = BL::Controller::existingInstance();
    if (!controller || !controller->credentials())
        return false;
    if (!_TitleMenu || _TitleMenu->numEntries() == 0)
        return false;
    return !hasParentId() && _AllowTitleMenu;
}

void View::setAllowTitleMenu(bool value)
{
    if (Core::Utils::assign(_AllowTitleMenu, value))
        Q_EMIT allowTitleMenuChanged();
}

bool View::allowVariableSize() const
{
    return _AllowVariableSize;
}

void View::setAllowVariableSize(bool value)
{
    if (Core::Utils::assign(_AllowVariableSize, value))
        Q_EMIT allowVariableSizeChanged();
}

bool View::allowBackgroundImage() const
{
    return _AllowBackgroundImage;
}

void View::setAllowBackgroundImage(bool value)
{
    if (Core::Utils::assign(_AllowBackgroundImage, value))
        Q_EMIT allowBackgroundImageChanged();
}

QString View::verticalScrollPolicy() const
{
    return _VerticalScrollPolicy;
}

void View::setVerticalScrollPolicy(const QString& value)
{
    if (Core::Utils::assign(_VerticalScrollPolicy, value))
        Q_EMIT verticalScrollPolicyChanged();
}

QString View::horizontalScrollPolicy() const
{
    return _HorizontalScrollPolicy;
}

void View::setHorizontalScrollPolicy(const QString& value)
{
    if (Core::Utils::assign(_HorizontalScrollPolicy, value))
        Q_EMIT horizontalScrollPolicyChanged();
}

bool View::showAddJunctionButton() const
{
    return _ShowAddJunctionButton;
}

void View::setShowAddJunctionButton(bool value)
{
    if (Core::Utils::assign(_ShowAddJunctionButton, value))
        Q_EMIT showAddJunctionButtonChanged();
}

// The column count comes from the first source that has one: the setting, then the width of the
// scroller, then the default that applies until a skin has supplied a scroller. The landscape
// version differs only in its column width and default.
double View::metroPortraitLayoutColumns() const
{
    const double setting = settingColumns(BL::SettingManager::instance().metroLayoutColumns());
    if (!std::isnan(setting))
        return setting;
    if (_Scroller)
        return columnsFor(_Scroller->width(), METRO_PORTRAIT_COLUMN_WIDTH);
    return METRO_PORTRAIT_DEFAULT_COLUMNS;
}

double View::metroLandscapeLayoutColumns() const
{
    const double setting = settingColumns(BL::SettingManager::instance().metroLayoutColumns());
    if (!std::isnan(setting))
        return setting;
    if (_Scroller)
        return columnsFor(_Scroller->width(), METRO_LANDSCAPE_COLUMN_WIDTH);
    return METRO_LANDSCAPE_DEFAULT_COLUMNS;
}

// --- controls ----------------------------------------------------------------------

void View::addControl(Control* control, double index)
{
    // A control already in the list is left where it is. Adding it again would connect its signals
    // twice, and each scroll request would then move the view by double the distance.
    if (!control || _Controls.contains(control))
        return;
    connect(control, &Control::scrollVerticalRequested, this,
            [this](const Event::ScrollVerticalEvent& event) { scrollVertical(event.delta); });
    connect(control, &Control::scrollHorizontalRequested, this,
            [this](const Event::ScrollHorizontalEvent& event) { scrollHorizontal(event.delta); });
    // A control may change its mind about scrolling at run time, so the policies are worked out
    // again over all controls.
    connect(control, &Control::allowVerticalScrollChanged, this, &View::applyControlConfiguration);
    connect(control, &Control::allowHorizontalScrollChanged, this, &View::applyControlConfiguration);
    // A control deleted from outside leaves the list.
    connect(control, &QObject::destroyed, this, [this] {
        // The guarded pointer is already null when destroyed is emitted, so the entry is found by
        // being null and the dying control is not touched.
        _Controls.removeIf([](const QPointer<Control>& held) { return held.isNull(); });
    });
    // NaN, a negative index or one at or past the end appends. With three controls, index 1
    // inserts in second place, 1.7 is cut to 1, and 3 appends. The control only enters the list
    // here; createControls puts it on screen.
    if (!std::isnan(index) && index >= 0 && index < double(_Controls.size()))
        _Controls.insert(qsizetype(index), control);
    else
        _Controls.append(control);
    // The full-screen rule counts the controls.
    invalidateSkinState();
}

int View::numControls() const
{
    return int(controls().size());
}

// Builds a new list on each call and leaves out deleted controls, so callers can loop over it
// while _Controls itself changes.
QList<View::Control*> View::controls() const
{
    QList<Control*> result;
    for (const QPointer<Control>& control : _Controls)
        if (control)
            result.append(control);
    return result;
}

// Fills the skin's group from the list. It can be called again at any time, because it empties the
// group first; without a group it does nothing, and partsAttached calls it once there is one.
void View::createControls()
{
    QWidget* group = _ControlsGroup;
    if (!group)
        return;
    removeControls();
    applyControlConfiguration();
    for (Control* control : controls()) {
        // A hidden control gets no cell but stays in the list, so it still counts in numControls
        // and in the full-screen rule.
        if (control->hidden())
            continue;
        // At most one box goes around a control, and the junction box takes precedence over the
        // wrapper box.
        QWidget* element = control;
        if (_ShowAddJunctionButton)
            element = new Controls::JunctionWrapper(control);
        else if (control->allowWrapperBox())
            element = new Controls::ControlWrapper(control);
        // The layout of the skin state gives the element its cell.
        if (QLayout* layout = group->layout())
            layout->addWidget(element);
        else
            element->setParent(group);
        // A widget added to a parent that is already visible stays hidden until it is shown, and a
        // control taken out by removeControls was hidden by losing its parent.
        element->show();
    }
}

// Empties the group without destroying the view's controls, which createControls may place again
// afterwards.
void View::removeControls()
{
    QWidget* group = _ControlsGroup;
    if (!group)
        return;
    const QList<Control*> own = controls();
    // Only direct children are wanted: a control inside a box is a deeper descendant and must be
    // reached through its box.
    const QList<QWidget*> elements = group->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* element : elements) {
        if (QLayout* layout = group->layout())
            layout->removeWidget(element);
        // A control placed without a box is merely detached, since the view's list still refers to
        // it. Anything else directly in the group is deleted.
        if (auto* control = qobject_cast<Control*>(element); control && own.contains(control))
            control->setParent(nullptr);
        else
            delete element; // a box hands its control back
    }
}

// Acts on the controls present at the time of the call; one added later keeps the spans it came
// with. The same holds for both setControlSpan versions.
void View::resetControlSpan(double rowSpan, double columnSpan)
{
    for (Control* control : controls()) {
        control->setRowSpan(rowSpan);
        control->setColumnSpan(columnSpan);
    }
}

void View::setControlSpan(const QMetaObject& type, double rowSpan, double columnSpan)
{
    for (Control* control : controls()) {
        // inherits is also true for the class itself, so the spans reach controls of exactly this
        // type and of types derived from it.
        if (control->metaObject()->inherits(&type)) {
            control->setRowSpan(rowSpan);
            control->setColumnSpan(columnSpan);
        }
    }
}

void View::setControlSpan(const QString& shortClassName, double rowSpan, double columnSpan)
{
    for (Control* control : controls()) {
        if (matches(control->metaObject(), shortClassName)) {
            control->setRowSpan(rowSpan);
            control->setColumnSpan(columnSpan);
        }
    }
}

// Walks from the control's class up through its base classes, so the name of a base class also
// selects the controls derived from it, as the version taking a meta object does.
bool View::matches(const QMetaObject* type, const QString& shortClassName)
{
    for (; type; type = type->superClass())
        if (ControlFactory::shortClassName(*type) == shortClassName)
            return true;
    return false;
}

// Both directions start from automatic, so a ban is lifted once no control asks for it any more. A
// single control that forbids a direction switches it off for the whole view; a view without
// controls scrolls automatically.
void View::applyControlConfiguration()
{
    setVerticalScrollPolicy(SCROLL_POLICY_AUTO);
    setHorizontalScrollPolicy(SCROLL_POLICY_AUTO);
    const QList<Control*> all = controls();
    if (std::any_of(all.begin(), all.end(), [](const Control* c) { return !c->allowVerticalScroll(); }))
        setVerticalScrollPolicy(SCROLL_POLICY_OFF);
    if (std::any_of(all.begin(), all.end(), [](const Control* c) { return !c->allowHorizontalScroll(); }))
        setHorizontalScrollPolicy(SCROLL_POLICY_OFF);
}

// --- the title menu ----------------------------------------------------------------

void View::createComponents()
{
    QWidget* group = _ComponentsGroup;
    if (!group)
        return;
    removeComponents();
    // The factory returns a general widget. If it is not a title menu, the unique pointer still
    // owns it and deletes it on return.
    std::unique_ptr<QWidget> made = ComponentFactory::getControl(QStringLiteral("TitleMenu"));
    auto* menu = qobject_cast<Component::TitleMenu*>(made.get());
    if (!menu)
        return;
    // Ownership passes from the unique pointer to the group, which deletes the menu as its child.
    made.release();
    _TitleMenu = menu;
    menu->setParent(group);
    menu->hide();
    // The number of entries decides both the height of the menu and the answer of allowTitleMenu,
    // so each change places the menu again and announces the property. It is connected before the
    // entries are added.
    connect(menu, &Component::TitleMenu::entriesChanged, this, [this] {
        placeTitleMenu();
        Q_EMIT allowTitleMenuChanged();
    });
    placeTitleMenu();
    // The menu's skin is made with it: its creation is complete here.
    addTitleMenuEntries();
}

void View::removeComponents()
{
    QWidget* group = _ComponentsGroup;
    if (!group)
        return;
    const QList<QWidget*> elements = group->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* element : elements)
        delete element;
}

// Meant to be overridden by views that offer other entries; UserProfileView, for instance, leaves
// out the entry leading to itself.
void View::addTitleMenuEntries()
{
    if (!_TitleMenu)
        return;
    _TitleMenu->addLanguageEntries();
    _TitleMenu->addLoginEntry();
    _TitleMenu->addLogoffEntry();
    _TitleMenu->addUserProfileEntry();
}

Component::TitleMenu* View::titleMenu() const
{
    return _TitleMenu.data();
}

// Keeps the menu at the right edge of the group, overlapping the lower edge of the title bar a
// little. With a group 1000 pixels wide, a scaled width of 300 and a right margin of 10, it starts
// at x = 690.
void View::placeTitleMenu()
{
    if (!_TitleMenu || !_ComponentsGroup)
        return;
    const int width = ViewerScale::scaled(TITLE_MENU_WIDTH);
    const int right = ViewerScale::scaled(TITLE_MENU_RIGHT);
    const int top = ViewerScale::scaled(Component::TitleBar::HEIGHT() - TITLE_MENU_OVERLAP);
    // A widget without a layout or a hint of its own reports a height of -1, which must not reach
    // setGeometry.
    const int height = std::max(0, _TitleMenu->sizeHint().height());
    _TitleMenu->setGeometry(_ComponentsGroup->width() - right - width, top, width, height);
}

// --- the commands of the title bar ----------------------------------------------------

void View::home()
{
    if (!_Content)
        return;
    Content* top = getTopParentContent(_Content);
    if (!top)
        return;
    // getTopParentContent also stops early, and then returns a content that still has a parent.
    // Its id would lead to a page in the middle of the tree, so the root is asked for instead.
    if (top->hasParentId()) {
        // An ancestor is missing: the walk cannot reach the top.
        navigateToRoot();
        return;
    }
    if (top != _Content)
        navigateToContent(top->contentId());
}

// Climbs from parent to parent through the cache, in the current language. If page 5 has parent 3
// and 3 has parent 1, which has none, the result is 1. A content without a parent is its own top.
View::Content* View::getTopParentContent(Content* content) const
{
    if (!content)
        return nullptr;
    BL::CacheManager* cache = BL::CacheManager::instance();
    const double languageId = BL::AppStringTableManager::Instance()->currentLanguageId();
    // Remembers the contents already passed, so that parents referring to each other in a circle
    // end the walk and do not loop forever.
    QSet<const Content*> seen;
    Content* current = content;
    while (current->hasParentId() && !seen.contains(current)) {
        seen.insert(current);
        const BL::CacheManager::ContentPtr parent = cache->getContent(current->parentId(), languageId);
        if (!parent)
            break;
        current = parent.get();
    }
    return current;
}

// Goes one level up when there is a parent. On a top page the way back lies outside the viewer, so
// the host page is called if there is one.
void View::back()
{
    if (hasParentId()) {
        navigateToContent(parentId());
        return;
    }
    Core::Platform::IHostPageBridge& bridge = Core::Platform::HostPageBridge::instance();
    if (bridge.isAvailable())
        bridge.call(QStringLiteral("MainMenuBackNavigation"));
}

void View::menu()
{
    if (!_TitleMenu)
        return;
    // isHidden tells whether the menu itself was hidden, regardless of its ancestors, so the
    // toggle also works while the view is not on screen.
    if (_TitleMenu->isHidden()) {
        placeTitleMenu();
        _TitleMenu->show();
        // Brings the menu in front of the other widgets in its group, which could otherwise cover
        // it.
        _TitleMenu->raise();
    } else {
        _TitleMenu->hide();
    }
}

void View::languageChanged()
{
    BL::AppStringTableManager* strings = BL::AppStringTableManager::Instance();
    const double next = strings->NextLanguageId();
    // Without a language list there is no next language.
    if (!std::isnan(next))
        strings->setCurrentLanguageId(next);
}

// --- navigation -------------------------------------------------------------------

void View::navigateToContent(double contentId, const std::optional<QStringList>& keys)
{
    // Without a handler the request is dropped silently; the other two navigation methods do the
    // same.
    if (_ContentEventHandler)
        _ContentEventHandler->navigateToContent(contentId, keys);
}

void View::navigateToRoot(const std::optional<QStringList>& keys)
{
    if (_ContentEventHandler)
        _ContentEventHandler->navigateToContent(NaN, keys);
}

void View::navigateToTemp(Content* page, Content* control)
{
    if (_ContentEventHandler)
        _ContentEventHandler->navigateToTemp(page, control);
}

// --- life of the controls -----------------------------------------------------------

void View::resume()
{
    for (Control* control : controls())
        control->resumeControl();
}

void View::unload()
{
    for (Control* control : controls())
        control->unloadControl();
}

// Controls are unloaded before they are disposed, but not deleted; that is left to the destructor.
// The flag is set first, so it already holds while the controls run their own code.
void View::dispose()
{
    _Disposed = true;
    unload();
    for (Control* control : controls())
        control->disposeControl();
}

// --- scrolling ------------------------------------------------------------------------

void View::scrollToTop()
{
    // The SCROLL_TO constants travel as ordinary deltas, and scrollBy cuts them to the end of the
    // range.
    scrollVertical(Event::ScrollVerticalEvent::SCROLL_TO_TOP);
}

void View::scrollToBottom()
{
    scrollVertical(Event::ScrollVerticalEvent::SCROLL_TO_BOTTOM);
}

void View::scrollToLeft()
{
    scrollHorizontal(Event::ScrollHorizontalEvent::SCROLL_TO_LEFT);
}

void View::scrollToRight()
{
    scrollHorizontal(Event::ScrollHorizontalEvent::SCROLL_TO_RIGHT);
}

void View::scrollVertical(double delta)
{
    scrollBy(Qt::Vertical, delta);
}

void View::scrollHorizontal(double delta)
{
    scrollBy(Qt::Horizontal, delta);
}

// Moves by delta pixels and keeps the position within the content. With content of 1000 and a
// viewport of 400 the maximum is 600: from 500, a delta of 200 gives 700, cut to 600.
void View::scrollBy(Qt::Orientation direction, double delta)
{
    QScrollArea* scroller = _Scroller;
    if (!scroller || std::isnan(delta))
        return;
    QWidget* content = scroller->widget();
    if (content) {
        // Bring the group's size up to date with a layout change still queued.
        QCoreApplication::sendPostedEvents(content, QEvent::LayoutRequest);
    }
    QScrollBar* bar = direction == Qt::Vertical ? scroller->verticalScrollBar() : scroller->horizontalScrollBar();
    const QWidget* viewport = scroller->viewport();
    const double contentExtent = content ? (direction == Qt::Vertical ? content->height() : content->width()) : 0;
    const double viewportExtent = direction == Qt::Vertical ? viewport->height() : viewport->width();
    const double maximum = contentExtent - viewportExtent;
    double position = bar->value() + delta;
    if (position < 0)
        position = 0;
    if (position > maximum)
        position = maximum;
    // Content shorter than the viewport stays at the start.
    if (position < 0)
        position = 0;
    bar->setValue(int(std::lround(position)));
}

// --- skin state ---------------------------------------------------------------------

QString View::skinState() const
{
    const SkinStateAnswer answer = stateRule();
    if (const auto* fault = std::get_if<SkinStateFault>(&answer))
        throw Core::Error(faultMessage(*fault));
    return std::get<QString>(answer);
}

View::SkinStateAnswer View::stateRule() const
{
    const QList<Control*> all = controls();
    // The only control of a view may fill the whole page. With a second control, even a hidden
    // one, the layout style applies again.
    const bool single = all.size() == 1 && all.first()->allowFullscreen();
    return stateFor(single ? STATE_FULLSCREEN : _Style, _Orientation);
}

// Answers the skin without throwing. A faulty style is replaced through pageStyle, but there is no
// substitute for a faulty orientation, which ends in the warning and an empty string.
QString View::getCurrentSkinState() const
{
    SkinStateAnswer answer = stateRule();
    if (const auto* fault = std::get_if<SkinStateFault>(&answer); fault && *fault == SkinStateFault::LayoutStyle)
        answer = stateFor(pageStyle(_Style), _Orientation);
    if (const auto* state = std::get_if<QString>(&answer))
        return *state;
    // An unknown state: the skin keeps the one it shows.
    qCWarning(lcViewer).noquote() << shortClassName() + QStringLiteral("::getCurrentSkinState: ") +
                                faultMessage(std::get<SkinStateFault>(answer)) + QStringLiteral(" (") + _Orientation +
                                QStringLiteral(")");
    return QString();
}

QScrollArea* View::controlsScroller() const
{
    return _Scroller.data();
}

QWidget* View::controlsGroup() const
{
    return _ControlsGroup.data();
}

QWidget* View::componentsGroup() const
{
    return _ComponentsGroup.data();
}

Core::Components::Skin* View::createDefaultSkin()
{
    return new Skins::ViewSkin;
}

// Moves the view to the parts of a new skin. The old parts must be released while the members
// still point at them; after the assignments below they could no longer be reached.
void View::partsAttached()
{
    // Parts of a skin being replaced give the controls back first.
    if (_ControlsGroup)
        removeControls();
    if (_Scroller)
        _Scroller->removeEventFilter(this);
    if (_ComponentsGroup)
        _ComponentsGroup->removeEventFilter(this);

    Core::Components::Skin* s = skin();
    _Scroller = s ? qobject_cast<QScrollArea*>(s->part(QStringLiteral("controlsScroller"))) : nullptr;
    _ControlsGroup = s ? s->part(QStringLiteral("controlsGroup")) : nullptr;
    _ComponentsGroup = s ? s->part(QStringLiteral("componentsGroup")) : nullptr;

    // Needs the groups assigned just above, as both methods return at once without them.
    createControls();
    createComponents();
    if (_Scroller) {
        _Scroller->installEventFilter(this);
        // Records the starting width, so that eventFilter reports real changes only.
        _ScrollerWidth = _Scroller->width();
    }
    if (_ComponentsGroup)
        _ComponentsGroup->installEventFilter(this);
    // The metro column counts depend on the scroller's width, and a new scroller may have another
    // one, so this is announced even without a resize.
    Q_EMIT widthChanged();
}

bool View::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        // A resize that changes only the height emits nothing, since the column counts depend on
        // the width alone.
        if (watched == _Scroller && _Scroller->width() != _ScrollerWidth) {
            _ScrollerWidth = _Scroller->width();
            Q_EMIT widthChanged();
        } else if (watched == _ComponentsGroup) {
            placeTitleMenu();
        }
    }
    // The events are only observed here; whether one is stopped is left to the base class.
    return SkinnableComponent::eventFilter(watched, event);
}

// Uses the meta object of the actual class, so log lines name the derived view. While the View
// constructor runs, it still gives View's own name.
QString View::shortClassName() const
{
    return ControlFactory::shortClassName(*metaObject());
}

} // namespace Vantel::Pagora::Viewer::Views
