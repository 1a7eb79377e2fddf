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

// For tests: a network that the test switches.
class FakeNetworkState final : public INetworkState
{
    Q_OBJECT
public:
    enum class Kind { None, Wifi, Mobile };
    explicit FakeNetworkState(Kind kind = Kind::Wifi, QObject* parent = nullptr) : INetworkState(parent), _Kind(kind) {}
    bool isSupported() const override { return true; }
    bool isReachable() const override { return _Kind != Kind::None; }
    bool isWifi() const override { return _Kind == Kind::Wifi; }
    bool isMobile() const override { return _Kind == Kind::Mobile; }
    void setKind(Kind kind)
    {
        if (kind == _Kind)
            return;
        _Kind = kind;
        Q_EMIT changed();
    }

private:
    Kind _Kind;
};

} // namespace Vantel::Core::Platform
