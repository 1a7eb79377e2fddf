/*
 * Checks the settings container by itself and then the shared SettingManager built on it.
 * Container tests set fields by name or by typed setter and read the stored variant back through
 * valueAt(). Manager tests build a small XML document, pass it to loadFromXML() and look at the
 * accessors, the Qt properties, the completion signal and the log line. Because the manager is one
 * instance for the whole process, init() has to reset it before each test. init() also registers
 * the recording logger, whose records many tests count exactly, so an extra log message in the
 * settings code makes them fail.
 */
#include "BL/Geo/MapType.h"
#include "BL/SettingManager.h"
#include "BL/VariableContainer/SettingVariableContainer.h"
#include "BL/VariableContainer/VariableContainerBase.h"
#include "Core/Error.h"
#include "Core/Interfaces/IAppLogger.h"
#include "Core/Logging/AppLog.h"
#include "Core/Xml/XmlElement.h"
#include "Util/Data/DeviceOrientation.h"
#include "Util/Data/LayoutStyle.h"
#include "Util/Data/ServiceImageData.h"
#include "Core/Utils/Values.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <limits>

using namespace Vantel::Pagora::BL;
using namespace Vantel::Pagora::BL::VariableContainer;
using Vantel::Core::Logging::AppLog;
using Vantel::Core::Xml::XmlElement;
using Vantel::Pagora::Util::Data::DeviceOrientation;
using Vantel::Pagora::Util::Data::LayoutStyle;
using Vantel::Pagora::Util::Data::ServiceImageData;
using FieldType = VariableContainerBase::FieldType;
using Value = VariableContainerBase::Value;
using Vantel::NaN;

namespace {


struct LogRecord
{
    int level;
    QString message;
};

// Keeps the level and the text of each message in order of arrival and drops the time and the
// other text argument. The message goes through QVariant::toString(), so a payload with no text
// form is recorded as an empty string.
class RecordingLogger : public Vantel::Core::Interfaces::IAppLogger
{
public:
    void log(int level, const QDateTime&, const QString&, const QVariant& message) override
    {
        records.append({level, message.toString()});
    }
    QList<LogRecord> records;
};

// A kind of container with a field of a type that set() does not support.
class MixedContainer : public VariableContainerBase
{
public:
    // mixedFields() is static, so it can be called here while the base class is still being
    // constructed.
    MixedContainer() : VariableContainerBase(mixedFields()) {}
    static const FieldList& mixedFields()
    {
        // The order matters, because the tests read these values by index 0, 1 and 2. Two names
        // are shared with the settings container: layoutStyle has the same type there, while
        // boxAlpha is a Number there and a Boolean here.
        static const FieldList fields = {
            Field{QLatin1StringView("items"), FieldType::Other, Value(), QStringLiteral("Array")},
            Field{QLatin1StringView("layoutStyle"), FieldType::Text, Value(std::optional<QString>(QStringLiteral("x")))},
            Field{QLatin1StringView("boxAlpha"), FieldType::Boolean, Value(true)},
        };
        return fields;
    }
    using VariableContainerBase::getClone;
    using VariableContainerBase::getCopy;

protected:
    // Returns the container's own kind, so an instance obtained through the base class has the
    // mixed field list and not another one.
    std::unique_ptr<VariableContainerBase> newInstance() const override { return std::make_unique<MixedContainer>(); }
};

// A settings document: one child per pair; a pair's missing part is a missing attribute.
XmlElement document(const QList<std::pair<std::optional<QString>, std::optional<QString>>>& pairs)
{
    XmlElement root = XmlElement::create(QStringLiteral("SettingsResponse"));
    for (const auto& [key, value] : pairs) {
        XmlElement child = root.appendElement(QStringLiteral("Setting"));
        // An empty string and std::nullopt give different documents: the first writes an attribute
        // with empty text, the second writes no attribute. Tests depend on this to tell an empty
        // value from one that is not there.
        if (key)
            child.setAttribute(QStringLiteral("key"), *key);
        if (value)
            child.setAttribute(QStringLiteral("value"), *value);
    }
    return root;
}

// The value of a field as a QVariant (none as an invalid QVariant), for comparisons in tables.
QVariant variantOf(const Value& value)
{
    // get_if looks at the alternative actually held and converts nothing, so a Number 0.0 and an
    // Unsigned 0 come out as variants of different types. That lets a comparison also catch a
    // value stored under the wrong type.
    if (const bool* b = std::get_if<bool>(&value))
        return *b;
    if (const double* d = std::get_if<double>(&value))
        return *d;
    if (const auto* u = std::get_if<std::uint32_t>(&value))
        return QVariant::fromValue(*u);
    // An empty optional and std::monostate both end as an invalid QVariant. A test that must tell
    // them apart has to look at the variant itself.
    if (const auto* t = std::get_if<std::optional<QString>>(&value))
        return *t ? QVariant(**t) : QVariant();
    return QVariant();
}

bool sameVariant(const QVariant& actual, const QVariant& expected)
{
    // NaN is not equal to itself, so a plain comparison would fail for settings whose default is
    // NaN. The special case needs doubles on both sides; with any other pair of types the ordinary
    // comparison decides.
    if (expected.typeId() == QMetaType::Double && actual.typeId() == QMetaType::Double
        && std::isnan(expected.toDouble()))
        return std::isnan(actual.toDouble());
    return actual == expected;
}

} // namespace

class tst_Settings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() and cleanup() around every test function, and for data-driven tests
    // around every row, so each row starts from a freshly reset manager and an empty record list.
    void init();
    void cleanup();

    // Qt Test pairs the functions by name: X_data() fills the table and X() runs once for each of
    // its rows. Renaming one without the other breaks the link.
    void containerDeclaresEverySettingWithItsDefault_data();
    void containerDeclaresEverySettingWithItsDefault();
    void buildDefaultsOfTheMapAddresses();
    void typedAccessorsMatchTheTable();
    void setConvertsByType_data();
    void setConvertsByType();
    void setRefusesUnknownKeysAndUnsupportedTypes();
    void cloneAndCopyAreIndependent();

    void managerIsOneInstanceWithPlatformDefaults();
    void loadFromXmlAppliesOverFreshDefaults();
    void loadFromXmlCountsAndLogs_data();
    void loadFromXmlCountsAndLogs();
    void loadFromXmlOfNoneIsIgnored();
    void defaultSettingsTakeEffectOnClean();
    void propertiesAreReadOnlyAndAnnounceLoad();
    void boxAlphaIsCutToWholeUnsigned_data();
    void boxAlphaIsCutToWholeUnsigned();
    void runTimeParameters();
    void changedSettingsAreRecordedAndDropped();
    void imageAddresses();

    void layoutStyleAndOrientationValues();

private:
    // AppLog is given a pointer to this member, so it must be unregistered before the test object
    // goes away; cleanup() does that after each test.
    RecordingLogger _Logger;
};

void tst_Settings::init()
{
    // The reset comes before the records are cleared, so nothing logged up to that point can
    // disturb a test that counts records.
    SettingManager::instance().resetForTest();
    _Logger.records.clear();
    AppLog::removeAllLoggers();
    AppLog::addLogger(&_Logger);
    // Both switches are needed: the load summary is expected at info level and the refusal of an
    // unsupported type at error level. cleanup() turns them off again.
    AppLog::isInfoLogEnabled = true;
    AppLog::isErrorLogEnabled = true;
}

void tst_Settings::cleanup()
{
    AppLog::removeAllLoggers();
    AppLog::isInfoLogEnabled = false;
    AppLog::isErrorLogEnabled = false;
}

// The position of a row is also the index at which the field is looked up, so the rows must follow
// the declaration order in the container. A new setting needs a row at the same position, and both
// counts of 39 below must be raised, as must the 38 in the property test.
void tst_Settings::containerDeclaresEverySettingWithItsDefault_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("defaultValue"); // invalid: none, or a build setting checked elsewhere

    const auto colour = [](std::uint32_t c) { return QVariant::fromValue(c); };
    // The types travel through the table as ints because a data column needs a type known to Qt's
    // meta-type system.
    const int B = int(FieldType::Boolean), N = int(FieldType::Number), T = int(FieldType::Text),
              U = int(FieldType::Unsigned);
    const QList<std::tuple<const char*, int, QVariant>> rows = {
        {"imageServiceURL", T, QVariant()},
        {"layoutStyle", T, QStringLiteral("list")},
        {"viewBGColor", U, colour(0x333333)},
        {"fontColor", U, colour(0xFFFFFF)},
        {"titleBGColor", U, colour(0xF04623)},
        {"titleFontColor", U, colour(0xFFFFFF)},
        {"titleButtonBGColor", U, colour(0x1E1E1E)},
        {"iconColor", U, colour(0xF04623)},
        {"boxColor", U, colour(0x1E1E1E)},
        {"boxAlpha", N, 100.0},
        {"viewBGImage", T, QVariant()},
        {"viewLandscapeBGImage", T, QVariant()},
        {"poweredBy", T, QVariant()},
        {"phoneNumber", T, QVariant()},
        {"advancedBackButton", B, false},
        {"isMediaItemOwnerFilterEnabled", B, false},
        {"addMediaItemOwnerAdditionalAccountId", N, NaN},
        {"isCallbackWarningDisabled", B, false},
        {"returnHomeTimeout", N, NaN},
        {"metroLayoutColumns", N, NaN},
        {"useAlternativeHeader", B, false},
        {"showBackButton", B, true},
        {"showLanguageButton", B, true},
        {"cacheRefreshIntervalInMinutes", N, 60.0},
        {"cacheRetryRefreshIntervalInMinutes", N, 5.0},
        {"mapDisplayDataStatusUpdateLimit", N, 1440.0},
        {"mapBingKey", T, QVariant()},
        {"mapRoutingEnabled", B, true},
        {"mapCacheRelativeUrl", T, QStringLiteral("map/{level}/{row}/{col}.mi")},
        {"mapBaseMapUrl", T, QVariant()},
        {"mapBaseMapOrthoUrl", T, QVariant()},
        {"mapOutdooractiveUrl", T, QVariant()},
        {"oneSignalAppId", T, QVariant()},
        {"oneSignalApiKey", T, QVariant()},
        {"isRoleSystemEnabled", B, false},
        {"isLoginButtonDisabled", B, false},
        {"isLogoffButtonDisabled", B, false},
        {"webNativeBrowser", B, false},
        {"mapType", T, QStringLiteral("basemap")},
    };
    // A failing QCOMPARE returns at once, so a wrong count stops the function before any row is
    // added. The second check catches a setting added to the container but not to this table.
    QCOMPARE(rows.size(), 39);
    QCOMPARE(SettingVariableContainer::settingFields().size(), 39);
    for (int i = 0; i < rows.size(); ++i) {
        const auto& [name, type, value] = rows.at(i);
        QTest::newRow(name) << i << QString::fromLatin1(name) << type << value;
    }
}

void tst_Settings::containerDeclaresEverySettingWithItsDefault()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QVariant, defaultValue);

    const SettingVariableContainer container;
    const auto& field = container.fields().at(index);
    QCOMPARE(QString(field.name), name);
    QCOMPARE(int(field.type), type);

    // The values of these four depend on the build, so the table cannot state them and only their
    // presence is checked. The early return is needed because their rows hold an invalid QVariant,
    // which would otherwise be compared as "none".
    static const QStringList buildSettings = {QStringLiteral("mapBingKey"), QStringLiteral("mapBaseMapUrl"),
                                              QStringLiteral("mapBaseMapOrthoUrl"),
                                              QStringLiteral("mapOutdooractiveUrl")};
    if (buildSettings.contains(name)) {
        // std::get throws if another alternative is held; the type comparison above has already
        // established that the field is declared as text.
        QVERIFY(std::get<std::optional<QString>>(container.valueAt(index)).has_value());
        return;
    }
    const QVariant actual = variantOf(container.valueAt(index));
    QVERIFY2(sameVariant(actual, defaultValue), qPrintable(actual.toString()));
}

// Only the scheme and the fixed path are checked, which leaves the host free to differ between
// builds. The prefix "http" also accepts https.
void tst_Settings::buildDefaultsOfTheMapAddresses()
{
    const SettingVariableContainer container;
    QVERIFY(container.mapBaseMapUrl()->startsWith(QLatin1StringView("http")));
    QVERIFY(container.mapBaseMapUrl()->endsWith(QLatin1StringView("/v30/tiles/TilesAut/{level}/{row}/{col}.png")));
    QVERIFY(container.mapBaseMapOrthoUrl()->startsWith(QLatin1StringView("http")));
    QVERIFY(container.mapBaseMapOrthoUrl()->endsWith(
        QLatin1StringView("/v30/tiles/TilesOrthoAut/{level}/{row}/{col}.jpeg")));
    const QUrl outdoor(*container.mapOutdooractiveUrl());
    QVERIFY(outdoor.scheme().startsWith(QLatin1StringView("http")));
    QVERIFY(container.mapOutdooractiveUrl()->contains(QLatin1StringView("://{subDomain}.")));
    // The column comes before the row here, while the two base map addresses have {row}/{col}.
    // Swapping the placeholders would still give well-formed addresses, but for the wrong tiles.
    QVERIFY(container.mapOutdooractiveUrl()->endsWith(QLatin1StringView("/map/AlpsteinSummer/{level}/{col}/{row}.png")));
    QVERIFY(SettingManager::instance().serviceWSDL().endsWith(
        QLatin1StringView("/kivo/dataservice/Service.asmx?WSDL")));
    QVERIFY(SettingManager::instance().serviceWSDL().startsWith(QLatin1StringView("http")));
}

void tst_Settings::typedAccessorsMatchTheTable()
{
    // Each typed setter must write the field that set() finds by name.
    SettingVariableContainer container;
    container.setLayoutStyle(QStringLiteral("metro"));
    container.setViewBGColor(0x010203);
    container.setMapType(QStringLiteral("bing"));
    container.setReturnHomeTimeout(30);
    container.setShowBackButton(false);
    // Reading back through indexOf() and valueAt() avoids the typed getter, which could hide a
    // setter and getter that agree on the same wrong field.
    QCOMPARE(variantOf(container.valueAt(container.indexOf(QStringLiteral("layoutStyle")))), QVariant("metro"));
    QCOMPARE(variantOf(container.valueAt(container.indexOf(QStringLiteral("viewBGColor")))),
             QVariant::fromValue(std::uint32_t(0x010203)));
    QCOMPARE(variantOf(container.valueAt(container.indexOf(QStringLiteral("mapType")))), QVariant("bing"));
    QCOMPARE(variantOf(container.valueAt(container.indexOf(QStringLiteral("returnHomeTimeout")))), QVariant(30.0));
    QCOMPARE(variantOf(container.valueAt(container.indexOf(QStringLiteral("showBackButton")))), QVariant(false));

    // The opposite direction: written by name, read by typed getter. "yes" becomes true because a
    // Boolean field takes every text other than "false" as true.
    QVERIFY(container.set(QStringLiteral("isLogoffButtonDisabled"), QStringLiteral("yes")));
    QVERIFY(container.set(QStringLiteral("metroLayoutColumns"), QStringLiteral("4")));
    QVERIFY(container.set(QStringLiteral("oneSignalApiKey"), QStringLiteral("k")));
    QCOMPARE(container.isLogoffButtonDisabled(), true);
    QCOMPARE(container.metroLayoutColumns(), 4.0);
    QCOMPARE(container.oneSignalApiKey(), std::optional<QString>(QStringLiteral("k")));
}

// Each row is a key, the raw text as it would stand in an XML attribute, and the variant expected
// in the field. The type of the expected variant counts as well as its value.
void tst_Settings::setConvertsByType_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QVariant>("expected");

    const auto u = [](std::uint32_t c) { return QVariant::fromValue(c); };
    // Only the word "false", in upper or lower case, gives false. Blanks are not trimmed, so "
    // false" is true, and so are the empty text, "0", "no" and "off".
    QTest::newRow("bool False") << "showBackButton" << "False" << QVariant(false);
    QTest::newRow("bool FALSE") << "showBackButton" << "FALSE" << QVariant(false);
    QTest::newRow("bool padded false") << "showBackButton" << " false" << QVariant(true);
    QTest::newRow("bool empty") << "advancedBackButton" << "" << QVariant(true);
    QTest::newRow("bool 0") << "advancedBackButton" << "0" << QVariant(true);
    QTest::newRow("bool no") << "advancedBackButton" << "no" << QVariant(true);
    QTest::newRow("bool off") << "advancedBackButton" << "off" << QVariant(true);
    // For numbers, empty text is 0 while unreadable text is NaN, so the two must not be treated
    // alike. Surrounding blanks are ignored, and a 0x prefix is read as hexadecimal: "0x10" gives
    // 16.
    QTest::newRow("number empty") << "returnHomeTimeout" << "" << QVariant(0.0);
    QTest::newRow("number junk") << "returnHomeTimeout" << "abc" << QVariant(NaN);
    QTest::newRow("number padded") << "returnHomeTimeout" << " 12.5 " << QVariant(12.5);
    QTest::newRow("number hex") << "metroLayoutColumns" << "0x10" << QVariant(16.0);
    // Colours are first read as a number and then cut to 32 unsigned bits. 0xFF0000 is 255 * 65536
    // = 16711680, so the hexadecimal and the decimal row agree. "#FFFFFF" is not a number in this
    // notation and ends as 0, which is black and not white.
    QTest::newRow("colour hex") << "viewBGColor" << "0xFF0000" << u(0xFF0000);
    QTest::newRow("colour decimal") << "viewBGColor" << "16711680" << u(0xFF0000);
    QTest::newRow("colour css form") << "viewBGColor" << "#FFFFFF" << u(0);
    // The fraction is dropped and the rest is taken modulo 2^32: 12.9 gives 12, -1 wraps to
    // 0xFFFFFFFF, and 4294967301 leaves 5. 1e300 as a double is a multiple of 2^32 and so leaves
    // 0; infinity and empty text also give 0.
    QTest::newRow("colour fraction") << "fontColor" << "12.9" << u(12);
    QTest::newRow("colour negative") << "fontColor" << "-1" << u(0xFFFFFFFF);
    QTest::newRow("colour 2^32") << "fontColor" << "4294967296" << u(0);
    QTest::newRow("colour 2^32+5") << "fontColor" << "4294967301" << u(5);
    QTest::newRow("colour huge") << "fontColor" << "1e300" << u(0);
    QTest::newRow("colour infinity") << "fontColor" << "Infinity" << u(0);
    QTest::newRow("colour empty") << "fontColor" << "" << u(0);
    // Text is stored as it comes, blanks included, and an empty value is stored as empty text.
    QTest::newRow("text") << "poweredBy" << " Fahrschule " << QVariant(QStringLiteral(" Fahrschule "));
    QTest::newRow("text empty") << "poweredBy" << "" << QVariant(QString());
    // Case is ignored in the key only; the value keeps the case it was given.
    QTest::newRow("key upper case") << "LAYOUTSTYLE" << "metro" << QVariant(QStringLiteral("metro"));
    QTest::newRow("key mixed case") << "MapType" << "BASEMAPOFFLINE" << QVariant(QStringLiteral("BASEMAPOFFLINE"));
}

void tst_Settings::setConvertsByType()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QVariant, expected);

    SettingVariableContainer container;
    QVERIFY(container.set(key, value));
    // The lookup uses the key as spelt in the row, so indexOf() has to ignore case in the same way
    // as set().
    const QVariant actual = variantOf(container.valueAt(container.indexOf(key)));
    if (expected.typeId() == QMetaType::QString)
        QVERIFY(actual.isValid()); // stored text, not none
    QVERIFY2(sameVariant(actual, expected), qPrintable(actual.toString()));
    // Unreadable values are converted without a word: set() reports success and logs nothing even
    // for "abc" in a number field.
    QVERIFY(_Logger.records.isEmpty());
}

void tst_Settings::setRefusesUnknownKeysAndUnsupportedTypes()
{
    SettingVariableContainer settings;
    // Apart from case the name must match exactly; dots and underscores are not stripped. A
    // refused key returns false, leaves the stored values as they were and is not logged.
    QVERIFY(!settings.set(QStringLiteral("layout.style"), QStringLiteral("metro")));
    QVERIFY(!settings.set(QStringLiteral("layout_style"), QStringLiteral("metro")));
    QVERIFY(!settings.set(QString(), QStringLiteral("metro")));
    QCOMPARE(settings.layoutStyle(), std::optional<QString>(QStringLiteral("list")));
    QVERIFY(_Logger.records.isEmpty());

    MixedContainer mixed;
    // Here the key is known but its type cannot be set from text, so the refusal is logged as an
    // error, unlike an unknown key. The word 'Array' in the message is the type name given as the
    // field's last argument.
    QVERIFY(!mixed.set(QStringLiteral("ITEMS"), QStringLiteral("1,2")));
    QCOMPARE(_Logger.records.size(), 1);
    QCOMPARE(_Logger.records.at(0).level, AppLog::LOG_LEVEL_ERROR);
    QCOMPARE(_Logger.records.at(0).message, QStringLiteral("Type 'Array' is not supported!"));
    // The variant is examined directly because variantOf() would give the same result for an empty
    // text field.
    QVERIFY(std::holds_alternative<std::monostate>(mixed.valueAt(0)));

    // Fields of another kind are copied by name where the types agree.
    SettingVariableContainer source;
    source.setLayoutStyle(QStringLiteral("metro"));
    source.setBoxAlpha(5);
    mixed.getCopy(&source);
    QCOMPARE(variantOf(mixed.valueAt(1)), QVariant(QStringLiteral("metro")));
    QCOMPARE(variantOf(mixed.valueAt(2)), QVariant(true)); // boxAlpha is a number there: not copied
}

// Covers the three ways of copying: clone(), copy() from a pointer and copy() from a reference.
// "7" is stored as the unsigned number 7 and must survive each transfer with its type.
void tst_Settings::cloneAndCopyAreIndependent()
{
    SettingVariableContainer original;
    QVERIFY(original.set(QStringLiteral("layoutStyle"), QStringLiteral("metro")));
    QVERIFY(original.set(QStringLiteral("boxColor"), QStringLiteral("7")));
    QVERIFY(original.set(QStringLiteral("poweredBy"), QStringLiteral("us")));

    SettingVariableContainer clone = original.clone();
    QCOMPARE(clone.layoutStyle(), original.layoutStyle());
    QCOMPARE(clone.boxColor(), 7u);
    QCOMPARE(clone.poweredBy(), std::optional<QString>(QStringLiteral("us")));
    // Changing the clone must not reach back into the original, so the two may share no state that
    // can be written.
    QVERIFY(clone.set(QStringLiteral("layoutStyle"), QStringLiteral("vertical")));
    QCOMPARE(original.layoutStyle(), std::optional<QString>(QStringLiteral("metro")));

    SettingVariableContainer target;
    target.copy(&original);
    QCOMPARE(target.boxColor(), 7u);
    // Copying from a null pointer does nothing: the values taken over before stay, rather than
    // falling back to defaults.
    target.copy(nullptr);
    QCOMPARE(target.boxColor(), 7u);
    QCOMPARE(target.poweredBy(), std::optional<QString>(QStringLiteral("us")));

    // A none in the source comes over as none.
    SettingVariableContainer fresh;
    // A copy replaces the target as a whole and does not merge: poweredBy is cleared and boxColor
    // returns to the default of the fresh container.
    target.copy(fresh);
    QCOMPARE(target.poweredBy(), std::nullopt);
    QCOMPARE(target.boxColor(), 0x1E1E1Eu);
}

void tst_Settings::managerIsOneInstanceWithPlatformDefaults()
{
    SettingManager& manager = SettingManager::instance();
    QCOMPARE(&SettingManager::instance(), &manager);
    QCOMPARE(manager.layoutStyle(), QStringLiteral("list"));
    QCOMPARE(manager.viewBGColor(), 0x333333u);
    QCOMPARE(manager.mapTypeName(), QStringLiteral("basemap"));
    // mapType() hands out a pointer, so this compares identity: the manager must return the same
    // shared object as MapType::BASEMAP(), not an equal one.
    QCOMPARE(manager.mapType(), Vantel::Pagora::BL::Geo::MapType::BASEMAP());
    QCOMPARE(manager.settings().imageServiceURL(), std::nullopt);
    QVERIFY(std::isnan(manager.returnHomeTimeout()));
}

void tst_Settings::loadFromXmlAppliesOverFreshDefaults()
{
    SettingManager& manager = SettingManager::instance();
    QSignalSpy complete(&manager, &SettingManager::loadAppSettingComplete);

    // One document covers four edge cases: a key in the wrong case, the same key twice, a child
    // with no value attribute and an empty number. The signal must still come once for the whole
    // load and not once per child.
    manager.loadFromXML(document({{QStringLiteral("LAYOUTSTYLE"), QStringLiteral("metro")},
                                  {QStringLiteral("viewBGColor"), QStringLiteral("0xFF0000")},
                                  {QStringLiteral("viewBGColor"), QStringLiteral("16")},
                                  {QStringLiteral("poweredBy"), std::nullopt},
                                  {QStringLiteral("returnHomeTimeout"), QStringLiteral("")}}));
    QCOMPARE(complete.size(), 1);
    QCOMPARE(manager.layoutStyle(), QStringLiteral("metro"));
    QCOMPARE(manager.viewBGColor(), 16u); // the later child wins
    QCOMPARE(manager.settings().poweredBy(), std::optional<QString>(QString())); // absent value: the empty text
    // The empty text counts as a given value, so it replaces the NaN default with 0 instead of
    // leaving the setting unset.
    QCOMPARE(manager.returnHomeTimeout(), 0.0);

    // A later document starts again from the defaults.
    manager.loadFromXML(document({{QStringLiteral("fontColor"), QStringLiteral("1")}}));
    QCOMPARE(complete.size(), 2);
    QCOMPARE(manager.layoutStyle(), QStringLiteral("list"));
    QCOMPARE(manager.viewBGColor(), 0x333333u);
    QCOMPARE(manager.settings().poweredBy(), std::nullopt);
    QVERIFY(std::isnan(manager.returnHomeTimeout()));
    QCOMPARE(manager.fontColor(), 1u);

    // Children of any name count, but only their attributes are read.
    XmlElement odd = XmlElement::parse(
        QStringLiteral("<SettingsResponse><Foo key=\"map.Type\" value=\"bing\"/><Bar key=\"mapType\" value=\"bing\">x</Bar>"
                       "</SettingsResponse>"));
    // The key "map.Type" matches no setting, so only the second child takes effect; its element
    // text "x" plays no part.
    manager.loadFromXML(odd);
    QCOMPARE(manager.mapTypeName(), QStringLiteral("bing"));
    QCOMPARE(manager.mapType(), Vantel::Pagora::BL::Geo::MapType::BING());
    // The text "paper" is accepted as a setting because the field holds plain text, but no map
    // type has that name. Callers of mapType() must therefore be ready for a null pointer.
    manager.loadFromXML(document({{QStringLiteral("mapType"), QStringLiteral("paper")}}));
    QCOMPARE(manager.mapType(), nullptr);
}

void tst_Settings::loadFromXmlCountsAndLogs_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("line");

    QTest::newRow("no children") << "<SettingsResponse/>" << "0 setting(s) loaded from xml! (Skipped: 0)";
    // Loaded are layoutStyle and boxAlpha, which makes 2. Skipped are the dotted name, the child
    // without a key and the unknown name, which makes 3.
    QTest::newRow("mixed")
        << "<SettingsResponse><S key=\"layoutStyle\" value=\"metro\"/><S key=\"layout.style\" value=\"x\"/>"
           "<S value=\"1\"/><S key=\"unknown\" value=\"1\"/><S key=\"boxAlpha\" value=\"5\"/></SettingsResponse>"
        << "2 setting(s) loaded from xml! (Skipped: 3)";
    // The whole line is compared and holds only counts, so the value of a setting must not turn up
    // in the log.
    QTest::newRow("secret value") << "<SettingsResponse><S key=\"mapBingKey\" value=\"SECRET-KEY-1234\"/></SettingsResponse>"
                                  << "1 setting(s) loaded from xml! (Skipped: 0)";
}

void tst_Settings::loadFromXmlCountsAndLogs()
{
    QFETCH(QString, xml);
    QFETCH(QString, line);

    SettingManager& manager = SettingManager::instance();
    QSignalSpy complete(&manager, &SettingManager::loadAppSettingComplete);
    const XmlElement settings = XmlElement::parse(xml);
    // A null element would be ignored by loadFromXML(), so a parse failure is caught here first
    // and not seen later as a confusing signal count.
    QVERIFY(!settings.isNull());
    manager.loadFromXML(settings);
    QCOMPARE(complete.size(), 1);
    // One summary per load is all that may be logged; skipped children get no message of their
    // own.
    QCOMPARE(_Logger.records.size(), 1);
    QCOMPARE(_Logger.records.at(0).level, AppLog::LOG_LEVEL_INFO);
    QCOMPARE(_Logger.records.at(0).message, line);
}

void tst_Settings::loadFromXmlOfNoneIsIgnored()
{
    SettingManager& manager = SettingManager::instance();
    // A value other than the default is loaded first, so that an unwanted reset to defaults would
    // show at the end. The spy and the cleared records come after this load so that they see only
    // the second call.
    manager.loadFromXML(document({{QStringLiteral("layoutStyle"), QStringLiteral("metro")}}));
    _Logger.records.clear();
    QSignalSpy complete(&manager, &SettingManager::loadAppSettingComplete);

    // The warning is expected through Qt's own message handling and not through AppLog, which is
    // why the records stay empty. ignoreMessage() also makes the test fail if the warning does not
    // appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^SettingManager::loadFromXML: ")));
    manager.loadFromXML(XmlElement());
    QCOMPARE(complete.size(), 0);
    QVERIFY(_Logger.records.isEmpty());
    QCOMPARE(manager.layoutStyle(), QStringLiteral("metro"));
}

void tst_Settings::defaultSettingsTakeEffectOnClean()
{
    SettingManager& manager = SettingManager::instance();
    QSignalSpy complete(&manager, &SettingManager::loadAppSettingComplete);

    auto defaults = std::make_shared<SettingVariableContainer>();
    defaults->setLayoutStyle(QString(LayoutStyle::METRO));
    defaults->setImageServiceURL(QStringLiteral("http://127.0.0.1:8080/image/Image.ashx"));
    // Handing over new defaults changes nothing by itself and sends no signal; they come into
    // force at the next clean() or loadFromXML().
    manager.setDefaultSettings(defaults);
    QCOMPARE(manager.layoutStyle(), QStringLiteral("list"));
    QCOMPARE(complete.size(), 0);

    manager.clean();
    QCOMPARE(complete.size(), 1);
    QCOMPARE(manager.layoutStyle(), QStringLiteral("metro"));

    // The manager keeps the container itself; the settings in force are a copy.
    defaults->setLayoutStyle(QString(LayoutStyle::VERTICAL));
    QCOMPARE(manager.layoutStyle(), QStringLiteral("metro"));
    // The document names only boxAlpha, yet the layout becomes vertical: the load starts from the
    // defaults container as it is now, including the change made after it was handed over.
    manager.loadFromXML(document({{QStringLiteral("boxAlpha"), QStringLiteral("50")}}));
    QCOMPARE(manager.layoutStyle(), QStringLiteral("vertical"));
    QCOMPARE(manager.settings().imageServiceURL(), std::optional<QString>(QStringLiteral("http://127.0.0.1:8080/image/Image.ashx")));

    // A null pointer brings back the built-in defaults, again only from the next clean() on.
    manager.setDefaultSettings(nullptr);
    QCOMPARE(manager.layoutStyle(), QStringLiteral("vertical"));
    manager.clean();
    QCOMPARE(manager.layoutStyle(), QStringLiteral("list"));
    QCOMPARE(manager.settings().imageServiceURL(), std::nullopt);
}

// Goes through the container's field list and looks each name up in the meta-object, so a setting
// added without its property fails here. Every property must name the load signal as its notifier,
// because that is what makes QML bindings read the values again after a load.
void tst_Settings::propertiesAreReadOnlyAndAnnounceLoad()
{
    SettingManager& manager = SettingManager::instance();
    const QMetaObject* meta = manager.metaObject();
    const QMetaMethod complete = QMetaMethod::fromSignal(&SettingManager::loadAppSettingComplete);

    int settingProperties = 0;
    for (const auto& field : SettingVariableContainer::settingFields()) {
        const QByteArray name = QString(field.name).toLatin1();
        const int index = meta->indexOfProperty(name.constData());
        // The image service address is the one setting that must not be exposed as a property,
        // which leaves 39 - 1 = 38.
        if (field.name == QLatin1StringView("imageServiceURL")) {
            QCOMPARE(index, -1);
            continue;
        }
        QVERIFY2(index >= 0, name.constData());
        const QMetaProperty property = meta->property(index);
        QVERIFY2(!property.isWritable(), name.constData());
        QCOMPARE(property.notifySignal(), complete);
        ++settingProperties;
    }
    QCOMPARE(settingProperties, 38);

    manager.loadFromXML(document({{QStringLiteral("viewBGImage"), QStringLiteral("id=815")},
                                  {QStringLiteral("showBackButton"), QStringLiteral("false")},
                                  {QStringLiteral("cacheRefreshIntervalInMinutes"), QStringLiteral("15")},
                                  {QStringLiteral("titleBGColor"), QStringLiteral("0xABCDEF")}}));
    QCOMPARE(manager.property("viewBGImage").toString(), QStringLiteral("id=815"));
    QCOMPARE(manager.property("showBackButton").toBool(), false);
    QCOMPARE(manager.property("cacheRefreshIntervalInMinutes").toDouble(), 15.0);
    QCOMPARE(manager.property("titleBGColor").toUInt(), 0xABCDEFu);
    // This setting has no value, and its property reads as empty text, so users of the property
    // cannot tell "none" from "empty".
    QCOMPARE(manager.property("viewLandscapeBGImage").toString(), QString());
}

// The setting is stored as a floating-point number, but the manager returns it as an unsigned
// whole number: 77.9 becomes 77. Unreadable text gives 0 and not the default of 100.
void tst_Settings::boxAlphaIsCutToWholeUnsigned_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<uint>("expected");
    QTest::newRow("fraction") << "77.9" << 77u;
    QTest::newRow("junk") << "abc" << 0u;
    QTest::newRow("default") << QString() << 100u;
    QTest::newRow("huge") << "1e300" << 0u;
}

void tst_Settings::boxAlphaIsCutToWholeUnsigned()
{
    QFETCH(QString, value);
    QFETCH(uint, expected);

    SettingManager& manager = SettingManager::instance();
    // A null QString marks the row that sends no boxAlpha at all; isNull() is used because an
    // empty value would be a different case.
    if (value.isNull())
        manager.loadFromXML(document({}));
    else
        manager.loadFromXML(document({{QStringLiteral("boxAlpha"), value}}));
    QCOMPARE(manager.boxAlpha(), expected);
    QCOMPARE(manager.property("boxAlpha").toUInt(), expected);
}

// These values belong to the running program and not to the loaded settings: they can be written,
// each has its own change signal, and they outlive both clean() and a load.
void tst_Settings::runTimeParameters()
{
    SettingManager& manager = SettingManager::instance();
    QCOMPARE(manager.serviceRequestTimeout(), 60.0);
    QCOMPARE(manager.viewerRunsInPreviewMode(), false);
    QCOMPARE(manager.viewerRunsInWebMode(), false);
    QVERIFY(std::isnan(manager.latPosition()));
    QVERIFY(std::isnan(manager.longPosition()));

    QSignalSpy lat(&manager, &SettingManager::latPositionChanged);
    QSignalSpy wsdl(&manager, &SettingManager::serviceWSDLChanged);
    QSignalSpy preview(&manager, &SettingManager::viewerRunsInPreviewModeChanged);
    // The position is already NaN, and setting NaN again must not count as a change. A plain !=
    // would report one, since NaN differs from itself.
    manager.setLatPosition(NaN);
    QCOMPARE(lat.size(), 0);
    manager.setLatPosition(47.5);
    manager.setLatPosition(47.5);
    QCOMPARE(lat.size(), 1);
    // setProperty() returns true only for a declared property that can be written, so this also
    // shows that serviceWSDL is open to writing, unlike the properties of the settings.
    QVERIFY(manager.setProperty("serviceWSDL", QStringLiteral("http://127.0.0.1:9/Service.asmx?WSDL")));
    QCOMPARE(wsdl.size(), 1);
    manager.setViewerRunsInPreviewMode(true);
    QCOMPARE(preview.size(), 1);

    manager.clean();
    // Neither name is a setting, so both children are skipped and an XML document cannot overwrite
    // the run-time values.
    manager.loadFromXML(document({{QStringLiteral("serviceWSDL"), QStringLiteral("x")},
                                  {QStringLiteral("latPosition"), QStringLiteral("1")}}));
    QCOMPARE(_Logger.records.last().message, QStringLiteral("0 setting(s) loaded from xml! (Skipped: 2)"));
    QCOMPARE(manager.latPosition(), 47.5);
    QCOMPARE(manager.serviceWSDL(), QStringLiteral("http://127.0.0.1:9/Service.asmx?WSDL"));
    QCOMPARE(manager.viewerRunsInPreviewMode(), true);
}

void tst_Settings::changedSettingsAreRecordedAndDropped()
{
    SettingManager& manager = SettingManager::instance();
    // setSetting() only notes the change in a separate map; the settings in force stay as they
    // are. The second layoutStyle replaces the first, so three calls leave two entries.
    manager.setSetting(QStringLiteral("layoutStyle"), QStringLiteral("metro"));
    manager.setSetting(QStringLiteral("poweredBy"));
    manager.setSetting(QStringLiteral("layoutStyle"), QStringLiteral("vertical"));
    QCOMPARE(manager.changedSettings().size(), 2);
    QCOMPARE(manager.changedSettings().value(QStringLiteral("layoutStyle")),
             std::optional<QString>(QStringLiteral("vertical")));
    // The fallback "?" separates the two cases: a key that was never recorded would give "?",
    // while a recorded "no value" gives nullopt.
    QCOMPARE(manager.changedSettings().value(QStringLiteral("poweredBy"), QStringLiteral("?")), std::nullopt);
    QCOMPARE(manager.layoutStyle(), QStringLiteral("list")); // not in force

    manager.clean();
    QVERIFY(manager.changedSettings().isEmpty());
}

void tst_Settings::imageAddresses()
{
    SettingManager& manager = SettingManager::instance();
    manager.loadFromXML(document({{QStringLiteral("imageServiceURL"), QStringLiteral("http://127.0.0.1:8080/image")}}));

    // The arguments are the id, then the crop's x, y, width and height. The output width is set
    // separately and goes last in the query.
    ServiceImageData picture(815, 10, 20, 300, 200);
    picture.setWidth(640);
    QStringList called;
    // The callback has to run before the call returns, once and with the same address, because the
    // list is checked right after.
    const QString address = manager.getImageURLOnline(picture, [&](const QString& url) { called.append(url); });
    const QString expected =
        QStringLiteral("http://127.0.0.1:8080/image?id=815&cropX=10&cropY=20&cropWidth=300&cropHeight=200&width=640");
    QCOMPARE(address, expected);
    QCOMPARE(called, QStringList{expected});
    // With only an id, the crop and width parameters are left out altogether rather than sent as
    // zeros. The callback may be omitted too.
    QCOMPARE(manager.getImageURLOnline(ServiceImageData(7)), QStringLiteral("http://127.0.0.1:8080/image?id=7"));

    QCOMPARE(manager.getMediaItemURLOnline(42), std::optional<QString>(QStringLiteral("http://127.0.0.1:8080/image?id=42&original=true")));
    // NaN stands for "no media item", and the result is then no address instead of one with an
    // unusable id.
    QCOMPARE(manager.getMediaItemURLOnline(NaN), std::nullopt);
}

void tst_Settings::layoutStyleAndOrientationValues()
{
    // The lists are compared in order, so both a reordering and an added value need a change here.
    QCOMPARE(LayoutStyle::values(),
             (QStringList{"any", "fullscreen", "horizontal", "vertical", "list", "metro"}));
    for (const QString& value : LayoutStyle::values())
        QVERIFY(LayoutStyle::isValid(value));
    // Values are checked with regard to case, unlike the keys of settings: "metro" is valid and
    // "Metro" is not. Empty text is not valid either.
    QVERIFY(!LayoutStyle::isValid(QStringLiteral("Metro")));
    QVERIFY(!LayoutStyle::isValid(QString()));
    QVERIFY(!LayoutStyle::isValid(QStringLiteral("tiles")));

    QCOMPARE(DeviceOrientation::values(), (QStringList{"portrait", "landscape", "any"}));
    QVERIFY(DeviceOrientation::isValid(QStringLiteral("landscape")));
    QVERIFY(!DeviceOrientation::isValid(QStringLiteral("Portrait")));
}

// Runs the tests with a QCoreApplication and so needs no display. The .moc include that follows is
// required because a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_Settings)
#include "tst_Settings.moc"
