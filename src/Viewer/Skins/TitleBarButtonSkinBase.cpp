/*
 * Draws a title bar button as a fill beneath a picture and makes both follow the host. A new
 * picture or colour goes through updatePicture(), which sets source and tint and ends in
 * layoutParts(); a resize goes there directly. The layout asks the derived class for pictureBox(),
 * which is pure virtual, so the constructor must not lay anything out. States arrive in
 * applyState(), which picks the fill and leaves the picture's scale and the skin's opacity to
 * SkinSupport.
 */
#include "TitleBarButtonSkinBase.h"

#include "BL/SettingManager.h"
#include "SymbolDisplay.h"
#include "Viewer/Component/IconButton.h"
#include "Viewer/Skins/SkinSupport.h"

#include <QGraphicsOpacityEffect>

namespace Vantel::Pagora::Viewer::Skins {

using Component::IconButton;
using SkinSupport::rgbColor;
using SkinSupport::scaledUnits;

TitleBarButtonSkinBase::TitleBarButtonSkinBase(QWidget* parent)
    : Skin(parent)
    , _Background(new QWidget(this))
    , _Icon(new SymbolDisplay(this))
    , _Opacity(new QGraphicsOpacityEffect(this))
{
    const BL::SettingManager& settings = BL::SettingManager::instance();
    _Button = rgbColor(settings.titleButtonBGColor());
    // A factor of 135 divides the colour's brightness by 1.35, so a value of 200 becomes about
    // 148.
    _Pressed = rgbColor(settings.titleBGColor()).darker(135);
    _Font = rgbColor(settings.titleFontColor());

    _Background->setObjectName(QStringLiteral("background"));
    _Background->setAttribute(Qt::WA_TransparentForMouseEvents);
    _Background->setAutoFillBackground(true);
    setFill(Qt::transparent);
    _Icon->setObjectName(QStringLiteral("icon"));
    registerPart(QStringLiteral("icon"), _Icon);
    _Opacity->setOpacity(1.0);
    _Opacity->setEnabled(false);
    // The skin takes ownership of the effect, which acts on the skin with its child widgets, so
    // fill and picture fade together.
    setGraphicsEffect(_Opacity);
}

QStringList TitleBarButtonSkinBase::states() const
{
    return { QStringLiteral("up"), QStringLiteral("over"), QStringLiteral("down"), QStringLiteral("disabled") };
}

QColor TitleBarButtonSkinBase::fillColor() const
{
    return _Background->palette().color(QPalette::Window);
}

double TitleBarButtonSkinBase::opacity() const
{
    // A disabled effect draws nothing differently, so the value it still holds does not count.
    return _Opacity->isEnabled() ? _Opacity->opacity() : 1.0;
}

IconButton* TitleBarButtonSkinBase::host() const
{
    return qobject_cast<IconButton*>(hostComponent());
}

QRectF TitleBarButtonSkinBase::centredBox(double widthUnits, double heightUnits) const
{
    const double w = scaledUnits(widthUnits);
    const double h = scaledUnits(heightUnits);
    // Converted to QRectF first, because QRect::center() works in whole pixels: for a width of 60
    // it gives 29, where QRectF gives 30 and a box of 40 starts exactly at 10.
    const QRectF full(rect());
    return QRectF(full.center().x() - w / 2, full.center().y() - h / 2, w, h);
}

QColor TitleBarButtonSkinBase::pictureTint() const
{
    return QColor();
}

void TitleBarButtonSkinBase::setFill(const QColor& color)
{
    QPalette palette = _Background->palette();
    palette.setColor(QPalette::Window, color);
    _Background->setPalette(palette);
}

void TitleBarButtonSkinBase::attached()
{
    if (IconButton* button = host()) {
        connect(button, &IconButton::iconSourceChanged, this, &TitleBarButtonSkinBase::updatePicture);
        connect(button, &IconButton::iconColorChanged, this, &TitleBarButtonSkinBase::updatePicture);
    }
    updatePicture();
}

void TitleBarButtonSkinBase::updatePicture()
{
    IconButton* button = host();
    _Icon->setSource(button ? button->iconSource() : QString());
    _Icon->setTint(pictureTint());
    // A new source can have other proportions, so the picture is fitted again after the source is
    // set.
    layoutParts();
}

void TitleBarButtonSkinBase::layoutParts()
{
    _Background->setGeometry(rect());
    _Icon->setGeometry(rect());
    const QRectF box = pictureBox();
    // A source without a natural size is treated as having the box's own size, which makes the
    // factor below 1 and fills the box.
    QSizeF natural = SymbolDisplay::naturalSize(_Icon->source());
    if (natural.isEmpty())
        natural = box.size();
    // An empty box clears the picture rectangle; past this check neither division below can be by
    // zero.
    if (box.width() <= 0 || box.height() <= 0 || natural.isEmpty()) {
        _Icon->setPictureRect(QRectF());
        return;
    }
    // The smaller ratio keeps the whole picture inside the box: 100 × 50 in a box of 40 × 40 gives
    // min(0.4, 0.8), so 40 × 20, centred. A picture smaller than the box is enlarged the same way.
    const double fit = std::min(box.width() / natural.width(), box.height() / natural.height());
    const QSizeF size = natural * fit;
    _Icon->setPictureRect(
        QRectF(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(), size.height()));
}

void TitleBarButtonSkinBase::applyState(const QString& state)
{
    const bool down = state == QLatin1String("down");
    if (down) {
        setFill(_Pressed);
    } else if (state == QLatin1String("over")) {
        QColor faint = _Button;
        faint.setAlphaF(float(OVER_ALPHA));
        setFill(faint);
    } else {
        // "up", "disabled" and a name not known here have no fill.
        setFill(Qt::transparent);
    }
    SkinSupport::followPressState(this, _Icon, _Opacity, state, _PreviousState, DISABLED_ALPHA, DOWN_SCALE, TRANSITION_MS);
}


void TitleBarButtonSkinBase::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    layoutParts();
}

} // namespace Vantel::Pagora::Viewer::Skins
