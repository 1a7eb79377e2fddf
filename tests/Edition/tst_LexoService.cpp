// The account service client against the stand-in account service over
// HTTP: argument checks, the description loaded once and again after a
// failure, the request waiting for the description replaced, a request
// refused while another is sent, the time-out, the faults, the settings
// answered for the account of the sign-in before (the session cookie, kept
// for the client's host only), arguments that arrive as typed, answers
// without Result, the token keys, and a log without password or token address.

#include "App/DiduzizuvOdiBase/Services/LexoService.h"
#include "Core/Error.h"
#include "Core/Version.h"
#include "ServiceAccess/Soap/HostCookieJar.h"
#include "ServiceAccess/Soap/SoapClient.h"
#include "StandIn/AccountStandIn.h"
#include "Support/Messages.h"

#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QSignalSpy>
#include <QTest>

using namespace Vantel;
using Pagora::App::DiduzizuvOdiBase::Services::LexoService;
using Pagora::App::DiduzizuvOdiBase::Events::ServiceFaultEvent;
using Pagora::App::DiduzizuvOdiBase::Events::ServiceResponseEvent;
using Tools::StandIn::AccountFixture;
using Tools::StandIn::AccountStandIn;
using Tools::StandIn::Fault;

namespace {

// The log test searches the whole trace for this text, so it has to be a word that no ordinary log
// line contains.
const QString kPassword = QStringLiteral("fahren2024");

// The events of the client, one list for both kinds.
struct Outcomes
{
    // Has to be created before the request it watches, since events sent earlier are not recorded.
    // The lambdas hold this, so the object must stay where it was built.
    explicit Outcomes(LexoService* service)
    {
        QObject::connect(service, &LexoService::serviceResponse, &context,
                         [this](const ServiceResponseEvent& event) { responses << event; });
        QObject::connect(service, &LexoService::serviceFault, &context,
                         [this](const ServiceFaultEvent& event) { faults << event; });
    }
    // A running total since construction, never reset between the requests of one test.
    int count() const { return int(responses.size() + faults.size()); }
    // Runs the event loop until the total reaches n, and returns false when ms have passed first.
    // n is a total, not an increment: after one answer, wait(2) waits for one more. Surplus events
    // do not make it fail, so tests that need exactly one event wait a little longer and compare
    // count() themselves.
    bool wait(int n = 1, int ms = 10000)
    {
        return QTest::qWaitFor([&] { return count() >= n; }, ms);
    }
    // Receiver of both connections. They end when it is destroyed, so the service, which lives on
    // until cleanup(), cannot call into an Outcomes that has left its scope.
    QObject context;
    QList<ServiceResponseEvent> responses;
    QList<ServiceFaultEvent> faults;
};

} // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each one and
// each data row. A slot ending in _data supplies the rows for the slot of the same name. QVERIFY
// and QCOMPARE leave only the function they stand in, which is why helpers such as
// Outcomes::wait() return a bool to be checked in the test.
class TestLexoService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        LexoService::resetInstance();
        _StandIn = std::make_unique<AccountStandIn>();
        QVERIFY(_StandIn->listen());
    }
    void cleanup()
    {
        // The client goes first, while the server it may still be talking to exists.
        LexoService::resetInstance();
        _StandIn.reset();
    }

    // Covers a missing value (nullopt) as well as an empty and a blank one, because the client
    // takes optionals and has to refuse all three in the same way.
    void emptyArgumentsAreRefused_data()
    {
        QTest::addColumn<std::optional<QString>>("login");
        QTest::addColumn<std::optional<QString>>("password");
        QTest::newRow("no password") << std::optional<QString>(QStringLiteral("anna.berger")) << std::optional<QString>();
        QTest::newRow("empty password") << std::optional<QString>(QStringLiteral("anna.berger")) << std::optional<QString>(QString());
        // A single space is not empty as a string, so a plain isEmpty() check would let this row
        // through.
        QTest::newRow("blank password") << std::optional<QString>(QStringLiteral("anna.berger"))
                                        << std::optional<QString>(QStringLiteral(" "));
        QTest::newRow("empty login") << std::optional<QString>(QString()) << std::optional<QString>(kPassword);
    }
    void emptyArgumentsAreRefused()
    {
        QFETCH(std::optional<QString>, login);
        QFETCH(std::optional<QString>, password);
        Outcomes outcomes(LexoService::instance());
        // Caught by hand because the message text is compared too. QFAIL is reached only if the
        // call returned without throwing.
        try {
            LexoService::instance()->authenticate(login, password, _StandIn->wsdlUrl(), 5);
            QFAIL("no refusal");
        } catch (const Core::Error& error) {
            QCOMPARE(error.message(), QStringLiteral("LexoService::authenticate: login or password is null or empty!"));
        }
        // Network work and its events need a running event loop. Without this pause the zero
        // counts below would hold even if a request had been started.
        QTest::qWait(100);
        QCOMPARE(outcomes.count(), 0);
        QCOMPARE(_StandIn->descriptionRequestCount(), 0);
        QCOMPARE(_StandIn->callCount(), 0);
        QCOMPARE(LexoService::instance()->webServiceState(), LexoService::SERVICE_NOTLOADED);
    }

    void invalidAccountIdIsRefused()
    {
        // NaN compares false with every number, so a check written as id <= 0 would accept it. It
        // needs its own case beside zero and a negative id.
        for (const double id : {0.0, -3.0, std::nan("")}) {
            QVERIFY_THROWS_EXCEPTION(Core::Error, LexoService::instance()->getAndroidToken(id, _StandIn->wsdlUrl(), 5));
            QVERIFY_THROWS_EXCEPTION(Core::Error, LexoService::instance()->getIOSToken(id, _StandIn->wsdlUrl(), 5));
        }
        QCOMPARE(_StandIn->descriptionRequestCount(), 0);
    }

    void descriptionLoadedOnceThenSent()
    {
        LexoService* service = LexoService::instance();
        Outcomes outcomes(service);
        service->authenticate(QStringLiteral("anna.berger"), kPassword, _StandIn->wsdlUrl(), 5);
        // The call returns at once. No answer can have been handled yet because the event loop has
        // not run since, so the loading state is certain to be seen here.
        QCOMPARE(service->webServiceState(), LexoService::SERVICE_LOADING);
        QVERIFY(outcomes.wait());
        QCOMPARE(outcomes.responses.size(), 1);
        // Refers into the list, whose elements may move when another event is appended. It is
        // therefore read completely before the next request is made.
        const ServiceResponseEvent& answer = outcomes.responses.first();
        QCOMPARE(answer.result(), std::optional<QString>(LexoService::RESULT_SUCCESS));
        QCOMPARE(answer.field(QStringLiteral("AccountId")), std::optional<QString>(QStringLiteral("1001")));
        QCOMPARE(answer.field(QStringLiteral("DrivingSchoolId")), std::optional<QString>(QStringLiteral("7")));
        QCOMPARE(service->webServiceState(), LexoService::SERVICE_LOADED);
        const QHash<QString, QString> fields = _StandIn->lastFields();
        QCOMPARE(fields.value(QStringLiteral("ApplicationKey")), service->applicationKey());
        QCOMPARE(fields.value(QStringLiteral("ApplicationVersion")), Core::Version::VersionString);

        service->getDrivingSchoolAppSettings(_StandIn->wsdlUrl(), 5);
        QVERIFY(outcomes.wait(2));
        QCOMPARE(_StandIn->descriptionRequestCount(), 1);
        QCOMPARE(_StandIn->operations(), (QStringList{QStringLiteral("Authenticate"), QStringLiteral("GetDrivingSchoolAppSettings")}));
    }

    void pendingRequestIsReplacedWhileLoading()
    {
        LexoService* service = LexoService::instance();
        Outcomes outcomes(service);
        service->authenticate(QStringLiteral("clara.gesperrt"), kPassword, _StandIn->wsdlUrl(), 5);
        service->authenticate(QStringLiteral("anna.berger"), kPassword, _StandIn->wsdlUrl(), 5);
        QVERIFY(outcomes.wait());
        // Leaves time for a second event, which wait() would not have noticed.
        QTest::qWait(200);
        QCOMPARE(outcomes.count(), 1);
        QCOMPARE(outcomes.responses.first().result(), std::optional<QString>(LexoService::RESULT_SUCCESS));
        QCOMPARE(_StandIn->operations().size(), 1);
        QCOMPARE(_StandIn->lastFields().value(QStringLiteral("Login")), QStringLiteral("anna.berger"));
        QCOMPARE(_StandIn->descriptionRequestCount(), 1);
    }

    void requestWhileSendingIsRefused()
    {
        LexoService* service = LexoService::instance();
        Outcomes outcomes(service);
        // Holds back the one answer for 300 ms so that the sending state lasts long enough for the
        // polling below to see it.
        _StandIn->setFault(Fault::delay(300).only(1));
        service->authenticate(QStringLiteral("anna.berger"), kPassword, _StandIn->wsdlUrl(), 5);
        QVERIFY(QTest::qWaitFor([&] { return service->webServiceState() == LexoService::SERVICE_SENDING; }, 5000));
        // While a request is being sent, a new one is refused by an exception. This differs from
        // the loading state, where the newer request takes the place of the waiting one.
        try {
            service->getDrivingSchoolAppSettings(_StandIn->wsdlUrl(), 5);
            QFAIL("no refusal");
        } catch (const Core::Error& error) {
            QCOMPARE(error.message(), QStringLiteral("LexoService::processXmlRequest: There is already an active request!"));
        }
        // The refusal must not disturb the running request, which is still answered normally
        // below.
        QCOMPARE(service->webServiceState(), LexoService::SERVICE_SENDING);
        QVERIFY(outcomes.wait());
        QTest::qWait(200);
        QCOMPARE(outcomes.count(), 1);
        QCOMPARE(outcomes.responses.first().result(), std::optional<QString>(LexoService::RESULT_SUCCESS));
        QCOMPARE(_StandIn->operations(), QStringList{QStringLiteral("Authenticate")});
    }

    void timeOutAfterTheSetSeconds()
    {
        LexoService* service = LexoService::instance();
        Outcomes outcomes(service);
        // The delay of 5000 ms is longer than the 4000 ms the test waits, so the event that
        // arrives can only come from the client's own limit of 1 s, not from the late answer.
        _StandIn->setFault(Fault::delay(5000).only(1));
        QElapsedTimer timer;
        timer.start();
        service->authenticate(QStringLiteral("anna.berger"), kPassword, _StandIn->wsdlUrl(), 1);
        QVERIFY(outcomes.wait(1, 4000));
        QCOMPARE(outcomes.faults.size(), 1);
        // The lower bound shows that the client really waited and did not fail at once. It lies
        // 100 ms under the set second because timers may fire slightly early; the upper bound
        // leaves room for a slow machine.
        QVERIFY2(timer.elapsed() >= 900 && timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(!outcomes.faults.first().error().isEmpty());
        QCOMPARE(service->webServiceState(), LexoService::SERVICE_NOTLOADED);

        // The next request loads the description again, then is answered.
        service->authenticate(QStringLiteral("anna.berger"), kPassword, _StandIn->wsdlUrl(), 1);
        QVERIFY(outcomes.wait(2));
        QCOMPARE(outcomes.responses.size(), 1);
        QCOMPARE(_StandIn->descriptionRequestCount(), 2);
    }

    void faultsEndInServiceFault_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("kind");
        // Empty means that only the fault event is required and its text is not compared.
        QTest::addColumn<QString>("error");
        QTest::newRow("SOAP fault") << int(AccountStandIn::Target::Calls) << int(Fault::Kind::SoapFault)
                                    << QStringLiteral("Dienst gestört");
        QTest::newRow("HTTP 500") << int(AccountStandIn::Target::Calls) << int(Fault::Kind::Http500) << QString();
        QTest::newRow("dropped") << int(AccountStandIn::Target::Calls) << int(Fault::Kind::DropConnection) << QString();
        QTest::newRow("description 500") << int(AccountStandIn::Target::Description) << int(Fault::Kind::Http500)
                                         << QString();
    }
    void faultsEndInServiceFault()
    {
        QFETCH(int, target);
        QFETCH(int, kind);
        QFETCH(QString, error);
        // The row's text goes into the fault and is expected back unchanged in the event. The
        // umlaut in the SOAP fault row thus also checks the character encoding on the way.
        Fault fault;
        fault.kind = Fault::Kind(kind);
        fault.text = error;
        // A dropped connection is sent again once by Qt's HTTP client.
        _StandIn->setFault(fault.only(kind == int(Fault::Kind::DropConnection) ? 2 : 1), AccountStandIn::Target(target));
        LexoService* service = LexoService::instance();
        Outcomes outcomes(service);
        service->authenticate(QStringLiteral("anna.berger"), kPassword, _StandIn->wsdlUrl(), 5);
        QVERIFY(outcomes.wait());
        // A failure must be reported once, with no second fault and no response following it.
        QTest::qWait(100);
        QCOMPARE(outcomes.count(), 1);
        QCOMPARE(outcomes.faults.size(), 1);
        if (!error.isEmpty())
            QCOMPARE(outcomes.faults.first().error(), error);
        QCOMPARE(service->webServiceState(), LexoService::SERVICE_NOTLOADED);
        // Ready again: the description is loaded anew and the request answered.
        const int descriptions = _StandIn->descriptionRequestCount();
        service->authenticate(QStringLiteral("anna.berger"), kPassword, _StandIn->wsdlUrl(), 5);
        QVERIFY(outcomes.wait(2));
        QCOMPARE(outcomes.responses.size(), 1);
        // Compared with the count taken before the second request, so the row in which the
        // description itself failed is checked in the same way as those in which a call failed.
        QCOMPARE(_StandIn->descriptionRequestCount(), descriptions + 1);
    }

    void settingsAnsweredForTheSignedInAccount_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("appId");
        QTest::newRow("school with its app") << QStringLiteral("anna.berger") << LexoService::RESULT_SUCCESS << QStringLiteral("117");
        QTest::newRow("school without app") << QStringLiteral("ben.koller") << LexoService::RESULT_SUCCESS << QStringLiteral("0");
        // An empty login skips the sign-in, and an empty appId skips the comparison of that field.
        QTest::newRow("not signed in") << QString() << LexoService::RESULT_NOTAUTHENTICATED << QString();
    }
    void settingsAnsweredForTheSignedInAccount()
    {
        QFETCH(QString, login);
        QFETCH(QString, result);
        QFETCH(QString, appId);
        LexoService* service = LexoService::instance();
        Outcomes outcomes(service);
        // Counts the events awaited so far. With a sign-in the settings answer is event 2, without
        // one it is event 1.
        int expected = 0;
        if (!login.isEmpty()) {
            service->authenticate(login, kPassword, _StandIn->wsdlUrl(), 5);
            QVERIFY(outcomes.wait(++expected));
            // The sign-in is the first call of a new client, so there is no session cookie to send
            // yet. The cookie can only come with its answer.
            QVERIFY(_StandIn->lastCookieHeader().isEmpty());
        }
        service->getDrivingSchoolAppSettings(_StandIn->wsdlUrl(), 5);
        QVERIFY(outcomes.wait(++expected));
        const ServiceResponseEvent& answer = outcomes.responses.last();
        QCOMPARE(answer.result(), std::optional<QString>(result));
        if (!appId.isEmpty())
            QCOMPARE(answer.field(QStringLiteral("appId")), std::optional<QString>(appId));
        // Compares two truth values: the cookie must be present after a sign-in and absent without
        // one.
        QCOMPARE(_StandIn->lastCookieHeader().contains(AccountStandIn::SESSION_COOKIE), !login.isEmpty());
    }

    void cookieGoesOnlyToItsHost()
    {
        LexoService* service = LexoService::instance();
        Outcomes outcomes(service);
        service->authenticate(QStringLiteral("anna.berger"), kPassword, _StandIn->wsdlUrl(), 5);
        QVERIFY(outcomes.wait());
        // Another host (the same machine by another name) after a failure
        // makes the client load that host's description.
        AccountStandIn other;
        other.setHostName(QStringLiteral("localhost"));
        QVERIFY(other.listen());
        _StandIn->setFault(Fault::http500().only(1));
        service->getDrivingSchoolAppSettings(_StandIn->wsdlUrl(), 5);
        QVERIFY(outcomes.wait(2));
        service->getDrivingSchoolAppSettings(other.wsdlUrl(), 5);
        QVERIFY(outcomes.wait(3));
        QCOMPARE(other.operations(), QStringList{QStringLiteral("GetDrivingSchoolAppSettings")});
        QVERIFY2(other.lastCookieHeader().isEmpty(), other.lastCookieHeader().constData());

        // A Domain attribute does not widen the cookie to other hosts.
        Pagora::ServiceAccess::Soap::HostCookieJar jar;
        QNetworkCookie cookie("session", "42");
        cookie.setDomain(QStringLiteral(".example.com"));
        QVERIFY(jar.setCookiesFromUrl({cookie}, QUrl(QStringLiteral("https://a.example.com/service.asmx"))));
        // The cookie set by a.example.com goes back to that host alone. By the usual domain rules
        // .example.com would also match b.example.com and example.com, which must both get 0 here.
        QCOMPARE(jar.cookiesForUrl(QUrl(QStringLiteral("https://a.example.com/x"))).size(), 1);
        QCOMPARE(jar.cookiesForUrl(QUrl(QStringLiteral("https://b.example.com/x"))).size(), 0);
        QCOMPARE(jar.cookiesForUrl(QUrl(QStringLiteral("https://example.com/x"))).size(), 0);
    }

    void argumentsArriveAsTyped()
    {
        // Contains the characters with a meaning in XML and the sequence that ends a CDATA
        // section, so neither plain insertion nor simple CDATA wrapping would carry it intact.
        const QString login = QStringLiteral("a<b>&c\"d'e]]>");
        // Inserted unescaped, this would close its own element and add a second Login. The final
        // &amp; must arrive as those five characters, not decoded to a single ampersand.
        const QString password = QStringLiteral("</Password><Login>x</Login>&amp;");
        _StandIn->fixture().learners.append({login, password, LexoService::RESULT_SUCCESS, 77, 7});
        LexoService* service = LexoService::instance();
        Outcomes outcomes(service);
        service->authenticate(login, password, _StandIn->wsdlUrl(), 5);
        QVERIFY(outcomes.wait());
        QCOMPARE(_StandIn->lastFields().value(QStringLiteral("Login")), login);
        QCOMPARE(_StandIn->lastFields().value(QStringLiteral("Password")), password);
        QCOMPARE(outcomes.responses.first().field(QStringLiteral("AccountId")), std::optional<QString>(QStringLiteral("77")));
    }

    void answerWithoutResult()
    {
        _StandIn->fixture().learners.append({QStringLiteral("ohne.ergebnis"), kPassword, QString(), 5, 7});
        LexoService* service = LexoService::instance();
        Outcomes outcomes(service);
        service->authenticate(QStringLiteral("ohne.ergebnis"), kPassword, _StandIn->wsdlUrl(), 5);
        QVERIFY(outcomes.wait());
        QCOMPARE(outcomes.responses.size(), 1);
        // A missing Result is still a response, not a fault. It has to be nullopt, so that callers
        // can tell it from an empty value.
        QCOMPARE(outcomes.responses.first().result(), std::nullopt);
        QCOMPARE(outcomes.responses.first().field(QStringLiteral("AccountId")), std::optional<QString>(QStringLiteral("5")));
    }

    void tokenKeyPerSystem()
    {
        LexoService* service = LexoService::instance();
        Outcomes outcomes(service);
        service->authenticate(QStringLiteral("anna.berger"), kPassword, _StandIn->wsdlUrl(), 5);
        QVERIFY(outcomes.wait());
        service->getIOSToken(1001, _StandIn->wsdlUrl(), 5);
        QVERIFY(outcomes.wait(2));
        QCOMPARE(_StandIn->lastFields().value(QStringLiteral("Key")), QStringLiteral("NYD_Ysttny"));
        // The id is passed as a number and has to be sent as plain digits, with no decimal part or
        // exponent.
        QCOMPARE(_StandIn->lastFields().value(QStringLiteral("AccountId")), QStringLiteral("1001"));
        // Same account and same description as before; the Key has to change with the system asked
        // for.
        service->getAndroidToken(1001, _StandIn->wsdlUrl(), 5);
        QVERIFY(outcomes.wait(3));
        QCOMPARE(_StandIn->lastFields().value(QStringLiteral("Key")), QStringLiteral("ZXIHJAL_Uikoxc"));
        QCOMPARE(outcomes.responses.last().result(), std::optional<QString>(LexoService::RESULT_SUCCESS));
        QVERIFY(outcomes.responses.last().field(QStringLiteral("Url"))->startsWith(_StandIn->serviceRoot()));
    }

    void logHasNoPasswordAndNoTokenAddress()
    {
        // The trace is shared by the whole program, so lines from earlier use are removed first.
        Tests::g_trace.clear();
        // The handler applies to the whole process. The previous one is kept so that it can be put
        // back once both answers are in.
        const QtMessageHandler previous = qInstallMessageHandler(Tests::collectTrace);
        LexoService* service = LexoService::instance();
        Outcomes outcomes(service);
        service->authenticate(QStringLiteral("anna.berger"), kPassword, _StandIn->wsdlUrl(), 5);
        QVERIFY(outcomes.wait());
        service->getAndroidToken(1001, _StandIn->wsdlUrl(), 5);
        QVERIFY(outcomes.wait(2));
        qInstallMessageHandler(previous);
        const QString log = Tests::g_trace.join(QLatin1Char('\n'));
        // These positive checks come first for a reason: on an empty trace the checks for absent
        // texts further down would pass without proving anything.
        QVERIFY2(log.contains(QStringLiteral("LexoService::Authenticate-Request: Login: anna.berger ApplicationKey: ")
                              + service->applicationKey() + QStringLiteral(" ApplicationVersion: ")
                              + Core::Version::VersionString),
                 qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("LexoService::loadWebService: WSDL=") + _StandIn->wsdlUrl() + QStringLiteral("; TimeOut=5")));
        QVERIFY(log.contains(QStringLiteral("LexoService::Result: Success")));
        QVERIFY(log.contains(QStringLiteral("=============================")));
        QVERIFY(!log.contains(kPassword));
        // Makes sure that a token address was really issued, so that first() has an element and
        // its absence from the log means something.
        QCOMPARE(_StandIn->tokenUrls().size(), 1);
        QVERIFY(!log.contains(_StandIn->tokenUrls().first()));
        // Also catches an address that was logged only in part or in a changed form, which the
        // search for the full text would miss.
        QVERIFY(!log.contains(QStringLiteral("token=")));
    }

private:
    // Set by init() and released by cleanup(), so it is valid only while a test runs.
    std::unique_ptr<AccountStandIn> _StandIn;
};

// Starts a QCoreApplication, which gives the network code its event loop without needing a
// display. The moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TestLexoService)
#include "tst_LexoService.moc"
