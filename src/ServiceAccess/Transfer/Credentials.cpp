/*
 * Hands the element name chosen by the derived record to the base and writes attributes straight
 * into `_XML`. Nothing is held in fields, so AppId() reads back from the element, and the order of
 * the calls shapes the element.
 */
#include "Credentials.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

Credentials::Credentials(const QString& key)
    : TransferData(key)
{
}

void Credentials::setApplicationKey(const QString& applicationKey)
{
    _XML.setAttribute(QStringLiteral("ApplicationKey"), applicationKey);
}

void Credentials::setVersion(const QString& version)
{
    _XML.setAttribute(QStringLiteral("Version"), version);
}

void Credentials::setSelectedCustomerId(double selectedCustomerId)
{
    writeNumber(QStringLiteral("SelectedCustomerId"), selectedCustomerId);
}

double Credentials::AppId() const
{
    return numberOrNaN(QStringLiteral("AppId"));
}

void Credentials::setAppId(double appId)
{
    writeNumber(QStringLiteral("AppId"), appId);
}

} // namespace Vantel::Pagora::ServiceAccess::Transfer
