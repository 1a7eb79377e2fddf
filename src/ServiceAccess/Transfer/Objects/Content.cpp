#include "Content.h"

#include "Core/Error.h"
#include "Core/Utils/DateUtil.h"
#include "Core/Utils/NumberText.h"

#include <QRegularExpression>
#include <QTime>
#include <cmath>

namespace Vantel::Pagora::ServiceAccess::Transfer::Objects {

using Vantel::Core::Utils::DateUtil;
using Vantel::Core::Utils::NumberText;

namespace {

// NaN equals NaN: a write of NaN over NaN is no change.
bool sameNumber(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// An invalid date-time has no time value and counts as none.
std::optional<QDateTime> normalized(const std::optional<QDateTime>& date)
{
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
                found = pugi::xml_node();
                ++count;
            }
            break;
        default:
            break;
        }
    }
    if (count != 1 || !found)
        return {};
    return element.wrap(found);
}

} // namespace

const QString Content::DATE_FORMAT = QStringLiteral("YYYY-MM-DD JJ:NN:SS");

Content::Content(QObject* parent)
    : QObject(parent)
{
}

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

std::unique_ptr<Content> Content::fromXML(const XmlElement& element)
{
    auto content = std::make_unique<Content>();
    if (element.isNull())
        return content;

    if (const auto id = element.attribute(QStringLiteral("contentId")))
        content->setContentId(NumberText::toNumber(*id));

    if (const XmlElement child = onlyChildElement(element); !child.isNull()) {
        content->_Data = child.copy();
        content->_OldData = child.copy();
    }
    if (const auto parentId = element.attribute(QStringLiteral("parentId"))) {
        content->_ParentId = NumberText::toNumber(*parentId);
        content->_OldParentId = content->_ParentId;
    }
    if (const auto isActive = element.attribute(QStringLiteral("isActive"))) {
        content->_IsActive = *isActive == QLatin1String("true");
        content->_OldIsActive = content->_IsActive;
    }
    if (const auto position = element.attribute(QStringLiteral("position"))) {
        content->_Position = NumberText::toNumber(*position);
        content->_OldPosition = content->_Position;
    }
    if (const auto validFrom = element.attribute(QStringLiteral("validFrom"))) {
        const auto date = parseDate(*validFrom);
        content->_OldValidFrom = date;
        content->setValidFrom(date);
    }
    if (const auto validTo = element.attribute(QStringLiteral("validTo"))) {
        const auto date = parseDate(*validTo);
        content->_OldValidTo = date;
        content->setValidTo(date);
    }
    if (const auto restrictTo = element.attribute(QStringLiteral("restrictTo"))) {
        content->_RestrictTo = *restrictTo;
        content->_OldRestrictTo = *restrictTo;
    }
    return content;
}

double Content::contentId() const
{
    return _ContentId;
}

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
    return _Data;
}

void Content::setData(const XmlElement& value)
{
    if (_Data == value)
        return;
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
    return _ValidFrom;
}

void Content::setValidFrom(const std::optional<QDateTime>& value)
{
    const auto date = normalized(value);
    // A date is always a new one, so only none over none is no change.
    if (!date && !_ValidFrom)
        return;
    _ValidFrom = date ? std::optional<QDateTime>(DateUtil::getDate(*date)) : std::nullopt;
    Q_EMIT validFromChanged();
    Q_EMIT contentChanged();
}

std::optional<QDateTime> Content::validTo() const
{
    return _ValidTo;
}

void Content::setValidTo(const std::optional<QDateTime>& value)
{
    const auto date = normalized(value);
    if (!date && !_ValidTo)
        return;
    if (date)
        _ValidTo = QDateTime(date->toLocalTime().date(), QTime(23, 59, 59), Qt::LocalTime);
    else
        _ValidTo.reset();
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
    if (_Data.isNull())
        return std::nullopt;
    return _Data.name();
}

bool Content::isNew() const
{
    return contentId() == -1;
}

bool Content::isChanged() const
{
    const bool isNewRecord = isNew();
    const bool deleted = isDeleted();
    if (isNewRecord && deleted)
        return false;
    if (isNewRecord || deleted)
        return true;
    return !sameNumber(_ParentId, _OldParentId) || _IsActive != _OldIsActive
        || !sameNumber(_Position, _OldPosition) || !DateUtil::isEqual(_ValidFrom, _OldValidFrom)
        || !DateUtil::isEqual(_ValidTo, _OldValidTo) || _RestrictTo != _OldRestrictTo
        || !sameXml(_Data, _OldData);
}

bool Content::isValid() const
{
    if (std::isnan(contentId()) || _Data.isNull())
        return false;
    const auto kind = type();
    return kind && *kind == _Data.name();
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

void Content::copy(const Content* other)
{
    if (!other)
        return;
    setContentId(other->contentId());
    {
        const XmlElement otherData = other->data();
        setData(otherData.isNull() ? XmlElement() : otherData.copy());
    }
    _OldData = other->_OldData.isNull() ? XmlElement() : other->_OldData.copy();
    setParentId(other->parentId());
    _OldParentId = other->_OldParentId;
    setIsActive(other->isActive());
    _OldIsActive = other->_OldIsActive;
    setPosition(other->position());
    _OldPosition = other->_OldPosition;
    setValidFrom(other->validFrom());
    _OldValidFrom = other->_OldValidFrom;
    setValidTo(other->validTo());
    _OldValidTo = other->_OldValidTo;
    setRestrictTo(other->restrictTo());
    _OldRestrictTo = other->_OldRestrictTo;
    setIsDeleted(other->isDeleted());
    setIsUsed(other->isUsed());
}

Content::XmlElement Content::toXML() const
{
    XmlElement item = XmlElement::create(QStringLiteral("ContentItem"));
    if (contentId() > -1) {
        item.setAttribute(QStringLiteral("contentId"), NumberText::toText(contentId()));
        if (isDeleted()) {
            item.setAttribute(QStringLiteral("isDeleted"), QStringLiteral("true"));
            return item;
        }
    }
    // A record without data has no element to write.
    if (!_Data.isNull() && (_OldData.isNull() || compactText(_Data) != compactText(_OldData)))
        item.appendChild(_Data);
    if (!sameNumber(_ParentId, _OldParentId))
        item.setAttribute(QStringLiteral("parentId"), NumberText::toText(_ParentId));
    if (_IsActive != _OldIsActive)
        item.setAttribute(QStringLiteral("isActive"), _IsActive ? QStringLiteral("true") : QStringLiteral("false"));
    if (!sameNumber(_Position, _OldPosition))
        item.setAttribute(QStringLiteral("position"), NumberText::toText(_Position));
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
