#include "TextFit.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace Vantel::Pagora::Viewer::Skins {

namespace {

// The text's own breaks as the line separator that the text layout honours.
QString withLineSeparators(QString text)
{
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    for (QChar& c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator)
            c = QChar::LineSeparator;
    return text;
}

QString oneLine(QString text)
{
    for (QChar& c : text)
        if (c == QChar::LineSeparator)
            c = QLatin1Char(' ');
    return text.simplified();
}

struct Span
{
    int start;
    int length;
};

QList<Span> breakLines(const QString& text, const QFont& font, int width, bool insideWords = true)
{
    QList<Span> result;
    if (text.isEmpty())
        return result;
    QTextOption option;
    option.setWrapMode(width <= 0 ? QTextOption::ManualWrap
                                  : (insideWords ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap));
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width > 0 ? width : 1e7);
        result.append({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    return result;
}

} // namespace

QStringList TextFit::lines(const QString& text, const QFont& font, int width)
{
    const QString prepared = withLineSeparators(text);
    QStringList result;
    for (const Span& span : breakLines(prepared, font, width))
        result.append(prepared.mid(span.start, span.length).trimmed());
    return result;
}

int TextFit::lineCount(const QString& text, const QFont& font, int width)
{
    return int(breakLines(withLineSeparators(text), font, width).size());
}

QString TextFit::fitted(const QString& text, const QFont& font, int width, int maxLines, bool breakInsideWords)
{
    maxLines = std::max(1, maxLines);
    const QString prepared = withLineSeparators(text);
    const QList<Span> spans = breakLines(prepared, font, width, breakInsideWords);
    const QFontMetrics metrics(font);
    auto shownLine = [&](const QString& line) {
        return width > 0 ? metrics.elidedText(line, Qt::ElideRight, width) : line;
    };
    QStringList shown;
    for (const Span& span : spans) {
        if (int(shown.size()) == maxLines - 1 && int(spans.size()) > maxLines) {
            shown.append(shownLine(oneLine(prepared.mid(span.start))));
            break;
        }
        const QString line = prepared.mid(span.start, span.length).trimmed();
        // Without breaks inside words, a word wider than the line is cut.
        shown.append(breakInsideWords ? line : shownLine(line));
    }
    return shown.join(QLatin1Char('\n'));
}

int TextFit::widthOf(const QString& fittedText, const QFont& font)
{
    const QFontMetricsF metrics(font);
    int widest = 0;
    for (const QString& line : fittedText.split(QLatin1Char('\n')))
        widest = std::max(widest, int(std::ceil(metrics.horizontalAdvance(line))));
    return widest;
}

int TextFit::heightOf(int lineCount, const QFont& font)
{
    if (lineCount <= 0)
        return 0;
    // Measured as a label draws its lines (the text layout's line height),
    // which can be a pixel taller than the metrics' height.
    const QString lines = QStringList(qsizetype(lineCount), QStringLiteral("M")).join(QLatin1Char('\n'));
    return QFontMetrics(font).boundingRect(QRect(0, 0, 1 << 20, 1 << 28), Qt::AlignLeft | Qt::AlignTop, lines).height();
}

int TextFit::heightOfText(const QString& fittedText, const QFont& font)
{
    if (fittedText.isEmpty())
        return 0;
    const int lines = int(fittedText.count(QLatin1Char('\n'))) + 1;
    const int drawn = QFontMetrics(font)
                          .boundingRect(QRect(0, 0, 1 << 20, 1 << 28), Qt::AlignLeft | Qt::AlignTop, fittedText)
                          .height();
    return std::max(heightOf(lines, font), drawn);
}

QFont TextFit::atPixelSize(const QFont& font, int pixels)
{
    QFont result = font;
    result.setPixelSize(std::max(1, pixels));
    return result;
}

int TextFit::fittingPixelSize(const QString& text, const QFont& font, int width, int maxLines, int maxHeight,
                              int largest, int smallest)
{
    smallest = std::max(1, smallest);
    largest = std::max(smallest, largest);
    const QString prepared = withLineSeparators(text);
    if (oneLine(prepared).isEmpty() || width <= 0)
        return largest;
    // A line that ends neither in a blank, a hyphen nor a line break of the
    // text broke inside a word.
    auto breaksInsideWord = [&prepared](const QList<Span>& spans) {
        for (qsizetype i = 0; i + 1 < spans.size(); ++i) {
            const Span& span = spans.at(i);
            const QChar last = span.length > 0 ? prepared.at(span.start + span.length - 1) : QChar(QChar::LineSeparator);
            if (!last.isSpace() && last != QLatin1Char('-') && last != QChar(0x2010))
                return true;
        }
        return false;
    };
    for (int pixels = largest; pixels > smallest; --pixels) {
        const QFont candidate = atPixelSize(font, pixels);
        const QList<Span> spans = breakLines(prepared, candidate, width);
        const int count = int(spans.size());
        if (count > std::max(1, maxLines) || breaksInsideWord(spans))
            continue;
        if (maxHeight > 0 && heightOf(count, candidate) > maxHeight)
            continue;
        // The layout lets a line run over the width only where it cannot break.
        const QFontMetricsF metrics(candidate);
        const bool fits = std::all_of(spans.begin(), spans.end(), [&](const Span& span) {
            return std::ceil(metrics.horizontalAdvance(prepared.mid(span.start, span.length).trimmed())) <= width;
        });
        if (fits)
            return pixels;
    }
    return smallest;
}

} // namespace Vantel::Pagora::Viewer::Skins
