// The text control, the text component and the conversion of their rich
// text: markup and HTML, measuring, links and what rich text may load.

#include "BL/CacheManager.h"
#include "BL/DeviceCache.h"
#include "BL/Interface/IOutputStream.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Interfaces/IViewerScale.h"
#include "Core/Platform/UrlOpener.h"
#include "Core/Time/FrameClock.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Support/ScaledApplication.h"
#include "Support/TextFormat.h"
#include "Support/UrlOpeners.h"
#include "Util/Lib/TextFlowDocument.h"
#include "Util/Lib/TextUtil.h"
#include "Viewer/Component/TextComponent.h"
#include "Viewer/ControlFactory.h"
#include "Viewer/Controls/TextControl.h"
#include "Viewer/Controls/WebLink.h"
#include "Viewer/Skins/TextComponentSkin.h"
#include "Viewer/Skins/TextControlSkin.h"

#include <QBuffer>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QtTest>

using Vantel::Core::Components::VantelApplication;
using Vantel::Tests::FakeUrlOpener;
using Vantel::Core::Platform::UrlOpener;
using Vantel::Core::Time::FrameClock;
using Vantel::Core::Time::ManualFrameClock;
using Vantel::Core::Xml::XmlElement;
using Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;
using Vantel::Pagora::Util::Lib::TextFlowDocument;
using Vantel::Pagora::Util::Lib::TextUtil;
using Vantel::Pagora::Viewer::ControlFactory;
using Vantel::Pagora::Viewer::Component::TextComponent;
using Vantel::Pagora::Viewer::Controls::TextControl;
using Vantel::Pagora::Viewer::Skins::RichTextView;
using Vantel::Pagora::Viewer::Skins::TextComponentSkin;
using Vantel::Pagora::Viewer::Skins::TextControlSkin;
using Vantel::Pagora::Viewer::Controls::WebLink;
using Vantel::Tests::ScaledApplication;
using Vantel::Tests::formatAt;

namespace {

// Puts the fragment into the root element that the markup tests feed to the converter. The
// fragment goes in as it is, so a caller escapes its own values, as linkActivation() does with the
// address.
QString flow(const QString& content)
{
    return QStringLiteral("<TextFlow xmlns=\"http://ns.adobe.com/textLayout/2008\">") + content
        + QStringLiteral("</TextFlow>");
}

// The text of the document, paragraphs and line breaks as "\n", without the
// placeholder character of pictures.
QString plainOf(const QTextDocument& document)
{
    // Paragraph ends and the line separators of <br/> both come out as "\n" here, so
    // "<p>one<br/>two</p>" and two separate paragraphs read the same, "one\ntwo".
    QString text = document.toPlainText();
    text.remove(QChar::ObjectReplacementCharacter);
    // Blanks at the end of a line are not seen.
    static const QRegularExpression trailing(QStringLiteral(" +(\n|$)"));
    // Puts back the line feed the pattern took along: "a  \nb " becomes "a\nb". Blanks at the
    // start of a line stay, so a conversion that leaves the indentation of its source in the text
    // still fails the comparison.
    text.replace(trailing, QStringLiteral("\\1"));
    return text;
}

// The attributes are pasted into the Text element unescaped. Values with markup or quotes have to
// arrive escaped, as in heightForWidth() and webLink(), or the element does not parse.
std::unique_ptr<Content> textContent(const QString& attributes)
{
    return Content::fromXML(XmlElement::parse(QStringLiteral(
        "<Content contentId=\"11\" parentId=\"2\" isActive=\"true\" position=\"1\"><Text %1/></Content>").arg(attributes)));
}

// The first point of the view that lies on a link to the address; (-1, -1)
// when there is none.
QPoint pointOnLink(const RichTextView& view, const QString& address)
{
    // Asks the view itself, row by row, so the point found is one where a mouse event meets the
    // link too. Looking at every second pixel in both directions takes a quarter of the lookups
    // and still hits letters, which are wider than that.
    for (int y = 1; y < view.height(); y += 2)
        for (int x = 1; x < view.width(); x += 2)
            if (view.anchorAt(QPoint(x, y)) == address)
                return {x, y};
    return {-1, -1};
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, not just around each function, so every
// row starts with scale 1 and an empty list of opened addresses. The clock and the application are
// made once and shared by the whole run.
class TextControlTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void conversion_data();
    void conversion();
    void nothingIsLoaded_data();
    void nothingIsLoaded();
    void cachedPictures();

    void initializeFromElement_data();
    void initializeFromElement();
    void skinState_data();
    void skinState();
    void registeredAsDefault();

    void componentConvertsOnce();
    void heightForWidth();
    void heightFollowsScale();
    void longTextsShowWholeAtLinearCost_data();
    void longTextsShowWholeAtLinearCost();

    void linkActivation_data();
    void linkActivation();
    void webLink_data();
    void webLink();

private:
    // Each frame is followed by the events it posted, so the next frame already sees their effect.
    // Three frames by default leave room for a change that only settles a frame after it was asked
    // for.
    void step(int frames = 3)
    {
        for (int i = 0; i < frames; ++i) {
            _Frames.step();
            QCoreApplication::processEvents();
        }
    }

    // Time for the controls moves only when step() moves it. FrameClock gets the bare address of
    // this member, so it is uninstalled in cleanupTestCase() before the object goes.
    ManualFrameClock _Frames;
    // Held by pointer so that it can be made after the clock is installed and destroyed while the
    // clock is still there.
    std::unique_ptr<ScaledApplication> _App;
    // Left at its defaults, it would report success on the next turn of the event loop; the tests
    // here read only the recorded addresses, which are there as soon as openUrl() returns.
    FakeUrlOpener _Opener;
};

void TextControlTest::initTestCase()
{
    // Comes before the application is made, so that whatever asks for the frame clock from then on
    // gets the stepped one.
    FrameClock::install(&_Frames);
    _App = std::make_unique<ScaledApplication>();
}

void TextControlTest::cleanupTestCase()
{
    // The reverse of initTestCase(): the application goes while its clock is still installed.
    _App.reset();
    FrameClock::install(nullptr);
}

void TextControlTest::init()
{
    // heightFollowsScale() ends with the factor at 2; without this line the tests after it would
    // measure at double size.
    _App->factor = 1;
    _Opener.opened.clear();
    UrlOpener::install(&_Opener);
}

void TextControlTest::cleanup()
{
    // Qt Test calls this after a failed check too, so a test that returns early does not leave the
    // opener installed.
    UrlOpener::install(nullptr);
}

// --- conversion --------------------------------------------------------------

void TextControlTest::conversion_data()
{
    // Chooses the converter: false sends the source through ConvertMarkupToTextFlow(), true
    // through ConvertHtmlToTextFlow().
    QTest::addColumn<bool>("html");
    QTest::addColumn<QString>("source");
    // Compared with the result of plainOf(), so paragraph ends and line breaks are both written
    // "\n" and blanks at a line's end are left out.
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("probe");  // a piece of the text whose format is checked
    QTest::addColumn<QString>("expect"); // bold, italic, bold+italic, link:<address>, list, plain

    // The layout engine's markup.
    QTest::newRow("markup bold") << false << flow(QStringLiteral("<p>a <span fontWeight=\"bold\">fat</span> b</p>"))
                                 << QStringLiteral("a fat b") << QStringLiteral("fat") << QStringLiteral("bold");
    QTest::newRow("markup italic") << false << flow(QStringLiteral("<p><span fontStyle=\"italic\">slant</span></p>"))
                                   << QStringLiteral("slant") << QStringLiteral("slant") << QStringLiteral("italic");
    QTest::newRow("markup link") << false << flow(QStringLiteral("<p>see <a href=\"https://example.org/a\">here</a></p>"))
                                 << QStringLiteral("see here") << QStringLiteral("here")
                                 << QStringLiteral("link:https://example.org/a");
    // Both items have to end up in one list: conversion() wants a count of 2, so a converter that
    // opened a new list for each item would fail with 1.
    QTest::newRow("markup list") << false << flow(QStringLiteral("<list><li><p>one</p></li><li><p>two</p></li></list>"))
                                 << QStringLiteral("one\ntwo") << QStringLiteral("two") << QStringLiteral("list");
    QTest::newRow("markup line break") << false << flow(QStringLiteral("<p>one<br/>two</p>"))
                                       << QStringLiteral("one\ntwo") << QStringLiteral("one") << QStringLiteral("plain");
    // The line feed and the two blanks between the paragraphs only lay out the source. Taken as
    // text, they would add a paragraph or an indentation to the expected "one\ntwo".
    QTest::newRow("markup paragraphs") << false << flow(QStringLiteral("<p>one</p>\n  <p>two</p>"))
                                       << QStringLiteral("one\ntwo") << QStringLiteral("two") << QStringLiteral("plain");
    // Named and numbered entities side by side; 228 is the decimal form of U+00E4. The probe runs
    // across the ampersand, so it is found only if the entity has become a single character.
    QTest::newRow("markup entities") << false << flow(QStringLiteral("<p>a &amp; b &lt;c&gt; &#228; &quot;q&quot;</p>"))
                                     << QStringLiteral("a & b <c> \u00E4 \"q\"") << QStringLiteral("a &")
                                     << QStringLiteral("plain");
    // The inner span names only the slant; the weight has to be inherited from the span around it.
    QTest::newRow("markup nested") << false
                                   << flow(QStringLiteral("<p><span fontWeight=\"bold\">b <span fontStyle=\"italic\">bi</span></span> n</p>"))
                                   << QStringLiteral("b bi n") << QStringLiteral("bi") << QStringLiteral("bold+italic");
    // The opposite of inheriting: an inner "normal" has to take back the bold of the paragraph.
    QTest::newRow("markup inner reset") << false
                                        << flow(QStringLiteral("<p fontWeight=\"bold\">x <span fontWeight=\"normal\">thin</span></p>"))
                                        << QStringLiteral("x thin") << QStringLiteral("thin") << QStringLiteral("plain");
    // Not well-formed: shown as the text it is, never dropped.
    QTest::newRow("markup unclosed") << false << QStringLiteral("<TextFlow><p>open")
                                     << QStringLiteral("<TextFlow><p>open") << QStringLiteral("open") << QStringLiteral("plain");
    // The probe meets the "a" of the word "span" first. That is fine here, because the tags
    // themselves are shown as plain text.
    QTest::newRow("markup crossed") << false << QStringLiteral("<TextFlow><p><span>a</p></span></TextFlow>")
                                    << QStringLiteral("<TextFlow><p><span>a</p></span></TextFlow>") << QStringLiteral("a")
                                    << QStringLiteral("plain");
    // A source without any markup keeps its line feed as a line break, unlike the line feed
    // between two <p> elements above.
    QTest::newRow("markup plain lines") << false << QStringLiteral("line one\nline two")
                                        << QStringLiteral("line one\nline two") << QStringLiteral("two") << QStringLiteral("plain");
    // Pictures from outside are left out; a script is only text of no meaning.
    QTest::newRow("markup image") << false
                                  << flow(QStringLiteral("<p>a<img source=\"http://evil.example/x.png\" width=\"9\" height=\"9\"/>b</p>"))
                                  << QStringLiteral("ab") << QStringLiteral("a") << QStringLiteral("plain");
    // The conversion keeps the address on the text as it does for other links. Whether a touch
    // opens it is decided later; linkActivation() has a row with the same address that expects
    // nothing to open.
    QTest::newRow("markup script link") << false << flow(QStringLiteral("<p><a href=\"javascript:alert(1)\">x</a></p>"))
                                        << QStringLiteral("x") << QStringLiteral("x") << QStringLiteral("link:javascript:alert(1)");

    // HTML of text fields.
    QTest::newRow("html bold") << true << QStringLiteral("a <b>fat</b> b") << QStringLiteral("a fat b")
                               << QStringLiteral("fat") << QStringLiteral("bold");
    QTest::newRow("html italic") << true << QStringLiteral("<i>slant</i>") << QStringLiteral("slant")
                                 << QStringLiteral("slant") << QStringLiteral("italic");
    QTest::newRow("html link") << true << QStringLiteral("see <a href=\"mailto:info@example.org\" target=\"_blank\">mail</a>")
                               << QStringLiteral("see mail") << QStringLiteral("mail")
                               << QStringLiteral("link:mailto:info@example.org");
    QTest::newRow("html list") << true << QStringLiteral("<ul><li>one</li><li>two</li></ul>") << QStringLiteral("one\ntwo")
                               << QStringLiteral("two") << QStringLiteral("list");
    QTest::newRow("html br") << true << QStringLiteral("one<br>two") << QStringLiteral("one\ntwo") << QStringLiteral("two")
                             << QStringLiteral("plain");
    // Unlike in ordinary HTML, where a line feed is just a blank, one within the text is a line
    // break here, and "\r\n" counts as a single one: three lines come out, not four.
    QTest::newRow("html line feed in text") << true << QStringLiteral("one\ntwo <b>three</b>\r\nfour")
                                            << QStringLiteral("one\ntwo three\nfour") << QStringLiteral("three")
                                            << QStringLiteral("bold");
    // Here the line feeds stand between two blocks with only white space around them, so they are
    // source layout and give no empty lines.
    QTest::newRow("html layout of source") << true << QStringLiteral("<p>one</p>\n\n  <p>two</p>")
                                           << QStringLiteral("one\ntwo") << QStringLiteral("two") << QStringLiteral("plain");
    // A line feed inside a tag separates attributes. If it were turned into a break like those in
    // the text, the tag would be torn apart and the link lost.
    QTest::newRow("html line feed in tag") << true << QStringLiteral("<a\nhref=\"https://example.org\">x</a>")
                                           << QStringLiteral("x") << QStringLiteral("x")
                                           << QStringLiteral("link:https://example.org");
    QTest::newRow("html entities") << true << QStringLiteral("a &amp; b &lt;c&gt; &auml; &#252;")
                                   << QStringLiteral("a & b <c> \u00E4 \u00FC") << QStringLiteral("a &")
                                   << QStringLiteral("plain");
    QTest::newRow("html nested") << true << QStringLiteral("<b>b <i>bi</i></b> n") << QStringLiteral("b bi n")
                                 << QStringLiteral("bi") << QStringLiteral("bold+italic");
    // The <i> is never closed and </b> comes too early. Only the complete text and the weight of
    // the first word are fixed; how "both" and "rest" look is left open.
    QTest::newRow("html malformed") << true << QStringLiteral("<b>bold <i>both</b> rest") << QStringLiteral("bold both rest")
                                    << QStringLiteral("bold") << QStringLiteral("bold");
    // The script's source must not turn up as text between the two paragraphs.
    QTest::newRow("html script") << true << QStringLiteral("<p>a</p><script>alert('x')</script><p>b</p>")
                                 << QStringLiteral("a\nb") << QStringLiteral("b") << QStringLiteral("plain");
    // "plain" means only not bold, not italic and no link, so this row fixes that the text
    // survives the tag; its colour and face are not compared.
    QTest::newRow("html font of text fields") << true << QStringLiteral("<font color=\"#FF0000\" face=\"Arial\">red</font>")
                                              << QStringLiteral("red") << QStringLiteral("red") << QStringLiteral("plain");
    // A size of 14 lies outside HTML's own scale of 1 to 7 and is taken as pixels. The relative
    // size in single quotes only has to leave the text whole, as the probe looks at "px" alone.
    QTest::newRow("html font size in pixels") << true << QStringLiteral("<font size=\"14\">px</font> <font size='+1'>rel</font>")
                                              << QStringLiteral("px rel") << QStringLiteral("px") << QStringLiteral("px:14");
}

void TextControlTest::conversion()
{
    QFETCH(bool, html);
    QFETCH(QString, source);
    QFETCH(QString, plain);
    QFETCH(QString, probe);
    QFETCH(QString, expect);

    const std::unique_ptr<QTextDocument> document =
        html ? TextUtil::ConvertHtmlToTextFlow(source) : TextUtil::ConvertMarkupToTextFlow(source);
    QVERIFY(document);
    // The converters are declared to return the base class; a plain QTextDocument with the right
    // text would pass the other checks, so the type is checked by itself.
    QVERIFY(dynamic_cast<TextFlowDocument*>(document.get()));
    QCOMPARE(plainOf(*document), plain);

    // find() stops at the first match and ignores case by default. A probe must therefore not
    // occur earlier in a piece of another format: for "b bi n" it is "bi", as "b" alone would hit
    // the text that is only bold.
    const QTextCursor found = document->find(probe);
    QVERIFY2(!found.isNull(), qPrintable(probe));
    // The start, not the cursor's position, which is the end of the match: there the next piece
    // begins, and in "a fat b" that one is no longer bold.
    const int at = found.selectionStart();
    const QTextCharFormat format = formatAt(*document, at);
    // Bold and anything heavier counts, so a converter may choose a heavier weight without
    // failing.
    const bool bold = format.fontWeight() >= QFont::Bold;
    const bool italic = format.fontItalic();
    if (expect == QLatin1String("bold")) {
        QVERIFY(bold && !italic);
    } else if (expect == QLatin1String("italic")) {
        QVERIFY(italic && !bold);
    } else if (expect == QLatin1String("bold+italic")) {
        QVERIFY(bold && italic);
    } else if (expect.startsWith(QLatin1String("link:"))) {
        QVERIFY(format.isAnchor());
        QCOMPARE(format.anchorHref(), expect.mid(5));
    } else if (expect.startsWith(QLatin1String("px:"))) {
        // Reads the pixel size as a property of its own. A size kept in points leaves it unset,
        // which reads as 0 and fails against the 14 of "px:14".
        QCOMPARE(format.property(QTextFormat::FontPixelSize).toInt(), expect.mid(3).toInt());
    } else if (expect == QLatin1String("list")) {
        // textList() is null for a block outside any list, so this check has to come before the
        // count is read.
        QVERIFY(document->findBlock(at).textList());
        QCOMPARE(document->findBlock(at).textList()->count(), 2);
    } else {
        QVERIFY(!bold && !italic && !format.isAnchor());
    }
    // For the rows that expect a weight, a slant, a size or a list: none of them has a link in its
    // source, so none may appear.
    if (!expect.startsWith(QLatin1String("link:")))
        QVERIFY(!format.isAnchor());
}

// Rich text asks for what it names and gets nothing: no file, no address,
// no style sheet, whether or not the thing exists.
void TextControlTest::nothingIsLoaded_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("address");

    QTemporaryDir folder;
    // A real picture and style sheet on the disk, at addresses rich text could name.
    static QTemporaryDir keep;
    // The folder is static because the rows run only after this function has returned; a local one
    // would have deleted the files by then, and a missing file would not show whether it had been
    // asked for.
    const QString picture = keep.filePath(QStringLiteral("p.png"));
    QImage(8, 8, QImage::Format_RGB32).save(picture);
    const QString sheet = keep.filePath(QStringLiteral("s.css"));
    QFile css(sheet);
    if (css.open(QIODevice::WriteOnly))
        css.write("p { color: red }");
    // Closes the file so that its rule is on the disk, complete, before a row names it.
    css.close();
    const QString pictureUrl = QUrl::fromLocalFile(picture).toString();
    const QString sheetUrl = QUrl::fromLocalFile(sheet).toString();

    QTest::newRow("file picture") << QStringLiteral("<img src=\"%1\">").arg(pictureUrl) << pictureUrl;
    // The same picture by its bare path, without a scheme, which a resource lookup could take for
    // a local file just as well.
    QTest::newRow("path picture") << QStringLiteral("<img src=\"%1\">").arg(picture) << picture;
    // The address is on the machine itself, so the row needs no network, and the size in the tag
    // lets the layout make room without having the picture.
    QTest::newRow("web picture") << QStringLiteral("<img src=\"http://127.0.0.1:9/x.png\" width=\"20\" height=\"20\">")
                                 << QStringLiteral("http://127.0.0.1:9/x.png");
    QTest::newRow("resource picture") << QStringLiteral("<img src=\"qrc:/symbols/logo.svg\">")
                                      << QStringLiteral("qrc:/symbols/logo.svg");
    // A name of the kind cachedPictures() gets a picture for. Here no cache has been set up, so
    // the same loader has nothing to give.
    QTest::newRow("relative picture without cache") << QStringLiteral("<img src=\"media/1.png\">")
                                                    << QStringLiteral("media/1.png");
    // Loading this sheet would turn the "x" red, which is what the last check of nothingIsLoaded()
    // looks for.
    QTest::newRow("style sheet") << QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1\"></head><body><p>x</p></body></html>")
                                        .arg(sheetUrl)
                                 << sheetUrl;
    // The picture is named in a style instead of an <img>, a second way for rich text to ask for
    // the same file.
    QTest::newRow("css picture") << QStringLiteral("<p style=\"background-image: url('%1')\">x</p>").arg(pictureUrl)
                                 << pictureUrl;
}

void TextControlTest::nothingIsLoaded()
{
    QFETCH(QString, html);
    QFETCH(QString, address);
    // Uses the component's own loader, unlike conversion(), which passes none, so it is the
    // loader's refusals that are tested.
    const std::unique_ptr<QTextDocument> document = TextUtil::ConvertHtmlToTextFlow(html, &TextComponent::cachedResource);
    // Lay it out and draw it, as the display does.
    document->setTextWidth(300);
    // Nobody looks at the canvas. Drawing is only there to make the document ask for the resources
    // it names, which it may put off until it needs them.
    QImage canvas(300, 300, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    document->drawContents(&painter);
    painter.end();
    // resource() returns what the document already holds and otherwise asks the loader once more,
    // so this covers the requests made while drawing as well as a fresh one. Both kinds are asked
    // for in each row, whatever its source names.
    QVERIFY(!document->resource(QTextDocument::ImageResource, QUrl(address)).isValid());
    QVERIFY(!document->resource(QTextDocument::StyleSheetResource, QUrl(address)).isValid());
    // The style sheet on the disk did not colour the text.
    const QTextCursor x = document->find(QStringLiteral("x"));
    // The rows with nothing but an <img> have no "x" and give a null cursor; only the style sheet
    // and the CSS row get as far as the colour.
    if (!x.isNull())
        QVERIFY(formatAt(*document, x.selectionStart()).foreground().color() != QColor(Qt::red));
}

// A picture of the offline cache is shown; a name that leaves the cache's
// folder, or any address, is not.
void TextControlTest::cachedPictures()
{
    using Vantel::Pagora::BL::CacheManager;
    using Vantel::Pagora::BL::DeviceCache;
    QTemporaryDir folder;
    QTemporaryDir outside;
    QVERIFY(folder.isValid() && outside.isValid());
    // Deliberately not the 60 by 40 of the tag below, so that the picture's own size and the size
    // it is drawn at can be told apart.
    QImage red(6, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");
    }
    // The cache works in a folder of its own, removed at the end of the test, and is initialized
    // before the first stream is asked for.
    auto cache = std::make_shared<DeviceCache>(folder.path());
    cache->initialize(QStringLiteral("text"));
    // The picture is written through the cache instead of straight to the disk, so writing and
    // reading agree on where "media/red.png" lies. Closing is checked too, as the bytes have to be
    // complete before they are read.
    auto stream = cache->getFileOutputStream(QStringLiteral("media/red.png"));
    QVERIFY(stream && stream->isOpen());
    QVERIFY(stream->writeBytes(png));
    QVERIFY(stream->close());
    // A real, readable copy beside the cache. Without it the refusals below could simply come from
    // a file that does not exist.
    QVERIFY(red.save(outside.filePath(QStringLiteral("red.png"))));
    // cachedResource() is static and gets no cache passed in; it finds this one through the shared
    // manager, so this has to happen before the conversion.
    CacheManager::instance()->initialize(cache, 1);

    const std::unique_ptr<QTextDocument> document = TextUtil::ConvertHtmlToTextFlow(
        QStringLiteral("<img src=\"media/red.png\" width=\"60\" height=\"40\">"), &TextComponent::cachedResource);
    const QVariant shown = document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("media/red.png")));
    QCOMPARE(shown.userType(), int(QMetaType::QImage));
    // The resource keeps the file's own 6 by 4 pixels; the width and height of the tag act only
    // when it is drawn.
    QCOMPARE(shown.value<QImage>().size(), QSize(6, 4));
    document->setTextWidth(200);
    QImage canvas(200, 60, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        document->drawContents(&painter);
    }
    // A point near the middle of the picture at 60 by 40. Drawn at its own 6 by 4 pixels in the
    // corner, the picture would leave this point white.
    QCOMPARE(canvas.pixelColor(30, 20), QColor(Qt::red));

    // Temporary folders normally lie side by side, so seen from the cache's folder "a" this is
    // "../b/red.png", which leads to the copy outside.
    const QString escape = QStringLiteral("../%1/red.png").arg(QFileInfo(outside.path()).fileName());
    // Four ways to miss the cache: climbing out of the folder, a file address, an address with a
    // host but no scheme, and a name the cache does not hold. The third has the same path as the
    // cached picture, so only its host sets it apart.
    for (const QString& name : {escape, QUrl::fromLocalFile(outside.filePath(QStringLiteral("red.png"))).toString(),
                                QStringLiteral("//127.0.0.1/media/red.png"), QStringLiteral("media/missing.png")})
        QVERIFY2(!TextComponent::cachedResource(QTextDocument::ImageResource, QUrl(name)).isValid(), qPrintable(name));
    // Only pictures: a style sheet of the cache is not read either.
    QVERIFY(!TextComponent::cachedResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("media/red.png"))).isValid());
    // The manager is shared by the whole process, and the folder behind this cache disappears with
    // the function, so later tests must not find it.
    CacheManager::resetInstance();
}

// --- the control ---------------------------------------------------------------

void TextControlTest::initializeFromElement_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("isTLF");
    QTest::addColumn<bool>("isHTML");

    QTest::newRow("nothing") << QString() << QString() << QString() << QString() << false << false;
    QTest::newRow("all three") << QStringLiteral("header=\"H\" text=\"T\" link=\"www.example.org\"") << QStringLiteral("H")
                               << QStringLiteral("T") << QStringLiteral("www.example.org") << false << false;
    // The value is compared without regard to case.
    QTest::newRow("isTLF TRUE") << QStringLiteral("text=\"T\" isTLF=\"TRUE\"") << QString() << QStringLiteral("T")
                                << QString() << true << false;
    // The presence of isTLF alone settles which flag is read. "yes" is not "true", so the flag is
    // false, and isHTML is then passed over although it says "true".
    QTest::newRow("isTLF yes, isHTML not read") << QStringLiteral("text=\"T\" isTLF=\"yes\" isHTML=\"true\"") << QString()
                                                << QStringLiteral("T") << QString() << false << false;
    QTest::newRow("isTLF false wins") << QStringLiteral("text=\"T\" isTLF=\"false\" isHTML=\"true\"") << QString()
                                      << QStringLiteral("T") << QString() << false << false;
    // Without isTLF the other flag is read, again in any case.
    QTest::newRow("isHTML True") << QStringLiteral("text=\"T\" isHTML=\"True\"") << QString() << QStringLiteral("T")
                                 << QString() << false << true;
    // Only the word "true" switches a flag on; "1" does not.
    QTest::newRow("isHTML 1") << QStringLiteral("text=\"T\" isHTML=\"1\"") << QString() << QStringLiteral("T") << QString()
                              << false << false;
}

void TextControlTest::initializeFromElement()
{
    QFETCH(QString, attributes);
    QFETCH(QString, header);
    QFETCH(QString, text);
    QFETCH(QString, link);
    QFETCH(bool, isTLF);
    QFETCH(bool, isHTML);
    // Declared before the control and so destroyed after it: setContent() is handed a bare
    // pointer, and the ownership stays here.
    const auto content = textContent(attributes);
    QVERIFY(content);
    TextControl control;
    control.setContent(content.get());
    // Reads the attributes of the content, so the content has to be set first.
    control.initializeControl();
    // Always assigned: an absent attribute is the empty text, not none.
    QCOMPARE(control.header(), std::optional<QString>(header));
    QCOMPARE(control.text(), std::optional<QString>(text));
    QCOMPARE(control.link(), std::optional<QString>(link));
    QCOMPARE(control.isTLF(), isTLF);
    QCOMPARE(control.isHTML(), isHTML);
    // The base's layout flags stay as they are.
    QVERIFY(control.allowWrapperBox() && control.allowVerticalScroll() && control.allowHorizontalScroll());
    QVERIFY(!control.allowFullscreen());
}

void TextControlTest::skinState_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("state");
    // The complete list of visible parts: skinState() also checks that each part not named here is
    // hidden.
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("none") << QString() << QStringLiteral("none") << QStringList();
    QTest::newRow("header only") << QStringLiteral("header=\"Heading\"") << QStringLiteral("header")
                                 << QStringList{QStringLiteral("lblHeader")};
    QTest::newRow("header and text, link not shown")
        << QStringLiteral("header=\"Heading\" text=\"Body\" link=\"www.example.org\"") << QStringLiteral("headerAndText")
        << QStringList{QStringLiteral("lblHeader"), QStringLiteral("textComponent")};
    // The link gives way to any other text; it is shown only when it is all there is, as in the
    // next row.
    QTest::newRow("text and link") << QStringLiteral("text=\"Body\" link=\"www.example.org\"") << QStringLiteral("text")
                                   << QStringList{QStringLiteral("textComponent")};
    QTest::newRow("link only") << QStringLiteral("link=\"www.example.org\"") << QStringLiteral("link")
                               << QStringList{QStringLiteral("webLink")};
    // The heading is not trimmed before it is judged, so two blanks are a heading and get a
    // visible label.
    QTest::newRow("blank heading counts") << QStringLiteral("header=\"  \"") << QStringLiteral("header")
                                          << QStringList{QStringLiteral("lblHeader")};
}

void TextControlTest::skinState()
{
    QFETCH(QString, attributes);
    QFETCH(QString, state);
    QFETCH(QStringList, shown);
    const auto content = textContent(attributes);
    TextControl control;
    control.setContent(content.get());
    control.initializeControl();
    // The control knows its state from the attributes alone, before it is shown; the skin is
    // compared further down, once the frames have run.
    QCOMPARE(control.getCurrentSkinState(), state);
    control.resize(320, 200);
    control.show();
    step();
    QCOMPARE(control.skin()->currentState(), state);
    // All three parts exist in every state and are merely hidden when not needed, so part() can be
    // used here without a check for null.
    for (const QString& part : {QStringLiteral("lblHeader"), QStringLiteral("textComponent"), QStringLiteral("webLink")})
        QCOMPARE(control.skin()->part(part)->isVisible(), shown.contains(part));
    // With nothing to show the control takes no height at all, so it leaves no gap in a page.
    if (state == QLatin1String("none"))
        QCOMPARE(control.heightForWidth(320), 0);
    else
        QVERIFY(control.heightForWidth(320) > 0);
}

void TextControlTest::registeredAsDefault()
{
    auto first = ControlFactory::getControl(QStringLiteral("Text"));
    auto second = ControlFactory::getControl(QStringLiteral("Text"));
    QVERIFY(qobject_cast<TextControl*>(first.get()));
    QVERIFY(qobject_cast<TextControl*>(second.get()));
    // Two requests give two controls, so that two texts on a page do not share one content.
    QVERIFY(first != second);
    // Controls are registered under the name of the content element, "Text"; the class name is
    // unknown to the factory and gives null.
    QVERIFY(!ControlFactory::getControl(QStringLiteral("TextControl")));
}

// --- the component -------------------------------------------------------------

void TextControlTest::componentConvertsOnce()
{
    TextComponent component;
    component.setText(flow(QStringLiteral("<p>first</p>")));
    component.setIsTLF(true);
    // Setting the text and the flag converts nothing yet. The conversion waits for the skin, so
    // the two may be set in either order before that.
    QVERIFY(!component.richText());
    // Attached before the component is shown, so that it counts the first conversion as well.
    QSignalSpy converted(&component, &TextComponent::richTextChanged);
    component.resize(300, 100);
    component.show();
    step();
    QCOMPARE(converted.size(), 1);
    QCOMPARE(component.skin()->currentState(), QStringLiteral("richtext"));
    QCOMPARE(plainOf(*component.richText()), QStringLiteral("first"));

    // A later text is not converted again, a later flag does not re-evaluate.
    component.setText(flow(QStringLiteral("<p>second</p>")));
    component.setIsTLF(false);
    // Asks for the state to be worked out again. Without it the count could stay at 1 merely
    // because nothing had looked at the new values.
    component.invalidateSkinState();
    step();
    QCOMPARE(converted.size(), 1);
    QCOMPARE(plainOf(*component.richText()), QStringLiteral("first"));

    // HTML wins over markup.
    TextComponent both;
    both.setText(QStringLiteral("<b>x</b>"));
    both.setIsTLF(true);
    both.setIsHTML(true);
    // Asking for the skin is enough to start the conversion; the component need not be shown and
    // no frame has to run.
    both.skin();
    QCOMPARE(plainOf(*both.richText()), QStringLiteral("x"));
    QVERIFY(formatAt(*both.richText(), 0).fontWeight() >= QFont::Bold);

    // Plain text: no conversion, the label shows the text, later texts too.
    TextComponent plain;
    plain.setText(QStringLiteral("<b>as is</b>"));
    plain.skin();
    QVERIFY(!plain.richText());
    QCOMPARE(plain.skin()->currentState(), QStringLiteral("text"));
    // The same label is read before and after the second setText(), without a step between: for
    // plain text a new text reaches the label at once, unlike the rich text above.
    auto* label = qobject_cast<QLabel*>(plain.skin()->part(QStringLiteral("lblText")));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("<b>as is</b>"));
    plain.setText(QStringLiteral("changed"));
    QCOMPARE(label->text(), QStringLiteral("changed"));
}

void TextControlTest::heightForWidth()
{
    // 75 characters eight times over make 600, long enough to wrap into clearly more lines at 240
    // pixels than at 720.
    const QString words = QStringLiteral("Die theoretische Prüfung besteht aus Fragen zu Verkehrsregeln und Technik. ").repeated(8);
    // Plain text, HTML and a heading with markup, as each is laid out in its own way. The markup
    // stands inside an attribute, hence the escaped angle brackets.
    for (const QString& attributes :
         {QStringLiteral("text=\"%1\"").arg(words), QStringLiteral("text=\"%1\" isHTML=\"true\"").arg(words),
          QStringLiteral("header=\"Theorie\" text=\"&lt;TextFlow&gt;&lt;p&gt;%1&lt;/p&gt;&lt;/TextFlow&gt;\" isTLF=\"true\"").arg(words)}) {
        const auto content = textContent(attributes);
        TextControl control;
        control.setContent(content.get());
        control.initializeControl();
        // Measured before the control is shown or has a size, as a layout would that first has to
        // decide how much room to give it.
        const int narrow = control.heightForWidth(240);
        const int wide = control.heightForWidth(720);
        QVERIFY2(wide > 0 && narrow > wide, qPrintable(QStringLiteral("%1 %2 %3").arg(attributes.left(40)).arg(narrow).arg(wide)));
        // The same width gives the same height; the parts fit in what is measured.
        QCOMPARE(control.heightForWidth(240), narrow);
        // The control gets exactly the height it asked for. If the measurement were short of what
        // the skin lays out, a part would now reach past the lower edge.
        control.resize(240, narrow);
        control.show();
        step();
        const auto* skin = qobject_cast<TextControlSkin*>(control.skin());
        QVERIFY(skin);
        // bottom() is the last row inside the part: one that starts at 0 and fills all of `narrow`
        // ends at narrow - 1 and still passes. The heading is hidden in the first two cases and
        // then skipped.
        for (QWidget* part : {static_cast<QWidget*>(skin->lblHeader()), static_cast<QWidget*>(skin->textComponent())})
            if (part->isVisible())
                QVERIFY(part->geometry().bottom() < narrow);
    }
}

void TextControlTest::heightFollowsScale()
{
    const QString markup = flow(QStringLiteral("<p>Eine Zeile <span fontSize=\"24\">groß</span></p><p>und noch eine</p>"));
    int heights[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        // Set before the component is made, so that everything in it, fonts included, starts out
        // with this factor: 1, then 2.
        _App->factor = i + 1;
        TextComponent component;
        component.setText(markup);
        component.setIsTLF(true);
        // The width grows with the factor, 400 and then 800, so the lines break at the same places
        // and only the size of the letters changes.
        heights[i] = component.heightForWidth(400 * (i + 1));
    }
    QVERIFY(heights[0] > 0);
    // Line heights are rounded to whole pixels at each scale, so exactly double is not to be had:
    // a height of 50 may become anything from 98 to 102.
    QVERIFY(std::abs(heights[1] - 2 * heights[0]) <= 2);
}

void TextControlTest::longTextsShowWholeAtLinearCost_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("words");
    // Gives six rows, from "plain, words" to "markup, one word". The kinds take different ways to
    // the screen, and the single word has no blank at which a line could end.
    for (const char* kind : {"plain", "HTML", "markup"})
        for (const bool words : {true, false})
            QTest::addRow("%s, %s", kind, words ? "words" : "one word") << QString::fromLatin1(kind) << words;
}

void TextControlTest::longTextsShowWholeAtLinearCost()
{
    QFETCH(QString, kind);
    QFETCH(bool, words);
    // A page's text shows whole, however long; a word of it wider than many
    // lines breaks at each line's end without each line looking on to the
    // word's end.
    const QString unit = words ? QStringLiteral("Führerscheinprüfung ") : QStringLiteral("Führerscheinprüfung");
    QString text;
    // Appends whole units, so the end may lie past the bound: 20,000 units of 20 characters make
    // exactly 400,000, while the word alone, with 19, stops at 400,007.
    while (text.size() < 400'000)
        text += unit;
    TextComponent component;
    if (kind == QLatin1String("plain")) {
        component.setText(text);
    } else if (kind == QLatin1String("HTML")) {
        component.setText(QStringLiteral("<p>%1</p>").arg(text));
        component.setIsHTML(true);
    } else {
        component.setText(flow(QStringLiteral("<p>%1</p>").arg(text)));
        component.setIsTLF(true);
    }
    // Started after the text is set but before the component is shown. As the conversion waits for
    // the skin, the time covers converting, laying out and measuring.
    QElapsedTimer timer;
    timer.start();
    component.resize(300, 100);
    component.show();
    step();
    const int height = component.heightForWidth(300);
    // A few hundred milliseconds for the 400,000 characters; quadratic work
    // takes many seconds.
    const qint64 elapsed = timer.elapsed();
    QVERIFY2(elapsed < 5000, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
    QVERIFY(height > 0);
    if (kind == QLatin1String("plain")) {
        // The label holds the text unchanged, with the blank at its end, so nothing is trimmed
        // here as it is for the rich text below.
        QCOMPARE(component.skin()->findChild<QLabel*>(QStringLiteral("lblText"))->text(), text);
        // The rest is about the converted document, which plain text does not have.
        return;
    }
    QVERIFY(component.richText());
    // Zero-width spaces (U+200B) are taken out before comparing, as they may mark places to break
    // and are not part of the text. The expected text is trimmed because plainOf() drops the blank
    // at the end.
    QCOMPARE(plainOf(*component.richText()).remove(QChar(0x200B)), text.trimmed());
    // Many lines, also for the one word.
    QVERIFY(height > 1000 * QFontMetrics(component.font()).height());
}

// --- links ---------------------------------------------------------------------

void TextControlTest::linkActivation_data()
{
    QTest::addColumn<bool>("html");
    QTest::addColumn<QString>("address");
    // Says only whether the opener gets the address. The component reports the touch in every row,
    // refused or not.
    QTest::addColumn<bool>("opened");

    QTest::newRow("markup https") << false << QStringLiteral("https://example.org/theorie") << true;
    QTest::newRow("markup http") << false << QStringLiteral("http://example.org") << true;
    QTest::newRow("markup mailto") << false << QStringLiteral("mailto:info@example.org") << true;
    QTest::newRow("markup tel") << false << QStringLiteral("tel:+49301234") << true;
    QTest::newRow("markup javascript") << false << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("markup file") << false << QStringLiteral("file:///etc/passwd") << false;
    // An "event:" address is meant for the program, not for the system, so it is reported through
    // linkActivated() and goes no further.
    QTest::newRow("markup event") << false << QStringLiteral("event:next") << false;
    QTest::newRow("html https") << true << QStringLiteral("https://example.org/x?y=1") << true;
    QTest::newRow("html data") << true << QStringLiteral("data:text/html,hi") << false;
    QTest::newRow("html ftp") << true << QStringLiteral("ftp://example.org/f") << false;
    // Rich text gets no scheme added, so a relative address opens nothing. The address of a
    // WebLink is treated differently, see "no scheme" in webLink_data().
    QTest::newRow("html relative") << true << QStringLiteral("page.html") << false;
}

void TextControlTest::linkActivation()
{
    QFETCH(bool, html);
    QFETCH(QString, address);
    QFETCH(bool, opened);

    TextComponent component;
    if (html) {
        // The address stands in an attribute and may hold "&" or quotes. Escaping is undone by the
        // conversion, so further down it is compared in its original form.
        component.setText(QStringLiteral("Mehr <a href=\"%1\">unter diesem Link</a> lesen").arg(address.toHtmlEscaped()));
        component.setIsHTML(true);
    } else {
        component.setText(flow(QStringLiteral("<p>Mehr <a href=\"%1\">unter diesem Link</a> lesen</p>").arg(address.toHtmlEscaped())));
        component.setIsTLF(true);
    }
    component.resize(400, 80);
    component.show();
    step();
    auto* view = qobject_cast<RichTextView*>(component.skin()->part(QStringLiteral("tlfText")));
    QVERIFY(view && view->isVisible());
    // Looked for only after the frames have run: where the link lies depends on the final width
    // and its line breaks.
    const QPoint on = pointOnLink(*view, address);
    QVERIFY2(on.x() >= 0, "no link drawn");
    // The text starts with "Mehr", so the corner is free of the link; the press below relies on
    // that.
    QVERIFY(view->anchorAt(QPoint(1, 1)).isEmpty());

    QSignalSpy activated(&component, &TextComponent::linkActivated);
    // Pressing on the text beside the link and releasing on it is no touch.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseRelease(view, Qt::LeftButton, {}, on);
    QCOMPARE(activated.size(), 0);
    // Press and release both on the link: the one touch that counts, which brings the signal from
    // 0 to 1.
    QTest::mouseClick(view, Qt::LeftButton, {}, on);
    QCOMPARE(activated.size(), 1);
    // The signal carries the address exactly as the text names it, also in the rows where the
    // opener is not called.
    QCOMPARE(activated.first().first().toString(), address);
    // The fake opener records an address inside openUrl(), so the result can be read right after
    // the click, without another step.
    QCOMPARE(_Opener.opened.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(_Opener.opened.first(), QUrl(address));
}

void TextControlTest::webLink_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("opened"); // empty: refused

    // An address without a scheme is completed to a web address before it is opened.
    QTest::newRow("no scheme") << QStringLiteral("www.fahrschule.example") << QStringLiteral("http://www.fahrschule.example");
    // The scheme is recognized in capitals too, so no second one is put in front. QUrl writes
    // schemes in small letters, which is why the expected address has them.
    QTest::newRow("https kept") << QStringLiteral("HTTPS://example.org/a") << QStringLiteral("https://example.org/a");
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << QString();
    // Made a web address like any address without one: the host "file".
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << QStringLiteral("http://file:///etc/passwd");
}

void TextControlTest::webLink()
{
    QFETCH(QString, link);
    QFETCH(QString, opened);
    // Escaped because the link becomes an attribute value of the XML that textContent() parses.
    const auto content = textContent(QStringLiteral("link=\"%1\"").arg(link.toHtmlEscaped()));
    TextControl control;
    control.setContent(content.get());
    control.initializeControl();
    control.resize(360, control.heightForWidth(360));
    control.show();
    step();
    auto* webLink = qobject_cast<WebLink*>(control.skin()->part(QStringLiteral("webLink")));
    QVERIFY(webLink && webLink->isVisible());
    // The control passes the link on as it was entered; a missing scheme is added only on the way
    // to the opener.
    QCOMPARE(webLink->webUrl(), std::optional<QString>(link));
    QWidget* label = webLink->skin()->part(QStringLiteral("labelLink"));
    QVERIFY(label && label->isVisible());
    // Close to the left edge, at half height: the label may be wider than its text, and a click in
    // its middle could then miss the words.
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(3, label->height() / 2));
    if (opened.isEmpty()) {
        QVERIFY(_Opener.opened.isEmpty());
    } else {
        // Exactly one address for one click, so a link that both the label and the component
        // opened would be noticed.
        QCOMPARE(_Opener.opened.size(), 1);
        QCOMPARE(_Opener.opened.first(), QUrl(opened));
    }
}

// Provides main() with the application object that widgets need. The .moc file is included because
// the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TextControlTest)
#include "tst_TextControl.moc"
