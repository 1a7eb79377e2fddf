#pragma once

// Fakes of the platform seams for tests: a network the test switches and a
// hosting page the test plays. They live in the test-support library, never
// in the product.

#include "Core/Platform/HostPageBridge.h"
#include "Core/Platform/NetworkState.h"

#include <QList>
#include <QVariantList>
#include <utility>

namespace Vantel::Core::Platform {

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

// For tests: available, records the calls, and lets the test play the page.
class FakeHostPageBridge final : public IHostPageBridge
{
public:
    bool isAvailable() const override { return true; }
    void addCallback(const QString& name, Callback callback) override { callbacks.append({name, std::move(callback)}); }
    bool call(const QString& function, const QVariantList& arguments = {}) override
    {
        calls.append({function, arguments});
        return !failing;
    }
    // The page calls a registered callback; false when none has that name.
    bool callBack(const QString& name, const QVariantList& arguments = {});

    QList<std::pair<QString, Callback>> callbacks;
    QList<std::pair<QString, QVariantList>> calls;
    // The page raises an error in every function called.
    bool failing = false;
};

} // namespace Vantel::Core::Platform
