#include "NetworkState.h"

#include <QNetworkInformation>

namespace Vantel::Core::Platform {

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
    _Supported = QNetworkInformation::loadDefaultBackend() && QNetworkInformation::instance();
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
