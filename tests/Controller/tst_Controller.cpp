// The request controller end to end: groups sent through the data service to
// the stand-in content service on 127.0.0.1.

#include "BL/Controller.h"
#include "BL/SettingManager.h"
#include "Core/Error.h"
#include "ServiceAccess/Event/ServiceFaultEvent.h"
#include "ServiceAccess/Service/DataService.h"
#include "ServiceAccess/Transfer/AppLanguageListRequest.h"
#include "ServiceAccess/Transfer/AppStringTableRequest.h"
#include "ServiceAccess/Transfer/DeviceCredentials.h"
#include "ServiceAccess/Transfer/SettingsRequest.h"
#include "StandIn/ContentStandIn.h"
#include "Support/Credentials.h"
#include "Support/Files.h"
#include "Support/Messages.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Vantel::Pagora;
using namespace Vantel::Pagora::ServiceAccess::Transfer;
using Vantel::Core::Xml::XmlElement;
using Vantel::Pagora::BL::Controller;
using Vantel::Pagora::BL::SettingManager;
using Vantel::Pagora::BL::TransferRecord;
using Vantel::Tools::StandIn::ContentStandIn;
using Vantel::Tools::StandIn::Fault;
using Vantel::Tests::copyFolder;
using Vantel::Tests::collectTrace;
using Vantel::Tests::g_trace;
using Vantel::Tests::signIn;

namespace {

// A new record is built on each call, so two groups in one test do not share a request object.
TransferRecord settingsRequest() { return std::make_shared<SettingsRequest>(103); }
TransferRecord languagesRequest() { return std::make_shared<AppLanguageListRequest>(103); }

// The names of the request records of an envelope the service received.
QStringList requestKinds(const QString& envelope)
{
    // Reads only the direct children of the envelope, in document order, and joins name and
    // number: a SettingsRequest with RequestId 2 becomes "SettingsRequest#2". The credentials
    // record carries no number, so the tests expect it as "DeviceCredentials#".
    QStringList kinds;
    for (const XmlElement& child : XmlElement::parse(envelope).children())
        kinds << child.name() + QLatin1Char('#') + child.attributeText(QStringLiteral("RequestId"));
    return kinds;
}

} // namespace

// Drives the controller singleton against a local service that is built anew for each test. A test
// opens a group, adds requests and sends it, then spins the event loop through a spy or a QTRY
// macro, because answers arrive only while events are processed. Callbacks write into locals of
// the test, and the envelopes that reached the service collect in _Received, so both what was sent
// and what came back can be checked. Qt Test calls init before and cleanup after each test and
// each data row.
class ControllerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void numbersRequestsAndRoutesAnswers();
    void singleRequestWithoutCredentialsIsNumberedOne();
    void groupsQueuedLastGoFirst();
    void retryGoesBeforeWaitingGroups();
    void retryWithoutFailedKeepsGroupHeldAndSendsNext_data();
    void retryWithoutFailedKeepsGroupHeldAndSendsNext();
    void silentFlagOfLatestGroup();
    void refusalGoesToErrorCallbackOrIsHeld();
    void errorResponseAmongOthersIsAnAnswer();
    void requestWithoutAnswerRecordIsPassedOver();
    void failingCallbacksDoNotStopTheQueue();
    void faultCodes();
    void emptyGroupStaysOpen();
    void groupKeepsItsCredentialsOnRetry();
    void pendingDuringEvents();
    void requestSentListenerMaySend();
    void answerWithoutGroupIsIgnored();
    void settingsPostReloadsSettings();

private:
    // Must outlive the service, which is built on this path. Cleanup resets the two in that order,
    // and the member order gives the same result on destruction.
    std::unique_ptr<QTemporaryDir> _Folder;
    std::unique_ptr<ContentStandIn> _Service;
    // Raw text of the calls in order of arrival, index 0 being the first. Tests read it mostly
    // with value(), which gives an empty string when nothing arrived, so a comparison fails
    // instead of the program asserting.
    QStringList _Received;
};

void ControllerTest::init()
{
    _Folder = std::make_unique<QTemporaryDir>();
    // The service runs on a temporary copy, so whatever a test makes it write does not reach the
    // demo content or the next test.
    QVERIFY(copyFolder(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), _Folder->path()));
    _Service = std::make_unique<ContentStandIn>(_Folder->path());
    QVERIFY(_Service->listen());
    _Received.clear();
    connect(_Service.get(), &ContentStandIn::callReceived, this, [this](const QString& text) { _Received << text; });
    SettingManager::instance().setServiceWSDL(_Service->wsdlUrl());
    SettingManager::instance().setServiceRequestTimeout(10);
    // A group takes the credentials that are current when it is opened. Tests that need wrong or
    // no credentials must therefore replace these before they open or send a group.
    Controller::instance()->setCredentials(signIn());
    // The trace is a global shared by the tests; without clearing it, a message from an earlier
    // test could satisfy a later check.
    g_trace.clear();
}

void ControllerTest::cleanup()
{
    // A null handler brings back Qt's default one. It is done here and not at the end of the test
    // that installs a handler, because a failed check returns from that test early.
    qInstallMessageHandler(nullptr);
    Controller::resetInstance();
    ServiceAccess::Service::DataService::resetInstance();
    _Service.reset();
    _Folder.reset();
}

void ControllerTest::numbersRequestsAndRoutesAnswers()
{
    Controller* controller = Controller::instance();
    QStringList order;
    // The first argument is the completion callback of the whole group; each addRequest below
    // brings the callback for its own answer. The group must be opened before anything is added.
    controller->initializeRequest([&] { order << QStringLiteral("complete"); });
    controller->addRequest(settingsRequest(), [&](const TransferRecord& r) { order << r->TransferDataKey(); });
    controller->addRequest(languagesRequest(), [&](const TransferRecord& r) { order << r->TransferDataKey(); });
    controller->addRequest(std::make_shared<AppStringTableRequest>(1),
                           [&](const TransferRecord& r) { order << r->TransferDataKey(); });
    // The spy is set up before sending so that no signal can be missed; wait() then runs the event
    // loop until the signal comes or five seconds have passed.
    QSignalSpy complete(controller, &Controller::transferComplete);
    controller->sendRequests();
    QVERIFY(complete.wait(5000));
    // The credentials take the first place in the envelope without showing a number, so the three
    // requests are numbered 2, 3 and 4.
    QCOMPARE(requestKinds(_Received.value(0)),
             (QStringList{"DeviceCredentials#", "SettingsRequest#2", "AppLanguageListRequest#3",
                          "AppStringTableRequest#4"}));
    // Answers reach their callbacks in the order the requests were added, and the completion
    // callback runs after the last of them. The wait above ended on transferComplete, so the
    // callbacks have run by then.
    QCOMPARE(order, (QStringList{"SettingsResponse", "LanguageListResponse", "StringTableResponse", "complete"}));
    QVERIFY(!controller->hasPendingRequests());
}

void ControllerTest::singleRequestWithoutCredentialsIsNumberedOne()
{
    Controller* controller = Controller::instance();
    // Null credentials leave the record out of the envelope altogether, which moves the numbering:
    // the only request is now 1, not 2.
    controller->setCredentials(nullptr);
    QSignalSpy fault(controller, &Controller::transferFault);
    controller->sendRequest(settingsRequest(), {});
    QVERIFY(fault.wait(5000)); // the stand-in wants credentials
    QCOMPARE(requestKinds(_Received.value(0)), QStringList{"SettingsRequest#1"});
    // No error callback was given, so the refusal surfaces as transferFault, and the service's
    // error code travels in the event.
    QCOMPARE(fault.first().at(0).value<BL::Event::TransferFaultEvent>().ErrorCode(), QStringLiteral("LoginInvalid"));
}

void ControllerTest::groupsQueuedLastGoFirst()
{
    Controller* controller = Controller::instance();
    QStringList answered;
    // Only the first call is delayed, by 150 ms. That keeps the first group in flight while the
    // next three are queued behind it.
    _Service->setFault(Fault::delay(150).only(1));
    controller->sendRequest(settingsRequest(), [&](const TransferRecord&) { answered << QStringLiteral("first"); });
    // The name is captured by value because the loop variable is gone by the time the answer
    // arrives; the list is captured by reference and outlives the wait.
    for (const QString& name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
        controller->sendRequest(settingsRequest(), [&answered, name](const TransferRecord&) { answered << name; });
    QTRY_COMPARE_WITH_TIMEOUT(answered.size(), 4, 5000);
    // Waiting groups leave the queue like a stack. The first was already on its way, then C, B and
    // A follow in reverse order of queueing.
    QCOMPARE(answered, (QStringList{"first", "C", "B", "A"}));
}

void ControllerTest::retryGoesBeforeWaitingGroups()
{
    Controller* controller = Controller::instance();
    QStringList answered;
    QSignalSpy fault(controller, &Controller::transferFault);
    // One failing call without an error callback is what makes the controller hold a group; the
    // fault applies to the first call only, so later groups get through.
    _Service->setFault(Fault::soapFault(QStringLiteral("Busy")).only(1));
    controller->sendRequest(settingsRequest(), [&](const TransferRecord&) { answered << QStringLiteral("held"); });
    QVERIFY(fault.wait(5000));
    QVERIFY(controller->hasHeldRequest());
    // B waits: after a fault the queue does not move by itself.
    controller->initializeRequest();
    controller->addRequest(settingsRequest(), [&](const TransferRecord&) { answered << QStringLiteral("B"); });
    controller->sendRequests(); // sent at once as the last queued
    QTRY_COMPARE_WITH_TIMEOUT(answered, QStringList{"B"}, 5000);

    // The delay keeps "running" in flight, so that "waiting" is queued and the retry below is
    // asked for while a transfer is going on.
    _Service->setFault(Fault::delay(150).only(1));
    controller->sendRequest(settingsRequest(), [&](const TransferRecord&) { answered << QStringLiteral("running"); });
    controller->sendRequest(settingsRequest(), [&](const TransferRecord&) { answered << QStringLiteral("waiting"); });
    // The retry does not interrupt the running group. The held group is put in front of the queue,
    // so it goes out next, ahead of "waiting", although "waiting" was the last one queued.
    controller->retryRequests(true);
    QTRY_COMPARE_WITH_TIMEOUT(answered.size(), 4, 5000);
    QCOMPARE(answered, (QStringList{"B", "running", "held", "waiting"}));
    // Once it has been resent and answered, the group is no longer held.
    QVERIFY(!controller->hasHeldRequest());
}

// Supplies the rows for the test of the same name: whether a second failure is provoked, and the
// answers expected over the whole run. "held" is missing from the second row because its group is
// replaced before the retry.
void ControllerTest::retryWithoutFailedKeepsGroupHeldAndSendsNext_data()
{
    QTest::addColumn<bool>("failAgain");
    QTest::addColumn<QStringList>("answered");
    // Only a retry with true sends the held group ...
    QTest::newRow("then retry") << false << QStringList{"waiting", "held"};
    // ... and the next failure without an error callback replaces it.
    QTest::newRow("then another failure") << true << QStringList{"waiting", "replacing"};
}

void ControllerTest::retryWithoutFailedKeepsGroupHeldAndSendsNext()
{
    QFETCH(bool, failAgain);
    QFETCH(QStringList, answered);
    Controller* controller = Controller::instance();
    QStringList got;
    QSignalSpy fault(controller, &Controller::transferFault);
    QSignalSpy complete(controller, &Controller::transferComplete);
    _Service->setFault(Fault::soapFault(QStringLiteral("Busy")).only(1));
    controller->sendRequest(settingsRequest(), [&](const TransferRecord&) { got << QStringLiteral("held"); });
    // Queued while the first group is still in flight, so the fault finds one group held and one
    // waiting.
    controller->sendRequest(languagesRequest(), [&](const TransferRecord&) { got << QStringLiteral("waiting"); });
    QVERIFY(fault.wait(5000));
    // After the fault the waiting group stays queued until told.
    QTest::qWait(100);
    // The pause gives a wrongly started transfer time to show up. Only the failed call may have
    // arrived.
    QCOMPARE(_Received.size(), 1);
    QVERIFY(controller->hasPendingRequests());

    // With false the retry leaves the held group alone and merely sets the queue going again,
    // which sends the languages group.
    controller->retryRequests(false);
    QVERIFY(complete.wait(5000));
    QCOMPARE(got, QStringList{"waiting"});
    // Numbering starts afresh in each envelope, so this request is 2 again although an earlier
    // group already used that number.
    QCOMPARE(requestKinds(_Received.value(1)), (QStringList{"DeviceCredentials#", "AppLanguageListRequest#2"}));
    // The failed group was not sent again, but it is still the one a retry would send.
    QTest::qWait(100);
    QCOMPARE(_Received.size(), 2);
    QVERIFY(controller->hasHeldRequest());
    // A held group does not count as pending; only groups in flight or waiting do.
    QVERIFY(!controller->hasPendingRequests());
    controller->retryRequests(false); // nothing waits: nothing is sent
    QTest::qWait(100);
    QCOMPARE(_Received.size(), 2);

    // Only one group can be held. This failure also has no error callback, so its group takes the
    // place of the first, which is then not sent again.
    if (failAgain) {
        _Service->setFault(Fault::soapFault(QStringLiteral("Busy")).only(1));
        controller->sendRequest(settingsRequest(), [&](const TransferRecord&) { got << QStringLiteral("replacing"); });
        QVERIFY(fault.wait(5000));
    }
    controller->retryRequests(true);
    QTRY_COMPARE_WITH_TIMEOUT(got.size(), 2, 5000);
    QTest::qWait(200); // nothing more comes
    QCOMPARE(got, answered);
    // Without the second failure the calls are held, waiting and held again, three in all. With it
    // they are held, waiting, replacing and replacing again, which makes four.
    QCOMPARE(_Received.size(), failAgain ? 4 : 3);
    // The resent envelope equals the failed one character for character, numbers and credentials
    // included. The failed one stands at index 0, or at index 2 when the second failure took its
    // place.
    QCOMPARE(_Received.last(), _Received.at(failAgain ? 2 : 0));
    QVERIFY(!controller->hasHeldRequest());
    QVERIFY(!controller->hasPendingRequests());
}

void ControllerTest::silentFlagOfLatestGroup()
{
    Controller* controller = Controller::instance();
    QList<bool> silentAtSend;
    // Reads the flag at the moment of each send, since the value after the run would not show what
    // a listener sees then.
    connect(controller, &Controller::requestSent, this, [&] { silentAtSend << controller->isSilentRequest(); });
    QSignalSpy complete(controller, &Controller::transferComplete);
    _Service->setFault(Fault::delay(150).only(1));
    controller->sendRequest(settingsRequest(), {}, {}, true); // silent, running
    controller->sendRequest(languagesRequest(), {}, {}, false); // not silent, waits
    // Opened but not sent. Its flag counts from the moment of opening, so the waiting group,
    // itself not silent, is reported as silent when it goes out.
    controller->initializeRequest({}, {}, true);               // a silent group is opened
    controller->addRequest(settingsRequest());
    QTRY_COMPARE_WITH_TIMEOUT(complete.size(), 2, 5000);
    // When the non-silent group goes out, the latest flag is the silent one.
    QCOMPARE(silentAtSend, (QList<bool>{true, true}));
    // Two finished transfers have not touched the group that is still being filled.
    QVERIFY(controller->hasOpenRequest());
}

void ControllerTest::refusalGoesToErrorCallbackOrIsHeld()
{
    Controller* controller = Controller::instance();
    controller->setCredentials(signIn(QStringLiteral("wrong")));
    QSignalSpy complete(controller, &Controller::transferComplete);
    QSignalSpy fault(controller, &Controller::transferFault);
    QString errorCode;
    bool completed = false;
    // The second argument is the error callback. Its presence decides the outcome of a refusal:
    // with it the group ends here, without it the group is held and a fault is raised.
    controller->initializeRequest([&] { completed = true; },
                                  [&](const std::shared_ptr<ErrorResponse>& e) { errorCode = e->Code(); });
    // QFAIL inside the lambda leaves only the lambda, but it still marks the test as failed.
    controller->addRequest(settingsRequest(), [](const TransferRecord&) { QFAIL("no answer expected"); });
    controller->sendRequests();
    // transferComplete is raised for a refused group too when its error callback took the error;
    // only the group's completion callback is skipped.
    QVERIFY(complete.wait(5000));
    QCOMPARE(errorCode, QStringLiteral("LoginInvalid"));
    QVERIFY(!completed);
    QCOMPARE(fault.size(), 0);
    QVERIFY(!controller->hasHeldRequest());

    // The same refusal without an error callback: now transferFault is raised, the count of
    // transferComplete stays at 1 and the group is held for a retry.
    controller->sendRequest(settingsRequest(), {});
    QVERIFY(fault.wait(5000));
    QCOMPARE(fault.first().at(0).value<BL::Event::TransferFaultEvent>().ErrorCode(), QStringLiteral("LoginInvalid"));
    QCOMPARE(complete.size(), 1);
    QVERIFY(controller->hasHeldRequest());
    QVERIFY(!controller->hasPendingRequests());
}

void ControllerTest::errorResponseAmongOthersIsAnAnswer()
{
    Controller* controller = Controller::instance();
    QStringList kinds;
    QSignalSpy complete(controller, &Controller::transferComplete);
    QSignalSpy fault(controller, &Controller::transferFault);
    controller->initializeRequest();
    controller->addRequest(settingsRequest(), [&](const TransferRecord& r) { kinds << r->TransferDataKey(); });
    // The service answers this table request with an error record. Since the group also has a
    // normal answer, the error goes to this request's own callback and the group still counts as
    // completed.
    controller->addRequest(std::make_shared<AppStringTableRequest>(999),
                           [&](const TransferRecord& r) { kinds << r->TransferDataKey(); });
    controller->sendRequests();
    QVERIFY(complete.wait(5000));
    QCOMPARE(kinds, (QStringList{"SettingsResponse", "ErrorResponse"}));
    QCOMPARE(fault.size(), 0);
}

void ControllerTest::requestWithoutAnswerRecordIsPassedOver()
{
    Controller* controller = Controller::instance();
    QStringList order;
    QSignalSpy complete(controller, &Controller::transferComplete);
    QSignalSpy fault(controller, &Controller::transferFault);
    // The service leaves out the answer to the middle request only, so there is a gap between two
    // good answers.
    _Service->setFault(Fault::missingRecord(QStringLiteral("AppLanguageListRequest")).only(1));
    controller->initializeRequest([&] { order << QStringLiteral("complete"); });
    controller->addRequest(settingsRequest(), [&](const TransferRecord& r) { order << r->TransferDataKey(); });
    controller->addRequest(languagesRequest(), [&](const TransferRecord& r) { order << r->TransferDataKey(); });
    controller->addRequest(std::make_shared<AppStringTableRequest>(1),
                           [&](const TransferRecord& r) { order << r->TransferDataKey(); });
    controller->sendRequests();
    QVERIFY(complete.wait(5000));
    // The callback of the unanswered request does not run, yet the rest of the group is delivered
    // and completed. The gap is neither a fault nor a reason to hold the group.
    QCOMPARE(order, (QStringList{"SettingsResponse", "StringTableResponse", "complete"}));
    QCOMPARE(fault.size(), 0);
    QVERIFY(!controller->hasHeldRequest());
}

void ControllerTest::failingCallbacksDoNotStopTheQueue()
{
    // Exceptions from callbacks are reported through Qt's message log, so the messages are
    // collected to check them below.
    qInstallMessageHandler(collectTrace);
    Controller* controller = Controller::instance();
    QStringList ran;
    QSignalSpy complete(controller, &Controller::transferComplete);
    controller->initializeRequest([&] {
        ran << QStringLiteral("complete");
        throw Vantel::Core::Error(QStringLiteral("completion failed"));
    });
    // The first answer callback throws, yet the second answer and the completion callback must
    // still be served. An exception must not escape into the event loop, which Qt does not
    // support.
    controller->addRequest(settingsRequest(), [](const TransferRecord&) {
        throw Vantel::Core::Error(QStringLiteral("callback failed"));
    });
    controller->addRequest(languagesRequest(), [&](const TransferRecord&) { ran << QStringLiteral("second"); });
    controller->sendRequests();
    // A failing error callback of a later group.
    controller->setCredentials(signIn(QStringLiteral("wrong")));
    controller->sendRequest(settingsRequest(), {}, [](const std::shared_ptr<ErrorResponse>&) {
        throw Vantel::Core::Error(QStringLiteral("error callback failed"));
    });
    // The group queued just before keeps the wrong credentials it was opened with; this change
    // reaches only the group that follows.
    controller->setCredentials(signIn());
    controller->sendRequest(settingsRequest(), [&](const TransferRecord&) { ran << QStringLiteral("last"); });
    // Three completions, one for each group, including the one whose error callback threw.
    QTRY_COMPARE_WITH_TIMEOUT(complete.size(), 3, 5000);
    // The first group went out at once; of the waiting ones the last queued goes first.
    QCOMPARE(ran, (QStringList{"second", "complete", "last"}));
    QVERIFY(g_trace.contains(QStringLiteral("Unhandled Error: callback failed")));
    QVERIFY(g_trace.contains(QStringLiteral("Unhandled Error: completion failed")));
    QVERIFY(g_trace.contains(QStringLiteral("Unhandled Error: error callback failed")));
    QVERIFY(!controller->hasPendingRequests());
    QVERIFY(!controller->hasHeldRequest());
}

void ControllerTest::faultCodes()
{
    Controller* controller = Controller::instance();
    QSignalSpy fault(controller, &Controller::transferFault);
    _Service->setFault(Fault::soapFault(QStringLiteral("Database offline")).only(1));
    controller->sendRequest(settingsRequest(), {});
    QVERIFY(fault.wait(5000));
    // The text of a SOAP fault is passed on unchanged as the error code.
    QCOMPARE(fault.last().at(0).value<BL::Event::TransferFaultEvent>().ErrorCode(), QStringLiteral("Database offline"));

    // A fault without any text gives "ServiceError", an empty text the empty code.
    for (const std::optional<QString>& error : {std::optional<QString>(), std::optional<QString>(QString())}) {
        // The delay of 300 ms keeps the group in flight, so the fault handed to the controller
        // directly below meets a running transfer.
        _Service->setFault(Fault::delay(300).only(1));
        controller->sendRequest(settingsRequest(), {});
        QVERIFY(controller->hasPendingRequests());
        // Calls the handler as a listener to the service would be called. The signal is raised
        // within this call, so the spy can be read at once without a wait.
        controller->faultHandler(ServiceAccess::Event::ServiceFaultEvent(error));
        QCOMPARE(fault.last().at(0).value<BL::Event::TransferFaultEvent>().ErrorCode(),
                 error ? QString() : QStringLiteral("ServiceError"));
        // 400 ms outlast the delay of 300, so the real answer comes in while its group is no
        // longer current.
        QTest::qWait(400); // the late answer reaches no group
        QVERIFY(!controller->hasPendingRequests());
    }
}

void ControllerTest::emptyGroupStaysOpen()
{
    Controller* controller = Controller::instance();
    controller->initializeRequest();
    // Sending a group without requests does nothing: the group stays open and can still be filled,
    // and nothing becomes pending.
    controller->sendRequests();
    QVERIFY(controller->hasOpenRequest());
    QVERIFY(!controller->hasPendingRequests());
    try {
        // A second group cannot be opened while one is open; this throws and does not replace the
        // first. The message is compared letter for letter.
        controller->initializeRequest();
        QFAIL("no error");
    } catch (const Vantel::Core::Error& e) {
        QCOMPARE(e.message(), QStringLiteral("Only one request can be inintialized at once."));
    }
    // Resetting drops the open group, so the next addRequest finds none. The controller pointer
    // from above must not be used after this, which is why instance() is called again.
    Controller::resetInstance();
    try {
        Controller::instance()->addRequest(settingsRequest());
        QFAIL("no error");
    } catch (const Vantel::Core::Error& e) {
        QCOMPARE(e.message(), QStringLiteral("Call InitializeRequest before AddRequest."));
    }
}

void ControllerTest::groupKeepsItsCredentialsOnRetry()
{
    Controller* controller = Controller::instance();
    QSignalSpy fault(controller, &Controller::transferFault);
    QSignalSpy complete(controller, &Controller::transferComplete);
    _Service->setFault(Fault::soapFault(QStringLiteral("Busy")).only(1));
    controller->initializeRequest();
    controller->addRequest(settingsRequest());
    // Changed between opening and sending: the group already took its credentials in
    // initializeRequest and keeps them for the first send and for the retry.
    controller->setCredentials(signIn(QStringLiteral("changed")));
    controller->sendRequests();
    QVERIFY(fault.wait(5000));
    controller->retryRequests(true);
    QVERIFY(complete.wait(5000)); // the old, good credentials were sent again
    // Index 1 is the retried envelope. It must carry the password from before the change.
    QVERIFY(_Received.value(1).contains(QStringLiteral("RolePassword=\"demopass\"")));
}

void ControllerTest::pendingDuringEvents()
{
    Controller* controller = Controller::instance();
    QList<bool> atSent, atComplete, atTransferComplete;
    // Records the state inside each signal, because a listener may base its own decision on it,
    // for example whether to hide a busy display.
    connect(controller, &Controller::requestSent, this, [&] { atSent << controller->hasPendingRequests(); });
    connect(controller, &Controller::transferComplete, this,
            [&] { atTransferComplete << controller->hasPendingRequests(); });
    _Service->setFault(Fault::delay(100).only(1));
    controller->initializeRequest([&] { atComplete << controller->hasPendingRequests(); });
    controller->addRequest(settingsRequest());
    controller->sendRequests();
    controller->sendRequest(languagesRequest(), {}); // waits behind the first
    QTRY_COMPARE_WITH_TIMEOUT(atTransferComplete.size(), 2, 5000);
    // A group in flight counts as pending, so the second entry is true although nothing waits
    // behind that group.
    QCOMPARE(atSent, (QList<bool>{true, true}));
    // Only the first group has a completion callback, hence one entry. It is true because the
    // languages group is still waiting.
    QCOMPARE(atComplete, QList<bool>{true});
    // The finished group is let go before the signal is raised. At the first signal the other
    // group is still waiting, which gives true; at the second nothing is left, which gives false.
    QCOMPARE(atTransferComplete, (QList<bool>{true, false}));
}

void ControllerTest::requestSentListenerMaySend()
{
    Controller* controller = Controller::instance();
    int answers = 0;
    bool sentFromListener = false;
    connect(controller, &Controller::requestSent, this, [&] {
        // The group sent from here raises requestSent again. Without this guard each send would
        // start another without end.
        if (sentFromListener)
            return;
        sentFromListener = true;
        // Sends from within the controller's own signal, while the first group is being sent. The
        // new group has to queue behind it; both are answered, with exactly one call each.
        controller->sendRequest(languagesRequest(), [&](const TransferRecord&) { ++answers; });
    });
    controller->sendRequest(settingsRequest(), [&](const TransferRecord&) { ++answers; });
    QTRY_COMPARE_WITH_TIMEOUT(answers, 2, 5000);
    QCOMPARE(_Received.size(), 2);
}

void ControllerTest::answerWithoutGroupIsIgnored()
{
    Controller* controller = Controller::instance();
    QSignalSpy complete(controller, &Controller::transferComplete);
    QSignalSpy fault(controller, &Controller::transferFault);
    // No group is in flight, so the fault has no receiver and is dropped without a signal. The
    // handler works synchronously, so the checks need no wait.
    controller->faultHandler(ServiceAccess::Event::ServiceFaultEvent(QStringLiteral("stray")));
    QCOMPARE(fault.size(), 0);
    QCOMPARE(complete.size(), 0);
}

void ControllerTest::settingsPostReloadsSettings()
{
    Controller* controller = Controller::instance();
    SettingManager& settings = SettingManager::instance();
    // Makes a changed setting, which is what the post request will carry.
    settings.setSetting(QStringLiteral("layoutStyle"), QStringLiteral("horizontal"));
    QSignalSpy loaded(&settings, &SettingManager::loadAppSettingComplete);
    QSignalSpy complete(controller, &Controller::transferComplete);
    controller->initializeRequest();
    // Adds to the controller's open group, so initializeRequest must come first. It adds two
    // requests, the post and then a load of the settings.
    settings.addSettingsPostRequest(103);
    // The list of changes is emptied when the request is added, before anything has been sent.
    QVERIFY(settings.changedSettings().isEmpty());
    controller->sendRequests();
    QVERIFY(complete.wait(5000));
    // The post stands before the load, so the settings read back already include the posted value.
    QCOMPARE(requestKinds(_Received.value(0)),
             (QStringList{"DeviceCredentials#", "SettingsPostRequest#2", "SettingsRequest#3"}));
    QVERIFY(_Received.value(0).contains(QStringLiteral("<Setting key=\"layoutStyle\" value=\"horizontal\"/>")));
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(settings.layoutStyle(), QStringLiteral("horizontal"));
}

// Runs on a core application without a display, but with the event loop that the network calls
// need.
QTEST_GUILESS_MAIN(ControllerTest)
#include "tst_Controller.moc"
