#include "UrlOpener.h"

#include "Core/EventGuard.h"
#include "Core/Logging/Categories.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QGlobalStatic>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QTimer>
#include <atomic>
#include <memory>
#include <utility>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace Vantel::Core::Platform {

namespace {
DesktopUrlOpener g_desktop;
IUrlOpener* g_opener = nullptr;
Q_GLOBAL_STATIC(UrlOpenerEvents, g_events)

// The programs that have not ended yet. A QProcess that is destroyed kills
// its program, which may be the browser the learner now reads in: the
// handles of programs still running when the app ends are kept here and
// never destroyed, so the programs are left to themselves.
QSet<QProcess*>& runningPrograms()
{
    static auto* programs = new QSet<QProcess*>;
    return *programs;
}

// Log lines name the scheme only: the rest of an address may carry a token.
QString schemeOf(const QUrl& address)
{
    return address.isValid() ? address.scheme().toLower() : QStringLiteral("(invalid)");
}
} // namespace

IUrlOpener& UrlOpener::instance()
{
    return g_opener ? *g_opener : g_desktop;
}

void UrlOpener::install(IUrlOpener* opener)
{
    g_opener = opener;
}

UrlOpenerEvents* UrlOpener::events()
{
    return g_events();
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

bool UrlOpener::open(const QUrl& address, QObject* context, std::function<void(bool opened)> done)
{
    if (!isAllowed(address)) {
        qCWarning(lcCore).noquote() << QStringLiteral("UrlOpener::open: refused an address with the scheme \"%1\"")
                                    .arg(schemeOf(address));
        return false;
    }
    UrlOpenerEvents* notifier = events();
    const QPointer<QObject> receiver(context);
    const bool bound = context != nullptr;
    auto answered = std::make_shared<std::atomic_bool>(false);
    instance().openUrl(address, [=](bool opened) {
        if (answered->exchange(true))
            return;
        // Always a later turn of the loop, whichever thread answered and
        // however soon: a caller never gets its answer inside open().
        QMetaObject::invokeMethod(
            notifier,
            [=] {
                if (done && (!bound || receiver))
                    EventGuard::run("UrlOpener::open", [&] { done(opened); });
                if (opened)
                    Q_EMIT notifier->opened(address);
                else
                    Q_EMIT notifier->failed(address);
            },
            Qt::QueuedConnection);
    });
    return true;
}

// --- The desktop ------------------------------------------------------------

QString DesktopUrlOpener::defaultCommand()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID) && !defined(Q_OS_IOS)
    return QStringLiteral("xdg-open");
#else
    return {};
#endif
}

DesktopUrlOpener::DesktopUrlOpener(QString command, int handOverMs)
    : _Command(std::move(command))
    , _HandOverMs(handOverMs)
{
}

void DesktopUrlOpener::openUrl(const QUrl& address, Done done)
{
    const QString scheme = schemeOf(address);
    if (_Command.isEmpty()) {
        // Where QDesktopServices hands the address to the system itself.
        QTimer::singleShot(0, QCoreApplication::instance(), [address, done] { done(QDesktopServices::openUrl(address)); });
        return;
    }

    // Not QDesktopServices: on these systems it probes for the desktop's
    // services and a browser on the GUI thread, which has held every input
    // for half a minute, answers a missing browser with a log line that
    // holds the whole address, and tells nothing else.
    auto* process = new QProcess;
    auto answered = std::make_shared<bool>(false);
    auto answer = [done, answered, scheme](bool opened, const QString& reason) {
        if (std::exchange(*answered, true))
            return;
        if (!opened)
            qCWarning(lcCore).noquote() << QStringLiteral("DesktopUrlOpener::openUrl: an address with the scheme \"%1\" was not opened: %2")
                                        .arg(scheme, reason);
        done(opened);
    };
    const QString command = _Command;
    process->setProgram(command);
    process->setArguments({address.toString(QUrl::FullyEncoded)});
    // Nothing of the program is read or kept: its output may name the address.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
#ifdef Q_OS_UNIX
    // A session of its own: the browser it starts does not get the signals
    // of the app's terminal.
    process->setChildProcessModifier([] { ::setsid(); });
#endif
    QObject::connect(process, &QProcess::errorOccurred, process, [process, answer, command](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        answer(false, command + QStringLiteral(" could not be started"));
        runningPrograms().remove(process);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::finished, process,
                     [process, answer, command](int code, QProcess::ExitStatus status) {
                         answer(status == QProcess::NormalExit && code == 0,
                                status == QProcess::NormalExit ? QStringLiteral("%1 ended with %2").arg(command).arg(code)
                                                               : command + QStringLiteral(" crashed"));
                         runningPrograms().remove(process);
                         process->deleteLater();
                     });
    // Still running: a handler runs in the program's place and has the
    // address. The process is left to end by itself (never killed); it goes
    // when it ends.
    QTimer::singleShot(_HandOverMs, process, [answer] { answer(true, QString()); });
    runningPrograms().insert(process);
    process->start();
}

} // namespace Vantel::Core::Platform
