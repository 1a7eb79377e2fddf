#pragma once

#include <QNetworkCookie>
#include <QNetworkCookieJar>

namespace Vantel::Pagora::ServiceAccess::Soap {

// The cookies of one SOAP client, kept in memory for the client's life and
// sent back only to the host that set them: a cookie's Domain attribute is
// dropped, so that no cookie reaches another host or a sub-domain. Path and
// Secure are honoured as the platform's jar does. Services that tie a call to
// the sign-in before it (an HTTP session cookie) need nothing more.
class HostCookieJar : public QNetworkCookieJar
{
    Q_OBJECT
public:
    using QNetworkCookieJar::QNetworkCookieJar;

    bool setCookiesFromUrl(const QList<QNetworkCookie>& cookies, const QUrl& url) override;
    // The cookies held, for tests.
    QList<QNetworkCookie> cookies() const { return allCookies(); }
};

} // namespace Vantel::Pagora::ServiceAccess::Soap
