#pragma once

#include "Core/Components/SkinnableComponent.h"
#include "Core/Interfaces/IGridElement.h"
#include "Control.h"
#include "WrapperGroup.h"

#include <QPointer>

namespace Vantel::Pagora::Viewer::Controls {

// What a page shows for each visible control while it is set to offer add
// buttons: the control (in a ControlWrapper box when the control allows a
// box, else bare) with an add button over it. Pressing the button raises an
// Event::AddJunctionEvent with the control's content id, bubbling from the
// wrapper through the page and the view container to the application.
//
// Its skin is Skins::JunctionWrapperSkin unless the style "skinClass" names
// another one; the skin must offer the part "grpContent". As with the box,
// the page owns the control: the wrapper hands it back without a parent when
// it is destroyed. The spans and the measurement are the control's.
class JunctionWrapper : public Core::Components::SkinnableComponent, public Core::Interfaces::IGridElement
{
    Q_OBJECT
    Q_PROPERTY(double rowSpan READ rowSpan WRITE setRowSpan NOTIFY rowSpanChanged)
    Q_PROPERTY(double columnSpan READ columnSpan WRITE setColumnSpan NOTIFY columnSpanChanged)
public:
    explicit JunctionWrapper(Control* control, QWidget* parent = nullptr);
    ~JunctionWrapper() override;

    Control* control() const { return _Control; }
    // What the wrapper shows in "grpContent": a ControlWrapper around the
    // control or the control itself; null until the children are created.
    QWidget* element() const { return _Element; }

    // The control's spans (1 without a control); writes go to the control
    // and do nothing without one.
    double rowSpan() const override;
    void setRowSpan(double value) override;
    double columnSpan() const override;
    void setColumnSpan(double value) override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

public Q_SLOTS:
    // Raises the AddJunctionEvent for the control's content (its contentId,
    // -1 without a content or a control). The skin's add button calls it.
    void onAddJunction();

Q_SIGNALS:
    void rowSpanChanged();
    void columnSpanChanged();

protected:
    Core::Components::Skin* createDefaultSkin() override;
    void partsAttached() override;
    // Runs once, when the first skin is attached: makes the element and
    // shows it.
    virtual void createChildren();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeElement();
    void fitElement();

    QPointer<Control> _Control;
    QPointer<QWidget> _Element;
    WrapperGroup _Group{this, QStringLiteral("grpContent")};
};

} // namespace Vantel::Pagora::Viewer::Controls
