/*
 * Runs the string, date and colour helpers against fixed expectations under Qt Test. Where a check
 * has many cases, a slot ending in "_data" fills a table, and the slot of the same name without
 * that ending then runs once per row and reads its values with QFETCH by column name. The date
 * checks share one piece of process-wide state, the time zone, which main sets before the tests
 * are executed, because the expected wall-clock texts hold only in that zone. Checks that depend
 * on the present moment put a ManualClock in force through a ScopedClock for the length of the
 * test function.
 */
#include "Core/Time/Clock.h"
#include "Core/Utils/ColorUtil.h"
#include "Core/Utils/DateUtil.h"
#include "Core/Utils/StringUtil.h"
#include "Core/Utils/Values.h"

#include <QtTest>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>

using Vantel::Core::Time::ManualClock;
using Vantel::Core::Time::ScopedClock;
using Vantel::Core::Utils::ColorUtil;
using Vantel::Core::Utils::DateUtil;
using Vantel::Core::Utils::StringUtil;

using OptText = std::optional<QString>;
using OptDate = std::optional<QDateTime>;
using Vantel::NaN;
// QTest stores table cells by their meta type, so a type used in addColumn and QFETCH has to be
// declared here first. The macro specialises a Qt template and therefore has to stand outside any
// namespace.
Q_DECLARE_METATYPE(OptText)
Q_DECLARE_METATYPE(OptDate)
Q_DECLARE_METATYPE(ColorUtil::Rgb)
Q_DECLARE_METATYPE(ColorUtil::Hsl)

namespace Vantel::Core::Utils {
// Readable failure messages for the colour records.
char* toString(const ColorUtil::Rgb& c)
{
    // QCOMPARE finds this overload by argument-dependent lookup, which is why it lives in the
    // namespace that encloses ColorUtil and not in the anonymous one below. The returned text is
    // allocated on the heap, and QTest frees it after printing.
    return QTest::toString(QStringLiteral("rgb(%1, %2, %3)").arg(c.r).arg(c.g).arg(c.b));
}
char* toString(const ColorUtil::Hsl& c)
{
    return QTest::toString(QStringLiteral("hsl(%1, %2, %3)").arg(c.h).arg(c.s).arg(c.l));
}
} // namespace Vantel::Core::Utils

namespace {

// No-break space, expected between a number and its unit and around the slash of a progress text.
// An ordinary blank looks the same in a failure message but does not compare equal.
const QString nb = QString(QChar(0x00A0));

// A local wall-clock time.
QDateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    // The result depends on the process time zone, so call this only from test and data functions,
    // which run after main has set the zone. A global QDateTime built with it would be initialised
    // before that.
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime);
}

// Builds a moment in UTC to show that a helper works on the local day: local time is one hour
// ahead in winter and two in summer, so late UTC evenings already belong to the next local day.
QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
}

// Compares a date's local fields, so that the check reads in wall-clock terms.
QString localText(const QDateTime& date)
{
    // Converting first makes the text independent of whether a helper returns local time or UTC.
    // An invalid date gives an empty text.
    return date.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

} // namespace

// Qt Test calls the private slots by name through the meta object. A data slot is tied to its test
// only by the "_data" ending, so renaming one of the pair without the other leaves the test
// without its rows. Slots without such a partner run once.
class CoreUtilsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // StringUtil
    void isNullOrEmpty();
    void padString_data();
    void padString();
    void germanSoundex_data();
    void germanSoundex();
    void formatFileSize_data();
    void formatFileSize();
    void formatDownloadProgress_data();
    void formatDownloadProgress();
    void parseIdFromName_data();
    void parseIdFromName();
    void addLeadingZero_data();
    void addLeadingZero();
    void formatDuration_data();
    void formatDuration();
    void fromArray();
    void toFixed_data();
    void toFixed();
    void toOptionalFixed_data();
    void toOptionalFixed();

    // DateUtil
    void nowComesFromClock();
    void minValueIsEpoch();
    void getDateIsLocalMidnight();
    void isEqual();
    void parseDateTime_data();
    void parseDateTime();
    void parseDateDigits_data();
    void parseDateDigits();
    void weekBounds_data();
    void weekBounds();
    void isToday_data();
    void isToday();
    void getKey_data();
    void getKey();
    void timeDifference_data();
    void timeDifference();

    // ColorUtil
    void hexToString_data();
    void hexToString();
    void rgbParts_data();
    void rgbParts();
    void rgbToHsl_data();
    void rgbToHsl();
    void hslToRgb_data();
    void hslToRgb();
    void lightness_data();
    void lightness();
    void fadeHex_data();
    void fadeHex();
    void oppositeAndContrast_data();
    void oppositeAndContrast();
    void gradientHex();
};

// ---------------------------------------------------------------- StringUtil

void CoreUtilsTest::isNullOrEmpty()
{
    // A missing value, a null string and an empty string all count as empty. A single blank does
    // not, so the text is not trimmed before the check.
    QVERIFY(StringUtil::isNullOrEmpty(std::nullopt));
    QVERIFY(StringUtil::isNullOrEmpty(QString()));
    QVERIFY(StringUtil::isNullOrEmpty(QStringLiteral("")));
    QVERIFY(!StringUtil::isNullOrEmpty(QStringLiteral(" ")));
    QVERIFY(!StringUtil::isNullOrEmpty(QStringLiteral("a")));
}

void CoreUtilsTest::padString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pad");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("inFront");
    QTest::addColumn<QString>("expected");

    QTest::newRow("front") << "5" << "0" << 3 << true << "005";
    QTest::newRow("behind") << "5" << "0" << 3 << false << "500";
    // The pad is added whole and not cut to fit: the length goes from 1 to 3 to 5, passing the
    // wanted width of 4.
    QTest::newRow("long pad overshoots") << "5" << "ab" << 4 << true << "abab5";
    QTest::newRow("long pad behind") << "5" << "ab" << 4 << false << "5abab";
    QTest::newRow("already wide") << "long" << "x" << 2 << true << "long";
    QTest::newRow("exact width") << "abc" << "x" << 3 << true << "abc";
    // An empty pad can never bring the text nearer to the width, so the expected result is the
    // unchanged text, however wide the request.
    QTest::newRow("empty pad") << "5" << "" << 10 << true << "5";
    QTest::newRow("empty text") << "" << "-" << 2 << true << "--";
}

void CoreUtilsTest::padString()
{
    QFETCH(QString, text);
    QFETCH(QString, pad);
    QFETCH(int, width);
    QFETCH(bool, inFront);
    QFETCH(QString, expected);
    QCOMPARE(StringUtil::padString(text, pad, width, inFront), expected);
}

void CoreUtilsTest::germanSoundex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Letters become digits, runs of equal digits shrink to one, and then the zeros of the vowels
    // go. Here M, ü, l, l, e, r give 6 0 5 5 0 7, which shrinks to 60507 and ends as 657.
    QTest::newRow("Müller") << QStringLiteral("Müller") << "657";
    QTest::newRow("Meier") << "Meier" << "67";
    QTest::newRow("Mayer") << "Mayer" << "67";
    // The C after S takes an 8 as well and merges with it, H has no digit, and D and T are both 2:
    // 8 8 6 0 2 2 becomes 8602 and then 862.
    QTest::newRow("Schmidt") << "Schmidt" << "862";
    // The zero of a vowel is dropped at the start of the word too, so only the merged double N is
    // left. The small first letter shows that case does not matter.
    QTest::newRow("Anna") << "anna" << "6";
    QTest::newRow("empty") << "" << "";
    // "ß" is one character with code 8; "SS" would make the T an 8.
    QTest::newRow("eszett stays one character") << QStringLiteral("rotß") << "728";
    QTest::newRow("Straße") << QStringLiteral("Straße") << "8278";
    // 0 separates equal digits, a character without a digit does not.
    QTest::newRow("vowel separates") << "Lel" << "55";
    // H has no digit at all, so the two L stand next to each other and merge, whereas the 0 of the
    // e in "Lel" keeps them apart.
    QTest::newRow("H does not separate") << "LHL" << "5";
    QTest::newRow("P before H") << "Ph" << "3";
    QTest::newRow("D before S") << "ds" << "8";
    // At the start of a word C is 4 before H, while inside a word, as in "Acl" below, it is 8 even
    // before L.
    QTest::newRow("C first before H") << "Christ" << "4782";
    QTest::newRow("C first before L") << "Clara" << "457";
    QTest::newRow("C inside before L") << "Acl" << "85";
    QTest::newRow("C after S") << "Sc" << "8";
    QTest::newRow("C before other") << QStringLiteral("Cäsar") << "887";
    QTest::newRow("C at end") << "ac" << "8";
    // X stands for two digits, 48. After K only the 8 is new, because the two fours merge, so "Kx"
    // also gives 48.
    QTest::newRow("X at start") << "Xaver" << "4837";
    QTest::newRow("X after K") << "Kx" << "48";
    // A blank adds a 9 between the words: 6 for "Anna", 9, then 56 for "Lena".
    QTest::newRow("blank") << "Anna Lena" << "6956";
    QTest::newRow("others add nothing") << "M-1!r" << "67";
}

void CoreUtilsTest::germanSoundex()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(StringUtil::getGermanSoundex(text), expected);
}

void CoreUtilsTest::formatFileSize_data()
{
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    // Plain bytes are shown without decimals even though two are asked for. From 1024 on the
    // number takes the wanted decimals, with a comma as the decimal sign.
    QTest::newRow("zero") << quint64(0) << 2 << "0" + nb + "Byte";
    QTest::newRow("below KB") << quint64(1023) << 2 << "1023" + nb + "Byte";
    QTest::newRow("one KB") << quint64(1024) << 1 << "1,0" + nb + "KB";
    QTest::newRow("one and a half KB") << quint64(1536) << 2 << "1,50" + nb + "KB";
    // The unit is chosen from the byte count before rounding: 1048575 is one byte short of a MB,
    // so it stays in KB, and 1023.999 then rounds to 1024,0.
    QTest::newRow("just below MB rounds up") << quint64(1048575) << 1 << "1024,0" + nb + "KB";
    QTest::newRow("one MB, no decimals") << quint64(1048576) << 0 << "1" + nb + "MB";
    QTest::newRow("one GB") << quint64(1073741824) << 1 << "1,0" + nb + "GB";
    // 5.5 times 1073741824 is 5905580032, more than 32 bits can hold, so a cut to a 32-bit type on
    // the way would show up here.
    QTest::newRow("beyond 32 bits") << quint64(5905580032) << 1 << "5,5" + nb + "GB";
}

void CoreUtilsTest::formatFileSize()
{
    QFETCH(quint64, bytes);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(StringUtil::formatFileSize(bytes, decimals), expected);
}

void CoreUtilsTest::formatDownloadProgress_data()
{
    QTest::addColumn<quint64>("done");
    QTest::addColumn<quint64>("total");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    const QString sep = nb + "/" + nb;
    // Both numbers share one unit, taken from the larger of the two: 2048 calls for KB, so 512 is
    // shown as 0,5 and not as bytes.
    QTest::newRow("KB from total") << quint64(512) << quint64(2048) << 1 << "0,5" + sep + "2,0" + nb + "KB";
    // More done than announced is valid input. Taking the unit from the total alone would give
    // bytes here.
    QTest::newRow("unit from done") << quint64(2048) << quint64(512) << 1 << "2,0" + sep + "0,5" + nb + "KB";
    QTest::newRow("bytes") << quint64(100) << quint64(1000) << 1 << "100" + sep + "1000" + nb + "Byte";
    QTest::newRow("MB") << quint64(0) << quint64(3145728) << 2 << "0,00" + sep + "3,00" + nb + "MB";
}

void CoreUtilsTest::formatDownloadProgress()
{
    QFETCH(quint64, done);
    QFETCH(quint64, total);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(StringUtil::formatDownloadProgress(done, total, decimals), expected);
}

void CoreUtilsTest::parseIdFromName_data()
{
    QTest::addColumn<OptText>("name");
    QTest::addColumn<double>("expected");

    QTest::newRow("none") << OptText() << NaN;
    QTest::newRow("empty") << OptText(QString()) << NaN;
    QTest::newRow("815.mi") << OptText("815.mi") << 815.0;
    // The id is the part before the first point. Without a point the expected id is 0, as for the
    // empty part of ".mi", while a missing or empty name gives NaN. Callers can therefore not tell
    // these two cases from a real id of 0.
    QTest::newRow("no point") << OptText("815") << 0.0;
    QTest::newRow("first point") << OptText("12.3.mi") << 12.0;
    QTest::newRow("not a number") << OptText("abc.mi") << NaN;
    QTest::newRow("empty part") << OptText(".mi") << 0.0;
}

void CoreUtilsTest::parseIdFromName()
{
    QFETCH(OptText, name);
    QFETCH(double, expected);
    const double id = StringUtil::parseIdFromName(name);
    // NaN is not equal to itself, so a row that expects it is checked with isnan instead of by
    // comparison.
    if (std::isnan(expected))
        QVERIFY(std::isnan(id));
    else
        QCOMPARE(id, expected);
}

void CoreUtilsTest::addLeadingZero_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");

    QTest::newRow("padded") << 5.0 << 2 << "05";
    QTest::newRow("wide enough") << 123.0 << 2 << "123";
    // The width counts the characters of the whole text, point included: "0.5" has three, so one
    // zero is enough for four.
    QTest::newRow("fraction") << 0.5 << 4 << "00.5";
    QTest::newRow("zero width") << 7.0 << 0 << "7";
}

void CoreUtilsTest::addLeadingZero()
{
    QFETCH(double, number);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(StringUtil::addLeadingZero(number, width), expected);
}

void CoreUtilsTest::formatDuration_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << 0.0 << "00:00";
    QTest::newRow("59") << 59.0 << "00:59";
    // Fractions of a second are cut, not rounded: 754.6 becomes 754, which is 12 times 60 plus 34.
    // Rounding would turn the 3599.9 of the next row into a full hour.
    QTest::newRow("fraction cut") << 754.6 << "12:34";
    QTest::newRow("tenth below an hour") << 3599.9 << "59:59";
    // The hour field appears only from 3600 seconds on. It has at least two digits but no upper
    // limit, so 360000 seconds give 100 hours and do not roll over into days.
    QTest::newRow("one hour") << 3600.0 << "01:00:00";
    QTest::newRow("h m s") << 3661.0 << "01:01:01";
    QTest::newRow("hundred hours") << 360000.0 << "100:00:00";
    // NaN, for instance from an unknown length, is shown like zero.
    QTest::newRow("NaN") << NaN << "00:00";
}

void CoreUtilsTest::formatDuration()
{
    QFETCH(double, seconds);
    QFETCH(QString, expected);
    QCOMPARE(StringUtil::formatDuration(seconds), expected);
}

void CoreUtilsTest::fromArray()
{
    // The length has to be given, because the data starts with a zero byte and the constructor
    // would otherwise take that as the end of the text and build an empty array.
    const QByteArray bytes("\x00\x0f\xab\xff", 4);
    QCOMPARE(StringUtil::fromArray(bytes), QStringLiteral("000fabff"));
    QCOMPARE(StringUtil::fromArray(bytes, true), QStringLiteral("00:0f:ab:ff"));
    // The colon goes only between bytes, so a single byte has none, neither before nor after it.
    QCOMPARE(StringUtil::fromArray(QByteArray("\x7f", 1), true), QStringLiteral("7f"));
    QCOMPARE(StringUtil::fromArray(QByteArray(), true), QString());
}

void CoreUtilsTest::toFixed_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    // Rounding works on the exact binary value, a true tie away from zero.
    QTest::newRow("1.005 is below the tie") << 1.005 << 2 << "1.00";
    // 1.45 has no exact binary form, and the stored value lies slightly below it, so it goes down.
    // Multiplying by 10 and rounding could land exactly on 14.5 and wrongly go up.
    QTest::newRow("1.45 is below the tie") << 1.45 << 1 << "1.4";
    QTest::newRow("1.55 is above the tie") << 1.55 << 1 << "1.6";
    QTest::newRow("8.345 is above the tie") << 8.345 << 2 << "8.35";
    QTest::newRow("2.675 is below the tie") << 2.675 << 2 << "2.67";
    // 0.125 is stored exactly and is a true tie. Rounding half to even would give 0.12, so a
    // formatter with that rule cannot stand in here.
    QTest::newRow("exact tie up") << 0.125 << 2 << "0.13";
    QTest::newRow("exact tie negative") << -0.125 << 2 << "-0.13";
    QTest::newRow("half") << 2.5 << 0 << "3";
    QTest::newRow("negative half") << -2.5 << 0 << "-3";
    QTest::newRow("carry through nines") << 99.995 << 2 << "100.00";
    // The carry can add a digit in front: 9.96 becomes 10.0, one character longer than a text
    // built from the whole part 9.
    QTest::newRow("carry new digit") << 9.96 << 1 << "10.0";
    QTest::newRow("padding") << 1.5 << 3 << "1.500";
    QTest::newRow("whole, no point") << 123.456 << 0 << "123";
    QTest::newRow("zero") << 0.0 << 2 << "0.00";
    // The sign depends on the value being less than zero. That is false for -0.0, but true for
    // -0.001 in the next row, which keeps its minus although all its digits round to 0.
    QTest::newRow("negative zero") << -0.0 << 2 << "0.00";
    QTest::newRow("small negative keeps sign") << -0.001 << 2 << "-0.00";
    QTest::newRow("tiny") << 5e-324 << 2 << "0.00";
    // Twenty decimals show the stored value of 0.1 itself, not zeros filled in after the shortest
    // text.
    QTest::newRow("exact digits") << 0.1 << 20 << "0.10000000000000000555";
    QTest::newRow("large") << 1e20 << 2 << "100000000000000000000.00";
    // From 1e21 on the number of decimals is ignored and the exponent form is used. 1e20 in the
    // row above is still written out in full.
    QTest::newRow("from 1e21 shortest text") << 1e21 << 2 << "1e+21";
    QTest::newRow("NaN") << NaN << 2 << "NaN";
    QTest::newRow("infinity") << -std::numeric_limits<double>::infinity() << 2 << "-Infinity";
    // A negative count is treated as 0, so the result equals that of the "half" row.
    QTest::newRow("negative decimals count as 0") << 2.5 << -1 << "3";
}

void CoreUtilsTest::toFixed()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(StringUtil::toFixed(value, decimals), expected);
}

void CoreUtilsTest::toOptionalFixed_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("expected");

    // A whole number is shown without decimals, whatever count is asked for. Others take the full
    // count, so 5.5 gives "5,50".
    QTest::newRow("whole") << 5.0 << 2 << "," << "5";
    QTest::newRow("whole negative") << -12.0 << 2 << "," << "-12";
    QTest::newRow("fraction comma") << 5.5 << 2 << "," << "5,50";
    QTest::newRow("fraction point") << 0.125 << 2 << "." << "0.13";
    // Whether a number is whole is decided before rounding. 4.999 is not, so it keeps its decimal
    // and reads "5,0" and not "5".
    QTest::newRow("rounds to whole") << 4.999 << 1 << "," << "5,0";
    // The separator is inserted as given, whatever its length. 1.25 is an exact tie and goes up to
    // 1.3.
    QTest::newRow("other point") << 1.25 << 1 << " dot " << "1 dot 3";
    QTest::newRow("NaN") << NaN << 2 << "," << "NaN";
}

void CoreUtilsTest::toOptionalFixed()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, point);
    QFETCH(QString, expected);
    QCOMPARE(StringUtil::toOptionalFixed(value, decimals, point), expected);
}

// ------------------------------------------------------------------ DateUtil

void CoreUtilsTest::nowComesFromClock()
{
    // The clock is declared before the scope, so it is destroyed after it and is still alive while
    // the scope refers to it. Keep this order.
    ManualClock clock(1566390600123);
    ScopedClock scope(clock);
    QCOMPARE(DateUtil::now().toMSecsSinceEpoch(), qint64(1566390600123));
    // The second comparison shows that the time is read from the clock on each call and not kept
    // from the first one.
    clock.advance(1000);
    QCOMPARE(DateUtil::now().toMSecsSinceEpoch(), qint64(1566390601123));
}

void CoreUtilsTest::minValueIsEpoch()
{
    QCOMPARE(DateUtil::minValue().toMSecsSinceEpoch(), qint64(0));
    // The epoch is midnight UTC, which is 01:00 in the winter time of the test zone. A failure
    // here together with many other date rows points to the time zone setup.
    QCOMPARE(localText(DateUtil::minValue()), QStringLiteral("1970-01-01 01:00:00.000"));
}

void CoreUtilsTest::getDateIsLocalMidnight()
{
    QCOMPARE(localText(DateUtil::getDate(local(2019, 8, 21, 14, 30, 15, 500))),
             QStringLiteral("2019-08-21 00:00:00.000"));
    // 23:30 UTC is already the next day in local time.
    QCOMPARE(localText(DateUtil::getDate(utc(2019, 8, 20, 23, 30))), QStringLiteral("2019-08-21 00:00:00.000"));
    // An invalid date comes back invalid instead of turning into some midnight.
    QVERIFY(!DateUtil::getDate(QDateTime()).isValid());
}

void CoreUtilsTest::isEqual()
{
    // Equality is that of the moment, to the millisecond. In summer 14:30 local time is 12:30 UTC,
    // so those two match.
    const QDateTime a = local(2019, 8, 21, 14, 30);
    QVERIFY(DateUtil::isEqual(std::nullopt, std::nullopt));
    QVERIFY(!DateUtil::isEqual(a, std::nullopt));
    QVERIFY(!DateUtil::isEqual(std::nullopt, a));
    QVERIFY(DateUtil::isEqual(a, local(2019, 8, 21, 14, 30)));
    // The same moment in another time zone representation is the same time value.
    QVERIFY(DateUtil::isEqual(a, utc(2019, 8, 21, 12, 30)));
    QVERIFY(!DateUtil::isEqual(a, a.addMSecs(1)));
    // Two missing dates are equal, but two invalid ones are not, so an invalid date does not even
    // equal itself.
    QVERIFY(!DateUtil::isEqual(QDateTime(), QDateTime()));
}

void CoreUtilsTest::parseDateTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // local fields, or "" for none

    QTest::newRow("plain") << "21.08.2019 14:30" << "2019-08-21 14:30:00.000";
    QTest::newRow("inside text, any separator") << "Termin: 21/08/2019 14:30 Uhr" << "2019-08-21 14:30:00.000";
    QTest::newRow("first of two") << "01.01.2020 10:00 - 02.01.2020 11:00" << "2020-01-01 10:00:00.000";
    // Fields out of range carry over instead of being refused: February 2019 has 28 days, so day
    // 31 is three days past its end, the 3rd of March.
    QTest::newRow("day carries") << "31.02.2019 10:00" << "2019-03-03 10:00:00.000";
    // Day 0 is the day before the 1st. In the leap year 2020 that is 29 February.
    QTest::newRow("day 0") << "00.03.2020 00:00" << "2020-02-29 00:00:00.000";
    QTest::newRow("month 13") << "15.13.2019 08:05" << "2020-01-15 08:05:00.000";
    // Month 0 is the month before January and takes the year back with it, just as month 13 in the
    // row above takes it forward.
    QTest::newRow("month 0") << "01.00.2019 00:00" << "2018-12-01 00:00:00.000";
    QTest::newRow("hour 25") << "31.12.2019 25:00" << "2020-01-01 01:00:00.000";
    QTest::newRow("minute 75") << "10.10.2019 12:75" << "2019-10-10 13:15:00.000";
    // The local clock reads 01:30 on the next day even though that day began
    // after a change to summer time.
    QTest::newRow("hour over DST change") << "31.03.2019 25:30" << "2019-04-01 01:30:00.000";
    // 02:30 does not exist on the day the clocks go forward: read with the
    // winter offset, it is 03:30 summer time.
    QTest::newRow("in the skipped hour") << "31.03.2019 02:30" << "2019-03-31 03:30:00.000";
    // Two rules act in turn: hour 26 carries to 02:15 on 31 March, and as that time is skipped
    // there, it becomes 03:15.
    QTest::newRow("carried into the skipped hour") << "30.03.2019 26:15" << "2019-03-31 03:15:00.000";
    QTest::newRow("no date") << "no date here" << "";
    // The text must have a four-digit year, one blank before the time and a colon in it. If one of
    // these is lacking there is no result, which the empty expectation stands for.
    QTest::newRow("two-digit year") << "21.08.19 14:30" << "";
    QTest::newRow("no blank") << "21.08.2019T14:30" << "";
    QTest::newRow("no colon") << "21.08.2019 1430" << "";
}

void CoreUtilsTest::parseDateTime()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const OptDate date = DateUtil::parseDate_DD_MM_YYYY_HH_MM(text);
    if (expected.isEmpty()) {
        QVERIFY(!date);
        return;
    }
    // QVERIFY leaves the function when it fails, so the date is only dereferenced when it holds a
    // value.
    QVERIFY(date);
    QCOMPARE(localText(*date), expected);
}

void CoreUtilsTest::parseDateDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "20190821" << "2019-08-21 00:00:00.000";
    // The digits may stand anywhere in the text, but eight in a row are needed. The seven of
    // "v2019082" below give no date.
    QTest::newRow("inside a name") << "file_20190821_v2.xml" << "2019-08-21 00:00:00.000";
    QTest::newRow("day carries") << "20190230" << "2019-03-02 00:00:00.000";
    QTest::newRow("month 13") << "20191301" << "2020-01-01 00:00:00.000";
    // Day 0 of January goes back over the turn of the year, to 31 December 2018.
    QTest::newRow("day 0") << "20190100" << "2018-12-31 00:00:00.000";
    QTest::newRow("seven digits") << "v2019082" << "";
    QTest::newRow("no digits") << "abc" << "";
}

void CoreUtilsTest::parseDateDigits()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const OptDate date = DateUtil::parseDate_YYYYMMDD(text);
    if (expected.isEmpty()) {
        QVERIFY(!date);
        return;
    }
    QVERIFY(date);
    QCOMPARE(localText(*date), expected);
}

void CoreUtilsTest::weekBounds_data()
{
    QTest::addColumn<QDateTime>("date");
    // Weekdays count from 0 for Sunday to 6 for Saturday. The steps back to the first day are
    // (weekday - firstWeekday + 7) % 7: for a Sunday in weeks from Monday that is (0 - 1 + 7) % 7
    // = 6, from the 25th to the 19th. Without the added 7 the result would be negative.
    QTest::addColumn<int>("firstWeekday");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    // 25 August 2019 is a Sunday.
    QTest::newRow("Sunday, weeks from Monday") << local(2019, 8, 25, 10, 15) << 1
                                               << "2019-08-19 10:15:00.000" << "2019-08-25 10:15:00.000";
    QTest::newRow("Monday, weeks from Monday") << local(2019, 8, 19, 8) << 1
                                               << "2019-08-19 08:00:00.000" << "2019-08-25 08:00:00.000";
    QTest::newRow("Wednesday, weeks from Sunday") << local(2019, 8, 21) << 0
                                                  << "2019-08-18 00:00:00.000" << "2019-08-24 00:00:00.000";
    // A date that is itself the first day of its week stays where it is, and the last day is six
    // days later, here in the same month.
    QTest::newRow("Saturday, weeks from Saturday") << local(2019, 8, 24, 23, 59) << 6
                                                   << "2019-08-24 23:59:00.000" << "2019-08-30 23:59:00.000";
    // The time of day stays across changes of daylight saving time.
    QTest::newRow("back over spring change") << local(2019, 4, 2, 12) << 0
                                             << "2019-03-31 12:00:00.000" << "2019-04-06 12:00:00.000";
    // The last day has to be found in calendar days. Adding six times 24 hours would end at 11:00,
    // because the night before 27 October is an hour longer.
    QTest::newRow("on over autumn change") << local(2019, 10, 21, 12) << 1
                                           << "2019-10-21 12:00:00.000" << "2019-10-27 12:00:00.000";
    // A bound whose time of day falls into the hour skipped on 31 March 2019
    // comes out an hour later, as a date that exists.
    QTest::newRow("end in the skipped hour") << local(2019, 3, 25, 2, 30) << 1
                                             << "2019-03-25 02:30:00.000" << "2019-03-31 03:30:00.000";
    // The last day follows from the first one after its shift: 02:30 on 31 March becomes 03:30,
    // and 6 April then shows 03:30 too, although 02:30 exists on that day.
    QTest::newRow("start in the skipped hour") << local(2019, 4, 2, 2, 30) << 0
                                               << "2019-03-31 03:30:00.000" << "2019-04-06 03:30:00.000";
}

void CoreUtilsTest::weekBounds()
{
    QFETCH(QDateTime, date);
    QFETCH(int, firstWeekday);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QCOMPARE(localText(DateUtil::getFirstDateOfWeek(date, firstWeekday)), first);
    QCOMPARE(localText(DateUtil::getLastDateOfWeek(date, firstWeekday)), last);
}

void CoreUtilsTest::isToday_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<bool>("expected");

    // Now is 21 August 2019, 23:30 local time.
    QTest::newRow("midnight") << local(2019, 8, 21) << true;
    // This is later than the clock's 23:30 and still counts, so the check compares calendar days
    // and not whether the moment has passed.
    QTest::newRow("later the same day") << local(2019, 8, 21, 23, 59) << true;
    QTest::newRow("day before") << local(2019, 8, 20, 23, 59) << false;
    QTest::newRow("next day") << local(2019, 8, 22) << false;
    QTest::newRow("same day a year before") << local(2018, 8, 21) << false;
    // 21:59 UTC is 23:59 local time, the last minute of the day. 22:30 UTC in the next row is
    // 00:30 on the 22nd, although its UTC date is still the 21st.
    QTest::newRow("UTC same local day") << utc(2019, 8, 21, 21, 59) << true;
    QTest::newRow("UTC next local day") << utc(2019, 8, 21, 22, 30) << false;
    QTest::newRow("invalid") << QDateTime() << false;
}

void CoreUtilsTest::isToday()
{
    QFETCH(QDateTime, date);
    QFETCH(bool, expected);
    // The clock must be set and in force before isToday reads it, and it must outlive the scope,
    // hence this order. Without it the result would depend on the day the test runs.
    ManualClock clock;
    clock.setNow(local(2019, 8, 21, 23, 30));
    ScopedClock scope(clock);
    QCOMPARE(DateUtil::isToday(date), expected);
}

void CoreUtilsTest::getKey_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QString>("expected");

    // The month in the key counts from 0, so August is 07, January 00 and December 11. Keys
    // therefore sort by date, but cannot be read back by a parser that expects months from 1.
    QTest::newRow("21 August") << local(2019, 8, 21, 14, 30) << "20190721";
    QTest::newRow("1 January") << local(2019, 1, 1) << "20190001";
    QTest::newRow("31 December") << local(2019, 12, 31, 23, 59) << "20191131";
    // The key uses the local day: 23:30 UTC on 31 December is 00:30 on 1 January 2020, so even the
    // year differs.
    QTest::newRow("local day of UTC") << utc(2019, 12, 31, 23, 30) << "20200001";
}

void CoreUtilsTest::getKey()
{
    QFETCH(QDateTime, date);
    QFETCH(QString, expected);
    QCOMPARE(DateUtil::getKey(date), expected);
}

void CoreUtilsTest::timeDifference_data()
{
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("expected");

    // The difference is the second date minus the first, so going from ten o'clock to 30 seconds
    // earlier is negative. Larger units round down and not towards zero: -30 seconds are -0.5
    // minutes, which gives -1, and the same holds for hours and days.
    const QDateTime ten = local(2019, 8, 21, 10);
    const QDateTime before = local(2019, 8, 21, 9, 59, 30);
    QTest::newRow("ms") << ten << before << DateUtil::TIME_TYPE_Milliseconds << -30000.0;
    QTest::newRow("seconds") << ten << before << DateUtil::TIME_TYPE_Seconds << -30.0;
    QTest::newRow("minutes round down") << ten << before << DateUtil::TIME_TYPE_Minutes << -1.0;
    QTest::newRow("hours round down") << ten << before << DateUtil::TIME_TYPE_Hours << -1.0;
    QTest::newRow("days round down") << ten << before << DateUtil::TIME_TYPE_Days << -1.0;

    // For positive differences rounding down just cuts: 59.999 seconds are 59 full seconds and 0
    // full minutes.
    const QDateTime almost = local(2019, 8, 21, 10, 0, 59, 999);
    QTest::newRow("seconds cut") << ten << almost << DateUtil::TIME_TYPE_Seconds << 59.0;
    QTest::newRow("minutes cut") << ten << almost << DateUtil::TIME_TYPE_Minutes << 0.0;

    // Two days and one hour: 49 hours, of which 2 full days remain when the rest is cut.
    const QDateTime later = local(2019, 8, 23, 11);
    QTest::newRow("days") << ten << later << DateUtil::TIME_TYPE_Days << 2.0;
    QTest::newRow("hours") << ten << later << DateUtil::TIME_TYPE_Hours << 49.0;
    // Time values, not wall clock: the day of the spring change has 23 hours.
    QTest::newRow("over DST change") << local(2019, 3, 30, 12) << local(2019, 3, 31, 12)
                                     << DateUtil::TIME_TYPE_Hours << 23.0;

    // An unknown unit gives NaN, as does an invalid date, so callers have to test the result
    // before they calculate with it.
    QTest::newRow("other unit") << ten << later << "weeks" << NaN;
    QTest::newRow("unit is case-sensitive") << ten << later << "Days" << NaN;
    QTest::newRow("invalid date") << QDateTime() << later << DateUtil::TIME_TYPE_Days << NaN;
}

void CoreUtilsTest::timeDifference()
{
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(QString, unit);
    QFETCH(double, expected);
    const double diff = DateUtil::timeDifference(from, to, unit);
    if (std::isnan(expected))
        QVERIFY(std::isnan(diff));
    else
        QCOMPARE(diff, expected);
}

// ----------------------------------------------------------------- ColorUtil

void CoreUtilsTest::hexToString_data()
{
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<QString>("expected");

    QTest::newRow("black") << quint32(0) << "#000000";
    // The text has six digits even when the upper bytes are zero.
    QTest::newRow("leading zeros") << quint32(0xFF) << "#0000FF";
    QTest::newRow("upper case") << quint32(0xABCDEF) << "#ABCDEF";
    QTest::newRow("grey") << quint32(0x1E1E1E) << "#1E1E1E";
    QTest::newRow("white") << quint32(0xFFFFFF) << "#FFFFFF";
    // Values above 0xFFFFFF are limited to white. Keeping only the lower 24 bits would turn this
    // one into black.
    QTest::newRow("above") << quint32(0x1000000) << "#FFFFFF";
    QTest::newRow("far above") << quint32(0xFF000000) << "#FFFFFF";
}

void CoreUtilsTest::hexToString()
{
    QFETCH(quint32, colour);
    QFETCH(QString, expected);
    QCOMPARE(ColorUtil::hexToString(colour), expected);
}

void CoreUtilsTest::rgbParts_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("g");
    QTest::addColumn<double>("b");
    QTest::addColumn<quint32>("expected");

    QTest::newRow("bytes") << 18.0 << 52.0 << 86.0 << quint32(0x123456);
    QTest::newRow("fractions cut") << 1.9 << 2.9 << 3.9 << quint32(0x010203);
    // The parts are put in place without a limit to 255: 256 times 65536 is 0x1000000, one bit
    // above the colour range.
    QTest::newRow("red above 255 not clamped") << 256.0 << 0.0 << 0.0 << quint32(0x1000000);
    // 256 times 256 is 0x010000, so too much green shows up as one step of red.
    QTest::newRow("green overlaps red") << 0.0 << 256.0 << 0.0 << quint32(0x010000);
    // -1 shifted by 16 bits and read as unsigned gives 0xFFFF0000.
    QTest::newRow("negative wraps") << -1.0 << 0.0 << 0.0 << quint32(0xFFFF0000);
    QTest::newRow("NaN is 0") << NaN << 0.0 << 5.0 << quint32(0x000005);
}

void CoreUtilsTest::rgbParts()
{
    QFETCH(double, r);
    QFETCH(double, g);
    QFETCH(double, b);
    QFETCH(quint32, expected);
    QCOMPARE(ColorUtil::rgbToHex(r, g, b), expected);
    // The way back works only if the three parts were bytes. Rows with a part outside 0 to 255 are
    // left out, and so is the NaN row, since NaN >= 0 is false.
    if (expected <= 0xFFFFFF && r >= 0 && r < 256 && g < 256 && b < 256) {
        const ColorUtil::Rgb parts = ColorUtil::hexToRgb(expected);
        QCOMPARE(parts, (ColorUtil::Rgb{std::trunc(r), std::trunc(g), std::trunc(b)}));
    }
}

void CoreUtilsTest::rgbToHsl_data()
{
    QTest::addColumn<ColorUtil::Rgb>("rgb");
    QTest::addColumn<ColorUtil::Hsl>("expected");

    QTest::newRow("red") << ColorUtil::Rgb{255, 0, 0} << ColorUtil::Hsl{0, 100, 50};
    QTest::newRow("green") << ColorUtil::Rgb{0, 255, 0} << ColorUtil::Hsl{120, 100, 50};
    QTest::newRow("blue") << ColorUtil::Rgb{0, 0, 255} << ColorUtil::Hsl{240, 100, 50};
    QTest::newRow("magenta wraps hue") << ColorUtil::Rgb{255, 0, 255} << ColorUtil::Hsl{300, 100, 50};
    // Red is the largest part and green is less than blue, so the raw hue is negative: -128 / 255
    // times 60 is about -30, and adding 360 gives 330.
    QTest::newRow("rose, g < b") << ColorUtil::Rgb{255, 0, 128} << ColorUtil::Hsl{330, 100, 50};
    // With equal parts there is no spread to divide by, so hue and saturation are 0. The lightness
    // is 30 / 255, or 11.8 percent, rounded to 12.
    QTest::newRow("grey") << ColorUtil::Rgb{30, 30, 30} << ColorUtil::Hsl{0, 0, 12};
    QTest::newRow("white") << ColorUtil::Rgb{255, 255, 255} << ColorUtil::Hsl{0, 0, 100};
    // Above half lightness the spread is divided by what is left up to white: (200 - 100) / (510 -
    // 300) is 48 percent. Below half, as in the next row, the divisor is the sum of both ends: 44
    // / 68 is 65 percent.
    QTest::newRow("light, s above half") << ColorUtil::Rgb{200, 150, 100} << ColorUtil::Hsl{30, 48, 59};
    QTest::newRow("dark blue") << ColorUtil::Rgb{12, 34, 56} << ColorUtil::Hsl{210, 65, 13};
    // The hue is 60 times 1 / 120, exactly 0.5, and goes up to 1.
    QTest::newRow("hue half goes up") << ColorUtil::Rgb{120, 1, 0} << ColorUtil::Hsl{1, 100, 24};
}

void CoreUtilsTest::rgbToHsl()
{
    QFETCH(ColorUtil::Rgb, rgb);
    QFETCH(ColorUtil::Hsl, expected);
    QCOMPARE(ColorUtil::rgbToHsl(rgb), expected);
    QCOMPARE(ColorUtil::hexToHsl(ColorUtil::rgbToHex(rgb)), expected);
}

void CoreUtilsTest::hslToRgb_data()
{
    QTest::addColumn<ColorUtil::Hsl>("hsl");
    QTest::addColumn<ColorUtil::Rgb>("expected");

    QTest::newRow("red") << ColorUtil::Hsl{0, 100, 50} << ColorUtil::Rgb{255, 0, 0};
    QTest::newRow("green") << ColorUtil::Hsl{120, 100, 50} << ColorUtil::Rgb{0, 255, 0};
    // Parts are cut and not rounded on the way back: a quarter lightness at full saturation is
    // 127.5, which becomes 127. As rgbToHsl rounds to whole numbers, a trip there and back may
    // change a colour.
    QTest::newRow("dark blue cut") << ColorUtil::Hsl{240, 100, 25} << ColorUtil::Rgb{0, 0, 127};
    QTest::newRow("grey cut") << ColorUtil::Hsl{0, 0, 50} << ColorUtil::Rgb{127, 127, 127};
    QTest::newRow("black") << ColorUtil::Hsl{90, 100, 0} << ColorUtil::Rgb{0, 0, 0};
    QTest::newRow("white") << ColorUtil::Hsl{0, 0, 100} << ColorUtil::Rgb{255, 255, 255};
    // The spread is (1 - |2 * 0.59 - 1|) * 0.48 = 0.3936, so the ends are 0.59 plus and minus half
    // of it: 200.6 and 100.3, cut to 200 and 100. Hue 30 lies halfway between them, at 150.
    QTest::newRow("light") << ColorUtil::Hsl{30, 48, 59} << ColorUtil::Rgb{200, 150, 100};
    QTest::newRow("dark") << ColorUtil::Hsl{210, 65, 22} << ColorUtil::Rgb{19, 56, 92};
    QTest::newRow("darker red") << ColorUtil::Hsl{0, 100, 30} << ColorUtil::Rgb{153, 0, 0};
}

void CoreUtilsTest::hslToRgb()
{
    QFETCH(ColorUtil::Hsl, hsl);
    QFETCH(ColorUtil::Rgb, expected);
    QCOMPARE(ColorUtil::hslToRgb(hsl), expected);
    QCOMPARE(ColorUtil::hslToHex(hsl), ColorUtil::rgbToHex(expected));
}

void CoreUtilsTest::lightness_data()
{
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<double>("amount"); // > 0 brightens, < 0 darkens
    QTest::addColumn<quint32>("expected");

    // The change is made in whole percent of lightness: 0x1E is 30, which rounds to 12 percent,
    // plus 10 is 22, and 22 percent of 255 is 56.1, cut to 0x38.
    QTest::newRow("brighten grey") << quint32(0x1E1E1E) << 10.0 << quint32(0x383838);
    QTest::newRow("brighten white stays") << quint32(0xFFFFFF) << 10.0 << quint32(0xFFFFFF);
    QTest::newRow("brighten clamps at 100") << quint32(0x000000) << 150.0 << quint32(0xFFFFFF);
    // Even an amount of 0 goes through HSL: 128 rounds to 50 percent, and 50 percent comes back as
    // 127.5, cut to 127.
    QTest::newRow("brighten by 0 is inexact") << quint32(0x808080) << 0.0 << quint32(0x7F7F7F);
    QTest::newRow("darken black stays") << quint32(0x000000) << -10.0 << quint32(0x000000);
    QTest::newRow("darken clamps at 0") << quint32(0x1E1E1E) << -50.0 << quint32(0x000000);
    QTest::newRow("darken red") << quint32(0xFF0000) << -20.0 << quint32(0x990000);
}

void CoreUtilsTest::lightness()
{
    QFETCH(quint32, colour);
    QFETCH(double, amount);
    QFETCH(quint32, expected);
    // The sign of the amount selects the function, and darkenHex gets it as a positive number. An
    // amount of 0 goes to brightenHex.
    const quint32 result = amount >= 0 ? ColorUtil::brightenHex(colour, amount)
                                       : ColorUtil::darkenHex(colour, -amount);
    QCOMPARE(result, expected);
}

void CoreUtilsTest::fadeHex_data()
{
    QTest::addColumn<quint32>("from");
    QTest::addColumn<quint32>("to");
    QTest::addColumn<double>("amount");
    QTest::addColumn<quint32>("expected");

    QTest::newRow("half to white") << quint32(0x000000) << quint32(0xFFFFFF) << 0.5 << quint32(0x7F7F7F);
    QTest::newRow("0 gives from") << quint32(0x102030) << quint32(0x405060) << 0.0 << quint32(0x102030);
    QTest::newRow("1 gives to") << quint32(0x102030) << quint32(0x405060) << 1.0 << quint32(0x405060);
    // Each part moves a quarter of its way and is then cut: red goes from 255 to 191.25, which is
    // 0xBF, and blue from 0 to 63.75, which is 0x3F.
    QTest::newRow("quarter, cut") << quint32(0xFF0000) << quint32(0x0000FF) << 0.25 << quint32(0xBF003F);
}

void CoreUtilsTest::fadeHex()
{
    QFETCH(quint32, from);
    QFETCH(quint32, to);
    QFETCH(double, amount);
    QFETCH(quint32, expected);
    QCOMPARE(ColorUtil::fadeHex(from, to, amount), expected);
}

void CoreUtilsTest::oppositeAndContrast_data()
{
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<quint32>("opposite");
    QTest::addColumn<quint32>("contrast");

    // The two greys mark the limit: 128 takes black as its contrast and 127 takes white.
    QTest::newRow("grey 128") << quint32(0x808080) << quint32(0x7F7F7F) << quint32(0x000000);
    QTest::newRow("grey 127") << quint32(0x7F7F7F) << quint32(0x808080) << quint32(0xFFFFFF);
    QTest::newRow("yellow") << quint32(0xFFFF00) << quint32(0x0000FF) << quint32(0x000000);
    QTest::newRow("blue") << quint32(0x0000FF) << quint32(0xFFFF00) << quint32(0xFFFFFF);
    // Green takes black but blue takes white, although both have a single full part. The
    // brightness behind the choice therefore weights the parts and is not their plain average,
    // which would be 85 for both.
    QTest::newRow("green") << quint32(0x00FF00) << quint32(0xFF00FF) << quint32(0x000000);
    // The top byte is ignored and does not come back in the opposite: 0xFF minus 0x12, 0x34 and
    // 0x56 gives 0xED, 0xCB and 0xA9.
    QTest::newRow("only the bytes count") << quint32(0xFF123456) << quint32(0xEDCBA9) << quint32(0xFFFFFF);
}

void CoreUtilsTest::oppositeAndContrast()
{
    QFETCH(quint32, colour);
    QFETCH(quint32, opposite);
    QFETCH(quint32, contrast);
    QCOMPARE(ColorUtil::oppositeHex(colour), opposite);
    QCOMPARE(ColorUtil::contrastHex(colour), contrast);
}

void CoreUtilsTest::gradientHex()
{
    const QLinearGradient gradient = ColorUtil::gradientHex(0x123456);
    // In this mode coordinates run from 0 to 1 across the painted object, so the line from (0, 0)
    // to (0, 1) goes from its top edge to its bottom edge at any size.
    QCOMPARE(gradient.coordinateMode(), QGradient::ObjectBoundingMode);
    QCOMPARE(gradient.start(), QPointF(0, 0));
    QCOMPARE(gradient.finalStop(), QPointF(0, 1));
    const QGradientStops stops = gradient.stops();
    // The size is compared before the stops are read by index, since a failed comparison leaves
    // the function.
    QCOMPARE(stops.size(), 2);
    QCOMPARE(stops[0].first, 0.0);
    QCOMPARE(stops[0].second, QColor(0xFF, 0xFF, 0xFF));
    QCOMPARE(stops[1].first, 1.0);
    QCOMPARE(stops[1].second, QColor(0x12, 0x34, 0x56));
}

int main(int argc, char** argv)
{
    // Local time for every date test: Central European time with summer time
    // (last Sunday of March to last Sunday of October), whatever the machine's
    // own zone is.
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    // Makes the C library take over the changed variable. Both steps have to come before the first
    // use of local time, as a zone already read may be kept. In this notation the offset is what
    // must be added to reach UTC, so -1 means one hour ahead of it. Clocks go forward at 02:00,
    // the default hour, and back at 03:00.
    tzset();
    QCoreApplication app(argc, argv);
    CoreUtilsTest test;
    // The number of failed tests becomes the exit code, so 0 means that all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_CoreUtils.moc"
