#include "StandIn/ContentStandIn.h"
#include "StandIn/SoapMessage.h"
#include "Support/Files.h"

#include "Core/Xml/XmlElement.h"

#include <QtTest>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

using Vantel::Core::Xml::XmlElement;
using namespace Vantel::Tools::StandIn;
using Vantel::Tests::copyFolder;

// Qt Test carries column values in a QVariant, so these types must be known to the meta-type
// system before addColumn() and QFETCH can use them. The macro has to stand outside any namespace
// and needs the full names.
Q_DECLARE_METATYPE(Vantel::Tools::StandIn::Fault)
Q_DECLARE_METATYPE(Vantel::Tools::StandIn::ServiceShape)
Q_DECLARE_METATYPE(Vantel::Tools::StandIn::SoapVersion)

namespace {

// The record that opens a group of requests and identifies the app. It has no RequestId and gets
// no response of its own, which is why the requests in these tests count from 2. refusals()
// replaces it with faulty variants.
const QString kCredentials =
    QStringLiteral("<DeviceCredentials ApplicationKey=\"App\" AppId=\"103\" RolePassword=\"demopass\" OS=\"Linux 6\" "
                   "Version=\"3.1.483\" DeviceIdentifier=\"device-1\"/>");

// A copy of what the tests need from a network reply, so that nothing depends on the QNetworkReply
// after send() has let it go.
struct Reply
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    // Stays 0 when no HTTP answer came at all; the tests for dropped and abandoned calls compare
    // with that.
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

// The element children of `parent` whose local name is `name`, at any depth.
QList<XmlElement> descendants(const XmlElement& parent, const QString& name)
{
    // Matches come in document order, an element before those inside it. The parent itself is not
    // among them, so searching an element for others of its own name finds the inner ones only.
    QList<XmlElement> found;
    for (const XmlElement& child : parent.children()) {
        if (child.localName() == name)
            found.append(child);
        // The search goes on inside an element that has matched, so nested elements of the same
        // name are found as well.
        found += descendants(child, name);
    }
    return found;
}

} // namespace

// Qt Test calls the private slots in the order of their declaration, with initTestCase() first and
// cleanupTestCase() last. A _data slot is called before its test and is not a test itself.
class StandInTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void description_data();
    void description();
    void callAnswersEveryRecordFromTheFolder();
    void resultShapes_data();
    void resultShapes();
    void refusals_data();
    void refusals();
    void badCallsGetSoapFaults_data();
    void badCallsGetSoapFaults();
    void postsAreKept();
    void faults_data();
    void faults();
    void faultForTheNextCallsOnly();
    void delayedAnswer();
    void faultsOfDescriptionAndImagesStayThere();
    void images_data();
    void images();
    void imageCropTakesTheRightPart();

private:
    // Returns a server that is already listening; it ends with the pointer, so each test holds it
    // until its last request.
    std::unique_ptr<ContentStandIn> start(const ServiceShape& shape = {});
    Reply send(const QNetworkRequest& request, const QByteArray& verb, const QByteArray& body = {});
    Reply get(const QUrl& url) { return send(QNetworkRequest(url), "GET"); }
    // The action has three forms: the word "default" stands for the action of the server's own
    // shape, a null array leaves the SOAP 1.1 header out, and any other text is sent as it is.
    Reply soapCall(const ContentStandIn& standIn, const QString& records,
                   SoapVersion version = SoapVersion::Soap11, const QByteArray& action = "default");
    // The request records of a successful call's answer.
    XmlElement answerOf(const Reply& reply, const ServiceShape& shape = {});
    XmlElement data(const QString& records) { return XmlElement::parse(QStringLiteral("<Data>") + records + QStringLiteral("</Data>")); }

    // Lives as long as the test object and removes the folder when it goes. All servers of a run
    // read and write here.
    QTemporaryDir _Folder;
    QNetworkAccessManager* _Network = nullptr;
};

void StandInTest::initTestCase()
{
    // A check that fails in initTestCase() keeps the tests from running, which is right here,
    // since they all depend on this folder.
    QVERIFY(_Folder.isValid());
    // A copy of the demo content, so that posts land in a folder of the test.
    QVERIFY(copyFolder(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), _Folder.path()));
    // A log copied along with the demo content would add lines of its own, and postsAreKept()
    // counts the lines.
    QFile::remove(QDir(_Folder.path()).filePath(QStringLiteral("client-data.log")));

    // A picture of our own whose halves tell a crop apart: red left, blue right.
    QImage halves(200, 100, QImage::Format_RGB32);
    // Everything is red first, then columns 100 to 199 turn blue, so the border lies exactly
    // between x = 99 and x = 100. imageCropTakesTheRightPart() relies on that place.
    halves.fill(Qt::red);
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x)
            halves.setPixelColor(x, y, Qt::blue);
    // PNG keeps the colours exactly, so the crop test can compare pixels without a tolerance.
    QVERIFY(halves.save(QDir(_Folder.path()).filePath(QStringLiteral("media/halves.png"))));
    QFile media(QDir(_Folder.path()).filePath(QStringLiteral("media.xml")));
    QVERIFY(media.open(QIODevice::ReadOnly));
    // The whole list is read into memory and the file closed before it is opened again for
    // writing, because Truncate empties it at once.
    XmlElement items = XmlElement::parse(media.readAll());
    media.close();
    XmlElement entry = items.appendElement(QStringLiteral("MediaItem"));
    // The id under which the image tests ask for this picture.
    entry.setAttribute(QStringLiteral("MediaItemId"), QStringLiteral("9001"));
    entry.setAttribute(QStringLiteral("MediaItemTypeId"), QStringLiteral("1"));
    entry.setAttribute(QStringLiteral("file"), QStringLiteral("media/halves.png"));
    QVERIFY(media.open(QIODevice::WriteOnly | QIODevice::Truncate));
    media.write(items.toUtf8());
    media.close();

    _Network = new QNetworkAccessManager(this);
}

void StandInTest::cleanupTestCase()
{
    // Deleted by hand and not left to the parent, and set to null so that no later code meets a
    // stale pointer.
    delete _Network;
    _Network = nullptr;
}

std::unique_ptr<ContentStandIn> StandInTest::start(const ServiceShape& shape)
{
    auto standIn = std::make_unique<ContentStandIn>(_Folder.path());
    // Set before listen(), so the first request already meets the wanted shape.
    standIn->setShape(shape);
    // QVERIFY cannot be used in a function that returns a value, because it leaves with a plain
    // return. Without a server no test makes sense, so the run ends here.
    if (!standIn->listen())
        qFatal("the stand-in cannot listen");
    return standIn;
}

// Turns the asynchronous request into a plain call: a local event loop runs until the reply is
// finished or 20 seconds have passed.
Reply StandInTest::send(const QNetworkRequest& request, const QByteArray& verb, const QByteArray& body)
{
    QNetworkReply* reply = _Network->sendCustomRequest(request, verb, body);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop is the context of the timer, so a timer still pending disappears with the loop when
    // the reply came earlier.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit); // only against a hang
    // A reply may be finished already. Its signal would then not come again, and the loop would
    // sit until the timeout.
    if (!reply->isFinished())
        loop.exec();
    Reply result;
    // Asked a second time because the loop ends in two ways, and only this tells a finished reply
    // from an expired timer.
    if (!reply->isFinished()) {
        reply->abort();
        result.error = QNetworkReply::UnknownNetworkError;
        result.body = "(no answer in time)";
    } else {
        result.error = reply->error();
        // Without an HTTP answer the attribute is not set, and toInt() turns that into 0.
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        // A reply that failed can be closed already, and reading from it would only give a
        // warning.
        if (reply->isOpen())
            result.body = reply->readAll();
    }
    reply->deleteLater();
    return result;
}

// Builds the envelope a client would send, taking the namespace, parameter name and action from
// the server's current shape. A changed shape therefore needs no change here.
Reply StandInTest::soapCall(const ContentStandIn& standIn, const QString& records, SoapVersion version,
                            const QByteArray& action)
{
    const ServiceShape& shape = standIn.shape();
    // The prefixes env and op are free choices of this client; what counts is the namespace each
    // one is bound to.
    XmlElement envelope = XmlElement::create(QStringLiteral("env:Envelope"));
    envelope.setAttribute(QStringLiteral("xmlns:env"), SoapMessage::envelopeNamespace(version));
    XmlElement call = envelope.appendElement(QStringLiteral("env:Body")).appendElement(QStringLiteral("op:ProcessXmlRequest"));
    call.setAttribute(QStringLiteral("xmlns:op"), shape.targetNamespace);
    // The records go in as text, so their angle brackets are escaped. The envelope stays
    // well-formed even when a test passes broken records on purpose.
    call.appendElement(QStringLiteral("op:") + shape.parameterName).setText(records);

    QNetworkRequest request(standIn.endpointUrl());
    const QByteArray soapAction = action == "default" ? shape.soapAction().toUtf8() : action;
    // The two versions carry the action in different places: SOAP 1.1 in a header of its own, SOAP
    // 1.2 as a parameter of the content type.
    if (version == SoapVersion::Soap11) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
        // Only a null array omits the header. An empty but non-null one would still send a pair of
        // quotes.
        if (!action.isNull())
            request.setRawHeader("SOAPAction", '"' + soapAction + '"');
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/soap+xml; charset=utf-8; action=\"") + soapAction + '"');
    }
    return send(request, "POST", envelope.toUtf8());
}

// Unwraps an answer in two steps, first the envelope, then the XML that sits as text in the result
// element. Any failure on the way gives a null element, so callers check isNull() before they look
// further.
XmlElement StandInTest::answerOf(const Reply& reply, const ServiceShape& shape)
{
    if (reply.error != QNetworkReply::NoError || reply.status != 200) {
        // Prints the raw reply, as the null element returned next tells the caller nothing about
        // the cause.
        qWarning() << "call failed:" << reply.error << reply.status << reply.body;
        return {};
    }
    const QList<XmlElement> results = descendants(XmlElement::parse(reply.body), shape.resultName);
    // No result and more than one are both treated as a failed call.
    if (results.size() != 1)
        return {};
    // In the structure shape the text lies one level deeper, in RequestResult; otherwise it is in
    // the result element itself.
    const XmlElement holder = shape.resultAsStructure ? results.first().firstChild(QStringLiteral("RequestResult")) : results.first();
    // Whitespace is kept, as the content-service client reads it.
    return XmlElement::parse(holder.text(), {true});
}

// The two rows differ in everything a client might wrongly take for fixed: prefixes, the case of
// the query, the type of the result, and the number of bindings, two or one.
void StandInTest::description_data()
{
    QTest::addColumn<ServiceShape>("shape");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("resultType");
    QTest::addColumn<int>("bindings");
    QTest::newRow("as .NET publishes it") << ServiceShape() << QStringLiteral("WSDL") << QStringLiteral("s:string") << 2;
    // ... and with WSDL elements in the default namespace, "xsd" for the schema.
    QTest::newRow("other shape, lower-case query") << ServiceShape::alternative() << QStringLiteral("wsdl")
                                                   << QStringLiteral("tns:XmlRequestResult") << 1;
}

void StandInTest::description()
{
    QFETCH(ServiceShape, shape);
    QFETCH(QString, query);
    QFETCH(QString, resultType);
    QFETCH(int, bindings);
    auto standIn = start(shape);
    QUrl url = standIn->endpointUrl();
    url.setQuery(query);
    const Reply reply = get(url);
    QCOMPARE(reply.status, 200);
    QVERIFY(reply.contentType.startsWith("text/xml"));
    // Requests for the description have a counter of their own and must not appear as calls.
    QCOMPARE(standIn->descriptionRequestCount(), 1);
    QCOMPARE(standIn->callCount(), 0);

    const XmlElement wsdl = XmlElement::parse(reply.body);
    QVERIFY(!wsdl.isNull());
    QCOMPARE(wsdl.localName(), QStringLiteral("definitions"));
    // Checked by namespace and not by prefix, because the two shapes write the same element
    // differently.
    QCOMPARE(SoapMessage::namespaceUri(wsdl), QStringLiteral("http://schemas.xmlsoap.org/wsdl/"));
    QCOMPARE(wsdl.attributeText(QStringLiteral("targetNamespace")), shape.targetNamespace);

    // Wrapped input and output elements of the schema.
    const QList<XmlElement> elements = descendants(wsdl, QStringLiteral("element"));
    // Finds a schema element by its name attribute and returns a null element if there is none,
    // which the check on RequestResult below makes use of.
    auto element = [&](const QString& name) {
        for (const XmlElement& e : elements)
            if (e.attributeText(QStringLiteral("name")) == name)
                return e;
        return XmlElement();
    };
    const XmlElement input = element(QStringLiteral("ProcessXmlRequest"));
    QVERIFY(!input.isNull());
    // The search leaves out the input element itself, so the one match must be its parameter.
    const QList<XmlElement> parameters = descendants(input, QStringLiteral("element"));
    QCOMPARE(parameters.size(), 1);
    QCOMPARE(parameters.first().attributeText(QStringLiteral("name")), shape.parameterName);
    QCOMPARE(parameters.first().attributeText(QStringLiteral("type")), shape.schemaPrefix + QStringLiteral(":string"));
    const QList<XmlElement> results = descendants(element(QStringLiteral("ProcessXmlRequestResponse")), QStringLiteral("element"));
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first().attributeText(QStringLiteral("name")), shape.resultName);
    QCOMPARE(results.first().attributeText(QStringLiteral("type")), resultType);
    // Both sides are negations: RequestResult has to be declared exactly when the result is a
    // structure.
    QCOMPARE(element(QStringLiteral("RequestResult")).isNull(), !shape.resultAsStructure);

    // Searching by local name collects the abstract operation, those in the bindings and the SOAP
    // extension elements alike.
    const QList<XmlElement> operations = descendants(wsdl, QStringLiteral("operation"));
    int soapActions = 0;
    for (const XmlElement& operation : operations) {
        // Some of these elements have no name attribute. value_or() lets them pass, while a wrong
        // name still fails.
        QCOMPARE(operation.attribute(QStringLiteral("name")).value_or(QStringLiteral("ProcessXmlRequest")),
                 QStringLiteral("ProcessXmlRequest"));
        // Only the SOAP extension elements carry this attribute. Counting them shows that each
        // binding states the action once.
        if (operation.hasAttribute(QStringLiteral("soapAction"))) {
            QCOMPARE(operation.attributeText(QStringLiteral("soapAction")), shape.soapAction());
            ++soapActions;
        }
    }
    QCOMPARE(soapActions, bindings);
    QCOMPARE(descendants(wsdl, QStringLiteral("binding")).size(), 2 * bindings); // wsdl:binding + soap:binding
    const QList<XmlElement> addresses = descendants(wsdl, QStringLiteral("address"));
    QCOMPARE(addresses.size(), bindings);
    // A client posts to the address it reads here, so it must be the running server's own and not
    // a fixed one from a template.
    for (const XmlElement& address : addresses)
        QCOMPARE(address.attributeText(QStringLiteral("location")), standIn->endpointUrl().toString());
}

// One call with thirteen requests, numbered 2 to 14 without a gap. The checks below rely on that:
// the response at index i belongs to request i + 2.
void StandInTest::callAnswersEveryRecordFromTheFolder()
{
    auto standIn = start();
    const QString records = kCredentials
        + QStringLiteral("<ClearSessionRequest RequestId=\"2\"/>"
                         "<SettingsRequest RequestId=\"3\"/>"
                         "<MapDisplayDataStatusRequest RequestId=\"4\"/>"
                         "<TimetableRequest RequestId=\"5\" Type=\"School.TimeTable\"/>"
                         "<TimetableRequest RequestId=\"6\" Type=\"School.TimeTableChanges\"/>"
                         "<TimetableRequest RequestId=\"7\" Type=\"School.TimeTableSubstitution\"/>"
                         "<AppLanguageListRequest RequestId=\"8\"/>"
                         "<AppStringTableRequest RequestId=\"9\" LanguageId=\"1\"/>"
                         "<EntireContentViewRequest RequestId=\"10\" AppId=\"103\" LanguageId=\"2\"/>"
                         "<WeatherRequest RequestId=\"11\" Location=\"Wendelau-Nord\"/>"
                         "<TimetableRequest RequestId=\"12\" Type=\"School.Other\"/>"
                         "<AppStringTableRequest RequestId=\"13\" LanguageId=\"7\"/>"
                         "<UnheardOfRequest RequestId=\"14\"/>");
    const QString sent = QStringLiteral("<Data>") + records + QStringLiteral("</Data>");
    const XmlElement answer = answerOf(soapCall(*standIn, sent));
    QVERIFY(!answer.isNull());
    QCOMPARE(standIn->callCount(), 1);
    // The text must come out of the envelope exactly as it went in, although it was escaped on the
    // way.
    QCOMPARE(standIn->lastRequestText(), sent);
    QCOMPARE(standIn->lastSoapAction(), standIn->shape().soapAction().toUtf8());

    // One name for each request, in the same order. The last two requests cannot be answered, and
    // each gets its own ErrorResponse without spoiling the rest of the group.
    const QStringList expected = {
        "SuccessResponse", "SettingsResponse", "MapDisplayDataStatusResponse", "TimetableResponse",
        "TimetableResponse", "TimetableResponse", "LanguageListResponse", "StringTableResponse",
        "EntireContentViewResponse", "WeatherResponse", "TimetableResponse", "ErrorResponse", "ErrorResponse"};
    const QList<XmlElement> responses = answer.children();
    QCOMPARE(responses.size(), expected.size());
    for (int i = 0; i < responses.size(); ++i) {
        QCOMPARE(responses[i].name(), expected[i]);
        QCOMPARE(responses[i].attributeText(QStringLiteral("RequestId")), QString::number(i + 2));
    }
    // The answer is compact: no text between the records (a content item
    // must hold exactly one node, its data).
    QCOMPARE(answer.toString(), XmlElement::parse(answer.toString()).toString());
    // Walks the raw nodes, where whitespace between two records would show up as a text node.
    // answerOf() keeps whitespace when parsing, otherwise this check could not fail.
    for (pugi::xml_node node = answer.node().first_child(); node; node = node.next_sibling())
        QCOMPARE(int(node.type()), int(pugi::node_element));

    const XmlElement settings = responses[1];
    QString imageServiceUrl;
    for (const XmlElement& setting : settings.children())
        if (setting.attributeText(QStringLiteral("key")) == QStringLiteral("imageServiceURL"))
            imageServiceUrl = setting.attributeText(QStringLiteral("value"));
    QCOMPARE(imageServiceUrl, standIn->imageServiceUrl().toString());

    QCOMPARE(responses[2].children(QStringLiteral("MapDisplayDataStatus")).size(), 2);
    QCOMPARE(responses[3].attributeText(QStringLiteral("Type")), QStringLiteral("School.TimeTable"));
    // Only the presence of entries is checked, not their number, so the demo timetable can grow.
    QVERIFY(responses[3].firstChild(QStringLiteral("Timetable")).children(QStringLiteral("TimetableEntry")).size() > 0);
    QVERIFY(!responses[3].attributeText(QStringLiteral("Timestamp")).isEmpty());
    QVERIFY(!responses[4].firstChild(QStringLiteral("TimetableChanges")).isNull());
    QCOMPARE(responses[5].attributeText(QStringLiteral("Type")), QStringLiteral("School.TimeTableSubstitution"));
    QVERIFY(!responses[5].firstChild(QStringLiteral("TimetableChanges")).isNull());

    const QList<XmlElement> languages = responses[6].children();
    // The order counts too: language 1 comes first, and its id is the one used for the string
    // table below.
    QCOMPARE(languages.size(), 2);
    QCOMPARE(languages[0].attributeText(QStringLiteral("Key")), QStringLiteral("DE"));
    QCOMPARE(languages[0].attributeText(QStringLiteral("LanguageId")), QStringLiteral("1"));
    QCOMPARE(languages[1].attributeText(QStringLiteral("Key")), QStringLiteral("EN"));

    const XmlElement strings = responses[7];
    QCOMPARE(strings.attributeText(QStringLiteral("LoadedLanguageId")), QStringLiteral("1"));
    QString yes;
    for (const XmlElement& entry : strings.children())
        if (entry.attributeText(QStringLiteral("key")) == QStringLiteral("Dialog_Yes"))
            yes = entry.attributeText(QStringLiteral("value"));
    // Request 9 asked for language 1, whose key is DE, so the text must be the German one.
    QCOMPARE(yes, QStringLiteral("Ja"));

    const XmlElement view = responses[8];
    QCOMPARE(view.attributeText(QStringLiteral("LanguageId")), QStringLiteral("2"));
    QCOMPARE(view.children(QStringLiteral("Contents")).size(), 1);
    QCOMPARE(view.children(QStringLiteral("MediaItems")).size(), 1);
    // Collected over the whole loop: at least one content item must have the parent -1 and hold a
    // Page, as the entry point of the content.
    bool rootPage = false;
    for (const XmlElement& item : view.firstChild(QStringLiteral("Contents")).children()) {
        QCOMPARE(item.name(), QStringLiteral("ContentItem"));
        // Exactly one node below each item; a second one, even mere whitespace, fails.
        QVERIFY(item.node().first_child() && !item.node().first_child().next_sibling());
        rootPage = rootPage
            || (item.attributeText(QStringLiteral("parentId")) == QStringLiteral("-1")
                && item.firstChild().name() == QStringLiteral("Page"));
    }
    QVERIFY(rootPage);
    const QList<XmlElement> media = view.firstChild(QStringLiteral("MediaItems")).children();
    // A lower bound, since initTestCase() has added a picture to the list of the demo content.
    QVERIFY(media.size() >= 12);
    for (const XmlElement& item : media) {
        QVERIFY(!item.hasAttribute(QStringLiteral("file")));
        QVERIFY(item.attributeText(QStringLiteral("MediaItemTypeId")).toInt() > 0);
        // The size must match the file on disk, so it cannot be a number that was merely noted
        // down in the list.
        if (item.attributeText(QStringLiteral("MediaItemId")) == QStringLiteral("5001"))
            QCOMPARE(item.attributeText(QStringLiteral("Size")).toLongLong(),
                     QFileInfo(QDir(_Folder.path()).filePath(QStringLiteral("media/road.png"))).size());
    }

    // The place named in the request comes back as the name of the city.
    QCOMPARE(responses[9].firstChild(QStringLiteral("Content")).firstChild(QStringLiteral("Weather"))
                 .firstChild(QStringLiteral("City")).firstChild(QStringLiteral("Name")).text(),
             QStringLiteral("Wendelau-Nord"));
    QCOMPARE(responses[9].children(QStringLiteral("Content")).size(), 1);
    // An unknown timetable type is no error: the response repeats the type and is empty. Language
    // 7 and an unknown request, in contrast, give error codes.
    QCOMPARE(responses[10].attributeText(QStringLiteral("Type")), QStringLiteral("School.Other"));
    QCOMPARE(responses[10].childCount(), 0);
    QCOMPARE(responses[11].attributeText(QStringLiteral("Code")), QStringLiteral("ContentNotFound"));
    QCOMPARE(responses[12].attributeText(QStringLiteral("Code")), QStringLiteral("UnknownRequest"));
}

// The structure shape is tried with SOAP 1.1 only; its description offers a single binding, as
// description_data() shows.
void StandInTest::resultShapes_data()
{
    QTest::addColumn<ServiceShape>("shape");
    QTest::addColumn<SoapVersion>("version");
    QTest::newRow("text result, SOAP 1.1") << ServiceShape() << SoapVersion::Soap11;
    QTest::newRow("text result, SOAP 1.2") << ServiceShape() << SoapVersion::Soap12;
    QTest::newRow("structure result, SOAP 1.1") << ServiceShape::alternative() << SoapVersion::Soap11;
}

void StandInTest::resultShapes()
{
    QFETCH(ServiceShape, shape);
    QFETCH(SoapVersion, version);
    auto standIn = start(shape);
    const Reply reply = soapCall(*standIn, QStringLiteral("<Data>") + kCredentials + QStringLiteral("<ClearSessionRequest RequestId=\"2\"/></Data>"), version);
    QCOMPARE(reply.status, 200);
    // Only the media type before the semicolon is compared, so parameters such as the character
    // set may differ.
    QVERIFY(reply.contentType.startsWith(SoapMessage::contentType(version).split(';').first()));
    // The answer must use the envelope of the version that was asked, not a fixed one.
    QCOMPARE(SoapMessage::namespaceUri(XmlElement::parse(reply.body)), SoapMessage::envelopeNamespace(version));
    const XmlElement answer = answerOf(reply, shape);
    QVERIFY(!answer.isNull());
    // An exact comparison of the text: one response, no whitespace, and nothing for the
    // credentials.
    QCOMPARE(answer.toString(), QStringLiteral("<Data><SuccessResponse RequestId=\"2\"/></Data>"));
}

// An empty code marks the row that must be accepted. The others fail either at the password, with
// LoginInvalid, or at finding the app, with ContentNotFound.
void StandInTest::refusals_data()
{
    QTest::addColumn<QString>("credentials");
    QTest::addColumn<QString>("code");
    QTest::newRow("wrong role password") << QStringLiteral("<DeviceCredentials AppId=\"103\" RolePassword=\"demopas\"/>")
                                         << QStringLiteral("LoginInvalid");
    QTest::newRow("no role password") << QStringLiteral("<DeviceCredentials AppId=\"103\"/>") << QStringLiteral("LoginInvalid");
    QTest::newRow("no credentials") << QString() << QStringLiteral("LoginInvalid");
    QTest::newRow("unknown app id") << QStringLiteral("<DeviceCredentials AppId=\"104\" RolePassword=\"demopass\"/>")
                                    << QStringLiteral("ContentNotFound");
    QTest::newRow("unknown identifier") << QStringLiteral("<DeviceCredentials AppIdentifier=\"fahrschule\" RolePassword=\"demopass\"/>")
                                        << QStringLiteral("ContentNotFound");
    // The password is right here, so the refusal comes from the missing app alone.
    QTest::newRow("neither id nor identifier") << QStringLiteral("<DeviceCredentials RolePassword=\"demopass\"/>")
                                               << QStringLiteral("ContentNotFound");
    // The textual identifier is enough in place of the numeric AppId.
    QTest::newRow("identifier and password") << QStringLiteral("<DeviceCredentials AppIdentifier=\"fahrschule-wendelau\" RolePassword=\"demopass\"/>")
                                             << QString();
}

void StandInTest::refusals()
{
    QFETCH(QString, credentials);
    QFETCH(QString, code);
    auto standIn = start();
    const XmlElement answer = answerOf(soapCall(*standIn, QStringLiteral("<Data>") + credentials
                                                               + QStringLiteral("<SettingsRequest RequestId=\"2\"/>"
                                                                                "<AppLanguageListRequest RequestId=\"3\"/></Data>")));
    QVERIFY(!answer.isNull());
    if (code.isEmpty()) {
        // An accepted group gets both responses; a refused one gets a single ErrorResponse in
        // place of both.
        QCOMPARE(answer.childCount(), 2);
        QCOMPARE(answer.firstChild().name(), QStringLiteral("SettingsResponse"));
        return;
    }
    // A refusal of the whole group: one ErrorResponse and nothing else.
    QCOMPARE(answer.toString(), QStringLiteral("<Data><ErrorResponse Code=\"%1\"/></Data>").arg(code));
}

// The last column is a fragment of the fault text, enough to tell the reasons apart without fixing
// the full wording.
void StandInTest::badCallsGetSoapFaults_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<QString>("faultString");
    const QString good = QStringLiteral("<Data>") + kCredentials + QStringLiteral("</Data>");
    QTest::newRow("wrong SOAPAction") << good << QByteArray("urn:other") << QStringLiteral("SOAPAction: urn:other");
    // The null action makes soapCall() leave the header out. The fault text then shows nothing
    // between the colon and the full stop.
    QTest::newRow("no SOAPAction") << good << QByteArray() << QStringLiteral("SOAPAction: .");
    // The records break off in the middle of a tag. As soapCall() escapes them, the envelope is
    // still sound and the fault concerns the parameter only.
    QTest::newRow("parameter no XML") << QStringLiteral("<Data><Settings") << QByteArray("default")
                                      << QStringLiteral("not well-formed");
    QTest::newRow("records not in Data") << QStringLiteral("<Request/>") << QByteArray("default")
                                         << QStringLiteral("element Data, not Request");
}

void StandInTest::badCallsGetSoapFaults()
{
    QFETCH(QString, body);
    QFETCH(QByteArray, action);
    QFETCH(QString, faultString);
    auto standIn = start();
    const Reply reply = soapCall(*standIn, body, SoapVersion::Soap11, action);
    // A bad call is answered with HTTP 500 and a fault, while a refused login in refusals() is a
    // normal answer with status 200.
    QCOMPARE(reply.status, 500);
    const XmlElement envelope = XmlElement::parse(reply.body);
    const QList<XmlElement> faults = descendants(envelope, QStringLiteral("Fault"));
    QCOMPARE(faults.size(), 1);
    // The Client code puts the blame on the request. faults() expects soap:Server for a fault
    // injected on the other side.
    QCOMPARE(faults.first().firstChild(QStringLiteral("faultcode")).text(), QStringLiteral("soap:Client"));
    const QString text = faults.first().firstChild(QStringLiteral("faultstring")).text();
    QVERIFY2(text.contains(faultString), qPrintable(text));
    // Rejected calls are counted as well.
    QCOMPARE(standIn->callCount(), 1);
}

// Sends two posts of client data, one with data and one without, then a post of settings and a
// request that reads them back. Only accepted client data may reach the log file.
void StandInTest::postsAreKept()
{
    auto standIn = start();
    const QString profile = QStringLiteral("<UserProfile><Field key=\"firstName\" value=\"Lena\"/></UserProfile>");
    const XmlElement answer = answerOf(soapCall(
        *standIn,
        QStringLiteral("<Data>") + kCredentials
            + QStringLiteral("<AppClientDataPostRequest RequestId=\"2\" ContentId=\"90\" FeatureKey=\"UserProfile\"><Data>%1</Data></AppClientDataPostRequest>"
                             "<AppClientDataPostRequest RequestId=\"3\" ContentId=\"90\" FeatureKey=\"UserProfile\"/>"
                             "<SettingsPostRequest RequestId=\"4\" AppId=\"103\"><Setting key=\"layoutStyle\" value=\"list\"/><Setting key=\"fresh\" value=\"1\"/></SettingsPostRequest>"
                             "<SettingsRequest RequestId=\"5\" AppId=\"103\"/>")
                  .arg(profile)
            + QStringLiteral("</Data>")));
    QVERIFY(!answer.isNull());
    const QList<XmlElement> responses = answer.children();
    QCOMPARE(responses.size(), 4);
    QCOMPARE(responses[0].toString(), QStringLiteral("<SuccessResponse RequestId=\"2\"/>"));
    // Without a Data element the post is refused, but the requests after it are still answered.
    QCOMPARE(responses[1].toString(), QStringLiteral("<ErrorResponse RequestId=\"3\" Code=\"InvalidClientData\"/>"));
    QCOMPARE(responses[2].toString(), QStringLiteral("<SuccessResponse RequestId=\"4\"/>"));
    // The settings are read in the same call that posted them, so the records have to be handled
    // in order and each must take effect before the next.
    QMap<QString, QString> settings;
    for (const XmlElement& setting : responses[3].children())
        settings.insert(setting.attributeText(QStringLiteral("key")), setting.attributeText(QStringLiteral("value")));
    // Both forms of a posted setting are found again, the "list" value for the layout style and
    // the key "fresh".
    QCOMPARE(settings.value(QStringLiteral("layoutStyle")), QStringLiteral("list"));
    QCOMPARE(settings.value(QStringLiteral("fresh")), QStringLiteral("1"));

    QFile log(standIn->clientDataFile());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    // Splitting "record" and its line end at the newline gives two parts, the second one empty.
    // The refused post would have made it three.
    QCOMPARE(lines.size(), 2); // one post and the end of its line
    const XmlElement posted = XmlElement::parse(lines.first());
    QCOMPARE(posted.attributeText(QStringLiteral("FeatureKey")), QStringLiteral("UserProfile"));
    // The posted data must still be XML inside the logged record and equal to what was sent.
    QCOMPARE(posted.firstChild(QStringLiteral("Data")).firstChild().toString(), profile);
    log.close();
    // Removed again so that the count above does not depend on earlier posts into the shared
    // folder.
    QFile::remove(standIn->clientDataFile());
}

// The word in the last column selects the branch in faults() that examines the body; it is not
// compared with the body itself.
void StandInTest::faults_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("status");       // 0: no HTTP answer at all
    QTest::addColumn<QString>("expected"); // what the body must show
    QTest::newRow("HTTP 500") << Fault::http500() << 500 << QStringLiteral("plain");
    QTest::newRow("SOAP fault") << Fault::soapFault(QStringLiteral("Wartungsarbeiten")) << 500 << QStringLiteral("fault");
    QTest::newRow("malformed XML") << Fault::malformedXml() << 200 << QStringLiteral("broken");
    // Here the envelope is fine and only the XML inside the result is broken, unlike in the row
    // before, where the whole body cannot be parsed.
    QTest::newRow("malformed result") << Fault::malformedResult() << 200 << QStringLiteral("broken result");
    QTest::newRow("error response") << Fault::errorResponse(QStringLiteral("OldVersion")) << 200 << QStringLiteral("refusal");
    QTest::newRow("dropped connection") << Fault::dropConnection() << 0 << QString();
}

void StandInTest::faults()
{
    QFETCH(Fault, fault);
    QFETCH(int, status);
    QFETCH(QString, expected);
    auto standIn = start();
    // With no target named, the fault applies to service calls.
    standIn->setFault(fault);
    const QString sent = QStringLiteral("<Data>") + kCredentials + QStringLiteral("<SettingsRequest RequestId=\"2\"/></Data>");
    const Reply reply = soapCall(*standIn, sent);
    // Qt's HTTP client sends a request once more when its connection closes
    // without an answer, so a dropped call may arrive twice.
    if (status == 0)
        QVERIFY(standIn->callCount() == 1 || standIn->callCount() == 2);
    else
        QCOMPARE(standIn->callCount(), 1);
    // A fault spoils the answer only: the request is still read and kept.
    QCOMPARE(standIn->lastRequestText(), sent);
    QCOMPARE(reply.status, status);
    if (status == 0) {
        QVERIFY(reply.error != QNetworkReply::NoError);
        QVERIFY(reply.body.isEmpty());
    } else if (expected == QStringLiteral("plain")) {
        QVERIFY(XmlElement::parse(reply.body).isNull());
        QVERIFY(reply.contentType.startsWith("text/plain"));
    } else if (expected == QStringLiteral("fault")) {
        const QList<XmlElement> faults = descendants(XmlElement::parse(reply.body), QStringLiteral("Fault"));
        QCOMPARE(faults.size(), 1);
        QCOMPARE(faults.first().firstChild(QStringLiteral("faultcode")).text(), QStringLiteral("soap:Server"));
        QCOMPARE(faults.first().firstChild(QStringLiteral("faultstring")).text(), QStringLiteral("Wartungsarbeiten"));
    } else if (expected == QStringLiteral("broken")) {
        QVERIFY(XmlElement::parse(reply.body).isNull());
    } else if (expected == QStringLiteral("broken result")) {
        // The name is written out because this test always uses the default shape.
        const QList<XmlElement> results = descendants(XmlElement::parse(reply.body), QStringLiteral("ProcessXmlRequestResult"));
        QCOMPARE(results.size(), 1);
        QVERIFY(!results.first().text().isEmpty());
        QVERIFY(XmlElement::parse(results.first().text()).isNull());
    } else {
        // An injected refusal has the same form as a real one in refusals(), so a client cannot
        // tell them apart.
        QCOMPARE(answerOf(reply).toString(), QStringLiteral("<Data><ErrorResponse Code=\"OldVersion\"/></Data>"));
    }

    // Faults stay until replaced; cleared, the next call is answered.
    standIn->setFault(Fault::none());
    QCOMPARE(answerOf(soapCall(*standIn, sent)).firstChild().name(), QStringLiteral("SettingsResponse"));
}

void StandInTest::faultForTheNextCallsOnly()
{
    auto standIn = start();
    standIn->setFault(Fault::http500().only(2));
    const QString sent = QStringLiteral("<Data>") + kCredentials + QStringLiteral("<ClearSessionRequest RequestId=\"2\"/></Data>");
    QCOMPARE(soapCall(*standIn, sent).status, 500);
    QCOMPARE(soapCall(*standIn, sent).status, 500);
    QCOMPARE(soapCall(*standIn, sent).status, 200);
    // Failed calls count like answered ones. An HTTP 500 is a complete answer, so the network
    // layer sends nothing twice here.
    QCOMPARE(standIn->callCount(), 3);
    QCOMPARE(standIn->fault().kind, Fault::Kind::None);
}

void StandInTest::delayedAnswer()
{
    auto standIn = start();
    // Without only() the delay holds for both calls below.
    standIn->setFault(Fault::delay(300));
    const QString sent = QStringLiteral("<Data>") + kCredentials + QStringLiteral("<ClearSessionRequest RequestId=\"2\"/></Data>");

    // A client that gives up first gets nothing.
    QNetworkRequest impatient(standIn->endpointUrl());
    impatient.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
    // 50 ms are far below the delay of 300 ms, so the client is gone before an answer is due. What
    // it sends therefore need not be a valid call.
    impatient.setTransferTimeout(50);
    const Reply gaveUp = send(impatient, "POST", QByteArrayLiteral("<x/>"));
    QCOMPARE(gaveUp.status, 0);
    QVERIFY(gaveUp.error != QNetworkReply::NoError);

    // Started after the abandoned call, so that the measured time covers the second call alone.
    QElapsedTimer timer;
    timer.start();
    const Reply reply = soapCall(*standIn, sent);
    QVERIFY(timer.elapsed() >= 300);
    // The delayed answer is a normal one, and the client that gave up has not upset the server.
    QCOMPARE(answerOf(reply).toString(), QStringLiteral("<Data><SuccessResponse RequestId=\"2\"/></Data>"));
}

// Each target has a fault of its own. While the description fails and the image service drops its
// connections, service calls must go on working.
void StandInTest::faultsOfDescriptionAndImagesStayThere()
{
    auto standIn = start();
    standIn->setFault(Fault::http500(), ContentStandIn::Target::Description);
    standIn->setFault(Fault::dropConnection(), ContentStandIn::Target::Images);

    QCOMPARE(get(QUrl(standIn->wsdlUrl())).status, 500);
    QUrl image = standIn->imageServiceUrl();
    image.setQuery(QStringLiteral("id=5001"));
    const Reply dropped = get(image);
    QCOMPARE(dropped.status, 0);
    QVERIFY(dropped.error != QNetworkReply::NoError);
    const QString sent = QStringLiteral("<Data>") + kCredentials + QStringLiteral("<ClearSessionRequest RequestId=\"2\"/></Data>");
    QCOMPARE(answerOf(soapCall(*standIn, sent)).childCount(), 1);

    // Clears the faults of all targets at once, which the two requests that follow confirm.
    standIn->clearFaults();
    QCOMPARE(get(QUrl(standIn->wsdlUrl())).status, 200);
    QCOMPARE(get(image).status, 200);
    // Both requests count, the failed one and the good one.
    QCOMPARE(standIn->descriptionRequestCount(), 2);
    // Not an exact number, because Qt may repeat a request whose connection was dropped, as in
    // faults().
    QVERIFY(standIn->imageRequestCount() >= 2);
}

// Sizes follow from the 640 x 400 picture. In the first row the crop is 300 x 200, and a width of
// 150 halves it to 150 x 100.
void StandInTest::images_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("status");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QByteArray>("format");
    // road.png is 640 x 400.
    QTest::newRow("crop and width") << QStringLiteral("id=5001&cropX=10&cropY=20&cropWidth=300&cropHeight=200&width=150")
                                    << 200 << QSize(150, 100) << QByteArray("png");
    // The width follows the height: 640 * 100 / 400 = 160.
    QTest::newRow("height only") << QStringLiteral("id=5001&height=100") << 200 << QSize(160, 100) << QByteArray("png");
    // The smaller factor wins: 320 / 640 is a half, 100 / 400 a quarter, so the picture shrinks to
    // 160 x 100 and keeps its proportions.
    QTest::newRow("fits the box") << QStringLiteral("id=5001&width=320&height=100") << 200 << QSize(160, 100) << QByteArray("png");
    QTest::newRow("never enlarged") << QStringLiteral("id=5001&width=2000") << 200 << QSize(640, 400) << QByteArray("png");
    // From left to right the crop covers -40 to 60, of which 0 to 60 lies in the picture. From top
    // to bottom it covers 300 to 800, of which 300 to 400 remains. That leaves 60 x 100.
    QTest::newRow("crop clipped to the picture") << QStringLiteral("id=5001&cropX=-40&cropY=300&cropWidth=100&cropHeight=500")
                                                 << 200 << QSize(60, 100) << QByteArray("png");
    // A crop with a width of 0 counts as no crop at all and not as an error.
    QTest::newRow("crop without width ignored") << QStringLiteral("id=5001&cropX=0&cropY=0&cropWidth=0&cropHeight=50")
                                                << 200 << QSize(640, 400) << QByteArray("png");
    // The request says jpg, the answer is labelled image/jpeg.
    QTest::newRow("as JPEG") << QStringLiteral("id=5002&width=100&type=jpg") << 200 << QSize(100, 100) << QByteArray("jpeg");
    // The original flag wins over the width: the stored file is sent untouched.
    QTest::newRow("original") << QStringLiteral("id=5001&original=true&width=10") << 200 << QSize(640, 400) << QByteArray("original");
    // A well-formed id that does not exist gives 404; an id that is missing or no number is a bad
    // request and gives 400.
    QTest::newRow("unknown id") << QStringLiteral("id=4711") << 404 << QSize() << QByteArray();
    QTest::newRow("id no number") << QStringLiteral("id=abc") << 400 << QSize() << QByteArray();
    QTest::newRow("no id") << QStringLiteral("width=10") << 400 << QSize() << QByteArray();
    // The crop begins at x = 700, beyond the width of 640, so nothing is left after clipping. This
    // is refused, unlike a crop that overlaps in part.
    QTest::newRow("crop outside") << QStringLiteral("id=5001&cropX=700&cropY=0&cropWidth=10&cropHeight=10") << 400 << QSize() << QByteArray();
    QTest::newRow("unknown type") << QStringLiteral("id=5001&type=gif") << 400 << QSize() << QByteArray();
}

void StandInTest::images()
{
    QFETCH(QString, query);
    QFETCH(int, status);
    QFETCH(QSize, size);
    QFETCH(QByteArray, format);
    auto standIn = start();
    QUrl url = standIn->imageServiceUrl();
    url.setQuery(query);
    const Reply reply = get(url);
    QCOMPARE(reply.status, status);
    // Refused requests are counted too, so this stands before the early return.
    QCOMPARE(standIn->imageRequestCount(), 1);
    if (status != 200)
        return;
    if (format == "original") {
        QFile stored(QDir(_Folder.path()).filePath(QStringLiteral("media/road.png")));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        // Compared byte by byte, since a picture that was decoded and saved again could look the
        // same and still differ.
        QCOMPARE(reply.body, stored.readAll());
        QCOMPARE(reply.contentType, QByteArray("image/png"));
        return;
    }
    QCOMPARE(reply.contentType, QByteArray("image/") + format);
    const QImage picture = QImage::fromData(reply.body, format.toUpper().constData());
    // The size is taken from the decoded picture; a body that cannot be decoded has an empty size
    // and fails here as well.
    QCOMPARE(picture.size(), size);
}

// Checks the position of a crop, which the sizes in images() cannot show, with the picture that is
// red on the left and blue on the right.
void StandInTest::imageCropTakesTheRightPart()
{
    auto standIn = start();
    QUrl url = standIn->imageServiceUrl();
    // The crop takes the columns from 100 on, the blue half only, and scales it from 100 to 50.
    url.setQuery(QStringLiteral("id=9001&cropX=100&cropY=0&cropWidth=100&cropHeight=100&width=50"));
    const QImage right = QImage::fromData(get(url).body, "PNG");
    QCOMPARE(right.size(), QSize(50, 50));
    // The point (0, 0) lies next to the colour border: a crop that began a column too early, or a
    // scaling that mixed in pixels from outside the crop, would show there.
    for (const QPoint point : {QPoint(0, 0), QPoint(49, 49), QPoint(25, 10)})
        QCOMPARE(right.pixelColor(point), QColor(Qt::blue));
    url.setQuery(QStringLiteral("id=9001&cropX=0&cropY=0&cropWidth=100&cropHeight=100"));
    // Without a width the crop keeps its size, so x = 99 is the last red column, directly at the
    // border.
    QCOMPARE(QImage::fromData(get(url).body, "PNG").pixelColor(99, 50), QColor(Qt::red));
}

// The guiless variant runs on a QCoreApplication: network and event loop are available, no display
// is needed, and QImage works without one.
QTEST_GUILESS_MAIN(StandInTest)
#include "tst_StandIn.moc"
