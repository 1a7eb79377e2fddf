// standin-content [--port N] [--content DIR] [--endpoint PATH] [--account-port N]
//
// Runs the stand-in of the content service and the image service on
// 127.0.0.1 until it is stopped, serving the bundled demo content unless
// another folder is given, and beside it the stand-in of the driving
// school's account service with the demo learners, whose logins it prints.

#include "AccountStandIn.h"
#include "ContentStandIn.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QTextStream>

using Vantel::Tools::StandIn::AccountFixture;
using Vantel::Tools::StandIn::AccountStandIn;
using Vantel::Tools::StandIn::ContentStandIn;
using Vantel::Tools::StandIn::ServiceShape;

// Checks all arguments before opening a port. Returns 2 for a bad argument, 1 when a port cannot
// be opened, and otherwise the event loop's exit code.
int main(int argc, char* argv[])
{
    // The tile service writes on its tiles, which needs fonts: a GUI
    // application without a screen of its own.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin in this constructor, so the variable has to be set before it. A
    // value already in the environment is kept.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("standin-content"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Local stand-in of the content service (SOAP) and the image service, on 127.0.0.1."));
    parser.addHelpOption();
    // Port 0 leaves the choice of a free port to the system.
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (default: a free one)."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption contentOption(QStringLiteral("content"),
                                           QStringLiteral("Content folder (default: the bundled demo)."),
                                           QStringLiteral("DIR"), QStringLiteral(VANTEL_DEMO_CONTENT_DIR));
    // The help text and the default both come from a fresh ServiceShape, so they follow a change
    // made there.
    const QCommandLineOption endpointOption(QStringLiteral("endpoint"),
                                            QStringLiteral("Path of the service endpoint (default: %1).")
                                                .arg(ServiceShape().endpointPath),
                                            QStringLiteral("PATH"), ServiceShape().endpointPath);
    const QCommandLineOption accountPortOption(QStringLiteral("account-port"),
                                               QStringLiteral("Port of the account service (default: a free one)."),
                                               QStringLiteral("N"), QStringLiteral("0"));
    parser.addOptions({portOption, contentOption, endpointOption, accountPortOption});
    // Handles --help and unknown options itself by ending the program, so the code below sees only
    // options that were parsed.
    parser.process(app);

    QTextStream err(stderr);
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    // toUInt refuses text and negative numbers. The upper limit matters because of the cast to
    // quint16 further down: 65536 would wrap to 0 and quietly mean "a free port".
    if (!portOk || port > 65535) {
        err << "standin-content: --port needs a number from 0 to 65535\n";
        return 2;
    }
    const uint accountPort = parser.value(accountPortOption).toUInt(&portOk);
    if (!portOk || accountPort > 65535) {
        err << "standin-content: --account-port needs a number from 0 to 65535\n";
        return 2;
    }
    const QString folder = parser.value(contentOption);
    // Tests only that app.xml is there, not what it says, so a mistyped folder is reported at the
    // start.
    if (!QDir(folder).exists(QStringLiteral("app.xml"))) {
        err << "standin-content: " << folder << " holds no app.xml\n";
        return 2;
    }
    QString endpoint = parser.value(endpointOption);
    // "kivo/Service.asmx" is accepted and becomes "/kivo/Service.asmx", since the path of an HTTP
    // request starts with a slash.
    if (!endpoint.startsWith(QLatin1Char('/')))
        endpoint.prepend(QLatin1Char('/'));

    ContentStandIn standIn(folder);
    ServiceShape shape;
    shape.endpointPath = endpoint;
    // Set before listening, so that no request meets the default endpoint. The other members of
    // the shape keep their defaults.
    standIn.setShape(shape);
    if (!standIn.listen(quint16(port))) {
        err << "standin-content: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }

    // Like `standIn`, this lives on the stack of main and so stays alive until the event loop
    // returns.
    AccountStandIn accounts;
    if (!accounts.listen(quint16(accountPort))) {
        err << "standin-content: cannot listen on 127.0.0.1:" << accountPort << "\n";
        return 1;
    }

    QTextStream out(stdout);
    // Printed only after both services listen: with port 0 the actual port is not known earlier.
    out << "Content service description: " << standIn.wsdlUrl() << "\n"
        << "Image service: " << standIn.imageServiceUrl().toString() << "\n"
        << "Content folder: " << standIn.contentFolder() << "\n"
        << "Account service description: " << accounts.wsdlUrl() << "\n";
    for (const AccountFixture::Learner& learner : accounts.fixture().learners)
        out << "Demo login: " << learner.login << " / " << learner.password << " (" << learner.result << ")\n";
    // The event loop runs until the program is stopped, so text left in the stream's buffer would
    // not reach a script waiting for the addresses.
    out.flush();
    return app.exec();
}
