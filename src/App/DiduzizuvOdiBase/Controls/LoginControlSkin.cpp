/*
 * Builds the widgets of a login form in the constructor, fills in their texts in attached() and
 * places them by hand in layoutParts(), with no Qt layout involved. The key is painted by two
 * small widgets, one the child of the other, so moving the ground moves the key with it.
 * layoutParts() runs on attaching and on every resize, and derives all positions anew from the
 * current size and scale. Sizes in the header are design units that pass through ViewerScale
 * before use.
 */
#include "LoginControlSkin.h"

#include "BL/AppStringTableManager.h"
#include "BL/SettingManager.h"
#include "Core/Components/Button.h"
#include "Core/Components/ViewerScale.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace Vantel::Pagora::App::DiduzizuvOdiBase::Controls {

using Core::Components::ViewerScale;

namespace {

// Drops everything above the lower 24 bits, so 0xFF336699 and 0x336699 give the same colour. The
// result is opaque, since this fromRgb ignores alpha.
QColor settingColor(uint rgb)
{
    return QColor::fromRgb(QRgb(rgb & 0xFFFFFFu));
}

// The round ground behind the key, in the title's colour.
class KeyGround final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The colour is read at each paint, so a changed setting shows with the next repaint
        // without any call to this widget.
        painter.setBrush(settingColor(BL::SettingManager::instance().titleBGColor()));
        // One pixel is left free on each side so that the smoothed edge is not cut off: a widget
        // 96 wide gets a circle 94 wide.
        painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
    }
};

// A key: a ring and a bit, drawn in white.
class KeySymbol final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // All measures are fractions of the shorter side, and the square they span is centred in
        // the widget. With s = 100 the ring has its centre at (32, 50) and radius 16, so its right
        // edge lies at 48, exactly where the shaft begins; the two teeth hang from the shaft at 74
        // and 86.
        const qreal s = std::min(width(), height());
        painter.translate((width() - s) / 2, (height() - s) / 2);
        QPen pen(Qt::white, s * 0.09);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(s * 0.32, s * 0.5), s * 0.16, s * 0.16);
        painter.drawLine(QPointF(s * 0.48, s * 0.5), QPointF(s * 0.88, s * 0.5));
        painter.drawLine(QPointF(s * 0.74, s * 0.5), QPointF(s * 0.74, s * 0.64));
        painter.drawLine(QPointF(s * 0.86, s * 0.5), QPointF(s * 0.86, s * 0.62));
    }
};

} // namespace

// The ground has to exist before the key, which takes it as parent; members are initialised in the
// order of their declaration, so _IconKeyBG must stay declared ahead of _IconKey.
LoginControlSkin::LoginControlSkin(QWidget* parent)
    : Skin(parent)
    , _IconKeyBG(new KeyGround(this))
    , _IconKey(new KeySymbol(_IconKeyBG))
    , _TiLogin(new QLineEdit(this))
    , _TiPassword(new QLineEdit(this))
    , _BtnLogin(new Core::Components::Button(this))
    , _LblError(new QLabel(this))
{
    _TiLogin->setObjectName(QStringLiteral("tiLogin"));
    _TiPassword->setObjectName(QStringLiteral("tiPassword"));
    _TiPassword->setEchoMode(QLineEdit::Password);
    // Two inputs one above the other share one line.
    _TiLogin->setProperty("borderBottomVisible", false);
    for (QLineEdit* input : {_TiLogin, _TiPassword}) {
        input->setMaxLength(256);
        input->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    }
    // setInputMethodHints replaces the whole set, so the hints given in the loop are read back and
    // joined with the new ones. Placed before the loop, this line would lose its effect.
    _TiPassword->setInputMethodHints(_TiPassword->inputMethodHints() | Qt::ImhSensitiveData | Qt::ImhHiddenText);
    _LblError->setObjectName(QStringLiteral("lblError"));
    _BtnLogin->setObjectName(QStringLiteral("btnLogin"));
    _IconKey->setObjectName(QStringLiteral("iconKey"));
    _IconKeyBG->setObjectName(QStringLiteral("iconKeyBG"));
    // The message is shown literally; with the label's automatic format, text that looks like
    // markup would be rendered as rich text.
    _LblError->setTextFormat(Qt::PlainText);
    _LblError->setWordWrap(true);
    _LblError->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    registerPart(QStringLiteral("iconKeyBG"), _IconKeyBG);
    registerPart(QStringLiteral("iconKey"), _IconKey);
    registerPart(QStringLiteral("tiLogin"), _TiLogin);
    registerPart(QStringLiteral("tiPassword"), _TiPassword);
    registerPart(QStringLiteral("btnLogin"), _BtnLogin);
    registerPart(QStringLiteral("lblError"), _LblError);
}

void LoginControlSkin::attached()
{
    BL::AppStringTableManager* strings = BL::AppStringTableManager::Instance();
    _TiLogin->setPlaceholderText(strings->GetString(QStringLiteral("Login_LexoServiceLogin")));
    _TiPassword->setPlaceholderText(strings->GetString(QStringLiteral("Login_LexoServicePassword")));
    _BtnLogin->setLabel(strings->GetString(QStringLiteral("Login_Submit")));
    // Starts from the label's own palette so that only the text colour differs. Unlike the
    // ground's colour, this one is taken when attached() runs and not at each paint.
    QPalette palette = _LblError->palette();
    palette.setColor(QPalette::WindowText, settingColor(BL::SettingManager::instance().fontColor()));
    _LblError->setPalette(palette);
    layoutParts();
}

void LoginControlSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    layoutParts();
}

void LoginControlSkin::layoutParts()
{
    const int gap = ViewerScale::scaled(GAP);
    const int icon = ViewerScale::scaled(ICON_SIZE);
    // The inputs shrink on a narrow page to keep a gap on both sides: at a scale of 1, a width of
    // 300 gives 300 - 32 = 268 instead of 320.
    const int inputWidth = std::min(width() - 2 * gap, ViewerScale::scaled(INPUT_WIDTH));
    const int inputHeight = ViewerScale::scaled(INPUT_HEIGHT);
    QFont font = this->font();
    // QFont accepts only pixel sizes above 0, hence the lower bound for very small scales.
    font.setPixelSize(std::max(1, ViewerScale::scaled(FONT_SIZE)));
    for (QWidget* widget : {static_cast<QWidget*>(_TiLogin), static_cast<QWidget*>(_TiPassword),
                            static_cast<QWidget*>(_BtnLogin), static_cast<QWidget*>(_LblError)})
        widget->setFont(font);
    const int x = (width() - inputWidth) / 2;
    // The block counts the icon, three rows, four gaps and three more row heights reserved for the
    // message. At a scale of 1 that is 96 + 132 + 64 + 132 = 424, so a page 768 high starts at
    // 172. A page 400 high would give -12, and the gap of 16 is used instead. Rows or gaps added
    // below must be added here too, or the form is no longer centred.
    int y = std::max(gap, (height() - (icon + 3 * inputHeight + 4 * gap + 3 * inputHeight)) / 2);
    _IconKeyBG->setGeometry((width() - icon) / 2, y, icon, icon);
    // Relative to the ground, not to the skin. Integer division gives an offset of 19 and a size
    // of 57 for an icon of 96.
    _IconKey->setGeometry(icon / 5, icon / 5, icon * 3 / 5, icon * 3 / 5);
    y += icon + 2 * gap;
    _TiLogin->setGeometry(x, y, inputWidth, inputHeight);
    // No gap here: the two inputs must touch, as the login input draws no bottom line of its own.
    y += inputHeight;
    _TiPassword->setGeometry(x, y, inputWidth, inputHeight);
    y += inputHeight + gap;
    _BtnLogin->setGeometry(x, y, inputWidth, inputHeight);
    y += inputHeight + gap;
    // The message takes what is left down to the bottom gap, but at least one row height, so on a
    // very short page it extends beyond the lower edge.
    _LblError->setGeometry(x, y, inputWidth, std::max(inputHeight, height() - y - gap));
}

} // namespace Vantel::Pagora::App::DiduzizuvOdiBase::Controls
