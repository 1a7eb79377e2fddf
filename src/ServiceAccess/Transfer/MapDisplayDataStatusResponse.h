#pragma once

#include "ServiceAccess/Transfer/Objects/MapDisplayDataStatus.h"
#include "ServiceAccess/Transfer/TransferData.h"

#include <QList>

namespace Vantel::Pagora::ServiceAccess::Transfer {

// The status records of the map objects: children `MapDisplayDataStatus`
// with `MapDisplayDataStatusId`, `AppId`, `Status` and `Timestamp`. Saved
// whole; the status list is made when the record is read.
class MapDisplayDataStatusResponse : public TransferData
{
public:
    MapDisplayDataStatusResponse();

    // Takes the element as every record does, then makes a new status list
    // from its `MapDisplayDataStatus` children in document order.
    void FromXML(const Core::Xml::XmlElement& element) override;

    // The status list made by the last FromXML (empty before).
    const QList<Objects::MapDisplayDataStatus>& StatusList() const { return _StatusList; }
    void setStatusList(const QList<Objects::MapDisplayDataStatus>& statusList) { _StatusList = statusList; }

private:
    QList<Objects::MapDisplayDataStatus> _StatusList;
};

} // namespace Vantel::Pagora::ServiceAccess::Transfer
