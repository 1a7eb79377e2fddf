#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace Vantel::Pagora::Viewer::Skins {

// How a plain text breaks into the lines of a label of a given width: at
// word boundaries, inside a word that is wider than a line, and at the
// text's own line breaks. Skins use it to measure labels and to show a text
// on a limited number of lines.
class TextFit final
{
public:
    TextFit() = delete;

    // The lines, each without its surrounding blanks; none for the empty
    // text. A width of 0 or less breaks only at the text's own line breaks.
    static QStringList lines(const QString& text, const QFont& font, int width);
    static int lineCount(const QString& text, const QFont& font, int width);
    // At most maxLines (at least 1) of those lines joined by "\n"; when the
    // text needs more, the last line shown takes the rest of the text and
    // ends in an ellipsis.
    static QString fitted(const QString& text, const QFont& font, int width, int maxLines);
    // The width of the widest of the lines (a text fitted as above), in pixels.
    static int widthOf(const QString& fittedText, const QFont& font);
    // The height of that many lines.
    static int heightOf(int lineCount, const QFont& font);
};

} // namespace Vantel::Pagora::Viewer::Skins
