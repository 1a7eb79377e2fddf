/*
 * Puts a scheme before addresses that lack one.
 */
#include "WebUtil.h"

namespace Vantel::Pagora::Util::Lib {

QString WebUtil::AddHtmlToUrl(const QString& address)
{
    if (address.size() > 8
        && (address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
            || address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)))
        return address;
    return QStringLiteral("http://") + address;
}

} // namespace Vantel::Pagora::Util::Lib
