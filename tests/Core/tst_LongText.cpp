// Texts of any length: cutting a text to what a label shows, and the break
// opportunities that keep the layout of a document with over-long words
// linear without changing what it shows.

#include "Core/Components/LabelHeights.h"
#include "Core/Utils/LongText.h"

#include <QLabel>
#include <QTextBlock>
#include <QFontMetrics>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QtTest>

using Vantel::Core::Utils::LongText;

namespace {

constexpr QChar ZERO_WIDTH_SPACE(0x200B);

// A document laid out as the text component lays out its rich text.
std::unique_ptr<QTextDocument> document(const QString& html)
{
    auto result = std::make_unique<QTextDocument>();
    QFont font;
    font.setPixelSize(18);
    result->setDefaultFont(font);
    // With no margin the whole text width belongs to the lines, so the widths given to linesOf()
    // can be compared directly with measured text.
    result->setDocumentMargin(0);
    QTextOption option = result->defaultTextOption();
    // A line breaks between words where it can and inside a word where it must, so even a word
    // without any break opportunity is wrapped at the width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    result->setDefaultTextOption(option);
    result->setHtml(html);
    return result;
}

// Every line of the laid-out document: its text, zero-width spaces left out.
QStringList linesOf(QTextDocument& doc, int width)
{
    // Setting the width only invalidates the layout. The size() call after it forces the layout to
    // finish; without it the blocks could still report missing or old lines.
    doc.setTextWidth(width);
    (void)doc.size();
    QStringList lines;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QString text = block.text();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // Line positions count from the start of the block, not of the document. Dropping the
            // zero-width spaces makes the lines of a document with breaks comparable to those of
            // one without.
            lines << text.mid(line.textStart(), line.textLength()).remove(ZERO_WIDTH_SPACE);
        }
    }
    return lines;
}

// Repeats a 19-letter word until the length is reached and cuts the rest: for 40 it grows to 19,
// 38, 57 and keeps the first 40. There is no blank in it, so any length is one single word.
QString word(qsizetype length)
{
    const QString letters = QStringLiteral("Führerscheinprüfung");
    QString result;
    while (result.size() < length)
        result += letters;
    return result.left(length);
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data runs first and fills the table
// whose rows the slot of the same name then fetches one by one.
class LongTextTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void labelHeightsFollowTextFontAndWidth();
    void cut_data();
    void cut();
    void cutCostsByTheShownLength();
    void makeBreakable_data();
    void makeBreakable();
    void hugeWordLaidOutAtLinearCost();
};

void LongTextTest::cut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("maxLength");
    QTest::addColumn<QString>("expected");
    const QString e(QChar(0x2026));
    QTest::newRow("short text as it stands") << "Theorie" << qsizetype(10) << "Theorie";
    QTest::newRow("exactly the length") << "abcdefghij" << qsizetype(10) << "abcdefghij";
    // The ellipsis counts towards the length: of 11 characters with a limit of 10, 9 stay and the
    // ellipsis is the tenth.
    QTest::newRow("one more: cut with an ellipsis") << "abcdefghijk" << qsizetype(10) << ("abcdefghi" + e);
    // The first 9 characters end in two blanks. These go before the ellipsis is added, so the
    // result has 8 characters, fewer than allowed.
    QTest::newRow("blanks at the cut go") << "abcdefg   hijk" << qsizetype(10) << ("abcdefg" + e);
    // The car takes two QChars, at index 8 and 9. Keeping 9 would leave half of it, so the cut
    // moves back to 8.
    QTest::newRow("never inside a surrogate pair")
        << (QStringLiteral("abcdefgh") + QString::fromUcs4(U"\U0001F697") + QStringLiteral("xyz")) << qsizetype(10)
        << ("abcdefgh" + e);
    // Keeping 9 would separate the e from its accent at index 9, so the e goes as well.
    QTest::newRow("never before a combining mark")
        << (QStringLiteral("abcdefghe") + QChar(0x0301) + QStringLiteral("xyz")) << qsizetype(10) << ("abcdefgh" + e);
    QTest::newRow("line breaks stay") << "ab\ncd\nef\ngh\nij" << qsizetype(8) << ("ab\ncd\ne" + e);
    QTest::newRow("the least length") << "abc" << qsizetype(1) << e;
    // A limit of 0 still yields the ellipsis, which is why cut() checks the size against at least
    // 1.
    QTest::newRow("no length counts as 1") << "abc" << qsizetype(0) << e;
    QTest::newRow("empty") << "" << qsizetype(5) << "";
}

void LongTextTest::cut()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, maxLength);
    QFETCH(QString, expected);
    const QString result = LongText::cut(text, maxLength);
    QCOMPARE(result, expected);
    QVERIFY(result.size() <= std::max<qsizetype>(1, maxLength));
}

void LongTextTest::cutCostsByTheShownLength()
{
    // 20 MB of one word: the cut reads no more than it keeps.
    const QString huge = word(20'000'000);
    // Started after the huge word is built, so only the 100 cuts are timed. Reading the whole text
    // each time would mean going through two billion characters.
    QElapsedTimer timer;
    timer.start();
    QString result;
    for (int i = 0; i < 100; ++i)
        result = LongText::cut(huge);
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
    QCOMPARE(result.size(), LongText::SHOWN_LENGTH);
    QCOMPARE(result.left(LongText::SHOWN_LENGTH - 1), huge.left(LongText::SHOWN_LENGTH - 1));
    QVERIFY(result.endsWith(QChar(0x2026)));
}

void LongTextTest::makeBreakable_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("breaks"); // zero-width spaces put in; -1: some
    const QString longWord = word(LongText::LONGEST_RUN + 100);
    const QString justShort = word(LongText::LONGEST_RUN);
    // One break is expected for each character of a long word, so the word's length is also the
    // expected count.
    const int n = int(longWord.size());
    // A word just as long as allowed stays as it is.
    QTest::newRow("words only") << QStringLiteral("<p>Die Prüfung besteht aus Fragen.</p><p>%1</p>").arg(justShort)
                                << 0;
    QTest::newRow("a long word") << QStringLiteral("<p>%1</p>").arg(longWord) << n;
    QTest::newRow("a long word, then words") << QStringLiteral("<p>%1 und danach</p>").arg(longWord) << n;
    QTest::newRow("a long word between words") << QStringLiteral("<p>Vorher %1 nachher</p>").arg(longWord) << n;
    // Neighbouring formats form one run: two pieces of n / 2 + 10 characters count as a word of n
    // + 20. As n / 2 rounds down, this count needs an even n and so an even LONGEST_RUN.
    QTest::newRow("a long word in two formats")
        << QStringLiteral("<p><b>%1</b><i>%1</i> nachher</p>").arg(longWord.left(n / 2 + 10)) << (n + 20);
    QTest::newRow("a long word in a link")
        << QStringLiteral("<p><a href=\"https://example.com/\">%1</a></p>").arg(longWord) << n;
    QTest::newRow("a picture in a long word")
        << QStringLiteral("<p>%1<img src=\"none.png\" width=\"10\" height=\"10\">%1</p>").arg(longWord) << -1;
    // The two long words get n breaks each, the short paragraph between them none.
    QTest::newRow("long words in several paragraphs")
        << QStringLiteral("<p>%1</p><p>kurz</p><ul><li>%1</li></ul>").arg(longWord) << 2 * n;
}

void LongTextTest::makeBreakable()
{
    QFETCH(QString, html);
    QFETCH(int, breaks);
    // Both documents come from the same HTML; the untouched one is the reference for text, formats
    // and lines.
    const auto before = document(html);
    auto after = document(html);
    LongText::makeBreakable(*after);
    if (breaks == 0) {
        QCOMPARE(after->toHtml(), before->toHtml());
        return;
    }

    // The same text, formats and pictures, only the breaks added.
    const QString plainBefore = before->toPlainText();
    const QString plainAfter = after->toPlainText();
    if (breaks > 0)
        QCOMPARE(plainAfter.count(ZERO_WIDTH_SPACE), breaks);
    else
        QVERIFY(plainAfter.count(ZERO_WIDTH_SPACE) > 0);
    QCOMPARE(QString(plainAfter).remove(ZERO_WIDTH_SPACE), plainBefore);
    QCOMPARE(after->blockCount(), before->blockCount());
    // Index i walks the old text and at the new one, skipping added breaks. If "ab" became a,
    // break, b, then i = 1 first meets the break at 1 and moves on to the b at 2.
    int at = 0;
    for (int i = 0; i < plainBefore.size(); ++i, ++at) {
        while (after->characterAt(at) == ZERO_WIDTH_SPACE)
            ++at;
        QTextCursor a(before.get());
        // A cursor reports the format of the character before it, so reading character i needs
        // position i + 1.
        a.setPosition(i + 1);
        QTextCursor b(after.get());
        b.setPosition(at + 1);
        if (a.charFormat() != b.charFormat())
            QFAIL(qPrintable(QStringLiteral("format of character %1 changed").arg(i)));
    }
    // The long words still break at the end of each line: the same text on
    // about as many lines, each within the width.
    const QFontMetrics metrics(after->defaultFont());
    for (const int width : {60, 150, 400, 2000}) {
        const QStringList was = linesOf(*before, width);
        const QStringList lines = linesOf(*after, width);
        QCOMPARE(lines.join(QString()), was.join(QString()));
        // Breaks may fall slightly differently, so the line count may differ by 2 plus a
        // twentieth: 100 lines may become 93 to 107.
        QVERIFY2(std::abs(lines.size() - was.size()) <= 2 + was.size() / 20,
                 qPrintable(QStringLiteral("%1 lines, were %2").arg(lines.size()).arg(was.size())));
        for (const QString& line : lines)
            QVERIFY2(metrics.horizontalAdvance(line.trimmed()) <= width + 2 || line.trimmed().size() <= 1,
                     qPrintable(line));
    }
}

void LongTextTest::hugeWordLaidOutAtLinearCost()
{
    // Without the breaks, each line of a word looks on to the word's end.
    const QString text = word(400'000);
    QElapsedTimer timer;
    timer.start();
    auto doc = document(QStringLiteral("<p>%1</p>").arg(text));
    // The breaks go in before linesOf() sets a width, so the wrapped layout is made with them in
    // place.
    LongText::makeBreakable(*doc);
    const QStringList lines = linesOf(*doc, 300);
    const qint64 elapsed = timer.elapsed();
    QVERIFY2(elapsed < 2000, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
    // Guards against a fast result that did not wrap: over 1000 lines means fewer than 400
    // characters a line on average.
    QVERIFY(lines.size() > 1000);
    QCOMPARE(lines.join(QString()), text);
}

// The kept heights of a label are the label's own, whatever changed since.
void LongTextTest::labelHeightsFollowTextFontAndWidth()
{
    QLabel label;
    label.setWordWrap(true);
    // One object serves the label through all the changes below, so a height kept for an earlier
    // state would show up as a mismatch in same().
    Vantel::Core::Components::LabelHeights heights;
    const auto same = [&](int width) { return heights.heightForWidth(&label, width) == label.heightForWidth(width); };
    label.setText(QStringLiteral("Vorfahrt"));
    QVERIFY(same(200));
    // Each of the 40 blanks becomes the 16-character phrase, giving 640 characters that need many
    // lines at width 200.
    label.setText(QString(40, QLatin1Char(' ')).replace(QLatin1Char(' '), QStringLiteral("Vorfahrt achten ")));
    QVERIFY(same(200));
    QVERIFY(heights.heightForWidth(&label, 200) > heights.heightForWidth(&label, 2000));
    QFont large = label.font();
    large.setPixelSize(40);
    label.setFont(large);
    QVERIFY(same(200));
    // Margins change the height while text, font and width stay the same, so they must count when
    // a kept height is looked up.
    label.setContentsMargins(0, 30, 0, 30);
    QVERIFY(same(200));
    for (int width = 100; width < 200; ++width) // more widths than are kept
        QVERIFY(same(width));

    // Heights are shared between labels for the whole run: a second label
    // of the same text gets them, one that differs in anything else its own.
    QLabel other;
    other.setWordWrap(true);
    other.setText(label.text());
    other.setFont(label.font());
    other.setContentsMargins(label.contentsMargins());
    Vantel::Core::Components::LabelHeights otherHeights;
    const auto otherSame = [&](int width) { return otherHeights.heightForWidth(&other, width) == other.heightForWidth(width); };
    QVERIFY(otherSame(150));
    // From here on one property at a time sets this label apart from the first, and the height
    // must follow each time. The indent goes back to its default of -1 before the frame is tried.
    other.setIndent(60);
    QVERIFY(otherSame(150));
    other.setIndent(-1);
    other.setFrameStyle(QFrame::Box);
    other.setLineWidth(12);
    QVERIFY(otherSame(150));
    other.setTextFormat(Qt::RichText);
    other.setText(QStringLiteral("<b>Vorfahrt</b> ") + label.text());
    QVERIFY(otherSame(150));
    other.setWordWrap(false);
    QVERIFY(otherSame(150));
}

QTEST_MAIN(LongTextTest)
#include "tst_LongText.moc"
