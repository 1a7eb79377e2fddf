#include "LongText.h"

#include <QList>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace Vantel::Core::Utils {

namespace {

constexpr QChar ELLIPSIS(0x2026);
constexpr QChar ZERO_WIDTH_SPACE(0x200B);

// The runs of the text between two break opportunities, without the blanks
// before the next one, that are longer than `longest`, as [start, end) pairs.
QList<std::pair<qsizetype, qsizetype>> longRuns(const QString& text, qsizetype longest)
{
    QList<std::pair<qsizetype, qsizetype>> runs;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype previous = 0;
    for (qsizetype at = breaks.toNextBoundary(); at > 0; at = breaks.toNextBoundary()) {
        qsizetype end = at;
        while (end > previous && text.at(end - 1).isSpace())
            --end;
        if (end - previous > longest)
            runs.append({previous, end});
        previous = at;
    }
    return runs;
}

// Each character of the text followed by a zero-width space.
QString withBreakAfterEachCharacter(const QString& text)
{
    QString result;
    result.reserve(text.size() * 2);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype from = 0;
    for (qsizetype to = characters.toNextBoundary(); to > 0; to = characters.toNextBoundary()) {
        result.append(QStringView(text).mid(from, to - from));
        result.append(ZERO_WIDTH_SPACE);
        from = to;
    }
    return result;
}

} // namespace

QString LongText::cut(const QString& text, qsizetype maxLength)
{
    maxLength = std::max<qsizetype>(1, maxLength);
    if (text.size() <= maxLength)
        return text;
    // Room for the ellipsis; the finder sees no further than the character
    // after the cut, which is all it needs to tell a boundary there.
    qsizetype end = maxLength - 1;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text.constData(), end + 1);
    characters.setPosition(end);
    if (!characters.isAtBoundary())
        end = std::max<qsizetype>(0, characters.toPreviousBoundary());
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end) + ELLIPSIS;
}

void LongText::makeBreakable(QTextDocument& document)
{
    struct Edit
    {
        int position;
        int length;
        QString text;
        QTextCharFormat format;
    };
    QList<Edit> edits;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.length() <= LONGEST_RUN)
            continue;
        const QString text = block.text();
        const QList<std::pair<qsizetype, qsizetype>> runs = longRuns(text, LONGEST_RUN);
        if (runs.isEmpty())
            continue;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // Pictures and other objects stay as they are.
            if (format.objectType() != QTextFormat::NoObject || format.isImageFormat())
                continue;
            const qsizetype from = fragment.position() - block.position();
            const qsizetype to = from + fragment.length();
            for (const auto& [start, end] : runs) {
                const qsizetype first = std::max(from, start);
                const qsizetype last = std::min(to, end);
                if (first < last)
                    edits.append({int(block.position() + first), int(last - first),
                                  withBreakAfterEachCharacter(text.mid(first, last - first)), format});
            }
        }
    }
    // From the end, so that the positions still ahead stay true.
    QTextCursor cursor(&document);
    for (auto it = edits.crbegin(); it != edits.crend(); ++it) {
        cursor.setPosition(it->position);
        cursor.setPosition(it->position + it->length, QTextCursor::KeepAnchor);
        cursor.insertText(it->text, it->format);
    }
}

} // namespace Vantel::Core::Utils
