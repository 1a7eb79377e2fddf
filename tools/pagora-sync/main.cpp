// pagora-sync --wsdl URL (--app-id N | --app-identifier TEXT) --data-dir DIR
//             [--timeout SECONDS] [--device-id TEXT] [--verbose] [--memory-report]
//
// Signs in to the content service whose description is at URL the way the
// app does and runs the cache manager's whole download into DIR (the storage
// folder): settings, languages, string tables, contents, timetables, media
// files and offline tiles. The role password comes from the environment
// variable PAGORA_ROLE_PASSWORD, never from the command line. The steps and
// a progress line go to standard error; the progress counts the files
// stored. Exit status 0 when the download completed with every file stored,
// 1 when it failed, 2 for bad arguments, 3 when it completed but some files
// failed after their tries (their number is printed; they are not stored).

#include "BL/CacheKey.h"
#include "BL/CacheManager.h"
#include "BL/Controller.h"
#include "BL/DeviceCache.h"
#include "BL/SettingManager.h"
#include "Core/Files/StorageFolder.h"
#include "Core/Utils/NumberText.h"
#include "Core/Version.h"
#include "ServiceAccess/Transfer/DeviceCredentials.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSysInfo>
#include <QTextStream>
#include <QUrl>
#include <QUuid>
#include <cmath>
#include <cstdio>
#include <optional>
#include <unistd.h>

using Vantel::Core::Files::StorageFolder;
using Vantel::Core::Utils::NumberText;
using Vantel::Pagora::BL::CacheManager;
using Vantel::Pagora::BL::cacheKeyFor;
using Vantel::Pagora::BL::Controller;
using Vantel::Pagora::BL::DeviceCache;
using Vantel::Pagora::BL::SettingManager;
using Vantel::Pagora::BL::Event::CacheErrorEvent;
using Vantel::Pagora::BL::Event::CacheStatusEvent;
using Vantel::Pagora::BL::Event::TransferFaultEvent;
using Vantel::Pagora::ServiceAccess::Transfer::DeviceCredentials;

namespace {

// The exit statuses.
constexpr int EXIT_COMPLETE = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_FILES_FAILED = 3;

bool g_verbose = false;
bool g_progressOpen = false;
QElapsedTimer g_clock;

// Seconds since the download started, "1.234s".
QString elapsed()
{
    return QString::number(double(g_clock.elapsed()) / 1000.0, 'f', 3) + QLatin1Char('s');
}

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Ends a progress line that was drawn in place.
void endProgress()
{
    if (g_progressOpen) {
        err() << '\n';
        g_progressOpen = false;
    }
}

void messageHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg && !g_verbose)
        return;
    endProgress();
    err() << message << '\n';
    err().flush();
}

// The cache key of a sign-in, as the app makes it: "id" + app id or
// "ident" + the identifier percent-encoded, then "Role" + the SHA-256 of the
// role password in lower-case hex when there is one.
// A byte count in the unit that suits `scale` (the total).
QString amount(double bytes, double scale)
{
    if (std::isnan(bytes))
        return QStringLiteral("?");
    if (!(scale >= 1024.0 * 1024.0))
        return QString::number(bytes / 1024.0, 'f', 0) + QStringLiteral(" KB");
    return QString::number(bytes / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when unreadable.
qint64 statusKilobytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The cache manager counts a failed file as done in its events; the line
// counts only the files stored.
void showStatus(const CacheStatusEvent& event, const CacheManager& manager)
{
    if (event.status() != CacheStatusEvent::CacheStatus_MediaItems) {
        endProgress();
        err() << "pagora-sync: " << event.status() << " at " << elapsed() << '\n';
        err().flush();
        return;
    }
    static const bool terminal = isatty(fileno(stderr));
    const double stored = manager.cacheItemsStored();
    const double total = event.total();
    QString line = QStringLiteral("pagora-sync: files %1/%2").arg(NumberText::toText(stored), NumberText::toText(total));
    if (total > 0)
        line += QStringLiteral(" (%1%)").arg(QString::number(stored * 100.0 / total, 'f', 0));
    line += QStringLiteral(", %1 of %2").arg(amount(manager.cacheItemsStoredSize(), event.totalSize()),
                                             amount(event.totalSize(), event.totalSize()));
    if (const int failed = manager.cacheItemsFailed(); failed > 0)
        line += QStringLiteral(", %1 failed").arg(failed);
    if (terminal) {
        err() << '\r' << line << "\x1b[K";
        g_progressOpen = true;
    } else {
        err() << line << '\n';
    }
    err().flush();
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(messageHandler);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pagora-sync"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Downloads the offline cache of an app from a content service into a folder.\n"
        "The role password is read from the environment variable PAGORA_ROLE_PASSWORD.\n"
        "Exit status: 0 the download completed and every file is stored; 1 the download failed;\n"
        "2 bad arguments; 3 the download completed, but some files failed after their tries\n"
        "and are not stored (their number is printed)."));
    parser.addHelpOption();
    const QCommandLineOption wsdl(QStringLiteral("wsdl"), QStringLiteral("Address of the service description."),
                                  QStringLiteral("URL"));
    const QCommandLineOption appIdOption(QStringLiteral("app-id"), QStringLiteral("The app's id."), QStringLiteral("N"));
    const QCommandLineOption appIdentifierOption(QStringLiteral("app-identifier"),
                                                 QStringLiteral("The app's identifier (instead of its id)."),
                                                 QStringLiteral("TEXT"));
    const QCommandLineOption dataDir(QStringLiteral("data-dir"), QStringLiteral("The storage folder to fill."),
                                     QStringLiteral("DIR"));
    const QCommandLineOption timeout(QStringLiteral("timeout"), QStringLiteral("Request time-out in seconds."),
                                     QStringLiteral("SECONDS"), QStringLiteral("60"));
    const QCommandLineOption deviceId(QStringLiteral("device-id"),
                                      QStringLiteral("The device identifier to sign in with (default: a new one)."),
                                      QStringLiteral("TEXT"));
    const QCommandLineOption verbose(QStringLiteral("verbose"), QStringLiteral("Print the trace lines."));
    const QCommandLineOption memoryReport(
        QStringLiteral("memory-report"),
        QStringLiteral("Print the resident memory before the download and its peak after it (kB)."));
    parser.addOptions({wsdl, appIdOption, appIdentifierOption, dataDir, timeout, deviceId, verbose, memoryReport});
    parser.process(app);
    g_verbose = parser.isSet(verbose);

    if (!parser.isSet(wsdl) || !parser.isSet(dataDir)) {
        err() << "pagora-sync: --wsdl URL and --data-dir DIR are required\n";
        return EXIT_USAGE;
    }
    if (parser.isSet(appIdOption) == parser.isSet(appIdentifierOption)) {
        err() << "pagora-sync: give either --app-id N or --app-identifier TEXT\n";
        return EXIT_USAGE;
    }
    double appId = Vantel::NaN;
    std::optional<QString> appIdentifier;
    if (parser.isSet(appIdOption)) {
        appId = NumberText::toNumber(parser.value(appIdOption));
        if (!(appId > 0) || !NumberText::isWhole(appId)) {
            err() << "pagora-sync: --app-id takes a whole number above 0\n";
            return EXIT_USAGE;
        }
    } else {
        appIdentifier = parser.value(appIdentifierOption);
        if (appIdentifier->isEmpty()) {
            err() << "pagora-sync: --app-identifier must not be empty\n";
            return EXIT_USAGE;
        }
    }
    bool ok = false;
    const double seconds = parser.value(timeout).toDouble(&ok);
    if (!ok || !(seconds > 0)) {
        err() << "pagora-sync: --timeout takes a positive number of seconds\n";
        return EXIT_USAGE;
    }
    const QString folder = QDir(parser.value(dataDir)).absolutePath();
    // Owner-only, as the app keeps it: its file names carry a hash of the role password.
    QString folderError;
    if (!StorageFolder::prepare(folder, &folderError)) {
        err() << "pagora-sync: " << folderError << '\n';
        return EXIT_USAGE;
    }
    std::optional<QString> rolePassword;
    if (const QByteArray password = qgetenv("PAGORA_ROLE_PASSWORD"); !password.isEmpty())
        rolePassword = QString::fromUtf8(password);

    StorageFolder::setPath(folder);
    SettingManager::instance().setServiceWSDL(parser.value(wsdl));
    SettingManager::instance().setServiceRequestTimeout(seconds);

    // The credentials record of a device sign-in, attribute order as the app writes it.
    auto credentials = std::make_shared<DeviceCredentials>();
    credentials->setApplicationKey(QStringLiteral("App"));
    if (appIdentifier)
        credentials->setAppIdentifier(appIdentifier);
    else
        credentials->setAppId(appId);
    credentials->setRolePassword(rolePassword);
    credentials->setOS(QSysInfo::prettyProductName());
    credentials->setVersion(Vantel::Core::Version::VersionString);
    credentials->setDeviceIdentifier(parser.isSet(deviceId) ? parser.value(deviceId)
                                                            : QUuid::createUuid().toString(QUuid::WithoutBraces));
    Controller* controller = Controller::instance();
    controller->setCredentials(credentials);

    auto cache = std::make_shared<DeviceCache>(folder);
    // The key the app opens for the same sign-in (an identifier signs in without an id).
    cache->initialize(cacheKeyFor(appIdentifier ? Vantel::NaN : appId, appIdentifier, rolePassword));
    CacheManager* manager = CacheManager::instance();
    manager->initialize(cache);

    int status = EXIT_FAILED;
    QObject::connect(manager, &CacheManager::cacheStatusChanged, &app, [&](const CacheStatusEvent& event) {
        showStatus(event, *manager);
        if (event.status() == CacheStatusEvent::CacheStatus_Complete) {
            status = EXIT_COMPLETE;
            if (const int failed = manager->cacheItemsFailed(); failed > 0) {
                err() << "pagora-sync: " << failed << " of " << (failed + manager->cacheItemsStored())
                      << " files failed after their tries and are not stored\n";
                err().flush();
                status = EXIT_FILES_FAILED;
            }
            app.exit(status);
        }
    });
    QObject::connect(manager, &CacheManager::cacheError, &app, [&](const CacheErrorEvent& event) {
        endProgress();
        err() << "pagora-sync: failed: " << event.error();
        if (event.code())
            err() << " (" << *event.code() << ')';
        err() << '\n';
        status = EXIT_FAILED;
        app.exit(status);
    });
    // A refused later group waits for a retry in the app; here it ends the run.
    QObject::connect(controller, &Controller::transferFault, &app, [&](const TransferFaultEvent& event) {
        endProgress();
        err() << "pagora-sync: failed: the service refused a request (" << event.ErrorCode() << ")\n";
        manager->clearIsLoadingState();
        status = EXIT_FAILED;
        app.exit(status);
    });

    err() << "pagora-sync: downloading into " << folder << '\n';
    err().flush();
    g_clock.start();
    const qint64 idleKb = statusKilobytes("VmRSS");
    manager->downloadData(false);
    app.exec();
    endProgress();
    // The documents are written off the thread; the cache manager keeps the
    // cache to the end of the process, so the run waits for them here.
    cache->waitForWrites();
    if (parser.isSet(memoryReport)) {
        const qint64 peakKb = statusKilobytes("VmHWM");
        err() << "pagora-sync: memory idle " << idleKb << " kB, peak " << peakKb << " kB, download "
              << (peakKb - idleKb) << " kB\n";
    }
    err().flush();
    return status;
}
