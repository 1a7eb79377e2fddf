/*
 * Pins down the exact results of the text, number, list and web address helpers, above all in edge
 * cases where a small change could quietly alter them. Many checks are table driven: a slot ending
 * in _data declares typed columns and named rows, then Qt Test runs the slot of the same name once
 * per row and QFETCH reads the cells back by column name. Names and types must therefore agree in
 * both slots, or the run stops with a fatal error. The other slots hold their inputs and expected
 * results inline. The tests share no state, so one can be run alone.
 */
#include "Util/Lib/ArrayUtil.h"
#include "Util/Lib/MathUtil.h"
#include "Util/Lib/StringUtil.h"
#include "Util/Lib/WebUtil.h"
#include "Core/Utils/Values.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <numbers>

using namespace Vantel::Pagora::Util::Lib;

using OptText = std::optional<QString>;
using Vantel::NaN;
// QTest::addColumn and QFETCH store cells by meta type, so the optional text has to be declared to
// Qt before a table can use it. The macro specialises a Qt template and must stay outside the
// unnamed namespace below.
Q_DECLARE_METATYPE(OptText)

namespace {


// Gives the missing text the column's own type. The row operator << deduces the cell type from its
// argument, so a bare std::nullopt would be taken as std::nullopt_t and not match an OptText
// column.
OptText none()
{
    return std::nullopt;
}

} // namespace

// Qt Test finds the tests through the meta object, which is why they are private slots of a
// Q_OBJECT class; a plain member function would compile but not run. The class has no fields, so
// each test builds its own data.
class TestUtilLib : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // ---- StringUtil ---------------------------------------------------------

    void isNullOrEmpty_data()
    {
        QTest::addColumn<OptText>("text");
        QTest::addColumn<bool>("empty");
        QTest::newRow("none") << none() << true;
        QTest::newRow("empty") << OptText(QString()) << true;
        // Exactly one blank counts as empty. Nothing is trimmed: two blanks, a tab or a blank
        // before a letter are all text.
        QTest::newRow("one blank") << OptText(QStringLiteral(" ")) << true;
        QTest::newRow("two blanks") << OptText(QStringLiteral("  ")) << false;
        QTest::newRow("tab") << OptText(QStringLiteral("\t")) << false;
        QTest::newRow("blank and letter") << OptText(QStringLiteral(" a")) << false;
        QTest::newRow("letter") << OptText(QStringLiteral("a")) << false;
    }
    void isNullOrEmpty()
    {
        QFETCH(OptText, text);
        QFETCH(bool, empty);
        QCOMPARE(StringUtil::IsNullOrEmpty(text), empty);
    }

    void isStringEqual_data()
    {
        QTest::addColumn<OptText>("a");
        QTest::addColumn<OptText>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("same text") << OptText(QStringLiteral("abc")) << OptText(QStringLiteral("abc")) << true;
        QTest::newRow("case differs") << OptText(QStringLiteral("abc")) << OptText(QStringLiteral("ABC")) << false;
        // Missing, empty and single-blank texts belong to one group and equal each other; outside
        // that group the comparison is exact and case-sensitive.
        QTest::newRow("none and empty") << none() << OptText(QString()) << true;
        QTest::newRow("blank and none") << OptText(QStringLiteral(" ")) << none() << true;
        QTest::newRow("none and none") << none() << none() << true;
        QTest::newRow("none and text") << none() << OptText(QStringLiteral("a")) << false;
        // Two blanks are text while one blank is empty, so these differ although both look blank.
        QTest::newRow("two blanks and one") << OptText(QStringLiteral("  ")) << OptText(QStringLiteral(" ")) << false;
    }
    void isStringEqual()
    {
        QFETCH(OptText, a);
        QFETCH(OptText, b);
        QFETCH(bool, equal);
        QCOMPARE(StringUtil::IsStringEqual(a, b), equal);
        // Swapping the arguments must not change the answer, which lets each mixed pair stand in
        // the table only once.
        QCOMPARE(StringUtil::IsStringEqual(b, a), equal);
    }

    void startsWith_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("result");
        QTest::newRow("mixed case") << QStringLiteral("Hello World") << QStringLiteral("hELLO") << true;
        // Ignoring case has to cover letters beyond ASCII too. The source must be read as UTF-8
        // for this literal to hold the intended characters.
        QTest::newRow("umlauts") << QStringLiteral("Übung") << QStringLiteral("üb") << true;
        // An empty prefix matches whatever the text is, even an empty one.
        QTest::newRow("empty prefix") << QStringLiteral("abc") << QString() << true;
        QTest::newRow("both empty") << QString() << QString() << true;
        QTest::newRow("prefix longer") << QStringLiteral("he") << QStringLiteral("hello") << false;
        QTest::newRow("not at start") << QStringLiteral("ahello") << QStringLiteral("hello") << false;
    }
    void startsWith()
    {
        QFETCH(QString, text);
        QFETCH(QString, prefix);
        QFETCH(bool, result);
        QCOMPARE(StringUtil::StartsWith(text, prefix), result);
    }

    // Join takes either one list or separate arguments and applies the same emptiness rule as
    // IsNullOrEmpty to the items. A failed QCOMPARE leaves the function, so the checks after it do
    // not run.
    void join()
    {
        const QString sep = QStringLiteral(", ");
        // The single blank is dropped together with its separator, giving "a, b" and not "a,  ,
        // b".
        QCOMPARE(StringUtil::Join(sep, QStringList{QStringLiteral("a"), QStringLiteral(" "), QStringLiteral("b")}),
                 QStringLiteral("a, b"));
        QCOMPARE(StringUtil::Join(sep, "a", " ", "b"), QStringLiteral("a, b"));
        // Two blanks are not empty; empty texts and none are left out.
        QCOMPARE(StringUtil::Join(QStringLiteral("-"), QString(), QStringLiteral("x"), none(), QStringLiteral("  ")),
                 QStringLiteral("x-  "));
        // Without a separator the result is empty even though there are items. An empty separator
        // is different: the last check joins "a" and "b" to "ab".
        QCOMPARE(StringUtil::Join(none(), QStringList{QStringLiteral("a"), QStringLiteral("b")}), QString());
        QCOMPARE(StringUtil::Join(none(), "a"), QString());
        QCOMPARE(StringUtil::Join(sep, QStringList()), QString());
        QCOMPARE(StringUtil::Join(QString(), "a", "b"), QStringLiteral("ab"));
    }

    void formatSpace_data()
    {
        QTest::addColumn<double>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0.0 B");
        // A unit changes only when the size is greater than the limit, not equal to it: 1024 stays
        // "1024.0 B", while 1025 / 1024 = 1.00098 becomes "1.0 KB". The same holds at the limits
        // for MB and GB.
        QTest::newRow("one KB stays bytes") << 1024.0 << QStringLiteral("1024.0 B");
        QTest::newRow("just above one KB") << 1025.0 << QStringLiteral("1.0 KB");
        QTest::newRow("one and a half KB") << 1536.0 << QStringLiteral("1.5 KB");
        QTest::newRow("one MB stays KB") << 1048576.0 << QStringLiteral("1024.0 KB");
        QTest::newRow("one and a half MB") << 1572864.0 << QStringLiteral("1.5 MB");
        QTest::newRow("one GB stays MB") << 1073741824.0 << QStringLiteral("1024.0 MB");
        QTest::newRow("two GB") << 2147483648.0 << QStringLiteral("2.0 GB");
        // 1280 / 1024 is exactly 1.25: the tie goes away from zero.
        QTest::newRow("tie goes up") << 1280.0 << QStringLiteral("1.3 KB");
        // 0.25 is exact in binary, so this is a true tie and goes up to 0.3, also when nothing was
        // divided.
        QTest::newRow("tie of bytes") << 0.25 << QStringLiteral("0.3 B");
        // 0.35 is just below 0.35 in binary, so it is no tie.
        QTest::newRow("below the tie") << 0.35 << QStringLiteral("0.3 B");
        // Rounding to one decimal has to carry into the whole part: 9.96 becomes 10.0.
        QTest::newRow("carry") << 9.96 << QStringLiteral("10.0 B");
        QTest::newRow("NaN") << NaN << QStringLiteral("NaN B");
    }
    void formatSpace()
    {
        QFETCH(double, bytes);
        QFETCH(QString, text);
        QCOMPARE(StringUtil::FormatSpace(bytes), text);
    }

    void formatEuro_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        // Both NaN and zero give an empty text, so a zero amount is not shown as "€ 0,-".
        QTest::newRow("NaN") << NaN << QString();
        QTest::newRow("zero") << 0.0 << QString();
        // Whole amounts end in ",-" in place of two decimals; others use a decimal comma. The sign
        // stands after the euro symbol.
        QTest::newRow("whole") << 12.0 << QStringLiteral("€ 12,-");
        QTest::newRow("negative whole") << -3.0 << QStringLiteral("€ -3,-");
        QTest::newRow("half") << 12.5 << QStringLiteral("€ 12,50");
        // 0.125 is exact in binary, so it is a real tie and goes to 0,13. The next row shows that
        // a negative amount is rounded by its size, to -0,13, not towards plus infinity.
        QTest::newRow("tie away from zero") << 0.125 << QStringLiteral("€ 0,13");
        QTest::newRow("negative tie") << -0.125 << QStringLiteral("€ -0,13");
        // 1.005 is stored slightly below its decimal value, so it rounds down. The result is
        // "1,00" and not "1,-", because the amount itself is not whole; 99.999 gives "100,00" for
        // the same reason.
        QTest::newRow("just below the tie") << 1.005 << QStringLiteral("€ 1,00");
        QTest::newRow("carry into whole part") << 99.999 << QStringLiteral("€ 100,00");
    }
    void formatEuro()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(StringUtil::FormatEuro(amount), text);
    }

    void format()
    {
        const QString size = QStringLiteral("{0}x{1}");
        QCOMPARE(StringUtil::Format(size, 640, 480), QStringLiteral("640x480"));
        // A placeholder without a value stays in the text as it is, so a pattern with no values
        // comes back unchanged.
        QCOMPARE(StringUtil::Format(size, 640), QStringLiteral("640x{1}"));
        QCOMPARE(StringUtil::Format(size), size);
        // A missing pattern gives an empty text, whatever values follow.
        QCOMPARE(StringUtil::Format(none(), 1, 2), QString());
        // Every occurrence of an index is replaced, not just the first.
        QCOMPARE(StringUtil::Format(QStringLiteral("{0}+{0}"), "a"), QStringLiteral("a+a"));
        // Numbers in their shortest form, other values by their kind.
        QCOMPARE(StringUtil::Format(QStringLiteral("{0}|{1}|{2}|{3}|{4}"), 0.25, 1e21, true, QVariant(), -0.0),
                 QStringLiteral("0.25|1e+21|true|null|0"));
        // One index after the other: a value may bring a later placeholder, not an earlier one.
        QCOMPARE(StringUtil::Format(QStringLiteral("{0}"), "{1}", "b"), QStringLiteral("b"));
        // Index 0 is handled first and finds nothing; index 1 then brings in "{0}", which stays
        // because its turn has passed. In the check above, index 0 brings in "{1}", which index 1
        // still replaces by "b".
        QCOMPARE(StringUtil::Format(QStringLiteral("{1}"), "x", "{0}"), QStringLiteral("{0}"));
        // One list as the only value is the list of values.
        QCOMPARE(StringUtil::Format(size, QVariantList{640, 480}), QStringLiteral("640x480"));
        // The unpacking goes through a nested list as well: the outer list holds one value, which
        // is itself the list of 640 and 480.
        QCOMPARE(StringUtil::Format(size, QVariantList{QVariant(QVariantList{640, 480})}), QStringLiteral("640x480"));
        QCOMPARE(StringUtil::Format(size, QStringList{QStringLiteral("a"), QStringLiteral("b")}),
                 QStringLiteral("axb"));
        // A list next to other values is one value.
        QCOMPARE(StringUtil::Format(size, QVariantList{1, 2}, 3), QStringLiteral("1,2x3"));
    }

    void removeFileExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("result");
        // Only the part from the last point on is cut, so "archive.tar.gz" keeps ".tar".
        QTest::newRow("two points") << QStringLiteral("archive.tar.gz") << QStringLiteral("archive.tar");
        // A name without a point gives an empty text, not the name itself. ".hidden" is empty too,
        // since nothing stands before its last point.
        QTest::newRow("no point") << QStringLiteral("name") << QString();
        QTest::newRow("leading point") << QStringLiteral(".hidden") << QString();
        QTest::newRow("trailing point") << QStringLiteral("file.") << QStringLiteral("file");
    }
    void removeFileExtension()
    {
        QFETCH(QString, name);
        QFETCH(QString, result);
        QCOMPARE(StringUtil::RemoveFileExtension(name), result);
    }

    void carriageReturns_data()
    {
        QTest::addColumn<OptText>("text");
        QTest::addColumn<OptText>("removed");
        QTest::addColumn<OptText>("added");
        // A missing text stays missing and an empty one stays empty; the optional columns keep
        // these two cases apart.
        QTest::newRow("none") << none() << none() << none();
        QTest::newRow("empty") << OptText(QString()) << OptText(QString()) << OptText(QString());
        QTest::newRow("blank") << OptText(QStringLiteral(" ")) << OptText(QStringLiteral(" "))
                               << OptText(QStringLiteral(" "));
        QTest::newRow("line feeds") << OptText(QStringLiteral("a\nb\n")) << OptText(QStringLiteral("a\nb\n"))
                                    << OptText(QStringLiteral("a\r\nb\r\n"));
        // Adding puts a return before each line feed without looking at what is already there, so
        // "\r\n" becomes "\r\r\n". Running it twice is therefore not the same as running it once.
        QTest::newRow("windows lines") << OptText(QStringLiteral("a\r\nb")) << OptText(QStringLiteral("a\nb"))
                                       << OptText(QStringLiteral("a\r\r\nb"));
        // Removing takes out returns that have no line feed after them as well. Adding leaves them
        // alone, since it acts on line feeds only.
        QTest::newRow("lone returns") << OptText(QStringLiteral("\r\r")) << OptText(QString())
                                      << OptText(QStringLiteral("\r\r"));
    }
    void carriageReturns()
    {
        QFETCH(OptText, text);
        QFETCH(OptText, removed);
        QFETCH(OptText, added);
        QCOMPARE(StringUtil::RemoveCarriageReturn(text), removed);
        QCOMPARE(StringUtil::AddCarriageReturn(text), added);
        // The plain text calls need a value, and dereferencing an empty optional is undefined. A
        // new row with a text must also fill both expected columns, because they are dereferenced
        // here too.
        if (text) {
            QCOMPARE(StringUtil::RemoveCarriageReturn(*text), *removed);
            QCOMPARE(StringUtil::AddCarriageReturn(*text), *added);
        }
    }

    void sizeConstants()
    {
        // Each step is a factor of 1024, not 1000: 1024 * 1024 = 1048576, and times 1024 again =
        // 1073741824. The formatSpace rows rest on these limits.
        QCOMPARE(StringUtil::OneKiloByte, 1024.0);
        QCOMPARE(StringUtil::OneMegaByte, 1048576.0);
        QCOMPARE(StringUtil::OneGigaByte, 1073741824.0);
    }

    // ---- MathUtil -----------------------------------------------------------

    void roundToDecimal_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("result");
        QTest::newRow("binary just below the half") << 1.005 << 2 << 1.0;
        // Halves go towards plus infinity: -2.5 becomes -2 and 2.5 becomes 3. This differs from
        // FormatEuro, which rounds ties away from zero.
        QTest::newRow("negative half goes up") << -2.5 << 0 << -2.0;
        QTest::newRow("positive half goes up") << 2.5 << 0 << 3.0;
        QTest::newRow("one decimal") << 123.456 << 1 << 123.5;
        // -1.25 * 10 = -12.5 is a tie and goes up to -12, giving -1.2.
        QTest::newRow("negative one decimal") << -1.25 << 1 << -1.2;
        // This is the largest double below 0.5. Adding 0.5 and taking the floor would give 1,
        // because the sum itself rounds to 1.0.
        QTest::newRow("largest below a half") << 0.49999999999999994 << 0 << 0.0;
        // A negative number of decimals returns the value unchanged; it does not round to tens.
        QTest::newRow("negative decimals") << 1.2345 << -1 << 1.2345;
        QTest::newRow("NaN") << NaN << 2 << NaN;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 2
                                  << std::numeric_limits<double>::infinity();
    }
    void roundToDecimal()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(double, result);
        const double actual = MathUtil::RoundToDecimal(value, decimals);
        // AreEqual accepts NaN against NaN and otherwise allows no tolerance, so a result off by
        // one bit fails. Seventeen digits in the message are enough to tell neighbouring doubles
        // apart.
        QVERIFY2(MathUtil::AreEqual(actual, result), qPrintable(QString::number(actual, 'g', 17)));
    }

    void areEqual_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<bool>("equal");
        // Unlike the operator ==, two NaN values count as equal, while NaN against a number is
        // unequal in both orders.
        QTest::newRow("NaN and NaN") << NaN << NaN << true;
        QTest::newRow("NaN and 0") << NaN << 0.0 << false;
        QTest::newRow("0 and NaN") << 0.0 << NaN << false;
        QTest::newRow("equal") << 1.5 << 1.5 << true;
        QTest::newRow("zero signs") << 0.0 << -0.0 << true;
        // 0.1 + 0.2 is 0.30000000000000004 in binary. The row makes sure that no tolerance creeps
        // in.
        QTest::newRow("nearly equal") << 0.1 + 0.2 << 0.3 << false;
    }
    void areEqual()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(bool, equal);
        QCOMPARE(MathUtil::AreEqual(a, b), equal);
    }

    void angles()
    {
        // QCOMPARE allows a tiny relative difference between doubles, so the last bit of the
        // conversion does not matter here.
        QCOMPARE(MathUtil::Deg2Rad(180), std::numbers::pi);
        QCOMPARE(MathUtil::Deg2Rad(-90), -std::numbers::pi / 2);
        QCOMPARE(MathUtil::Rad2Deg(std::numbers::pi), 180.0);
        QCOMPARE(MathUtil::Rad2Deg(MathUtil::Deg2Rad(45)), 45.0);
    }

    void gcd_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        // The result is 64 bits wide because the divisor of the smallest int and 0 is 2147483648,
        // one more than the largest int.
        QTest::addColumn<qint64>("gcd");
        QTest::newRow("12 18") << 12 << 18 << qint64(6);
        QTest::newRow("18 12") << 18 << 12 << qint64(6);
        // With one zero the result is the size of the other number, and with two zeros it is 0.
        // The sign of the inputs does not reach the result.
        QTest::newRow("7 0") << 7 << 0 << qint64(7);
        QTest::newRow("0 7") << 0 << 7 << qint64(7);
        QTest::newRow("0 0") << 0 << 0 << qint64(0);
        QTest::newRow("coprime") << 17 << 5 << qint64(1);
        QTest::newRow("negative a") << -12 << 18 << qint64(6);
        QTest::newRow("negative b") << 12 << -18 << qint64(6);
        QTest::newRow("both negative") << -12 << -18 << qint64(6);
        QTest::newRow("negative and 0") << -7 << 0 << qint64(7);
        QTest::newRow("smallest 32-bit") << std::numeric_limits<int>::min() << 0 << qint64(2147483648LL);
        // 2147483648 is a power of two and 6 = 2 * 3, so they share only the factor 2.
        QTest::newRow("smallest and 6") << std::numeric_limits<int>::min() << 6 << qint64(2);
    }
    void gcd()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(qint64, gcd);
        QCOMPARE(qint64(MathUtil::GCD(a, b)), gcd);
    }

    // ---- ArrayUtil ----------------------------------------------------------

    void arrayIsNullOrEmpty()
    {
        const QList<int> empty;
        const QList<int> one{1};
        // The cast gives the null pointer a list type; a bare nullptr would not tell the template
        // which list is meant.
        QVERIFY(ArrayUtil::isNullOrEmpty(static_cast<const QList<int>*>(nullptr)));
        QVERIFY(ArrayUtil::isNullOrEmpty(&empty));
        QVERIFY(!ArrayUtil::isNullOrEmpty(one));

        QVERIFY(ArrayUtil::isNullOrEmpty(QVariant()));
        QVERIFY(ArrayUtil::isNullOrEmpty(QVariant(QVariantList())));
        QVERIFY(ArrayUtil::isNullOrEmpty(QVariant(QVariantMap())));
        // This QVariant is valid but holds a null object pointer, and that counts as empty as
        // well.
        QVERIFY(ArrayUtil::isNullOrEmpty(QVariant::fromValue(static_cast<QObject*>(nullptr))));
        QVERIFY(!ArrayUtil::isNullOrEmpty(QVariant(QVariantList{0})));
        // Only the number of items matters: a list with one empty text is not empty.
        QVERIFY(!ArrayUtil::isNullOrEmpty(QVariant(QStringList{QString()})));
        // A value that is not a list counts as present, even an empty text. That differs from
        // StringUtil::IsNullOrEmpty.
        QVERIFY(!ArrayUtil::isNullOrEmpty(QVariant(5)));
        QVERIFY(!ArrayUtil::isNullOrEmpty(QVariant(QString())));
    }

    void arrayAreEqual()
    {
        const QList<int> empty;
        const QList<int> a{1, 2, 3};
        const QList<int> b{1, 2, 3};
        const QList<int> shorter{1, 2};
        const QList<int>* noList = nullptr;
        // A missing list equals an empty one and another missing one, but not a list with items.
        QVERIFY(ArrayUtil::areEqual(noList, &empty));
        QVERIFY(ArrayUtil::areEqual(noList, noList));
        QVERIFY(ArrayUtil::areEqual(a, a));
        QVERIFY(ArrayUtil::areEqual(a, b));
        QVERIFY(!ArrayUtil::areEqual(a, shorter));
        QVERIFY(!ArrayUtil::areEqual(noList, &a));
        QVERIFY(!ArrayUtil::areEqual(a, QList<int>{1, 2, 4}));

        // Objects by identity.
        QObject x, y;
        QVERIFY(ArrayUtil::areEqual(QList<QObject*>{&x, &y}, QList<QObject*>{&x, &y}));
        QVERIFY(!ArrayUtil::areEqual(QList<QObject*>{&x, &y}, QList<QObject*>{&y, &x}));

        // Values: numbers by value whatever their type, texts by value, kinds never mixed.
        QVERIFY(ArrayUtil::areEqual(QVariantList{1, QStringLiteral("a"), QVariant()},
                                    QVariantList{1.0, QStringLiteral("a"), QVariant()}));
        // Numbers compare across types, so 1 equals 1.0 above, but the text "1" is not converted
        // to a number and true is not taken as 1.
        QVERIFY(!ArrayUtil::areEqual(QVariantList{1}, QVariantList{QStringLiteral("1")}));
        QVERIFY(!ArrayUtil::areEqual(QVariantList{true}, QVariantList{1}));
        QVERIFY(ArrayUtil::areEqual(QVariantList{QVariant::fromValue(&x)}, QVariantList{QVariant::fromValue(&x)}));
        QVERIFY(!ArrayUtil::areEqual(QVariantList{QVariant::fromValue(&x)}, QVariantList{QVariant::fromValue(&y)}));
    }

    void arrConcatUnique()
    {
        // The first occurrence decides the order, and repeats within one list go as well: 1, 2
        // come from the first list, 3 from the second, whose 1 is known, then 4. The extra
        // parentheses around the expected list keep the macro from splitting it at the commas.
        QCOMPARE(ArrayUtil::arrConcatUnique(QList<int>{1, 2, 2}, QList<int>{3, 1}, QList<int>{}, QList<int>{4}),
                 (QList<int>{1, 2, 3, 4}));
        QCOMPARE(ArrayUtil::arrConcatUnique(QStringList{QStringLiteral("a"), QStringLiteral("a")}),
                 QStringList{QStringLiteral("a")});

        QObject x, y;
        QCOMPARE(ArrayUtil::arrConcatUnique(QList<QObject*>{&x, &y}, QList<QObject*>{&y, &x}),
                 (QList<QObject*>{&x, &y}));

        // Values: the items of list arguments only.
        const QVariantList merged = ArrayUtil::arrConcatUnique(
            QVariant(QVariantList{1, QStringLiteral("a")}), QVariant(5), QVariant(QStringLiteral("text")),
            QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b")}), QVariant(),
            QVariant(QVariantMap{{QStringLiteral("k"), 9}}), QVariant(QVariantList{1.0, QStringLiteral("1")}));
        // The 5, the text, the invalid value and the map add nothing since they are not lists.
        // From the last list 1.0 is dropped as equal to 1, while the text "1" stays because it is
        // of another kind.
        QCOMPARE(merged, (QVariantList{1, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("1")}));
    }

    void toArray()
    {
        const QVariantList list{1, QStringLiteral("a")};
        QCOMPARE(ArrayUtil::toArray(QVariant(list)), list);
        QCOMPARE(ArrayUtil::toArray(QVariant(QStringList{QStringLiteral("x")})), QVariantList{QStringLiteral("x")});
        const QVariantMap map{{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}};
        QVariantList values = ArrayUtil::toArray(QVariant(map));
        // Sorting first keeps this check independent of the order in which the values leave the
        // map.
        std::sort(values.begin(), values.end(), [](const QVariant& l, const QVariant& r) { return l.toInt() < r.toInt(); });
        QCOMPARE(values, (QVariantList{1, 2}));
        QCOMPARE(ArrayUtil::toArray(QVariant::fromValue(QList<int>{3, 4})), (QVariantList{3, 4}));
        // A single value gives an empty list, not a list of one item, and a text is not split into
        // characters.
        QCOMPARE(ArrayUtil::toArray(QVariant(5)), QVariantList());
        QCOMPARE(ArrayUtil::toArray(QVariant(QStringLiteral("abc"))), QVariantList());
        QCOMPARE(ArrayUtil::toArray(QVariant()), QVariantList());

        const QMap<QString, int> typedMap{{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}};
        // With a typed map the result keeps the value type, and the values follow the order of the
        // keys.
        QCOMPARE(ArrayUtil::toArray(typedMap), (QList<int>{1, 2}));

        // The list collections are new lists with the same items.
        QList<int> source{1, 2};
        QList<int> copy = ArrayUtil::toArrayList(source);
        // Changing the copy must not reach the source, which still has to hold two items
        // afterwards.
        copy.append(3);
        QCOMPARE(source, (QList<int>{1, 2}));
        QCOMPARE(ArrayUtil::toArrayCollection(QVariant(list)), list);
        QCOMPARE(ArrayUtil::toArrayList(QVariant(list)), list);
    }

    void firstAndLast()
    {
        QCOMPARE(ArrayUtil::first(QList<int>{1, 2, 3}), std::optional<int>(1));
        QCOMPARE(ArrayUtil::last(QList<int>{1, 2, 3}), std::optional<int>(3));
        // An empty list gives an empty optional, which stays distinct from a list whose first item
        // is 0.
        QCOMPARE(ArrayUtil::first(QList<int>{}), std::optional<int>());
        QCOMPARE(ArrayUtil::last(QList<int>{}), std::optional<int>());
        QCOMPARE(ArrayUtil::first(QVariant(QVariantList{QStringLiteral("a"), 2})),
                 std::optional<QVariant>(QStringLiteral("a")));
        QCOMPARE(ArrayUtil::last(QVariant(QVariantList{QStringLiteral("a"), 2})), std::optional<QVariant>(2));
        // A map takes part with its values, so the result is 7 and not the key. A single value
        // such as 5 has no first item.
        QCOMPARE(ArrayUtil::first(QVariant(QVariantMap{{QStringLiteral("k"), 7}})), std::optional<QVariant>(7));
        QCOMPARE(ArrayUtil::first(QVariant(5)), std::optional<QVariant>());
        QCOMPARE(ArrayUtil::last(QVariant()), std::optional<QVariant>());
    }

    void swapItemsAt_data()
    {
        QTest::addColumn<int>("i");
        QTest::addColumn<int>("j");
        QTest::addColumn<bool>("swapped");
        QTest::addColumn<QList<int>>("after");
        QTest::newRow("first and last") << 0 << 2 << true << QList<int>{30, 20, 10};
        QTest::newRow("neighbours") << 1 << 0 << true << QList<int>{20, 10, 30};
        // The return value tells whether the list was changed, so equal indexes give false
        // although both are valid.
        QTest::newRow("same index") << 1 << 1 << false << QList<int>{10, 20, 30};
        // Index 3 equals the size and is already outside. One bad index is enough to leave the
        // list untouched.
        QTest::newRow("past the end") << 0 << 3 << false << QList<int>{10, 20, 30};
        QTest::newRow("negative") << -1 << 0 << false << QList<int>{10, 20, 30};
    }
    void swapItemsAt()
    {
        QFETCH(int, i);
        QFETCH(int, j);
        QFETCH(bool, swapped);
        QFETCH(QList<int>, after);
        QList<int> list{10, 20, 30};
        QCOMPARE(ArrayUtil::swapItemsAt(list, i, j), swapped);
        QCOMPARE(list, after);
    }

    void swapItemsAtWithoutList()
    {
        QList<int> empty;
        QVERIFY(!ArrayUtil::swapItemsAt(static_cast<QList<int>*>(nullptr), 0, 1));
        QVERIFY(!ArrayUtil::swapItemsAt(empty, 0, 0));
    }

    void swapItems()
    {
        QList<QString> texts{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")};
        // The first "c" is at index 2 and the first "a" at index 0. These two change places, and
        // the second "a" at index 3 stays where it is.
        QVERIFY(ArrayUtil::swapItems(texts, QStringLiteral("c"), QStringLiteral("a")));
        // The first index of each item takes part.
        QCOMPARE(texts, (QList<QString>{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a"),
                                        QStringLiteral("a")}));
        // Both items must be found, so a missing "z" gives false. An item paired with itself gives
        // false too, as with equal indexes.
        QVERIFY(!ArrayUtil::swapItems(texts, QStringLiteral("a"), QStringLiteral("z")));
        QVERIFY(!ArrayUtil::swapItems(texts, QStringLiteral("b"), QStringLiteral("b")));
        QVERIFY(!ArrayUtil::swapItems(static_cast<QList<QString>*>(nullptr), QStringLiteral("a"),
                                      QStringLiteral("b")));

        QObject x, y, z;
        QList<QObject*> objects{&x, &y};
        // The item type is named explicitly because nullptr alone would be deduced as a type of
        // its own.
        QVERIFY(!ArrayUtil::swapItems<QObject*>(objects, &x, nullptr));
        QVERIFY(!ArrayUtil::swapItems<QObject*>(objects, &x, &z));
        QVERIFY(ArrayUtil::swapItems<QObject*>(objects, &y, &x));
        QCOMPARE(objects, (QList<QObject*>{&y, &x}));

        QVariantList values{1, QStringLiteral("1"), QVariant()};
        // The invalid value is refused although the list does contain one at index 2.
        QVERIFY(!ArrayUtil::swapItems(values, QVariant(1), QVariant()));
        // 1 and 1.0 are equal as values, so both find index 0 and there is nothing to swap.
        QVERIFY(!ArrayUtil::swapItems(values, QVariant(1), QVariant(1.0)));
        // Here 1.0 finds the 1 at index 0 and the text "1" is found at index 1. The stored items
        // move, so the list keeps its integer 1 and does not take over the 1.0 used for the
        // search.
        QVERIFY(ArrayUtil::swapItems(values, QVariant(1.0), QVariant(QStringLiteral("1"))));
        QCOMPARE(values, (QVariantList{QStringLiteral("1"), 1, QVariant()}));
    }

    // ---- WebUtil ------------------------------------------------------------

    void addHtmlToUrl_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("result");
        QTest::newRow("no scheme") << QStringLiteral("example.com") << QStringLiteral("http://example.com");
        QTest::newRow("http") << QStringLiteral("http://example.com") << QStringLiteral("http://example.com");
        // The scheme is recognised in upper or mixed case, and the address comes back with its own
        // spelling.
        QTest::newRow("upper-case https") << QStringLiteral("HTTPS://example.com")
                                          << QStringLiteral("HTTPS://example.com");
        QTest::newRow("mixed-case http") << QStringLiteral("hTtP://ab") << QStringLiteral("hTtP://ab");
        QTest::newRow("eight characters") << QStringLiteral("http://a") << QStringLiteral("http://http://a");
        QTest::newRow("https of eight") << QStringLiteral("https://") << QStringLiteral("http://https://");
        // Only http and https count as a scheme here; others are prefixed like a bare host name,
        // and an empty address becomes the prefix alone.
        QTest::newRow("other scheme") << QStringLiteral("ftp://host/x") << QStringLiteral("http://ftp://host/x");
        QTest::newRow("empty") << QString() << QStringLiteral("http://");
    }
    void addHtmlToUrl()
    {
        QFETCH(QString, address);
        QFETCH(QString, result);
        QCOMPARE(WebUtil::AddHtmlToUrl(address), result);
    }
};

// The main function made here sets up a QCoreApplication without a GUI, so the tests need no
// display. The moc file has to be included after the class, since a Q_OBJECT class defined in a
// source file gets its meta object code that way.
QTEST_GUILESS_MAIN(TestUtilLib)
#include "tst_UtilLib.moc"
