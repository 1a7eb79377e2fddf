#pragma once

#include <QObject>

namespace Vantel::Core::Platform {

// Whether a network is reachable and of which kind. Where the platform
// reports nothing (no QNetworkInformation backend, as on many desktops and
// CI machines), isSupported() is false and the app keeps its defaults.
class INetworkState : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool isSupported() const = 0;
    virtual bool isReachable() const = 0;
    virtual bool isWifi() const = 0;
    virtual bool isMobile() const = 0;
    // "wifi", "mobile" or "none".
    QString typeName() const;

Q_SIGNALS:
    // Reachability or the kind of network changed.
    void changed();
};

// On QNetworkInformation, when a backend can be loaded.
class QtNetworkState final : public INetworkState
{
    Q_OBJECT
public:
    explicit QtNetworkState(QObject* parent = nullptr);
    bool isSupported() const override { return _Supported; }
    bool isReachable() const override;
    bool isWifi() const override;
    bool isMobile() const override;

private:
    bool _Supported = false;
};

} // namespace Vantel::Core::Platform
