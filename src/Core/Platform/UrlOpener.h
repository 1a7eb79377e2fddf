#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

namespace Vantel::Core::Platform {

// Opens an address in the system (browser, mail program, phone). Only http,
// https, mailto and tel addresses are opened; anything else (file,
// javascript, data, an address that does not parse) is refused and logged.
//
// Opening never waits on the system: UrlOpener::open checks the address,
// hands it to the opener in force and returns; the outcome arrives later on
// the event loop, through the caller's callback and the signals of
// UrlOpener::events(). The viewer listens to `failed` and tells the user.
class IUrlOpener
{
public:
    // The outcome of one opening: true when the system took the address.
    using Done = std::function<void(bool opened)>;

    virtual ~IUrlOpener() = default;
    // Starts handing the address to the system and returns without waiting
    // for it. `done` is called once, on any thread, before or after the
    // return; UrlOpener carries it to the event loop of the caller.
    virtual void openUrl(const QUrl& address, Done done) = 0;
};

// The outcomes of the openings, on the thread that made UrlOpener::events()
// (the GUI thread), always after UrlOpener::open has returned.
class UrlOpenerEvents final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void opened(const QUrl& address);
    void failed(const QUrl& address);
};

class UrlOpener final
{
public:
    UrlOpener() = delete;
    static IUrlOpener& instance();
    // Installs an opener (not owned); nullptr goes back to the system's.
    static void install(IUrlOpener* opener);
    static UrlOpenerEvents* events();
    // The allow-list: http and https with a host, mailto and tel with a target.
    static bool isAllowed(const QUrl& address);
    // Checks, logs a refusal, and starts the opening through the opener in
    // force. False when the address is refused (then nothing follows); true
    // when it was handed on: the outcome follows on the event loop, to
    // `done` (when given, and only while `context` lives, when given) and
    // then to events().
    static bool open(const QUrl& address, QObject* context = nullptr, std::function<void(bool opened)> done = {});
    static bool open(const QString& address, QObject* context = nullptr, std::function<void(bool opened)> done = {})
    {
        return open(QUrl(address, QUrl::StrictMode), context, std::move(done));
    }
};

// The desktop. On Linux and the other free systems the address goes to the
// desktop's opener program (xdg-open) as the one argument of a child
// process: no shell, no waiting on the GUI thread. The system took the
// address when the program ends with 0, or is still running after
// HAND_OVER_MS (a handler such as a browser runs in its place); it failed
// when the program cannot be started or ends otherwise. Elsewhere
// QDesktopServices opens it.
class DesktopUrlOpener final : public IUrlOpener
{
public:
    static constexpr int HAND_OVER_MS = 5000;

    // The program that opens an address; the platform's by default, found on
    // the PATH when it names no folder. Empty: QDesktopServices.
    static QString defaultCommand();

    explicit DesktopUrlOpener(QString command = defaultCommand(), int handOverMs = HAND_OVER_MS);

    void openUrl(const QUrl& address, Done done) override;

    const QString& command() const { return _Command; }

private:
    QString _Command;
    int _HandOverMs;
};

} // namespace Vantel::Core::Platform
