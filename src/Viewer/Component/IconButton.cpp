/*
 * Holds the look of a picture button as values and change signals and leaves the drawing to the
 * skin. Setters store before they signal, so a slot that reads back gets the new value. Getters
 * resolve what is unset: a colour and its opacity read as 0, a side padding as the common padding,
 * a press-state filter as the common filter. The transition getters also act, aiming the effect at
 * a part of the current skin before handing it out. sizeHint() combines picture, scale and
 * resolved paddings.
 */
#include "IconButton.h"

#include "Core/Components/GlowFilter.h"
#include "Core/Components/ScaleEffect.h"
#include "Core/Components/ViewerScale.h"
#include "Viewer/Skins/IconButtonSkin.h"
#include "Viewer/Skins/SymbolDisplay.h"
#include "Core/Utils/Values.h"

#include <cmath>

namespace Vantel::Pagora::Viewer::Component {

using Core::Components::GlowFilter;
using Core::Components::ViewerScale;

namespace {

// Stores the value and raises the signal unless it is the one stored.
template <class Signal>
void assign(IconButton* button, double& field, double value, Signal signal)
{
    // A plain == finds NaN unequal to itself, so writing NaN to an unset padding would raise the
    // signal each time.
    if (Core::Utils::sameValue(field, value))
        return;
    field = value;
    Q_EMIT(button->*signal)();
}

} // namespace

IconButton::IconButton(QWidget* parent)
    : Button(parent)
{
    setStyle(QStringLiteral("skinClass"), QVariant::fromValue(Core::Components::SkinFactory(
                                              [] { return new Skins::IconButtonSkin; })));
}

Core::Components::Skin* IconButton::createDefaultSkin()
{
    return new Skins::IconButtonSkin;
}

void IconButton::setIconSource(const QString& source)
{
    if (_IconSource == source)
        return;
    _IconSource = source;
    // The picture's natural size feeds sizeHint(), so layouts have to ask for it again.
    updateGeometry();
    Q_EMIT iconSourceChanged();
}

void IconButton::setIconScale(double scale)
{
    assign(this, _IconScale, scale, &IconButton::iconScaleChanged);
}

uint IconButton::iconColor() const
{
    // Converting NaN to uint is undefined behaviour, hence the test first. The result 0 is also
    // plain black, so hasIconColor() is needed to tell unset from black.
    return hasIconColor() ? uint(_IconColor) : 0u;
}

bool IconButton::hasIconColor() const
{
    return !std::isnan(_IconColor);
}

void IconButton::setIconColor(uint color)
{
    assign(this, _IconColor, double(color), &IconButton::iconColorChanged);
}

uint IconButton::bgColor() const
{
    return hasBGColor() ? uint(_BGColor) : 0u;
}

bool IconButton::hasBGColor() const
{
    return !std::isnan(_BGColor);
}

void IconButton::setBGColor(uint color)
{
    assign(this, _BGColor, double(color), &IconButton::bgColorChanged);
}

double IconButton::bgAlpha() const
{
    // The stored opacity is kept while no colour is set: after setBGAlpha(0.5) this reads 0, and
    // 0.5 once setBGColor() has been called.
    return hasBGColor() ? _BGAlpha : 0.0;
}

void IconButton::setBGAlpha(double alpha)
{
    assign(this, _BGAlpha, alpha, &IconButton::bgAlphaChanged);
}

uint IconButton::borderColor() const
{
    return hasBorder() ? uint(_BorderColor) : 0u;
}

bool IconButton::hasBorder() const
{
    return !std::isnan(_BorderColor);
}

void IconButton::setBorderColor(uint color)
{
    assign(this, _BorderColor, double(color), &IconButton::borderColorChanged);
}

double IconButton::borderAlpha() const
{
    return hasBorder() ? _BorderAlpha : 0.0;
}

void IconButton::setBorderAlpha(double alpha)
{
    assign(this, _BorderAlpha, alpha, &IconButton::borderAlphaChanged);
}

double IconButton::borderWeight() const
{
    return hasBorder() ? _BorderWeight : 0.0;
}

void IconButton::setBorderWeight(double weight)
{
    assign(this, _BorderWeight, weight, &IconButton::borderWeightChanged);
}

void IconButton::setPadding(double padding)
{
    assign(this, _Padding, padding, &IconButton::paddingChanged);
    updateGeometry();
}

double IconButton::paddingLeft() const
{
    // With padding 4 and a left padding of 10 this gives 10; writing NaN to the left brings back
    // 4. A new common padding also moves the unset sides, announced by paddingChanged alone.
    return std::isnan(_PaddingLeft) ? _Padding : _PaddingLeft;
}

void IconButton::setPaddingLeft(double padding)
{
    assign(this, _PaddingLeft, padding, &IconButton::paddingLeftChanged);
}

double IconButton::paddingRight() const
{
    return std::isnan(_PaddingRight) ? _Padding : _PaddingRight;
}

void IconButton::setPaddingRight(double padding)
{
    assign(this, _PaddingRight, padding, &IconButton::paddingRightChanged);
}

double IconButton::paddingTop() const
{
    return std::isnan(_PaddingTop) ? _Padding : _PaddingTop;
}

void IconButton::setPaddingTop(double padding)
{
    assign(this, _PaddingTop, padding, &IconButton::paddingTopChanged);
}

double IconButton::paddingBottom() const
{
    return std::isnan(_PaddingBottom) ? _Padding : _PaddingBottom;
}

void IconButton::setPaddingBottom(double padding)
{
    assign(this, _PaddingBottom, padding, &IconButton::paddingBottomChanged);
}

void IconButton::setFilter(const DisplayFilterPtr& filter)
{
    if (_Filter == filter)
        return;
    _Filter = filter;
    Q_EMIT filterChanged();
}

QList<IconButton::DisplayFilterPtr> IconButton::filters() const
{
    return _Filter ? QList<DisplayFilterPtr>{_Filter} : QList<DisplayFilterPtr>{};
}

IconButton::DisplayFilterPtr IconButton::filterUp() const
{
    // Null means no filter of its own for this state, so the common filter applies. A user of this
    // value has to follow filterChanged as well as filterUpChanged.
    return _FilterUp ? _FilterUp : _Filter;
}

void IconButton::setFilterUp(const DisplayFilterPtr& filter)
{
    if (_FilterUp == filter)
        return;
    _FilterUp = filter;
    Q_EMIT filterUpChanged();
}

QList<IconButton::DisplayFilterPtr> IconButton::filtersUp() const
{
    const DisplayFilterPtr up = filterUp();
    return up ? QList<DisplayFilterPtr>{up} : QList<DisplayFilterPtr>{};
}

IconButton::DisplayFilterPtr IconButton::filterDown() const
{
    return _FilterDown ? _FilterDown : _Filter;
}

void IconButton::setFilterDown(const DisplayFilterPtr& filter)
{
    if (_FilterDown == filter)
        return;
    _FilterDown = filter;
    Q_EMIT filterDownChanged();
}

QList<IconButton::DisplayFilterPtr> IconButton::filtersDown() const
{
    const DisplayFilterPtr down = filterDown();
    return down ? QList<DisplayFilterPtr>{down} : QList<DisplayFilterPtr>{};
}

// The effect is a shared object changed in place: if two buttons hold the same one, it points at
// the part of whichever was read last. Aiming on each read, not in the setter, picks up a later
// change of icon colour or skin.
IconButton::EffectPtr IconButton::aimed(const EffectPtr& effect) const
{
    if (effect) {
        Core::Components::Skin* skin = const_cast<IconButton*>(this)->skin();
        effect->setTarget(skin ? skin->part(hasIconColor() ? QStringLiteral("rectMask") : QStringLiteral("icon"))
                               : nullptr);
    }
    return effect;
}

IconButton::EffectPtr IconButton::transitionUp() const
{
    return aimed(_TransitionUp);
}

void IconButton::setTransitionUp(const EffectPtr& effect)
{
    if (_TransitionUp == effect)
        return;
    _TransitionUp = effect;
    Q_EMIT transitionUpChanged();
}

IconButton::EffectPtr IconButton::transitionDown() const
{
    return aimed(_TransitionDown);
}

void IconButton::setTransitionDown(const EffectPtr& effect)
{
    if (_TransitionDown == effect)
        return;
    _TransitionDown = effect;
    Q_EMIT transitionDownChanged();
}

IconButton::DisplayFilterPtr IconButton::getOutlineFilter()
{
    return std::make_shared<GlowFilter>(0x000000u, 1.0, 2.0, 2.0, 3.0, GlowFilter::HIGH_QUALITY, false, false);
}

IconButton::DisplayFilterPtr IconButton::getWhiteGlowFilter()
{
    return std::make_shared<GlowFilter>(0xFFFFFFu, 1.0, 5.0, 5.0, 2.0, GlowFilter::HIGH_QUALITY, false, false);
}

IconButton::EffectPtr IconButton::getScaleEffect(double scale, double duration)
{
    return std::make_shared<Core::Components::ScaleEffect>(scale, scale, duration);
}

QSize IconButton::sizeHint() const
{
    QSizeF picture = Skins::SymbolDisplay::naturalSize(_IconSource);
    // A zero, negative or non-finite scale counts as 1 here instead of collapsing the hint.
    const double scale = std::isfinite(_IconScale) && _IconScale > 0 ? _IconScale : 1.0;
    picture *= scale;
    auto side = [](double units) { return std::isfinite(units) ? ViewerScale::scaledExact(units) : 0.0; };
    // At a viewer scale of 1, a 16 by 16 picture with icon scale 1.5 and padding 4 gives 24 + 4 +
    // 4 = 32 each way.
    const double w = ViewerScale::scaledExact(picture.width()) + side(paddingLeft()) + side(paddingRight());
    const double h = ViewerScale::scaledExact(picture.height()) + side(paddingTop()) + side(paddingBottom());
    // Clamping before rounding keeps a huge value within int and a negative sum at 0. The floor of
    // 21 is applied after scaling: a result of 10 still gives 21.
    return QSize(std::max(21, int(std::lround(std::clamp(w, 0.0, 100000.0)))),
                 std::max(21, int(std::lround(std::clamp(h, 0.0, 100000.0)))));
}

} // namespace Vantel::Pagora::Viewer::Component
