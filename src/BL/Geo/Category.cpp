/*
 * Keeps one inner node of a tree whose leaves are map objects. Texts and the icon are stored as
 * attributes in the inherited data element, while the view flags, the level and the two child
 * lists are plain members. The setters for selected, expanded, displayed and level compare first,
 * then update the children, then emit, so a listener finds the direct children already changed.
 * Copies are made in two steps, a bare record from the private constructor and then copy(), which
 * clones the subtree recursively. The descendant walks use explicit stacks and filter by uid
 * through appendOnce.
 */
#include "Category.h"

#include "BL/Geo/MapDataAttributes.h"
#include "BL/Interface/IMapView.h"
#include "Core/Utils/Values.h"
#include "Util/Lib/StringUtil.h"

#include <QSet>
#include <algorithm>
#include <limits>

namespace Vantel::Pagora::BL::Geo {

namespace Attributes = MapDataAttributes;

namespace {

// Appends items whose uid is not yet in `seen`.
template <class List, class Item>
void appendOnce(List& list, QSet<QString>& seen, const Item& item)
{
    if (!item)
        return;
    const std::optional<QString> uid = item->uid();
    // A missing uid becomes the empty key, so items without one count as duplicates of each other
    // and only the first of them is listed.
    const QString key = uid ? *uid : QString();
    if (seen.contains(key))
        return;
    seen.insert(key);
    list.append(item);
}

} // namespace

Category::Category(QObject* parent)
    : Content(TYPE, parent)
{
    // A new category needs its uid from the start, since isValid() refuses a record without one.
    data().setAttribute(Attributes::Uid, Attributes::newUid());
    Q_EMIT uidChanged();
    announceData();
}

std::unique_ptr<Category> Category::create(const Content* content)
{
    if (!content || content->type() != TYPE)
        return nullptr;
    // The bare constructor is enough because copy() brings the source's data at once. Validity can
    // be tested only after that, when uid() has data to read from.
    std::unique_ptr<Category> category(new Category(TakesData {}));
    category->copy(content);
    if (!category->isValid())
        return nullptr;
    return category;
}

std::unique_ptr<Category> Category::clone(const Category* category)
{
    if (!category)
        return nullptr;
    // The virtual clone() returns the base type, so ownership is released and taken up again as a
    // Category. The cast relies on the clone of a category being a category too.
    return std::unique_ptr<Category>(static_cast<Category*>(category->clone().release()));
}

std::unique_ptr<ServiceAccess::Transfer::Objects::Content> Category::clone() const
{
    // A class derived from Category clones through the base.
    if (metaObject() != &staticMetaObject)
        return Content::clone();
    std::unique_ptr<Category> record(new Category(TakesData {}));
    record->copy(this);
    return record;
}

std::unique_ptr<Interface::IMapData> Category::cloneMapData() const
{
    // The argument selects the static clone(), whose Category result converts to the interface
    // pointer. The virtual clone() gives only a Content, which does not.
    return clone(this);
}

std::optional<QString> Category::type() const
{
    return TYPE;
}

bool Category::isValid() const
{
    return Content::isValid() && !Util::Lib::StringUtil::IsNullOrEmpty(uid());
}

void Category::copy(const Content* source)
{
    Content::copy(source);
    // A source that is not a Category, such as a plain content record given to create(), ends
    // here: the base part is copied, while the flags, level and children keep their present
    // values.
    const auto* other = qobject_cast<const Category*>(source);
    if (!other)
        return;
    // The fields are taken as they stand, without passing them down: the
    // children are clones of the source's, which hold the source's values.
    _Selected = other->_Selected;
    _Expanded = other->_Expanded;
    _Displayed = other->_Displayed;
    _Level = other->_Level;
    // The copy refers to the same parent as its source, but that parent's child list is not
    // touched. The copy becomes a listed child only through addCategory().
    setCategoryParent(other->_CategoryParent);
    // The old children go first, so copying into a record already in use replaces its subtree
    // instead of adding to it.
    _CategoryChildren.clear();
    _MapDisplayDataChildren.clear();
    _CategoryChildren.reserve(other->_CategoryChildren.size());
    for (const CategoryPtr& child : other->_CategoryChildren)
        _CategoryChildren.append(CategoryPtr(clone(child.get())));
    _MapDisplayDataChildren.reserve(other->_MapDisplayDataChildren.size());
    for (const MapDisplayDataPtr& child : other->_MapDisplayDataChildren)
        _MapDisplayDataChildren.append(MapDisplayDataPtr(MapDisplayData::clone(child.get())));
}

void Category::announceData()
{
    Q_EMIT dataChanged();
    Q_EMIT contentChanged();
}

std::optional<QString> Category::uid() const
{
    // Read from the data element on each call and not cached in a member, so the uid follows when
    // copy() replaces the data.
    return Attributes::readText(data(), Attributes::Uid);
}

std::optional<QString> Category::name() const
{
    return Attributes::readText(data(), Attributes::Name);
}

void Category::setName(const std::optional<QString>& value)
{
    // A false result ends the call before the signals, so neither nameChanged nor the two signals
    // of announceData() are sent.
    if (!Attributes::writeText(data(), Attributes::Name, value))
        return;
    Q_EMIT nameChanged();
    announceData();
}

std::optional<QString> Category::description() const
{
    return Attributes::readText(data(), Attributes::Description);
}

void Category::setDescription(const std::optional<QString>& value)
{
    if (!Attributes::writeText(data(), Attributes::Description, value))
        return;
    Q_EMIT descriptionChanged();
    announceData();
}

std::optional<Util::Data::ServiceImageData> Category::icon() const
{
    return Attributes::readIcon(data());
}

void Category::setIcon(const std::optional<ServiceImageData>& value)
{
    if (!Attributes::writeIcon(data(), value))
        return;
    Q_EMIT iconChanged();
    announceData();
}

void Category::setSelected(bool value)
{
    // This test also ends the recursion. If a child category is already off when its parent is
    // switched off, an object still on below that child is not reached and stays on.
    if (!Core::Utils::assign(_Selected, value))
        return;
    for (const CategoryPtr& child : _CategoryChildren)
        child->setSelected(value);
    for (const MapDisplayDataPtr& child : _MapDisplayDataChildren)
        child->setSelected(value);
    Q_EMIT selectedChanged();
}

void Category::passDisplayedOn()
{
    // Children are shown only while this category is both shown and open. With displayed true and
    // expanded false they get false, and a child category then passes false on whatever its own
    // expanded flag says. That flag is kept, so opening this category again brings back the
    // earlier view below it.
    const bool shown = _Displayed && _Expanded;
    for (const CategoryPtr& child : _CategoryChildren)
        child->setDisplayed(shown);
    for (const MapDisplayDataPtr& child : _MapDisplayDataChildren)
        child->setDisplayed(shown);
}

void Category::setExpanded(bool value)
{
    if (!Core::Utils::assign(_Expanded, value))
        return;
    // Closing changes what the children get but not the own displayed flag, so a closed category
    // itself stays visible.
    passDisplayedOn();
    Q_EMIT expandedChanged();
}

void Category::setDisplayed(bool value)
{
    if (!Core::Utils::assign(_Displayed, value))
        return;
    passDisplayedOn();
    Q_EMIT displayedChanged();
}

void Category::setLevel(double value)
{
    if (!Core::Utils::assign(_Level, value))
        return;
    // Child categories repeat this step for their own children: moving this category from level 0
    // to 2 puts its children at 3 and its grandchildren at 4.
    for (const CategoryPtr& child : _CategoryChildren)
        child->setLevel(value + 1);
    for (const MapDisplayDataPtr& child : _MapDisplayDataChildren)
        child->setLevel(value + 1);
    Q_EMIT levelChanged();
}

void Category::setIsDeleted(bool value)
{
    // Unlike the view setters there is no early return here. The value is passed down even when
    // this category already has it, so a subtree with mixed flags ends up uniform.
    Content::setIsDeleted(value);
    for (const CategoryPtr& child : _CategoryChildren)
        child->setIsDeleted(value);
    for (const MapDisplayDataPtr& child : _MapDisplayDataChildren)
        child->setIsDeleted(value);
}

bool Category::isUsed() const
{
    if (Content::isUsed())
        return true;
    for (const CategoryPtr& child : _CategoryChildren)
        if (child->isUsed())
            return true;
    for (const MapDisplayDataPtr& child : _MapDisplayDataChildren)
        if (child->isUsed())
            return true;
    return false;
}

QString Category::levelname() const
{
    const QString text = name().value_or(QString());
    // NaN needs its own test because it compares false with 0 and would otherwise reach the
    // conversion to int, which is undefined for it.
    if (_Level < 0 || std::isnan(_Level))
        return text;
    // A depth beyond any real tree is not worth a longer text.
    const int repeat = int(std::min(_Level, 1000.0)) + 1;
    // Level 0 gives one indent unit, level 2 gives three, and a fractional level such as 1.5 is
    // cut to 1 and gives two.
    return QStringLiteral("  ").repeated(repeat) + QStringLiteral("- ") + text;
}

void Category::setCategoryParent(Category* value)
{
    if (_CategoryParent == value)
        return;
    // The parent is held by a QPointer, which turns null by itself when the parent object is
    // destroyed. No ownership runs upwards.
    _CategoryParent = value;
    Q_EMIT categoryParentChanged();
}

CategoryList Category::categoryDescendants() const
{
    CategoryList list;
    QSet<QString> seen;
    // Pre-order without recursion: a stack of the children still to visit.
    QList<const CategoryList*> stack { &_CategoryChildren };
    // Runs parallel to the stack: each entry is the index of the next child to visit in the list
    // at the same depth, so both must be pushed and popped together.
    QList<int> positions { 0 };
    while (!stack.isEmpty()) {
        const CategoryList* children = stack.last();
        int& position = positions.last();
        if (position >= children->size()) {
            stack.removeLast();
            positions.removeLast();
            continue;
        }
        // The index moves on before anything is pushed, because appending to positions may move
        // its storage and leave the reference dangling. For children A (with A1) and B the result
        // is A, A1, B.
        const CategoryPtr& child = children->at(position++);
        appendOnce(list, seen, child);
        // Descends even when appendOnce skipped the child as a duplicate. The access relies on the
        // child lists holding no null, which addCategory() ensures.
        stack.append(&child->_CategoryChildren);
        positions.append(0);
    }
    return list;
}

MapDisplayDataList Category::mapDisplayDataDescendants() const
{
    MapDisplayDataList list;
    QSet<QString> seen;
    for (const MapDisplayDataPtr& item : _MapDisplayDataChildren)
        appendOnce(list, seen, item);
    // Each child category's own list in turn is the order of a pre-order walk
    // that takes a category's objects before its children's.
    QList<const Category*> order;
    QList<const Category*> stack;
    // Pushed in reverse, so that the first child is on top and is taken first. With children A and
    // B the stack holds B, A; A's objects and subtree are finished before B comes up.
    for (auto it = _CategoryChildren.crbegin(); it != _CategoryChildren.crend(); ++it)
        stack.append(it->get());
    while (!stack.isEmpty()) {
        const Category* category = stack.takeLast();
        for (const MapDisplayDataPtr& item : category->_MapDisplayDataChildren)
            appendOnce(list, seen, item);
        for (auto it = category->_CategoryChildren.crbegin(); it != category->_CategoryChildren.crend(); ++it)
            stack.append(it->get());
    }
    return list;
}

MapDataList Category::mapDataChildren() const
{
    MapDataList list;
    // One set serves both loops, so a category whose uid equals that of a map object already
    // listed is left out.
    QSet<QString> seen;
    for (const MapDisplayDataPtr& item : _MapDisplayDataChildren)
        appendOnce(list, seen, MapDataPtr(item));
    for (const CategoryPtr& item : _CategoryChildren)
        appendOnce(list, seen, MapDataPtr(item));
    return list;
}

MapDataList Category::mapDataDescendants() const
{
    MapDataList list;
    QSet<QString> seen;
    for (const MapDisplayDataPtr& item : _MapDisplayDataChildren)
        appendOnce(list, seen, MapDataPtr(item));
    // The categories come already filtered by uid, so the objects of a repeated category are not
    // visited here, whereas mapDisplayDataDescendants() does visit them.
    for (const CategoryPtr& category : categoryDescendants()) {
        appendOnce(list, seen, MapDataPtr(category));
        for (const MapDisplayDataPtr& item : category->_MapDisplayDataChildren)
            appendOnce(list, seen, MapDataPtr(item));
    }
    return list;
}

void Category::addCategory(const CategoryPtr& category)
{
    if (!category)
        return;
    // Parent, parentId and level are set before the child enters the list, so listeners of the
    // signal find it complete. Its selected, expanded and displayed flags stay as they were.
    category->setCategoryParent(this);
    category->setParentId(contentId());
    category->setLevel(_Level + 1);
    _CategoryChildren.append(category);
    Q_EMIT categoryChildrenChanged();
}

void Category::removeCategory(const CategoryPtr& category)
{
    const int index = MapVector::indexOfCategory(&_CategoryChildren, category);
    if (index < 0)
        return;
    // Only this list's shared reference goes; the child lives on while another list holds it.
    _CategoryChildren.removeAt(index);
    Q_EMIT categoryChildrenChanged();
}

void Category::addMapDisplayData(const MapDisplayDataPtr& item)
{
    if (!item)
        return;
    item->setParentId(contentId());
    item->setLevel(_Level + 1);
    _MapDisplayDataChildren.append(item);
    Q_EMIT mapDisplayDataChildrenChanged();
}

void Category::removeMapDisplayData(const MapDisplayDataPtr& item)
{
    const int index = MapVector::indexOfMapDisplayData(&_MapDisplayDataChildren, item);
    if (index < 0)
        return;
    _MapDisplayDataChildren.removeAt(index);
    Q_EMIT mapDisplayDataChildrenChanged();
}

std::optional<MapExtent> Category::getExtent() const
{
    std::optional<MapExtent> extent;
    for (const MapDisplayDataPtr& item : _MapDisplayDataChildren) {
        const std::optional<MapExtent> own = item->getExtent();
        if (!own)
            continue;
        // Objects without an extent were skipped above, so the first one found starts the union
        // and the result stays empty if there is none.
        extent = extent ? extent->united(*own) : *own;
    }
    return extent;
}

WebMercatorPoint Category::toWebMercatorMapPoint() const
{
    if (_MapDisplayDataChildren.isEmpty())
        return WebMercatorPoint::fromGeographic(0, 0);
    // Starting from infinities of opposite sign lets the first coordinate replace both bounds. The
    // empty case has to return earlier, since these values have no middle.
    double minLatitude = std::numeric_limits<double>::infinity();
    double maxLatitude = -std::numeric_limits<double>::infinity();
    double minLongitude = std::numeric_limits<double>::infinity();
    double maxLongitude = -std::numeric_limits<double>::infinity();
    for (const MapDisplayDataPtr& item : _MapDisplayDataChildren) {
        const double latitude = item->latitude();
        const double longitude = item->longitude();
        minLatitude = std::min(minLatitude, latitude);
        maxLatitude = std::max(maxLatitude, latitude);
        minLongitude = std::min(minLongitude, longitude);
        maxLongitude = std::max(maxLongitude, longitude);
    }
    // This is the middle of the bounds, not the mean: latitudes 10, 20 and 60 give 35, not 30.
    return WebMercatorPoint::fromGeographic((minLatitude + maxLatitude) / 2, (minLongitude + maxLongitude) / 2);
}

void Category::zoomIn(IMapView* map)
{
    if (!map)
        return;
    if (const std::optional<MapExtent> extent = getExtent())
        map->setExtent(extent->expand(1.5));
    else
        map->showInitialExtent();
}

void Category::centerAt(IMapView* map)
{
    if (map)
        map->centerAt(toWebMercatorMapPoint());
}

} // namespace Vantel::Pagora::BL::Geo
