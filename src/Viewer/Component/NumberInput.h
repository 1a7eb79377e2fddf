#pragma once

#include "Core/Components/SkinnableComponent.h"
#include "Core/Utils/Values.h"

#include <QString>
#include <optional>

class QLineEdit;

namespace Vantel::Pagora::Viewer::Component {

class IconButton;

// A text input for one number with a step button up and one down. The value
// stays within `min` and `max`; what the user types is repaired after every
// change of the text, so the input shows nothing but the value (or a lone
// minus sign while a negative number is being typed).
//
// Skin parts (Skins::NumberInputSkin): "tiValue" (a QLineEdit, required),
// "btnIncrease" and "btnDecrease" (icon buttons, optional).
//
// A text reads as a number when, without blanks around it, it is a decimal
// number with an optional sign, an optional fraction after a point and an
// optional exponent; the empty text and blanks read as 0. Nothing else counts:
// no comma, no hexadecimal form, no infinity, whatever the desktop's locale.
//
// Every setter does nothing when the value does not change (NaN equals NaN);
// otherwise it stores it and raises the signal named after the property.
// valueEdited() is raised besides valueChanged() when the change came from
// the user (typing, pasting, a step button), never when a program wrote it.
class NumberInput : public Core::Components::SkinnableComponent
{
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QString valueString READ valueString NOTIFY valueChanged)
    Q_PROPERTY(double step READ step WRITE setStep NOTIFY stepChanged)
    Q_PROPERTY(double min READ min WRITE setMin NOTIFY minChanged)
    Q_PROPERTY(double max READ max WRITE setMax NOTIFY maxChanged)
    Q_PROPERTY(bool stepper READ stepper WRITE setStepper NOTIFY stepperChanged)
public:
    static constexpr double MIN_VALUE = -2147483648.0;
    static constexpr double MAX_VALUE = 2147483647.0;
    // The most characters the text input takes (typed or pasted).
    static constexpr int MAX_CHARS = 40;

    explicit NumberInput(QWidget* parent = nullptr);
    ~NumberInput() override;

    // The text read as a number by the rule above; NaN when it is none.
    static double readNumber(const QString& text);
    // The shortest decimal text of a number ("5", "1.5", "-2"), "" for NaN.
    static QString numberText(double value);

    double value() const { return _Value; }
    // Clamped to min and max; NaN stays NaN.
    void setValue(double value);
    QString valueString() const;
    double step() const { return _Step; }
    // NaN is stored as 1.
    void setStep(double value);
    double min() const { return _Min; }
    // NaN is stored as MIN_VALUE; the value is clamped to the new bound.
    void setMin(double value);
    double max() const { return _Max; }
    // NaN is stored as MAX_VALUE; the value is clamped to the new bound.
    void setMax(double value);
    bool stepper() const { return _Stepper; }
    void setStepper(bool value);
    const std::optional<QString>& prompt() const { return _Prompt; }
    void setPrompt(const std::optional<QString>& value);

    // One step up or down; an empty value becomes step (or minus step).
    void inc();
    void dec();
    // The repair of the text input's text after a change (see the class
    // comment); the skin calls it for every change the user makes.
    void onInputChange();

    // The skin's text input; null before the skin exists.
    QLineEdit* textInput() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void valueChanged();
    void valueEdited();
    void stepChanged();
    void minChanged();
    void maxChanged();
    void stepperChanged();
    void promptChanged();

protected:
    Core::Components::Skin* createDefaultSkin() override;
    void partsAttached() override;

private:
    void editTo(double value);
    void showValue();

    double _Value = NaN;
    double _Step = 1;
    double _Min = MIN_VALUE;
    double _Max = MAX_VALUE;
    bool _Stepper = true;
    std::optional<QString> _Prompt;
};

} // namespace Vantel::Pagora::Viewer::Component
