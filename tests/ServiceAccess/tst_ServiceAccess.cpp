// The SOAP client and the data service against the stand-in content service
// on 127.0.0.1.

#include "BuildSettings.h"
#include "Core/Error.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Service/DataService.h"
#include "ServiceAccess/Soap/SoapClient.h"
#include "StandIn/ContentStandIn.h"
#include "Support/Files.h"
#include "Support/Messages.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QSemaphore>
#include <QThreadPool>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

using namespace Vantel::Pagora::ServiceAccess;
using Vantel::Core::Xml::XmlElement;
using Vantel::Tools::StandIn::ContentStandIn;
using Vantel::Tools::StandIn::Fault;
using Vantel::Tools::StandIn::ServiceShape;
using Vantel::Tests::copyFolder;
using Vantel::Tests::collectTrace;
using Vantel::Tests::g_trace;

// Lets a Fault travel inside a QVariant, which QTest::addColumn<Fault> and QFETCH need to carry
// one from a data table into its test. It has to stand at global scope and before the first such
// use.
Q_DECLARE_METATYPE(Fault)

namespace {

// Sign-in element that envelope() puts in front of the requests. The trace test looks for this
// RolePassword value in the trace and for the element's name in what the service received, so a
// change here must be carried over there.
const QString kSignIn = QStringLiteral(
    "<DeviceCredentials ApplicationKey=\"App\" AppId=\"103\" RolePassword=\"demopass\" OS=\"Linux\" "
    "Version=\"3.1.483 - 21.08.2019\" DeviceIdentifier=\"dev-1\"/>");

// Wraps the sign-in and the given requests in one Data element. An empty string is allowed and
// gives an envelope with the sign-in alone, which is enough where the content of the answer does
// not matter.
XmlElement envelope(const QString& requests)
{
    return XmlElement::parse(QStringLiteral("<Data>") + kSignIn + requests + QStringLiteral("</Data>"));
}

// A port on 127.0.0.1 on which nothing listens.
quint16 closedPort()
{
    // listen() is given no port, so the system picks a free one. The number is read for the return
    // value before the destructor of the local server closes the port again, which leaves an
    // address that refuses connections.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

} // namespace

class ServiceAccessTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    // QTest pairs a test with its table by name, the test's name plus _data, so both have to be
    // renamed together. The table function runs once, before init() of its first row; init() and
    // cleanup() then run around each row.
    void descriptionsOfTwoShapes_data();
    void descriptionsOfTwoShapes();
    void faultsOfEveryKind_data();
    void faultsOfEveryKind();
    void timeOutAbortsAndLateReplyIsIgnored();
    void descriptionThatCannotBeHad_data();
    void descriptionThatCannotBeHad();
    void answerOverTheBoundIsOneFault_data();
    void answerOverTheBoundIsOneFault();
    void redirectIsOneFaultAndNotFollowed_data();
    void redirectIsOneFaultAndNotFollowed();

    void envelopeWaitsForDescriptionThenTracesWithoutCredentials();
    void onlyTheLastWaitingEnvelopeIsSent();
    void faultReloadsDescriptionWithNewAddress();
    void busyWhileSending();
    void malformedResultIsOneFault();
    void structureResultIsRead();
    void documentResultIsReadInPlace_data();
    void documentResultIsReadInPlace();
    void abortWhileReadingReportsNothing();

private:
    // Private copy of the demo content that _Service is given to serve. It is declared first, so
    // that it is destroyed last and the folder outlives the server using it.
    std::unique_ptr<QTemporaryDir> _Folder;
    std::unique_ptr<ContentStandIn> _Service;
};

void ServiceAccessTest::init()
{
    _Folder = std::make_unique<QTemporaryDir>();
    QVERIFY(_Folder->isValid());
    QVERIFY(copyFolder(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), _Folder->path()));
    _Service = std::make_unique<ContentStandIn>(_Folder->path());
    QVERIFY(_Service->listen());
    g_trace.clear();
}

// Also runs when a test stopped early at a failed check, which is why global state is put back
// here and not at the end of the tests. A null handler restores Qt's default message output.
void ServiceAccessTest::cleanup()
{
    qInstallMessageHandler(nullptr);
    Service::DataService::resetInstance();
    _Service.reset();
    _Folder.reset();
}

void ServiceAccessTest::descriptionsOfTwoShapes_data()
{
    QTest::addColumn<bool>("alternative");
    QTest::newRow(".NET shape") << false;
    QTest::newRow("other namespace, names and path") << true;
}

// Loads a description, checks what was read from it, then makes a real call with it. The second
// half shows that the values read are also the ones used on the wire.
void ServiceAccessTest::descriptionsOfTwoShapes()
{
    QFETCH(bool, alternative);
    const ServiceShape shape = alternative ? ServiceShape::alternative() : ServiceShape();
    // The shape has to be set before loadWsdl(), since the description is served from it.
    _Service->setShape(shape);
    Soap::SoapClient client;
    client.setWsdl(_Service->wsdlUrl());
    QSignalSpy loaded(&client, &Soap::SoapClient::loaded);
    QSignalSpy results(&client, &Soap::SoapClient::result);
    QSignalSpy faults(&client, &Soap::SoapClient::fault);
    client.loadWsdl();
    QVERIFY(loaded.wait(5000));
    // The dereference relies on the loaded signal having arrived; the check above ends the test
    // otherwise.
    const Soap::SoapDescription& description = *client.description();
    QCOMPARE(description.targetNamespace, shape.targetNamespace);
    QCOMPARE(QUrl(description.endpoint).path(), shape.endpointPath);
    // value() gives a default-constructed operation when the name is not in the description, so a
    // missing operation shows up as a failed comparison below.
    const Soap::SoapOperation operation = description.operations.value(QStringLiteral("ProcessXmlRequest"));
    QCOMPARE(operation.soapAction, shape.soapAction());
    QCOMPARE(operation.inputParameters, QStringList{shape.parameterName});
    QCOMPARE(operation.resultElement, shape.resultName);

    // The parameter is passed with an empty name, so that the same call serves both shapes. The
    // returned id is what ties the later signal to this call.
    const quint64 id = client.call(QStringLiteral("ProcessXmlRequest"),
                                   {{QString(), envelope(QStringLiteral("<SettingsRequest RequestId=\"2\" AppId=\"103\"/>"))
                                                    .toString()}});
    QVERIFY(results.wait(5000));
    QCOMPARE(faults.size(), 0);
    QCOMPARE(results.first().at(0).toULongLong(), id);
    const auto result = results.first().at(1).value<Soap::SoapResult>();
    QCOMPARE(result.isStructure, shape.resultAsStructure);
    // A structure carries the answer in its RequestResult member, a plain result in its text. A
    // missing member becomes an empty string, which then fails the checks on the parsed answer.
    const QString text = result.isStructure ? result.member(QStringLiteral("RequestResult")).value_or(QString())
                                            : result.text;
    const XmlElement answer = XmlElement::parse(text);
    QCOMPARE(answer.firstChild().name(), QStringLiteral("SettingsResponse"));
    QCOMPARE(answer.firstChild().attributeText(QStringLiteral("RequestId")), QStringLiteral("2"));
    QCOMPARE(_Service->lastSoapAction(), shape.soapAction().toUtf8());
}

void ServiceAccessTest::faultsOfEveryKind_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("SOAP fault") << Fault::soapFault(QStringLiteral("Server was unable to process request."))
                                << int(Soap::SoapFault::Kind::Soap) << "Server was unable to process request.";
    QTest::newRow("HTTP 500") << Fault::http500() << int(Soap::SoapFault::Kind::Http) << "HTTP 500";
    QTest::newRow("malformed body") << Fault::malformedXml() << int(Soap::SoapFault::Kind::Malformed)
                                    << "The answer is not well-formed XML";
    // The wording of a network error is left open: the empty text matches any start, and the
    // separate check for a non-empty fault string covers this row.
    QTest::newRow("dropped connection") << Fault::dropConnection() << int(Soap::SoapFault::Kind::Network) << "";
}

void ServiceAccessTest::faultsOfEveryKind()
{
    QFETCH(Fault, fault);
    QFETCH(int, kind);
    QFETCH(QString, text);
    Soap::SoapClient client;
    client.setWsdl(_Service->wsdlUrl());
    QSignalSpy loaded(&client, &Soap::SoapClient::loaded);
    client.loadWsdl();
    QVERIFY(loaded.wait(5000));
    // Set only after the description has loaded, so that the fault meets the call and not the
    // loading.
    _Service->setFault(fault);
    QSignalSpy results(&client, &Soap::SoapClient::result);
    QSignalSpy faults(&client, &Soap::SoapClient::fault);
    client.call(QStringLiteral("ProcessXmlRequest"), {{QStringLiteral("xmlRequest"), QStringLiteral("<Data/>")}});
    QVERIFY(faults.wait(5000));
    // Keeps the event loop running for another 50 ms, so that a second signal for the same call
    // would be counted.
    QTest::qWait(50);
    QCOMPARE(faults.size(), 1); // exactly one outcome
    QCOMPARE(results.size(), 0);
    const auto got = faults.first().at(1).value<Soap::SoapFault>();
    QCOMPARE(int(got.kind), kind);
    QVERIFY2(got.faultString.startsWith(text), qPrintable(got.faultString));
    QVERIFY(!got.faultString.isEmpty());
}

void ServiceAccessTest::timeOutAbortsAndLateReplyIsIgnored()
{
    Soap::SoapClient client;
    client.setWsdl(_Service->wsdlUrl());
    client.setRequestTimeout(0.2);
    QSignalSpy loaded(&client, &Soap::SoapClient::loaded);
    client.loadWsdl();
    QVERIFY(loaded.wait(5000));
    _Service->setFault(Fault::delay(600).only(1));
    QSignalSpy results(&client, &Soap::SoapClient::result);
    QSignalSpy faults(&client, &Soap::SoapClient::fault);
    client.call(QStringLiteral("ProcessXmlRequest"), {{QString(), envelope(QString()).toString()}});
    QVERIFY(faults.wait(3000));
    QCOMPARE(faults.first().at(1).value<Soap::SoapFault>().kind, Soap::SoapFault::Kind::Timeout);
    // The fault comes at about 200 ms and this waits 800 ms more, to about 1000 ms, which is well
    // past the 600 ms at which the reply is due.
    QTest::qWait(800);
    QCOMPARE(results.size(), 0);
    QCOMPARE(faults.size(), 1);
}

void ServiceAccessTest::descriptionThatCannotBeHad_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("kind");
    QTest::newRow("not a web address") << "file:///etc/hosts" << int(Soap::SoapFault::Kind::Description);
    QTest::newRow("nothing listens")
        << QStringLiteral("http://127.0.0.1:%1/x.asmx?WSDL").arg(closedPort()) << int(Soap::SoapFault::Kind::Network);
    QTest::newRow("not found") << QString() << int(Soap::SoapFault::Kind::Http);
    QTest::newRow("no description") << "ENDPOINT" << int(Soap::SoapFault::Kind::Description);
}

void ServiceAccessTest::descriptionThatCannotBeHad()
{
    QFETCH(QString, address);
    QFETCH(int, kind);
    // Empty becomes a page the service does not have, giving an HTTP fault. ENDPOINT becomes the
    // address for calls, which answers but yields no description.
    if (address.isEmpty())
        address = _Service->serviceRoot() + QStringLiteral("/nothing.asmx?WSDL");
    else if (address == QLatin1String("ENDPOINT"))
        address = _Service->endpointUrl().toString();
    Soap::SoapClient client;
    client.setWsdl(address);
    QSignalSpy loaded(&client, &Soap::SoapClient::loaded);
    QSignalSpy faults(&client, &Soap::SoapClient::fault);
    client.loadWsdl();
    QVERIFY(faults.wait(5000));
    // A fault from loading the description carries id 0, since no call belongs to it.
    QCOMPARE(faults.first().at(0).toULongLong(), quint64(0));
    QCOMPARE(int(faults.first().at(1).value<Soap::SoapFault>().kind), kind);
    QCOMPARE(loaded.size(), 0);
    QVERIFY(!client.isLoaded());
}

void ServiceAccessTest::answerOverTheBoundIsOneFault_data()
{
    QTest::addColumn<bool>("description");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<qint64>("maxBytes"); // 0: the build's bound
    // Sizes are in bytes: mb is 1,048,576, so the first row declares 2,097,152 bytes against a
    // bound of half that. The endless stream is 536,870,912 bytes long.
    constexpr qint64 mb = 1024 * 1024;
    // An endless stream: far more than could be sent in the time allowed.
    constexpr qint64 endless = 512 * mb;
    QTest::newRow("call, declared length over the bound") << false << Fault::oversizedBody(2 * mb) << mb;
    QTest::newRow("call, stream without a length") << false << Fault::oversizedStream(endless) << mb;
    QTest::newRow("call, stream past the build's bound") << false << Fault::oversizedStream(endless) << qint64(0);
    QTest::newRow("description, declared length over the build's bound")
        << true << Fault::oversizedBody(Vantel::BuildSettings::kSoapDescriptionMaxBytes) << qint64(0);
    QTest::newRow("description, stream past the build's bound") << true << Fault::oversizedStream(endless) << qint64(0);
}

// One oversized answer must end in a single TooLarge fault and leave the client usable. The rows
// cover a length declared up front, which can be refused from the header, and a stream where the
// size shows only as bytes arrive.
void ServiceAccessTest::answerOverTheBoundIsOneFault()
{
    QFETCH(bool, description);
    QFETCH(Fault, fault);
    QFETCH(qint64, maxBytes);
    Soap::SoapClient client;
    // A new client starts with both bounds taken from the build settings. Passing 0 below keeps
    // the bound for answers at that value.
    QCOMPARE(client.maxAnswerBytes(), Vantel::BuildSettings::kSoapContentAnswerMaxBytes);
    QCOMPARE(client.maxDescriptionBytes(), Vantel::BuildSettings::kSoapDescriptionMaxBytes);
    client.setMaxAnswerBytes(maxBytes);
    client.setWsdl(_Service->wsdlUrl());
    QSignalSpy loaded(&client, &Soap::SoapClient::loaded);
    QSignalSpy results(&client, &Soap::SoapClient::result);
    QSignalSpy faults(&client, &Soap::SoapClient::fault);
    const auto callOnce = [&client] {
        return client.call(QStringLiteral("ProcessXmlRequest"),
                           {{QString(), envelope(QStringLiteral("<SettingsRequest RequestId=\"2\" AppId=\"103\"/>"))
                                            .toString()}});
    };
    // A call needs a loaded description. The spy is cleared afterwards so that the later sum of
    // results and loads counts only what follows the fault.
    if (!description) {
        client.loadWsdl();
        QVERIFY(loaded.wait(5000));
        loaded.clear();
    }
    // only(1) limits the fault to one request, so the repeat at the end of the test gets an
    // ordinary answer. The target decides whether that one request is the description or the call.
    _Service->setFault(fault.only(1), description ? ContentStandIn::Target::Description : ContentStandIn::Target::Calls);
    QElapsedTimer clock;
    clock.start();
    // Stays 0 in the description rows, which is the id such a fault carries; in the other rows it
    // becomes the id of the call. One comparison thus fits both.
    quint64 id = 0;
    if (description)
        client.loadWsdl();
    else
        id = callOnce();
    QVERIFY(faults.wait(10000));
    // Taken before the extra wait, so that those 100 ms do not count against the time limit.
    const qint64 elapsed = clock.elapsed();
    QTest::qWait(100); // nothing more comes
    QCOMPARE(faults.size(), 1);
    QCOMPARE(results.size() + loaded.size(), 0);
    QCOMPARE(faults.first().at(0).toULongLong(), id);
    const auto got = faults.first().at(1).value<Soap::SoapFault>();
    QCOMPARE(got.kind, Soap::SoapFault::Kind::TooLarge);
    QVERIFY2(got.faultString.contains(QStringLiteral("the answer is too large"), Qt::CaseInsensitive),
             qPrintable(got.faultString));
    QVERIFY(got.message.isEmpty()); // nothing of the answer is kept
    // An oversized answer to a call leaves the loaded description in place; an oversized
    // description leaves the client without one, so it has to be loaded again below.
    QCOMPARE(client.isLoaded(), !description);
    // The stream stops at the bound, long before its end.
    QVERIFY2(elapsed < 5000, qPrintable(QString::number(elapsed)));

    // The client goes on as before.
    if (description) {
        client.loadWsdl();
        QVERIFY(loaded.wait(5000));
    }
    // The fault count is checked again after this call and must still be 1, from the oversized
    // answer alone.
    callOnce();
    QVERIFY(results.wait(5000));
    QCOMPARE(faults.size(), 1);
}

void ServiceAccessTest::redirectIsOneFaultAndNotFollowed_data()
{
    QTest::addColumn<bool>("description");
    QTest::addColumn<int>("status");
    // Two targets times four status codes give eight rows, named like "call, 301" or "description,
    // 308".
    for (const bool description : {false, true})
        for (const int status : {301, 302, 307, 308})
            QTest::addRow("%s, %d", description ? "description" : "call", status) << description << status;
}

// A redirect must be reported as an HTTP fault that names its status, for example "HTTP 307".
// Since the target would answer properly, a client that followed it would give a result or a
// loaded signal and fail the counts.
void ServiceAccessTest::redirectIsOneFaultAndNotFollowed()
{
    QFETCH(bool, description);
    QFETCH(int, status);
    Soap::SoapClient client;
    client.setWsdl(_Service->wsdlUrl());
    QSignalSpy loaded(&client, &Soap::SoapClient::loaded);
    QSignalSpy results(&client, &Soap::SoapClient::result);
    QSignalSpy faults(&client, &Soap::SoapClient::fault);
    if (!description) {
        client.loadWsdl();
        QVERIFY(loaded.wait(5000));
        loaded.clear();
    }
    // The target of the redirect would answer like the service itself.
    _Service->setFault(Fault::redirect(1, status),
                       description ? ContentStandIn::Target::Description : ContentStandIn::Target::Calls);
    if (description)
        client.loadWsdl();
    else
        client.call(QStringLiteral("ProcessXmlRequest"), {{QString(), envelope(QString()).toString()}});
    QVERIFY(faults.wait(5000));
    QTest::qWait(100);
    QCOMPARE(faults.size(), 1);
    QCOMPARE(results.size() + loaded.size(), 0);
    const auto got = faults.first().at(1).value<Soap::SoapFault>();
    QCOMPARE(got.kind, Soap::SoapFault::Kind::Http);
    QVERIFY2(got.faultString.contains(QStringLiteral("HTTP %1").arg(status)), qPrintable(got.faultString));
    // One request for the kind under test shows that the client did not simply try again. In the
    // call rows the description was fetched earlier, but that is counted separately.
    QCOMPARE(description ? _Service->descriptionRequestCount() : _Service->callCount(), 1);
    QCOMPARE(_Service->redirectRequestCount(), 0); // nothing went to the other address
}

void ServiceAccessTest::envelopeWaitsForDescriptionThenTracesWithoutCredentials()
{
    // Installed before the service is first used, so that the line about loading becomes entry 0
    // of the trace. cleanup() takes the handler out again.
    qInstallMessageHandler(collectTrace);
    auto* service = Service::DataService::instance();
    QSignalSpy responses(service, &Service::DataService::serviceResponse);
    service->processXmlRequest(envelope(QStringLiteral("<SettingsRequest RequestId=\"2\" AppId=\"103\"/>")),
                               _Service->wsdlUrl(), 30);
    // processXmlRequest() returns while the description is still loading. State, trace and call
    // count are read before the event loop turns again, so they show the envelope being held back.
    QCOMPARE(service->state(), Service::DataService::SERVICE_LOADING);
    QCOMPARE(g_trace.value(0), QStringLiteral("DataService::loadWebService: WSDL=%1; TimeOut=30").arg(_Service->wsdlUrl()));
    QCOMPARE(_Service->callCount(), 0);
    QVERIFY(responses.wait(5000));
    QCOMPARE(_Service->callCount(), 1);
    QCOMPARE(service->state(), Service::DataService::SERVICE_LOADED);
    const auto event = responses.first().at(0).value<Event::ServiceResponseEvent>();
    QCOMPARE(event.ResponseData.firstChild().name(), QStringLiteral("SettingsResponse"));
    QVERIFY(g_trace.contains(QStringLiteral("=============================")));
    // filter() keeps the lines with this text and value(0) gives an empty string when there is
    // none. The expected line lacks the whole DeviceCredentials element, not just the password.
    const QString request = g_trace.filter(QStringLiteral("DataService::Request: ")).value(0);
    QCOMPARE(request, QStringLiteral("DataService::Request: <Data><SettingsRequest RequestId=\"2\" AppId=\"103\"/></Data>"));
    // Goes through the whole trace, because the password could appear in another line than the one
    // for the request.
    for (const QString& line : std::as_const(g_trace))
        QVERIFY2(!line.contains(QStringLiteral("demopass")), qPrintable(line));
    // The service did get the credentials.
    QVERIFY(_Service->lastRequestText().contains(QStringLiteral("DeviceCredentials")));
}

void ServiceAccessTest::onlyTheLastWaitingEnvelopeIsSent()
{
    auto* service = Service::DataService::instance();
    QSignalSpy responses(service, &Service::DataService::serviceResponse);
    service->processXmlRequest(envelope(QStringLiteral("<SettingsRequest RequestId=\"2\" AppId=\"103\"/>")),
                               _Service->wsdlUrl(), 30);
    // Arrives while the description is loading and takes the place of the envelope already
    // waiting. It gives no address, and the loading begun by the first call goes on: one
    // description request in total.
    service->processXmlRequest(envelope(QStringLiteral("<AppLanguageListRequest RequestId=\"2\" AppId=\"103\"/>")));
    QVERIFY(responses.wait(5000));
    QTest::qWait(50);
    QCOMPARE(responses.size(), 1);
    QCOMPARE(_Service->callCount(), 1);
    QCOMPARE(_Service->descriptionRequestCount(), 1);
    QVERIFY(_Service->lastRequestText().contains(QStringLiteral("AppLanguageListRequest")));
}

void ServiceAccessTest::faultReloadsDescriptionWithNewAddress()
{
    auto* service = Service::DataService::instance();
    QSignalSpy responses(service, &Service::DataService::serviceResponse);
    QSignalSpy faults(service, &Service::DataService::serviceFault);
    const XmlElement request = envelope(QStringLiteral("<SettingsRequest RequestId=\"2\" AppId=\"103\"/>"));
    service->processXmlRequest(request, _Service->wsdlUrl(), 30);
    QVERIFY(responses.wait(5000));

    // A second service; the address given while loaded is not used.
    QTemporaryDir otherFolder;
    QVERIFY(copyFolder(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), otherFolder.path()));
    ContentStandIn other(otherFolder.path());
    other.setShape(ServiceShape::alternative());
    QVERIFY(other.listen());
    service->processXmlRequest(request, other.wsdlUrl(), 30);
    // wait() looks for a further signal, not for the one already recorded from the first request.
    QVERIFY(responses.wait(5000));
    // Shows that the response came from the first service, although the request named the second.
    QCOMPARE(other.descriptionRequestCount(), 0);

    _Service->setFault(Fault::soapFault(QStringLiteral("Database offline")).only(1));
    service->processXmlRequest(request, other.wsdlUrl(), 30);
    QVERIFY(faults.wait(5000));
    QCOMPARE(faults.first().at(0).value<Event::ServiceFaultEvent>().Error, std::optional<QString>(QStringLiteral("Database offline")));
    // A fault puts the service back to not loaded. That is what makes the next request load a
    // description again, this time from the address it brings.
    QCOMPARE(service->state(), Service::DataService::SERVICE_NOTLOADED);

    service->processXmlRequest(request, other.wsdlUrl(), 30);
    QVERIFY(responses.wait(5000));
    QCOMPARE(other.descriptionRequestCount(), 1);
    QCOMPARE(other.callCount(), 1);
}

void ServiceAccessTest::busyWhileSending()
{
    auto* service = Service::DataService::instance();
    QSignalSpy responses(service, &Service::DataService::serviceResponse);
    const XmlElement request = envelope(QStringLiteral("<SettingsRequest RequestId=\"2\" AppId=\"103\"/>"));
    service->processXmlRequest(request, _Service->wsdlUrl(), 30);
    QVERIFY(responses.wait(5000));
    // Holds the answer for 200 ms, which leaves time to try a second request while the first is
    // still open.
    _Service->setFault(Fault::delay(200).only(1));
    service->processXmlRequest(request);
    QCOMPARE(service->state(), Service::DataService::SERVICE_SENDING);
    // In the sending state a second request is refused by an exception, unlike during loading,
    // where it replaces the waiting one. QFAIL returns from the test if nothing is thrown.
    try {
        service->processXmlRequest(request);
        QFAIL("no error");
    } catch (const Vantel::Core::Error& e) {
        QCOMPARE(e.message(), QStringLiteral("DataService::processXmlRequest: There is already an active request!"));
    }
    QVERIFY(responses.wait(5000));
    // The first response and the delayed one. The refused request neither disturbs the open one
    // nor gets a response of its own later.
    QCOMPARE(responses.size(), 2);
}

// The data service has to report a result it cannot parse as a fault, and must not send out a
// response as well.
void ServiceAccessTest::malformedResultIsOneFault()
{
    auto* service = Service::DataService::instance();
    QSignalSpy responses(service, &Service::DataService::serviceResponse);
    QSignalSpy faults(service, &Service::DataService::serviceFault);
    _Service->setFault(Fault::malformedResult().only(1));
    service->processXmlRequest(envelope(QStringLiteral("<SettingsRequest RequestId=\"2\" AppId=\"103\"/>")),
                               _Service->wsdlUrl(), 30);
    QVERIFY(faults.wait(5000));
    QTest::qWait(50);
    QCOMPARE(faults.size(), 1);
    QCOMPARE(responses.size(), 0);
    QVERIFY(faults.first().at(0).value<Event::ServiceFaultEvent>().Error->contains(QStringLiteral("not well-formed")));
}

// Callers of the data service see the same kind of ResponseData whether the result came as text or
// as a structure; the unpacking happens before the event is sent.
void ServiceAccessTest::structureResultIsRead()
{
    _Service->setShape(ServiceShape::alternative());
    auto* service = Service::DataService::instance();
    QSignalSpy responses(service, &Service::DataService::serviceResponse);
    service->processXmlRequest(envelope(QStringLiteral("<AppLanguageListRequest RequestId=\"2\" AppId=\"103\"/>")),
                               _Service->wsdlUrl(), 30);
    QVERIFY(responses.wait(5000));
    const auto event = responses.first().at(0).value<Event::ServiceResponseEvent>();
    QCOMPARE(event.ResponseData.firstChild().name(), QStringLiteral("LanguageListResponse"));
}

// A document sent as the result text is read where it lies in the answer:
// the same document as reading the text and parsing it, in each form the
// text can take.
void ServiceAccessTest::documentResultIsReadInPlace_data()
{
    // The bytes placed inside the response element, result element included, so that a row can
    // also leave it out or give it attributes.
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QString>("document"); // "" when it is none; "*" when only the text path tells
    // Escaped twice: "&amp;amp;" in the answer is "&amp;" in the result text and a plain "&" in
    // the attribute of the document, which is written out as "&amp;" again. "&#252;" is already
    // "ü" in the result text.
    const QByteArray data = "&lt;Data&gt; &lt;SuccessResponse RequestId=\"2\" Note=\"&amp;amp; &#252;\"/&gt;&lt;/Data&gt;";
    QTest::newRow("escaped") << "<R>" + data + "</R>" << "<Data> <SuccessResponse RequestId=\"2\" Note=\"&amp; ü\"/></Data>";
    QTest::newRow("cdata") << QByteArray("<R><![CDATA[<Data><A x=\"1\"/></Data>]]></R>") << "<Data><A x=\"1\"/></Data>";
    // Neighbouring text and CDATA join into one text, here "<Data>", "<A/>" and "</Data>", before
    // it is parsed.
    QTest::newRow("text and cdata") << QByteArray("<R>&lt;Data&gt;<![CDATA[<A/>]]>&lt;/Data&gt;</R>") << "<Data><A/></Data>";
    QTest::newRow("no result") << QByteArray() << "";
    QTest::newRow("empty result") << QByteArray("<R/>") << "";
    QTest::newRow("not xml") << QByteArray("<R>&lt;Data&gt;&lt;A&gt;</R>") << "";

    // Long results, read by their bounds: every kind of reference, line
    // ends, and the shapes that must be read the ordinary way.
    QByteArray longText;
    // 89 bytes repeated 6000 times, about half a megabyte. Unknown and unfinished references such
    // as "&foo;", "&#;" and a bare "&" are mixed in, as are both "\r\n" and a lone "\r", so that
    // both ways of reading have to treat them alike.
    for (int i = 0; i < 6000; ++i)
        longText += "Vorfahrt &amp;amp; Halt &#252;&#xFC;&#x1F697; &apos;b&apos; &gt; &foo; &#; &#12 x & y\r\nz\r";
    const QByteArray longData = "&lt;Data&gt;&lt;A t=&quot;" + longText + "&quot;&gt;" + longText + "&amp;quot;&lt;/A&gt;&lt;/Data&gt;";
    QTest::newRow("long") << "<R>" + longData + "</R>" << "*";
    QTest::newRow("long, attribute on the result") << "<R xml:lang=\"de\">" + longData + "</R>" << "*";
    QTest::newRow("long, a '>' in an attribute of the result") << "<R note=\"a>b\">" + longData + "</R>" << "*";
    // The last 13 bytes of longData are "&lt;/Data&gt;" (4 + 5 + 4). Cutting them off and adding
    // them after the CDATA section puts the B element inside Data, behind A.
    QTest::newRow("long, then cdata") << "<R>" + longData.chopped(13) + "<![CDATA[<B/>]]>" + longData.right(13) + "</R>" << "*";
    QTest::newRow("long, in a member") << "<R><RequestResult>" + longData + "</RequestResult></R>" << "*";
    // A result of more than one text, long on both sides: decoding starts
    // on the first text and must leave the answer reading as it came.
    QTest::newRow("long, cdata, long") << "<R>" + longData.chopped(13) + "<![CDATA[<B/>]]>" + longText
                                                 + longData.right(13) + "</R>"
                                       << "*";
    QTest::newRow("long, element, long") << "<R>" + longData + "<X>1</X>" + longText + "</R>" << "*";
    QTest::newRow("long comment") << "<R><!--" + longText + "-->" + data + "</R>" << "*";
    // Data is not closed, so after the long text there must still be an error and no document.
    QTest::newRow("long, not xml") << "<R>&lt;Data&gt;" + longText + "</R>" << "";
}

// Reads the same bytes twice, once with readDocumentResponse() and once with readResponse(), and
// takes the second as the measure. No server is involved.
void ServiceAccessTest::documentResultIsReadInPlace()
{
    QFETCH(QByteArray, result);
    QFETCH(QString, document);
    const QByteArray body = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                            "<OpResponse xmlns=\"urn:t\">" + result + "</OpResponse></soap:Body></soap:Envelope>";
    // Only the name of the result element is set; the other fields keep their defaults.
    Soap::SoapOperation operation;
    operation.resultElement = QStringLiteral("R");
    const auto outcome = Soap::SoapClient::readDocumentResponse(body, operation);
    QVERIFY(std::holds_alternative<Soap::SoapResult>(outcome));
    const Soap::SoapResult read = std::get<Soap::SoapResult>(outcome);
    const auto asText = std::get<Soap::SoapResult>(Soap::SoapClient::readResponse(body, operation));
    // A result made of members has no single text to parse, so it is enough that both ways give
    // the same members.
    if (asText.isStructure) {
        QVERIFY(read.isStructure);
        QCOMPARE(read.members, asText.members);
        return;
    }
    // Covers a missing, empty or unparsable result: the outcome is still a SoapResult and not a
    // fault, with a null document and the reason in documentError.
    if (document.isEmpty()) {
        QVERIFY(read.document.isNull());
        QVERIFY(!read.documentError.isEmpty());
        return;
    }
    const XmlElement expected = XmlElement::parse(asText.text, {true});
    QVERIFY(!expected.isNull());
    // Compared in written form, so elements, attributes and text must all agree. Rows marked "*"
    // rest on this comparison alone.
    QCOMPARE(read.document.toUtf8(), expected.toUtf8());
    if (document != QLatin1String("*"))
        QCOMPARE(read.document.toString(), document);
    // Next to the document only the first 4096 characters of the text are kept as a preview; the
    // full text stays empty.
    QCOMPARE(read.preview, asText.text.left(4096));
    QVERIFY(read.text.isEmpty());
}

// An abort while an answer is read off the GUI thread: no outcome at all,
// and the next call is answered as usual.
void ServiceAccessTest::abortWhileReadingReportsNothing()
{
    Soap::SoapClient client;
    // Makes the client hand out results as parsed documents, which is the work done on the thread
    // pool; the last check reads answer.document for this reason.
    client.setDocumentResults(true);
    client.setWsdl(_Service->wsdlUrl());
    QSignalSpy loaded(&client, &Soap::SoapClient::loaded);
    QSignalSpy results(&client, &Soap::SoapClient::result);
    QSignalSpy faults(&client, &Soap::SoapClient::fault);
    client.loadWsdl();
    QVERIFY(loaded.wait(5000));
    const QString request = envelope(QStringLiteral("<AppLanguageListRequest RequestId=\"2\" AppId=\"103\"/>")).toString();
    client.call(QStringLiteral("ProcessXmlRequest"), {{QString(), request}});
    // The workers are held, so that the answer waits to be read; the abort
    // comes while it waits.
    QThreadPool* pool = QThreadPool::globalInstance();
    QSemaphore hold;
    // One blocking task for each thread the pool may run, so a task queued later, such as the
    // reading of the answer, cannot start until the semaphore is released.
    for (int i = 0; i < pool->maxThreadCount(); ++i)
        pool->start([&hold] { hold.acquire(); });
    // The watcher appearing as a child of the client shows that the reading has been queued. The
    // macro keeps the event loop turning while it polls, so the answer can arrive.
    QTRY_VERIFY_WITH_TIMEOUT(!client.findChildren<QFutureWatcherBase*>().isEmpty(), 5000);
    client.abortAll();
    // One permit for each blocked task, so all of them end. waitForDone() then also covers the
    // reading that was queued behind them, and no task refers to the local semaphore any more.
    hold.release(pool->maxThreadCount());
    pool->waitForDone();
    // Gives a finished signal from the aborted reading the chance to be delivered; had the abort
    // not cut it off, it would show as a result or fault here.
    QTest::qWait(100);
    QCOMPARE(results.size() + faults.size(), 0);
    const quint64 id = client.call(QStringLiteral("ProcessXmlRequest"), {{QString(), request}});
    QVERIFY(results.wait(5000));
    QCOMPARE(results.first().at(0).value<quint64>(), id);
    const auto answer = results.first().at(1).value<Soap::SoapResult>();
    QCOMPARE(answer.document.firstChild().name(), QStringLiteral("LanguageListResponse"));
}

// Supplies main() with a QCoreApplication, which is enough for the event loop, network and timers
// used here. The moc output is included after it because the class with Q_OBJECT is defined in
// this source and not in a header.
QTEST_GUILESS_MAIN(ServiceAccessTest)
#include "tst_ServiceAccess.moc"
