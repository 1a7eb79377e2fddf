/*
 * Drives the string table managers with small XML documents and checks the texts, ids and signals
 * that come out. A manager answers from the table loaded last and gives a key the table lacks in
 * square brackets. The app's manager adds a language list with a current, a next and a default
 * language; the editor's composes texts for periods and role restrictions. Both are reached
 * through Instance(), so their state would leak from one test into the next if init() did not drop
 * them first.
 */
#include "BL/AppStringTableManager.h"
#include "BL/EditorStringTableManager.h"
#include "BL/StringTableManager.h"
#include "Core/Utils/Values.h"
#include "Core/Error.h"
#include "Core/Xml/XmlElement.h"
#include "Support/Xml.h"
#include "Viewer/Language/German.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

using Vantel::Core::Error;
using Vantel::Core::Xml::XmlElement;
using Vantel::Pagora::BL::AppStringTableManager;
using Vantel::Pagora::BL::EditorStringTableManager;
using Vantel::Pagora::BL::StringTableManager;
using Vantel::Pagora::Viewer::Language::German;
using Vantel::Tests::xml;

namespace {

using Vantel::NaN;

// Three languages: 7 "DE", 9 "EN", 12 "FR".
XmlElement threeLanguages()
{
    // The third entry has the tag Lang, yet loadLanguageList() expects three languages: entries
    // count whatever their tag is. Their order matters too, since the first becomes current and
    // the last is followed by the first.
    return xml("<LanguageListResponse RequestId=\"2\">"
               "<Language LanguageId=\"7\" Alpha2=\"de\" Key=\"DE\" Label=\"Deutsch\"/>"
               "<Language LanguageId=\"9\" Alpha2=\"en\" Key=\"EN\" Label=\"English\"/>"
               "<Lang LanguageId=\"12\" Alpha2=\"fr\" Key=\"FR\" Label=\"Français\"/>"
               "</LanguageListResponse>");
}

// Tries to make a second manager past Instance().
class SneakyApp : public AppStringTableManager
{
};
// The editor's counterpart, tried in singletons() while no instance exists.
class SneakyEditor : public EditorStringTableManager
{
};

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data is no
// test of its own: it fills the rows for the slot of the same name without the suffix.
class TestStringTables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Called by Qt Test before each test function and again before each data row, so a row never
    // sees the table or the current language of the row before.
    void init()
    {
        AppStringTableManager::resetInstance();
        EditorStringTableManager::resetInstance();
    }
    // init() runs before a test, not after it, so the instances of the last test are dropped here.
    void cleanupTestCase() { init(); }

    void german_data();
    void german();
    void germanHasTheBuiltInKeysOnly();

    void lookupBeforeAndAfterTables();
    void serviceTableReplacesWhole();
    void serviceTableEntries();
    void missingTableKeepsTheTableInForce();

    void singletons();

    void loadLanguageList();
    void loadWhileCurrentKeepsCurrent();
    void emptyAndMissingList();
    void currentLanguageIdEvents();
    void currentLanguageElement();
    void nextLanguage_data();
    void nextLanguage();
    void defaultLanguageId();
    void cleanUpKeepsDefaultLanguage();
    void propertiesAreBindable();
    void weatherString();

    void validPeriod_data();
    void validPeriod();
    void restriction_data();
    void restriction();
};

// Samples of the built-in table. The umlauts are written as escapes, so these rows do not depend
// on the encoding of the source file.
void TestStringTables::german_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("yes") << "Dialog_Yes" << "Ja";
    QTest::newRow("close") << "Dialog_Close" << u"Schlie\u00DFen"_qs;
    QTest::newRow("skip") << "Dialog_Skip" << u"\u00DCberspringen"_qs;
    QTest::newRow("login title") << "Login_Title" << "INFO";
    QTest::newRow("error") << "Error" << "Fehler";
    QTest::newRow("login invalid") << "Error_LoginInvalid" << u"Ung\u00FCltige Zugangsdaten!"_qs;
    QTest::newRow("tandor") << "Error_LexoServiceGetTandorTokenFailed"
                            << u"Tandor Online konnte nicht ge\u00F6ffnet werden! Bitte versuchen Sie es sp\u00E4ter erneut."_qs;
    QTest::newRow("url not opened") << "Error_UrlNotOpened" << u"Der Link konnte nicht ge\u00F6ffnet werden!"_qs;
    QTest::newRow("media items") << "CacheStatus_MediaItems" << "Lade Mediendateien";
    QTest::newRow("map status") << "CacheStatus_MapDisplayDataStatus" << "Lade Karteninformationen";
    QTest::newRow("remaining fields") << "UserProfile_SaveRemainingFields"
                                      << u"Sie m\u00FCssen noch folgende Felder eingeben:"_qs;
    QTest::newRow("preview skip") << "UserProfile_PreviewModeSkipInfo"
                                  << u"In der Vorschau kann nicht \u00FCbersprungen werden!"_qs;
}

// Uses a plain StringTableManager: the base class, unlike the two derived managers, may be made
// directly.
void TestStringTables::german()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    StringTableManager manager;
    manager.InitialStringTable(German());
    QCOMPARE(manager.GetString(key), text);
}

void TestStringTables::germanHasTheBuiltInKeysOnly()
{
    const QHash<QString, QString> table = German().GetStringTables();
    // Adding a key to the built-in table or removing one changes this number, which then has to
    // follow.
    QCOMPARE(table.size(), 45);
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        QVERIFY2(!it.value().isEmpty(), qPrintable(it.key()));
    // Keys that only the service's tables supply.
    for (const char* key : {"Label_RefreshCache", "Menu_Login", "Label_ValidPeriod", "Error.StageVideoUnavailable"})
        QVERIFY2(!table.contains(QLatin1String(key)), key);
}

// Takes one manager through three states: no table, the built-in table, and no table again after
// CleanUp().
void TestStringTables::lookupBeforeAndAfterTables()
{
    StringTableManager manager;
    QSignalSpy change(&manager, &StringTableManager::change);
    QCOMPARE(manager.GetString(u"Dialog_Yes"_qs), u"[Dialog_Yes]"_qs);
    // A null key is looked up like any other and leaves nothing between the brackets.
    QCOMPARE(manager.GetString(QString()), u"[]"_qs);
    QVERIFY(!manager.stringTable());

    manager.InitialStringTable(German());
    QCOMPARE(change.count(), 1);
    QCOMPARE(manager.GetString(u"Dialog_Yes"_qs), u"Ja"_qs);
    QCOMPARE(manager.GetString(u"Label_RefreshCache"_qs), u"[Label_RefreshCache]"_qs);

    manager.CleanUp();
    // CleanUp() drops the table silently: the count stays at the 1 of InitialStringTable(), so
    // listeners are not told that the texts are gone.
    QCOMPARE(change.count(), 1);
    QCOMPARE(manager.GetString(u"Dialog_Yes"_qs), u"[Dialog_Yes]"_qs);
}

// A loaded table is not merged over the one in force. Dialog_Yes was "Ja" in the German table and
// falls back to its key, because the new table has Dialog_No alone.
void TestStringTables::serviceTableReplacesWhole()
{
    StringTableManager manager;
    manager.InitialStringTable(German());
    // Made after InitialStringTable(), so that the one change counted below comes from the XML
    // table.
    QSignalSpy change(&manager, &StringTableManager::change);
    manager.LoadStringTableFromXML(xml("<StringTableResponse LoadedLanguageId=\"9\">"
                                       "<String key=\"Dialog_No\" value=\"No\"/></StringTableResponse>"));
    QCOMPARE(change.count(), 1);
    QCOMPARE(manager.GetString(u"Dialog_No"_qs), u"No"_qs);
    QCOMPARE(manager.GetString(u"Dialog_Yes"_qs), u"[Dialog_Yes]"_qs);
}

// The tags a to f differ on purpose: an entry is read from its key and value attributes, not from
// its tag.
void TestStringTables::serviceTableEntries()
{
    StringTableManager manager;
    manager.LoadStringTableFromXML(xml("<StringTableResponse LoadedLanguageId=\"7\">"
                                       "<a key=\"Empty\" value=\"\"/>"
                                       "<b key=\"NoValue\"/>"
                                       "<c value=\"keyless\"/>"
                                       "<d key=\"Twice\" value=\"first\"/>"
                                       "<e key=\"Label_RefreshCache\" value=\"Neu laden\"/>"
                                       "<f key=\"Twice\" value=\"second\"/>"
                                       "</StringTableResponse>"));
    // An entry with an empty or missing value is still a hit and gives an empty text, not the key
    // in brackets. QCOMPARE takes null and empty strings as equal, so either may come back.
    QCOMPARE(manager.GetString(u"Empty"_qs), QString());
    QCOMPARE(manager.GetString(u"NoValue"_qs), QString());
    // An entry without a key is stored under the empty key, which a null key finds.
    QCOMPARE(manager.GetString(QString()), u"keyless"_qs);
    QCOMPARE(manager.GetString(u"Twice"_qs), u"second"_qs);
    QCOMPARE(manager.GetString(u"Label_RefreshCache"_qs), u"Neu laden"_qs);
    // Six elements make five entries: the two named Twice share one, and the later value has won.
    QCOMPARE(manager.stringTable()->size(), 5);

    // An empty document is a table without entries, not "no table".
    manager.LoadStringTableFromXML(xml("<StringTableResponse/>"));
    QVERIFY(manager.stringTable());
    QVERIFY(manager.stringTable()->isEmpty());
    // The empty table has replaced the earlier one, so its entries are gone as well.
    QCOMPARE(manager.GetString(u"Twice"_qs), u"[Twice]"_qs);
}

void TestStringTables::missingTableKeepsTheTableInForce()
{
    // A language change passes the cached table of the new language, which may be missing.
    AppStringTableManager* manager = AppStringTableManager::Instance();
    manager->InitialStringTable(German());
    manager->LoadLanguageListFromXML(threeLanguages());
    QSignalSpy change(manager, &StringTableManager::change);
    // Emits select, not change, so the count of 0 below holds for this call and for the null table
    // together.
    manager->setCurrentLanguageId(9);
    manager->LoadStringTableFromXML(XmlElement());
    QCOMPARE(change.count(), 0);
    QCOMPARE(manager->GetString(u"Dialog_Yes"_qs), u"Ja"_qs);

    // With no table in force a null element does not create an empty one either.
    StringTableManager plain;
    plain.LoadStringTableFromXML(XmlElement());
    QVERIFY(!plain.stringTable());
}

void TestStringTables::singletons()
{
    AppStringTableManager* app = AppStringTableManager::Instance();
    QVERIFY(app);
    QCOMPARE(AppStringTableManager::Instance(), app);
    try {
        // The constructor throws, so the object never comes into being; QFAIL is reached only if
        // it does not.
        SneakyApp second;
        QFAIL("a second AppStringTableManager was made");
    } catch (const Error& e) {
        // The text names the class twice, and the editor's manager is expected to put its own name
        // in both places.
        QCOMPARE(e.message(), u"No Instantiation allowed. Use 'AppStringTableManager.Instance' instead of "
                              "'new AppStringTableManager()'."_qs);
    }
    // The failed attempt has not replaced or dropped the existing instance.
    QCOMPARE(AppStringTableManager::Instance(), app);

    // With no instance left, the throw below cannot be put down to one that already exists: going
    // past Instance() is enough.
    EditorStringTableManager::resetInstance();
    try {
        // Not even the first one may be made past Instance().
        SneakyEditor first;
        QFAIL("an EditorStringTableManager was made past Instance()");
    } catch (const Error& e) {
        QCOMPARE(e.message(), u"No Instantiation allowed. Use 'EditorStringTableManager.Instance' instead of "
                              "'new EditorStringTableManager()'."_qs);
    }
    EditorStringTableManager* editor = EditorStringTableManager::Instance();
    QVERIFY(editor);
    QCOMPARE(EditorStringTableManager::Instance(), editor);
    // The two classes are siblings, whose pointers do not compare directly, hence the casts to
    // their common base QObject.
    QVERIFY(static_cast<QObject*>(editor) != static_cast<QObject*>(app));

    // Each manager has its own table.
    app->InitialStringTable(German());
    QCOMPARE(editor->GetString(u"Dialog_Yes"_qs), u"[Dialog_Yes]"_qs);

    // Sets an id that the new instance must not have. After the reset, app still points to the old
    // instance, so the check asks Instance() again.
    app->setCurrentLanguageId(4);
    AppStringTableManager::resetInstance();
    QVERIFY(std::isnan(AppStringTableManager::Instance()->currentLanguageId()));
}

// The first list with no language current makes its first entry current, here id 7. That is told
// by init alone; select stays silent although the id went from NaN to 7.
void TestStringTables::loadLanguageList()
{
    AppStringTableManager* manager = AppStringTableManager::Instance();
    QVERIFY(!manager->LanguageList());
    QVERIFY(std::isnan(manager->currentLanguageId()));
    QSignalSpy init(manager, &AppStringTableManager::init);
    QSignalSpy select(manager, &AppStringTableManager::select);

    const XmlElement document = threeLanguages();
    manager->LoadLanguageListFromXML(document);
    QCOMPARE(init.count(), 1);
    QCOMPARE(select.count(), 0);
    QVERIFY(manager->LanguageList());
    QCOMPARE(manager->LanguageList()->size(), 3);
    QCOMPARE(manager->LanguageList()->at(2).attributeText(u"Label"_qs), u"Français"_qs);
    QVERIFY(manager->HasMultipleLanguages());
    QCOMPARE(manager->currentLanguageId(), 7.0);
    QCOMPARE(manager->currentLanguageKey(), u"DE"_qs);
    QCOMPARE(manager->CurrentLanguage(), document.firstChild());
}

// The counterpart of loadLanguageList(): a current id is kept when another list arrives, and only
// init is emitted.
void TestStringTables::loadWhileCurrentKeepsCurrent()
{
    AppStringTableManager* manager = AppStringTableManager::Instance();
    manager->LoadLanguageListFromXML(threeLanguages());
    manager->setCurrentLanguageId(12);
    // The spies come after the id is set, so its own select is not counted.
    QSignalSpy init(manager, &AppStringTableManager::init);
    QSignalSpy select(manager, &AppStringTableManager::select);

    manager->LoadLanguageListFromXML(threeLanguages());
    QCOMPARE(manager->currentLanguageId(), 12.0);
    QCOMPARE(manager->currentLanguageKey(), u"FR"_qs);

    // Stays current even when the new list lacks it.
    manager->LoadLanguageListFromXML(xml("<LanguageListResponse>"
                                         "<Language LanguageId=\"9\" Key=\"EN\"/></LanguageListResponse>"));
    QCOMPARE(init.count(), 2);
    QCOMPARE(select.count(), 0);
    QCOMPARE(manager->currentLanguageId(), 12.0);
    // Id 12 has no entry in a list that holds 9 alone, so there is no current element. The key
    // does not follow it into null: it falls back to the first entry, "EN".
    QVERIFY(manager->CurrentLanguage().isNull());
    QCOMPARE(manager->currentLanguageKey(), u"EN"_qs);
    QVERIFY(!manager->HasMultipleLanguages());
}

// Tells three cases apart: no list yet, a null element, which is ignored, and a document without
// entries, which is a list of size 0.
void TestStringTables::emptyAndMissingList()
{
    AppStringTableManager* manager = AppStringTableManager::Instance();
    // No list yet.
    QVERIFY(!manager->HasMultipleLanguages());
    QCOMPARE(manager->currentLanguageKey(), QString());
    QVERIFY(std::isnan(manager->NextLanguageId()));
    QCOMPARE(manager->NextLanguageKey(), QString());
    QVERIFY(manager->CurrentLanguage().isNull());

    QSignalSpy init(manager, &AppStringTableManager::init);
    manager->LoadLanguageListFromXML(XmlElement());
    QCOMPARE(init.count(), 0);
    QVERIFY(!manager->LanguageList());

    manager->LoadLanguageListFromXML(xml("<LanguageListResponse/>"));
    QCOMPARE(init.count(), 1);
    QVERIFY(manager->LanguageList());
    QVERIFY(manager->LanguageList()->isEmpty());
    // An empty list has no first entry to make current, so the id stays NaN even though init was
    // emitted.
    QVERIFY(std::isnan(manager->currentLanguageId()));
    QVERIFY(!manager->HasMultipleLanguages());
    QVERIFY(std::isnan(manager->NextLanguageId()));
    QCOMPARE(manager->NextLanguageKey(), QString());
    // A missing default language is -1, whereas a missing current or next language is NaN. Callers
    // must test the two differently.
    QCOMPARE(manager->DefaultLanguageId(), -1.0);
}

void TestStringTables::currentLanguageIdEvents()
{
    AppStringTableManager* manager = AppStringTableManager::Instance();
    QSignalSpy select(manager, &AppStringTableManager::select);

    manager->setCurrentLanguageId(NaN);
    QCOMPARE(select.count(), 1); // NaN never equals the current NaN
    manager->setCurrentLanguageId(9);
    QCOMPARE(select.count(), 2);
    manager->setCurrentLanguageId(9);
    QCOMPARE(select.count(), 2);
    // An id not in any list may be current.
    manager->setCurrentLanguageId(55);
    // The id is not checked against the list: none is loaded here, and 55 is still taken and
    // announced.
    QCOMPARE(select.count(), 3);
    QCOMPARE(manager->currentLanguageId(), 55.0);

    // Through the interface.
    const Vantel::Pagora::BL::Interface::ILanguageProvider& provider = *manager;
    QCOMPARE(provider.currentLanguageId(), 55.0);
}

// Setting the language by element takes the id from it; element and key are then looked up in the
// loaded list.
void TestStringTables::currentLanguageElement()
{
    AppStringTableManager* manager = AppStringTableManager::Instance();
    const XmlElement document = threeLanguages();
    manager->LoadLanguageListFromXML(document);
    QSignalSpy select(manager, &AppStringTableManager::select);

    const XmlElement english = document.children().at(1);
    manager->setCurrentLanguage(english);
    QCOMPARE(select.count(), 1);
    QCOMPARE(manager->currentLanguageId(), 9.0);
    QCOMPARE(manager->CurrentLanguage(), english);
    QCOMPARE(manager->currentLanguageKey(), u"EN"_qs);

    // The same language again, from another document: no change.
    manager->setCurrentLanguage(xml("<Language LanguageId=\"9\" Key=\"XX\"/>"));
    // Id 9 is current already, so nothing is emitted, and the key "XX" of the foreign element
    // shows up nowhere.
    QCOMPARE(select.count(), 1);
    QCOMPARE(manager->currentLanguageKey(), u"EN"_qs);

    manager->setCurrentLanguage(XmlElement());
    // A null element sets the id to NaN, which differs from 9 and so emits select.
    QCOMPARE(select.count(), 2);
    QVERIFY(std::isnan(manager->currentLanguageId()));
    QVERIFY(manager->CurrentLanguage().isNull());
    // With no current language the key is that of the first entry, while CurrentLanguage() is
    // null.
    QCOMPARE(manager->currentLanguageKey(), u"DE"_qs);
}

void TestStringTables::nextLanguage_data()
{
    QTest::addColumn<double>("current");
    QTest::addColumn<double>("nextId");
    QTest::addColumn<QString>("nextKey");
    QTest::newRow("first") << 7.0 << 9.0 << "EN";
    QTest::newRow("second") << 9.0 << 12.0 << "FR";
    // Id 12 is the last of three entries, so the next one is the first again, id 7.
    QTest::newRow("last wraps") << 12.0 << 7.0 << "DE";
    // An id that the list lacks, be it NaN or 99, leads to the first language.
    QTest::newRow("none current") << NaN << 7.0 << "DE";
    QTest::newRow("not in list") << 99.0 << 7.0 << "DE";
}

void TestStringTables::nextLanguage()
{
    QFETCH(double, current);
    QFETCH(double, nextId);
    QFETCH(QString, nextKey);
    AppStringTableManager* manager = AppStringTableManager::Instance();
    manager->LoadLanguageListFromXML(threeLanguages());
    // Must come after the load. Loading with no current language makes id 7 current, so a NaN set
    // earlier would be lost and the row would expect 7 but get 9.
    manager->setCurrentLanguageId(current);
    QCOMPARE(manager->NextLanguageId(), nextId);
    QCOMPARE(manager->NextLanguageKey(), nextKey);
}

void TestStringTables::defaultLanguageId()
{
    AppStringTableManager* manager = AppStringTableManager::Instance();
    QCOMPARE(manager->DefaultLanguageId(), -1.0);
    manager->LoadLanguageListFromXML(xml("<LanguageListResponse>"
                                         "<Language LanguageId=\"3\" Key=\"de\"/>"
                                         "<Language LanguageId=\"4\" Key=\"EN\"/>"
                                         "<Language LanguageId=\"5\" Key=\" DE\"/>"
                                         "</LanguageListResponse>"));
    // The key has to be exactly "DE": neither "de" in lower case nor " DE" with a leading space
    // counts.
    QCOMPARE(manager->DefaultLanguageId(), -1.0);

    manager->LoadLanguageListFromXML(xml("<LanguageListResponse>"
                                         "<Language LanguageId=\"4\" Key=\"EN\"/>"
                                         "<Language LanguageId=\"8\" Key=\"DE\"/>"
                                         "<Language LanguageId=\"11\" Key=\"DE\"/>"
                                         "</LanguageListResponse>"));
    // Ids 8 and 11 both have the key "DE"; the first in the list wins.
    QCOMPARE(manager->DefaultLanguageId(), 8.0);

    // Worked out again for every new list: another app's German id counts.
    manager->LoadLanguageListFromXML(xml("<LanguageListResponse>"
                                         "<Language LanguageId=\"20\" Key=\"DE\"/></LanguageListResponse>"));
    QCOMPARE(manager->DefaultLanguageId(), 20.0);
    manager->LoadLanguageListFromXML(xml("<LanguageListResponse>"
                                         "<Language LanguageId=\"4\" Key=\"EN\"/></LanguageListResponse>"));
    // The 20 of the list before is not kept: a list without "DE" sets the default back to -1.
    QCOMPARE(manager->DefaultLanguageId(), -1.0);
}

void TestStringTables::cleanUpKeepsDefaultLanguage()
{
    AppStringTableManager* manager = AppStringTableManager::Instance();
    manager->InitialStringTable(German());
    manager->LoadLanguageListFromXML(threeLanguages());
    manager->setCurrentLanguageId(9);
    QCOMPARE(manager->DefaultLanguageId(), 7.0);

    QSignalSpy change(manager, &StringTableManager::change);
    QSignalSpy init(manager, &AppStringTableManager::init);
    QSignalSpy select(manager, &AppStringTableManager::select);
    manager->CleanUp();
    // Counts are never negative, so a sum of 0 means that none of the three signals was emitted.
    QCOMPARE(change.count() + init.count() + select.count(), 0);
    QVERIFY(!manager->LanguageList());
    QVERIFY(std::isnan(manager->currentLanguageId()));
    QCOMPARE(manager->GetString(u"Dialog_Yes"_qs), u"[Dialog_Yes]"_qs);
    // The default id outlives the list it came from. CleanUp() leaves it alone; only the next list
    // works it out anew.
    QCOMPARE(manager->DefaultLanguageId(), 7.0);

    // A later sign-in: the first language of the list is current again.
    manager->InitialStringTable(German());
    manager->LoadLanguageListFromXML(threeLanguages());
    // CleanUp() has cleared the 9 chosen before, so the load starts with no current language and
    // takes the first.
    QCOMPARE(manager->currentLanguageId(), 7.0);
    QCOMPARE(select.count(), 0);
}

void TestStringTables::propertiesAreBindable()
{
    AppStringTableManager* manager = AppStringTableManager::Instance();
    manager->LoadLanguageListFromXML(threeLanguages());
    const QMetaObject* meta = manager->metaObject();
    // Pairs each property with its notify signal. HasMultipleLanguages depends on the list and
    // goes with init; the other three depend on the current language and go with select.
    const struct
    {
        const char* property;
        const char* signal;
    } bindings[] = {{"HasMultipleLanguages", "init"},
                    {"currentLanguageId", "select"},
                    {"CurrentLanguage", "select"},
                    {"currentLanguageKey", "select"}};
    for (const auto& binding : bindings) {
        const QMetaProperty property = meta->property(meta->indexOfProperty(binding.property));
        // An unknown name gives index -1 and with it an invalid property, so a renamed property
        // fails here with its name in the message.
        QVERIFY2(property.isValid() && property.hasNotifySignal(), binding.property);
        QCOMPARE(property.notifySignal().name(), QByteArray(binding.signal));
    }

    QSignalSpy select(manager, &AppStringTableManager::select);
    // setProperty() returns true only for a declared property that can be written, and the select
    // counted next shows that it went through the setter.
    QVERIFY(manager->setProperty("currentLanguageId", 12.0));
    QCOMPARE(select.count(), 1);
    QCOMPARE(manager->property("currentLanguageKey").toString(), u"FR"_qs);
    QCOMPARE(manager->property("CurrentLanguage").value<XmlElement>(), manager->CurrentLanguage());
    QCOMPARE(manager->property("HasMultipleLanguages").toBool(), true);
}

// The code is put behind "WeatherCode_" and looked up like any key, so an unknown code gives the
// whole key in brackets.
void TestStringTables::weatherString()
{
    AppStringTableManager* manager = AppStringTableManager::Instance();
    QCOMPARE(manager->GetWeatherString(u"800"_qs), u"[WeatherCode_800]"_qs);
    manager->LoadStringTableFromXML(xml("<StringTableResponse>"
                                        "<String key=\"WeatherCode_800\" value=\"Klar\"/></StringTableResponse>"));
    QCOMPARE(manager->GetWeatherString(u"800"_qs), u"Klar"_qs);
}

void TestStringTables::validPeriod_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<std::optional<QDateTime>>("from");
    QTest::addColumn<std::optional<QDateTime>>("to");
    QTest::addColumn<QString>("expected");
    const QString label = u"Gültig {0} bis {1}"_qs;
    // The times, one minute before midnight and midnight itself, must not show: the expected texts
    // hold the day alone.
    const QDateTime newYear(QDate(2019, 1, 2), QTime(23, 59));
    const QDateTime silvester(QDate(2019, 12, 31), QTime(0, 0));
    const std::optional<QDateTime> none;
    QTest::newRow("both none") << label << none << none << QString();
    // A row has to stream exactly the type of its column, hence the dates wrapped in
    // std::optional.
    QTest::newRow("both") << label << std::optional(newYear) << std::optional(silvester)
                          << u"Gültig 02.01.2019 bis 31.12.2019"_qs;
    QTest::newRow("end only") << label << none << std::optional(silvester) << u"Gültig ∞ bis 31.12.2019"_qs;
    QTest::newRow("start only") << label << std::optional(newYear) << none << u"Gültig 02.01.2019 bis ∞"_qs;
    // The year is padded to four digits: 987 becomes 0987.
    QTest::newRow("early year") << label << std::optional(QDateTime(QDate(987, 3, 4), QTime(12, 0))) << none
                                << u"Gültig 04.03.0987 bis ∞"_qs;
    // Each placeholder is replaced once, at its first place: {1} gives ∞ and {0} gives 02.01.2019,
    // while the second {0} and {1} stay as they are.
    QTest::newRow("first placeholders only") << u"{1}{0}{0}{1}"_qs << std::optional(newYear) << none
                                             << u"∞02.01.2019{0}{1}"_qs;
    // The null label makes validPeriod() load no table. The key in brackets has no placeholders,
    // so the start date does not appear.
    QTest::newRow("label missing") << QString() << std::optional(newYear) << none << u"[Label_ValidPeriod]"_qs;
}

void TestStringTables::validPeriod()
{
    QFETCH(QString, label);
    QFETCH(std::optional<QDateTime>, from);
    QFETCH(std::optional<QDateTime>, to);
    QFETCH(QString, expected);
    EditorStringTableManager* manager = EditorStringTableManager::Instance();
    // A row without a label relies on init() having dropped the table of the row before.
    if (!label.isNull()) {
        XmlElement table = XmlElement::create(u"StringTableResponse"_qs);
        XmlElement entry = table.appendElement(u"String"_qs);
        entry.setAttribute(u"key"_qs, u"Label_ValidPeriod"_qs);
        entry.setAttribute(u"value"_qs, label);
        manager->LoadStringTableFromXML(table);
    }
    QCOMPARE(manager->GetValidPeriodString(from, to), expected);
}

void TestStringTables::restriction_data()
{
    // An optional without a value means no restriction; an empty string is a restriction that
    // matches no role.
    QTest::addColumn<std::optional<QString>>("restrictTo");
    QTest::addColumn<bool>("withRoles");
    QTest::addColumn<QString>("expected");
    // The roles list id 5 before id 3, but "3;5" puts Fahrlehrer, id 3, first.
    QTest::newRow("list order follows restriction") << std::optional<QString>(u"3;5"_qs) << true
                                                    << u"Nur für Fahrlehrer, Schüler"_qs;
    QTest::newRow("named twice") << std::optional<QString>(u"5;3;5"_qs) << true
                                 << u"Nur für Schüler, Fahrlehrer, Schüler"_qs;
    // Ids that match no role are left out, so only the label around the empty list remains.
    QTest::newRow("unknown role") << std::optional<QString>(u"42"_qs) << true << u"Nur für "_qs;
    QTest::newRow("empty piece matches no role without id") << std::optional<QString>(u""_qs) << true
                                                            << u"Nur für "_qs;
    QTest::newRow("no restriction") << std::optional<QString>() << true << QString();
    // Without roles the result is empty, not the label with an empty list as for an unknown role.
    QTest::newRow("no roles") << std::optional<QString>(u"3"_qs) << false << QString();
}

void TestStringTables::restriction()
{
    QFETCH(std::optional<QString>, restrictTo);
    QFETCH(bool, withRoles);
    QFETCH(QString, expected);
    EditorStringTableManager* manager = EditorStringTableManager::Instance();
    manager->LoadStringTableFromXML(xml("<StringTableResponse>"
                                        "<String key=\"Label_Restriction\" value=\"Nur für {0}\"/>"
                                        "</StringTableResponse>"));
    // The last role has no AppRoleId. It is there for the row with the empty restriction, which
    // must not match it.
    const XmlElement roles = xml("<Roles>"
                                 "<Role AppRoleId=\"5\" Label=\"Schüler\"/>"
                                 "<Role AppRoleId=\"3\" Label=\"Fahrlehrer\"/>"
                                 "<Role Label=\"ohne Id\"/>"
                                 "</Roles>");
    // Stays without a value for the "no roles" row, which is different from an empty list.
    std::optional<QList<XmlElement>> roleList;
    if (withRoles)
        roleList = roles.children();
    QCOMPARE(manager->GetRestrictionString(restrictTo, roleList), expected);
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestStringTables)
#include "tst_StringTables.moc"
