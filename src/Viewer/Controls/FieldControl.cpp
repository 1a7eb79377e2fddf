/*
 * Reads one form field's description from its XML element and keeps its value as a single optional
 * text. The number and date accessors convert to and from that text on each call, and every write
 * ends in setTextValue, which alone raises valueChanged. The type picks the skin state, and size
 * questions go to the skin.
 */
#include "FieldControl.h"

#include "Core/Utils/NumberText.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Viewer/Component/NumberInput.h"
#include "Viewer/Skins/FieldControlSkin.h"

#include <QRegularExpression>
#include <cmath>

namespace Vantel::Pagora::Viewer::Controls {

using Core::Utils::assign;
using Core::Utils::NumberText;

namespace {

// A bound of a number input: NaN (no bound) for an absent attribute or one
// that is no number.
double boundOf(const std::optional<QString>& text)
{
    // A blank attribute also counts as no bound, whatever the number reader makes of it.
    if (!text)
        return NaN;
    const double value = Component::NumberInput::readNumber(*text);
    return text->trimmed().isEmpty() ? NaN : value;
}

} // namespace

FieldControl::FieldControl(QWidget* parent)
    : Control(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

FieldControl::~FieldControl() = default;

Core::Components::Skin* FieldControl::createDefaultSkin()
{
    return new Skins::FieldControlSkin;
}

// Without content or with a null element the fields keep their defaults.
void FieldControl::initializeControl()
{
    Control::initializeControl();
    Content* c = content();
    const Core::Xml::XmlElement data = c ? c->data() : Core::Xml::XmlElement();
    if (!data)
        return;
    setType(data.attributeText(QStringLiteral("type")));
    setKey(data.attributeText(QStringLiteral("key")));
    setLabel(data.attributeText(QStringLiteral("label")));
    // A plain text is passed here, so the value is set from now on even if it is empty. The number
    // and date views treat "" like none.
    setTextValue(data.attributeText(QStringLiteral("default")));
    const std::optional<QString> maxChars = data.attribute(QStringLiteral("maxChars"));
    const double chars = maxChars ? NumberText::toNumber(*maxChars) : NaN;
    // A fraction is cut off, so 12.7 allows 12 characters. Values below 1, such as 0.5, as well as
    // infinity and NaN fall back to 100.
    setMaxChars(std::isfinite(chars) && chars >= 1 ? std::floor(chars) : DEFAULT_MAX_CHARS);
    setMinimum(boundOf(data.attribute(QStringLiteral("minimum"))));
    setMaximum(boundOf(data.attribute(QStringLiteral("maximum"))));
    setOptional(data.attributeText(QStringLiteral("optional")) == QLatin1String("true"));
    setTemplate(data.attributeText(QStringLiteral("template")) == QLatin1String("true"));
}

// An unknown type still gets a usable skin state, while type() goes on returning the text as it
// was set.
QString FieldControl::getCurrentSkinState() const
{
    if (_Type == TYPE_TEXT || _Type == TYPE_NUMBER || _Type == TYPE_DATE)
        return _Type;
    return STATE_DEFAULT;
}

void FieldControl::setType(const QString& value)
{
    if (!assign(_Type, value))
        return;
    // The skin state is derived from the type, so it is invalidated before listeners hear of the
    // change.
    invalidateSkinState();
    Q_EMIT typeChanged();
}

void FieldControl::setKey(const QString& value)
{
    if (assign(_Key, value))
        Q_EMIT keyChanged();
}

void FieldControl::setLabel(const QString& value)
{
    if (assign(_Label, value))
        Q_EMIT labelChanged();
}

void FieldControl::setMaxChars(double value)
{
    if (assign(_MaxChars, value))
        Q_EMIT maxCharsChanged();
}

void FieldControl::setMinimum(double value)
{
    if (assign(_Minimum, value))
        Q_EMIT minimumChanged();
}

void FieldControl::setMaximum(double value)
{
    if (assign(_Maximum, value))
        Q_EMIT maximumChanged();
}

void FieldControl::setOptional(bool value)
{
    if (assign(_Optional, value))
        Q_EMIT optionalChanged();
}

void FieldControl::setTemplate(bool value)
{
    if (assign(_Template, value))
        Q_EMIT templateChanged();
}

// None and "" count as different here. Going from one to the other raises valueChanged although
// numberValue stays NaN and dateValue stays none.
void FieldControl::setTextValue(const std::optional<QString>& value)
{
    if (_Value == value)
        return;
    _Value = value;
    Q_EMIT valueChanged();
}

double FieldControl::numberValue() const
{
    if (!_Value || _Value->isEmpty())
        return NaN;
    return Component::NumberInput::readNumber(*_Value);
}

void FieldControl::setNumberValue(double value)
{
    // NaN is unequal even to itself, so only isnan can detect it.
    if (std::isnan(value))
        setTextValue(std::nullopt);
    else
        setTextValue(Component::NumberInput::numberText(value));
}

std::optional<QDate> FieldControl::dateValue() const
{
    if (!_Value || _Value->isEmpty())
        return std::nullopt;
    return readDate(*_Value);
}

// An invalid QDate is stored as none, so no text is formed from its zero parts.
void FieldControl::setDateValue(const std::optional<QDate>& value)
{
    if (!value || !value->isValid())
        setTextValue(std::nullopt);
    else
        setTextValue(dateText(*value));
}

// Pads with zeros: 5 March 2024 becomes "05.03.2024".
QString FieldControl::dateText(const QDate& date)
{
    return QStringLiteral("%1.%2.%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

// Reading is more lenient than writing: outer blanks and one-digit days or months are accepted, so
// "5.3.2024" is read and would be written back as "05.03.2024". The pattern checks only the shape;
// "31.02.2024" passes it and is rejected by isValid.
std::optional<QDate> FieldControl::readDate(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,2})\\.([0-9]{1,2})\\.([0-9]{4})$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // QDate takes year, month, day, hence the captures in reverse order.
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// The skin knows the height its parts need at this width; without a skin the answer is 0. The cast
// is there because skin() is called on a non-const control.
int FieldControl::heightForWidth(int width) const
{
    Core::Components::Skin* s = const_cast<FieldControl*>(this)->skin();
    return s ? s->heightForWidth(width) : 0;
}

QSize FieldControl::sizeHint() const
{
    Core::Components::Skin* s = const_cast<FieldControl*>(this)->skin();
    return s ? s->sizeHint() : Control::sizeHint();
}

} // namespace Vantel::Pagora::Viewer::Controls
