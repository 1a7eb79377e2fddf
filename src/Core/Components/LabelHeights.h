#pragma once

#include <QFont>
#include <QHash>
#include <QHashFunctions>
#include <QMargins>
#include <QMovie>
#include <QPicture>
#include <QPixmap>
#include <QLabel>
#include <QString>

namespace Vantel::Core::Components {

// The heights of a word-wrapped label by width. A label shapes its whole
// text on every heightForWidth call, and a page layout asks for the same
// widths again and again (the wrapper, the size hint, the layout): the
// heights are kept while the label's text, font and margins stay the same.
class LabelHeights
{
public:
    int heightForWidth(const QLabel* label, int width) const
    {
        const QMargins margins = label->contentsMargins();
        if (label->text() != _Text || label->font() != _Font || margins != _Margins
            || label->wordWrap() != _WordWrap) {
            _Text = label->text();
            _Font = label->font();
            _Margins = margins;
            _WordWrap = label->wordWrap();
            _Heights.clear();
        }
        const auto known = _Heights.constFind(width);
        if (known != _Heights.cend())
            return *known;
        const int height = sharedHeight(label, width);
        // A window resized many times: the widths of the past go.
        if (_Heights.size() >= 32)
            _Heights.clear();
        _Heights.insert(width, height);
        return height;
    }

private:
    // The same texts come back with every visit of a page, in new labels:
    // their heights are kept for the whole run too, by everything a
    // label's height for a width depends on (GUI thread only; at most
    // SHARED_MAX entries, then it starts again).
    static constexpr int SHARED_MAX = 4096;
    struct SharedKey
    {
        QString text;
        QFont font;
        QMargins margins;
        int width = 0;
        int format = 0;
        int indent = 0;
        int frame = 0;
        bool wordWrap = false;
        bool operator==(const SharedKey& o) const
        {
            return width == o.width && format == o.format && indent == o.indent && frame == o.frame
                   && wordWrap == o.wordWrap && margins == o.margins && font == o.font && text == o.text;
        }
        friend size_t qHash(const SharedKey& k, size_t seed = 0)
        {
            return qHashMulti(seed, k.text, k.font, k.width, k.margins.left(), k.margins.top(), k.margins.right(),
                              k.margins.bottom(), k.format, k.indent, k.frame, k.wordWrap);
        }
    };
    int sharedHeight(const QLabel* label, int width) const
    {
        static QHash<SharedKey, int> shared;
        // Only a label of text is what its text says.
        if (!label->pixmap().isNull() || !label->picture().isNull() || label->movie())
            return label->heightForWidth(width);
        const SharedKey key{ _Text,          _Font,              _Margins, width, int(label->textFormat()),
                             label->indent(), label->frameWidth(), _WordWrap };
        const auto known = shared.constFind(key);
        if (known != shared.cend())
            return *known;
        const int height = label->heightForWidth(width);
        if (shared.size() >= SHARED_MAX)
            shared.clear();
        shared.insert(key, height);
        return height;
    }

    mutable QString _Text;
    mutable QFont _Font;
    mutable QMargins _Margins;
    mutable bool _WordWrap = false;
    mutable QHash<int, int> _Heights;
};

} // namespace Vantel::Core::Components
