/*
 * Checks TextUtil's two conversions of TextFlow markup: ConvertMarkupToPlainText, which maps an
 * optional string to an optional string, and ConvertMarkupToTextFlow, which builds a
 * QTextDocument. The plain text cases are table rows of markup and expected text. The document
 * cases build a small flow, look up a piece of its text and compare the character, block or list
 * format found there. No state is shared between the test slots, so they can run alone or in any
 * order.
 */
#include "Support/TextFormat.h"
#include "Util/Lib/TextUtil.h"

#include <QtTest>

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextList>

using namespace Vantel::Pagora::Util::Lib;

using OptText = std::optional<QString>;
using Vantel::Tests::formatAt;
// QTest stores table cells by metatype, so addColumn and QFETCH need this type declared. The macro
// has to stay at global scope and ahead of its first use in a column.
Q_DECLARE_METATYPE(OptText)

namespace {

// The leading blank lets this follow the tag name directly.
const QString Ns = QStringLiteral(" xmlns=\"http://ns.adobe.com/textLayout/2008\"");

// Wraps content in a root element with the namespace. Both arguments go in unescaped, so content
// must already be valid markup and attributes must start with a blank of its own.
QString flow(const QString& content, const QString& attributes = QString())
{
    return QStringLiteral("<TextFlow") + Ns + attributes + QLatin1Char('>') + content + QStringLiteral("</TextFlow>");
}

// Gives the position just before the first match, or -1 if there is none. QTextDocument::find
// ignores case by default, so the text looked for must be unique in the document regardless of
// case.
int positionOf(const QTextDocument& document, const QString& text)
{
    const QTextCursor found = document.find(text);
    return found.isNull() ? -1 : found.selectionStart();
}

} // namespace

// QTest calls each private slot as a test and pairs a slot with its _data slot by name, so the two
// must be renamed together.
class TestTextUtil : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plainText_data()
    {
        // Column names and types must match the QFETCH calls in plainText().
        QTest::addColumn<OptText>("markup");
        QTest::addColumn<OptText>("text");

        QTest::newRow("none") << OptText() << OptText();
        // This optional holds a value, a null string, yet the expected result is no value at all.
        QTest::newRow("empty") << OptText(QString()) << OptText();
        QTest::newRow("one blank") << OptText(QStringLiteral(" ")) << OptText();
        // A well-formed flow without content gives an empty string, not a missing value. Callers
        // can tell the two apart.
        QTest::newRow("empty flow") << OptText(flow(QString())) << OptText(QString());

        // Not well-formed: the text as it is, in one paragraph.
        QTest::newRow("plain") << OptText(QStringLiteral("Hello world")) << OptText(QStringLiteral("Hello world"));
        // Only a single blank counts as no text. Two blanks are ordinary plain text and come back
        // uncollapsed.
        QTest::newRow("two blanks") << OptText(QStringLiteral("  ")) << OptText(QStringLiteral("  "));
        // Line ends are normalised even when the text isn't markup: "\r\n" becomes "\n".
        QTest::newRow("plain lines") << OptText(QStringLiteral("a\r\nb\nc")) << OptText(QStringLiteral("a\nb\nc"));
        QTest::newRow("ampersand") << OptText(QStringLiteral("a < b & c")) << OptText(QStringLiteral("a < b & c"));
        // The parser has already met a valid start tag when it fails here. Nothing of that partial
        // parse may show: the result is the whole input, tag included.
        QTest::newRow("unclosed") << OptText(QStringLiteral("<p>open")) << OptText(QStringLiteral("<p>open"));
        QTest::newRow("text before element") << OptText(QStringLiteral("Hi <b>x</b>"))
                                             << OptText(QStringLiteral("Hi <b>x</b>"));
        QTest::newRow("two roots") << OptText(QStringLiteral("<p>a</p><p>b</p>"))
                                   << OptText(QStringLiteral("<p>a</p><p>b</p>"));

        // Markup.
        QTest::newRow("paragraphs") << OptText(flow(QStringLiteral("<p><span>Hello</span></p><p>World</p>")))
                                    << OptText(QStringLiteral("Hello\nWorld"));
        // Line breaks and indentation between elements give no text, and the div adds no line of
        // its own. The root has no namespace here, so none is required.
        QTest::newRow("indented markup")
            << OptText(QStringLiteral("<TextFlow>\n  <p>\n    <span>Hello</span>\n  </p>\n  <div>\n    <p>World</p>\n"
                                      "  </div>\n</TextFlow>\n"))
            << OptText(QStringLiteral("Hello\nWorld"));
        QTest::newRow("blanks collapse") << OptText(flow(QStringLiteral("<p><span>  a \n\t b  </span></p>")))
                                         << OptText(QStringLiteral("a b"));
        // Collapsing runs across span borders: "a " followed by " b" gives one blank, not two.
        QTest::newRow("blanks across spans") << OptText(flow(QStringLiteral("<p><span>a </span><span> b</span></p>")))
                                             << OptText(QStringLiteral("a b"));
        // A blank that is the whole content of a span counts as text, unlike the blank between
        // spans in the next row.
        QTest::newRow("blank span kept") << OptText(flow(QStringLiteral("<p><span>a</span><span> </span><span>b</span></p>")))
                                         << OptText(QStringLiteral("a b"));
        QTest::newRow("blank between spans dropped")
            << OptText(flow(QStringLiteral("<p><span>a</span> <span>b</span></p>"))) << OptText(QStringLiteral("ab"));
        QTest::newRow("text and span") << OptText(flow(QStringLiteral("<p>Hello <span>you</span></p>")))
                                       << OptText(QStringLiteral("Hello you"));
        // With preserve, leading blanks and the line break stay, and so does the blank between the
        // spans that is dropped by default.
        QTest::newRow("preserve")
            << OptText(flow(QStringLiteral("<p><span>  a\n b</span> <span>c</span></p>"),
                            QStringLiteral(" whiteSpaceCollapse=\"preserve\"")))
            << OptText(QStringLiteral("  a\n b c"));
        // Blanks on both sides of the break are removed, so "one " and " two" meet at a bare
        // newline.
        QTest::newRow("line break") << OptText(flow(QStringLiteral("<p>one <br/> two</p>")))
                                    << OptText(QStringLiteral("one\ntwo"));
        QTest::newRow("tab") << OptText(flow(QStringLiteral("<p>a<tab/>b</p>"))) << OptText(QStringLiteral("a\tb"));
        QTest::newRow("image dropped")
            << OptText(flow(QStringLiteral("<p>a<img source=\"http://127.0.0.1:1/x.png\"/>b</p>")))
            << OptText(QStringLiteral("ab"));
        QTest::newRow("link") << OptText(flow(QStringLiteral("<p>see <a href=\"http://x.test/\">here</a></p>")))
                              << OptText(QStringLiteral("see here"));
        // Bare text in a list item forms a paragraph just as a p element does. No marker appears
        // in the plain text.
        QTest::newRow("list") << OptText(flow(QStringLiteral("<list><li><p>one</p></li><li>two</li></list><p>end</p>")))
                              << OptText(QStringLiteral("one\ntwo\nend"));
        // Text and spans directly under the root gather into one paragraph, which ends where the p
        // starts.
        QTest::newRow("loose text") << OptText(flow(QStringLiteral("loose <span>text</span><p>p</p>")))
                                    << OptText(QStringLiteral("loose text\np"));
        QTest::newRow("root paragraph") << OptText(QStringLiteral("<p>Just this</p>"))
                                        << OptText(QStringLiteral("Just this"));
        QTest::newRow("unknown element") << OptText(QStringLiteral("<b>bold</b>")) << OptText(QStringLiteral("bold"));
        QTest::newRow("prefixed names")
            << OptText(QStringLiteral("<flow:TextFlow xmlns:flow=\"http://ns.adobe.com/textLayout/2008\">"
                                      "<flow:p><flow:span>x</flow:span></flow:p></flow:TextFlow>"))
            << OptText(QStringLiteral("x"));
        // The no-break space must survive as itself. QTextDocument::toPlainText() turns it into an
        // ordinary blank, so that call alone can't satisfy this row.
        QTest::newRow("entities") << OptText(flow(QStringLiteral("<p>a &amp; b &lt;c&gt;&#160;d</p>")))
                                  << OptText(QStringLiteral("a & b <c>\u00A0d"));
        // CDATA content is literal text and must not be parsed a second time as markup.
        QTest::newRow("cdata") << OptText(flow(QStringLiteral("<p><![CDATA[<b>x</b>]]></p>")))
                               << OptText(QStringLiteral("<b>x</b>"));
        QTest::newRow("comment") << OptText(flow(QStringLiteral("<p>a<!-- note -->b</p>")))
                                 << OptText(QStringLiteral("ab"));
        // U+2029 is the character Qt uses between paragraphs, so in text it comes out as a
        // newline.
        QTest::newRow("paragraph separator char") << OptText(flow(QStringLiteral("<p>a&#x2029;b</p>")))
                                                  << OptText(QStringLiteral("a\nb"));
        QTest::newRow("declaration") << OptText(QStringLiteral("<?xml version=\"1.0\"?>\n<TextFlow><p>x</p></TextFlow>"))
                                     << OptText(QStringLiteral("x"));
        // Empty paragraphs count in both spellings: "", "b" and "" joined by newlines give
        // "\nb\n".
        QTest::newRow("empty paragraphs") << OptText(flow(QStringLiteral("<p/><p>b</p><p></p>")))
                                          << OptText(QStringLiteral("\nb\n"));
    }
    void plainText()
    {
        QFETCH(OptText, markup);
        QFETCH(OptText, text);
        QCOMPARE(TextUtil::ConvertMarkupToPlainText(markup), text);
    }

    // Passes whether the entity is dropped or the input is returned as plain text. What matters is
    // that no content of the named file reaches the result.
    void externalEntityIsNeverLoaded()
    {
        const QString markup = QStringLiteral("<!DOCTYPE TextFlow [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                                              "<TextFlow><p>&e;</p></TextFlow>");
        const OptText text = TextUtil::ConvertMarkupToPlainText(markup);
        // QVERIFY returns from the slot on failure, which protects the dereferences below.
        QVERIFY(text);
        QVERIFY2(!text->contains(QLatin1String("root:")), qPrintable(*text));
    }

    void emptyMarkupGivesEmptyDocument()
    {
        const auto document = TextUtil::ConvertMarkupToTextFlow(std::nullopt);
        QVERIFY(document);
        QVERIFY(document->isEmpty());
        // An empty QTextDocument still has one block, so one is the count for no content.
        QCOMPARE(document->blockCount(), 1);
    }

    void plainTextIsOneParagraph()
    {
        const auto document = TextUtil::ConvertMarkupToTextFlow(QStringLiteral("line one\nline two <oops"));
        // toPlainText() writes a newline for a line separator and for a paragraph border alike.
        // Only the block count shows that the text stayed in one paragraph.
        QCOMPARE(document->blockCount(), 1);
        QCOMPARE(document->toPlainText(), QStringLiteral("line one\nline two <oops"));
    }

    // Each span holds one letter that occurs once in the document, ignoring case, so positionOf()
    // finds exactly the span under test.
    void characterFormats()
    {
        const auto document = TextUtil::ConvertMarkupToTextFlow(flow(
            QStringLiteral("<p>"
                           "<span fontWeight=\"bold\">B</span>"
                           "<span fontStyle=\"italic\" textDecoration=\"underline\">I</span>"
                           "<span lineThrough=\"true\" color=\"0x00FF00\" backgroundColor=\"#0000ff\">S</span>"
                           "<span fontFamily=\"'Times New Roman', serif\" fontSize=\"inherit\">T</span>"
                           "<span baselineShift=\"superscript\" color=\"red\">U</span>"
                           "</p>"
                           "<div color=\"#abc\" fontSize=\"20\"><p fontWeight=\"bold\"><span fontWeight=\"normal\">D</span></p></div>"),
            QStringLiteral(" fontFamily=\"Arial\" fontSize=\"14\" color=\"#112233\"")));
        // One block for each p; the div only passes its attributes down.
        QCOMPARE(document->blockCount(), 2);

        const QTextCharFormat b = formatAt(*document, positionOf(*document, QStringLiteral("B")));
        QCOMPARE(b.fontWeight(), int(QFont::Bold));
        QCOMPARE(b.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
        // Sizes are kept in pixels, so the property is read directly; fontPointSize() would not
        // report it.
        QCOMPARE(b.property(QTextFormat::FontPixelSize).toInt(), 14);
        QCOMPARE(b.foreground().color(), QColor(0x11, 0x22, 0x33));
        QVERIFY(!b.fontItalic());

        const QTextCharFormat i = formatAt(*document, positionOf(*document, QStringLiteral("I")));
        QVERIFY(i.fontItalic());
        QVERIFY(i.fontUnderline());
        // Bold belongs to the first span and must not leak into its sibling.
        QVERIFY(i.fontWeight() != QFont::Bold);
        QCOMPARE(i.foreground().color(), QColor(0x11, 0x22, 0x33));

        const QTextCharFormat s = formatAt(*document, positionOf(*document, QStringLiteral("S")));
        QVERIFY(s.fontStrikeOut());
        // Colours are accepted with a "0x" prefix as well as with "#".
        QCOMPARE(s.foreground().color(), QColor(0x00, 0xFF, 0x00));
        QCOMPARE(s.background().color(), QColor(0x00, 0x00, 0xFF));

        const QTextCharFormat t = formatAt(*document, positionOf(*document, QStringLiteral("T")));
        // The family list is split at the comma, and quotes and surrounding blanks are removed.
        QCOMPARE(t.fontFamilies().toStringList(), (QStringList{QStringLiteral("Times New Roman"), QStringLiteral("serif")}));
        // "inherit" leaves the flow's 14 in force.
        QCOMPARE(t.property(QTextFormat::FontPixelSize).toInt(), 14);
        QVERIFY(!t.hasProperty(QTextFormat::BackgroundBrush));

        const QTextCharFormat u = formatAt(*document, positionOf(*document, QStringLiteral("U")));
        QCOMPARE(u.verticalAlignment(), QTextCharFormat::AlignSuperScript);
        QCOMPARE(u.foreground().color(), QColor(Qt::red));

        // Inherited from the flow and the div, overridden on the way down.
        const QTextCharFormat d = formatAt(*document, positionOf(*document, QStringLiteral("D")));
        // Three-digit colours double each digit: #abc becomes AA BB CC.
        QCOMPARE(d.foreground().color(), QColor(0xAA, 0xBB, 0xCC));
        QCOMPARE(d.property(QTextFormat::FontPixelSize).toInt(), 20);
        QCOMPARE(d.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
        QCOMPARE(d.fontWeight(), int(QFont::Normal));
    }

    void links()
    {
        const auto document = TextUtil::ConvertMarkupToTextFlow(
            flow(QStringLiteral("<p>go <a href=\"https://example.test/page\"><span color=\"#ff0000\">there</span> now</a>"
                                " <a>plain</a></p>")));
        const QTextCharFormat there = formatAt(*document, positionOf(*document, QStringLiteral("there")));
        QVERIFY(there.isAnchor());
        QCOMPARE(there.anchorHref(), QStringLiteral("https://example.test/page"));
        // A colour set inside the link wins over the link's own blue, while the underline stays.
        QCOMPARE(there.foreground().color(), QColor(0xFF, 0x00, 0x00));
        QVERIFY(there.fontUnderline());

        const QTextCharFormat now = formatAt(*document, positionOf(*document, QStringLiteral("now")));
        QVERIFY(now.isAnchor());
        QCOMPARE(now.foreground().color(), QColor(0x00, 0x00, 0xFF));

        QVERIFY(!formatAt(*document, positionOf(*document, QStringLiteral("go"))).isAnchor());
        // Without an href, an a element is plain text, not an anchor.
        QVERIFY(!formatAt(*document, positionOf(*document, QStringLiteral("plain"))).isAnchor());
    }

    void nothingIsLoaded()
    {
        const auto document = TextUtil::ConvertMarkupToTextFlow(
            flow(QStringLiteral("<p>a<img source=\"https://example.test/x.png\" width=\"10\" height=\"10\"/>"
                                "<a href=\"https://example.test/\"><img source=\"y.png\"/>b</a></p>")));
        QCOMPARE(document->toPlainText(), QStringLiteral("ab"));
        // Walks every fragment, since an image would show as a format on a fragment rather than as
        // readable text.
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                QVERIFY(!it.fragment().charFormat().isImageFormat());
    }

    void paragraphFormats_data()
    {
        QTest::addColumn<QString>("textAlign");
        QTest::addColumn<int>("alignment");
        // AlignAbsolute keeps left on the left in right-to-left text. AlignLeading has the same
        // value as AlignLeft, so this flag is all that separates "left" from "start".
        QTest::newRow("left") << QStringLiteral("left") << int(Qt::AlignLeft | Qt::AlignAbsolute);
        QTest::newRow("right") << QStringLiteral("right") << int(Qt::AlignRight | Qt::AlignAbsolute);
        QTest::newRow("center") << QStringLiteral("center") << int(Qt::AlignHCenter);
        QTest::newRow("justify") << QStringLiteral("justify") << int(Qt::AlignJustify);
        QTest::newRow("start") << QStringLiteral("start") << int(Qt::AlignLeading);
        QTest::newRow("end") << QStringLiteral("end") << int(Qt::AlignTrailing);
    }
    void paragraphFormats()
    {
        QFETCH(QString, textAlign);
        QFETCH(int, alignment);
        // arg() replaces only %1. The percent sign in "150%" is followed by a quote, not a digit,
        // so it stays.
        const auto document = TextUtil::ConvertMarkupToTextFlow(flow(
            QStringLiteral("<div textAlign=\"%1\" paragraphSpaceBefore=\"5\" marginLeft=\"7\">"
                           "<p paragraphSpaceAfter=\"3\" textIndent=\"12\" lineHeight=\"150%\">a</p>"
                           "<p lineHeight=\"18\" paragraphSpaceBefore=\"inherit\">b</p></div>")
                .arg(textAlign)));
        QCOMPARE(document->blockCount(), 2);
        const QTextBlockFormat a = document->firstBlock().blockFormat();
        QCOMPARE(int(a.alignment()), alignment);
        QCOMPARE(a.topMargin(), 5.0);
        QCOMPARE(a.bottomMargin(), 3.0);
        QCOMPARE(a.leftMargin(), 7.0);
        QCOMPARE(a.textIndent(), 12.0);
        // A percentage gives a proportional height of 150, while the bare 18 in the second
        // paragraph gives a fixed one.
        QCOMPARE(a.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
        QCOMPARE(a.lineHeight(), 150.0);

        const QTextBlockFormat b = document->lastBlock().blockFormat();
        QCOMPARE(int(b.alignment()), alignment);
        // "inherit" takes the 5 from the div.
        QCOMPARE(b.topMargin(), 5.0);
        // The space after the first paragraph doesn't carry over to its sibling.
        QCOMPARE(b.bottomMargin(), 0.0);
        QCOMPARE(b.lineHeightType(), int(QTextBlockFormat::FixedHeight));
        QCOMPARE(b.lineHeight(), 18.0);
    }

    void lists()
    {
        const auto document = TextUtil::ConvertMarkupToTextFlow(flow(QStringLiteral(
            "<list listStyleType=\"decimal\">"
            "<li><p>one</p><p>more of one</p></li>"
            "<li>two<list><li>inner</li></list></li>"
            "</list>"
            "<p>after</p>")));
        // Blocks are numbered in document order, nested items included: one, more of one, two,
        // inner, after.
        QCOMPARE(document->blockCount(), 5);
        const QTextBlock one = document->findBlockByNumber(0);
        const QTextBlock more = document->findBlockByNumber(1);
        const QTextBlock two = document->findBlockByNumber(2);
        const QTextBlock inner = document->findBlockByNumber(3);
        const QTextBlock after = document->findBlockByNumber(4);
        QCOMPARE(inner.text(), QStringLiteral("inner"));

        QVERIFY(one.textList());
        // Compares pointers: both items must belong to the same QTextList, although an unmarked
        // paragraph lies between them.
        QCOMPARE(one.textList(), two.textList());
        QCOMPARE(one.textList()->format().style(), QTextListFormat::ListDecimal);
        // Neither the second paragraph of the first item nor the nested item is counted.
        QCOMPARE(one.textList()->count(), 2);
        // A second paragraph of an item has no marker of its own but the item's indent.
        QVERIFY(!more.textList());
        QCOMPARE(more.blockFormat().indent(), 1);

        QVERIFY(inner.textList());
        QVERIFY(inner.textList() != one.textList());
        QCOMPARE(inner.textList()->format().indent(), 2);
        // The inner list names no style and takes decimal from the outer one.
        QCOMPARE(inner.textList()->format().style(), QTextListFormat::ListDecimal);

        QVERIFY(!after.textList());
        // The indent must be back to zero once the list is closed.
        QCOMPARE(after.blockFormat().indent(), 0);
    }

    // Guards against a conversion that uses a stack frame for each nesting level. Falling back to
    // plain text for deep input would fail as well, since the tags would then be in the result.
    void deepNestingDoesNotExhaustTheStack()
    {
        const int depth = 20000;
        QString markup = QStringLiteral("<TextFlow><p>");
        for (int i = 0; i < depth; ++i)
            markup += QStringLiteral("<span>");
        markup += QStringLiteral("deep");
        for (int i = 0; i < depth; ++i)
            markup += QStringLiteral("</span>");
        // Text after the closing tags shows that all levels were unwound and the paragraph is
        // still open, with its blank kept.
        markup += QStringLiteral(" end</p></TextFlow>");
        QCOMPARE(TextUtil::ConvertMarkupToPlainText(markup), OptText(QStringLiteral("deep end")));
    }
};

// The class with Q_OBJECT lives in a source file, so the moc output has to be included after it.
QTEST_MAIN(TestTextUtil)
#include "tst_TextUtil.moc"
