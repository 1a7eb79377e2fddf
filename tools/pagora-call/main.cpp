// pagora-call --wsdl URL [--timeout SECONDS] [--verbose] [FILE]
//
// Sends one envelope (FILE, or standard input) through the data service to
// the content service whose description is at URL and prints the response
// document on standard output. A fault prints its text on standard error and
// exits with status 1; bad arguments or an envelope that is no XML exit with 2.

#include "Core/EventGuard.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Service/DataService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>

using Vantel::Core::Xml::XmlElement;
using Vantel::Pagora::ServiceAccess::Event::ServiceFaultEvent;
using Vantel::Pagora::ServiceAccess::Event::ServiceResponseEvent;
using Vantel::Pagora::ServiceAccess::Service::DataService;

namespace {
// Stays false until the options are parsed, so debug messages raised before that are dropped even
// with --verbose.
bool g_verbose = false;

// Everything but the response goes to standard error, this handler's messages included, so
// standard output can be piped on as a clean document. The temporary stream flushes when it is
// destroyed at the end of the statement.
void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg && !g_verbose)
        return;
    QTextStream(stderr) << message << '\n';
}
} // namespace

int main(int argc, char** argv)
{
    // Installed before the application object exists, so that messages from its construction pass
    // through the handler too.
    qInstallMessageHandler(quietHandler);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pagora-call"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sends one envelope to a content service."));
    parser.addHelpOption();
    const QCommandLineOption wsdl(QStringLiteral("wsdl"), QStringLiteral("Address of the service description."),
                                  QStringLiteral("URL"));
    const QCommandLineOption timeout(QStringLiteral("timeout"), QStringLiteral("Request time-out in seconds."),
                                     QStringLiteral("SECONDS"), QStringLiteral("60"));
    const QCommandLineOption verbose(QStringLiteral("verbose"), QStringLiteral("Print the trace lines."));
    parser.addOption(wsdl);
    parser.addOption(timeout);
    parser.addOption(verbose);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The envelope; standard input when absent."));
    // For --help or an unknown option, process() prints its text and ends the program itself, so
    // the checks below see parsed options only.
    parser.process(app);
    g_verbose = parser.isSet(verbose);

    QTextStream err(stderr);
    if (!parser.isSet(wsdl)) {
        err << "pagora-call: --wsdl URL is required\n";
        return 2;
    }
    bool ok = false;
    // Without --timeout the option's default "60" is converted here; text such as "abc" leaves ok
    // false and is refused below.
    const double seconds = parser.value(timeout).toDouble(&ok);
    if (!ok || seconds <= 0) {
        err << "pagora-call: --timeout takes a positive number of seconds\n";
        return 2;
    }

    QFile input;
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty()) {
        if (!input.open(stdin, QIODevice::ReadOnly)) {
            err << "pagora-call: cannot read standard input\n";
            return 2;
        }
    } else {
        // Just the first FILE is read; further positional arguments are ignored.
        input.setFileName(files.first());
        if (!input.open(QIODevice::ReadOnly)) {
            err << "pagora-call: " << files.first() << ": " << input.errorString() << '\n';
            return 2;
        }
    }
    QString parseError;
    const XmlElement envelope = XmlElement::parse(input.readAll(), {}, &parseError);
    if (envelope.isNull()) {
        err << "pagora-call: the envelope is not well-formed XML: " << parseError << '\n';
        return 2;
    }

    // Starts as failure, so only a response that was printed turns the exit status to 0.
    int status = 1;
    DataService* service = DataService::instance();
    // The handlers capture main's locals by reference, which holds because the event loop they run
    // in is started from main itself.
    QObject::connect(service, &DataService::serviceResponse, &app, [&](const ServiceResponseEvent& event) {
        QTextStream(stdout) << event.ResponseData.toString() << '\n';
        status = 0;
        app.quit();
    });
    QObject::connect(service, &DataService::serviceFault, &app, [&](const ServiceFaultEvent& event) {
        // A fault without a text still prints something, the fixed word ServiceError. The line may
        // sit in err's buffer until err is destroyed when main returns.
        err << "pagora-call: " << event.Error.value_or(QStringLiteral("ServiceError")) << '\n';
        status = 1;
        app.quit();
    });
    // Sent after both signals are connected, so neither outcome goes unheard. exec() then blocks
    // until one of the handlers quits the loop.
    service->processXmlRequest(envelope, parser.value(wsdl), seconds);
    app.exec();
    return status;
}
