/*
 * Runs a page inside a page: a slide builds an inner view from its own content, shows it in the
 * skin's group and takes it down again on unload or dispose. Building and showing are separate
 * steps, because the view can exist before the skin does; showInnerView() does nothing until both
 * are there, and is called from resumeControl() and partsAttached(). The path of slides under
 * construction is kept in one global list, which lets a nested slide recognise itself and stop the
 * recursion.
 */
#include "ScreensaverControl.h"

#include "Core/Utils/NumberText.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Viewer/Skins/ScreensaverControlSkin.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewBuilder.h"
#include "Core/Logging/Categories.h"

#include <QDebug>
#include <QLayout>
#include <cmath>

namespace Vantel::Pagora::Viewer::Controls {

namespace {

// The slides whose inner views are being built right now, outermost first.
// Building is synchronous, so a slide made on the way takes this path as its
// ancestry.
QList<std::pair<double, const ServiceAccess::Transfer::Objects::Content*>> g_building;

// Puts a path in force for the time of one build, and back afterwards.
class BuildingPath
{
public:
    // The whole old path is saved, because a slide rebuilt later puts its own stored ancestry in
    // force, and that need not extend the path it replaces.
    explicit BuildingPath(const QList<std::pair<double, const ServiceAccess::Transfer::Objects::Content*>>& path)
        : _Saved(g_building)
    {
        g_building = path;
    }
    ~BuildingPath() { g_building = _Saved; }
    BuildingPath(const BuildingPath&) = delete;
    BuildingPath& operator=(const BuildingPath&) = delete;

private:
    QList<std::pair<double, const ServiceAccess::Transfer::Objects::Content*>> _Saved;
};

} // namespace

ScreensaverControl::ScreensaverControl(QWidget* parent)
    : Control(parent)
{
    setAllowWrapperBox(false);
    setAllowFullscreen(true);
    setAllowHorizontalScroll(false);
}

ScreensaverControl::~ScreensaverControl()
{
    // The view leaves its group before the skin goes.
    _View.reset();
}

Core::Components::Skin* ScreensaverControl::createDefaultSkin()
{
    return new Skins::ScreensaverControlSkin;
}

double ScreensaverControl::waitTime() const
{
    const Content* c = content();
    const Core::Xml::XmlElement data = c ? c->data() : Core::Xml::XmlElement();
    const std::optional<QString> text = data.isNull() ? std::nullopt : data.attribute(QStringLiteral("waitTime"));
    if (!text)
        return DEFAULT_WAIT_TIME;
    const double value = Core::Utils::NumberText::toNumber(*text);
    // The limit itself does not count: "100" gives 5000, "101" gives 101. NaN fails the comparison
    // and so takes the default too.
    return value > MIN_WAIT_TIME ? value : DEFAULT_WAIT_TIME;
}

QWidget* ScreensaverControl::grpView() const
{
    if (!_SkinAttached)
        return nullptr;
    Core::Components::Skin* s = const_cast<ScreensaverControl*>(this)->skin();
    return s ? s->part(QStringLiteral("grpView")) : nullptr;
}

bool ScreensaverControl::sameSlide(const Key& a, const Key& b)
{
    // Ids decide only when both are above 0; otherwise the records are compared by address. Thus
    // (7, A) and (7, B) are the same slide, while two keys with neither id nor record are not.
    const bool bothHaveIds = a.first > 0 && b.first > 0;
    return bothHaveIds ? a.first == b.first : (a.second && a.second == b.second);
}

ScreensaverControl::Key ScreensaverControl::key() const
{
    const Content* c = content();
    return {c && c->hasContentId() ? c->contentId() : -1.0, c};
}

void ScreensaverControl::initializeControl()
{
    Control::initializeControl();
    // Taken once: after an unload, resumeControl() comes here again, when the enclosing slides may
    // no longer be building and the global path would lack them.
    if (!_AncestryKnown) {
        // The first build happens while the enclosing slides build theirs.
        _Ancestors = g_building;
        _AncestryKnown = true;
    }
    buildInnerView();
}

void ScreensaverControl::buildInnerView()
{
    if (_View)
        return;
    const Key self = key();
    for (const Key& ancestor : std::as_const(_Ancestors)) {
        if (sameSlide(ancestor, self)) {
            if (!_EndsNesting)
                qCWarning(lcViewer).noquote() << QStringLiteral(
                                            "ScreensaverControl::initializeControl: slide %1 lies within itself; "
                                            "it shows no inner view")
                                            .arg(Core::Utils::NumberText::toText(self.first));
            _EndsNesting = true;
            return;
        }
    }
    // If slide A holds B, the path while B builds is A, B; a copy of A made below B finds A in
    // that list and stops.
    QList<Key> path = _Ancestors;
    path.append(self);
    const BuildingPath building(path);
    Views::ViewBuilder builder(contentEventHandler());
    _View = builder.createView(content(), languageId(), orientation().value_or(Views::View::UNDEFINED_ORIENTATION));
}

void ScreensaverControl::resumeControl()
{
    Control::resumeControl();
    if (!_View)
        initializeControl();
    showInnerView();
}

void ScreensaverControl::showInnerView()
{
    QWidget* group = grpView();
    if (!group || !_View)
        return;
    if (_View->parentWidget() != group) {
        _View->setParent(group);
        if (QLayout* layout = group->layout())
            layout->addWidget(_View.get());
        else
            _View->setGeometry(group->rect());
    }
    _View->show();
}

void ScreensaverControl::emptyGroup()
{
    QWidget* group = grpView();
    if (!group)
        return;
    if (QLayout* layout = group->layout()) {
        // takeAt() hands over the layout item, which must be deleted here; that does not delete
        // the widget. The inner view belongs to _View and is only hidden, other widgets are
        // detached as well.
        while (QLayoutItem* item = layout->takeAt(0)) {
            if (QWidget* widget = item->widget()) {
                widget->hide();
                if (widget != _View.get())
                    widget->setParent(nullptr);
            }
            delete item;
        }
    }
}

void ScreensaverControl::releaseInnerView(bool dispose)
{
    if (_View) {
        // Taken out first: whatever unloading the inner page does, the
        // view is released when this block ends.
        std::unique_ptr<Views::View> view = std::move(_View);
        view->unload();
        if (dispose)
            view->dispose();
    }
    emptyGroup();
}

void ScreensaverControl::unloadControl()
{
    Control::unloadControl();
    releaseInnerView(false);
}

void ScreensaverControl::disposeControl()
{
    Control::disposeControl();
    releaseInnerView(true);
}

void ScreensaverControl::setOrientation(const std::optional<QString>& value)
{
    if (orientation() == value)
        return;
    Control::setOrientation(value);
    // A cleared value is stored but not passed on: the inner view keeps the orientation it had.
    if (_View && value)
        _View->setOrientation(*value);
}

void ScreensaverControl::partsAttached()
{
    Control::partsAttached();
    _SkinAttached = true;
    // A replaced skin: the view moves into the new group.
    if (_View && _View->parentWidget() != grpView()) {
        _View->setParent(nullptr);
    }
    showInnerView();
    // A replaced skin comes through here again, but the signal goes out only the first time.
    if (!_IsCreationComplete) {
        _IsCreationComplete = true;
        Q_EMIT isCreationCompleteChanged();
    }
}

} // namespace Vantel::Pagora::Viewer::Controls
