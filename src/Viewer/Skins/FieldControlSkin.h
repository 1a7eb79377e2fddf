#pragma once

#include "Core/Components/Skin.h"

#include "Viewer/Component/DateInput.h"
#include "Viewer/Component/NumberInput.h"

#include <QLineEdit>
#include <QPointer>

class QLabel;
namespace Vantel::Pagora::Viewer::Controls {
class FieldControl;
}

namespace Vantel::Pagora::Viewer::Skins {

// The look of Controls::FieldControl: a column with the label "lblLabel"
// (the field's label, plain text) and right below it the input of the state,
// the only one the skin makes:
//   "default", "text"  "tiValue", a text input of at most maxChars characters
//                      (typed or pasted) tied to textValue;
//   "number"           "niValue", a number input tied to numberValue within
//                      the field's minimum and maximum;
//   "date"             "diValue", a date input tied to dateValue.
// An input shows the field's value and writes back only what the user
// enters: a number or date that the user did not touch stays as stored (a
// field without a date shows today but holds no date until one is picked).
class FieldControlSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    static constexpr double PADDING = 4;
    static constexpr double GAP = 4;
    static constexpr double LABEL_FONT_SIZE = 14;
    static constexpr double TEXT_FONT_SIZE = 18;
    static constexpr double INPUT_HEIGHT = 40;

    explicit FieldControlSkin(QWidget* parent = nullptr);
    ~FieldControlSkin() override;

    QStringList states() const override;

    QLabel* lblLabel() const { return _Label; }
    QLineEdit* tiValue() const { return _Text; }
    Component::NumberInput* niValue() const { return _Number; }
    Component::DateInput* diValue() const { return _Date; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void attached() override;
    void applyState(const QString& state) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Controls::FieldControl* host() const;
    void dropInput();
    void layOut();
    void showValue();
    void updateFromHost();
    int inputHeight(int width) const;

    QLabel* _Label;
    QPointer<QLineEdit> _Text;
    QPointer<Component::NumberInput> _Number;
    QPointer<Component::DateInput> _Date;
    bool _Showing = false;
};

} // namespace Vantel::Pagora::Viewer::Skins
