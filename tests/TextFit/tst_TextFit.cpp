// TextFit::heightOf keeps the heights it measured: each font and line count
// must still give the height a label draws for it, whatever was asked
// before, for fonts that differ in one property only.
#include "Viewer/Skins/TextFit.h"

#include <QFontMetrics>
#include <QtTest>

using Vantel::Pagora::Viewer::Skins::TextFit;

namespace {

// The lines as a label draws them, measured afresh.
int drawnHeight(int lines, const QFont& font)
{
    const QString text = QStringList(qsizetype(lines), QStringLiteral("M")).join(QLatin1Char('\n'));
    return QFontMetrics(font).boundingRect(QRect(0, 0, 1 << 20, 1 << 28), Qt::AlignLeft | Qt::AlignTop, text).height();
}

QFont withPixels(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

} // namespace

class TextFitTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void heightOfMatchesTheDrawnLines_data();
    void heightOfMatchesTheDrawnLines();
    void heightOfNothing();
    void fittedSizeFollowsEveryArgument();
};

void TextFitTest::heightOfMatchesTheDrawnLines_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QFont>("before"); // asked first: a font that differs in one property
    QFont bold = withPixels(16);
    bold.setBold(true);
    QFont points;
    points.setPointSizeF(11.5);
    QFont family = withPixels(16);
    family.setFamily(QStringLiteral("Monospace"));
    QTest::newRow("pixel size") << withPixels(24) << withPixels(12);
    QTest::newRow("one pixel more") << withPixels(17) << withPixels(16);
    QTest::newRow("bold") << bold << withPixels(16);
    QTest::newRow("points") << points << withPixels(15);
    QTest::newRow("family") << family << withPixels(16);
}

void TextFitTest::heightOfMatchesTheDrawnLines()
{
    QFETCH(QFont, font);
    QFETCH(QFont, before);
    for (int lines = 1; lines <= 6; ++lines) {
        QCOMPARE(TextFit::heightOf(lines, before), drawnHeight(lines, before));
        QCOMPARE(TextFit::heightOf(lines, font), drawnHeight(lines, font));
        // Asked again, after the other font: the same.
        QCOMPARE(TextFit::heightOf(lines, before), drawnHeight(lines, before));
        QCOMPARE(TextFit::heightOf(lines, font), drawnHeight(lines, font));
    }
    // More lines are taller, for both fonts.
    QVERIFY(TextFit::heightOf(3, font) > TextFit::heightOf(2, font));
    QVERIFY(TextFit::heightOf(3, before) > TextFit::heightOf(2, before));
}

void TextFitTest::heightOfNothing()
{
    QCOMPARE(TextFit::heightOf(0, withPixels(16)), 0);
    QCOMPARE(TextFit::heightOf(-3, withPixels(16)), 0);
}

// The fitted sizes are kept for the run: a font or width that differs in
// anything gets its own answer, never one kept for another.
void TextFitTest::fittedSizeFollowsEveryArgument()
{
    const QString text = QStringLiteral("Führerscheinklassen und Prüfungstermine");
    const QFont plain = withPixels(20);
    QFont spaced = plain;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    QFont bold = plain;
    bold.setBold(true);
    const int wide = TextFit::fittingPixelSize(text, plain, 300, 2, 0, 40, 6);
    QCOMPARE(TextFit::fittingPixelSize(text, plain, 300, 2, 0, 40, 6), wide);
    QVERIFY(TextFit::fittingPixelSize(text, plain, 120, 2, 0, 40, 6) < wide);
    QVERIFY(TextFit::fittingPixelSize(text, spaced, 300, 2, 0, 40, 6) < wide);
    QVERIFY(TextFit::fittingPixelSize(text, bold, 300, 2, 0, 40, 6) <= wide);
    QVERIFY(TextFit::fittingPixelSize(text, plain, 300, 1, 0, 40, 6) < wide);
    QCOMPARE(TextFit::fittingPixelSize(text, plain, 300, 2, 0, 12, 6), std::min(wide, 12));
    QVERIFY(TextFit::fittingPixelSize(text, plain, 300, 2, 30, 40, 6) < wide);
}

QTEST_MAIN(TextFitTest)
#include "tst_TextFit.moc"
