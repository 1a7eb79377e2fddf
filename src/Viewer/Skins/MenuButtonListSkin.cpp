/*
 * Measures and places the parts of a menu row, using one calculation for both the height it
 * reports and the layout it draws. plan() works out every position and shortened text for a given
 * width without changing a widget; heightForWidth() takes only the height from it, while
 * layoutParts() applies the rest. Host changes, resizes and shows all end in layoutParts(). The
 * flag _Wrapped links the two sides: layoutParts() sets it once, and later plans then measure the
 * main text at the smaller size.
 */
#include "MenuButtonListSkin.h"

#include "Assets/Symbol.h"
#include "BL/SettingManager.h"
#include "Core/Components/ViewerScale.h"
#include "SymbolDisplay.h"
#include "TextFit.h"
#include "Viewer/Component/MenuButton.h"
#include "Viewer/Controls/ImageControl.h"

#include <QLabel>
#include <QResizeEvent>
#include <algorithm>

namespace Vantel::Pagora::Viewer::Skins {

using Core::Components::ViewerScale;

namespace {

// Takes the family and style from the base but replaces its size, so a measurement does not depend
// on the size the label has at the moment.
QFont pixelFont(const QFont& base, double units)
{
    QFont font = base;
    font.setPixelSize(std::max(1, ViewerScale::scaled(units)));
    return font;
}

} // namespace

// Where the parts go for one width, and what the labels show.
struct MenuButtonListSkin::Plan
{
    bool showIcon = false;
    bool wraps = false;
    int height = 0;
    int iconSide = 0;
    int arrowSide = 0;
    int groupLeft = 0;
    int groupWidth = 0;
    QFont textFont;
    QString text;
    int textHeight = 0;
    QString text2;
    int text2Height = 0;
    int lineGap = 0;
    QString info;
    int infoWidth = 0;
    int infoHeight = 0;
    // The line gap counts only between two texts: heights 30 and 20 with a gap of 4 give 54, while
    // either text alone gives just its own height.
    int groupHeight() const { return textHeight + (text2Height > 0 ? (textHeight > 0 ? lineGap : 0) + text2Height : 0); }
};

// The colour mask keeps the low 24 bits of the setting, and fromRgb yields an opaque colour. The
// labels are made in the body, where _Group already exists to be their parent.
MenuButtonListSkin::MenuButtonListSkin(QWidget* parent)
    : MenuButtonSkinBase(parent)
    , _Icon(new Controls::ImageControl(this))
    , _Group(new QWidget(this))
    , _Arrow(new SymbolDisplay(this))
    , _ArrowColor(QColor::fromRgb(QRgb(BL::SettingManager::instance().titleBGColor() & 0xFFFFFFu)))
{
    _Icon->setObjectName(QStringLiteral("icon"));
    // Mouse events pass through to the widget beneath, so a press on the picture is not caught by
    // it.
    _Icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    _Icon->setExplicitWidth(ICON_SIZE);
    _Icon->setExplicitHeight(ICON_SIZE);
    _Icon->hide();
    registerPart(QStringLiteral("icon"), _Icon);

    _Group->setObjectName(QStringLiteral("grpText"));
    _Group->setAttribute(Qt::WA_TransparentForMouseEvents);
    registerPart(QStringLiteral("grpText"), _Group);
    _Text = makeLabel(_Group, QStringLiteral("lblText"), FONT_SIZE);
    _Text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    _Text2 = makeLabel(_Group, QStringLiteral("lblText2"), TEXT2_FONT_SIZE);
    _Text2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    _Info = makeLabel(this, QStringLiteral("lblInfoText"), INFO_FONT_SIZE);
    _Info->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    _Arrow->setObjectName(QStringLiteral("arrowMask"));
    _Arrow->setSource(Assets::Symbol::arrowNext);
    _Arrow->setTint(_ArrowColor);
    registerPart(QStringLiteral("arrowMask"), _Arrow);
}

MenuButtonListSkin::~MenuButtonListSkin() = default;

int MenuButtonListSkin::textFontPixelSize() const
{
    return _Text->font().pixelSize();
}

// Without a host all texts are empty and no picture is planned, which still yields a valid row
// with the arrow. All lengths are in pixels.
MenuButtonListSkin::Plan MenuButtonListSkin::plan(int width) const
{
    const Component::MenuButton* button = host();
    const QString text = button ? button->text() : QString();
    const QString text2 = button ? button->text2() : QString();
    const QString info = button ? button->info() : QString();

    Plan p;
    p.showIcon = button && button->iconData().has_value();
    const int padding = ViewerScale::scaled(PADDING);
    const int gap = ViewerScale::scaled(GAP);
    p.lineGap = ViewerScale::scaled(LINE_GAP);
    p.iconSide = p.showIcon ? _Icon->width() : 0;
    p.arrowSide = ViewerScale::scaled(ARROW_SIZE);

    int left = padding + (p.showIcon ? p.iconSide + gap : 0);
    // The texts and info share the span from left to right. At scale 1, a 400 wide row with a 60
    // wide picture has left 80 and right 348, so 268 pixels.
    int right = width - padding - p.arrowSide - gap;
    // In a row too narrow for the main text, the info and then the picture
    // give way to it.
    const bool hasGroup = !text.isEmpty() || !text2.isEmpty();
    const int minText = ViewerScale::scaled(MIN_TEXT_WIDTH);

    if (!info.isEmpty()) {
        const QFont infoFont = pixelFont(_Info->font(), INFO_FONT_SIZE);
        const int natural = TextFit::widthOf(TextFit::fitted(info, infoFont, 0, INFO_MAX_LINES), infoFont);
        // The info takes at most two fifths of the room; beside a main text
        // that takes more than one line there, only a quarter, so that the
        // main text keeps the most.
        const QFont textFont = pixelFont(_Text->font(), _Wrapped ? WRAPPED_FONT_SIZE : FONT_SIZE);
        // Of 268 pixels, two fifths is 107, below the limit of 120; the quarter used beside a
        // wrapping text is 67. The lower bound of 1 covers rows so narrow that right falls short
        // of left.
        const int roomWide = std::max(1, std::min(ViewerScale::scaled(INFO_MAX_WIDTH), (right - left) * 2 / 5));
        const int wideWidth = std::min(roomWide, natural);
        const bool textWraps
            = !text.isEmpty() && TextFit::lineCount(text, textFont, std::max(1, right - wideWidth - gap - left), 2) > 1;
        const int room = textWraps ? std::max(1, std::min(roomWide, (right - left) / 4)) : roomWide;
        const QString shown = TextFit::fitted(info, infoFont, room, INFO_MAX_LINES, false);
        // An info wider than its room takes the whole room even if its broken lines are shorter:
        // natural 150 in a room of 107 gives 107.
        const int infoWidth = std::min(room, std::max(natural, TextFit::widthOf(shown, infoFont)));
        // At scale 1, a 200 wide row without a picture spans 10 to 148. An info of 55 would leave
        // 148 - 55 - 10 - 10 = 73, under 80, so it is dropped; one of 34 leaves 94 and stays.
        if (!hasGroup || right - infoWidth - gap - left >= minText) {
            p.info = shown;
            p.infoWidth = infoWidth;
            p.infoHeight = TextFit::heightOfText(p.info, infoFont);
            right -= p.infoWidth + gap;
        }
    }
    // An info accepted beside a text has already left minText, so this applies only when no info
    // is shown. The info is not tried again in the space the picture frees.
    if (p.showIcon && hasGroup && right - left < minText) {
        p.showIcon = false;
        p.iconSide = 0;
        left = padding;
    }

    p.groupLeft = left;
    p.groupWidth = std::max(0, right - left);
    const QFont base = pixelFont(_Text->font(), FONT_SIZE);
    // Tested at FONT_SIZE even after _Wrapped is set, so the answer does not flip because the
    // smaller font fits on one line.
    p.wraps = !text.isEmpty() && p.groupWidth > 0 && TextFit::lineCount(text, base, p.groupWidth, 2) > 1;
    p.textFont = (_Wrapped || p.wraps) ? pixelFont(_Text->font(), WRAPPED_FONT_SIZE) : base;
    if (!text.isEmpty()) {
        p.text = TextFit::fitted(text, p.textFont, p.groupWidth, MAX_TEXT_LINES);
        p.textHeight = TextFit::heightOfText(p.text, p.textFont);
    }
    if (!text2.isEmpty()) {
        const QFont font2 = pixelFont(_Text2->font(), TEXT2_FONT_SIZE);
        p.text2 = TextFit::fitted(text2, font2, p.groupWidth, TEXT2_MAX_LINES);
        p.text2Height = TextFit::heightOfText(p.text2, font2);
    }
    const int content = std::max({p.iconSide, p.groupHeight(), p.infoHeight, p.arrowSide});
    // With the 32 pixel arrow as tallest part, 32 + 20 = 52 is raised to 60; a 60 pixel picture
    // gives 80.
    p.height = std::max(ViewerScale::scaled(MIN_HEIGHT), content + 2 * padding);
    return p;
}

QSize MenuButtonListSkin::sizeHint() const
{
    // As wide as the texts on one line, at most a wide phone's width.
    const Component::MenuButton* button = host();
    const QFont base = pixelFont(_Text->font(), FONT_SIZE);
    const int textWidth = button ? TextFit::widthOf(button->text(), base) : 0;
    const int padding = ViewerScale::scaled(PADDING);
    const int gap = ViewerScale::scaled(GAP);
    // At scale 1, a text 200 wide needs 20 + 200 + 10 + 32 = 262. A 60 wide picture adds 70, and
    // any info adds 130, its full allowance, however short it is.
    int width = 2 * padding + textWidth + gap + ViewerScale::scaled(ARROW_SIZE);
    if (button && button->iconData())
        width += _Icon->width() + gap;
    if (button && !button->info().isEmpty())
        width += ViewerScale::scaled(INFO_MAX_WIDTH) + gap;
    width = std::min(width, ViewerScale::scaled(600));
    // The height is taken at the capped width, so both halves of the hint belong together.
    return QSize(width, heightForWidth(width));
}

QSize MenuButtonListSkin::minimumSizeHint() const
{
    return QSize(ViewerScale::scaled(2 * PADDING + ARROW_SIZE), ViewerScale::scaled(MIN_HEIGHT));
}

int MenuButtonListSkin::heightForWidth(int width) const
{
    return plan(width).height;
}

// An empty field name also refreshes the picture. Texts need no copy here, since plan() reads them
// from the host each time. The picture is passed on even while the skin is hidden, when
// layoutParts() does nothing.
void MenuButtonListSkin::hostChanged(const QString& field)
{
    if (field.isEmpty() || field == QLatin1String("iconData")) {
        const Component::MenuButton* button = host();
        _Icon->setImageData(button ? button->iconData() : std::nullopt);
    }
    layoutParts();
}

void MenuButtonListSkin::resizeEvent(QResizeEvent* event)
{
    MenuButtonSkinBase::resizeEvent(event);
    layoutParts();
}

void MenuButtonListSkin::showEvent(QShowEvent* event)
{
    MenuButtonSkinBase::showEvent(event);
    // Catches up on changes and resizes that came while the skin was hidden.
    layoutParts();
}

void MenuButtonListSkin::layoutParts()
{
    if (!isVisible())
        return;
    const Plan p = plan(width());
    // The plan in hand already uses the smaller font, so this pass can go on with it.
    // updateGeometry() makes the surrounding layout ask for the height again, and the check on
    // _Wrapped keeps that to a single time.
    if (p.wraps && !_Wrapped) {
        // Once wrapped, the smaller size stays.
        _Wrapped = true;
        setFontSize(_Text, WRAPPED_FONT_SIZE);
        if (QWidget* button = hostComponent())
            button->updateGeometry();
    }
    const int h = height();
    const int padding = ViewerScale::scaled(PADDING);

    _Icon->setVisible(p.showIcon);
    if (p.showIcon)
        _Icon->move(padding, (h - _Icon->height()) / 2);

    _Text->setText(p.text);
    _Text->setVisible(p.textHeight > 0);
    _Text2->setText(p.text2);
    _Text2->setVisible(p.text2Height > 0);
    const int groupHeight = p.groupHeight();
    _Group->setGeometry(p.groupLeft, (h - groupHeight) / 2, p.groupWidth, groupHeight);
    _Text->setGeometry(0, 0, p.groupWidth, p.textHeight);
    // Anchored to the bottom of the group, which leaves the line gap above it: 54 - 20 = 34, the
    // first text's 30 plus 4.
    _Text2->setGeometry(0, groupHeight - p.text2Height, p.groupWidth, p.text2Height);

    _Info->setText(p.info);
    _Info->setVisible(p.infoWidth > 0);
    // The same edge plan() started from, so the info ends one GAP before the arrow, where its room
    // was measured.
    const int arrowLeft = width() - padding - p.arrowSide;
    _Info->setGeometry(arrowLeft - ViewerScale::scaled(GAP) - p.infoWidth, (h - p.infoHeight) / 2, p.infoWidth,
                       p.infoHeight);

    _Arrow->setGeometry(arrowLeft, (h - p.arrowSide) / 2, p.arrowSide, p.arrowSide);
    _Arrow->setPictureRect(QRectF(0, 0, p.arrowSide, p.arrowSide));
}

} // namespace Vantel::Pagora::Viewer::Skins
