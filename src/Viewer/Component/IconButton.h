#pragma once

#include "Core/Components/Button.h"
#include "Core/Components/DisplayFilter.h"
#include "Core/Components/Effect.h"
#include "Core/Utils/Values.h"

#include <QList>
#include <limits>

namespace Vantel::Pagora::Viewer::Component {

// The picture-only push button: one embedded picture (a member of
// Assets::Symbol), optionally tinted in one colour, on an optional
// background with an optional border, inside paddings, with optional display
// filters per press state and optional effects on press and release. Its
// skin is IconButtonSkin (set on the instance when it is made); an icon
// button shows no text. Users listen to clicked().
//
// Colours are 0xRRGGBB. An unset colour or side padding is held as NaN; a
// colour once set cannot be unset, a side padding is unset again by writing
// NaN. Every setter does nothing when the value is the one stored (NaN equal
// to NaN; filters and effects by identity), else it stores it and raises the
// change signal named after the property. Paddings and the border weight are
// unscaled units (the skin multiplies them by the viewer scale factor).
class IconButton : public Core::Components::Button
{
    Q_OBJECT
    Q_PROPERTY(QString iconSource READ iconSource WRITE setIconSource NOTIFY iconSourceChanged)
    Q_PROPERTY(double iconScale READ iconScale WRITE setIconScale NOTIFY iconScaleChanged)
    Q_PROPERTY(uint iconColor READ iconColor WRITE setIconColor NOTIFY iconColorChanged)
    Q_PROPERTY(bool hasIconColor READ hasIconColor NOTIFY iconColorChanged)
    Q_PROPERTY(uint bgColor READ bgColor WRITE setBGColor NOTIFY bgColorChanged)
    Q_PROPERTY(bool hasBGColor READ hasBGColor NOTIFY bgColorChanged)
    Q_PROPERTY(double bgAlpha READ bgAlpha WRITE setBGAlpha NOTIFY bgAlphaChanged)
    Q_PROPERTY(uint borderColor READ borderColor WRITE setBorderColor NOTIFY borderColorChanged)
    Q_PROPERTY(double borderAlpha READ borderAlpha WRITE setBorderAlpha NOTIFY borderAlphaChanged)
    Q_PROPERTY(double borderWeight READ borderWeight WRITE setBorderWeight NOTIFY borderWeightChanged)
    Q_PROPERTY(bool hasBorder READ hasBorder NOTIFY borderColorChanged)
    Q_PROPERTY(double padding READ padding WRITE setPadding NOTIFY paddingChanged)
    Q_PROPERTY(double paddingLeft READ paddingLeft WRITE setPaddingLeft NOTIFY paddingLeftChanged)
    Q_PROPERTY(double paddingRight READ paddingRight WRITE setPaddingRight NOTIFY paddingRightChanged)
    Q_PROPERTY(double paddingTop READ paddingTop WRITE setPaddingTop NOTIFY paddingTopChanged)
    Q_PROPERTY(double paddingBottom READ paddingBottom WRITE setPaddingBottom NOTIFY paddingBottomChanged)
public:
    using DisplayFilterPtr = Core::Components::DisplayFilterPtr;
    using EffectPtr = Core::Components::EffectPtr;

    explicit IconButton(QWidget* parent = nullptr);

    // Empty: no picture.
    const QString& iconSource() const { return _IconSource; }
    void setIconSource(const QString& source);
    double iconScale() const { return _IconScale; }
    void setIconScale(double scale);
    uint iconColor() const;
    bool hasIconColor() const;
    void setIconColor(uint color);
    uint bgColor() const;
    bool hasBGColor() const;
    void setBGColor(uint color);
    double bgAlpha() const;
    void setBGAlpha(double alpha);
    uint borderColor() const;
    bool hasBorder() const;
    void setBorderColor(uint color);
    double borderAlpha() const;
    void setBorderAlpha(double alpha);
    double borderWeight() const;
    void setBorderWeight(double weight);
    double padding() const { return _Padding; }
    void setPadding(double padding);
    double paddingLeft() const;
    void setPaddingLeft(double padding);
    double paddingRight() const;
    void setPaddingRight(double padding);
    double paddingTop() const;
    void setPaddingTop(double padding);
    double paddingBottom() const;
    void setPaddingBottom(double padding);

    const DisplayFilterPtr& filter() const { return _Filter; }
    void setFilter(const DisplayFilterPtr& filter);
    QList<DisplayFilterPtr> filters() const;
    DisplayFilterPtr filterUp() const;
    void setFilterUp(const DisplayFilterPtr& filter);
    QList<DisplayFilterPtr> filtersUp() const;
    DisplayFilterPtr filterDown() const;
    void setFilterDown(const DisplayFilterPtr& filter);
    QList<DisplayFilterPtr> filtersDown() const;

    // Reading points the effect (if any) at the skin's tint rectangle
    // ("rectMask") when an icon colour is set, else at its picture ("icon").
    EffectPtr transitionUp() const;
    void setTransitionUp(const EffectPtr& effect);
    EffectPtr transitionDown() const;
    void setTransitionDown(const EffectPtr& effect);

    // A new black outline: outer glow 0x000000, opacity 1, blur 2 by 2,
    // strength 3, high quality, no knockout.
    static DisplayFilterPtr getOutlineFilter();
    // A new white glow: outer glow 0xFFFFFF, opacity 1, blur 5 by 5,
    // strength 2, high quality, no knockout.
    static DisplayFilterPtr getWhiteGlowFilter();
    // A new scale effect to `scale` on both axes lasting `duration` ms.
    static EffectPtr getScaleEffect(double scale = 1, double duration = 60);

    QSize sizeHint() const override;

Q_SIGNALS:
    void iconSourceChanged();
    void iconScaleChanged();
    void iconColorChanged();
    void bgColorChanged();
    void bgAlphaChanged();
    void borderColorChanged();
    void borderAlphaChanged();
    void borderWeightChanged();
    void paddingChanged();
    void paddingLeftChanged();
    void paddingRightChanged();
    void paddingTopChanged();
    void paddingBottomChanged();
    void filterChanged();
    void filterUpChanged();
    void filterDownChanged();
    void transitionUpChanged();
    void transitionDownChanged();

protected:
    Core::Components::Skin* createDefaultSkin() override;

    QString _IconSource;
    double _IconScale = 1;
    double _IconColor = NaN;
    double _BGColor = NaN;
    double _BGAlpha = 1;
    double _BorderColor = NaN;
    double _BorderAlpha = 1;
    double _BorderWeight = 2;
    double _Padding = 0;
    double _PaddingLeft = NaN;
    double _PaddingRight = NaN;
    double _PaddingTop = NaN;
    double _PaddingBottom = NaN;
    DisplayFilterPtr _Filter;
    DisplayFilterPtr _FilterUp;
    DisplayFilterPtr _FilterDown;
    EffectPtr _TransitionUp;
    EffectPtr _TransitionDown;

private:
    EffectPtr aimed(const EffectPtr& effect) const;
};

} // namespace Vantel::Pagora::Viewer::Component
