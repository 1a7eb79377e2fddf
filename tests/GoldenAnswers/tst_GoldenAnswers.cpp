// Golden answer pairs: for each case the stand-in content service's answer,
// as it comes over HTTP, and the records the data service reads from it, both
// compared with the files in tests/golden. A change of the stand-in or of the
// demo content shows in the answer; a change of the reading (SOAP client,
// data service, record list, record kinds) shows in the records.
//
// Re-record with GOLDEN_UPDATE=1 (see Support/Golden.h).

#include "Core/Utils/NumberText.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Service/DataService.h"
#include "ServiceAccess/Soap/SoapClient.h"
#include "ServiceAccess/Transfer/AppStringTableRequest.h"
#include "ServiceAccess/Transfer/EntireContentViewRequest.h"
#include "ServiceAccess/Transfer/EntireContentViewResponse.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "ServiceAccess/Transfer/SettingsRequest.h"
#include "ServiceAccess/Transfer/SettingsResponse.h"
#include "ServiceAccess/Transfer/StringTableResponse.h"
#include "ServiceAccess/TransferDataList.h"
#include "StandIn/ContentStandIn.h"
#include "Support/Credentials.h"
#include "Support/Files.h"
#include "Support/Golden.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Vantel::Pagora::ServiceAccess;
using namespace Vantel::Pagora::ServiceAccess::Transfer;
using Vantel::Core::Utils::NumberText;
using Vantel::Core::Xml::XmlElement;
using Vantel::Tests::compareGolden;
using Vantel::Tests::copyFolder;
using Vantel::Tests::signIn;
using Vantel::Tools::StandIn::ContentStandIn;
using Vantel::Tools::StandIn::ServiceShape;

using RequestMaker = std::function<TransferDataList::Record()>;
Q_DECLARE_METATYPE(RequestMaker)

namespace {

// The stand-in's own address changes from run to run; the golden files hold this instead.
const QString kServiceRoot = QStringLiteral("{serviceRoot}");

// The data service's trace lines (debug) stay off the console; warnings, such
// as the differences found, go on to the test's own handler.
QtMessageHandler g_testHandler = nullptr;
void withoutTrace(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && g_testHandler)
        g_testHandler(type, context, message);
}

QString golden(const QString& fileName)
{
    return QStringLiteral(GOLDEN_ANSWERS_DIR "/") + fileName;
}

QString number(double value)
{
    return NumberText::toText(value);
}

QString date(const std::optional<QDateTime>& value)
{
    return value ? value->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QStringLiteral("none");
}

// One line per field, nested parts indented by two spaces.
class Dump
{
public:
    void line(int depth, const QString& text)
    {
        _Text += QString(depth * 2, QLatin1Char(' ')) + text + QLatin1Char('\n');
    }
    void field(int depth, const QString& name, const QString& value)
    {
        line(depth, name + QStringLiteral(": ") + value);
    }
    QString text() const { return _Text; }

private:
    QString _Text;
};

// The `key` and `value` children of a string table or the settings, as the managers read them.
void keyValues(Dump& dump, const XmlElement& element)
{
    dump.field(1, QStringLiteral("entries"), QString::number(element.childCount()));
    for (const XmlElement& entry : element.children())
        dump.line(2,
            entry.attributeText(QStringLiteral("key")) + QStringLiteral(" = ")
                + entry.attributeText(QStringLiteral("value")));
}

void contentItem(Dump& dump, const XmlElement& item)
{
    const std::unique_ptr<Objects::Content> content = Objects::Content::fromXML(item);
    dump.line(2, QStringLiteral("content ") + number(content->contentId()));
    dump.field(3, QStringLiteral("parentId"), number(content->parentId()));
    dump.field(3, QStringLiteral("position"), number(content->position()));
    dump.field(3, QStringLiteral("isActive"), content->isActive() ? QStringLiteral("true") : QStringLiteral("false"));
    dump.field(3, QStringLiteral("validFrom"), date(content->validFrom()));
    dump.field(3, QStringLiteral("validTo"), date(content->validTo()));
    dump.field(3, QStringLiteral("restrictTo"), content->restrictTo().value_or(QStringLiteral("none")));
    dump.field(3, QStringLiteral("type"), content->type().value_or(QStringLiteral("none")));
    dump.field(3, QStringLiteral("data"), content->data().toString());
}

// The records as the product reads them, through the accessors of their kinds.
QString recordsText(const TransferDataList& list, const QString& serviceRoot)
{
    Dump dump;
    dump.field(0, QStringLiteral("records"), QString::number(list.length()));
    for (const TransferDataList::Record& record : list) {
        dump.line(0, QStringLiteral("record ") + record->TransferDataKey());
        dump.field(1, QStringLiteral("RequestId"), number(record->RequestId()));
        if (auto view = std::dynamic_pointer_cast<EntireContentViewResponse>(record)) {
            dump.field(1, QStringLiteral("LanguageId"), number(view->LanguageId()));
            const XmlElement contents = view->ContentsXML();
            dump.field(1, QStringLiteral("contents"), QString::number(contents.childCount()));
            for (const XmlElement& item : contents.children())
                contentItem(dump, item);
            const XmlElement media = view->MediaItemsXML();
            dump.field(1, QStringLiteral("media items"), QString::number(media.childCount()));
            for (const XmlElement& item : media.children())
                dump.line(2,
                    QStringLiteral("%1 %2: type %3, %4 bytes")
                        .arg(item.name(), item.attributeText(QStringLiteral("MediaItemId")),
                            item.attributeText(QStringLiteral("MediaItemTypeId")),
                            item.attributeText(QStringLiteral("Size"))));
        } else if (auto strings = std::dynamic_pointer_cast<StringTableResponse>(record)) {
            dump.field(1, QStringLiteral("LoadedLanguageId"), number(strings->LoadedLanguageId()));
            keyValues(dump, strings->ToXML());
        } else if (std::dynamic_pointer_cast<SettingsResponse>(record)) {
            keyValues(dump, record->ToXML());
        } else {
            // A kind without its own part here (an ErrorResponse, say): its attributes.
            for (const auto& [name, value] : record->ToXML().attributes())
                if (name != QStringLiteral("RequestId"))
                    dump.field(1, name, value);
        }
    }
    return dump.text().replace(serviceRoot, kServiceRoot);
}

} // namespace

class GoldenAnswersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void answerAndRecords_data();
    void answerAndRecords();

private:
    // The answer body the stand-in sends for the envelope, as the SOAP client would ask for it.
    void fetchAnswer(const XmlElement& envelope, QByteArray* answer);
    // The records the data service reads from the stand-in's answer to the envelope.
    void readRecords(const XmlElement& envelope, TransferDataList* records);

    std::unique_ptr<QTemporaryDir> _Folder;
    std::unique_ptr<ContentStandIn> _Service;
};

void GoldenAnswersTest::init()
{
    _Folder = std::make_unique<QTemporaryDir>();
    QVERIFY(_Folder->isValid());
    QVERIFY(copyFolder(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), _Folder->path()));
    _Service = std::make_unique<ContentStandIn>(_Folder->path());
    QVERIFY(_Service->listen());
    g_testHandler = qInstallMessageHandler(withoutTrace);
}

void GoldenAnswersTest::cleanup()
{
    qInstallMessageHandler(g_testHandler);
    Service::DataService::resetInstance();
    _Service.reset();
    _Folder.reset();
}

void GoldenAnswersTest::fetchAnswer(const XmlElement& envelope, QByteArray* answer)
{
    Soap::SoapClient client;
    client.setWsdl(_Service->wsdlUrl());
    QSignalSpy loaded(&client, &Soap::SoapClient::loaded);
    client.loadWsdl();
    QVERIFY(loaded.wait(5000));
    const Soap::SoapDescription& description = *client.description();
    const Soap::SoapOperation operation = description.operations.value(ServiceShape::operationName());
    QVERIFY(!operation.name.isEmpty());

    QNetworkRequest request { QUrl(description.endpoint) };
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/xml; charset=utf-8"));
    request.setRawHeader("SOAPAction", QByteArray("\"") + operation.soapAction.toUtf8() + "\"");
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.post(
        request, Soap::SoapClient::envelope(description, operation, { { QString(), envelope.toString() } })));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(5000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    *answer = reply->readAll().replace(_Service->serviceRoot().toUtf8(), kServiceRoot.toUtf8());
}

void GoldenAnswersTest::readRecords(const XmlElement& envelope, TransferDataList* records)
{
    Service::DataService* service = Service::DataService::instance();
    QSignalSpy responses(service, &Service::DataService::serviceResponse);
    QSignalSpy faults(service, &Service::DataService::serviceFault);
    service->processXmlRequest(envelope, _Service->wsdlUrl(), 10);
    QTRY_COMPARE_WITH_TIMEOUT(responses.size() + faults.size(), 1, 5000);
    QCOMPARE(faults.size(), 0);
    *records = TransferDataList(responses.first().first().value<Event::ServiceResponseEvent>().ResponseData);
}

void GoldenAnswersTest::answerAndRecords_data()
{
    QTest::addColumn<RequestMaker>("request");
    QTest::addColumn<bool>("structureShape");
    QTest::addColumn<QString>("name");

    QTest::newRow("content view, German")
        << RequestMaker([] { return std::make_shared<EntireContentViewRequest>(103, 1); }) << false
        << QStringLiteral("content-view-de");
    QTest::newRow("string table, English") << RequestMaker([] { return std::make_shared<AppStringTableRequest>(2); })
                                           << false << QStringLiteral("string-table-en");
    QTest::newRow("settings") << RequestMaker([] { return std::make_shared<SettingsRequest>(103); }) << false
                              << QStringLiteral("settings");
    // The other shape of description: the result comes as a structure.
    QTest::newRow("settings, result as a structure")
        << RequestMaker([] { return std::make_shared<SettingsRequest>(103); }) << true
        << QStringLiteral("settings-structure");
}

void GoldenAnswersTest::answerAndRecords()
{
    QFETCH(RequestMaker, request);
    QFETCH(bool, structureShape);
    QFETCH(QString, name);
    if (structureShape)
        _Service->setShape(ServiceShape::alternative());

    TransferDataList requests;
    requests.append(signIn());
    const TransferDataList::Record record = request();
    record->setRequestId(1);
    requests.append(record);
    const XmlElement envelope = requests.toXml();

    QByteArray answer;
    fetchAnswer(envelope, &answer);
    if (QTest::currentTestFailed())
        return;
    TransferDataList records;
    readRecords(envelope, &records);
    if (QTest::currentTestFailed())
        return;

    // Both are compared before either fails the test, so that a run shows every difference.
    const bool sameAnswer = compareGolden(answer, golden(name + QStringLiteral(".answer.xml")));
    const bool sameRecords
        = compareGolden(recordsText(records, _Service->serviceRoot()), golden(name + QStringLiteral(".records.txt")));
    QVERIFY2(sameAnswer, "the stand-in's answer differs from the recorded one");
    QVERIFY2(sameRecords, "the records read differ from the expected ones");
}

QTEST_GUILESS_MAIN(GoldenAnswersTest)
#include "tst_GoldenAnswers.moc"
