// pagora-wendelau [--service-wsdl URL] [--image-service URL] [--account-wsdl URL] [--data-dir DIR] [pagora://...]
//
// The driving school's app. The options replace the build's addresses of the
// content service's description, of the image service and of the account
// service's description, and the
// application storage folder, for development and checking. Started again
// while it runs on the same storage folder, it hands its arguments (links of
// the app's URL scheme "pagora://") to the running app, says so in one line
// and ends; on another storage folder it runs as an app of its own.

#include "App/DovovorezeWendelau.h"
#include "App/Platform/AppInvocation.h"
#include "Core/EventGuard.h"
#include "Core/Files/ReadAhead.h"
#include "Core/Files/StorageFolder.h"
#include "Core/Logging/AppLog.h"
#include "Core/Logging/Categories.h"
#include "Core/Logging/CategoryLogger.h"
#include "Core/Version.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QTextStream>
#include <QUrl>

namespace {

// An address the app may talk to: http or https with a host.
bool isServiceAddress(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        && !url.host().isEmpty();
}

// The storage folder the arguments name, read before the application object
// exists (so that the read-ahead can begin at once): "--data-dir DIR" or
// "--data-dir=DIR", else the default. The command line parser reads the
// arguments properly afterwards; should it find another folder, the
// read-ahead just goes unused.
QString earlyStorageFolder(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("--"))
            break;
        if (argument == QLatin1String("--data-dir") && i + 1 < argc)
            return QDir(QString::fromLocal8Bit(argv[i + 1])).absolutePath();
        if (argument.startsWith(QLatin1String("--data-dir=")))
            return QDir(argument.mid(11)).absolutePath();
    }
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

} // namespace

int main(int argc, char** argv)
{
    using namespace Vantel;
    // The web view (Qt WebEngine) shares its rendering contexts with the app.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setOrganizationName(QStringLiteral("Vantel"));
    QCoreApplication::setApplicationName(QStringLiteral("pagora-wendelau"));
    // The large document of the last start is read while the app sets itself
    // up, beginning before the application object is made.
    Core::Files::ReadAhead::start(earlyStorageFolder(argc, argv));
    Core::GuardedApplication application(argc, argv);
    // The records of AppLog go to the console the way every other line does:
    // information, warnings and errors, under the logging rules in force.
    static Core::Logging::CategoryLogger categoryLogger;
    Core::Logging::AppLog::addLogger(&categoryLogger);
    Core::Logging::AppLog::isInfoLogEnabled = true;
    Core::Logging::AppLog::isWarningLogEnabled = true;
    Core::Logging::AppLog::isErrorLogEnabled = true;

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The driving school's app."));
    parser.addHelpOption();
    const QCommandLineOption wsdlOption(QStringLiteral("service-wsdl"),
                                        QStringLiteral("Address of the content service's description."),
                                        QStringLiteral("URL"));
    const QCommandLineOption imageOption(QStringLiteral("image-service"), QStringLiteral("Address of the image service."),
                                         QStringLiteral("URL"));
    const QCommandLineOption dataOption(QStringLiteral("data-dir"), QStringLiteral("The application storage folder."),
                                        QStringLiteral("DIR"));
    const QCommandLineOption accountOption(QStringLiteral("account-wsdl"),
                                           QStringLiteral("Address of the account service's description."),
                                           QStringLiteral("URL"));
    parser.addOptions({wsdlOption, imageOption, accountOption, dataOption});
    parser.addPositionalArgument(QStringLiteral("link"), QStringLiteral("Links pagora://... to open."), QStringLiteral("[link...]"));
    parser.process(application);

    Pagora::App::DovovorezeWendelau::Overrides overrides;
    for (const auto& [option, target] : {std::pair{&wsdlOption, &overrides.serviceWsdl}, {&imageOption, &overrides.imageServiceUrl},
                                         {&accountOption, &overrides.accountWsdl}}) {
        if (!parser.isSet(*option))
            continue;
        const QString value = parser.value(*option);
        if (!isServiceAddress(value)) {
            QTextStream(stderr) << "pagora-wendelau: --" << option->names().first() << " needs an http or https address\n";
            return 2;
        }
        *target = value;
    }

    // The storage folder first: one app runs per folder.
    const QString dataDir = parser.isSet(dataOption)
        ? QDir(parser.value(dataOption)).absolutePath()
        : QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // Owner-only, also when an earlier start left it open to others.
    QString folderError;
    if (!Core::Files::StorageFolder::prepare(dataDir, &folderError)) {
        QTextStream(stderr) << "pagora-wendelau: " << folderError << '\n';
        return 1;
    }

    const QStringList arguments = parser.positionalArguments();
    Pagora::App::Platform::AppInvocation invocation(QStringLiteral("pagora-wendelau"), dataDir);
    if (invocation.forwardToRunning(arguments)) {
        QStringList ignored;
        for (const QCommandLineOption* option : {&wsdlOption, &imageOption, &accountOption})
            if (parser.isSet(*option))
                ignored << QStringLiteral("--") + option->names().first();
        // One line, whatever the arguments hold.
        const QString links = arguments.isEmpty() ? QStringLiteral("no links") : arguments.join(QLatin1Char(' ')).simplified();
        QTextStream out(stdout);
        out << "pagora-wendelau: handed " << links << " to the app already running on " << invocation.storageFolder();
        if (!ignored.isEmpty())
            out << "; the running app does not apply " << ignored.join(QStringLiteral(" and "));
        out << '\n';
        return 0;
    }
    invocation.listen();
    Core::Files::StorageFolder::setPath(dataDir);
    qCInfo(lcApp).noquote() << QStringLiteral("pagora-wendelau %1 on the storage folder %2")
                                   .arg(Core::Version::VersionString, dataDir);

    Pagora::App::DovovorezeWendelau app;
    app.setOverrides(overrides);
    app.setAppName(QStringLiteral("Fahrschule"));
    // A phone-shaped window that fits the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const int height = std::max(480, int(area.height() * 0.9));
        app.resize(std::min(area.width(), height * 9 / 16), height);
    } else {
        app.resize(450, 800);
    }
    QObject::connect(&invocation, &Pagora::App::Platform::AppInvocation::invoked, &app,
                     [&app](const QStringList& forwarded) {
                         app.onApplicationInvoke(forwarded);
                         app.raise();
                         app.activateWindow();
                     });
    app.onApplicationInvoke(arguments);
    app.show();
    return application.exec();
}
