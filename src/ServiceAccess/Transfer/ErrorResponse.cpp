/*
 * Keeps the code in the element only; none and the empty text both write nothing, and Code() gives
 * the empty text for either.
 */
#include "ErrorResponse.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

ErrorResponse::ErrorResponse(const std::optional<QString>& code)
    : TransferData(QStringLiteral("ErrorResponse"))
{
    if (code && !code->isEmpty())
        _XML.setAttribute(QStringLiteral("Code"), *code);
}

QString ErrorResponse::Code() const
{
    return _XML.attributeText(QStringLiteral("Code"));
}

} // namespace Vantel::Pagora::ServiceAccess::Transfer
