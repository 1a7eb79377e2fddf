#pragma once

#include <QFont>
#include <QHash>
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
        const int height = label->heightForWidth(width);
        // A window resized many times: the widths of the past go.
        if (_Heights.size() >= 32)
            _Heights.clear();
        _Heights.insert(width, height);
        return height;
    }

private:
    mutable QString _Text;
    mutable QFont _Font;
    mutable QMargins _Margins;
    mutable bool _WordWrap = false;
    mutable QHash<int, int> _Heights;
};

} // namespace Vantel::Core::Components
