#include "NetworkState.h"

#include <QFileInfo>
#include <QNetworkInformation>

namespace Vantel::Core::Platform {

namespace {

// Whether Qt's default network information backend can work here. On Linux
// it is NetworkManager's, which it reaches over the system bus: without a
// system bus it never loads, and finding that out the long way (Qt loads
// every network information plugin first) took about 4 ms of every start.
bool defaultBackendCanWork()
{
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    return qEnvironmentVariableIsSet("DBUS_SYSTEM_BUS_ADDRESS")
        || QFileInfo::exists(QStringLiteral("/run/dbus/system_bus_socket"))
        || QFileInfo::exists(QStringLiteral("/var/run/dbus/system_bus_socket"));
#else
    return true;
#endif
}

} // namespace

QString INetworkState::typeName() const
{
    if (!isReachable())
        return QStringLiteral("none");
    if (isWifi())
        return QStringLiteral("wifi");
    if (isMobile())
        return QStringLiteral("mobile");
    return QStringLiteral("none");
}

QtNetworkState::QtNetworkState(QObject* parent)
    : INetworkState(parent)
{
    _Supported = defaultBackendCanWork() && QNetworkInformation::loadDefaultBackend() && QNetworkInformation::instance();
    if (!_Supported)
        return;
    QNetworkInformation* info = QNetworkInformation::instance();
    connect(info, &QNetworkInformation::reachabilityChanged, this, &INetworkState::changed);
    connect(info, &QNetworkInformation::transportMediumChanged, this, &INetworkState::changed);
}

bool QtNetworkState::isReachable() const
{
    if (!_Supported)
        return true;
    const auto reachability = QNetworkInformation::instance()->reachability();
    return reachability == QNetworkInformation::Reachability::Online
           || reachability == QNetworkInformation::Reachability::Site
           || reachability == QNetworkInformation::Reachability::Unknown;
}

bool QtNetworkState::isWifi() const
{
    return _Supported && isReachable()
           && QNetworkInformation::instance()->transportMedium() == QNetworkInformation::TransportMedium::WiFi;
}

bool QtNetworkState::isMobile() const
{
    return _Supported && isReachable()
           && QNetworkInformation::instance()->transportMedium() == QNetworkInformation::TransportMedium::Cellular;
}

} // namespace Vantel::Core::Platform
