#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

namespace Vantel::Core::Platform {

// The script bridge to a web page that hosts the viewer. On the desktop there
// is no host page: the bridge is not available, registers nothing and calls
// nothing. Tests install a fake of their own.
class IHostPageBridge
{
public:
    using Callback = std::function<void(const QVariantList& arguments)>;

    virtual ~IHostPageBridge() = default;
    virtual bool isAvailable() const = 0;
    // Registers a callback the page can call by name.
    virtual void addCallback(const QString& name, Callback callback) = 0;
    // Calls a function of the page by name with text, number or map
    // arguments (passed as data, never as script text). False when the page
    // raised an error in it (or there is no page).
    virtual bool call(const QString& function, const QVariantList& arguments = {}) = 0;
};

class HostPageBridge final
{
public:
    HostPageBridge() = delete;
    // The bridge in force: none available unless one was installed.
    static IHostPageBridge& instance();
    // Installs a bridge (not owned); nullptr goes back to the desktop's.
    static void install(IHostPageBridge* bridge);
};

// The desktop: no host page.
class NoHostPageBridge final : public IHostPageBridge
{
public:
    bool isAvailable() const override { return false; }
    void addCallback(const QString&, Callback) override {}
    bool call(const QString&, const QVariantList& = {}) override { return false; }
};

} // namespace Vantel::Core::Platform
