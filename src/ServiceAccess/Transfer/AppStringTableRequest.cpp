/*
 * Builds the request element and writes the language id unchecked, so the caller must pass a
 * usable one.
 */
#include "AppStringTableRequest.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

AppStringTableRequest::AppStringTableRequest(double languageId)
    : TransferData(QStringLiteral("AppStringTableRequest"))
{
    writeNumber(QStringLiteral("LanguageId"), languageId);
}

} // namespace Vantel::Pagora::ServiceAccess::Transfer
