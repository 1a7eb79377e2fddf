/*
 * Builds the column of header, text and web link that a TextControl shows, and keeps it in step
 * with its host. Changes in the host reach the parts through updateFromHost, while applyState
 * decides which parts are visible; both end in layOut, which stacks the visible parts from the
 * top. columnHeight answers height queries with the same widths, padding and gaps as layOut, so
 * the two must be changed together.
 */
#include "TextControlSkin.h"

#include "BL/SettingManager.h"
#include "Core/Components/ViewerScale.h"
#include "Core/Utils/LongText.h"
#include "Viewer/Component/TextComponent.h"
#include "Viewer/Controls/TextControl.h"
#include "Viewer/Controls/WebLink.h"

#include <cmath>

namespace Vantel::Pagora::Viewer::Skins {

using Component::TextComponent;
using Controls::TextControl;
using Core::Components::ViewerScale;

namespace {

QColor fontColor()
{
    // The mask drops the top byte, so 0xFF112233 and 0x112233 give the same opaque colour.
    return QColor::fromRgb(QRgb(BL::SettingManager::instance().fontColor() & 0xFFFFFFu));
}

void setPixelSize(QWidget* widget, double units, bool bold = false)
{
    QFont font = widget->font();
    // QFont rejects pixel sizes of 0 or less, hence the minimum of 1. At a factor of 1.5, 20 units
    // become 30 pixels.
    font.setPixelSize(std::max(1, int(std::lround(units * ViewerScale::factor()))));
    font.setBold(bold);
    widget->setFont(font);
}

} // namespace

// ---- TextControlSkin --------------------------------------------------------

TextControlSkin::TextControlSkin(QWidget* parent)
    : Skin(parent)
    , _Header(new QLabel(this))
    , _TextComponent(new TextComponent(this))
    , _Link(new Controls::WebLink(this))
    , _Padding(ViewerScale::scaled(Padding))
    , _Gap(ViewerScale::scaled(Gap))
{
    // Colour, header font, padding and gap are taken once, during construction; nothing later in
    // this class reads them again.
    const QColor color = fontColor();

    _Header->setObjectName(QStringLiteral("lblHeader"));
    _Header->setTextFormat(Qt::PlainText);
    _Header->setWordWrap(true);
    _Header->setTextInteractionFlags(Qt::NoTextInteraction);
    _Header->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    setPixelSize(_Header, HeaderFontSize, true);
    QPalette palette = _Header->palette();
    palette.setColor(QPalette::WindowText, color);
    _Header->setPalette(palette);
    registerPart(QStringLiteral("lblHeader"), _Header);

    _TextComponent->setObjectName(QStringLiteral("textComponent"));
    registerPart(QStringLiteral("textComponent"), _TextComponent);

    _Link->setObjectName(QStringLiteral("webLink"));
    registerPart(QStringLiteral("webLink"), _Link);

    // Explicitly hidden children stay hidden when the skin itself is shown, so no part appears
    // before applyState asks for it.
    _Header->hide();
    _TextComponent->hide();
    _Link->hide();
}

QStringList TextControlSkin::states() const
{
    return {QStringLiteral("none"), QStringLiteral("header"), QStringLiteral("text"), QStringLiteral("link"),
            QStringLiteral("headerAndText")};
}

// A state that matches none of the names leaves all three flags false and so behaves like "none".
TextControlSkin::Column TextControlSkin::columnOf(const QString& state)
{
    Column column;
    column.header = state == QLatin1String("header") || state == QLatin1String("headerAndText");
    column.text = state == QLatin1String("text") || state == QLatin1String("headerAndText");
    column.link = state == QLatin1String("link");
    return column;
}

// Without a TextControl as host, the state last applied to the skin stands in.
QString TextControlSkin::hostState() const
{
    if (auto* host = qobject_cast<TextControl*>(hostComponent()))
        return host->getCurrentSkinState();
    return currentState();
}

void TextControlSkin::attached()
{
    auto* host = qobject_cast<TextControl*>(hostComponent());
    if (!host)
        return;
    connect(host, &TextControl::headerChanged, this, &TextControlSkin::updateFromHost);
    connect(host, &TextControl::textChanged, this, &TextControlSkin::updateFromHost);
    connect(host, &TextControl::linkChanged, this, &TextControlSkin::updateFromHost);
    connect(host, &TextControl::isTLFChanged, this, &TextControlSkin::updateFromHost);
    connect(host, &TextControl::isHTMLChanged, this, &TextControlSkin::updateFromHost);
    // The signals report only later changes, so the values the host already holds are fetched
    // here.
    updateFromHost();
}

void TextControlSkin::updateFromHost()
{
    auto* host = qobject_cast<TextControl*>(hostComponent());
    if (!host)
        return;
    // A heading shows a few lines; the text below shows whole.
    _Header->setText(Core::Utils::LongText::cut(host->header().value_or(QString())));
    _TextComponent->setText(host->text());
    _TextComponent->setIsTLF(host->isTLF());
    _TextComponent->setIsHTML(host->isHTML());
    _Link->WebUrl(host->link());
    // New content can change a part's height without a change of state, which would leave the
    // parts below it in the wrong place.
    layOut();
}

void TextControlSkin::applyState(const QString& state)
{
    const Column column = columnOf(state);
    _Header->setVisible(column.header);
    _TextComponent->setVisible(column.text);
    _Link->setVisible(column.link);
    layOut();
    // The column's height depends on the state, so the layout around the host has to ask for it
    // again.
    if (hostComponent())
        hostComponent()->updateGeometry();
}

int TextControlSkin::columnHeight(const Column& column, int width) const
{
    // Without this return, "none" would still get a height: with a padding of 10 and a gap of 6, 2
    // * 10 - 6 = 14.
    if (!column.header && !column.text && !column.link)
        return 0;
    const int inner = std::max(1, width - 2 * _Padding);
    int height = 0;
    int parts = 0;
    if (column.header) {
        height += _HeaderHeights.heightForWidth(_Header, inner);
        ++parts;
    }
    if (column.text) {
        height += _TextComponent->heightForWidth(inner);
        ++parts;
    }
    if (column.link) {
        height += _Link->heightForWidth(inner);
        ++parts;
    }
    // Gaps stand only between parts. With that padding and gap, a header of 24 and a text of 60
    // give 84 + 20 + 6 = 110.
    return height + 2 * _Padding + (parts - 1) * _Gap;
}

int TextControlSkin::heightForWidth(int width) const
{
    // Measures the state the host wants now, whereas layOut places the parts of the state already
    // applied; the two can differ until applyState runs.
    return columnHeight(columnOf(hostState()), width);
}

void TextControlSkin::layOut()
{
    // A control that its page has not sized yet: measuring the texts at a
    // width they will never have is wasted (the page sizes it next). The
    // parts get an empty place, so that showing them does not size them to
    // their own liking, which measures them too.
    if (QWidget* host = hostComponent(); host && !host->testAttribute(Qt::WA_Resized)) {
        for (QWidget* part : {static_cast<QWidget*>(_Header), static_cast<QWidget*>(_TextComponent),
                              static_cast<QWidget*>(_Link)})
            part->setGeometry(_Padding, _Padding, 0, 0);
        return;
    }
    const Column column = columnOf(currentState());
    const int inner = std::max(1, width() - 2 * _Padding);
    int y = _Padding;
    auto place = [&](QWidget* part, bool shown) {
        if (!shown)
            return;
        // The label is measured through the same height helper as in columnHeight, the other parts
        // by their own heightForWidth.
        const int h = part == _Header ? _HeaderHeights.heightForWidth(_Header, inner) : part->heightForWidth(inner);
        part->setGeometry(_Padding, y, inner, h);
        // With a padding of 10, a header of 24 and a gap of 6, the text starts at 40. A hidden
        // part returns earlier and takes neither height nor gap.
        y += h + _Gap;
    };
    place(_Header, column.header);
    place(_TextComponent, column.text);
    place(_Link, column.link);
}

void TextControlSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    layOut();
}

} // namespace Vantel::Pagora::Viewer::Skins
