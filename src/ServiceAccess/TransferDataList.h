#pragma once

#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/TransferData.h"

#include <QList>
#include <QStringList>
#include <memory>

namespace Vantel::Pagora::ServiceAccess {

// An ordered list of transfer records, owning them. Written as one `Data`
// envelope (toXml) and read from a response document.
//
// Reading: the children of the given element (whatever its name) are taken
// in document order; each element child whose name is a registered kind
// becomes a record of that kind, made with its default arguments, which
// takes the child element itself (FromXML). Every other child (an element
// of no registered kind, or a child that is no element, such as text
// between elements) is skipped with the trace line
// "TransferDataList: TransferData definition not found: " followed by
// TransferData::qualifiedName of the child's name (empty for a non-element).
class TransferDataList
{
public:
    using Record = std::shared_ptr<Transfer::TransferData>;

    TransferDataList() = default;
    // Empty for a null element, else read from the element's children.
    explicit TransferDataList(const Core::Xml::XmlElement& element);

    // A new `Data` element with a copy of each record's element appended, in
    // list order. Written compactly, this is the text sent to the service.
    Core::Xml::XmlElement toXml() const;

    void append(const Record& record) { _Records.append(record); }
    qsizetype length() const { return _Records.size(); }
    qsizetype size() const { return _Records.size(); }
    bool isEmpty() const { return _Records.isEmpty(); }
    const Record& at(qsizetype index) const { return _Records.at(index); }
    const QList<Record>& records() const { return _Records; }
    QList<Record>::const_iterator begin() const { return _Records.cbegin(); }
    QList<Record>::const_iterator end() const { return _Records.cend(); }

    // The registry of kinds: a new record of the kind registered under that
    // element name, made with its default arguments; null when no kind is.
    // Registered are every kind that can be made without arguments; not
    // Credentials, AppStringTableRequest, EntireContentViewRequest nor the
    // base TransferData.
    static Record createRecord(QStringView elementName);
    // The registered element names, in alphabetical order.
    static QStringList registeredKinds();

private:
    QList<Record> _Records;
};

} // namespace Vantel::Pagora::ServiceAccess
