/*
 * Holds a content record as current values beside the values read, and writes back only what
 * differs. fromXML fills both sides; the setters change the current side and signal it; isChanged
 * and toXML compare the two. Two parts are settled late, inside const methods: the data element is
 * copied at the first call of data(), and the dates are parsed at the first call of
 * resolveDates(). Code that uses `_Data` must therefore look at `_DataPending` first, and code
 * that uses the date fields must call resolveDates() first.
 */
#include "Content.h"

#include "Core/Error.h"
#include "Core/Utils/DateUtil.h"
#include "Core/Utils/NumberText.h"

#include <QRegularExpression>
#include <QTime>
#include <cmath>
#include <cstring>

namespace Vantel::Pagora::ServiceAccess::Transfer::Objects {

using Vantel::Core::Utils::DateUtil;
using Vantel::Core::Utils::NumberText;

namespace {

// NaN equals NaN: a write of NaN over NaN is no change.
bool sameNumber(double a, double b)
{
    // NaN never equals itself in C++; without the second test a record with a NaN position would
    // count as changed for good.
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The stored forms of the dates: the start of the local day for validFrom,
// its last second for validTo.
QDateTime startOfDay(const QDateTime& date)
{
    return DateUtil::getDate(date);
}

QDateTime endOfDay(const QDateTime& date)
{
    // The day is taken in local time, so in a zone two hours ahead of UTC, 22:30 UTC on 4 March
    // gives 5 March 23:59:59. Applying this to its own result changes nothing, which lets copy()
    // pass stored dates through the setters.
    return QDateTime(date.toLocalTime().date(), QTime(23, 59, 59), Qt::LocalTime);
}

QString attributeValue(const pugi::xml_attribute& attribute)
{
    return QString::fromUtf8(attribute.value());
}

// An attribute read as a number. Ids and positions are plain whole numbers
// ("-1", "1034"): read directly, with the result NumberText gives them;
// anything else goes through NumberText.
double numberValue(const pugi::xml_attribute& attribute)
{
    const char* text = attribute.value();
    const char* digits = *text == '-' ? text + 1 : text;
    double value = 0;
    int count = 0;
    for (const char* c = digits; *c; ++c, ++count) {
        // Up to 15 digits are summed here, which a double holds exactly; a 16th digit, a decimal
        // point, a blank or a plus sign sends the whole text to NumberText.
        if (*c < '0' || *c > '9' || count == 15)
            return NumberText::toNumber(attributeValue(attribute));
        value = value * 10 + (*c - '0');
    }
    // The empty text and a lone "-" have no digits.
    if (count == 0)
        return NumberText::toNumber(attributeValue(attribute));
    // For "-12", `digits` points behind the sign, the loop gives 1 and then 12, and the result is
    // -12.
    return digits == text ? value : -value;
}

// An invalid date-time has no time value and counts as none.
std::optional<QDateTime> normalized(const std::optional<QDateTime>& date)
{
    // An invalid date passed to setValidFrom or setValidTo thus clears the value.
    if (!date || !date->isValid())
        return std::nullopt;
    return date;
}

QString compactText(const Vantel::Core::Xml::XmlElement& element)
{
    return element.isNull() ? QString() : element.toString();
}

// Both none, or both present with the same compact text.
bool sameXml(const Vantel::Core::Xml::XmlElement& a, const Vantel::Core::Xml::XmlElement& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    // The texts are compared, so attributes in another order count as a difference even when their
    // values are the same.
    return compactText(a) == compactText(b);
}

// The one child of a content item: the only node that is an element or a
// text holding more than white space. White space between elements (as in
// an indented document) is not counted; with any other node count, or when
// that node is no element, there is none.
Vantel::Core::Xml::XmlElement onlyChildElement(const Vantel::Core::Xml::XmlElement& element)
{
    pugi::xml_node found;
    int count = 0;
    for (pugi::xml_node node : element.node().children()) {
        switch (node.type()) {
        case pugi::node_element:
            found = node;
            ++count;
            break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
            if (!QString::fromUtf8(node.value()).trimmed().isEmpty()) {
                // Text is counted but not kept: alone it leaves `found` null, and beside an
                // element it brings the count to 2, so either way the result is none.
                found = pugi::xml_node();
                ++count;
            }
            break;
        // Comments and processing instructions do not count, so an element beside a comment is
        // still the only child.
        default:
            break;
        }
    }
    if (count != 1 || !found)
        return {};
    return element.wrap(found);
}

} // namespace

// Neither parseDate nor formatDate reads this text; each spells the format out in its own pattern,
// and the two must stay in step.
const QString Content::DATE_FORMAT = QStringLiteral("YYYY-MM-DD JJ:NN:SS");

Content::Content(QObject* parent)
    : QObject(parent)
{
}

// Only the current side gets an element. `_OldData` stays null, so the new element differs from
// the value read and toXML writes it.
Content::Content(const QString& kindName, QObject* parent)
    : QObject(parent), _Data(XmlElement::create(kindName))
{
}

Content::~Content() = default;

std::optional<QDateTime> Content::parseDate(const QString& text)
{
    // DATE_FORMAT: four-digit year, two-digit month, day, hour (0-23),
    // minutes and seconds.
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2}) ([0-9]{2}):([0-9]{2}):([0-9]{2})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.capturedView(1).toInt(), match.capturedView(2).toInt(), match.capturedView(3).toInt());
    const QTime time(match.capturedView(4).toInt(), match.capturedView(5).toInt(), match.capturedView(6).toInt());
    // The pattern checks only the digits: "2024-02-30 10:00:00" matches it but is no date, and an
    // hour of 24 is no time. Both give none.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QDateTime result(date, time, Qt::LocalTime);
    if (!result.isValid())
        return std::nullopt;
    return result;
}

QString Content::formatDate(const QDateTime& date)
{
    // DATE_FORMAT in Qt's notation.
    return date.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Reads just the two ids without building a Content, and stops at the attribute that completes the
// pair. An id that is missing stays NO_ID.
std::pair<double, double> Content::idsOf(const XmlElement& element)
{
    double contentId = NO_ID;
    double parentId = NO_ID;
    if (element.isNull())
        return {contentId, parentId};
    // The first of a name counts, as in fromXML.
    pugi::xml_attribute id, parent;
    for (pugi::xml_attribute attribute = element.node().first_attribute(); attribute && !(id && parent);
         attribute = attribute.next_attribute()) {
        if (!id && std::strcmp(attribute.name(), "contentId") == 0)
            id = attribute;
        else if (!parent && std::strcmp(attribute.name(), "parentId") == 0)
            parent = attribute;
    }
    if (id)
        contentId = numberValue(id);
    if (parent)
        parentId = numberValue(parent);
    return {contentId, parentId};
}

// Never gives a null pointer: a null element yields a record with its default values. Values that
// are absent from the element keep their defaults too.
std::unique_ptr<Content> Content::fromXML(const XmlElement& element)
{
    auto content = std::make_unique<Content>();
    if (element.isNull())
        return content;
    const pugi::xml_node item = element.node();

    // One pass over the attributes; the first of a name counts, as a lookup
    // by name would find it.
    pugi::xml_attribute id, parentId, isActive, position, validFrom, validTo, restrictTo;
    for (pugi::xml_attribute attribute = item.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        const char* name = attribute.name();
        const auto is = [name](const char* wanted) { return std::strcmp(name, wanted) == 0; };
        pugi::xml_attribute* slot = nullptr;
        // The first letter leaves at most two names to compare; an attribute with another first
        // letter is passed over without a comparison.
        switch (name[0]) {
        case 'c':
            slot = is("contentId") ? &id : nullptr;
            break;
        case 'p':
            slot = is("parentId") ? &parentId : is("position") ? &position : nullptr;
            break;
        case 'i':
            slot = is("isActive") ? &isActive : nullptr;
            break;
        case 'v':
            slot = is("validFrom") ? &validFrom : is("validTo") ? &validTo : nullptr;
            break;
        case 'r':
            slot = is("restrictTo") ? &restrictTo : nullptr;
            break;
        default:
            break;
        }
        if (slot && !*slot)
            *slot = attribute;
    }

    if (id)
        content->setContentId(numberValue(id));
    if (const XmlElement child = onlyChildElement(element); !child.isNull()) {
        // The value read stays in the document read; data() copies it.
        content->_OldData = child;
        // Until data() makes the copy, `_Data` does not hold the element read.
        content->_DataPending = true;
    }
    if (parentId) {
        // Set in the field and not through the setter, with the old value equal to it, so that a
        // record just read has no difference to report. The same goes for the active flag, the
        // position and the restriction.
        content->_ParentId = numberValue(parentId);
        content->_OldParentId = content->_ParentId;
    }
    if (isActive) {
        // Only the exact text "true" means active; "True" or "1" gives false.
        content->_IsActive = std::strcmp(isActive.value(), "true") == 0;
        content->_OldIsActive = content->_IsActive;
    }
    if (position) {
        content->_Position = numberValue(position);
        content->_OldPosition = content->_Position;
    }
    // Local dates cost a time zone lookup each: read when first asked for,
    // from the item read (kept, with its document, while they are pending).
    if (validFrom || validTo) {
        content->_DateItem = element;
        content->_DatesPending = true;
    }
    // An attribute that is present but empty gives an empty text, which differs from none when
    // changes are looked for.
    if (restrictTo) {
        content->_RestrictTo = attributeValue(restrictTo);
        content->_OldRestrictTo = content->_RestrictTo;
    }
    return content;
}

// Parses the dates left pending by fromXML, at most once per record. It emits no signal, since the
// values do not change for a reader: they were just not worked out yet.
void Content::resolveDates() const
{
    if (!_DatesPending)
        return;
    _DatesPending = false;
    // Moved to a local, so the record no longer holds on to the item and its document once the
    // dates are read.
    const XmlElement item = std::move(_DateItem);
    _DateItem = XmlElement();
    // As read: the value read keeps the time written, the value is moved to
    // the start or the end of its day.
    if (const auto text = item.attribute(QStringLiteral("validFrom"))) {
        const auto date = parseDate(*text);
        _OldValidFrom = date;
        // "2024-03-05 10:30:00" leaves 10:30 in the old value and the start of 5 March in the
        // current one. A text that cannot be parsed gives none in both.
        _ValidFrom = date ? std::optional<QDateTime>(startOfDay(*date)) : std::nullopt;
    }
    if (const auto text = item.attribute(QStringLiteral("validTo"))) {
        const auto date = parseDate(*text);
        _OldValidTo = date;
        _ValidTo = date ? std::optional<QDateTime>(endOfDay(*date)) : std::nullopt;
    }
}

double Content::contentId() const
{
    return _ContentId;
}

// The pattern of the setters here: an equal value returns without a signal, otherwise the value is
// stored first, then its own signal goes out, then contentChanged. Slots thus already see the new
// value.
void Content::setContentId(double value)
{
    if (sameNumber(_ContentId, value))
        return;
    _ContentId = value;
    Q_EMIT contentIdChanged();
    Q_EMIT contentChanged();
}

bool Content::hasContentId() const
{
    return contentId() > 0;
}

Content::XmlElement Content::data() const
{
    if (_DataPending) {
        // The record's own copy, made once.
        _Data = _OldData.copy();
        _DataPending = false;
    }
    return _Data;
}

void Content::setData(const XmlElement& value)
{
    // An unmade copy equals no element given.
    if (!_DataPending && _Data == value)
        return;
    // Clears the flag even when the new value is null; left set, the next data() would overwrite
    // that value with a copy of the old element.
    _DataPending = false;
    _Data = value;
    Q_EMIT dataChanged();
    Q_EMIT contentChanged();
}

double Content::parentId() const
{
    return _ParentId;
}

void Content::setParentId(double value)
{
    if (sameNumber(_ParentId, value))
        return;
    _ParentId = value;
    Q_EMIT parentIdChanged();
    Q_EMIT contentChanged();
}

bool Content::hasParentId() const
{
    return parentId() > 0;
}

bool Content::isActive() const
{
    return _IsActive;
}

void Content::setIsActive(bool value)
{
    if (_IsActive == value)
        return;
    _IsActive = value;
    Q_EMIT isActiveChanged();
    Q_EMIT contentChanged();
}

double Content::position() const
{
    return _Position;
}

void Content::setPosition(double value)
{
    if (sameNumber(_Position, value))
        return;
    _Position = value;
    Q_EMIT positionChanged();
    Q_EMIT contentChanged();
}

std::optional<QDateTime> Content::validFrom() const
{
    resolveDates();
    return _ValidFrom;
}

void Content::setValidFrom(const std::optional<QDateTime>& value)
{
    // The pending dates must be settled before the write, or a later resolveDates() would replace
    // the new value with the one read.
    resolveDates();
    const auto date = normalized(value);
    // A date is always a new one, so only none over none is no change.
    if (!date && !_ValidFrom)
        return;
    // Given a date, even the one already stored, this signals a change.
    _ValidFrom = date ? std::optional<QDateTime>(startOfDay(*date)) : std::nullopt;
    Q_EMIT validFromChanged();
    Q_EMIT contentChanged();
}

std::optional<QDateTime> Content::validTo() const
{
    resolveDates();
    return _ValidTo;
}

void Content::setValidTo(const std::optional<QDateTime>& value)
{
    resolveDates();
    const auto date = normalized(value);
    // As in setValidFrom, a date given is stored and signalled even when it is the same.
    if (!date && !_ValidTo)
        return;
    _ValidTo = date ? std::optional<QDateTime>(endOfDay(*date)) : std::nullopt;
    Q_EMIT validToChanged();
    Q_EMIT contentChanged();
}

std::optional<QString> Content::restrictTo() const
{
    return _RestrictTo;
}

void Content::setRestrictTo(const std::optional<QString>& value)
{
    if (_RestrictTo == value)
        return;
    _RestrictTo = value;
    Q_EMIT restrictToChanged();
    Q_EMIT contentChanged();
}

bool Content::isDeleted() const
{
    return _IsDeleted;
}

// The flag has no old value beside it: while it is set, isChanged reports a record with an id
// other than -1 as changed whatever its other fields hold.
void Content::setIsDeleted(bool value)
{
    if (_IsDeleted == value)
        return;
    _IsDeleted = value;
    Q_EMIT isDeletedChanged();
    Q_EMIT contentChanged();
}

bool Content::isUsed() const
{
    return _IsUsed;
}

// Neither isChanged nor toXML looks at this flag; a change is signalled and carried over by
// copy(), but not written.
void Content::setIsUsed(bool value)
{
    if (_IsUsed == value)
        return;
    _IsUsed = value;
    Q_EMIT isUsedChanged();
    Q_EMIT contentChanged();
}

std::optional<QString> Content::type() const
{
    // The kind of a content is the name of its data element, so a record without data has no type.
    const XmlElement& data = currentData();
    if (data.isNull())
        return std::nullopt;
    return data.name();
}

bool Content::isNew() const
{
    return contentId() == -1;
}

bool Content::isChanged() const
{
    const bool isNewRecord = isNew();
    const bool deleted = isDeleted();
    // A record both created and deleted here has nothing to report; just one of the two is always
    // a change.
    if (isNewRecord && deleted)
        return false;
    if (isNewRecord || deleted)
        return true;
    // The date fields are read directly below, so they must be settled first.
    resolveDates();
    return !sameNumber(_ParentId, _OldParentId) || _IsActive != _OldIsActive
        || !sameNumber(_Position, _OldPosition) || !DateUtil::isEqual(_ValidFrom, _OldValidFrom)
        || !DateUtil::isEqual(_ValidTo, _OldValidTo) || _RestrictTo != _OldRestrictTo
        || !(_DataPending || sameXml(_Data, _OldData));
}

bool Content::isValid() const
{
    const XmlElement& data = currentData();
    // An id of -1 passes, so a new record with data can be valid.
    if (std::isnan(contentId()) || data.isNull())
        return false;
    const auto kind = type();
    return kind && *kind == data.name();
}

bool Content::isInvalid() const
{
    return !isValid();
}

const QMetaObject* Content::getClass() const
{
    return metaObject();
}

std::unique_ptr<Content> Content::clone() const
{
    // Qt creates the object from its meta-object, which works only for a class with an invokable
    // constructor that takes no arguments; otherwise this is null and the error below is thrown.
    QObject* made = getClass()->newInstance();
    auto* record = qobject_cast<Content*>(made);
    if (!record || record->metaObject() != getClass()) {
        delete made;
        throw Vantel::Core::Error(QStringLiteral("%1 cannot be cloned!")
                                      .arg(QString::fromLatin1(getClass()->className())));
    }
    std::unique_ptr<Content> result(record);
    result->copy(this);
    return result;
}

// Takes over the old values along with the current ones, so the copy reports the same differences
// as `other`. The current values go through the setters and signal on this record; null is
// ignored.
void Content::copy(const Content* other)
{
    if (!other)
        return;
    // Needed because `_OldValidFrom` and `_OldValidTo` are read from `other` as plain fields
    // below.
    other->resolveDates();
    setContentId(other->contentId());
    {
        const XmlElement otherData = other->data();
        // The element is copied, so later edits to one record's data do not show in the other.
        setData(otherData.isNull() ? XmlElement() : otherData.copy());
    }
    _OldData = other->_OldData.isNull() ? XmlElement() : other->_OldData.copy();
    setParentId(other->parentId());
    _OldParentId = other->_OldParentId;
    setIsActive(other->isActive());
    _OldIsActive = other->_OldIsActive;
    setPosition(other->position());
    _OldPosition = other->_OldPosition;
    // The setter also settles this record's own pending dates, before the next line replaces the
    // old value; the other way round they would overwrite it.
    setValidFrom(other->validFrom());
    _OldValidFrom = other->_OldValidFrom;
    setValidTo(other->validTo());
    _OldValidTo = other->_OldValidTo;
    setRestrictTo(other->restrictTo());
    _OldRestrictTo = other->_OldRestrictTo;
    setIsDeleted(other->isDeleted());
    setIsUsed(other->isUsed());
}

// Writes a `ContentItem` with the id and only what differs from the values read. A record with id
// 1034 whose position went from 3 to 5 gives just contentId and position.
Content::XmlElement Content::toXML() const
{
    XmlElement item = XmlElement::create(QStringLiteral("ContentItem"));
    // New records (-1) and an id of NaN fail this test and are written without contentId.
    if (contentId() > -1) {
        item.setAttribute(QStringLiteral("contentId"), NumberText::toText(contentId()));
        if (isDeleted()) {
            item.setAttribute(QStringLiteral("isDeleted"), QStringLiteral("true"));
            // For a deletion the id and the flag are all that is written; other changes are
            // dropped.
            return item;
        }
    }
    // A record without data has no element to write; an unmade copy is the
    // value read.
    if (!_DataPending && !_Data.isNull() && (_OldData.isNull() || compactText(_Data) != compactText(_OldData)))
        item.appendChild(_Data);
    resolveDates();
    if (!sameNumber(_ParentId, _OldParentId))
        item.setAttribute(QStringLiteral("parentId"), NumberText::toText(_ParentId));
    if (_IsActive != _OldIsActive)
        item.setAttribute(QStringLiteral("isActive"), _IsActive ? QStringLiteral("true") : QStringLiteral("false"));
    if (!sameNumber(_Position, _OldPosition))
        item.setAttribute(QStringLiteral("position"), NumberText::toText(_Position));
    // A value that was read and then cleared is written as this text; leaving the attribute out
    // would look the same as no change.
    const QString nullText = QStringLiteral("null");
    if (!DateUtil::isEqual(_ValidFrom, _OldValidFrom))
        item.setAttribute(QStringLiteral("validFrom"), _ValidFrom ? formatDate(*_ValidFrom) : nullText);
    if (!DateUtil::isEqual(_ValidTo, _OldValidTo))
        item.setAttribute(QStringLiteral("validTo"), _ValidTo ? formatDate(*_ValidTo) : nullText);
    if (_RestrictTo != _OldRestrictTo)
        item.setAttribute(QStringLiteral("restrictTo"), _RestrictTo ? *_RestrictTo : nullText);
    return item;
}

} // namespace Vantel::Pagora::ServiceAccess::Transfer::Objects
