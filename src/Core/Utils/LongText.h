#pragma once

#include <QString>

class QTextDocument;

namespace Vantel::Core::Utils {

// Texts from outside (the service, its string tables, settings) can be of any
// length, and so can their words. What a label lays out costs in proportion
// to the text, and for a word longer than a line the text layout's breaking
// anywhere costs in proportion to the word for every line. These helpers
// keep both bounded (static, no state).
class LongText
{
public:
    LongText() = delete;

    // Far more than any label, title or button shows on its few lines.
    static constexpr qsizetype SHOWN_LENGTH = 2000;
    // A run without a break opportunity that long is far wider than any
    // line (a long address is shorter).
    static constexpr qsizetype LONGEST_RUN = 1000;

    // The text as it stands when it is at most maxLength (at least 1)
    // characters long. Otherwise its start, cut between two characters
    // (never inside a character made of several code units or marks),
    // without the blanks at the cut, and an ellipsis: at most maxLength
    // characters in all. Costs in proportion to maxLength, not to the text.
    static QString cut(const QString& text, qsizetype maxLength = SHOWN_LENGTH);

    // Puts a break opportunity (a zero-width space) after every character
    // of each run of the document that has none for more than LONGEST_RUN
    // characters, keeping the run's formats, pictures and links. Such a run
    // then breaks at the end of each line as the layout would break it
    // anywhere, except that its first piece fills up the line before it
    // instead of starting a line of its own; laying it out costs in
    // proportion to its length instead of for every line to the run's end.
    // Runs no longer than that stay as they are.
    static void makeBreakable(QTextDocument& document);
};

} // namespace Vantel::Core::Utils
