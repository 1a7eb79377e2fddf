#include "UrlOpener.h"

#include <QDebug>
#include <QDesktopServices>

namespace Vantel::Core::Platform {

namespace {
DesktopUrlOpener g_desktop;
IUrlOpener* g_opener = nullptr;
}

IUrlOpener& UrlOpener::instance()
{
    return g_opener ? *g_opener : g_desktop;
}

void UrlOpener::install(IUrlOpener* opener)
{
    g_opener = opener;
}

bool UrlOpener::isAllowed(const QUrl& address)
{
    if (!address.isValid() || address.isRelative())
        return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !address.host().isEmpty();
    if (scheme == QLatin1String("mailto") || scheme == QLatin1String("tel"))
        return !address.path().trimmed().isEmpty();
    return false;
}

bool UrlOpener::open(const QUrl& address)
{
    if (!isAllowed(address)) {
        // The scheme only: the rest of a refused address may carry anything.
        qWarning().noquote() << QStringLiteral("UrlOpener::open: refused an address with the scheme \"%1\"")
                                    .arg(address.isValid() ? address.scheme() : QStringLiteral("(invalid)"));
        return false;
    }
    return instance().openUrl(address);
}

bool DesktopUrlOpener::openUrl(const QUrl& address)
{
    return QDesktopServices::openUrl(address);
}

} // namespace Vantel::Core::Platform
