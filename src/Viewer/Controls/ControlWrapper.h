#pragma once

#include "Core/Components/SimpleButtonBase.h"
#include "Core/Interfaces/IGridElement.h"
#include "Control.h"
#include "WrapperGroup.h"

#include <QPointer>

namespace Vantel::Pagora::Viewer::Controls {

// The box a page draws around a control on its list and tile layouts: a
// coloured panel with a border behind the control, and, when the control
// allows it, the pressed look of a button. Its skin is
// Skins::ControlWrapperSkin unless the style "skinClass" names another one;
// the skin must offer the part "grpControl", where the control is shown.
//
// The page owns the control; the wrapper only shows it. While shown, the
// control is a child of the skin's "grpControl" and fills it; when the
// wrapper is destroyed it hands the control back without a parent (hidden)
// and never deletes it. A control deleted by its page simply leaves the box
// empty.
//
// Colour and opacity start at the settings "boxColor" and "boxAlpha" (percent)
// and are taken over from the control when the wrapper creates its children
// (on first show), unless the control's value is refused: a colour that is
// NaN or negative, an opacity that is NaN or outside 0 to 1 (so a control
// that sets nothing keeps the settings' box).
//
// The wrapper passes the control's grid spans through and measures as the
// control does plus the skin's border, so that the grid sees the control.
class ControlWrapper : public Core::Components::SimpleButtonBase, public Core::Interfaces::IGridElement
{
    Q_OBJECT
    Q_PROPERTY(double backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY bgColorChange)
    Q_PROPERTY(double borderColor READ borderColor NOTIFY bgColorChange)
    Q_PROPERTY(double backgroundAlpha READ backgroundAlpha WRITE setBackgroundAlpha NOTIFY propertyChange)
    Q_PROPERTY(bool allowTransition READ allowTransition WRITE setAllowTransition NOTIFY propertyChange)
    Q_PROPERTY(double rowSpan READ rowSpan WRITE setRowSpan NOTIFY rowSpanChanged)
    Q_PROPERTY(double columnSpan READ columnSpan WRITE setColumnSpan NOTIFY columnSpanChanged)
public:
    // How many lightness points the border is brighter than the box.
    static constexpr double BORDER_BRIGHTEN = 10;

    explicit ControlWrapper(Control* control, QWidget* parent = nullptr);
    ~ControlWrapper() override;

    // The wrapped control; null without one (or once its page deleted it).
    Control* control() const { return _Control; }

    // 0xRRGGBB; NaN and negative writes are refused.
    double backgroundColor() const { return _BackgroundColor; }
    void setBackgroundColor(double value);
    // backgroundColor with its HSL lightness raised by BORDER_BRIGHTEN points.
    double borderColor() const;
    // 0 to 1; NaN writes and writes outside 0 to 1 are refused.
    double backgroundAlpha() const { return _BackgroundAlpha; }
    void setBackgroundAlpha(double value);
    // Whether the box may show "over" and "down".
    bool allowTransition() const { return _AllowTransition; }
    void setAllowTransition(bool value);

    // The control's spans (1 without a control); writes go to the control,
    // which clamps them, and do nothing without one.
    double rowSpan() const override;
    void setRowSpan(double value) override;
    double columnSpan() const override;
    void setColumnSpan(double value) override;

    // The button rule, with "over" and "down" shown as "up" while
    // allowTransition is false.
    QString getCurrentSkinState() const override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

Q_SIGNALS:
    // backgroundColor (and with it borderColor) changed.
    void bgColorChange();
    // A plain field changed: "backgroundAlpha" or "allowTransition".
    void propertyChange(const QString& name);
    // The control's spans changed.
    void rowSpanChanged();
    void columnSpanChanged();

protected:
    Core::Components::Skin* createDefaultSkin() override;
    void partsAttached() override;
    // Runs once, when the first skin is attached: takes over the control's
    // box colour, opacity and pressed-look flag and shows the control.
    virtual void createChildren();
    // A press on the box (also on its control) notes that its release is to
    // come; see eventFilter.
    void onMouseEvent(const MouseEvent& event) override;
    // Besides following the skin's control group: a release over the wrapped
    // control counts as a release on the box. The button base leaves nested
    // components out of its own targets (so that a button inside a button
    // keeps its press); the control is what the box shows, so releasing on
    // it ends the press as on the box itself ("over" in mouse mode, the held
    // pressed look of a short tap in touch mode).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeControl();
    void fitControl();
    QMargins insets() const;
    bool isOnControl(const QPointF& globalPosition) const;

    QPointer<Control> _Control;
    double _BackgroundColor = 0;
    double _BackgroundAlpha = 1;
    bool _AllowTransition = false;

    WrapperGroup _Group{this, QStringLiteral("grpControl")};
    bool _ReleasePending = false;
};

} // namespace Vantel::Pagora::Viewer::Controls
