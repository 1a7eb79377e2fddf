/*
 * Finds a character's format by walking its block's fragments; a position in no fragment, such as
 * the end of a block, gives a default format.
 */
#pragma once

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

namespace Vantel::Tests {

// The format of the character at `position`.
inline QTextCharFormat formatAt(const QTextDocument& document, int position)
{
    const QTextBlock block = document.findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.contains(position))
            return fragment.charFormat();
    }
    return {};
}

} // namespace Vantel::Tests
