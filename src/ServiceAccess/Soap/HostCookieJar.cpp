#include "HostCookieJar.h"

#include <QNetworkCookie>

namespace Vantel::Pagora::ServiceAccess::Soap {

bool HostCookieJar::setCookiesFromUrl(const QList<QNetworkCookie>& cookies, const QUrl& url)
{
    QList<QNetworkCookie> hostOnly;
    hostOnly.reserve(cookies.size());
    for (QNetworkCookie cookie : cookies) {
        // Without a domain the platform's jar pins the cookie to the host of
        // the address that set it.
        cookie.setDomain(QString());
        hostOnly.append(cookie);
    }
    return QNetworkCookieJar::setCookiesFromUrl(hostOnly, url);
}

} // namespace Vantel::Pagora::ServiceAccess::Soap
