/*
 * Paints a button's background and border and shows its icon, plain or tinted, through
 * SymbolDisplays laid over each other. Changes in the host take three paths: picture and padding
 * signals lead to updatePicture(), box signals to a repaint, and filter signals to
 * updateFilters(). applyState() sets the dimming and the filters and plays the host's transitions;
 * the switches in _Behaviour decide whether it dims, whether it plays and which filters apply
 * outside up and down.
 */
#include "IconButtonSkin.h"

#include "SymbolDisplay.h"
#include "Viewer/Component/IconButton.h"
#include "Viewer/Skins/SkinSupport.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <cmath>

namespace Vantel::Pagora::Viewer::Skins {

using Component::IconButton;
using SkinSupport::scaledUnits;

namespace {

QColor colorOf(uint rgb, double alpha)
{
    QColor color = QColor::fromRgb(QRgb(rgb & 0xFFFFFFu));
    // std::clamp would pass NaN through, so a value that is not finite is turned into 0 first; 1.7
    // becomes 1.
    color.setAlphaF(float(std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 0.0));
    return color;
}

} // namespace

IconButtonSkin::IconButtonSkin(QWidget* parent)
    : IconButtonSkin(Behaviour {}, parent)
{
}

IconButtonSkin::IconButtonSkin(Behaviour behaviour, QWidget* parent)
    : Skin(parent)
    , _Icon(new SymbolDisplay(this))
    , _IconMask(new SymbolDisplay(this))
    , _RectMask(new SymbolDisplay(this))
    , _Opacity(new QGraphicsOpacityEffect(this))
    , _Behaviour(behaviour)
{
    _Icon->setObjectName(QStringLiteral("icon"));
    _IconMask->setObjectName(QStringLiteral("iconMask"));
    _RectMask->setObjectName(QStringLiteral("rectMask"));
    // The plain icon is the one that shows until updatePicture() finds an icon colour.
    _IconMask->hide();
    _RectMask->hide();
    registerPart(QStringLiteral("icon"), _Icon);
    registerPart(QStringLiteral("iconMask"), _IconMask);
    registerPart(QStringLiteral("rectMask"), _RectMask);
    // The disabled look until the host sets its state.
    _Opacity->setOpacity(_Behaviour.dimsWhenDisabled ? DISABLED_ALPHA : 1.0);
    _Opacity->setEnabled(_Behaviour.dimsWhenDisabled);
    setGraphicsEffect(_Opacity);
}

QStringList IconButtonSkin::states() const
{
    return {QStringLiteral("disabled"), QStringLiteral("down"), QStringLiteral("over"), QStringLiteral("up")};
}

double IconButtonSkin::opacity() const
{
    return _Opacity->isEnabled() ? _Opacity->opacity() : 1.0;
}

IconButton* IconButtonSkin::host() const
{
    return qobject_cast<IconButton*>(hostComponent());
}

void IconButtonSkin::attached()
{
    IconButton* button = host();
    if (!button)
        return;
    // The loop works because these signals share one signature and so one pointer type; a signal
    // with other parameters needs its own connect().
    for (auto signal : {&IconButton::iconSourceChanged, &IconButton::iconScaleChanged, &IconButton::iconColorChanged,
                        &IconButton::paddingChanged, &IconButton::paddingLeftChanged, &IconButton::paddingRightChanged,
                        &IconButton::paddingTopChanged, &IconButton::paddingBottomChanged})
        connect(button, signal, this, &IconButtonSkin::updatePicture);
    // These properties are read in paintEvent(), so a repaint is enough. qOverload picks the
    // update() without arguments.
    for (auto signal : {&IconButton::bgColorChanged, &IconButton::bgAlphaChanged, &IconButton::borderColorChanged,
                        &IconButton::borderAlphaChanged, &IconButton::borderWeightChanged})
        connect(button, signal, this, qOverload<>(&QWidget::update));
    for (auto signal : {&IconButton::filterChanged, &IconButton::filterUpChanged, &IconButton::filterDownChanged})
        connect(button, signal, this, &IconButtonSkin::updateFilters);
    updatePicture();
}

void IconButtonSkin::applyState(const QString& state)
{
    const bool disabled = _Behaviour.dimsWhenDisabled && state == QLatin1String("disabled");
    _Opacity->setOpacity(disabled ? DISABLED_ALPHA : 1.0);
    _Opacity->setEnabled(disabled);
    // The filters are chosen by currentState(), which must already hold the new state at this
    // point.
    updateFilters();
    if (IconButton* button = host(); button && _Behaviour.playsTransitions) {
        // What counts is the state entered, not the one left: over to up plays the up transition
        // as well, while entering over or disabled plays none.
        if (state == QLatin1String("down")) {
            if (auto effect = button->transitionDown())
                effect->play();
        } else if (state == QLatin1String("up")) {
            if (auto effect = button->transitionUp())
                effect->play();
        }
    }
}

void IconButtonSkin::updateFilters()
{
    IconButton* button = host();
    if (!button)
        return;
    const QString state = currentState();
    QList<IconButton::DisplayFilterPtr> filters;
    if (state == QLatin1String("down"))
        filters = button->filtersDown();
    else if (state == QLatin1String("up"))
        filters = button->filtersUp();
    else if (_Behaviour.generalFiltersOtherwise)
        filters = button->filters();
    else
        return;
    _Icon->setFilters(filters);
    _RectMask->setFilters(filters);
}

void IconButtonSkin::updatePicture()
{
    IconButton* button = host();
    if (!button)
        return;
    _Icon->setSource(button->iconSource());
    _IconMask->setSource(button->iconSource());
    _RectMask->setSource(button->iconSource());
    // Exactly one of _Icon and _RectMask is visible. Both hold the same source and rectangle, so
    // the picture keeps its place when a colour is set or removed.
    const bool tinted = button->hasIconColor();
    _RectMask->setTint(tinted ? QColor::fromRgb(QRgb(button->iconColor() & 0xFFFFFFu)) : QColor(Qt::white));
    _RectMask->setVisible(tinted);
    _Icon->setVisible(!tinted);
    layoutParts();
    update();
}

QRectF IconButtonSkin::pictureRect() const
{
    IconButton* button = host();
    if (!button)
        return {};
    const QRectF area = QRectF(rect()).adjusted(scaledUnits(button->paddingLeft()), scaledUnits(button->paddingTop()),
                                                -scaledUnits(button->paddingRight()), -scaledUnits(button->paddingBottom()));
    // Paddings that use up the button leave no area. Returning here also keeps zero or negative
    // sizes out of the divisions below.
    if (area.width() <= 0 || area.height() <= 0)
        return {};
    // A source without a natural size takes that of the area, which makes fit 1 and fills the
    // area.
    QSizeF natural = SymbolDisplay::naturalSize(button->iconSource());
    if (natural.isEmpty())
        natural = area.size();
    // The smaller ratio keeps the proportions: a picture of 100 by 50 in an area of 200 by 200
    // gives min(2, 4) = 2 and so 200 by 100. An iconScale of 0.5 then makes it 100 by 50.
    const double fit = std::min(area.width() / natural.width(), area.height() / natural.height());
    const double scale = std::isfinite(button->iconScale()) && button->iconScale() > 0 ? button->iconScale() : 1.0;
    // The scale enlarges the picture within the paddings, never past them: a
    // button sized by its scaled picture (its size hint) shows it filling
    // the area, not scaled once more and cut off.
    QSizeF size = natural * fit * scale;
    // The fitted picture already touches two sides, so a scale above 1 ends up here and is dropped
    // altogether: 1.5 would make 300 by 150 in that area, and 200 by 100 is used. The half pixel
    // keeps rounding from triggering this.
    if (size.width() > area.width() + 0.5 || size.height() > area.height() + 0.5)
        size = natural * fit;
    return QRectF(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2, size.width(),
                  size.height());
}

void IconButtonSkin::layoutParts()
{
    const QRectF picture = pictureRect();
    for (SymbolDisplay* display : {_Icon, _IconMask, _RectMask}) {
        // Each display covers the whole button and is told separately where the picture goes
        // within it.
        display->setGeometry(rect());
        display->setPictureRect(picture);
    }
}

void IconButtonSkin::paintEvent(QPaintEvent*)
{
    IconButton* button = host();
    if (!button)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Opacities and weight read 0 while no colour is set: then nothing shows.
    if (button->bgAlpha() > 0)
        painter.fillRect(rect(), colorOf(button->bgColor(), button->bgAlpha()));
    const double weight = scaledUnits(button->borderWeight());
    if (weight > 0 && button->borderAlpha() > 0) {
        QPen pen(colorOf(button->borderColor(), button->borderAlpha()));
        pen.setWidthF(weight);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so the rectangle is inset by half the weight to keep the
        // border inside the widget: a weight of 4 on a width of 100 runs from 2 to 98 and covers 0
        // to 4 and 96 to 100.
        painter.drawRect(QRectF(rect()).adjusted(weight / 2, weight / 2, -weight / 2, -weight / 2));
    }
}

void IconButtonSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    // The picture rectangle depends on the button's size, so it is worked out again after each
    // resize.
    layoutParts();
}

} // namespace Vantel::Pagora::Viewer::Skins
