#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <limits>

namespace Vantel::Pagora::Viewer::Skins {

// How a plain text breaks into the lines of a label of a given width: at
// word boundaries, inside a word that is wider than a line, and at the
// text's own line breaks. Skins use it to measure labels and to show a text
// on a limited number of lines.
//
// Every text is first cut to what a label can show (Core::Utils::LongText::
// cut: a text longer than that ends in an ellipsis there), and no text is
// laid out further than the lines asked for, so that the cost of a text from
// outside stays bounded whatever its length.
class TextFit final
{
public:
    TextFit() = delete;

    // The lines, each without its surrounding blanks; none for the empty
    // text. A width of 0 or less breaks only at the text's own line breaks.
    static QStringList lines(const QString& text, const QFont& font, int width);
    // How many of those lines there are, counting no further than atMost.
    static int lineCount(const QString& text, const QFont& font, int width,
                         int atMost = std::numeric_limits<int>::max());
    // At most maxLines (at least 1) of those lines joined by "\n"; when the
    // text needs more, the last line shown takes the rest of the text and
    // ends in an ellipsis. Without breakInsideWords the lines break only
    // between words, and a word wider than a line ends in an ellipsis.
    static QString fitted(const QString& text, const QFont& font, int width, int maxLines,
                          bool breakInsideWords = true);
    // The width of the widest of the lines (a text fitted as above), in pixels.
    static int widthOf(const QString& fittedText, const QFont& font);
    // The height of that many lines.
    static int heightOf(int lineCount, const QFont& font);
    // The height a label needs for the text (fitted as above): that of its
    // lines, more where a character of another font is taller; 0 for "".
    static int heightOfText(const QString& fittedText, const QFont& font);
    // The largest pixel size from `largest` down to `smallest` at which the
    // text fits the width with its lines breaking only at blanks, hyphens and
    // its own line breaks, on at most
    // maxLines lines no taller together than maxHeight (0 or less: any
    // height); `smallest` when no size fits. The font gives the family.
    // Kept for the run by its arguments (the font by all it names).
    static int fittingPixelSize(const QString& text, const QFont& font, int width, int maxLines, int maxHeight,
                                int largest, int smallest);
    // The font at that pixel size (at least 1).
    static QFont atPixelSize(const QFont& font, int pixels);

private:
    static QString measureFitted(const QString& text, const QFont& font, int width, int maxLines,
                                 bool breakInsideWords);
    static int measureFittingPixelSize(const QString& text, const QFont& font, int width, int maxLines,
                                       int maxHeight, int largest, int smallest);
};

} // namespace Vantel::Pagora::Viewer::Skins
