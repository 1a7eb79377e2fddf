/*
 * Holds one number and keeps it, the text input and the step buttons in agreement. Typing and
 * stepping both go through editTo(), which calls setValue() to clamp, store and show the number
 * and then reports a user edit if the value really changed. Program writes call setValue()
 * directly and so never raise valueEdited. NaN stands for "no value" and is shown as an empty
 * text.
 */
#include "NumberInput.h"

#include "Core/Utils/NumberText.h"
#include "IconButton.h"
#include "Viewer/Skins/NumberInputSkin.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <cmath>

namespace Vantel::Pagora::Viewer::Component {

using Core::Utils::assign;

NumberInput::NumberInput(QWidget* parent)
    : SkinnableComponent(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

NumberInput::~NumberInput() = default;

Core::Components::Skin* NumberInput::createDefaultSkin()
{
    return new Skins::NumberInputSkin;
}

double NumberInput::readNumber(const QString& text)
{
    // A decimal number: sign, digits with an optional fraction (or a fraction
    // alone), an optional exponent. Read with the C locale whatever the
    // desktop's, so "1,5" is no number anywhere.
    static const QRegularExpression decimal(
        QStringLiteral("^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    // Blanks around the number are dropped. Empty text gives 0 rather than NaN, so clearing the
    // input sets 0, or the nearest bound: with a min of 1 the value becomes 1.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    if (!decimal.match(trimmed).hasMatch())
        return NaN;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // An exponent beyond the range of a double gives no number either.
    return ok && std::isfinite(value) ? value : NaN;
}

QString NumberInput::numberText(double value)
{
    return std::isnan(value) ? QString() : Core::Utils::NumberText::toText(value);
}

void NumberInput::setValue(double value)
{
    if (!std::isnan(value)) {
        if (value < _Min)
            value = _Min;
        // Checked last, so max wins if the bounds cross: with min 10 and max 5, a 7 becomes 10 and
        // then 5.
        if (value > _Max)
            value = _Max;
    }
    if (assign(_Value, value)) {
        // The text is updated before the signal, so listeners find input and value in step.
        showValue();
        Q_EMIT valueChanged();
    }
}

QString NumberInput::valueString() const
{
    return numberText(_Value);
}

void NumberInput::setStep(double value)
{
    if (assign(_Step, std::isnan(value) ? 1.0 : value))
        Q_EMIT stepChanged();
}

void NumberInput::setMin(double value)
{
    if (!assign(_Min, std::isnan(value) ? MIN_VALUE : value))
        return;
    // Clamps the current value before minChanged is raised; if that moves it, valueChanged comes
    // first.
    setValue(_Value);
    Q_EMIT minChanged();
}

void NumberInput::setMax(double value)
{
    if (!assign(_Max, std::isnan(value) ? MAX_VALUE : value))
        return;
    setValue(_Value);
    Q_EMIT maxChanged();
}

void NumberInput::setStepper(bool value)
{
    if (assign(_Stepper, value))
        Q_EMIT stepperChanged();
}

void NumberInput::setPrompt(const std::optional<QString>& value)
{
    // No prompt and an empty prompt count as different values.
    if (_Prompt == value)
        return;
    _Prompt = value;
    Q_EMIT promptChanged();
}

void NumberInput::inc()
{
    editTo(std::isnan(_Value) ? _Step : _Value + _Step);
}

void NumberInput::dec()
{
    editTo(std::isnan(_Value) ? -_Step : _Value - _Step);
}

void NumberInput::editTo(double value)
{
    const double before = _Value;
    setValue(value);
    // Compares the stored result, not the request. With max 10 and step 5, inc() takes 9 to 10 and
    // reports an edit; the next inc() stays at 10 and reports nothing.
    if (!Core::Utils::sameValue(before, _Value))
        Q_EMIT valueEdited();
}

void NumberInput::onInputChange()
{
    QLineEdit* input = textInput();
    if (!input)
        return;
    const QString text = input->text();
    // A lone minus reads as no number and would be erased at once, making negative numbers
    // impossible to type. The value stays as it was meanwhile.
    if (text == QLatin1String("-") && _Min < 0)
        return;
    const double number = readNumber(text);
    if (!std::isnan(number))
        editTo(number);
    // Needed even when the value did not change, as setValue() then leaves the text alone: "007"
    // over a value of 7 becomes "7", and "12x" falls back to the last value.
    showValue();
}

void NumberInput::showValue()
{
    QLineEdit* input = textInput();
    if (!input)
        return;
    const QString text = valueString();
    // Skipping an equal text leaves the cursor and selection untouched.
    if (input->text() == text)
        return;
    const int cursor = input->cursorPosition();
    input->setText(text);
    // setText() moves the cursor to the end, so it is put back, at most to the end of a shorter
    // text.
    input->setCursorPosition(std::min(cursor, int(text.size())));
}

QLineEdit* NumberInput::textInput() const
{
    Core::Components::Skin* s = const_cast<NumberInput*>(this)->skin();
    return s ? qobject_cast<QLineEdit*>(s->part(QStringLiteral("tiValue"))) : nullptr;
}

QSize NumberInput::sizeHint() const
{
    Core::Components::Skin* s = const_cast<NumberInput*>(this)->skin();
    return s ? s->sizeHint() : SkinnableComponent::sizeHint();
}

void NumberInput::partsAttached()
{
    Core::Components::Skin* s = skin();
    if (!s)
        return;
    if (QLineEdit* input = textInput()) {
        input->setMaxLength(MAX_CHARS);
        // textEdited fires only for user changes, so the setText() in showValue() does not call
        // back into onInputChange().
        connect(input, &QLineEdit::textEdited, this, &NumberInput::onInputChange);
        // Shows a value that was set before the parts existed.
        input->setText(valueString());
    }
    if (auto* up = qobject_cast<IconButton*>(s->part(QStringLiteral("btnIncrease"))))
        connect(up, &IconButton::clicked, this, &NumberInput::inc);
    if (auto* down = qobject_cast<IconButton*>(s->part(QStringLiteral("btnDecrease"))))
        connect(down, &IconButton::clicked, this, &NumberInput::dec);
}

} // namespace Vantel::Pagora::Viewer::Component
