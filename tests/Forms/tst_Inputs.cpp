// The number and date inputs and the field control of the user-profile form.

#include "BL/AppStringTableManager.h"
#include "BL/SettingManager.h"
#include "Core/Components/StyleManager.h"
#include "Core/Time/Clock.h"
#include "Core/Time/FrameClock.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Support/ScaledApplication.h"
#include "Viewer/Component/DateInput.h"
#include "Viewer/Component/NumberInput.h"
#include "Viewer/ControlFactory.h"
#include "Viewer/Controls/FieldControl.h"
#include "Viewer/Language/German.h"
#include "Viewer/Skins/DateInputSkin.h"
#include "Viewer/Skins/FieldControlSkin.h"
#include "Viewer/Skins/NumberInputSkin.h"
#include "Viewer/Component/IconButton.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <memory>

using namespace Vantel::Pagora::Viewer;
using Component::DateInput;
using Component::NumberInput;
using Controls::FieldControl;
using Vantel::Core::Components::StyleManager;
using Vantel::Core::Xml::XmlElement;
using Vantel::Pagora::BL::AppStringTableManager;
using Vantel::Pagora::BL::SettingManager;
using Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;

namespace {

// Stands for "no number" in the tables and setters. NaN is not equal to itself under ==, so the
// tests compare it with std::isnan or sameValue.
const double NONE = std::nan("");

// Wraps one Field element into a complete content item. The element is inserted as raw XML, so
// special characters in attributes must already be escaped. The caller owns the result and keeps
// it alive beside the field, which is given a plain pointer.
std::unique_ptr<Content> fieldContent(const QString& element)
{
    const QString item = QStringLiteral("<ContentItem contentId=\"20\" parentId=\"9\" isActive=\"true\" "
                                        "position=\"1\">%1</ContentItem>")
                             .arg(element);
    return Content::fromXML(XmlElement::parse(item));
}

// What the user does to a text input: "+abc" types the characters after the
// plus at the end, "=abc" selects everything and pastes the text over it,
// "<" clears the input with the keyboard.
void act(QLineEdit* input, const QString& step)
{
    input->setFocus();
    if (step.startsWith(QLatin1Char('+'))) {
        // Moves the cursor to the end without selecting, so the keys are added to the text and do
        // not replace a selection.
        input->end(false);
        QTest::keyClicks(input, step.mid(1));
    } else if (step.startsWith(QLatin1Char('='))) {
        // Pasting goes through the same path as a user's edit and arrives as a single change,
        // whereas QLineEdit::setText() would not count as an edit at all.
        QGuiApplication::clipboard()->setText(step.mid(1));
        input->selectAll();
        input->paste();
    } else if (step == QLatin1String("<")) {
        input->selectAll();
        QTest::keyClick(input, Qt::Key_Backspace);
    }
}

} // namespace

class InputsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void numberReading_data();
    void numberReading();
    void numberTyping_data();
    void numberTyping();
    void numberSteps();
    void numberBoundsMoveTheValue();
    void numberDefaults();
    void numberTextIsLocaleFree();

    void lastDayOfMonth_data();
    void lastDayOfMonth();
    void dateChanges_data();
    void dateChanges();
    void typedDaySurvives();
    void yearTypedDigitByDigit();
    void noDateIsToday();
    void dateWidths_data();
    void dateWidths();

    void fieldAttributes_data();
    void fieldAttributes();
    void fieldConversions();
    void fieldWritesAnnounceOnce();
    void fieldTextInputBounds_data();
    void fieldTextInputBounds();
    void fieldInputsWriteOnlyEdits();
    void fieldLabelIsPlainText();

private:
    // The clocks are installed as plain pointers to these objects, so they must be uninstalled
    // before they are destroyed; cleanup() keeps that order.
    std::unique_ptr<Vantel::Core::Time::ManualFrameClock> _Frames;
    std::unique_ptr<Vantel::Core::Time::ManualClock> _Clock;
    std::unique_ptr<Vantel::Tests::ScaledApplication> _App;
};

// Set once for the whole process. Each QLocale made without arguments from then on is the Austrian
// one, so code that formats numbers with the default locale would show up as a comma in these
// tests.
void InputsTest::initTestCase()
{
    // The desktop of a German-speaking user: its decimal separator is a
    // comma, which must reach neither the inputs nor the stored texts.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Austria));
}

void InputsTest::init()
{
    _Frames = std::make_unique<Vantel::Core::Time::ManualFrameClock>();
    Vantel::Core::Time::FrameClock::install(_Frames.get());
    // Fixes "today" at 15 June 2026, which the date tests expect wherever no date is set. Noon
    // keeps the moment well away from a change of day.
    _Clock = std::make_unique<Vantel::Core::Time::ManualClock>(
        QDateTime(QDate(2026, 6, 15), QTime(12, 0)).toMSecsSinceEpoch());
    Vantel::Core::Time::Clock::install(_Clock.get());
    _App = std::make_unique<Vantel::Tests::ScaledApplication>(1.0);
    // Loaded for each test again, because cleanup() drops the table.
    AppStringTableManager::Instance()->InitialStringTable(Language::German());
}

void InputsTest::cleanup()
{
    // Objects given to deleteLater() would otherwise wait for an event loop that no longer runs
    // for this test. They are deleted now, while the singletons and clocks they may use still
    // exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    AppStringTableManager::resetInstance();
    SettingManager::instance().resetForTest();
    StyleManager::instance().resetForTest();
    _App.reset();
    // The installed pointers are taken back before the clocks they point to are destroyed.
    Vantel::Core::Time::Clock::install(nullptr);
    Vantel::Core::Time::FrameClock::install(nullptr);
    _Clock.reset();
    _Frames.reset();
}

// --- number input --------------------------------------------------------------

void InputsTest::numberReading_data()
{
    QTest::addColumn<QString>("text");
    // NONE in this column means that the text cannot be read as a number.
    QTest::addColumn<double>("number");
    QTest::newRow("whole") << "12" << 12.0;
    QTest::newRow("signed") << "-3" << -3.0;
    QTest::newRow("plus") << "+4" << 4.0;
    QTest::newRow("fraction") << "1.50" << 1.5;
    QTest::newRow("trailing point") << "1." << 1.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("blanks around") << "  7 " << 7.0;
    // An empty text is the number 0 and not "no number". This is why a cleared input goes to 0, or
    // to its minimum, in numberTyping.
    QTest::newRow("empty is 0") << "" << 0.0;
    QTest::newRow("blanks are 0") << "   " << 0.0;
    // From here on nothing is readable. The whole text has to be a number, so "5a" is not taken as
    // 5, and a comma is not a separator even though the default locale uses one.
    QTest::newRow("comma") << "1,5" << NONE;
    QTest::newRow("letter") << "5a" << NONE;
    QTest::newRow("hexadecimal") << "0x10" << NONE;
    QTest::newRow("infinity") << "Infinity" << NONE;
    // Too large for a double. It counts as unreadable and does not become infinity.
    QTest::newRow("beyond a double") << "1e999" << NONE;
    QTest::newRow("lone minus") << "-" << NONE;
    QTest::newRow("two points") << "1.2.3" << NONE;
}

void InputsTest::numberReading()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    const double read = NumberInput::readNumber(text);
    // NaN gets its own branch, so that a failure prints the number that was read instead.
    if (std::isnan(number))
        QVERIFY2(std::isnan(read), qPrintable(QString::number(read)));
    else
        QCOMPARE(read, number);
}

void InputsTest::numberTyping_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    // The steps are in the notation of act(): "+" types, "=" pastes and "<" clears.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("value");

    // After "1" the value is 1; the "2" makes it 12, which is above 10, so value and text both
    // become 10.
    QTest::newRow("beyond max") << 1.0 << 10.0 << QStringList{"+12"} << "10" << 10.0;
    QTest::newRow("letter after 5") << 1.0 << 10.0 << QStringList{"+5", "+a"} << "5" << 5.0;
    // The empty text reads as 0, which the bounds then raise to 1.
    QTest::newRow("cleared goes to min") << 1.0 << 10.0 << QStringList{"+5", "<"} << "1" << 1.0;
    // NONE as a bound means the default bound, so here the 0 stays.
    QTest::newRow("cleared goes to 0") << NONE << NONE << QStringList{"+5", "<"} << "0" << 0.0;
    // A minus may be the start of a negative number, so it is left standing although there is no
    // value yet.
    QTest::newRow("lone minus stays") << NONE << NONE << QStringList{"+-"} << "-" << NONE;
    QTest::newRow("minus then digits") << NONE << NONE << QStringList{"+-", "+42"} << "-42" << -42.0;
    // With a minimum of 0 no negative number is possible, so the minus is not kept. The text goes
    // back to the current value: nothing here, and 3 in the next row.
    QTest::newRow("lone minus, min 0, empty") << 0.0 << NONE << QStringList{"+-"} << "" << NONE;
    QTest::newRow("lone minus, min 0, value") << 0.0 << NONE << QStringList{"+3", "=-"} << "3" << 3.0;
    QTest::newRow("pasted fraction") << NONE << NONE << QStringList{"=1.50"} << "1.5" << 1.5;
    // The typed point is gone by the time the 5 arrives, so the result is 15 and not 1.5. The row
    // above shows that a fraction can be pasted.
    QTest::newRow("point cannot be typed") << NONE << NONE << QStringList{"+1", "+.", "+5"} << "15" << 15.0;
    QTest::newRow("leading zeros") << NONE << NONE << QStringList{"+007"} << "7" << 7.0;
    // "1,5" is unreadable, so the paste is undone and the earlier 2 stands.
    QTest::newRow("pasted comma") << NONE << NONE << QStringList{"+2", "=1,5"} << "2" << 2.0;
    QTest::newRow("pasted below min") << 1.0 << 10.0 << QStringList{"=-50"} << "1" << 1.0;
    // Without a maximum the default one still applies, and the 5000 digits end at it.
    QTest::newRow("pasted huge text") << NONE << NONE << QStringList{"=" + QString(5000, QLatin1Char('9'))}
                                      << "2147483647" << 2147483647.0;
}

void InputsTest::numberTyping()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    QFETCH(double, value);

    NumberInput input;
    input.setMin(min);
    input.setMax(max);
    input.resize(200, 40);
    input.show();
    QLineEdit* text = input.textInput();
    QVERIFY(text);
    // Created after the bounds are set, so it counts only what the steps cause.
    QSignalSpy edits(&input, &NumberInput::valueEdited);
    for (const QString& step : steps)
        act(text, step);
    QCOMPARE(text->text(), shown);
    // sameValue takes two NaNs as equal, which the rows without a value need.
    QVERIFY(Vantel::Core::Utils::sameValue(input.value(), value));
    // valueString() follows the value and not the visible text: for a lone minus the input shows
    // "-" while the string is empty.
    QCOMPARE(input.valueString(), std::isnan(value) ? QString() : shown);
    // Every change the user made was announced as an edit.
    QCOMPARE(edits.isEmpty(), std::isnan(value));
}

void InputsTest::numberSteps()
{
    NumberInput input;
    input.setStep(2.5);
    // An input without a value steps from 0, so this gives 0 + 2.5.
    input.inc();
    QCOMPARE(input.value(), 2.5);
    input.setValue(NONE);
    // Again from no value: 0 - 2.5.
    input.dec();
    QCOMPARE(input.value(), -2.5);
    input.setMin(-3);
    // -2.5 - 2.5 would be -5, which the minimum cuts to -3.
    input.dec();
    QCOMPARE(input.value(), -3.0);

    // The step buttons of the skin do the same, and show it at once.
    input.show();
    auto* skin = qobject_cast<Skins::NumberInputSkin*>(input.skin());
    QVERIFY(skin);
    QSignalSpy edits(&input, &NumberInput::valueEdited);
    // From -3 one step up gives -0.5. A press of the button counts as an edit by the user.
    Q_EMIT skin->btnIncrease()->clicked();
    QCOMPARE(input.value(), -0.5);
    QCOMPARE(skin->tiValue()->text(), QStringLiteral("-0.5"));
    QCOMPARE(edits.size(), 1);
    input.setStepper(false);
    QVERIFY(!skin->btnIncrease()->isVisible());
    QVERIFY(!skin->btnDecrease()->isVisible());
}

void InputsTest::numberBoundsMoveTheValue()
{
    NumberInput input;
    input.setValue(8);
    QStringList order;
    // All three signals write into one list, so that their order can be checked and not just their
    // number.
    connect(&input, &NumberInput::valueChanged, this, [&] { order << "value"; });
    connect(&input, &NumberInput::maxChanged, this, [&] { order << "max"; });
    connect(&input, &NumberInput::minChanged, this, [&] { order << "min"; });
    input.setMax(5);
    QCOMPARE(input.value(), 5.0);
    // The value is moved and announced before the bound is, so a listener to maxChanged already
    // finds a value within the new bounds.
    QCOMPARE(order, QStringList({"value", "max"}));
    // 5 lies within the wider range, so the value stays; the list is cleared for the next check.
    input.setMax(20);
    order.clear();
    input.setMin(6);
    QCOMPARE(input.value(), 6.0);
    QCOMPARE(order, QStringList({"value", "min"}));
    order.clear();
    // Writing the bound and the value that are already there announces nothing.
    input.setMin(6);
    input.setValue(6);
    QVERIFY(order.isEmpty());
    // A value written by the program is no edit.
    QSignalSpy edits(&input, &NumberInput::valueEdited);
    input.setValue(7);
    QVERIFY(edits.isEmpty());
}

void InputsTest::numberDefaults()
{
    NumberInput input;
    QVERIFY(std::isnan(input.value()));
    QCOMPARE(input.valueString(), QString());
    // The default bounds are the range of a signed 32-bit integer.
    QCOMPARE(input.min(), -2147483648.0);
    QCOMPARE(input.max(), 2147483647.0);
    // NaN is no usable step, so the step is 1 again.
    input.setStep(NONE);
    QCOMPARE(input.step(), 1.0);
    input.setMin(3);
    // Setting NaN takes a bound back to its default and not to the last number. A field without a
    // minimum relies on this.
    input.setMin(NONE);
    QCOMPARE(input.min(), -2147483648.0);
    input.setMax(NONE);
    QCOMPARE(input.max(), 2147483647.0);
    QVERIFY(input.stepper());
}

void InputsTest::numberTextIsLocaleFree()
{
    // The desktop's locale writes a comma; the input and the field do not.
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    NumberInput input;
    input.show();
    input.setValue(1234.25);
    // Neither a decimal comma nor a separator for the thousands: the German form would be
    // 1.234,25.
    QCOMPARE(input.textInput()->text(), QStringLiteral("1234.25"));
    auto content = fieldContent(R"(<Field type="number" key="weight"/>)");
    FieldControl field;
    // The content comes first, since initializeControl() reads the attributes and the default from
    // it.
    field.setContent(content.get());
    field.initializeControl();
    field.setNumberValue(-0.75);
    QCOMPARE(field.textValue(), std::optional<QString>(QStringLiteral("-0.75")));
    // Written out in full, where the default format of QString::number() would give 1e+06.
    field.setNumberValue(1e6);
    QCOMPARE(field.textValue(), std::optional<QString>(QStringLiteral("1000000")));
}

// --- date input ----------------------------------------------------------------

void InputsTest::lastDayOfMonth_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");
    QTest::newRow("January") << 2025 << 1 << 31;
    QTest::newRow("April") << 2025 << 4 << 30;
    QTest::newRow("February, leap year") << 2024 << 2 << 29;
    QTest::newRow("February, common year") << 2023 << 2 << 28;
    // Years divisible by 100 are leap years only if 400 divides them too: 1900 is not one, 2000
    // is.
    QTest::newRow("February 1900") << 1900 << 2 << 28;
    QTest::newRow("February 2000") << 2000 << 2 << 29;
    QTest::newRow("December") << 2025 << 12 << 31;
    // Months beyond 12 run on into the next year, so month 14 of 2023 is February 2024, a leap
    // year with 29 days.
    QTest::newRow("month 13 is next January") << 2025 << 13 << 31;
    QTest::newRow("month 14 is next February") << 2023 << 14 << 29;
}

void InputsTest::lastDayOfMonth()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, days);
    QCOMPARE(DateInput::lastDayOfMonth(year, month), days);
}

void InputsTest::dateChanges_data()
{
    QTest::addColumn<QDate>("start");
    // "input" names the part of the skin that is typed into, and "result" is the date expected
    // afterwards.
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("result");

    // The day is cut to the length of the new month, here from 31 to 29.
    QTest::newRow("31 Jan to February, leap") << QDate(2024, 1, 31) << "niMonth" << "2" << QDate(2024, 2, 29);
    QTest::newRow("31 Jan to February, common") << QDate(2023, 1, 31) << "niMonth" << "2" << QDate(2023, 2, 28);
    QTest::newRow("29 Feb to a common year") << QDate(2024, 2, 29) << "niYear" << "2023" << QDate(2023, 2, 28);
    QTest::newRow("day 31 in April") << QDate(2025, 4, 10) << "niDay" << "31" << QDate(2025, 4, 30);
    QTest::newRow("day 5") << QDate(2025, 4, 10) << "niDay" << "5" << QDate(2025, 4, 5);
    // The month input cuts 13 to its maximum of 12. It does not run on into the next year as
    // lastDayOfMonth() does, and the day 10 stays.
    QTest::newRow("month 13 is cut to 12") << QDate(2025, 4, 10) << "niMonth" << "13" << QDate(2025, 12, 10);
    // No day 0 exists, but it may be the start of "05", so the date is kept and no edit is
    // announced.
    QTest::newRow("day 0 is being typed") << QDate(2025, 4, 10) << "niDay" << "0" << QDate(2025, 4, 10);
}

void InputsTest::dateChanges()
{
    QFETCH(QDate, start);
    QFETCH(QString, input);
    QFETCH(QString, typed);
    QFETCH(QDate, result);

    DateInput date;
    date.resize(300, 100);
    date.show();
    date.setDate(start);
    // The part is looked up by the name in the row, so one function covers day, month and year.
    auto* part = qobject_cast<NumberInput*>(date.skin()->part(input));
    QVERIFY(part);
    QSignalSpy edits(&date, &DateInput::dateEdited);
    // Pasted, so that the number arrives as one change; typed keys would pass through numbers in
    // between, such as 3 on the way to 31.
    act(part->textInput(), QStringLiteral("=") + typed);
    QCOMPARE(date.date(), result);
    // One user action is one edit, even where the day is corrected along with the month. The spy
    // was made after setDate(), so that call is not counted.
    QCOMPARE(edits.size(), result == start ? 0 : 1);
    // A 0 is still being typed: the input shows it until it is left.
    if (typed == QLatin1String("0")) {
        QCOMPARE(part->textInput()->text(), typed);
        Q_EMIT part->textInput()->editingFinished();
    }
    // The inputs show the date; the day input's bound is the month's length.
    QCOMPARE(date.dayInput()->value(), double(result.day()));
    QCOMPARE(date.monthInput()->value(), double(result.month()));
    QCOMPARE(date.yearInput()->value(), double(result.year()));
    // The maximum of the day input has to follow each change of month or year, or a day such as 31
    // April could be entered.
    QCOMPARE(date.dayInput()->max(), double(result.daysInMonth()));
    QCOMPARE(date.maxDay(), result.daysInMonth());
}

void InputsTest::typedDaySurvives()
{
    DateInput date;
    date.show();
    date.setDate(QDate(2024, 1, 10));
    // The typed 31 is remembered. February 2024 cuts it to 29, and going back to January brings
    // the 31 back.
    act(date.dayInput()->textInput(), QStringLiteral("=31"));
    act(date.monthInput()->textInput(), QStringLiteral("=2"));
    QCOMPARE(date.date(), QDate(2024, 2, 29));
    act(date.monthInput()->textInput(), QStringLiteral("=1"));
    QCOMPARE(date.date(), QDate(2024, 1, 31));

    // A date the program wrote is not a day the user typed.
    date.setDate(QDate(2024, 1, 31));
    // This date equals the one already shown, yet writing it drops the remembered day. So February
    // cuts the 31 to 29, and January then keeps 29.
    act(date.monthInput()->textInput(), QStringLiteral("=2"));
    act(date.monthInput()->textInput(), QStringLiteral("=1"));
    QCOMPARE(date.date(), QDate(2024, 1, 29));
}

void InputsTest::yearTypedDigitByDigit()
{
    DateInput date;
    date.show();
    date.setDate(QDate(2020, 2, 10));
    // Valid because 2020 is a leap year, and remembered as typed by the user.
    act(date.dayInput()->textInput(), QStringLiteral("=29"));
    QLineEdit* year = date.yearInput()->textInput();
    act(year, QStringLiteral("<"));
    // The cleared year shows 0, which is no finished year, so the date keeps 2020.
    QCOMPARE(year->text(), QStringLiteral("0"));
    QCOMPARE(date.date(), QDate(2020, 2, 29));
    // On the way to 2024 the input passes through 2, 20 and 202. Whatever those years do to the
    // day, the typed 29 has to be back at the end.
    act(year, QStringLiteral("+2024"));
    QCOMPARE(year->text(), QStringLiteral("2024"));
    QCOMPARE(date.date(), QDate(2024, 2, 29));
    // Leaving a cleared input shows the date again.
    act(year, QStringLiteral("<"));
    // Emitted by hand to play the user leaving the input. The 0 is then replaced by the year of
    // the date, which clearing had not changed.
    Q_EMIT year->editingFinished();
    QCOMPARE(year->text(), QStringLiteral("2024"));
}

void InputsTest::noDateIsToday()
{
    DateInput date;
    // Without a date the input reports the day of the installed clock.
    QCOMPARE(date.date(), QDate(2026, 6, 15));
    date.setDate(QDate(2001, 3, 4));
    QSignalSpy changes(&date, &DateInput::dateChanged);
    // Taking the date away moves from 2001 to today, which is one change.
    date.setDate(std::nullopt);
    QCOMPARE(date.date(), QDate(2026, 6, 15));
    QCOMPARE(changes.size(), 1);
    // An invalid QDate counts as no date. The input already stands at today, so no second change
    // is announced.
    date.setDate(QDate());
    QCOMPARE(changes.size(), 1);
}

void InputsTest::dateWidths_data()
{
    // The rows sit on both sides of the two limits: below 270 is small, from 270 to 429 medium,
    // and from 430 large.
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("rows");
    QTest::newRow("269") << 269 << "small" << 3;
    QTest::newRow("270") << 270 << "medium" << 2;
    QTest::newRow("429") << 429 << "medium" << 2;
    QTest::newRow("430") << 430 << "large" << 1;
}

void InputsTest::dateWidths()
{
    QFETCH(int, width);
    QFETCH(QString, state);
    QFETCH(int, rows);
    DateInput date;
    // Starts in a state other than the expected one, so the resize below has to cause a switch:
    // 430 starts at 200, which is small, and the others start at 600, which is large.
    date.resize(width == 430 ? 200 : 600, 200);
    date.show();
    _Frames->step();
    date.resize(width, 200);
    // The new state is taken up with a frame, and the frame clock moves only when it is stepped.
    _Frames->step();
    QCOMPARE(date.getCurrentSkinState(), state);
    auto* skin = qobject_cast<Skins::DateInputSkin*>(date.skin());
    QVERIFY(skin);
    QCOMPARE(skin->currentState(), state);
    // Lets the layout place the inputs before their positions are read.
    QApplication::processEvents();
    // The inputs stand in as many rows as the state says.
    QSet<int> tops;
    // Inputs in one row share the same top edge, so the number of different values is the number
    // of rows.
    for (NumberInput* input : {skin->niDay(), skin->niMonth(), skin->niYear()})
        tops.insert(input->mapTo(skin, QPoint(0, 0)).y());
    QCOMPARE(tops.size(), rows);
}

// --- field control -------------------------------------------------------------

void InputsTest::fieldAttributes_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("state");
    QTest::addColumn<double>("maxChars");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<bool>("optional");
    QTest::addColumn<QString>("value"); // "(none)" for none

    QTest::newRow("no type") << R"(<Field key="a"/>)" << "default" << 100.0 << NONE << false << "";
    // The type is compared with its case, so "Number" is not "number" and gives the default state.
    QTest::newRow("other type") << R"(<Field type="Number"/>)" << "default" << 100.0 << NONE << false << "";
    QTest::newRow("text") << R"(<Field type="text" maxChars="12"/>)" << "text" << 12.0 << NONE << false << "";
    // An attribute that is not a number counts as absent: maxChars falls back to 100 and, further
    // down, minimum to NaN.
    QTest::newRow("maxChars no number") << R"(<Field type="text" maxChars="viel"/>)" << "text" << 100.0 << NONE
                                        << false << "";
    QTest::newRow("number") << R"(<Field type="number" minimum="1" default="5"/>)" << "number" << 100.0 << 1.0
                            << false << "5";
    QTest::newRow("minimum no number") << R"(<Field type="number" minimum="klein"/>)" << "number" << 100.0 << NONE
                                       << false << "";
    QTest::newRow("date") << R"(<Field type="date" default="01.03.2024"/>)" << "date" << 100.0 << NONE << false
                          << "01.03.2024";
    QTest::newRow("optional exactly true") << R"(<Field optional="true"/>)" << "default" << 100.0 << NONE << true
                                           << "";
    // Only the exact text "true" makes a field optional; anything else leaves it mandatory.
    QTest::newRow("optional TRUE") << R"(<Field optional="TRUE"/>)" << "default" << 100.0 << NONE << false << "";
}

void InputsTest::fieldAttributes()
{
    QFETCH(QString, element);
    QFETCH(QString, state);
    QFETCH(double, maxChars);
    QFETCH(double, minimum);
    QFETCH(bool, optional);
    QFETCH(QString, value);

    // Made by the name of the element, as the viewer makes it. The unique_ptr keeps ownership, and
    // field is just a typed pointer into it.
    std::unique_ptr<Controls::Control> made = ControlFactory::getControl(QStringLiteral("Field"));
    auto* field = qobject_cast<FieldControl*>(made.get());
    QVERIFY(field);
    auto content = fieldContent(element);
    field->setContent(content.get());
    // Has to exist before initializeControl(), which writes the default and announces it.
    QSignalSpy changes(field, &FieldControl::valueChanged);
    field->initializeControl();
    // The state follows from the type alone and is known before the skin is made.
    QCOMPARE(field->getCurrentSkinState(), state);
    QCOMPARE(field->maxChars(), maxChars);
    QVERIFY(Vantel::Core::Utils::sameValue(field->minimum(), minimum));
    QCOMPARE(field->optional(), optional);
    QCOMPARE(field->textValue(), std::optional<QString>(value));
    // The default went through the value: none became a text.
    QCOMPARE(changes.size(), 1);

    // The skin makes only the input of the state.
    field->resize(400, 80);
    field->show();
    _Frames->step();
    auto* skin = qobject_cast<Skins::FieldControlSkin*>(field->skin());
    QVERIFY(skin);
    QCOMPARE(skin->currentState(), state);
    // The inputs of the other states stay null, so code that works with the skin has to check the
    // pointer before using it.
    QCOMPARE(skin->tiValue() != nullptr, state == "default" || state == "text");
    QCOMPARE(skin->niValue() != nullptr, state == "number");
    QCOMPARE(skin->diValue() != nullptr, state == "date");
    if (skin->tiValue())
        QCOMPARE(double(skin->tiValue()->maxLength()), maxChars);
    if (skin->niValue())
        QCOMPARE(skin->niValue()->min(), std::isnan(minimum) ? NumberInput::MIN_VALUE : minimum);
}

// The text is the one stored value; number and date are read from it and written to it. The steps
// below go through the texts that one of the forms cannot read.
void InputsTest::fieldConversions()
{
    auto content = fieldContent(R"(<Field type="number" key="age" default="5"/>)");
    FieldControl field;
    field.setContent(content.get());
    field.initializeControl();
    QCOMPARE(field.numberValue(), 5.0);
    QCOMPARE(field.textValue(), std::optional<QString>(QStringLiteral("5")));
    // No number becomes no text at all, which differs from an empty text.
    field.setNumberValue(NONE);
    QCOMPARE(field.textValue(), std::nullopt);
    QVERIFY(std::isnan(field.numberValue()));
    field.setTextValue(QStringLiteral("zwölf"));
    QVERIFY(std::isnan(field.numberValue()));
    field.setNumberValue(2.5);
    QCOMPARE(field.textValue(), std::optional<QString>(QStringLiteral("2.5")));

    // The year is padded to four digits, so that the text can be read back as the same date.
    field.setDateValue(QDate(987, 3, 1));
    QCOMPARE(field.textValue(), std::optional<QString>(QStringLiteral("01.03.0987")));
    QCOMPARE(field.dateValue(), std::optional<QDate>(QDate(987, 3, 1)));
    // Only the day.month.year form is read as a date. The text is kept as it is even though it
    // yields none.
    field.setTextValue(QStringLiteral("2024-03-01"));
    QCOMPARE(field.dateValue(), std::nullopt);
    QCOMPARE(field.textValue(), std::optional<QString>(QStringLiteral("2024-03-01")));
    // The form is right, but there is no such day, so there is no date. It is not moved on into
    // March.
    field.setTextValue(QStringLiteral("31.02.2024"));
    QCOMPARE(field.dateValue(), std::nullopt);
    // Reading accepts single digits, while writing uses two for day and month.
    field.setTextValue(QStringLiteral("1.3.2024"));
    QCOMPARE(field.dateValue(), std::optional<QDate>(QDate(2024, 3, 1)));
    field.setDateValue(std::nullopt);
    QCOMPARE(field.textValue(), std::nullopt);
    field.setTextValue(QString());
    QCOMPARE(field.dateValue(), std::nullopt);
    // An empty field has no number, whereas NumberInput reads an empty text as 0.
    QVERIFY(std::isnan(field.numberValue()));
}

void InputsTest::fieldWritesAnnounceOnce()
{
    FieldControl field;
    QSignalSpy changes(&field, &FieldControl::valueChanged);
    field.setTextValue(QStringLiteral("5"));
    field.setTextValue(QStringLiteral("5"));
    // The number 5 becomes the text "5", which is already stored, so the three writes count as one
    // change.
    field.setNumberValue(5);
    QCOMPARE(changes.size(), 1);
    field.setTextValue(QStringLiteral("01.03.2024"));
    // The date gives the same text as the line before, so the count goes up by one and not by two.
    field.setDateValue(QDate(2024, 3, 1));
    QCOMPARE(changes.size(), 2);
    // The first of these three clears the value; the other two find it already cleared.
    field.setNumberValue(NONE);
    field.setDateValue(std::nullopt);
    field.setTextValue(std::nullopt);
    QCOMPARE(changes.size(), 3);
}

void InputsTest::fieldTextInputBounds_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("length");
    QTest::newRow("typed beyond 5") << R"(<Field maxChars="5"/>)" << "+abcdefgh" << 5;
    QTest::newRow("pasted beyond 5") << R"(<Field maxChars="5"/>)" << "=abcdefgh" << 5;
    // Without maxChars the limit is the default of 100.
    QTest::newRow("pasted beyond the default") << "<Field/>" << "=" + QString(5000, QLatin1Char('x')) << 100;
}

void InputsTest::fieldTextInputBounds()
{
    QFETCH(QString, element);
    QFETCH(QString, step);
    QFETCH(int, length);
    auto content = fieldContent(element);
    FieldControl field;
    field.setContent(content.get());
    field.initializeControl();
    field.resize(400, 80);
    field.show();
    _Frames->step();
    auto* skin = qobject_cast<Skins::FieldControlSkin*>(field.skin());
    QVERIFY(skin && skin->tiValue());
    act(skin->tiValue(), step);
    // Measures the value of the field and not the visible text, so the limit is shown to hold for
    // what would be stored.
    QCOMPARE(field.textValue().value_or(QString()).size(), length);
}

void InputsTest::fieldInputsWriteOnlyEdits()
{
    // An untouched number or date writes nothing back: no phantom values.
    auto number = fieldContent(R"(<Field type="number" key="n" maximum="10"/>)");
    FieldControl numberField;
    numberField.setContent(number.get());
    numberField.initializeControl();
    // Lies above the maximum of 10 and is not written the way the input would write it, so any
    // write back from the input would be visible in the stored text.
    numberField.setTextValue(QStringLiteral("15.0"));
    auto date = fieldContent(R"(<Field type="date" key="d"/>)");
    FieldControl dateField;
    dateField.setContent(date.get());
    dateField.initializeControl();
    // The spies are made after the values are set and before the fields are shown, so they catch
    // just what the skins would write while being built.
    QSignalSpy numberChanges(&numberField, &FieldControl::valueChanged);
    QSignalSpy dateChanges(&dateField, &FieldControl::valueChanged);
    for (FieldControl* field : {&numberField, &dateField}) {
        field->resize(400, 140);
        field->show();
    }
    _Frames->step();
    QApplication::processEvents();
    auto* numberSkin = qobject_cast<Skins::FieldControlSkin*>(numberField.skin());
    auto* dateSkin = qobject_cast<Skins::FieldControlSkin*>(dateField.skin());
    QVERIFY(numberSkin && numberSkin->niValue() && dateSkin && dateSkin->diValue());
    // The input shows 15 cut to its maximum of 10, while the field below still holds "15.0".
    QCOMPARE(numberSkin->niValue()->textInput()->text(), QStringLiteral("10"));
    // Likewise the date input shows today, because it has to show some date, while the field stays
    // empty.
    QCOMPARE(dateSkin->diValue()->date(), QDate(2026, 6, 15));
    QVERIFY(numberChanges.isEmpty());
    QVERIFY(dateChanges.isEmpty());
    QCOMPARE(numberField.textValue(), std::optional<QString>(QStringLiteral("15.0")));
    QCOMPARE(dateField.textValue(), std::optional<QString>(QString()));

    // What the user enters is written through the field's forms.
    act(numberSkin->niValue()->textInput(), QStringLiteral("=7"));
    QCOMPARE(numberField.textValue(), std::optional<QString>(QStringLiteral("7")));
    // The edit starts from the date shown, so day 3 together with the current month and year gives
    // 03.06.2026.
    act(dateSkin->diValue()->dayInput()->textInput(), QStringLiteral("=3"));
    QCOMPARE(dateField.textValue(), std::optional<QString>(QStringLiteral("03.06.2026")));
    // A value from the program shows in the input.
    dateField.setTextValue(QStringLiteral("24.12.2025"));
    QCOMPARE(dateSkin->diValue()->date(), QDate(2025, 12, 24));
    QCOMPARE(dateField.textValue(), std::optional<QString>(QStringLiteral("24.12.2025")));
}

void InputsTest::fieldLabelIsPlainText()
{
    // The XML parser turns the entities into real angle brackets, so the field gets a label that
    // looks like markup.
    auto content = fieldContent(R"(<Field label="&lt;b&gt;Name&lt;/b&gt;" default="&lt;i&gt;x&lt;/i&gt;"/>)");
    FieldControl field;
    field.setContent(content.get());
    field.initializeControl();
    field.resize(400, 80);
    field.show();
    _Frames->step();
    auto* skin = qobject_cast<Skins::FieldControlSkin*>(field.skin());
    QVERIFY(skin);
    // With QLabel's default format such a label would be drawn as bold text. Plain text shows the
    // characters as they stand in the content.
    QCOMPARE(skin->lblLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(skin->lblLabel()->text(), QStringLiteral("<b>Name</b>"));
    QCOMPARE(skin->tiValue()->text(), QStringLiteral("<i>x</i>"));
}

QTEST_MAIN(InputsTest)
#include "tst_Inputs.moc"
