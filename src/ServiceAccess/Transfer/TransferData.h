#pragma once

#include "Core/Xml/XmlElement.h"

#include <QLatin1StringView>
#include <QString>
#include <optional>

namespace Vantel::Pagora::ServiceAccess::Transfer {

// The base of every record of the content service's wire format. A record
// is one XML element named after its kind (the key given at construction)
// and keeps its wire state in that element only: every accessor of every
// kind reads or writes an attribute or child of `_XML` when it is called.
// Attributes are written in the order they were first set, children in the
// order appended.
//
// Records are held through std::shared_ptr (a TransferDataList owns its
// records); they are not copyable, since a copy would share the element.
class TransferData
{
public:
    // The namespace under which kinds are named in traces, "::"-terminated.
    static constexpr QLatin1StringView KIND_NAMESPACE{"Vantel::Pagora::ServiceAccess::Transfer::"};

    // The record's element is created empty and named after `key`.
    explicit TransferData(const QString& key = QStringLiteral("TransferData"));
    virtual ~TransferData();

    TransferData(const TransferData&) = delete;
    TransferData& operator=(const TransferData&) = delete;

    // The key: the record's kind and the name of its element.
    virtual QString TransferDataKey() const;

    // Attribute `RequestId`; 0 when absent.
    virtual double RequestId() const;
    virtual void setRequestId(double requestId);

    // The record takes `element` as its own element (the handle is kept, not
    // copied; the document is shared with whoever else holds it).
    virtual void FromXML(const Core::Xml::XmlElement& element);
    // The record's element itself, not a copy.
    virtual Core::Xml::XmlElement ToXML() const;

    // KIND_NAMESPACE followed by `kind` ("...::Transfer::SettingsRequest").
    static QString qualifiedName(const QString& kind);

protected:
    // Helpers for the accessors of the kinds.
    // The attribute's text read as a number, 0 when absent.
    double numberOrZero(const QString& name) const;
    // The attribute's text read as a number, NaN when absent.
    double numberOrNaN(const QString& name) const;
    // Writes the number as its decimal text (NaN as "NaN").
    void writeNumber(const QString& name, double value);
    // Writes the number when it is greater than 0, else removes the attribute.
    void writePositiveNumber(const QString& name, double value);
    // Writes the text when there is one, else removes the attribute.
    void writeOptionalText(const QString& name, const std::optional<QString>& value);
    // The one child of that name; fails unless there is exactly one.
    // `operation` names the accessor in the error message.
    Core::Xml::XmlElement onlyChild(const char* childName, const char* operation) const;

    QString _TransferDataKey;
    Core::Xml::XmlElement _XML;
};

} // namespace Vantel::Pagora::ServiceAccess::Transfer
