#pragma once

#include <QList>
#include <QUrl>

namespace Vantel::Core::Platform {

// Opens an address in the system (browser, mail program, phone). Only http,
// https, mailto and tel addresses are opened; anything else (file,
// javascript, data, an address that does not parse) is refused and logged.
class IUrlOpener
{
public:
    virtual ~IUrlOpener() = default;
    // True when the address was handed to the system.
    virtual bool openUrl(const QUrl& address) = 0;
};

class UrlOpener final
{
public:
    UrlOpener() = delete;
    static IUrlOpener& instance();
    // Installs an opener (not owned); nullptr goes back to the system's.
    static void install(IUrlOpener* opener);
    // The allow-list: http and https with a host, mailto and tel with a target.
    static bool isAllowed(const QUrl& address);
    // Checks, logs a refusal, and opens through the opener in force.
    static bool open(const QUrl& address);
    static bool open(const QString& address) { return open(QUrl(address, QUrl::StrictMode)); }
};

// The desktop: QDesktopServices.
class DesktopUrlOpener final : public IUrlOpener
{
public:
    bool openUrl(const QUrl& address) override;
};

// For tests: records what would have been opened.
class RecordingUrlOpener final : public IUrlOpener
{
public:
    bool openUrl(const QUrl& address) override
    {
        opened.append(address);
        return true;
    }
    QList<QUrl> opened;
};

} // namespace Vantel::Core::Platform
