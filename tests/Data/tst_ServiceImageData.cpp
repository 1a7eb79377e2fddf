/*
 * Exercises the picture record ServiceImageData through its public interface: construction, the
 * text and XML forms, equality, duplication and the addresses built from it. The table-driven
 * slots come in pairs: a _data slot fills named columns, and Qt Test runs the slot of the same
 * name once per row. The forms are checked in both directions, so a record read from loose input
 * must write one fixed form that reads back as an equal record. Refusals that throw are turned
 * into their message text, where an empty text stands for success. The slots share no state beyond
 * the constant service address.
 */
#include "Core/Error.h"
#include "Core/Xml/XmlElement.h"
#include "Util/Data/ServiceImageData.h"
#include "Core/Utils/Values.h"

#include <QtTest>
#include <cmath>
#include <limits>

using Vantel::Core::Error;
using Vantel::Core::Xml::XmlElement;
using Vantel::Pagora::Util::Data::ServiceImageData;

using OptText = std::optional<QString>;
using Vantel::NaN;
// Declares the optional text to Qt's meta-type system, which addColumn and QFETCH go through. A
// column can then keep no value, OptText(), apart from an empty text, OptText(QString()).
Q_DECLARE_METATYPE(OptText)

namespace {
const QString kService = QStringLiteral("https://images.example.test/V32/Kivo/imageservice/imageservice");

// Runs the action and returns the message of a thrown Error, or a null string when nothing was
// thrown. QString compares null and empty as equal, so a row with the message "" expects success.
// An exception of another type passes through and fails the test.
QString errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& error) {
        return error.message();
    }
    return QString();
}
} // namespace

class ServiceImageDataTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void constructorRefusesBadIds_data();
    void constructorRefusesBadIds();
    void cropValidity_data();
    void cropValidity();

    void deserializeText_data();
    void deserializeText();
    void deserializeTextFailures_data();
    void deserializeTextFailures();
    void serializeWritesFixedOrder();

    void deserializeParams_data();
    void deserializeParams();
    void xmlForm();
    void deserializeXmlNeedsValidId_data();
    void deserializeXmlNeedsValidId();

    void equality();
    void duplicateDropsRequestDetails();

    void imageUrl_data();
    void imageUrl();
    void mediaItemUrl();
};

// NaN has a message of its own because it compares false with every number, so a plain check for
// id <= 0 would let it pass. The row with 0.5 fixes the lower bound: ids are doubles and must be
// above 0, not at least 1.
void ServiceImageDataTest::constructorRefusesBadIds_data()
{
    QTest::addColumn<double>("id");
    QTest::addColumn<QString>("message");
    QTest::newRow("NaN") << NaN << "ServiceImageData: ImageId must not be NaN!";
    QTest::newRow("zero") << 0.0 << "ServiceImageData: ImageId must be > 0";
    QTest::newRow("negative") << -3.0 << "ServiceImageData: ImageId must be > 0";
    QTest::newRow("valid") << 0.5 << "";
}

void ServiceImageDataTest::constructorRefusesBadIds()
{
    QFETCH(double, id);
    QFETCH(QString, message);
    QCOMPARE(errorOf([&] { ServiceImageData record(id); }), message);
}

// The cropData column does two jobs: it is the expected text, and when empty it says that the crop
// is invalid. The rows fix the rule: width and height must be above 0, the corner may be negative,
// and a single NaN spoils the whole crop.
void ServiceImageDataTest::cropValidity_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    QTest::addColumn<QString>("cropData");
    QTest::newRow("none") << NaN << NaN << NaN << NaN << "";
    // Whole numbers are written without a decimal point and fractions keep theirs, so 300 and
    // 200.5 give "300,200.5".
    QTest::newRow("negative corner") << -10.0 << 0.0 << 300.0 << 200.5 << "-10,0,300,200.5";
    QTest::newRow("zero width") << 0.0 << 0.0 << 0.0 << 480.0 << "";
    QTest::newRow("negative height") << 0.0 << 0.0 << 640.0 << -1.0 << "";
    QTest::newRow("x NaN") << NaN << 0.0 << 640.0 << 480.0 << "";
}

void ServiceImageDataTest::cropValidity()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, w);
    QFETCH(double, h);
    QFETCH(QString, cropData);
    // The constructor takes an invalid crop without throwing; only a bad id is refused. Validity
    // is worked out when the crop is asked for or written.
    const ServiceImageData record(815, x, y, w, h);
    QCOMPARE(record.isCropDataValid(), !cropData.isEmpty());
    QCOMPARE(record.cropData(), cropData);
    // An invalid crop must be missing from both forms altogether, not written with an empty value.
    QCOMPARE(record.serialize().contains(QStringLiteral("crop=")), !cropData.isEmpty());
    QCOMPARE(record.serializeXML().hasAttribute(QStringLiteral("crop")), !cropData.isEmpty());
}

// Each row gives an input text, the fields expected from it and the text the record writes back.
// The last column differs from the input wherever the reader reorders, drops or normalises
// something.
void ServiceImageDataTest::deserializeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("id");
    QTest::addColumn<QString>("cropData");
    QTest::addColumn<double>("duration");
    QTest::addColumn<OptText>("scaleMode");
    QTest::addColumn<QString>("written");

    QTest::newRow("id only") << "id=12" << 12.0 << "" << NaN << OptText() << "id=12";
    QTest::newRow("full") << "id=815&crop=0,0,640,480&duration=4000&scaleMode=letterbox" << 815.0 << "0,0,640,480"
                          << 4000.0 << OptText(QStringLiteral("letterbox"))
                          << "id=815&crop=0,0,640,480&duration=4000&scaleMode=letterbox";
    QTest::newRow("read order differs") << "scaleMode=letterbox&id=7" << 7.0 << "" << NaN
                                        << OptText(QStringLiteral("letterbox")) << "id=7&scaleMode=letterbox";
    // A crop needs exactly four numbers. Three or five pieces leave the record without a crop, but
    // the record itself is still made.
    QTest::newRow("three crop pieces") << "id=12&crop=1,2,3" << 12.0 << "" << NaN << OptText() << "id=12";
    QTest::newRow("five crop pieces") << "id=12&crop=1,2,3,4,5" << 12.0 << "" << NaN << OptText() << "id=12";
    // An empty value converts to 0, while a value that is no number becomes NaN. Only NaN means no
    // duration, so the 0 is written back as "duration=0".
    QTest::newRow("empty duration is 0") << "id=5&duration=" << 5.0 << "" << 0.0 << OptText() << "id=5&duration=0";
    // The last value of a name wins even if it is useless: "crop=x" replaces the good crop before
    // it, and "id=2" replaces "id=1", so only "id=2" is written.
    QTest::newRow("later wins") << "id=1&id=2&crop=1,2,3,4&crop=x" << 2.0 << "" << NaN << OptText() << "id=2";
    // Skipped here are an empty piece, a piece without an equals sign, one with two of them, and
    // an unknown name. "Duration" with a capital counts as unknown too, since names are matched by
    // case.
    QTest::newRow("bad pieces ignored") << "id=3&&junk&a=b=c&Duration=9&other=1" << 3.0 << "" << NaN << OptText()
                                        << "id=3";
    // Blanks around a number are dropped, so " 10.5 " reads as 10.5 and " 2 " as 2. The duration
    // "abc" becomes NaN and is therefore not written.
    QTest::newRow("spaces and fractions") << "id= 10.5 &crop= 1, 2 ,3,4 &duration=abc" << 10.5 << "1,2,3,4" << NaN
                                          << OptText() << "id=10.5&crop=1,2,3,4";
    // An empty scale mode is none: it is not written, and reads back as none.
    QTest::newRow("empty scale mode") << "id=4&scaleMode=" << 4.0 << "" << NaN << OptText() << "id=4";
    QTest::newRow("empty scale mode wins") << "id=4&scaleMode=zoom&scaleMode=&duration=8000" << 4.0 << "" << 8000.0
                                           << OptText() << "id=4&duration=8000";
}

void ServiceImageDataTest::deserializeText()
{
    QFETCH(QString, text);
    QFETCH(double, id);
    QFETCH(QString, cropData);
    QFETCH(double, duration);
    QFETCH(OptText, scaleMode);
    QFETCH(QString, written);

    const std::optional<ServiceImageData> record = ServiceImageData::deserialize(text);
    // QVERIFY leaves the slot when it fails, so the lines below never reach into an empty
    // optional.
    QVERIFY(record);
    QCOMPARE(record->imageId(), id);
    QCOMPARE(record->cropData(), cropData);
    // NaN in the column stands for no duration. It is not equal to itself, so it is asked for with
    // isnan instead of being compared.
    if (std::isnan(duration))
        QVERIFY(std::isnan(record->duration()));
    else
        QCOMPARE(record->duration(), duration);
    QCOMPARE(record->scaleMode(), scaleMode);
    QCOMPARE(record->serialize(), written);
    // What the record writes must be stable: reading it and writing again gives the same text,
    // whatever the first input looked like.
    QCOMPARE(ServiceImageData::deserialize(written)->serialize(), written);
    // Read back from what it writes, the record is the same record.
    QVERIFY(ServiceImageData::equals(ServiceImageData::deserialize(written), record));
    QVERIFY(ServiceImageData::equals(ServiceImageData::deserializeXML(record->serializeXML()), record));
}

// Two outcomes are kept apart. No text or an empty text means no picture and is no error, while a
// text with content but without a usable id throws.
void ServiceImageDataTest::deserializeTextFailures_data()
{
    QTest::addColumn<OptText>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("none") << OptText() << "";
    QTest::newRow("empty") << OptText(QString()) << "";
    QTest::newRow("no id") << OptText(QStringLiteral("crop=1,2,3,4")) << "ServiceImageData: ImageId must not be NaN!";
    QTest::newRow("id no number") << OptText(QStringLiteral("id=abc")) << "ServiceImageData: ImageId must not be NaN!";
    // The name is not trimmed, so " id" is not "id" and the id stays NaN.
    QTest::newRow("name with space") << OptText(QStringLiteral(" id=5")) << "ServiceImageData: ImageId must not be NaN!";
    QTest::newRow("id zero") << OptText(QStringLiteral("id=0")) << "ServiceImageData: ImageId must be > 0";
    // The empty value converts to 0, so the message is the one for ids that are not above 0, not
    // the one for NaN.
    QTest::newRow("id empty") << OptText(QStringLiteral("id=")) << "ServiceImageData: ImageId must be > 0";
}

void ServiceImageDataTest::deserializeTextFailures()
{
    QFETCH(OptText, text);
    QFETCH(QString, message);
    std::optional<ServiceImageData> record;
    // The assignment sits inside the action, so a throw leaves the record empty, and the check
    // below holds for rows with and without a message.
    QCOMPARE(errorOf([&] { record = ServiceImageData::deserialize(text); }), message);
    QVERIFY(!record);
    // Service data takes the same text as no picture.
    QCOMPARE(errorOf([&] { record = ServiceImageData::tryDeserialize(text); }), QString());
    QVERIFY(!record);
}

// The setters are called in another order than the fields are written, so the expected text shows
// the order belongs to the form. Width, original and type describe a single request and appear in
// neither form.
void ServiceImageDataTest::serializeWritesFixedOrder()
{
    ServiceImageData record(815, 0, 0, 640, 480);
    record.setScaleMode(QStringLiteral("letterbox"));
    record.setDuration(4000);
    record.setWidth(100);
    record.setOriginal(true);
    record.setType(QStringLiteral("png"));
    QCOMPARE(record.serialize(), QStringLiteral("id=815&crop=0,0,640,480&duration=4000&scaleMode=letterbox"));
    QCOMPARE(record.serializeXML().toString(),
             QStringLiteral("<Image id=\"815\" crop=\"0,0,640,480\" duration=\"4000\" scaleMode=\"letterbox\"/>"));
    // Large ids must be written in full. A conversion with six significant digits would give
    // 1.23457e+06 here.
    QCOMPARE(ServiceImageData(1234567).serialize(), QStringLiteral("id=1234567"));
}

// Unlike reading from text, a NaN or zero id gives no record here and throws nothing. A missing or
// broken crop does not stop the record from being made; it only leaves it without a crop.
void ServiceImageDataTest::deserializeParams_data()
{
    QTest::addColumn<double>("id");
    QTest::addColumn<OptText>("crop");
    QTest::addColumn<bool>("made");
    QTest::addColumn<QString>("cropData");
    QTest::newRow("NaN id") << NaN << OptText(QStringLiteral("1,2,3,4")) << false << "";
    QTest::newRow("zero id") << 0.0 << OptText() << false << "";
    QTest::newRow("no crop") << 9.0 << OptText() << true << "";
    QTest::newRow("empty crop") << 9.0 << OptText(QString()) << true << "";
    QTest::newRow("crop") << 9.0 << OptText(QStringLiteral("1,2,3,4")) << true << "1,2,3,4";
    QTest::newRow("piece no number") << 9.0 << OptText(QStringLiteral("1,x,3,4")) << true << "";
}

void ServiceImageDataTest::deserializeParams()
{
    QFETCH(double, id);
    QFETCH(OptText, crop);
    QFETCH(bool, made);
    QFETCH(QString, cropData);
    const std::optional<ServiceImageData> record = ServiceImageData::deserializeParams(id, crop);
    QCOMPARE(record.has_value(), made);
    if (record)
        QCOMPARE(record->cropData(), cropData);
}

void ServiceImageDataTest::xmlForm()
{
    // The element's name is not checked: Picture is read, while Image is written. The empty
    // duration becomes 0 and is written back, the empty scale mode becomes none and is not, and
    // the unknown attribute is ignored.
    const XmlElement element = XmlElement::parse(
        QStringLiteral("<Picture id=\"815\" crop=\"10,20,300,200\" duration=\"\" scaleMode=\"\" other=\"x\"/>"));
    const std::optional<ServiceImageData> record = ServiceImageData::deserializeXML(element);
    QVERIFY(record);
    QCOMPARE(record->imageId(), 815.0);
    QCOMPARE(record->cropData(), QStringLiteral("10,20,300,200"));
    QCOMPARE(record->duration(), 0.0);
    QCOMPARE(record->scaleMode(), OptText());
    QCOMPARE(record->serializeXML().toString(),
             QStringLiteral("<Image id=\"815\" crop=\"10,20,300,200\" duration=\"0\"/>"));
    QVERIFY(ServiceImageData::equals(ServiceImageData::deserializeXML(record->serializeXML()), record));

    // A missing duration attribute gives NaN, where the empty one above gave 0.
    const std::optional<ServiceImageData> bare =
        ServiceImageData::deserializeXML(XmlElement::parse(QStringLiteral("<Image id=\"3\"/>")));
    QVERIFY(bare);
    QVERIFY(std::isnan(bare->duration()));
    QCOMPARE(bare->scaleMode(), OptText());

    ServiceImageData written(7, 1, 2, 3, 4);
    written.setDuration(2500.5);
    written.setScaleMode(QStringLiteral("crop"));
    QVERIFY(ServiceImageData::equals(ServiceImageData::deserializeXML(written.serializeXML()), written));
}

// From XML, every bad id ends in no record instead of an exception. The first row shows that other
// good attributes do not make up for a missing id.
void ServiceImageDataTest::deserializeXmlNeedsValidId_data()
{
    QTest::addColumn<QString>("xml");
    QTest::newRow("no id") << "<Image duration=\"4000\" crop=\"1,2,3,4\"/>";
    QTest::newRow("empty id") << "<Image id=\"\"/>";
    QTest::newRow("id no number") << "<Image id=\"x\"/>";
    QTest::newRow("negative id") << "<Image id=\"-1\"/>";
}

void ServiceImageDataTest::deserializeXmlNeedsValidId()
{
    QFETCH(QString, xml);
    QVERIFY(!ServiceImageData::deserializeXML(XmlElement::parse(xml)));
    // A default-constructed element has no id to read and must be refused in the same way.
    QVERIFY(!ServiceImageData::deserializeXML(XmlElement()));
}

void ServiceImageDataTest::equality()
{
    using Opt = std::optional<ServiceImageData>;
    const ServiceImageData a(5);
    ServiceImageData b(5);
    b.setWidth(640);
    b.setHeight(480);
    b.setOriginal(true);
    b.setType(QStringLiteral("jpg"));
    QVERIFY(a == b); // request details do not count, NaN crop and duration are equal
    QVERIFY(ServiceImageData::equals(Opt(), Opt()));
    QVERIFY(!ServiceImageData::equals(a, Opt()));
    QVERIFY(!ServiceImageData::equals(Opt(), a));
    QVERIFY(!a.equals(Opt()));

    // A stored but invalid crop still counts.
    QVERIFY(!(ServiceImageData(5, 0, 0, 0, 10) == ServiceImageData(5, 0, 0, 0, 20)));
    QVERIFY(ServiceImageData(5, 0, 0, 0, 10) == ServiceImageData(5, 0, 0, 0, 10));
    QVERIFY(!(ServiceImageData(5) == ServiceImageData(6)));

    // A duration of 0 is a value, while the default NaN means none, so the two records differ.
    ServiceImageData c(5);
    c.setDuration(0);
    QVERIFY(!(a == c));
    ServiceImageData d(5);
    d.setScaleMode(QStringLiteral("zoom"));
    QVERIFY(!(a == d));
    d.setScaleMode(QString()); // the empty mode is none, as the forms read it
    QCOMPARE(d.scaleMode(), OptText());
    QVERIFY(a == d);
    d.setScaleMode(std::nullopt);
    QVERIFY(a == d);
}

// The copy keeps what equality looks at: id, crop, duration and scale mode. The request details
// return to their defaults of 0, 0, false and none.
void ServiceImageDataTest::duplicateDropsRequestDetails()
{
    ServiceImageData record(815, 10, 20, 300, 200);
    record.setDuration(4000);
    record.setScaleMode(QStringLiteral("letterbox"));
    record.setWidth(640);
    record.setHeight(480);
    record.setOriginal(true);
    record.setType(QStringLiteral("png"));
    const ServiceImageData copy = record.duplicate();
    QVERIFY(copy == record);
    QCOMPARE(copy.serialize(), record.serialize());
    QCOMPARE(copy.width(), 0.0);
    QCOMPARE(copy.height(), 0.0);
    QVERIFY(!copy.original());
    QCOMPARE(copy.type(), OptText());
}

// The query has a fixed order: id, the four crop values, width, height, type. Anything unset or
// unusable is left out, and the original flag shuts out all the rest.
void ServiceImageDataTest::imageUrl_data()
{
    QTest::addColumn<QString>("crop");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("original");
    QTest::addColumn<OptText>("type");
    QTest::addColumn<QString>("query");

    QTest::newRow("crop and width") << "10,20,300,200" << 640.0 << 0.0 << false << OptText()
                                    << "?id=815&cropX=10&cropY=20&cropWidth=300&cropHeight=200&width=640";
    QTest::newRow("height only") << "" << 0.0 << 300.0 << false << OptText() << "?id=815&height=300";
    QTest::newRow("original wins") << "10,20,300,200" << 640.0 << 480.0 << true << OptText(QStringLiteral("png"))
                                   << "?id=815&original=true";
    QTest::newRow("all in order") << "-1.5,0,10,10" << 64.0 << 48.0 << false << OptText(QStringLiteral("png"))
                                  << "?id=815&cropX=-1.5&cropY=0&cropWidth=10&cropHeight=10&width=64&height=48&type=png";
    // Nothing but the id survives: the crop has width 0, the width is negative, the height is 0
    // and the type is empty.
    QTest::newRow("invalid crop, empty type") << "0,0,0,10" << -5.0 << 0.0 << false << OptText(QString()) << "?id=815";
}

void ServiceImageDataTest::imageUrl()
{
    QFETCH(QString, crop);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(bool, original);
    QFETCH(OptText, type);
    QFETCH(QString, query);
    // The crop is handed over as text so that one column can describe it; an empty text gives a
    // record without a crop.
    std::optional<ServiceImageData> record = ServiceImageData::deserializeParams(815, crop);
    QVERIFY(record);
    record->setWidth(width);
    record->setHeight(height);
    record->setOriginal(original);
    record->setType(type);
    QCOMPARE(record->imageUrl(kService), kService + query);
}

// This builder works from a bare id without a record and always asks for the original. A NaN id
// gives no address instead of throwing.
void ServiceImageDataTest::mediaItemUrl()
{
    QCOMPARE(ServiceImageData::mediaItemUrl(kService, 4711), OptText(kService + QStringLiteral("?id=4711&original=true")));
    QCOMPARE(ServiceImageData::mediaItemUrl(kService, NaN), OptText());
}

// Nothing here needs a window, so the test runs on a core application. The moc file is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(ServiceImageDataTest)
#include "tst_ServiceImageData.moc"
