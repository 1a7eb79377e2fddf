/*
 * Draws a push button from stacked child widgets and keeps them in step with the host button's
 * label, the skin's size and the press state. Resizing and scale changes both end in
 * layoutParts(), which places the parts and then calls updateLabel(), because the text is cut to
 * the width just set. applyState() manages the overlay and leaves the press effect to SkinSupport.
 * The colours are fixed at construction.
 */
#include "ButtonSkin.h"

#include "BL/SettingManager.h"
#include "Core/Components/Button.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Components/ViewerScale.h"
#include "Core/Utils/LongText.h"
#include "Viewer/Skins/SkinSupport.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <cmath>

namespace Vantel::Pagora::Viewer::Skins {

using Core::Components::Button;
using Core::Components::ViewerScale;
using SkinSupport::makeRectangle;

ButtonSkin::ButtonSkin(QWidget* parent)
    : ButtonSkin(plainColors(), parent)
{
}

// Siblings made later lie on top, so the label covers the fill and the fill the border. Members
// are initialised in the order the class declares them, so reordering them there would change the
// stacking.
ButtonSkin::ButtonSkin(const Colors& colors, QWidget* parent)
    : Skin(parent)
    , _Colors(colors)
    , _Border(makeRectangle(this, QStringLiteral("border"), colors.border))
    , _Fill(makeRectangle(this, QStringLiteral("fill"), colors.fill))
    , _LabelDisplay(new QLabel(this))
    , _Opacity(new QGraphicsOpacityEffect(this))
{
    _LabelDisplay->setObjectName(QStringLiteral("labelDisplay"));
    // A label such as "<b>" shows as typed instead of being read as markup.
    _LabelDisplay->setTextFormat(Qt::PlainText);
    _LabelDisplay->setAlignment(Qt::AlignCenter);
    _LabelDisplay->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = _LabelDisplay->palette();
    palette.setColor(QPalette::WindowText, colors.label);
    _LabelDisplay->setPalette(palette);
    registerPart(QStringLiteral("border"), _Border);
    registerPart(QStringLiteral("fill"), _Fill);
    registerPart(QStringLiteral("labelDisplay"), _LabelDisplay);
    _Opacity->setOpacity(1.0);
    // Switched off while opaque, which spares painting through the effect; opacity() therefore
    // reports 1 for a disabled effect.
    _Opacity->setEnabled(false);
    setGraphicsEffect(_Opacity);
    setMinimumSize(21, 21);
}

void ButtonSkin::registerForButtons(Core::Components::VantelApplication& application)
{
    application.updateSkinClass(Button::staticMetaObject, [] { return new ButtonSkin; });
}

ButtonSkin::Colors ButtonSkin::plainColors()
{
    const BL::SettingManager& settings = BL::SettingManager::instance();
    Colors colors;
    // Only the low 24 bits count: 0xFFFF8800 gives the colour 0xFF8800.
    colors.label = QColor::fromRgb(QRgb(settings.titleFontColor() & 0xFFFFFFu));
    colors.fill = QColor::fromRgb(QRgb(settings.titleBGColor() & 0xFFFFFFu));
    // Divides the brightness by 1.3, so an HSV value of 130 becomes 100.
    colors.border = colors.fill.darker(130);
    colors.pressed = QColor(0, 0, 0, 64);
    return colors;
}

QStringList ButtonSkin::states() const
{
    return {QStringLiteral("up"), QStringLiteral("over"), QStringLiteral("down"), QStringLiteral("disabled")};
}

double ButtonSkin::opacity() const
{
    return _Opacity->isEnabled() ? _Opacity->opacity() : 1.0;
}

void ButtonSkin::setScaleX(double scale)
{
    // NaN or an infinite scale would spoil the geometry, so it counts as 1.
    _ScaleX = std::isfinite(scale) ? scale : 1.0;
    layoutParts();
}

void ButtonSkin::setScaleY(double scale)
{
    _ScaleY = std::isfinite(scale) ? scale : 1.0;
    layoutParts();
}

void ButtonSkin::applyState(const QString& state)
{
    const bool down = state == QLatin1String("down");
    if (down && !_PressedOverlay) {
        _PressedOverlay = makeRectangle(this, QStringLiteral("pressedOverlay"), _Colors.pressed);
        // A new child starts on top and without a fitting geometry; it has to go below the label
        // and be laid out at once, not at the next resize.
        _PressedOverlay->stackUnder(_LabelDisplay);
        layoutParts();
    }
    if (_PressedOverlay)
        _PressedOverlay->setVisible(down);
    SkinSupport::followPressState(this, this, _Opacity, state, _PreviousState, 0.5, DOWN_SCALE, TRANSITION_MS);
}


void ButtonSkin::attached()
{
    if (auto* button = qobject_cast<Button*>(hostComponent())) {
        connect(button, &Button::labelChanged, this, &ButtonSkin::updateLabel);
        connect(button, &Core::Components::SkinnableComponent::styleChanged, this, &ButtonSkin::updateLabel);
    }
    // A label set before the skin was attached sends no further signal, so it is fetched here.
    updateLabel();
}

void ButtonSkin::updateLabel()
{
    auto* button = qobject_cast<Button*>(hostComponent());
    if (!button)
        return;
    const QFont font = button->labelFont();
    _LabelDisplay->setFont(font);
    const QFontMetrics metrics(font);
    const int room = std::max(0, _LabelDisplay->width());
    // A label of any length costs no more to measure than one line shows.
    const QString label = Core::Utils::LongText::cut(button->label());
    // A 170 pixel label in 180 pixels of room stays whole; in 160 it ends in an ellipsis.
    _LabelDisplay->setText(metrics.horizontalAdvance(label) <= room ? label
                                                                    : metrics.elidedText(label, Qt::ElideRight, room));
}

void ButtonSkin::layoutParts()
{
    const QRectF full(rect());
    const double w = full.width() * _ScaleX;
    const double h = full.height() * _ScaleY;
    // Shrinks about the centre while the skin widget keeps its size: 200 pixels at 0.95 give 190,
    // starting at x = 5. Fractions are rounded outwards to whole pixels.
    const QRect outer = QRectF(full.center().x() - w / 2, full.center().y() - h / 2, w, h).toAlignedRect();
    // At least one pixel, or the fill would hide the border at small scales.
    const int line = std::max(1, ViewerScale::scaled(1));
    _Border->setGeometry(outer);
    _Fill->setGeometry(outer.adjusted(line, line, -line, -line));
    if (_PressedOverlay)
        _PressedOverlay->setGeometry(_Fill->geometry());
    const int side = ViewerScale::scaled(10);
    const int top = ViewerScale::scaled(2);
    _LabelDisplay->setGeometry(outer.adjusted(side, top, -side, -top));
    updateLabel();
}

void ButtonSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    layoutParts();
}

} // namespace Vantel::Pagora::Viewer::Skins
