// A text of the school, converted as the text component converts it: as the
// layout engine's markup (and its plain form) and as the HTML of text fields
// with the component's own resource answer, then laid out at a phone's width
// and drawn, as the component's skin does.
//
// Invariants: the plain form is none exactly for an empty text; a text that is
// no markup (no "<" at all) keeps its characters, its line ends becoming line
// breaks; the HTML document asks for every resource through the resolver, and
// without a cache the component answers none.

#include "FuzzSupport.h"

#include "Util/Lib/StringUtil.h"
#include "Util/Lib/TextFlowDocument.h"
#include "Util/Lib/TextUtil.h"
#include "Viewer/Component/TextComponent.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

using Vantel::Fuzz::check;
using Vantel::Pagora::Util::Lib::StringUtil;
using Vantel::Pagora::Util::Lib::TextFlowDocument;
using Vantel::Pagora::Util::Lib::TextUtil;
using Vantel::Pagora::Viewer::Component::TextComponent;

namespace {

// What the plain form of a text without markup is: one paragraph with the
// text's characters, CR LF, CR, LF and the Unicode line and paragraph
// separators as line ends, the document's own frame marks left out.
QString expectedPlainText(const QString& text)
{
    QString expected;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            continue;
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            expected += QLatin1Char('\n');
        else if (c.unicode() != 0xFDD0 && c.unicode() != 0xFDD1)
            expected += c;
    }
    return expected;
}

// Lays the document out at 320 pixels and draws its top, as the skin does.
void layOutAndDraw(QTextDocument& document)
{
    document.setDocumentMargin(0);
    document.setTextWidth(320);
    const QSizeF size = document.size();
    check(size.width() >= 0 && size.height() >= 0, "a laid-out text has a size");
    static QImage canvas(320, 240, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, 0, 320, 240);
    context.cursorPosition = -1;
    document.documentLayout()->draw(&painter, context);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Vantel::Fuzz::quietMessages();
    Vantel::Fuzz::makeApplication<QGuiApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > Vantel::Fuzz::MaxInputSize)
        return 0;
    const QString text = Vantel::Fuzz::inputText(data, size);

    // The layout engine's markup.
    {
        const std::optional<QString> plain = TextUtil::ConvertMarkupToPlainText(text);
        check(plain.has_value() == !StringUtil::IsNullOrEmpty(text), "the plain form is none only for an empty text");
        if (plain && !text.contains(QLatin1Char('<')))
            check(*plain == expectedPlainText(text), "a text without markup keeps its characters", *plain);
        const std::unique_ptr<QTextDocument> flow = TextUtil::ConvertMarkupToTextFlow(text);
        check(bool(flow), "the markup gives a document");
        layOutAndDraw(*flow);
    }

    // The HTML of text fields, with the component's resource answer.
    {
        int asked = 0;
        const std::unique_ptr<QTextDocument> html =
            TextUtil::ConvertHtmlToTextFlow(text, [&asked](int type, const QUrl& address) {
                ++asked;
                const QVariant answer = TextComponent::cachedResource(type, address);
                check(!answer.isValid(), "without a cache no resource is answered", address.toString());
                return answer;
            });
        check(bool(html), "the HTML gives a document");
        layOutAndDraw(*html);
        const auto* flow = qobject_cast<const TextFlowDocument*>(html.get());
        check(flow != nullptr, "the HTML document is a text flow document");
        check(flow->resourceRequests() == asked, "every resource of the HTML goes through the resolver");
    }
    return 0;
}
