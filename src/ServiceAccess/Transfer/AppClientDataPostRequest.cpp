/*
 * Builds and reads the record straight on the element `_XML` inherited from TransferData; apart
 * from `retries` no value is held in a field. So each getter shows what the last write left in the
 * element, and isValid and toTrace go through the getters rather than through copies.
 */
#include "AppClientDataPostRequest.h"

#include "Core/Utils/NumberText.h"

#include <QStringList>
#include <cmath>

namespace Vantel::Pagora::ServiceAccess::Transfer {

using Core::Utils::NumberText;
using Core::Xml::XmlElement;

AppClientDataPostRequest::AppClientDataPostRequest(double contentId, const std::optional<QString>& featureKey,
                                                   const XmlElement& data)
    : TransferData(QStringLiteral("AppClientDataPostRequest"))
{
    // Each setter leaves its part out for NaN, none or a null element, so a record made with the
    // defaults has neither attribute nor a `Data` child, and isValid is false.
    setContentId(contentId);
    setFeatureKey(featureKey);
    setData(data);
}

double AppClientDataPostRequest::ContentId() const
{
    return numberOrNaN(QStringLiteral("ContentId"));
}

void AppClientDataPostRequest::setContentId(double contentId)
{
    if (std::isnan(contentId))
        _XML.removeAttribute(QStringLiteral("ContentId"));
    else
        writeNumber(QStringLiteral("ContentId"), contentId);
}

std::optional<QString> AppClientDataPostRequest::FeatureKey() const
{
    return _XML.attribute(QStringLiteral("FeatureKey"));
}

void AppClientDataPostRequest::setFeatureKey(const std::optional<QString>& featureKey)
{
    writeOptionalText(QStringLiteral("FeatureKey"), featureKey);
}

XmlElement AppClientDataPostRequest::Data() const
{
    // Two steps down: the `Data` wrapper, then the posted element inside it.
    return _XML.firstChild(QStringLiteral("Data")).firstChild();
}

void AppClientDataPostRequest::setData(const XmlElement& data)
{
    if (data.isNull())
        return;
    _XML.appendElement(QStringLiteral("Data")).appendChild(data);
}

bool AppClientDataPostRequest::isValid() const
{
    const std::optional<QString> featureKey = FeatureKey();
    // An absent id reads as NaN, and NaN > 0 is false, so it fails here without a test of its own.
    return ContentId() > 0 && featureKey && !featureKey->isEmpty() && !Data().isNull();
}

QString AppClientDataPostRequest::toTrace(bool contentId, bool featureKey, bool data, bool retries) const
{
    const auto piece = [](const char* name, const QString& value) {
        // Both values go into one arg call, so a "%1" or "%2" inside the value is kept as text and
        // not replaced.
        return QStringLiteral("%1=\"%2\"").arg(QLatin1StringView(name), value);
    };
    const QString null = QStringLiteral("null");
    QStringList pieces;
    if (contentId)
        pieces.append(piece("contentId", NumberText::toText(ContentId())));
    if (featureKey)
        pieces.append(piece("featureKey", FeatureKey().value_or(null)));
    if (data) {
        const XmlElement element = Data();
        pieces.append(piece("data", element.isNull() ? null : element.toString()));
    }
    if (retries)
        pieces.append(piece("retries", NumberText::toText(this->retries)));
    // With id 1034, key "UserProfile" and only the first two flags set: contentId="1034"
    // featureKey="UserProfile".
    return pieces.join(QLatin1Char(' '));
}

} // namespace Vantel::Pagora::ServiceAccess::Transfer
