/*
 * Builds the weather request by writing attributes straight into the record's element.
 */
#include "WeatherRequest.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

WeatherRequest::WeatherRequest()
    : TransferData(QStringLiteral("WeatherRequest"))
{
}

void WeatherRequest::setLocation(const QString& location)
{
    _XML.setAttribute(QStringLiteral("Location"), location);
}

void WeatherRequest::setLanguageId(double languageId)
{
    // There is no range test here, so 0 is written too.
    writeNumber(QStringLiteral("LanguageId"), languageId);
}

} // namespace Vantel::Pagora::ServiceAccess::Transfer
