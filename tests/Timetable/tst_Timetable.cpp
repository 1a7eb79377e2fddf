// The timetable control: columns, filters, day tests, the initial sort, the
// row cap and the column width, over timetable documents in the cache.

#include "BL/CacheManager.h"
#include "BL/InMemoryCache.h"
#include "BL/SettingManager.h"
#include "Core/Components/StyleManager.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Support/Clocks.h"
#include "Util/Data/TimetableType.h"
#include "Viewer/Component/TimetableDataGrid.h"
#include "Viewer/ControlFactory.h"
#include "Viewer/Controls/TimetableControl.h"
#include "Viewer/Skins/TimetableControlSkin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>
#include <ctime>
#include <memory>

using namespace Vantel::Pagora::Viewer;
using Controls::TimetableControl;
using Controls::TimetableFilter;
using Controls::TimetableSort;
using Vantel::Core::Components::VantelApplication;
using Vantel::Core::Xml::XmlElement;
using Vantel::Pagora::BL::CacheManager;
using Vantel::Pagora::BL::InMemoryCache;
using Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;
using Vantel::Pagora::Util::Data::TimetableType;

namespace {

// Wraps one element in a ContentItem with fixed ids and parses it into a Content that the caller
// owns. The element must be well-formed XML, since it is pasted in as text.
std::unique_ptr<Content> contentOf(const QString& element)
{
    return Content::fromXML(XmlElement::parse(
        QStringLiteral("<ContentItem contentId=\"7\" parentId=\"1\" isActive=\"true\" position=\"1\">%1</ContentItem>")
            .arg(element)));
}

// A Timetable element of the regular timetable with these fields and flags.
QString timetableElement(const QString& fields, const QString& flags = QString(),
                         const QString& type = QStringLiteral("School.TimeTable"))
{
    // The three-argument arg fills all places in one pass, so a percent sign and digit inside the
    // flags or fields stays plain text.
    return QStringLiteral("<Timetable type=\"%1\" %2><FieldList>%3</FieldList></Timetable>").arg(type, flags, fields);
}

// Makes a field that is selected, so it becomes a column. Sorting, priority, filter and header
// text go in through the second argument. Tests that need a hidden field write the element by hand
// instead.
QString field(const QString& name, const QString& more = QString())
{
    return QStringLiteral("<Field name=\"%1\" selected=\"true\" %2/>").arg(name, more);
}

// One attribute of each entry, in the order shown.
QStringList cells(const TimetableControl& control, const QString& name)
{
    QStringList result;
    for (const XmlElement& row : control.entries())
        result.append(row.attribute(name).value_or(QStringLiteral("<none>")));
    return result;
}

// Holds a control together with the content it shows. The constructor stops short of
// initializeControl, so a test can still set the size or the screensaver flag first. As a local of
// the test function it is gone before cleanup takes down the cache and the application.
class Rig
{
public:
    explicit Rig(const QString& element)
        : content(contentOf(element))
    {
        control.setContent(content.get());
    }
    // Declared before the control, so it is destroyed after it: the control was given a bare
    // pointer to this object.
    std::unique_ptr<Content> content;
    TimetableControl control;
};

} // namespace

// Runs the control against an in-memory cache and a clock set by hand. Qt Test calls init and
// cleanup around each data row, not just each function, so no stored document or moved clock
// reaches the next row.
class TimetableTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void registry();
    void columns_data();
    void columns();
    void filters_data();
    void filters();
    void sortPriorities_data();
    void sortPriorities();
    void sortFieldsTable();
    void compareKinds_data();
    void compareKinds();
    void dayFilters_data();
    void dayFilters();
    void rowCapInDocumentOrder();
    void typesAndRowElements_data();
    void typesAndRowElements();
    void nothingToShow_data();
    void nothingToShow();
    void columnWidth_data();
    void columnWidth();
    void columnWidthFollowsResize();
    void skinShowsTheControl();
    void largeTimetable();
    void dateReading_data();
    void dateReading();

private:
    void store(const QString& type, const QString& document);
    // Moves the wall clock for the running row only; init builds new clocks for the next one.
    void setNow(const QDateTime& now) { _Clocks->now.setNow(now); }

    std::unique_ptr<Vantel::Tests::ManualClocks> _Clocks;
    std::unique_ptr<VantelApplication> _App;
    // The cache given to the CacheManager. Tests write their documents into it directly, and the
    // control finds them by key when it is initialized.
    std::shared_ptr<InMemoryCache> _Cache;
};

void TimetableTest::init()
{
    // Noon on 2 March 2026. largeTimetable relies on this date: its rows are dated 02.03.2026 and
    // must pass the today flag.
    _Clocks = std::make_unique<Vantel::Tests::ManualClocks>(
        QDateTime(QDate(2026, 3, 2), QTime(12, 0)).toMSecsSinceEpoch());
    _App = std::make_unique<VantelApplication>();
    _Cache = std::make_shared<InMemoryCache>();
    CacheManager::instance()->initialize(_Cache, 103);
}

void TimetableTest::cleanup()
{
    // Objects released with deleteLater wait for an event loop, and none runs between test
    // functions. Delivering these events here deletes them while the managers and the application
    // still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The singletons outlive a test, so they are reset by hand; otherwise settings, styles or the
    // cache would carry over. The application, the cache and the clocks then go, with the clocks
    // last because they were made first.
    CacheManager::resetInstance();
    Vantel::Pagora::BL::SettingManager::instance().resetForTest();
    Vantel::Core::Components::StyleManager::instance().resetForTest();
    _App.reset();
    _Cache.reset();
    _Clocks.reset();
}

void TimetableTest::store(const QString& type, const QString& document)
{
    const XmlElement parsed = XmlElement::parse(document);
    // A failed check returns from this helper only. The test is marked as failed but its function
    // runs on, with no document in the cache.
    QVERIFY(!parsed.isNull());
    // The key is the common prefix followed by the timetable type, the same string a Timetable
    // element carries in its type attribute.
    _Cache->saveXML(CacheManager::KEY_TIMETABLE + type, parsed);
}

void TimetableTest::registry()
{
    auto control = ControlFactory::getControl(QStringLiteral("Timetable"));
    // The cast gives null for a control of another class, so this checks what the name is
    // registered to and not only that something came back.
    QVERIFY(qobject_cast<TimetableControl*>(control.get()));
    QVERIFY(control->allowFullscreen());
}

void TimetableTest::columns_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("headers");

    QTest::newRow("header text or name")
        << QStringLiteral(R"(<Field name="datum" text="Datum" selected="true"/><Field name="thema" selected="true"/>)")
        << QStringList{"datum", "thema"} << QStringList{"Datum", "thema"};
    // Only a missing text attribute falls back to the field's name. One that is present but empty
    // is taken as it is.
    QTest::newRow("empty text is an empty header")
        << QStringLiteral(R"(<Field name="raum" text="" selected="true"/>)") << QStringList{"raum"} << QStringList{""};
    QTest::newRow("selected only when exactly true")
        << QStringLiteral(R"(<Field name="a" selected="True"/><Field name="b" selected="1"/>)"
                          R"(<Field name="c" selected="true"/><Field name="d"/>)")
        << QStringList{"c"} << QStringList{"c"};
    QTest::newRow("document order") << field("z") + field("a") + field("m") << QStringList{"z", "a", "m"}
                                    << QStringList{"z", "a", "m"};
}

// Stores no document: the columns come from the FieldList alone and must be there even when the
// cache has no timetable.
void TimetableTest::columns()
{
    QFETCH(QString, fields);
    QFETCH(QStringList, names);
    QFETCH(QStringList, headers);
    Rig rig(timetableElement(fields));
    rig.control.initializeControl();
    QStringList shownNames;
    QStringList shownHeaders;
    for (const auto& column : rig.control.columns()) {
        shownNames.append(column.dataField);
        shownHeaders.append(column.headerText);
    }
    QCOMPARE(shownNames, names);
    QCOMPARE(shownHeaders, headers);
}

// The expected lists name the lehrer value of each row that is left, in document order, because
// none of these fields sorts.
void TimetableTest::filters_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QStringList>("lehrer");

    const QString shown = field(QStringLiteral("lehrer"));
    QTest::newRow("no filter") << shown << QStringList{"Albers", "Kessler", "albers", "Albers ", "<none>", "Yilmaz"};
    // "albers" differs in case and "Albers " in its trailing blank, so only the first row is left.
    QTest::newRow("exact, with case, untrimmed") << field(QStringLiteral("lehrer"), QStringLiteral("filter=\"Albers\""))
                                                 << QStringList{"Albers"};
    // selected="True" is not exactly "true", so raum is no column, yet its filter still reduces
    // the rows to the two in R2.
    QTest::newRow("a hidden field still filters")
        << shown + QStringLiteral(R"(<Field name="raum" selected="True" filter="R2"/>)")
        << QStringList{"Kessler", "albers"};
    // The second value replaces the first. If both applied, no row could pass; if the first one
    // won, "Albers" and "Albers " would be left.
    QTest::newRow("the later filter of a name applies")
        << shown + QStringLiteral(R"(<Field name="raum" filter="R1"/><Field name="raum" filter="R2"/>)")
        << QStringList{"Kessler", "albers"};
    QTest::newRow("an empty filter filters nothing")
        << shown + QStringLiteral(R"(<Field name="raum" filter=""/>)")
        << QStringList{"Albers", "Kessler", "albers", "Albers ", "<none>", "Yilmaz"};
    // Only the first two rows have a kurs attribute. For the other four a missing value does not
    // equal "B", so they drop out.
    QTest::newRow("a row without the attribute fails")
        << shown + QStringLiteral(R"(<Field name="kurs" filter="B"/>)") << QStringList{"Albers", "Kessler"};
}

void TimetableTest::filters()
{
    QFETCH(QString, fields);
    QFETCH(QStringList, lehrer);
    store(TimetableType::TIMETABLE, QStringLiteral(R"(<Timetable>
        <TimetableEntry lehrer="Albers" raum="R1" kurs="B"/>
        <TimetableEntry lehrer="Kessler" raum="R2" kurs="B"/>
        <TimetableEntry lehrer="albers" raum="R2"/>
        <TimetableEntry lehrer="Albers " raum="R1"/>
        <TimetableEntry raum="R3"/>
        <TimetableEntry lehrer="Yilmaz"/>
    </Timetable>)"));
    Rig rig(timetableElement(fields));
    rig.control.initializeControl();
    QCOMPARE(cells(rig.control, QStringLiteral("lehrer")), lehrer);
}

// In the first row b has priority 5 and leads: descending, it puts rows 1, 3 and 4 before 2. Then
// a, with priority 1, puts 1 and 4 before 3. Last c, without a priority, puts 4 (c=0) before 1
// (c=1), which gives 4, 1, 3, 2.
void TimetableTest::sortPriorities_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QStringList>("order"); // the rows' ids

    // Rows: id a b c
    //        1 1 2 1
    //        2 1 1 2
    //        3 2 2 1
    //        4 1 2 0
    QTest::newRow("asc p1, desc p5, asc none: b desc, then a, then c")
        << field("a", "sort=\"asc\" priority=\"1\"") + field("b", "sort=\"desc\" priority=\"5\"")
               + field("c", "sort=\"asc\"")
        << QStringList{"4", "1", "3", "2"};
    // Neither field has a priority, so c leads as the first one listed: 4, then 1 and 3 level,
    // then 2. Descending a then puts 3 (a=2) before 1 (a=1).
    QTest::newRow("equal priorities keep the field order")
        << field("c", "sort=\"asc\"") + field("a", "sort=\"desc\"") << QStringList{"4", "3", "1", "2"};
    // "high" puts c behind a although c is listed first. So a puts row 3 last, and c orders the
    // others 4, 1, 2. With c in the lead, row 2 would be last.
    QTest::newRow("a priority that is no number ranks below none")
        << field("c", "sort=\"asc\" priority=\"high\"") + field("a", "sort=\"asc\"")
        << QStringList{"4", "1", "2", "3"};
    // "up" is neither asc nor desc, so a is left out in spite of its priority 9. Rows 1 and 3 are
    // level in c and keep their document order, so the sort has to be stable.
    QTest::newRow("fields without sort do not sort")
        << field("a", "sort=\"up\" priority=\"9\"") + field("c", "sort=\"desc\"") << QStringList{"2", "1", "3", "4"};
    QTest::newRow("no sort field: document order") << field("a") + field("b") << QStringList{"1", "2", "3", "4"};
    // If the hidden c counted, its priority 9 would bring row 4 to the front. With b alone, row 2
    // leads and the rest stay in document order.
    QTest::newRow("a hidden field does not sort")
        << QStringLiteral(R"(<Field name="c" sort="asc" priority="9"/>)") + field("b", "sort=\"asc\"")
        << QStringList{"2", "1", "3", "4"};
}

void TimetableTest::sortPriorities()
{
    QFETCH(QString, fields);
    QFETCH(QStringList, order);
    store(TimetableType::TIMETABLE, QStringLiteral(R"(<Timetable>
        <TimetableEntry id="1" a="1" b="2" c="1"/>
        <TimetableEntry id="2" a="1" b="1" c="2"/>
        <TimetableEntry id="3" a="2" b="2" c="1"/>
        <TimetableEntry id="4" a="1" b="2" c="0"/>
    </Timetable>)"));
    Rig rig(timetableElement(fields));
    rig.control.initializeControl();
    QCOMPARE(cells(rig.control, QStringLiteral("id")), order);
}

void TimetableTest::sortFieldsTable()
{
    // The sort's own list: rank by priority, equal ones in order, no field twice.
    TimetableSort sort;
    sort.addField(0, QStringLiteral("1"));
    sort.addField(1, QStringLiteral("5"));
    sort.addField(2, std::nullopt);
    sort.addField(3, QStringLiteral("x"));
    sort.addField(4, QStringLiteral("1"));
    // Field 1 is already listed, so this call changes nothing: its priority stays 5. The filter
    // below works the other way round, where the later value for a name wins.
    sort.addField(1, QStringLiteral("0"));
    // Field 1 leads with 5. Fields 0 and 4 share 1 and stay in the order they were added. Field 2
    // has no priority and comes next, and field 3 is last because "x" counts as -1.
    QCOMPARE(sort.fields(), (QList<int>{1, 0, 4, 2, 3}));
    QCOMPARE(sort.priority(3), -1.0);
    QCOMPARE(sort.priority(1), 5.0);

    TimetableFilter filter;
    filter.add(QStringLiteral("a"), QStringLiteral("1"));
    // An entry needs both a name and a value that are neither missing nor empty. This call and the
    // next three each break that rule, so "a" stays the only key.
    filter.add(QStringLiteral(""), QStringLiteral("1"));
    filter.add(std::nullopt, QStringLiteral("1"));
    filter.add(QStringLiteral("b"), std::nullopt);
    filter.add(QStringLiteral("c"), QStringLiteral(""));
    filter.add(QStringLiteral("a"), QStringLiteral("2"));
    QCOMPARE(filter.keys(), QStringList{"a"});
    QCOMPARE(filter.getValue(QStringLiteral("a")), QStringLiteral("2"));
}

void TimetableTest::compareKinds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QStringList>("values"); // in document order; "<none>" leaves the attribute out
    QTest::addColumn<QStringList>("sorted");

    // The empty value counts as 0 and comes first, and "x" is no number and comes last. Compared
    // as text, "10" would stand before "9".
    QTest::newRow("numbers") << "stunde" << "asc" << QStringList{"10", "9", "", "x"}
                             << QStringList{"", "9", "10", "x"};
    // "y" and "x" are both unreadable and so equal: they keep their document order rather than
    // being sorted as text.
    QTest::newRow("numbers, missing is 0, junk equal and last")
        << "vrtNr" << "asc" << QStringList{"y", "2", "<none>", "x", "-1"} << QStringList{"-1", "<none>", "2", "y", "x"};
    // Descending turns the whole order round, so the unreadable value moves to the front instead
    // of staying last.
    QTest::newRow("numbers descending, the exact reverse")
        << "stunde" << "desc" << QStringList{"10", "9", "", "x"} << QStringList{"x", "10", "9", ""};
    // "Montag " with its trailing blank is not recognised as a weekday and sorts before all that
    // are. "Montag" and "MONDAY" are the same day and keep their document order.
    QTest::newRow("weekdays") << "wochentag" << "asc" << QStringList{"Montag", "MONDAY", "Montag ", "freitag", "Dienstag"}
                              << QStringList{"Montag ", "Montag", "MONDAY", "Dienstag", "freitag"};
    // German and English names mix in one column, whatever their case. The week ends with Sunday,
    // and a missing day comes before the first.
    QTest::newRow("weekdays in English, names with case")
        << "dayofweek" << "asc" << QStringList{"Sunday", "<none>", "tuesday", "Samstag"}
        << QStringList{"<none>", "tuesday", "Samstag", "Sunday"};
    // With a capital W the field is not the weekday field, so its values compare as text and
    // Dienstag comes before Montag.
    QTest::newRow("a weekday name only for its own field")
        << "Wochentag" << "asc" << QStringList{"Montag", "Dienstag"} << QStringList{"Dienstag", "Montag"};
    // A date without a time counts as midnight, so "02.03.2026" precedes "02.03.2026 18:30".
    // "morgen" and the missing value are equal and keep their document order.
    QTest::newRow("dates, unreadable and missing last")
        << "datum" << "asc" << QStringList{"03.03.2026 08:00", "morgen", "02.03.2026", "<none>", "02.03.2026 18:30", "1.3.2026 9:05"}
        << QStringList{"1.3.2026 9:05", "02.03.2026", "02.03.2026 18:30", "03.03.2026 08:00", "morgen", "<none>"};
    QTest::newRow("dates descending, unreadable first")
        << "date" << "desc" << QStringList{"03.03.2026", "", "02.03.2026"}
        << QStringList{"", "03.03.2026", "02.03.2026"};
    // Text compares by character code, so the capital "B" comes before the small "a".
    QTest::newRow("text with case, missing as empty")
        << "thema" << "asc" << QStringList{"b", "B", "<none>", "a"} << QStringList{"<none>", "B", "a", "b"};
    // "Stunde" is not "stunde", so the values compare as text and "10" stays before "9".
    QTest::newRow("a number field name only with its case")
        << "Stunde" << "asc" << QStringList{"10", "9"} << QStringList{"10", "9"};
}

void TimetableTest::compareKinds()
{
    QFETCH(QString, name);
    QFETCH(QString, direction);
    QFETCH(QStringList, values);
    QFETCH(QStringList, sorted);
    // Built element by element, so a value can be left out altogether and the others need no
    // escaping.
    XmlElement document = XmlElement::create(QStringLiteral("Timetable"));
    for (const QString& value : values) {
        XmlElement row = document.appendElement(QStringLiteral("TimetableEntry"));
        if (value != QLatin1String("<none>"))
            row.setAttribute(name, value);
    }
    _Cache->saveXML(CacheManager::KEY_TIMETABLE + TimetableType::TIMETABLE, document);
    Rig rig(timetableElement(field(name, QStringLiteral("sort=\"%1\"").arg(direction))));
    rig.control.initializeControl();
    QCOMPARE(cells(rig.control, name), sorted);
}

void TimetableTest::dayFilters_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QStringList>("shown"); // the rows' ids

    // Europe/Vienna: summer time from 29 March 2026 02:00, back on 25 October 2026 03:00.
    const QDateTime beforeSpring(QDate(2026, 3, 28), QTime(12, 0));
    const QDateTime beforeAutumn(QDate(2026, 10, 24), QTime(23, 30));
    const QDateTime late(QDate(2026, 3, 28), QTime(23, 59));
    QTest::newRow("no flag: every row") << beforeSpring << "" << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
    // A day flag keeps only rows dated at the very start of that day, which a date without a time
    // also gives. Tomorrow therefore shows rows 2 and 3 but not 4, which is at 08:00.
    QTest::newRow("today") << beforeSpring << "today=\"true\"" << QStringList{"1"};
    QTest::newRow("tomorrow across the spring change") << beforeSpring << "tomorrow=\"true\"" << QStringList{"2", "3"};
    // 29 March has only 23 hours, so 48 hours after midnight on the 28th is 01:00 on the 30th.
    // Only counting in calendar days finds row 5. Its date attribute takes precedence over datum,
    // and so row 6, whose date is unreadable, is not shown.
    QTest::newRow("day after tomorrow across the spring change")
        << beforeSpring << "dayAfterTomorrow=\"true\"" << QStringList{"5"};
    QTest::newRow("today and tomorrow") << beforeSpring << "today=\"true\" tomorrow=\"true\""
                                        << QStringList{"1", "2", "3"};
    QTest::newRow("all three, a minute before midnight")
        << late << "today=\"true\" tomorrow=\"true\" dayAfterTomorrow=\"true\"" << QStringList{"1", "2", "3", "5"};
    // A flag with another value counts as not set. With no flag set there is no day test at all,
    // so even row 7, which has no date, is shown.
    QTest::newRow("flags only when exactly true") << beforeSpring << "today=\"True\" tomorrow=\"1\""
                                                  << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
    QTest::newRow("tomorrow across the autumn change") << beforeAutumn << "tomorrow=\"true\"" << QStringList{"8"};
    // 25 October has 25 hours, so 48 hours after midnight on the 24th is still 23:00 on the 25th.
    // Row 9 is found only by counting calendar days.
    QTest::newRow("day after tomorrow across the autumn change")
        << beforeAutumn << "dayAfterTomorrow=\"true\"" << QStringList{"9"};
}

void TimetableTest::dayFilters()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, flags);
    QFETCH(QStringList, shown);
    // The clock has to be moved before initializeControl, which is where the rows are picked.
    setNow(now);
    store(TimetableType::TIMETABLE, QStringLiteral(R"(<Timetable>
        <TimetableEntry id="1" datum="28.03.2026"/>
        <TimetableEntry id="2" datum="29.03.2026"/>
        <TimetableEntry id="3" datum="29.03.2026 00:00"/>
        <TimetableEntry id="4" datum="29.03.2026 08:00"/>
        <TimetableEntry id="5" datum="01.01.2000" date="30.03.2026"/>
        <TimetableEntry id="6" datum="30.03.2026" date="kein Datum"/>
        <TimetableEntry id="7" thema="ohne Datum"/>
        <TimetableEntry id="8" datum="25.10.2026"/>
        <TimetableEntry id="9" date="26.10.2026 00:00"/>
        <TimetableEntry id="10" datum="24.10.2026 01:00"/>
        <TimetableEntry id="11" datum="30.03.2026 23:00"/>
    </Timetable>)"));
    Rig rig(timetableElement(field(QStringLiteral("id")), flags));
    rig.control.initializeControl();
    QCOMPARE(cells(rig.control, QStringLiteral("id")), shown);
}

// Fixes the order of the steps: filter first, then cut off at the cap, and sort only what is left.
void TimetableTest::rowCapInDocumentOrder()
{
    // 300 matching rows, numbered downwards, and rows that do not match between.
    XmlElement document = XmlElement::create(QStringLiteral("TimetableChanges"));
    for (int i = 0; i < 300; ++i) {
        XmlElement row = document.appendElement(QStringLiteral("TimetableChangesEntry"));
        row.setAttribute(QStringLiteral("stunde"), QString::number(1000 - i));
        row.setAttribute(QStringLiteral("klasse"), QStringLiteral("B"));
        // If the cap counted rows that do not match, the first 160 rows of the document would
        // yield only 80 entries.
        XmlElement other = document.appendElement(QStringLiteral("TimetableChangesEntry"));
        other.setAttribute(QStringLiteral("stunde"), QString::number(i));
        other.setAttribute(QStringLiteral("klasse"), QStringLiteral("A"));
    }
    _Cache->saveXML(CacheManager::KEY_TIMETABLE + TimetableType::TIMETABLE_CHANGES, document);
    Rig rig(timetableElement(field(QStringLiteral("stunde"), QStringLiteral("sort=\"asc\""))
                                 + QStringLiteral(R"(<Field name="klasse" filter="B"/>)"),
                             QString(), QStringLiteral("School.TimeTableChanges")));
    rig.control.initializeControl();
    QCOMPARE(rig.control.entries().size(), TimetableControl::MAX_ROWS);
    // The first 160 of the document (1000 down to 841), sorted; 840 to 701,
    // which would sort first, stand after them.
    const QStringList shown = cells(rig.control, QStringLiteral("stunde"));
    QCOMPARE(shown.first(), QStringLiteral("841"));
    QCOMPARE(shown.last(), QStringLiteral("1000"));
    QVERIFY(!shown.contains(QStringLiteral("840")));
    // The rows are the control's own copies, not the cached document's.
    QVERIFY(rig.control.entries().first().root() != document.root());
}

void TimetableTest::typesAndRowElements_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("rows");
    QTest::newRow("timetable rows") << "School.TimeTable" << 2;
    QTest::newRow("changes rows") << "School.TimeTableChanges" << 1;
    QTest::newRow("substitution rows") << "School.TimeTableSubstitution" << 3;
    // A document is stored under this key too, with a row in it, so the control must reject the
    // type itself and not merely find the cache empty.
    QTest::newRow("another type") << "School.Other" << 0;
    QTest::newRow("no type") << "" << 0;
}

void TimetableTest::typesAndRowElements()
{
    QFETCH(QString, type);
    QFETCH(int, rows);
    // Each document holds both row elements; only its own kind counts.
    store(TimetableType::TIMETABLE, QStringLiteral(
        "<Timetable><TimetableEntry a=\"1\"/><TimetableChangesEntry a=\"x\"/><TimetableEntry a=\"2\"/></Timetable>"));
    store(TimetableType::TIMETABLE_CHANGES,
          QStringLiteral("<TimetableChanges><TimetableChangesEntry a=\"1\"/><TimetableEntry a=\"x\"/></TimetableChanges>"));
    // Substitutions use the same row element as changes. The child and the text inside the third
    // row must neither hide it nor count as further rows.
    store(TimetableType::TIMETABLE_SUBSTITUTION,
          QStringLiteral("<TimetableChanges><TimetableChangesEntry a=\"1\"/><TimetableChangesEntry a=\"2\"/>"
                         "<TimetableChangesEntry a=\"3\"><Child/>Text</TimetableChangesEntry></TimetableChanges>"));
    store(QStringLiteral("School.Other"), QStringLiteral("<Timetable><TimetableEntry a=\"1\"/></Timetable>"));
    Rig rig(timetableElement(field(QStringLiteral("a")), QString(), type));
    rig.control.initializeControl();
    QCOMPARE(rig.control.entries().size(), rows);
}

void TimetableTest::nothingToShow_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("columns");
    // The column is still there without a document: columns depend on the fields, rows on the
    // cache.
    QTest::newRow("no cached document") << timetableElement(field("a"), QString(), "School.TimeTableChanges") << 1;
    QTest::newRow("no FieldList") << QStringLiteral("<Timetable type=\"School.TimeTable\"/>") << 0;
    QTest::newRow("no selected field") << timetableElement("<Field name=\"a\"/>") << 0;
    // The first list is empty and hides the second, although that one has a selected field.
    QTest::newRow("only the first FieldList counts")
        << QStringLiteral("<Timetable type=\"School.TimeTable\"><FieldList/><FieldList>%1</FieldList></Timetable>")
               .arg(field("a"))
        << 0;
}

void TimetableTest::nothingToShow()
{
    QFETCH(QString, element);
    QFETCH(int, columns);
    store(TimetableType::TIMETABLE, QStringLiteral("<Timetable><TimetableEntry a=\"1\"/></Timetable>"));
    Rig rig(element);
    // The spy must exist before initializeControl, because the signal comes during that call. It
    // is expected exactly once even when there is nothing to show.
    QSignalSpy complete(&rig.control, &TimetableControl::initializeComplete);
    rig.control.resize(500, 300);
    rig.control.initializeControl();
    QCOMPARE(complete.size(), 1);
    QCOMPARE(rig.control.columns().size(), columns);
    // The control is 500 wide here, so with no columns the width must be 0 and not the result of a
    // division by zero.
    if (columns == 0)
        QCOMPARE(rig.control.columnWidth(), 0.0);
    if (element.contains(QLatin1String("TimeTableChanges")))
        QVERIFY(rig.control.entries().isEmpty());
}

// Each column gets an equal share of the width but at least 200, so 500 / 3 = 166.7 becomes 200. A
// screensaver has no such minimum and keeps 166.7, so that the columns fit the width exactly.
void TimetableTest::columnWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("screensaver");
    QTest::addColumn<double>("expected");
    QTest::newRow("500 / 2") << 500 << 2 << false << 250.0;
    QTest::newRow("500 / 3: at least 200") << 500 << 3 << false << 200.0;
    QTest::newRow("exactly 200 each") << 400 << 2 << false << 200.0;
    QTest::newRow("screensaver fills the width") << 500 << 3 << true << 500.0 / 3;
    QTest::newRow("no columns") << 500 << 0 << false << 0.0;
}

void TimetableTest::columnWidth()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    QFETCH(bool, screensaver);
    QFETCH(double, expected);
    QString fields;
    for (int i = 0; i < columns; ++i)
        fields += field(QStringLiteral("f%1").arg(i));
    Rig rig(timetableElement(fields));
    rig.control.setIsScreensaver(screensaver);
    rig.control.resize(width, 300);
    rig.control.initializeControl();
    // QCOMPARE allows doubles a tiny relative difference, so 500.0 / 3 need not match to the last
    // bit.
    QCOMPARE(rig.control.columnWidth(), expected);
}

void TimetableTest::columnWidthFollowsResize()
{
    Rig rig(timetableElement(field("a") + field("b")));
    // 300 / 2 = 150 is below the minimum, so the columns start at 200.
    rig.control.resize(300, 300);
    rig.control.initializeControl();
    // Qt holds back resize events while a widget is hidden. Once the control is shown, the resize
    // below reaches it at once, and the spy made after this line counts that one change alone.
    rig.control.show();
    QCOMPARE(rig.control.columnWidth(), 200.0);
    QSignalSpy changed(&rig.control, &TimetableControl::columnWidthChanged);
    rig.control.resize(900, 300);
    QCOMPARE(rig.control.columnWidth(), 450.0);
    QCOMPARE(changed.size(), 1);
}

void TimetableTest::skinShowsTheControl()
{
    // The markup is escaped, so after parsing the value is the literal text <b>A</b>. It sorts to
    // the first row because "<" has a lower character code than "B".
    store(TimetableType::TIMETABLE, QStringLiteral(
        "<Timetable><TimetableEntry thema=\"B\"/><TimetableEntry thema=\"&lt;b&gt;A&lt;/b&gt;\"/></Timetable>"));
    Rig rig(timetableElement(field(QStringLiteral("thema"), QStringLiteral("text=\"Thema\" sort=\"asc\"")),
                             QStringLiteral("sortEnabled=\"true\"")));
    rig.control.resize(600, 400);
    rig.control.initializeControl();
    rig.control.show();
    auto* skin = qobject_cast<Skins::TimetableControlSkin*>(rig.control.skin());
    QVERIFY(skin);
    Component::TimetableDataGrid* grid = skin->dataGrid();
    QCOMPARE(grid->columns().size(), 1);
    QCOMPARE(grid->rows().size(), 2);
    // A single column gets the full 600, and the skin must hand the control's width on to the
    // grid.
    QCOMPARE(grid->fixedColumnWidth(), 600.0);
    QVERIFY(grid->sortableColumns());
    // Cells show the row's text as it stands.
    QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("<b>A</b>"));
    QCOMPARE(grid->geometry(), rig.control.rect());
}

void TimetableTest::largeTimetable()
{
    // 100,000 rows; only rows near the end match: every row is visited once.
    QString text;
    // A rough estimate per row, to avoid growing the string again and again. The string still
    // grows if the rows turn out longer.
    text.reserve(100000 * 60);
    text += QStringLiteral("<Timetable>");
    for (int i = 0; i < 100000; ++i)
        text += QStringLiteral("<TimetableEntry stunde=\"%1\" datum=\"02.03.2026\" klasse=\"%2\"/>")
                    .arg(i)
                    .arg(i >= 99900 ? QStringLiteral("B") : QStringLiteral("A"));
    text += QStringLiteral("</Timetable>");
    store(TimetableType::TIMETABLE, text);
    // The rows from 99900 on have klasse B, which makes 100 matches. That is below the row cap, so
    // all of them stay and the descending sort puts 99999 first.
    Rig rig(timetableElement(field(QStringLiteral("stunde"), QStringLiteral("sort=\"desc\""))
                                 + QStringLiteral(R"(<Field name="klasse" filter="B"/>)"),
                             QStringLiteral("today=\"true\"")));
    QElapsedTimer timer;
    // Started after the document is parsed and the control is built, so only the filtering,
    // sorting and set-up are measured.
    timer.start();
    rig.control.initializeControl();
    const qint64 elapsed = timer.elapsed();
    QCOMPARE(rig.control.entries().size(), 100);
    QCOMPARE(cells(rig.control, QStringLiteral("stunde")).first(), QStringLiteral("99999"));
    // Far below what a cost growing with the square of the rows would take.
    QVERIFY2(elapsed < 20000, qPrintable(QString::number(elapsed)));
}

void TimetableTest::dateReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected"); // invalid: no date
    QTest::newRow("date and time") << "02.03.2026 18:30" << QDateTime(QDate(2026, 3, 2), QTime(18, 30));
    QTest::newRow("date only") << "02.03.2026" << QDateTime(QDate(2026, 3, 2), QTime(0, 0));
    QTest::newRow("short fields") << "2.3.2026 8:05" << QDateTime(QDate(2026, 3, 2), QTime(8, 5));
    QTest::newRow("blanks around") << " 02.03.2026 " << QDateTime(QDate(2026, 3, 2), QTime(0, 0));
    // On this day clocks go from 02:00 straight to 03:00, so 02:30 does not exist. The expected
    // reading moves on by the missing hour to 03:30.
    QTest::newRow("hour skipped in spring") << "29.03.2026 02:30" << QDateTime(QDate(2026, 3, 29), QTime(3, 30));
    QTest::newRow("no day 31 in April") << "31.04.2026" << QDateTime();
    QTest::newRow("two-digit year") << "02.03.26" << QDateTime();
    QTest::newRow("hour 24") << "02.03.2026 24:00" << QDateTime();
    QTest::newRow("iso form") << "2026-03-02" << QDateTime();
    // The whole text has to be a date: a readable beginning is not enough.
    QTest::newRow("trailing text") << "02.03.2026 18:30 Uhr" << QDateTime();
    QTest::newRow("empty") << "" << QDateTime();
}

void TimetableTest::dateReading()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    const std::optional<QDateTime> read = TimetableControl::readDate(text);
    // An invalid expected date stands for text that must give no value at all.
    QCOMPARE(read.has_value(), expected.isValid());
    if (read)
        QCOMPARE(read->toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
}

int main(int argc, char** argv)
{
    // Calendar days around the changes of summer time of a real zone.
    qputenv("TZ", "Europe/Vienna");
    // Makes the C library read TZ again. It is done before the application is created and any
    // local time is worked out, which is why this file has its own main rather than QTEST_MAIN.
    tzset();
    QApplication app(argc, argv);
    TimetableTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Timetable.moc"
