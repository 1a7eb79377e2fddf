/*
 * Reads the language id from the element at the time of the call, so it follows the last FromXML.
 */
#include "StringTableResponse.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

StringTableResponse::StringTableResponse()
    : TransferData(QStringLiteral("StringTableResponse"))
{
}

double StringTableResponse::LoadedLanguageId() const
{
    return numberOrZero(QStringLiteral("LoadedLanguageId"));
}

} // namespace Vantel::Pagora::ServiceAccess::Transfer
