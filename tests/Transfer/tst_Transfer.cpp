/*
 * Checks the transfer records and TransferDataList in both directions: records built with
 * constructors and setters are serialised and compared with literal XML or golden files, and
 * received XML is read back through record accessors. Most checks are table-driven, with a slot
 * ending in _data filling the rows that the slot of the same name fetches. The helpers ahead of
 * the test class parse text into a record, print a record as XML, number requests and capture
 * debug lines. A Trace has to be alive before a list is read, because the skipped children are
 * reported as debug lines during reading.
 */
#include "Core/Error.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/AppClientDataPostRequest.h"
#include "ServiceAccess/Transfer/AppLanguageListRequest.h"
#include "ServiceAccess/Transfer/AppStringTableRequest.h"
#include "ServiceAccess/Transfer/ClearSessionRequest.h"
#include "ServiceAccess/Transfer/Credentials.h"
#include "ServiceAccess/Transfer/DeviceCredentials.h"
#include "ServiceAccess/Transfer/EntireContentViewRequest.h"
#include "ServiceAccess/Transfer/EntireContentViewResponse.h"
#include "ServiceAccess/Transfer/ErrorResponse.h"
#include "ServiceAccess/Transfer/LanguageListResponse.h"
#include "ServiceAccess/Transfer/MapDisplayDataStatusRequest.h"
#include "ServiceAccess/Transfer/MapDisplayDataStatusResponse.h"
#include "ServiceAccess/Transfer/Objects/MapDisplayDataStatus.h"
#include "ServiceAccess/Transfer/SettingsPostRequest.h"
#include "ServiceAccess/Transfer/SettingsRequest.h"
#include "ServiceAccess/Transfer/SettingsResponse.h"
#include "ServiceAccess/Transfer/StringTableResponse.h"
#include "ServiceAccess/Transfer/SuccessResponse.h"
#include "ServiceAccess/Transfer/TimetableRequest.h"
#include "ServiceAccess/Transfer/TimetableResponse.h"
#include "ServiceAccess/Transfer/WeatherRequest.h"
#include "ServiceAccess/Transfer/WeatherResponse.h"
#include "ServiceAccess/TransferDataList.h"
#include "Support/Xml.h"
#include "Util/Data/TimetableType.h"
#include "Core/Utils/Values.h"

#include <QFile>
#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace Vantel::Pagora::ServiceAccess;
using namespace Vantel::Pagora::ServiceAccess::Transfer;
using Vantel::Core::Error;
using Vantel::Core::Xml::XmlElement;
using Vantel::Pagora::Util::Data::TimetableType;
using Vantel::Tests::xml;

using OptText = std::optional<QString>;
using ListBuilder = std::function<TransferDataList()>;
using Vantel::NaN;
// QTest::addColumn and QFETCH carry values in QVariant-like storage keyed by metatype, so both
// aliases must be declared here, at global scope and ahead of the first test that uses them as a
// column.
Q_DECLARE_METATYPE(OptText)
Q_DECLARE_METATYPE(ListBuilder)

namespace {

// The tests append the qualified kind name to this prefix, so the complete line has to match,
// including the space after the colon.
const QString kNotFound = QStringLiteral("TransferDataList: TransferData definition not found: ");

// Debug lines written while a Trace is alive.
class Trace
{
public:
    // Clears what an earlier Trace recorded, then swaps the handler. The state is static, so
    // Traces must not overlap: a second one would store handle() itself as the previous handler
    // and empty the first one's lines.
    Trace() { s_Lines.clear(), s_Previous = qInstallMessageHandler(&Trace::handle); }
    ~Trace() { qInstallMessageHandler(s_Previous); }
    // Refers to the shared static list, so the result keeps growing while debug output arrives and
    // is emptied when the next Trace is made.
    const QStringList& lines() const { return s_Lines; }

private:
    // Must be static, since Qt takes a plain function pointer as message handler. Messages of
    // other types are neither recorded nor passed on to the previous handler while a Trace is
    // alive.
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtDebugMsg)
            s_Lines.append(message);
    }
    static inline QStringList s_Lines;
    static inline QtMessageHandler s_Previous = nullptr;
};

// GOLDEN_DIR must be a macro that expands to a string literal, because it is joined with the slash
// at compile time. The bytes are read without text mode, so line endings reach the comparison as
// they are on disk.
QByteArray golden(const QString& name)
{
    QFile file(QStringLiteral(GOLDEN_DIR "/") + name);
    // A file that can't be opened yields a readable text instead of empty bytes, so the failing
    // comparison names the file.
    if (!file.open(QIODevice::ReadOnly))
        return "missing golden file " + name.toUtf8();
    return file.readAll();
}

QString xmlOf(const TransferData& record)
{
    return record.ToXML().toString();
}

// T needs a default constructor. FromXML then replaces the record's own fresh element with the
// parsed one.
template <typename T>
std::shared_ptr<T> read(const char* text)
{
    auto record = std::make_shared<T>();
    record->FromXML(xml(text));
    return record;
}

// Adds a request the way a request group numbers it: its place in the list, counted from 1.
void addRequest(TransferDataList& list, const TransferDataList::Record& request)
{
    // Appending comes first so that the length already counts this request: the first entry gets
    // 1, not 0. Credentials appended directly to the list also take a place, so the first request
    // after them gets 2.
    list.append(request);
    request->setRequestId(double(list.length()));
}

// The values are fixed because the text of a golden file depends on them, and so is the order of
// the setter calls, since attributes are written in the order they were first set.
std::shared_ptr<DeviceCredentials> deviceCredentials()
{
    auto credentials = std::make_shared<DeviceCredentials>();
    credentials->setApplicationKey(QStringLiteral("App"));
    credentials->setAppId(103);
    credentials->setOS(QStringLiteral("Debian GNU/Linux 12"));
    credentials->setVersion(QStringLiteral("3.1.483 - 21.08.2019"));
    credentials->setDeviceIdentifier(QStringLiteral("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"));
    return credentials;
}

// Tests the C++ class and not the element name. A null record gives false, as dynamic_cast of a
// null pointer is null.
template <typename T>
bool isKind(const TransferDataList::Record& record)
{
    return dynamic_cast<T*>(record.get()) != nullptr;
}

} // namespace

// Every private slot here except the _data ones runs as a test of its own, and no members are
// shared, so tests can be added or reordered freely. Q_OBJECT is what lets QtTest find the slots.
class TestTransfer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // ---- the envelope -------------------------------------------------------

    void envelope_data()
    {
        // A row holds a function rather than a finished list, so the records are made when
        // envelope() runs its row and not while the table is being filled.
        QTest::addColumn<ListBuilder>("build");
        QTest::addColumn<QString>("goldenFile");

        // The credentials are appended without a RequestId but still count as place 1, so the
        // three requests are numbered 2, 3 and 4.
        QTest::newRow("credentials and three requests") << ListBuilder([] {
            TransferDataList list;
            list.append(deviceCredentials());
            addRequest(list, std::make_shared<ClearSessionRequest>());
            addRequest(list, std::make_shared<SettingsRequest>(103));
            addRequest(list, std::make_shared<AppLanguageListRequest>(103));
            return list;
        }) << QStringLiteral("credentials_and_three_requests.xml");

        // With no credentials ahead of it, the request gets number 1. Made without an argument, it
        // carries no AppId.
        QTest::newRow("single request without credentials") << ListBuilder([] {
            TransferDataList list;
            addRequest(list, std::make_shared<SettingsRequest>());
            return list;
        }) << QStringLiteral("single_request_without_credentials.xml");

        // Ten requests, numbered 1 to 10 in the order of the calls. Changing that order or
        // inserting one shifts the RequestId of those after it, and the golden file has to follow.
        QTest::newRow("every request kind") << ListBuilder([] {
            TransferDataList list;
            addRequest(list, std::make_shared<ClearSessionRequest>());
            addRequest(list, std::make_shared<SettingsRequest>(103));
            auto post = std::make_shared<SettingsPostRequest>();
            // One of the settings below has no value, so the golden file also fixes how that case
            // is written.
            post->setAppId(103);
            // Given out of order: the children come in key order.
            post->setSettings({{QStringLiteral("volume"), std::nullopt}, {QStringLiteral("language"), QStringLiteral("EN")}});
            addRequest(list, post);
            // App id 0 stands for none, so the attribute is left out here and in the content view
            // request below, which keeps just its LanguageId of 2.
            addRequest(list, std::make_shared<AppLanguageListRequest>(0));
            addRequest(list, std::make_shared<AppStringTableRequest>(2));
            addRequest(list, std::make_shared<EntireContentViewRequest>(0, 2));
            addRequest(list, std::make_shared<MapDisplayDataStatusRequest>(103));
            addRequest(list, std::make_shared<TimetableRequest>(103, QString(TimetableType::TIMETABLE_CHANGES)));
            // The payload has attributes, a nested child, an umlaut and an apostrophe, so the
            // golden bytes cover UTF-8 and attribute quoting inside a posted element as well.
            XmlElement profile = XmlElement::create(QStringLiteral("UserProfile"));
            profile.setAttribute(QStringLiteral("firstName"), QStringLiteral("Jürgen"));
            profile.setAttribute(QStringLiteral("lastName"), QStringLiteral("O'Neil"));
            profile.appendElement(QStringLiteral("Licence")).setAttribute(QStringLiteral("class"), QStringLiteral("B"));
            addRequest(list, std::make_shared<AppClientDataPostRequest>(5, QStringLiteral("UserProfile"), profile));
            auto weather = std::make_shared<WeatherRequest>();
            // Angle brackets, an ampersand and double quotes all need a decision on escaping
            // inside an attribute value.
            weather->setLocation(QStringLiteral("Sankt Pölten <Nord> & \"Umland\""));
            addRequest(list, weather);
            return list;
        }) << QStringLiteral("every_request_kind.xml");
    }
    void envelope()
    {
        QFETCH(ListBuilder, build);
        QFETCH(QString, goldenFile);
        const TransferDataList list = build();
        // Compared as UTF-8 bytes, so attribute order, whitespace, escaping and encoding all
        // count.
        const QByteArray actual = list.toXml().toUtf8();
        // The output has to be saved before the QCOMPARE below, because a failing QCOMPARE returns
        // from the function at once.
        if (actual != golden(goldenFile)) {
            // Left in the working folder, to compare with the golden file.
            QFile out(goldenFile + QStringLiteral(".actual"));
            if (out.open(QIODevice::WriteOnly))
                out.write(actual);
        }
        QCOMPARE(actual, golden(goldenFile));
    }

    // The envelope must be a deep copy: otherwise editing it would change the records, and a
    // record could not be put into another group later.
    void envelopeCopiesRecordsAndLeavesThemUnchanged()
    {
        auto request = std::make_shared<SettingsRequest>(7);
        TransferDataList list;
        addRequest(list, request);
        XmlElement envelope = list.toXml();
        envelope.firstChild().setAttribute(QStringLiteral("RequestId"), QStringLiteral("99"));
        // Still the number given by addRequest, although the copy in the envelope now says 99. The
        // expected value is written as a double because QCOMPARE wants both sides of one type.
        QCOMPARE(request->RequestId(), 1.0);
        // Sent again in a later group, the record takes its new number in place.
        request->setRequestId(3);
        // AppId comes first because the constructor set it before the request was numbered. The
        // later number overwrites RequestId where it stands.
        QCOMPARE(xmlOf(*request), QStringLiteral("<SettingsRequest AppId=\"7\" RequestId=\"3\"/>"));
        QVERIFY(TransferDataList().toXml().toString() == QStringLiteral("<Data/>"));
    }

    // ---- what the constructors and setters write ------------------------------

    void written_data()
    {
        // The XML is already produced while the table is filled, so written() only compares
        // strings. QtTest stores a streamed string literal as a QString, which is why the plain
        // literals fit the second column.
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("expected");

        QTest::newRow("error without code") << xmlOf(ErrorResponse()) << "<ErrorResponse/>";
        // An empty code counts as no code, unlike an empty feature key further down, which is
        // written.
        QTest::newRow("error with empty code") << xmlOf(ErrorResponse(QString())) << "<ErrorResponse/>";
        QTest::newRow("error with code") << xmlOf(ErrorResponse(QStringLiteral("OldVersion")))
                                         << "<ErrorResponse Code=\"OldVersion\"/>";
        QTest::newRow("success") << xmlOf(SuccessResponse()) << "<SuccessResponse/>";
        // For an app id, only a positive number is written. The rows with 0, -4 and NaN all end up
        // without the attribute, so a missing AppId means that none was given.
        QTest::newRow("settings without app id") << xmlOf(SettingsRequest()) << "<SettingsRequest/>";
        QTest::newRow("settings app id 0") << xmlOf(SettingsRequest(0)) << "<SettingsRequest/>";
        QTest::newRow("settings app id -4") << xmlOf(SettingsRequest(-4)) << "<SettingsRequest/>";
        // Seven digits show that numbers are written in full. QString::number with its default six
        // significant digits would turn 1234567 into 1.23457e+06.
        QTest::newRow("settings app id 1234567") << xmlOf(SettingsRequest(1234567))
                                                 << "<SettingsRequest AppId=\"1234567\"/>";
        QTest::newRow("language list app id 0") << xmlOf(AppLanguageListRequest(0)) << "<AppLanguageListRequest/>";
        QTest::newRow("map status app id NaN") << xmlOf(MapDisplayDataStatusRequest(NaN))
                                               << "<MapDisplayDataStatusRequest/>";
        // A language id is not filtered the way an app id is: NaN ends up in the attribute as the
        // text NaN.
        QTest::newRow("string table NaN language") << xmlOf(AppStringTableRequest(NaN))
                                                   << "<AppStringTableRequest LanguageId=\"NaN\"/>";
        QTest::newRow("entire view app id 0") << xmlOf(EntireContentViewRequest(0, 2))
                                              << "<EntireContentViewRequest LanguageId=\"2\"/>";
        QTest::newRow("entire view app id 103") << xmlOf(EntireContentViewRequest(103, 2))
                                                << "<EntireContentViewRequest AppId=\"103\" LanguageId=\"2\"/>";
        QTest::newRow("timetable defaults") << xmlOf(TimetableRequest()) << "<TimetableRequest/>";
        // An empty type is left out just like an absent one, so the server side sees no empty Type
        // attribute from this constructor.
        QTest::newRow("timetable empty type") << xmlOf(TimetableRequest(103, QString()))
                                              << "<TimetableRequest AppId=\"103\"/>";
        QTest::newRow("post defaults") << xmlOf(AppClientDataPostRequest()) << "<AppClientDataPostRequest/>";
        // Here 0 and the empty string are real values and are written. Absence is expressed by NaN
        // for the content id and by nullopt for the feature key, which is why the row above gives
        // a bare element.
        QTest::newRow("post empty feature key") << xmlOf(AppClientDataPostRequest(0, QString()))
                                                << "<AppClientDataPostRequest ContentId=\"0\" FeatureKey=\"\"/>";
        // The location is set through a setter, not a constructor argument, so the record is built
        // in a lambda called on the spot.
        QTest::newRow("weather without language") << [] {
            WeatherRequest weather;
            weather.setLocation(QStringLiteral("Linz"));
            return xmlOf(weather);
        }() << "<WeatherRequest Location=\"Linz\"/>";
        // The attributes appear in the order of the setter calls. The ampersand in the password is
        // escaped as an entity, and a NaN customer id is written as text, not dropped.
        QTest::newRow("credentials by identifier with role") << [] {
            DeviceCredentials credentials;
            credentials.setApplicationKey(QStringLiteral("App"));
            credentials.setAppIdentifier(QStringLiteral("fahrschule-nord"));
            credentials.setRolePassword(QStringLiteral("s&cret"));
            credentials.setSelectedCustomerId(NaN);
            return xmlOf(credentials);
        }() << "<DeviceCredentials ApplicationKey=\"App\" AppIdentifier=\"fahrschule-nord\" "
               "RolePassword=\"s&amp;cret\" SelectedCustomerId=\"NaN\"/>";
        // The key passed to the base class becomes the element name, so one class can write
        // credentials elements of different names.
        QTest::newRow("credentials of another key") << xmlOf(Credentials(QStringLiteral("EditorCredentials")))
                                                    << "<EditorCredentials/>";
    }
    void written()
    {
        // This local variable hides the parsing helper of the same name inside the function.
        QFETCH(QString, xml);
        QFETCH(QString, expected);
        QCOMPARE(xml, expected);
    }

    // Setting an absent value must delete the attribute and not leave it empty, and the remaining
    // attributes must keep their relative order.
    void settersRemoveAndKeepOrder()
    {
        TimetableRequest timetable(103, QString(TimetableType::TIMETABLE));
        timetable.setRequestId(2);
        // The element held AppId, Type and RequestId. App id 0 and type nullopt each remove their
        // attribute, so RequestId alone is left.
        timetable.setAppId(0);
        timetable.setType(std::nullopt);
        QCOMPARE(xmlOf(timetable), QStringLiteral("<TimetableRequest RequestId=\"2\"/>"));
        // Set again, an attribute goes to the end; overwritten, it keeps its place.
        timetable.setAppId(5);
        timetable.setRequestId(3);
        QCOMPARE(xmlOf(timetable), QStringLiteral("<TimetableRequest RequestId=\"3\" AppId=\"5\"/>"));

        AppClientDataPostRequest post(5, QStringLiteral("UserProfile"), XmlElement::create(QStringLiteral("A")));
        post.setContentId(NaN);
        post.setFeatureKey(std::nullopt);
        // A null element adds nothing and removes nothing: the Data child made by the constructor
        // stays, as the next line shows.
        post.setData(XmlElement());
        QCOMPARE(xmlOf(post), QStringLiteral("<AppClientDataPostRequest><Data><A/></Data></AppClientDataPostRequest>"));

        DeviceCredentials credentials;
        credentials.setAppIdentifier(QStringLiteral("x"));
        credentials.setRolePassword(QString());
        // An empty password is a value, not an absence. It reads back as a filled optional holding
        // an empty string, and only nullopt below removes the attribute.
        QCOMPARE(credentials.RolePassword(), OptText(QString()));
        credentials.setAppIdentifier(std::nullopt);
        credentials.setRolePassword(std::nullopt);
        QCOMPARE(xmlOf(credentials), QStringLiteral("<DeviceCredentials/>"));
    }

    // ---- reading accessors -----------------------------------------------------

    void numberAccessors_data()
    {
        // Accessors differ just in what an absent attribute gives: 0 for one group, NaN for the
        // other.
        QTest::addColumn<OptText>("value"); // the attribute's text, none when absent
        QTest::addColumn<double>("orZero");
        QTest::addColumn<double>("orNaN");
        QTest::newRow("absent") << OptText() << 0.0 << NaN;
        // Present but empty gives 0 in both groups, so an accessor of the NaN group still tells a
        // missing attribute from an empty one.
        QTest::newRow("empty") << OptText(QString()) << 0.0 << 0.0;
        QTest::newRow("whole") << OptText(QStringLiteral("103")) << 103.0 << 103.0;
        // Spaces around the number are ignored.
        QTest::newRow("fraction") << OptText(QStringLiteral(" 2.5 ")) << 2.5 << 2.5;
        // Text that is no number gives NaN even where an absent attribute would give 0.
        QTest::newRow("junk") << OptText(QStringLiteral("abc")) << NaN << NaN;
    }
    void numberAccessors()
    {
        QFETCH(OptText, value);
        QFETCH(double, orZero);
        QFETCH(double, orNaN);
        // NaN never equals itself, so a plain comparison would fail the rows that expect it.
        const auto same = [](double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; };
        // An element of that kind with the attribute set to the row's value.
        const auto element = [&](const QString& kind, const QString& attribute) {
            // Without a value the attribute is not set at all, which is what the absent row relies
            // on.
            XmlElement made = XmlElement::create(kind);
            if (value)
                made.setAttribute(attribute, *value);
            return made;
        };
        // Takes a freshly made record of whichever class and asks it for its own key, so the
        // element's name always suits the kind under test. Returning the pointer keeps the record
        // alive for the accessor call.
        const auto record = [&](auto made, const char* attribute) {
            made->FromXML(element(made->TransferDataKey(), QString::fromLatin1(attribute)));
            return made;
        };
        QVERIFY(same(record(std::make_shared<SuccessResponse>(), "RequestId")->RequestId(), orZero));
        QVERIFY(same(record(std::make_shared<StringTableResponse>(), "LoadedLanguageId")->LoadedLanguageId(), orZero));
        QVERIFY(same(record(std::make_shared<EntireContentViewResponse>(), "LanguageId")->LanguageId(), orZero));
        // From here on an absent attribute means NaN. The three checks above expect 0 in that
        // case.
        QVERIFY(same(record(std::make_shared<DeviceCredentials>(), "AppId")->AppId(), orNaN));
        QVERIFY(same(record(std::make_shared<AppClientDataPostRequest>(), "ContentId")->ContentId(), orNaN));

        // This object is filled from an element into plain fields, so the number rules are checked
        // on a field rather than an accessor. The attributes left unset give 0 and an empty
        // string.
        Objects::MapDisplayDataStatus status;
        status.FromXml(element(QStringLiteral("MapDisplayDataStatus"), QStringLiteral("Status")));
        QVERIFY(same(status.Status, orZero));
        QCOMPARE(status.AppId, 0.0);
        QCOMPARE(status.MapDisplayDataStatusId, QString());
    }

    void textAccessors()
    {
        // Code() returns a plain string, so a missing attribute and an empty one look the same to
        // its caller.
        auto error = read<ErrorResponse>("<ErrorResponse RequestId=\"4\"/>");
        QCOMPARE(error->Code(), QString());
        QCOMPARE(read<ErrorResponse>("<ErrorResponse Code=\"LoginInvalid\"/>")->Code(), QStringLiteral("LoginInvalid"));

        auto credentials = read<DeviceCredentials>("<DeviceCredentials AppIdentifier=\"\"/>");
        // These accessors return an optional: an attribute that is there but empty gives an empty
        // string, one that is missing gives nullopt.
        QCOMPARE(credentials->AppIdentifier(), OptText(QString()));
        QCOMPARE(credentials->RolePassword(), OptText());

        auto post = read<AppClientDataPostRequest>("<AppClientDataPostRequest FeatureKey=\"\"/>");
        QCOMPARE(post->FeatureKey(), OptText(QString()));
        // Without a Data child the result is a null element, so callers have to test isNull()
        // before using it.
        QVERIFY(post->Data().isNull());
    }

    // FromXML keeps a handle to the given element and extracts nothing from it, so the record and
    // the caller share one element and changes show on both sides.
    void accessorsReadTheElementWhenCalled()
    {
        XmlElement element = xml("<StringTableResponse LoadedLanguageId=\"1\"><t key=\"a\" value=\"b\"/></StringTableResponse>");
        StringTableResponse response;
        response.FromXML(element);
        QVERIFY(response.ToXML() == element);
        // Changed after FromXML, yet the accessor below returns 3, not 1: the attribute is looked
        // up on each call.
        element.setAttribute(QStringLiteral("LoadedLanguageId"), QStringLiteral("3"));
        QCOMPARE(response.LoadedLanguageId(), 3.0);
        response.setRequestId(8);
        // The sharing works the other way too: a number set on the record appears in the caller's
        // element.
        QCOMPARE(element.attribute(QStringLiteral("RequestId")), OptText(QStringLiteral("8")));
        // The record keeps the document alive after every other handle is gone.
        element = XmlElement();
        QCOMPARE(response.ToXML().firstChild().attributeText(QStringLiteral("value")), QStringLiteral("b"));
        QCOMPARE(response.TransferDataKey(), QStringLiteral("StringTableResponse"));
    }

    // These accessors require exactly one child of the wanted name and throw otherwise. The
    // message names the accessor and the number found, so the expected texts depend on both.
    void onlyChildCopies_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QString>("error"); // "" when the accessor succeeds
        QTest::newRow("contents once") << QByteArray("<EntireContentViewResponse><Contents><Content contentId=\"1\"/></Contents><MediaItems/></EntireContentViewResponse>") << QString();
        QTest::newRow("contents missing") << QByteArray("<EntireContentViewResponse><MediaItems/></EntireContentViewResponse>")
                                          << QStringLiteral("EntireContentViewResponse::ContentsXML: expected exactly one Contents child, found 0");
        QTest::newRow("contents twice") << QByteArray("<EntireContentViewResponse><Contents/><MediaItems/><Contents/></EntireContentViewResponse>")
                                        << QStringLiteral("EntireContentViewResponse::ContentsXML: expected exactly one Contents child, found 2");
        // Contents is fine here, so its copy is checked first and the error comes from the second
        // accessor.
        QTest::newRow("media items twice") << QByteArray("<EntireContentViewResponse><Contents/><MediaItems/><MediaItems/></EntireContentViewResponse>")
                                           << QStringLiteral("EntireContentViewResponse::MediaItemsXML: expected exactly one MediaItems child, found 2");
        QTest::newRow("weather once") << QByteArray("<WeatherResponse><Content><Weather/></Content></WeatherResponse>") << QString();
        // Only direct children count: a Weather element sitting where Content should be still
        // gives a count of 0.
        QTest::newRow("weather missing") << QByteArray("<WeatherResponse><Weather/></WeatherResponse>")
                                         << QStringLiteral("WeatherResponse::ContentXML: expected exactly one Content child, found 0");
    }
    void onlyChildCopies()
    {
        QFETCH(QByteArray, document);
        QFETCH(QString, error);
        const XmlElement element = xml(document.constData());
        // The root's name picks the record class, so one test body serves both response kinds.
        const TransferDataList::Record record = TransferDataList::createRecord(element.name());
        QVERIFY(record);
        record->FromXML(element);

        QList<std::function<XmlElement()>> accessors;
        // Each lambda captures the shared pointer by value and so keeps the record alive while the
        // list of accessors is worked through.
        if (auto content = std::dynamic_pointer_cast<EntireContentViewResponse>(record)) {
            accessors = {[content] { return content->ContentsXML(); }, [content] { return content->MediaItemsXML(); }};
        } else {
            auto weather = std::dynamic_pointer_cast<WeatherResponse>(record);
            QVERIFY(weather);
            accessors = {[weather] { return weather->ContentXML(); }};
        }
        // Stays empty when nothing throws. The comparison at the end therefore fails both for an
        // unexpected error and for an expected one that never came.
        QString thrown;
        for (const auto& accessor : accessors) {
            try {
                XmlElement copy = accessor();
                // Looks up the child in the response itself, to compare it with the copy and to
                // see later that it was not touched.
                const XmlElement original = record->ToXML().firstChild(copy.name());
                QCOMPARE(copy.toString(), original.toString());
                // A copy in a document of its own: changing it leaves the response alone.
                QVERIFY(copy.root() == copy);
                QVERIFY(copy.root() != element.root());
                copy.setAttribute(QStringLiteral("changed"), QStringLiteral("1"));
                QVERIFY(!original.hasAttribute(QStringLiteral("changed")));
            } catch (const Error& e) {
                thrown = e.message();
                // A row describes one error at most, so the first one ends the loop.
                break;
            }
        }
        QCOMPARE(thrown, error);
    }

    void timetable_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("found"); // element name, "" for none
        QTest::newRow("timetable") << QString(TimetableType::TIMETABLE) << QStringLiteral("Timetable");
        QTest::newRow("changes") << QString(TimetableType::TIMETABLE_CHANGES) << QStringLiteral("TimetableChanges");
        // Substitutions share the element of the changes, so two types lead to one child name.
        QTest::newRow("substitution") << QString(TimetableType::TIMETABLE_SUBSTITUTION) << QStringLiteral("TimetableChanges");
        // The type is matched with its case: the known value is spelt School.TimeTable.
        QTest::newRow("case differs") << QStringLiteral("school.timetable") << QString();
        QTest::newRow("other type") << QStringLiteral("School.Holidays") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void timetable()
    {
        QFETCH(QString, type);
        QFETCH(QString, found);
        // TimetableChanges is placed first and Timetable occurs twice, so the result can only be
        // right if the child is chosen by name and, among equals, the first is taken.
        XmlElement element = XmlElement::create(QStringLiteral("TimetableResponse"));
        element.setAttribute(QStringLiteral("Type"), type);
        element.setAttribute(QStringLiteral("Timestamp"), QStringLiteral("01.09.2019 07:30"));
        element.appendElement(QStringLiteral("TimetableChanges")).setAttribute(QStringLiteral("n"), QStringLiteral("1"));
        element.appendElement(QStringLiteral("Timetable")).setAttribute(QStringLiteral("n"), QStringLiteral("1"));
        element.appendElement(QStringLiteral("Timetable")).setAttribute(QStringLiteral("n"), QStringLiteral("2"));
        TimetableResponse response;
        response.FromXML(element);
        QCOMPARE(response.Type(), type);
        QCOMPARE(response.Timestamp(), QStringLiteral("01.09.2019 07:30"));
        const XmlElement timetable = response.Timetable();
        // A null element is turned into an empty string so that one comparison covers both the
        // found and the not-found rows.
        QCOMPARE(timetable.isNull() ? QString() : timetable.name(), found);
        if (!found.isEmpty()) {
            QCOMPARE(timetable.attributeText(QStringLiteral("n")), QStringLiteral("1"));
            // The result is the element inside the response, not a copy as with ContentsXML(), so
            // changing it would change the response.
            QCOMPARE(timetable.parent(), element);
        }
        // A known type without a matching child also gives a null element, not an error.
        QVERIFY(read<TimetableResponse>("<TimetableResponse Type=\"School.TimeTable\"/>")->Timetable().isNull());
        QCOMPARE(TimetableType::values(), QStringList({"School.TimeTable", "School.TimeTableChanges", "School.TimeTableSubstitution"}));
    }

    void languagesAreKept()
    {
        // The second child is deliberately not called Language: every child element counts as a
        // language here, whatever its name.
        auto response = read<LanguageListResponse>(
            "<LanguageListResponse><Language LanguageId=\"2\" Key=\"DE\"/><L LanguageId=\"3\" Key=\"EN\"/></LanguageListResponse>");
        const QList<XmlElement>& languages = response->Languages();
        QCOMPARE(languages.size(), 2);
        QCOMPARE(languages.at(1).attributeText(QStringLiteral("Key")), QStringLiteral("EN"));
        response->ToXML().appendElement(QStringLiteral("Language"));
        // The same address shows that the list is stored in the record and handed out by
        // reference. It does not follow later edits of the element: the child just appended is
        // absent, and the size stays 2.
        QCOMPARE(&response->Languages(), &languages);
        QCOMPARE(response->Languages().size(), 2);
    }

    void statusList()
    {
        MapDisplayDataStatusResponse response;
        // Asking a response that has read nothing is allowed and gives an empty list.
        QVERIFY(response.StatusList().isEmpty());
        // Three children, but only those named MapDisplayDataStatus become entries, so the one
        // named Other is dropped and the size is 2.
        response.FromXML(xml("<MapDisplayDataStatusResponse RequestId=\"5\">"
                             "<MapDisplayDataStatus MapDisplayDataStatusId=\"ab-12\" AppId=\"103\" Status=\"1\" Timestamp=\"24.12.2019 18:05\"/>"
                             "<Other MapDisplayDataStatusId=\"zz\"/>"
                             "<MapDisplayDataStatus MapDisplayDataStatusId=\"CD-34\"/>"
                             "</MapDisplayDataStatusResponse>"));
        QCOMPARE(response.RequestId(), 5.0);
        const QList<Objects::MapDisplayDataStatus>& list = response.StatusList();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).MapDisplayDataStatusId, QStringLiteral("ab-12"));
        QCOMPARE(list.at(0).AppId, 103.0);
        QCOMPARE(list.at(0).Status, Objects::MapDisplayDataStatus::STATUS_OPEN);
        QCOMPARE(list.at(0).Timestamp, QStringLiteral("24.12.2019 18:05"));
        QCOMPARE(list.at(1).MapDisplayDataStatusId, QStringLiteral("CD-34"));
        // The second entry has no Status attribute. That reads as 0, which is the closed state, so
        // a missing status means closed and not open.
        QCOMPARE(list.at(1).Status, Objects::MapDisplayDataStatus::STATUS_CLOSED);
        QCOMPARE(list.at(1).Timestamp, QString());

        // Read again: a new list, not one added to.
        response.FromXML(xml("<MapDisplayDataStatusResponse/>"));
        // The list is fetched anew here; the reference taken above is not relied on after the
        // second FromXML.
        QVERIFY(response.StatusList().isEmpty());
    }

    // ---- user data posts -------------------------------------------------------

    void postValidity_data()
    {
        // A post is valid only with a usable content id, a non-empty feature key and some data.
        // Each failing row breaks exactly one of these, so a failure points at its condition.
        QTest::addColumn<double>("contentId");
        QTest::addColumn<OptText>("featureKey");
        QTest::addColumn<bool>("withData");
        QTest::addColumn<bool>("valid");
        const OptText key = QStringLiteral("UserProfile");
        QTest::newRow("complete") << 5.0 << key << true << true;
        QTest::newRow("content id 0") << 0.0 << key << true << false;
        QTest::newRow("content id NaN") << NaN << key << true << false;
        QTest::newRow("feature key empty") << 5.0 << OptText(QString()) << true << false;
        QTest::newRow("feature key none") << 5.0 << OptText() << true << false;
        QTest::newRow("no data") << 5.0 << key << false << false;
    }
    void postValidity()
    {
        QFETCH(double, contentId);
        QFETCH(OptText, featureKey);
        QFETCH(bool, withData);
        QFETCH(bool, valid);
        const XmlElement data = withData ? XmlElement::create(QStringLiteral("UserProfile")) : XmlElement();
        AppClientDataPostRequest post(contentId, featureKey, data);
        QCOMPARE(post.isValid(), valid);
        // The default number of retries, held in a public field as a double. It plays no part in
        // validity.
        QCOMPARE(post.retries, 3.0);
        // Being written and being valid are separate matters: content id 0 is invalid but still
        // stands in the XML, while NaN leaves the attribute out.
        QCOMPARE(post.ToXML().hasAttribute(QStringLiteral("ContentId")), !std::isnan(contentId));
    }

    void postDataIsTheFirstChildOfTheFirstDataChild()
    {
        XmlElement first = XmlElement::create(QStringLiteral("UserProfile"));
        AppClientDataPostRequest post(5, QStringLiteral("UserProfile"), first);
        first.setAttribute(QStringLiteral("late"), QStringLiteral("1"));
        QVERIFY(!post.Data().hasAttribute(QStringLiteral("late"))); // copied when set
        post.setData(XmlElement::create(QStringLiteral("Second")));
        // setData adds a Data child and does not replace the earlier one. Data() reads the first,
        // so after the second call it still returns UserProfile, the data given to the
        // constructor.
        QCOMPARE(post.ToXML().children(QStringLiteral("Data")).size(), 2);
        QCOMPARE(post.Data().name(), QStringLiteral("UserProfile"));
        // Text inside Data is no element, so the result is null.
        QVERIFY(read<AppClientDataPostRequest>("<AppClientDataPostRequest><Data>text</Data></AppClientDataPostRequest>")->Data().isNull());
    }

    void trace_data()
    {
        QTest::addColumn<bool>("withData");
        // The flags are, in order, content id, feature key, data and retries. Each turns one part
        // of the trace text on or off.
        QTest::addColumn<QList<bool>>("flags");
        QTest::addColumn<QString>("expected");
        QTest::newRow("id and key") << true << QList<bool>{true, true, false, false}
                                    << QStringLiteral("contentId=\"5\" featureKey=\"UserProfile\"");
        // These are also the default arguments of toTrace(). The data is inserted as raw XML, so
        // its inner quotes are not escaped and the text is meant for reading, not for parsing.
        QTest::newRow("defaults") << true << QList<bool>{true, true, true, false}
                                  << QStringLiteral("contentId=\"5\" featureKey=\"UserProfile\" data=\"<UserProfile city=\"Linz\"/>\"");
        // Missing data is printed as the word null; the part is not dropped while its flag is set.
        QTest::newRow("all, no data") << false << QList<bool>{true, true, true, true}
                                      << QStringLiteral("contentId=\"5\" featureKey=\"UserProfile\" data=\"null\" retries=\"2\"");
        QTest::newRow("retries only") << false << QList<bool>{false, false, false, true} << QStringLiteral("retries=\"2\"");
        QTest::newRow("nothing") << false << QList<bool>{false, false, false, false} << QString();
    }
    void trace()
    {
        QFETCH(bool, withData);
        QFETCH(QList<bool>, flags);
        QFETCH(QString, expected);
        XmlElement data;
        if (withData) {
            data = XmlElement::create(QStringLiteral("UserProfile"));
            data.setAttribute(QStringLiteral("city"), QStringLiteral("Linz"));
        }
        AppClientDataPostRequest post(5, QStringLiteral("UserProfile"), data);
        // Differs from the default of 3, so the trace must have read the field.
        post.retries = 2;
        QCOMPARE(post.toTrace(flags[0], flags[1], flags[2], flags[3]), expected);
        // Only the row with the default flags can also be compared with a call without arguments.
        if (flags == QList<bool>{true, true, true, false})
            QCOMPARE(post.toTrace(), expected);
        // Absent values have their own spelling: NaN for the content id, null for the feature key.
        QCOMPARE(AppClientDataPostRequest().toTrace(true, true, false, false),
                 QStringLiteral("contentId=\"NaN\" featureKey=\"null\""));
    }

    // ---- reading a response document --------------------------------------------

    void readResponse()
    {
        // Must come before the list, since the line about the unknown kind is written inside its
        // constructor.
        Trace trace;
        const XmlElement root = xml("<Response>"
                                    "<SettingsResponse RequestId=\"2\"><s key=\"a\" value=\"1\"/></SettingsResponse>"
                                    "<NewsResponse RequestId=\"3\"/>"
                                    "<SuccessResponse RequestId=\"4\"/>"
                                    "</Response>");
        // The root is called Response here and Data in the tests below: reading goes by the
        // children and not by the root's name.
        const TransferDataList list(root);
        // Of three children the unknown NewsResponse is skipped without an error, and the others
        // close up. The record at index 1 therefore has RequestId 4, so a place in the list says
        // nothing about the request number.
        QCOMPARE(list.length(), 2);
        QVERIFY(isKind<SettingsResponse>(list.at(0)));
        QVERIFY(isKind<SuccessResponse>(list.at(1)));
        QCOMPARE(list.at(0)->RequestId(), 2.0);
        QCOMPARE(list.at(1)->RequestId(), 4.0);
        // The records hold the received elements themselves.
        QCOMPARE(list.at(0)->ToXML(), root.firstChild());
        QCOMPARE(trace.lines(), QStringList{kNotFound + "Vantel::Pagora::ServiceAccess::Transfer::NewsResponse"});
        // Written back, the list gives the same records.
        QCOMPARE(list.toXml().toString(), QStringLiteral("<Data><SettingsResponse RequestId=\"2\"><s key=\"a\" value=\"1\"/>"
                                                         "</SettingsResponse><SuccessResponse RequestId=\"4\"/></Data>"));
    }

    // Names without a registered kind are skipped even where a class of that name exists. The last
    // child differs from a known kind only by case, which shows that the lookup is case-sensitive.
    void readSkipsKindsThatNeedArguments()
    {
        Trace trace;
        const TransferDataList list(xml("<Data><TransferData/><Credentials/><AppStringTableRequest LanguageId=\"1\"/>"
                                        "<EntireContentViewRequest LanguageId=\"1\"/><errorresponse/></Data>"));
        QVERIFY(list.isEmpty());
        // An empty name leaves just the namespace with its trailing colons, ready to have each
        // kind's name appended.
        const QString ns = TransferData::qualifiedName(QString());
        // One line per skipped child, in document order.
        QCOMPARE(trace.lines(), QStringList({kNotFound + ns + "TransferData", kNotFound + ns + "Credentials",
                                             kNotFound + ns + "AppStringTableRequest",
                                             kNotFound + ns + "EntireContentViewRequest", kNotFound + ns + "errorresponse"}));
    }

    void readSkipsTextChildren()
    {
        Trace trace;
        // keepWhitespace makes the parser keep the blank text in front of ErrorResponse. Together
        // with the text after it, that makes two text children around one element.
        const TransferDataList list(
            xml("<Data>\n  <ErrorResponse Code=\"OldVersion\"/>\n  x</Data>", {.keepWhitespace = true}));
        QCOMPARE(list.length(), 1);
        // The static cast checks nothing at run time. It relies on the single record being the
        // ErrorResponse above.
        QCOMPARE(std::static_pointer_cast<ErrorResponse>(list.at(0))->Code(), QStringLiteral("OldVersion"));
        // Each child that is no element is skipped with the trace line, under no name.
        QCOMPARE(trace.lines(), QStringList(2, kNotFound + "Vantel::Pagora::ServiceAccess::Transfer::"));
    }

    void readNothing()
    {
        Trace trace;
        // A null element counts as an empty document: no records, no error and no debug line.
        QVERIFY(TransferDataList(XmlElement()).isEmpty());
        QVERIFY(TransferDataList(xml("<Data/>")).isEmpty());
        QVERIFY(trace.lines().isEmpty());
    }

    void recordsOutliveTheDocumentHandle()
    {
        TransferDataList::Record record;
        {
            // The document and the list are both gone at the end of this block, so the record is
            // then the sole holder of the data.
            const TransferDataList list(xml("<Data><MapDisplayDataStatusResponse RequestId=\"9\">"
                                            "<MapDisplayDataStatus MapDisplayDataStatusId=\"x\"/>"
                                            "</MapDisplayDataStatusResponse></Data>"));
            record = list.at(0);
        }
        QCOMPARE(record->RequestId(), 9.0);
        auto status = std::dynamic_pointer_cast<MapDisplayDataStatusResponse>(record);
        QVERIFY(status);
        QCOMPARE(status->StatusList().size(), 1);
        // Even the parent can still be reached, so a record keeps its whole document in memory and
        // not just its own element.
        QCOMPARE(record->ToXML().parent().name(), QStringLiteral("Data"));
    }

    void registry()
    {
        // The order matters, because the whole list is compared and the kinds come back sorted by
        // name. A newly registered kind has to be added here at its sorted place.
        const QStringList expected{
            "AppClientDataPostRequest", "AppLanguageListRequest", "ClearSessionRequest", "DeviceCredentials",
            "EntireContentViewResponse", "ErrorResponse", "LanguageListResponse", "MapDisplayDataStatusRequest",
            "MapDisplayDataStatusResponse", "SettingsPostRequest", "SettingsRequest", "SettingsResponse",
            "StringTableResponse", "SuccessResponse", "TimetableRequest", "TimetableResponse", "WeatherRequest",
            "WeatherResponse"};
        QCOMPARE(TransferDataList::registeredKinds(), expected);
        for (const QString& name : expected) {
            const TransferDataList::Record record = TransferDataList::createRecord(name);
            QVERIFY2(record, qPrintable(name));
            QCOMPARE(record->TransferDataKey(), name);
            QCOMPARE(record->ToXML().name(), name);
            // Also shows that default arguments write no attribute, so nothing has to be removed
            // before FromXML or the setters are used.
            QCOMPARE(record->ToXML().toString(), QStringLiteral("<%1/>").arg(name)); // default arguments
        }
        // The loop compares names only; these two checks make sure that the object behind a name
        // is of the matching class.
        QVERIFY(isKind<DeviceCredentials>(TransferDataList::createRecord(u"DeviceCredentials")));
        QVERIFY(isKind<MapDisplayDataStatusResponse>(TransferDataList::createRecord(u"MapDisplayDataStatusResponse")));
        // Unregistered names, the empty one included, give a null pointer, so callers must test
        // the result before using it.
        for (const char* name : {"TransferData", "Credentials", "AppStringTableRequest", "EntireContentViewRequest", ""})
            QVERIFY2(!TransferDataList::createRecord(QString::fromLatin1(name)), name);
        // The base class has no registered kind but can still be made directly, and then names
        // itself.
        QCOMPARE(TransferData().TransferDataKey(), QStringLiteral("TransferData"));
        QCOMPARE(TransferData::qualifiedName(QStringLiteral("SettingsRequest")),
                 QStringLiteral("Vantel::Pagora::ServiceAccess::Transfer::SettingsRequest"));
    }
};

// The tests need no GUI, so this main uses a QCoreApplication. The moc output has to be included
// after the class, because a Q_OBJECT class defined in a source file has no header from which it
// could be built separately.
QTEST_GUILESS_MAIN(TestTransfer)
#include "tst_Transfer.moc"
