/*
 * Turns XML text markup or HTML into rich-text documents, and markup also into plain text. Markup
 * that parses as one root element is walked by FlowBuilder, which hands each element a copy of its
 * parent's Style and writes paragraphs through a text cursor; other text goes in whole as one
 * paragraph. Inline text passes through addText, insert and put into a buffer, and that buffer
 * must be flushed before the cursor does anything else. HTML takes another path: PrepareHtml
 * rewrites line breaks and font sizes, then Qt's own HTML import fills the document.
 */
#include "TextUtil.h"

#include "Core/Utils/NumberText.h"
#include "Core/Xml/XmlElement.h"
#include "StringUtil.h"

#include <QColor>
#include <QFont>
#include <QRegularExpression>
#include <QStringList>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextList>
#include <QTextListFormat>
#include <algorithm>
#include <cmath>
#include <vector>

namespace Vantel::Pagora::Util::Lib {

using Vantel::Core::Utils::NumberText;
using Vantel::Core::Xml::XmlElement;

namespace {

// Deeper elements lose their own formatting: their text is added flat, so that
// a hostile nesting cannot exhaust the stack.
constexpr int MaxDepth = 200;

const QColor LinkColor(0x00, 0x00, 0xFF);

// Drops the namespace prefix and lowers the case, so "flow:fontSize" becomes "fontsize". The
// comparisons in this code rely on that and use lower-case names throughout.
QString localName(const char* name)
{
    const QString full = QString::fromUtf8(name);
    const qsizetype colon = full.indexOf(QLatin1Char(':'));
    return (colon < 0 ? full : full.mid(colon + 1)).toLower();
}

// A no-break space is not in this set: it counts as content and is not collapsed.
bool isMarkupBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

bool isBlankOnly(const QString& text)
{
    for (QChar c : text)
        if (!isMarkupBlank(c))
            return false;
    return true;
}

// A number attribute; none for anything that is no finite number.
std::optional<double> numberValue(const QString& value)
{
    // Blank text means no number here, whatever the conversion would make of it.
    if (value.trimmed().isEmpty())
        return std::nullopt;
    const double number = NumberText::toNumber(value);
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

// Tries hexadecimal, then a plain number, then a colour name. The number "16711680" is 0xFF0000
// and so gives red. Text that fits none of these gives none, and the caller then keeps the
// inherited colour.
std::optional<QColor> colorValue(const QString& text)
{
    const QString value = text.trimmed();
    QString hex;
    if (value.startsWith(QLatin1Char('#')))
        hex = value.mid(1);
    else if (value.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        hex = value.mid(2);
    if (!hex.isNull()) {
        // The short form doubles each digit: "f80" becomes "ff8800", which is 255, 136, 0.
        if (hex.size() == 3)
            hex = QString(hex[0]) + hex[0] + hex[1] + hex[1] + hex[2] + hex[2];
        bool ok = false;
        const uint rgb = hex.toUInt(&ok, 16);
        if (!ok || hex.size() > 8)
            return std::nullopt;
        // Just the low 24 bits are used, so with eight digits the leading byte is dropped:
        // "80FF0000" gives an opaque red.
        return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    }
    if (const auto number = numberValue(value)) {
        const std::uint32_t rgb = NumberText::toUint32(*number);
        return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    }
    const QColor named = QColor::fromString(value);
    // The alpha test turns away the name "transparent", which Qt accepts as a colour with alpha 0.
    if (named.isValid() && named.alpha() == 255)
        return named;
    return std::nullopt;
}

// The formatting in force at a place of the markup: what the element and its
// ancestors set.
struct Style
{
    QTextCharFormat chars;

    // Held as the lower-case word from the markup; beginParagraph translates it, and a word it
    // does not know leaves the alignment unset.
    QString textAlign;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    double spaceBefore = 0;
    double spaceAfter = 0;
    double startIndent = 0;
    double endIndent = 0;
    double textIndent = 0;
    double marginLeft = 0;
    double marginRight = 0;
    double marginTop = 0;
    double marginBottom = 0;
    double lineHeight = 0;
    // Tells how lineHeight is to be read: a percentage, or a fixed height. With SingleHeight the
    // number is ignored.
    int lineHeightType = QTextBlockFormat::SingleHeight;
    // Whether blanks and line breaks stay as written; otherwise runs of them collapse into one
    // blank.
    bool preserve = false;
    QString listStyleType = QStringLiteral("disc");
};

// Changes one property of the style. An unknown name or an unusable value changes nothing, so what
// was inherited from the parent stays in force. Names must already have passed through localName.
void applyAttribute(Style& style, const QString& name, const QString& value)
{
    QTextCharFormat& chars = style.chars;
    const QString word = value.trimmed().toLower();
    // The style starts as a copy of the parent's, so leaving it untouched is all that inheriting
    // takes.
    if (word == QLatin1String("inherit"))
        return;

    if (name == QLatin1String("fontfamily")) {
        QStringList families;
        // Works on the value as written, not on the lowered word, to keep the case of the names.
        // The text 'Times New Roman', Arial gives two families, the first without its quotes.
        for (QString family : value.split(QLatin1Char(','))) {
            family = family.trimmed();
            if (family.size() >= 2 && (family.startsWith(QLatin1Char('\'')) || family.startsWith(QLatin1Char('"'))))
                family = family.mid(1, family.size() - 2);
            if (!family.isEmpty())
                families << family;
        }
        if (!families.isEmpty())
            chars.setFontFamilies(families);
    } else if (name == QLatin1String("fontsize")) {
        // Rounded to whole pixels with at least 1: 12.6 gives 13, and 0.3 gives 1 instead of 0.
        // Sizes of 0 or less or above 1000 are ignored.
        if (const auto size = numberValue(value); size && *size > 0 && *size <= 1000)
            chars.setProperty(QTextFormat::FontPixelSize, std::max(1, int(std::lround(*size))));
    } else if (name == QLatin1String("fontweight")) {
        if (word == QLatin1String("bold"))
            chars.setFontWeight(QFont::Bold);
        else if (word == QLatin1String("normal"))
            chars.setFontWeight(QFont::Normal);
    } else if (name == QLatin1String("fontstyle")) {
        if (word == QLatin1String("italic"))
            chars.setFontItalic(true);
        else if (word == QLatin1String("normal"))
            chars.setFontItalic(false);
    } else if (name == QLatin1String("textdecoration")) {
        if (word == QLatin1String("underline"))
            chars.setFontUnderline(true);
        else if (word == QLatin1String("none"))
            chars.setFontUnderline(false);
    } else if (name == QLatin1String("linethrough")) {
        if (word == QLatin1String("true"))
            chars.setFontStrikeOut(true);
        else if (word == QLatin1String("false"))
            chars.setFontStrikeOut(false);
    } else if (name == QLatin1String("color")) {
        if (const auto color = colorValue(value))
            chars.setForeground(*color);
    } else if (name == QLatin1String("backgroundcolor")) {
        if (word == QLatin1String("transparent"))
            chars.clearBackground();
        else if (const auto color = colorValue(value))
            chars.setBackground(*color);
    } else if (name == QLatin1String("baselineshift")) {
        // A missing number compares unequal to 0.0, so just a real zero puts text back on the
        // baseline. Other numeric shifts are ignored.
        if (word == QLatin1String("superscript"))
            chars.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (word == QLatin1String("subscript"))
            chars.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        else if (numberValue(value) == 0.0)
            chars.setVerticalAlignment(QTextCharFormat::AlignNormal);
    } else if (name == QLatin1String("typographiccase")) {
        if (word == QLatin1String("uppercase"))
            chars.setFontCapitalization(QFont::AllUppercase);
        else if (word == QLatin1String("lowercase"))
            chars.setFontCapitalization(QFont::AllLowercase);
        else if (word == QLatin1String("capstosmallcaps") || word == QLatin1String("lowercasetosmallcaps"))
            chars.setFontCapitalization(QFont::SmallCaps);
        else if (word == QLatin1String("default"))
            chars.setFontCapitalization(QFont::MixedCase);
    } else if (name == QLatin1String("trackingright")) {
        if (const auto spacing = numberValue(value)) {
            // The spacing type goes with the value: without it Qt could read the number as a
            // percentage of the character width.
            chars.setFontLetterSpacingType(QFont::AbsoluteSpacing);
            chars.setFontLetterSpacing(*spacing);
        }
    } else if (name == QLatin1String("textalign")) {
        style.textAlign = word;
    } else if (name == QLatin1String("direction")) {
        if (word == QLatin1String("rtl"))
            style.direction = Qt::RightToLeft;
        else if (word == QLatin1String("ltr"))
            style.direction = Qt::LeftToRight;
    } else if (name == QLatin1String("whitespacecollapse")) {
        if (word == QLatin1String("preserve"))
            style.preserve = true;
        else if (word == QLatin1String("collapse"))
            style.preserve = false;
    } else if (name == QLatin1String("liststyletype")) {
        style.listStyleType = word;
    } else if (name == QLatin1String("lineheight")) {
        const QString trimmed = value.trimmed();
        // "120%" stores 120 as a proportional height, "18" stores 18 as a fixed one. Value and
        // type are set together, because a child may switch from the one kind to the other.
        if (trimmed.endsWith(QLatin1Char('%'))) {
            if (const auto percent = numberValue(trimmed.chopped(1)); percent && *percent > 0) {
                style.lineHeight = *percent;
                style.lineHeightType = QTextBlockFormat::ProportionalHeight;
            }
        } else if (const auto height = numberValue(trimmed); height && *height > 0) {
            style.lineHeight = *height;
            style.lineHeightType = QTextBlockFormat::FixedHeight;
        }
    } else {
        // The remaining lengths differ just in where they go, so the name picks the field and a
        // single step below parses the value. An unknown name leaves the pointer null.
        double* target = nullptr;
        if (name == QLatin1String("paragraphspacebefore"))
            target = &style.spaceBefore;
        else if (name == QLatin1String("paragraphspaceafter"))
            target = &style.spaceAfter;
        else if (name == QLatin1String("paragraphstartindent"))
            target = &style.startIndent;
        else if (name == QLatin1String("paragraphendindent"))
            target = &style.endIndent;
        else if (name == QLatin1String("textindent"))
            target = &style.textIndent;
        else if (name == QLatin1String("marginleft"))
            target = &style.marginLeft;
        else if (name == QLatin1String("marginright"))
            target = &style.marginRight;
        else if (name == QLatin1String("margintop"))
            target = &style.marginTop;
        else if (name == QLatin1String("marginbottom"))
            target = &style.marginBottom;
        if (target)
            if (const auto number = numberValue(value))
                *target = *number;
    }
}

void applyAttributes(Style& style, pugi::xml_node element)
{
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute())
        applyAttribute(style, localName(a.name()), QString::fromUtf8(a.value()));
}

// An unknown type falls back to a disc. For "none" the returned disc is a mere filler: the flag
// keeps beginParagraph from creating a list with it.
QTextListFormat::Style listStyle(const QString& type, bool* none)
{
    *none = false;
    if (type == QLatin1String("none")) {
        *none = true;
        return QTextListFormat::ListDisc;
    }
    if (type == QLatin1String("circle"))
        return QTextListFormat::ListCircle;
    if (type == QLatin1String("square") || type == QLatin1String("box"))
        return QTextListFormat::ListSquare;
    if (type == QLatin1String("decimal") || type == QLatin1String("decimalleadingzero"))
        return QTextListFormat::ListDecimal;
    if (type == QLatin1String("loweralpha") || type == QLatin1String("lowerlatin"))
        return QTextListFormat::ListLowerAlpha;
    if (type == QLatin1String("upperalpha") || type == QLatin1String("upperlatin"))
        return QTextListFormat::ListUpperAlpha;
    if (type == QLatin1String("lowerroman"))
        return QTextListFormat::ListLowerRoman;
    if (type == QLatin1String("upperroman"))
        return QTextListFormat::ListUpperRoman;
    return QTextListFormat::ListDisc;
}

// Writes markup into a text document, paragraph by paragraph.
class FlowBuilder
{
public:
    // The cursor starts at the beginning of the document, which must outlive the builder. One
    // builder serves one document that is still empty.
    explicit FlowBuilder(QTextDocument& document)
        : _Cursor(&document)
    {
    }

    void buildFromMarkup(pugi::xml_node root)
    {
        walkElement(root, Style(), 0);
        endParagraph();
        // The last run of text is still in the buffer at this point and would be lost without
        // this.
        flush();
    }

    void buildFromPlainText(const QString& text)
    {
        Style style;
        // Line breaks stay as line separators, so the whole text becomes one paragraph with
        // several lines.
        style.preserve = true;
        beginParagraph(style);
        addText(text, style, true);
        endParagraph();
        flush();
    }

private:
    struct ListLevel
    {
        QTextListFormat format;
        bool noMarker = false;
        // Null until the first item with a marker creates the list. The document owns it.
        QTextList* list = nullptr;
    };

    // ---- paragraphs ---------------------------------------------------------

    void beginParagraph(const Style& style)
    {
        // The text of the previous paragraph must reach the document before the cursor moves on,
        // or it would land in the new block.
        endParagraph();
        flush();

        QTextBlockFormat block;
        block.setLayoutDirection(style.direction);
        // "left" and "right" name a physical side and need AlignAbsolute, since Qt would otherwise
        // mirror them in right-to-left text. "start" and "end" are meant to follow the direction
        // and go without it.
        const QString& align = style.textAlign;
        if (align == QLatin1String("left"))
            block.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        else if (align == QLatin1String("right"))
            block.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        else if (align == QLatin1String("center"))
            block.setAlignment(Qt::AlignHCenter);
        else if (align == QLatin1String("justify"))
            block.setAlignment(Qt::AlignJustify);
        else if (align == QLatin1String("end"))
            block.setAlignment(Qt::AlignTrailing);
        else if (align == QLatin1String("start"))
            block.setAlignment(Qt::AlignLeading);

        const bool rtl = style.direction == Qt::RightToLeft;
        // Start and end indents change sides with the direction, the margins do not. With
        // marginLeft 5, startIndent 20 and no end indent the left margin is 25 in left-to-right
        // text and 5 in right-to-left text, where the 20 goes to the right.
        block.setLeftMargin(style.marginLeft + (rtl ? style.endIndent : style.startIndent));
        block.setRightMargin(style.marginRight + (rtl ? style.startIndent : style.endIndent));
        block.setTopMargin(style.marginTop + style.spaceBefore);
        block.setBottomMargin(style.marginBottom + style.spaceAfter);
        block.setTextIndent(style.textIndent);
        if (style.lineHeightType != QTextBlockFormat::SingleHeight)
            block.setLineHeight(style.lineHeight, style.lineHeightType);

        // A paragraph in a list that does not start an item (or whose list has
        // no markers) is indented like the items.
        const bool startsItem = !_Lists.empty() && _ItemPending && !_Lists.back().noMarker;
        if (!_Lists.empty() && !startsItem)
            block.setIndent(int(_Lists.size()));

        // A new document already holds one empty block. The first paragraph takes it over;
        // inserting a block instead would leave an empty line at the top.
        if (_FirstBlockUsed) {
            _Cursor.insertBlock(block, style.chars);
        } else {
            _Cursor.setBlockFormat(block);
            _Cursor.setBlockCharFormat(style.chars);
            _FirstBlockUsed = true;
        }

        // The first item creates the list from the current block, and later items of the same
        // level join it, so that their numbering runs on.
        if (startsItem) {
            ListLevel& level = _Lists.back();
            if (level.list)
                level.list->add(_Cursor.block());
            else
                level.list = _Cursor.createList(level.format);
        }
        // The marker is used up by the first paragraph of an item; a second paragraph in the same
        // item is just indented.
        _ItemPending = false;
        _ParagraphOpen = true;
        _LineHasText = false;
        _PendingBlank.reset();
    }

    void endParagraph()
    {
        _ParagraphOpen = false;
        _PendingBlank.reset();
    }

    // Opens a paragraph for text that stands outside a p element, with the style in force at that
    // place.
    void ensureParagraph(const Style& style)
    {
        if (!_ParagraphOpen)
            beginParagraph(style);
    }

    // ---- inline content -----------------------------------------------------

    void insert(const QString& text, const QTextCharFormat& format)
    {
        // Returns before the pending blank is looked at: a blank is written just when text follows
        // it, which is how trailing blanks vanish.
        if (text.isEmpty())
            return;
        if (_PendingBlank) {
            put(QStringLiteral(" "), *_PendingBlank);
            _PendingBlank.reset();
        }
        put(text, format);
        _LineHasText = true;
    }

    // Text goes into the document a run of one format at a time: each
    // insertion costs in proportion to the paragraph it goes into, so word
    // by word a long paragraph would cost its length for every word.
    void put(const QString& text, const QTextCharFormat& format)
    {
        if (!_Buffer.isEmpty() && format != _BufferFormat)
            flush();
        if (_Buffer.isEmpty())
            _BufferFormat = format;
        _Buffer += text;
    }

    // Before anything else is done at the cursor.
    void flush()
    {
        if (_Buffer.isEmpty())
            return;
        _Cursor.insertText(_Buffer, _BufferFormat);
        _Buffer.clear();
    }

    // Characters that the document would take as a paragraph or frame break
    // become line breaks or go; the paragraph structure comes from the markup.
    static QString clean(const QString& text, bool preserve)
    {
        QString result;
        result.reserve(text.size());
        // A carriage return and line feed pair counts as one break, since the return is skipped.
        // "a\r\nb" becomes "a b" when collapsing, and a, a line separator and b when preserving.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                continue;
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                result += preserve ? QChar(QChar::LineSeparator) : QChar(QLatin1Char(' '));
            else if (c == QLatin1Char('\t') && !preserve)
                result += QLatin1Char(' ');
            else if (c == QChar::ParagraphSeparator)
                result += QChar(QChar::LineSeparator);
            else if (c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1)
                continue;
            else
                result += c;
        }
        return result;
    }

    // Adds text to the open paragraph. When collapsing, a blank is held back with its format until
    // more text comes: for "a  b " the first blank goes in just before "b", the second is ignored,
    // and the last waits for the next element or is dropped at the end of the paragraph.
    void addText(const QString& raw, const Style& style, bool preserve)
    {
        const QString text = clean(raw, preserve);
        if (preserve) {
            insert(text, style.chars);
            // After a closing line break a new line begins, so collapsed text that follows must
            // not start with a blank.
            if (!text.isEmpty() && text.back() == QChar::LineSeparator)
                _LineHasText = false;
            return;
        }
        QString run;
        for (QChar c : text) {
            if (c == QLatin1Char(' ')) {
                insert(run, style.chars);
                run.clear();
                // No blank is noted at the start of a line or while another one is waiting.
                if (_LineHasText && !_PendingBlank)
                    _PendingBlank = style.chars;
            } else {
                run += c;
            }
        }
        insert(run, style.chars);
    }

    void addLineBreak(const Style& style)
    {
        ensureParagraph(style);
        // Blanks on both sides of a break disappear: the one before it is dropped here, and those
        // after it are ignored because the line has no text yet. Calling put instead of insert
        // also leaves the line marked as empty.
        _PendingBlank.reset();
        put(QString(QChar::LineSeparator), style.chars);
        _LineHasText = false;
    }

    void addTab(const Style& style)
    {
        ensureParagraph(style);
        // Through insert, so a waiting blank comes before the tab, and the tab counts as text of
        // the line.
        insert(QStringLiteral("\t"), style.chars);
    }

    // ---- walking the markup -------------------------------------------------

    void walkChildren(pugi::xml_node element, const Style& style, int depth, bool inSpan)
    {
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
            switch (child.type()) {
            case pugi::node_pcdata:
            case pugi::node_cdata: {
                const QString text = QString::fromUtf8(child.value());
                // Text of blanks alone is mostly the indentation of the markup. It is dropped
                // between paragraphs, and inside an open one unless blanks are preserved or it
                // stands in a span, where a lone blank may separate two words.
                if (isBlankOnly(text) && (!_ParagraphOpen || (!inSpan && !style.preserve)))
                    break;
                ensureParagraph(style);
                addText(text, style, style.preserve);
                break;
            }
            case pugi::node_element:
                walkElement(child, style, depth + 1);
                break;
            default:
                break;
            }
        }
    }

    void walkElement(pugi::xml_node element, const Style& parentStyle, int depth)
    {
        const QString name = localName(element.name());
        // Pictures are left out, together with whatever the element holds.
        if (name == QLatin1String("img"))
            return;
        if (name == QLatin1String("br")) {
            // Breaks and tabs take the parent's formatting; attributes of their own are not read.
            addLineBreak(parentStyle);
            return;
        }
        if (name == QLatin1String("tab")) {
            addTab(parentStyle);
            return;
        }

        // Working on a copy keeps an element's formatting from reaching its siblings or its
        // parent.
        Style style = parentStyle;
        if (name == QLatin1String("a")) {
            const pugi::xml_attribute href = element.attribute("href");
            // The link look is set before the element's own attributes are applied, so a colour or
            // textDecoration on the link itself wins over blue and underline.
            if (href) {
                style.chars.setAnchor(true);
                style.chars.setAnchorHref(QString::fromUtf8(href.value()));
                style.chars.setFontUnderline(true);
                style.chars.setForeground(LinkColor);
            }
        }
        applyAttributes(style, element);

        // The root has depth 0, so elements down to depth 200 are walked; one at depth 201 adds
        // its whole content as flat text and the recursion ends there.
        if (depth > MaxDepth) {
            addFlatText(element, style);
            return;
        }

        if (name == QLatin1String("p")) {
            beginParagraph(style);
            walkChildren(element, style, depth, false);
            endParagraph();
        } else if (name == QLatin1String("span")) {
            walkChildren(element, style, depth, true);
        } else if (name == QLatin1String("textflow") || name == QLatin1String("div")) {
            // Closing the paragraph on both sides keeps the text of the block from running
            // together with the text around it.
            endParagraph();
            walkChildren(element, style, depth, false);
            endParagraph();
        } else if (name == QLatin1String("list")) {
            endParagraph();
            ListLevel level;
            bool none = false;
            level.format.setStyle(listStyle(style.listStyleType, &none));
            // The indent equals the nesting depth once the level is pushed: 1 for an outer list, 2
            // for a list inside it. beginParagraph uses the same count for paragraphs without a
            // marker.
            level.format.setIndent(int(_Lists.size()) + 1);
            level.noMarker = none;
            _Lists.push_back(level);
            // An item may begin with a nested list. Its unused marker is put aside, so that text
            // directly in the inner list does not take it, and restored so that later text of the
            // outer item still gets it.
            const bool outerItemPending = _ItemPending;
            _ItemPending = false;
            walkChildren(element, style, depth, false);
            endParagraph();
            _Lists.pop_back();
            _ItemPending = outerItemPending;
        } else if (name == QLatin1String("li")) {
            endParagraph();
            // The marker is merely announced here; beginParagraph sets it when content arrives. An
            // item outside any list is treated as plain text.
            _ItemPending = !_Lists.empty();
            walkChildren(element, style, depth, false);
            endParagraph();
            // An item without content must not pass its marker on to the next paragraph.
            _ItemPending = false;
        } else {
            // <a>, <tcy>, <g> and unknown elements: their content in place.
            walkChildren(element, style, depth, false);
        }
    }

    // The text of an element and all its descendants, without their formatting.
    void addFlatText(pugi::xml_node element, const Style& style)
    {
        // The tree walker of pugixml runs in a loop and not by recursion, so the depth of the
        // markup costs no stack here.
        struct Collector : pugi::xml_tree_walker
        {
            QString text;
            bool for_each(pugi::xml_node& node) override
            {
                if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
                    text += QString::fromUtf8(node.value());
                return true;
            }
        } collector;
        element.traverse(collector);
        if (isBlankOnly(collector.text))
            return;
        ensureParagraph(style);
        addText(collector.text, style, style.preserve);
    }

    QTextCursor _Cursor;
    QString _Buffer;
    // Has a meaning just while the buffer holds text.
    QTextCharFormat _BufferFormat;
    bool _FirstBlockUsed = false;
    bool _ParagraphOpen = false;
    // Whether the current line has content; until then blanks are dropped as leading ones.
    bool _LineHasText = false;
    bool _ItemPending = false;
    // A collapsed blank seen but not yet written, kept with the format it had in the markup.
    std::optional<QTextCharFormat> _PendingBlank;
    // The open lists, innermost last; the size is the nesting depth.
    std::vector<ListLevel> _Lists;
};

// The root element of well-formed markup: one element at the top level and no
// text around it. A null handle otherwise.
XmlElement parseMarkup(const QString& markup)
{
    // A quick look at both ends comes before the parser: "a < b" is turned down here and shown as
    // plain text. The first trim lets a byte order mark after leading blanks be found too.
    QStringView text = QStringView(markup).trimmed();
    if (text.startsWith(QChar(0xFEFF)))
        text = text.mid(1).trimmed();
    if (!text.startsWith(QLatin1Char('<')) || !text.endsWith(QLatin1Char('>')))
        return {};
    XmlElement root = XmlElement::parse(markup, {true});
    if (!root)
        return {};
    // Looks at everything on the top level, because the parser may accept several roots. Two
    // elements side by side, or text between them, make the whole input plain text; comments and
    // declarations do not count.
    int elements = 0;
    for (pugi::xml_node node = root.node().root().first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element)
            ++elements;
        else if ((node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
                 && !isBlankOnly(QString::fromUtf8(node.value())))
            return {};
    }
    if (elements != 1)
        return {};
    return root;
}

} // namespace

// Returns a document in every case: an empty one for empty input, and the input as written when it
// is no usable markup. No resolver is set, so the document gets no outside resources.
std::unique_ptr<QTextDocument> TextUtil::ConvertMarkupToTextFlow(const std::optional<QString>& markup)
{
    std::unique_ptr<QTextDocument> document = std::make_unique<TextFlowDocument>();
    if (StringUtil::IsNullOrEmpty(markup))
        return document;

    FlowBuilder builder(*document);
    if (const XmlElement root = parseMarkup(*markup))
        builder.buildFromMarkup(root.node());
    else
        builder.buildFromPlainText(*markup);
    return document;
}

std::optional<QString> TextUtil::ConvertMarkupToPlainText(const std::optional<QString>& markup)
{
    // Empty input gives none here, whereas the conversion to a document gives an empty document.
    if (StringUtil::IsNullOrEmpty(markup))
        return std::nullopt;
    const std::unique_ptr<QTextDocument> document = ConvertMarkupToTextFlow(markup);
    QStringList paragraphs;
    // Reading the blocks back gives the text after collapsing, one block per paragraph. List
    // markers are drawn by the layout and are no part of the block text.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        paragraphs << block.text();
    QString text = paragraphs.join(QLatin1Char('\n'));
    // Line breaks within a paragraph also become line feeds, so the result no longer tells them
    // from paragraph ends.
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

std::unique_ptr<QTextDocument> TextUtil::ConvertHtmlToTextFlow(const std::optional<QString>& html,
                                                               TextFlowDocument::ResourceResolver resolver)
{
    auto document = std::make_unique<TextFlowDocument>();
    // Set before the HTML, since a style sheet may be asked for while the text is being imported.
    document->setResourceResolver(std::move(resolver));
    if (StringUtil::IsNullOrEmpty(html))
        return document;
    document->setHtml(PrepareHtml(*html));
    return document;
}

// Rewrites HTML in one pass before Qt imports it. Line breaks in the text between tags become br
// tags, because HTML would collapse them into blanks; the tags themselves are copied, except for
// the size of a font. The position moves forward in each round, so broken markup ends the loop as
// well.
QString TextUtil::PrepareHtml(const QString& html)
{
    QString result;
    result.reserve(html.size() + 16);
    QString segment; // text between two tags
    int pre = 0;
    auto flushSegment = [&] {
        // Inside pre the breaks already count. Between tags, blank-only text is mere layout of the
        // source and must not turn into empty lines.
        if (pre > 0 || isBlankOnly(segment)) {
            result += segment;
        } else {
            for (qsizetype i = 0; i < segment.size(); ++i) {
                const QChar c = segment[i];
                if (c == QLatin1Char('\r') && i + 1 < segment.size() && segment[i + 1] == QLatin1Char('\n'))
                    continue;
                if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                    result += QLatin1String("<br/>");
                else
                    result += c;
            }
        }
        segment.clear();
    };
    qsizetype i = 0;
    const qsizetype n = html.size();
    while (i < n) {
        const QChar c = html[i];
        if (c != QLatin1Char('<')) {
            segment += c;
            ++i;
            continue;
        }
        // Text before the tag is written out first, while pre still has the value that applies to
        // it.
        flushSegment();
        if (QStringView(html).mid(i).startsWith(QLatin1String("<!--"))) {
            // Comments are copied whole, so quotes and ">" inside them are not taken for parts of
            // a tag. One that is not closed runs to the end.
            const qsizetype end = html.indexOf(QLatin1String("-->"), i + 4);
            const qsizetype stop = end < 0 ? n : end + 3;
            result += QStringView(html).mid(i, stop - i);
            i = stop;
            continue;
        }
        // A tag: up to the ">" that is not inside a quoted attribute value.
        qsizetype j = i + 1;
        // The open quote character, or null outside quotes. A title attribute holding "x>y" thus
        // does not end its tag early, and an apostrophe within double quotes is ordinary text.
        QChar quote;
        while (j < n) {
            const QChar t = html[j];
            if (!quote.isNull()) {
                if (t == quote)
                    quote = QChar();
            } else if (t == QLatin1Char('"') || t == QLatin1Char('\'')) {
                quote = t;
            } else if (t == QLatin1Char('>')) {
                break;
            }
            ++j;
        }
        // A tag without its ">" takes the rest of the text.
        const qsizetype stop = j < n ? j + 1 : n;
        const QStringView tag = QStringView(html).mid(i, stop - i);
        QString name;
        // Skips "<" or "</" and reads letters and digits, so opening and closing tags yield the
        // same lower-case name.
        for (qsizetype k = tag.startsWith(QLatin1String("</")) ? 2 : 1; k < tag.size() && tag[k].isLetterOrNumber(); ++k)
            name += tag[k].toLower();
        // Counts nested pre elements; the lower bound of 0 keeps a stray closing tag from
        // cancelling the next opening one.
        if (name == QLatin1String("pre"))
            pre = std::max(0, pre + (tag.startsWith(QLatin1String("</")) ? -1 : 1));
        if (name == QLatin1String("font") && !tag.startsWith(QLatin1String("</"))) {
            // The text fields' size of a font is in pixels ("+1" and "-1" stay relative).
            static const QRegularExpression size(QStringLiteral("\\bsize\\s*=\\s*([\"']?)(\\d{1,4})\\1"),
                                                 QRegularExpression::CaseInsensitiveOption);
            // size="14" becomes style="font-size:14px". The pattern wants a digit straight after
            // the optional quote, so a sign keeps it from matching, and the closing quote must
            // equal the opening one.
            QString rewritten = tag.toString();
            rewritten.replace(size, QStringLiteral("style=\"font-size:\\2px\""));
            result += rewritten;
            i = stop;
            continue;
        }
        result += tag;
        i = stop;
    }
    // Text after the last tag has met no tag that would have written it out.
    flushSegment();
    return result;
}

} // namespace Vantel::Pagora::Util::Lib
