#pragma once

#include "TextFlowDocument.h"

#include <QString>
#include <QTextDocument>
#include <memory>
#include <optional>

namespace Vantel::Pagora::Util::Lib {

// Rich text in the layout engine's own XML markup, turned into a text flow
// (a Qt text document) or into plain text.
//
// The markup: a root <TextFlow> (with or without the namespace
// "http://ns.adobe.com/textLayout/2008" or a prefix) holding <div>, <p>,
// <list>/<li>; paragraphs hold text, <span>, <a href="...">, <br/> and <tab/>.
// Formatting attributes may stand on any element and are inherited down the
// tree: fontFamily, fontSize (pixels), fontWeight, fontStyle, textDecoration,
// lineThrough, color and backgroundColor ("#RRGGBB", "0xRRGGBB", a number or a
// colour name; "transparent"), baselineShift (superscript/subscript),
// typographicCase, trackingRight, textAlign (left, right, center, justify,
// start, end), direction, paragraphSpaceBefore/After, paragraphStartIndent/
// EndIndent, textIndent, marginLeft/Right/Top/Bottom, lineHeight (pixels or
// "120%"), listStyleType and whiteSpaceCollapse ("collapse", the default, or
// "preserve"). The value "inherit" keeps the inherited one; unknown elements
// are transparent (their content is kept) and unknown attributes are ignored.
//
// White space: with "collapse", line feeds and tabs in the text become blanks,
// runs of blanks become one, and blanks at the start and end of a line are
// dropped; text of white space only that stands directly in a paragraph, link
// or container (not in a <span>) is dropped. With "preserve" the text is kept
// as it is, a line feed becoming a line break.
//
// Nothing is ever loaded: images (<img>) are dropped, and a link only marks its
// text as an anchor with its address (QTextCharFormat::anchorHref), shown
// underlined in blue unless the markup says otherwise.
//
// A text that is not well-formed markup is taken as plain text: the whole text
// as one paragraph, its line feeds as line breaks. Nothing here throws.
//
// The documents made here are TextFlowDocuments: whatever the text names,
// they load no resource by themselves.
class TextUtil
{
public:
    TextUtil() = delete;

    // The text flow of the markup; an empty document when the markup is empty
    // by StringUtil::IsNullOrEmpty.
    static std::unique_ptr<QTextDocument> ConvertMarkupToTextFlow(const std::optional<QString>& markup);

    // None when the markup is empty by StringUtil::IsNullOrEmpty; otherwise
    // the text of ConvertMarkupToTextFlow: paragraphs separated by "\n", a line
    // break written as "\n", every other character as it is.
    static std::optional<QString> ConvertMarkupToPlainText(const std::optional<QString>& markup);

    // The text flow of a text in the HTML of text fields, imported by the
    // document's HTML reader (an empty document for a text empty by
    // StringUtil::IsNullOrEmpty). As in the text fields of the original
    // player, a line break in the text between two tags breaks the line,
    // while white space alone between two tags is only layout of the source.
    // Scripts, style sheets, pictures and other resources named by the text
    // are asked of the resolver (pictures when they are laid out), and of
    // nothing else; without a resolver nothing is loaded.
    static std::unique_ptr<QTextDocument> ConvertHtmlToTextFlow(const std::optional<QString>& html,
                                                               TextFlowDocument::ResourceResolver resolver = {});

    // The HTML as handed to the document's reader: line breaks in the text
    // (outside tags, comments and <pre>) become <br/>, and the size of a
    // <font> given as a plain number is taken as pixels, as the text fields
    // of the original player do.
    static QString PrepareHtml(const QString& html);
};

} // namespace Vantel::Pagora::Util::Lib
