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

QList<Span> breakLines(const QString& text, const QFont& font, int width)
{
    QList<Span> result;
    if (text.isEmpty())
        return result;
    QTextOption option;
    option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::ManualWrap);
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

QString TextFit::fitted(const QString& text, const QFont& font, int width, int maxLines)
{
    maxLines = std::max(1, maxLines);
    const QString prepared = withLineSeparators(text);
    const QList<Span> spans = breakLines(prepared, font, width);
    const QFontMetrics metrics(font);
    QStringList shown;
    for (const Span& span : spans) {
        if (int(shown.size()) == maxLines - 1 && int(spans.size()) > maxLines) {
            const QString rest = oneLine(prepared.mid(span.start));
            shown.append(width > 0 ? metrics.elidedText(rest, Qt::ElideRight, width) : rest);
            break;
        }
        shown.append(prepared.mid(span.start, span.length).trimmed());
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
    const QFontMetrics metrics(font);
    return metrics.height() + (lineCount - 1) * metrics.lineSpacing();
}

} // namespace Vantel::Pagora::Viewer::Skins
