#include "TextFit.h"

#include "Core/Utils/LongText.h"

#include <QHash>
#include <QHashFunctions>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <limits>

namespace Vantel::Pagora::Viewer::Skins {

using Core::Utils::LongText;

namespace {

constexpr int ALL_LINES = std::numeric_limits<int>::max();

// The text's own breaks as the line separator that the text layout honours.
QString withLineSeparators(QString text)
{
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    for (QChar& c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator)
            c = QChar::LineSeparator;
    return text;
}

// A text cut to what a label can show (LongText::cut), its breaks as above.
QString prepare(const QString& text)
{
    return withLineSeparators(LongText::cut(text));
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

// The first lines of the text, no more than `limit` of them: a text that
// needs more is laid out no further.
QList<Span> breakLines(const QString& text, const QFont& font, int width, bool insideWords = true,
                       int limit = ALL_LINES)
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
    while (int(result.size()) < limit) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width > 0 ? width : 1e7);
        result.append({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    return result;
}

// At least as many lines as the font fits into the height: the estimate
// from the first two lines, raised while one more line still fits.
int linesWithin(int height, const QFont& font)
{
    const int first = TextFit::heightOf(1, font);
    const int step = std::max(1, TextFit::heightOf(2, font) - first);
    int lines = std::max(0, (height - first) / step + 1);
    while (TextFit::heightOf(lines + 1, font) <= height)
        ++lines;
    return lines;
}

} // namespace

QStringList TextFit::lines(const QString& text, const QFont& font, int width)
{
    const QString prepared = prepare(text);
    QStringList result;
    for (const Span& span : breakLines(prepared, font, width))
        result.append(prepared.mid(span.start, span.length).trimmed());
    return result;
}

int TextFit::lineCount(const QString& text, const QFont& font, int width, int atMost)
{
    return int(breakLines(prepare(text), font, width, true, std::max(0, atMost)).size());
}

namespace {

// The screen's resolution, which sizes a font given in points: part of every
// key of the measures kept for the run.
qreal screenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 0;
}

// The fitted texts and their heights of the run: a page's tiles fit the same
// texts at the same widths every time the page is shown, and many tiles
// carry the same text (GUI thread only; at most MEASURES_MAX entries each,
// then they start again).
constexpr int MEASURES_MAX = 4096;

struct FittedTextKey
{
    QString text;
    QFont font;
    qreal dpi;
    int width, maxLines;
    bool breakInsideWords;
    bool operator==(const FittedTextKey&) const = default;
    friend size_t qHash(const FittedTextKey& k, size_t seed = 0)
    {
        return qHashMulti(seed, k.text, k.font, k.dpi, k.width, k.maxLines, k.breakInsideWords);
    }
};

struct TextKey
{
    QString text;
    QFont font;
    qreal dpi;
    bool operator==(const TextKey&) const = default;
    friend size_t qHash(const TextKey& k, size_t seed = 0) { return qHashMulti(seed, k.text, k.font, k.dpi); }
};

struct LinesKey
{
    QFont font;
    qreal dpi;
    int lines;
    bool operator==(const LinesKey&) const = default;
    friend size_t qHash(const LinesKey& k, size_t seed = 0) { return qHashMulti(seed, k.font, k.dpi, k.lines); }
};

struct FittedSizeKey
{
    QString text;
    QFont font;
    int width, maxLines, maxHeight, largest, smallest;
    bool operator==(const FittedSizeKey&) const = default;
    friend size_t qHash(const FittedSizeKey& k, size_t seed = 0)
    {
        return qHashMulti(seed, k.text, k.font, k.width, k.maxLines, k.maxHeight, k.largest, k.smallest);
    }
};

// The value kept for the key, or the one `measure` gives, which is kept.
template <typename Key, typename Value, typename Measure>
Value keptOrMeasured(QHash<Key, Value>& known, Key key, Measure measure)
{
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    Value value = measure();
    if (known.size() >= MEASURES_MAX)
        known.clear();
    known.insert(std::move(key), value);
    return value;
}

} // namespace

QString TextFit::fitted(const QString& text, const QFont& font, int width, int maxLines, bool breakInsideWords)
{
    static QHash<FittedTextKey, QString> known;
    return keptOrMeasured(known, FittedTextKey{text, font, screenDpi(), width, maxLines, breakInsideWords},
                          [&] { return measureFitted(text, font, width, maxLines, breakInsideWords); });
}

QString TextFit::measureFitted(const QString& text, const QFont& font, int width, int maxLines, bool breakInsideWords)
{
    maxLines = std::max(1, maxLines);
    const QString prepared = prepare(text);
    // One line more than shown tells whether the text goes on.
    const int limit = maxLines < ALL_LINES ? maxLines + 1 : ALL_LINES;
    const QList<Span> spans = breakLines(prepared, font, width, breakInsideWords, limit);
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
    for (const QString& line : LongText::cut(fittedText).split(QLatin1Char('\n')))
        widest = std::max(widest, int(std::ceil(metrics.horizontalAdvance(line))));
    return widest;
}

int TextFit::heightOf(int lineCount, const QFont& font)
{
    if (lineCount <= 0)
        return 0;
    // Fitting a tile's text asks for the same few heights at every candidate
    // size, for every tile of a page: each font and count is measured once.
    thread_local QHash<LinesKey, int> known;
    return keptOrMeasured(known, LinesKey{font, screenDpi(), lineCount}, [&] {
        // Measured as a label draws its lines (the text layout's line height),
        // which can be a pixel taller than the metrics' height.
        const QString lines = QStringList(qsizetype(lineCount), QStringLiteral("M")).join(QLatin1Char('\n'));
        return QFontMetrics(font)
            .boundingRect(QRect(0, 0, 1 << 20, 1 << 28), Qt::AlignLeft | Qt::AlignTop, lines)
            .height();
    });
}

int TextFit::heightOfText(const QString& fittedText, const QFont& font)
{
    if (fittedText.isEmpty())
        return 0;
    static QHash<TextKey, int> known;
    return keptOrMeasured(known, TextKey{fittedText, font, screenDpi()}, [&] {
        const QString text = LongText::cut(fittedText);
        const int lines = int(text.count(QLatin1Char('\n'))) + 1;
        const int drawn = QFontMetrics(font)
                              .boundingRect(QRect(0, 0, 1 << 20, 1 << 28), Qt::AlignLeft | Qt::AlignTop, text)
                              .height();
        return std::max(heightOf(lines, font), drawn);
    });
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
    // The sizes of the run: a page's tiles ask for the same texts at the same
    // widths every time the page is shown.
    static QHash<FittedSizeKey, int> known;
    return keptOrMeasured(known, FittedSizeKey{text, font, width, maxLines, maxHeight, largest, smallest},
                          [&] { return measureFittingPixelSize(text, font, width, maxLines, maxHeight, largest, smallest); });
}

int TextFit::measureFittingPixelSize(const QString& text, const QFont& font, int width, int maxLines, int maxHeight,
                                     int largest, int smallest)
{
    smallest = std::max(1, smallest);
    largest = std::max(smallest, largest);
    const QString prepared = prepare(text);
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
        // Laid out one line beyond the most that can fit: a text that gets
        // that far does not fit, and the lines after it do not matter.
        const int most = std::min(std::max(1, maxLines), maxHeight > 0 ? linesWithin(maxHeight, candidate) : ALL_LINES);
        const QList<Span> spans =
            breakLines(prepared, candidate, width, true, most < ALL_LINES ? most + 1 : ALL_LINES);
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
