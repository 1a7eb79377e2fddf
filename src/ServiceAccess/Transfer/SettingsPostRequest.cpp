/*
 * Builds the post of changed settings directly in the record's element, as one attribute and a run
 * of appended children.
 */
#include "SettingsPostRequest.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

SettingsPostRequest::SettingsPostRequest()
    : TransferData(QStringLiteral("SettingsPostRequest"))
{
}

void SettingsPostRequest::setAppId(double appId)
{
    writeNumber(QStringLiteral("AppId"), appId);
}

void SettingsPostRequest::setSettings(const QMap<QString, std::optional<QString>>& settings)
{
    // Earlier children are not removed, so a second call adds its entries after those of the
    // first.
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        Core::Xml::XmlElement setting = _XML.appendElement(QStringLiteral("Setting"));
        setting.setAttribute(QStringLiteral("key"), it.key());
        setting.setAttribute(QStringLiteral("value"), it.value().value_or(QString()));
    }
}

} // namespace Vantel::Pagora::ServiceAccess::Transfer
