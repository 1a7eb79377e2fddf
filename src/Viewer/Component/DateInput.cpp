/*
 * Keeps one stored date and three number inputs in step. The change handlers combine the changed
 * input with the other parts of the stored date and pass the result to store(), which setDate()
 * uses as well. store() writes the date back to the inputs through showDate() and then raises the
 * signals. _Showing separates those writes from real edits, and _TypedDay carries the day the user
 * typed across changes of month and year.
 */
#include "DateInput.h"

#include "Core/Components/ViewerScale.h"
#include "Core/Time/Clock.h"
#include "NumberInput.h"
#include "Viewer/Skins/DateInputSkin.h"

#include <QLineEdit>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

namespace Vantel::Pagora::Viewer::Component {

DateInput::DateInput(QWidget* parent)
    : SkinnableComponent(parent)
    , _Date(Core::Time::Clock::now().date())
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

DateInput::~DateInput()
{
    for (const QMetaObject::Connection& connection : std::as_const(_InputConnections))
        disconnect(connection);
}

Core::Components::Skin* DateInput::createDefaultSkin()
{
    return new Skins::DateInputSkin;
}

QDate DateInput::dateOf(int year, int month, int day)
{
    // Months and days beyond their ranges count on from the first day of
    // the year, as a calendar normalises them.
    const QDate first(year, 1, 1);
    // QDate has no year 0, so that year gives an invalid date, which store() does not take over.
    if (!first.isValid())
        return {};
    // For 2024, month 13 and day 1, twelve months are added to 1 January 2024, giving 1 January
    // 2025. Day 0 adds minus one day and so steps back into the month before.
    return first.addMonths(month - 1).addDays(day - 1);
}

int DateInput::lastDayOfMonth(int year, int month)
{
    const QDate first = dateOf(year, month, 1);
    // Without a valid first day the longest month length is returned, so the callers' minimum
    // leaves days up to 31 as they are.
    return first.isValid() ? first.daysInMonth() : 31;
}

void DateInput::setDate(const std::optional<QDate>& value)
{
    // A date from outside: the day typed before no longer counts.
    _TypedDay = NaN;
    store(value && value->isValid() ? *value : Core::Time::Clock::now().date(), false);
}

void DateInput::store(const QDate& date, bool byUser)
{
    // An unchanged or invalid date is still shown again, so an input whose number was not taken
    // over returns to the stored value.
    if (!date.isValid() || date == _Date) {
        showDate();
        return;
    }
    _Date = date;
    // The inputs are updated before the signals, so listeners find them matching the new date.
    showDate();
    Q_EMIT dateChanged();
    if (byUser)
        Q_EMIT dateEdited();
}

NumberInput* DateInput::input(const char* name) const
{
    Core::Components::Skin* s = const_cast<DateInput*>(this)->skin();
    // Null when there is no skin, no such part or a part of another type; the callers check for
    // it.
    return s ? qobject_cast<NumberInput*>(s->part(QLatin1String(name))) : nullptr;
}

NumberInput* DateInput::dayInput() const
{
    return input("niDay");
}

NumberInput* DateInput::monthInput() const
{
    return input("niMonth");
}

NumberInput* DateInput::yearInput() const
{
    return input("niYear");
}

void DateInput::onDayChange()
{
    NumberInput* input = dayInput();
    // The comparison is negated so that NaN is turned away too, since NaN >= 1 is false.
    if (_Showing || !input || !(input->value() >= 1))
        return;
    _TypedDay = input->value();
    const int day = int(std::min<double>(input->value(), maxDay()));
    store(dateOf(year(), month(), day), true);
}

void DateInput::onMonthChange()
{
    NumberInput* input = monthInput();
    if (_Showing || !input || !(input->value() >= 1))
        return;
    const int month = int(input->value());
    // The typed day is read but not overwritten here: a typed 31 gives 30 in April and 31 again in
    // May. With no typed day, the stored day is the starting point.
    const double wanted = std::isnan(_TypedDay) ? day() : _TypedDay;
    const int day = int(std::min<double>(wanted, lastDayOfMonth(year(), month)));
    store(dateOf(year(), month, day), true);
}

void DateInput::onYearChange()
{
    NumberInput* input = yearInput();
    if (_Showing || !input || !(input->value() >= MIN_YEAR))
        return;
    const int year = int(input->value());
    const double wanted = std::isnan(_TypedDay) ? day() : _TypedDay;
    // The limit is that of the new year: a typed 29 in February gives 28 for 2023 and 29 again for
    // 2024.
    const int day = int(std::min<double>(wanted, lastDayOfMonth(year, month())));
    store(dateOf(year, month(), day), true);
}

void DateInput::showDate()
{
    // The inputs follow the date; their own change signals are not edits.
    if (_Showing)
        return;
    // Each setValue() may raise valueChanged, and a handler running now would build a date from
    // inputs that are only partly updated.
    _Showing = true;
    if (NumberInput* input = yearInput())
        input->setValue(year());
    if (NumberInput* input = monthInput())
        input->setValue(month());
    if (NumberInput* input = dayInput()) {
        // Raise the bound first so that the new day fits.
        input->setMax(31);
        input->setValue(day());
        // The bound is narrowed after the value is set, for instance to 30 in April.
        input->setMax(maxDay());
    }
    _Showing = false;
}

void DateInput::partsAttached()
{
    // The inputs go down to 0, so that a cleared input can be typed into
    // afresh ("2", "20", "202", "2024"); a 0 is a number still being typed
    // and changes nothing. Leaving the input shows the date again.
    const auto follow = [this](NumberInput* input, double max, void (DateInput::*handler)()) {
        if (!input)
            return;
        // The bounds are set before the signal is connected, so a value they push into range does
        // not count as an edit.
        input->setMin(0);
        input->setMax(max);
        _InputConnections << connect(input, &NumberInput::valueChanged, this, handler);
        if (QLineEdit* text = input->textInput())
            _InputConnections << connect(text, &QLineEdit::editingFinished, this, &DateInput::showDate);
    };
    follow(dayInput(), maxDay(), &DateInput::onDayChange);
    follow(monthInput(), 12, &DateInput::onMonthChange);
    follow(yearInput(), MAX_YEAR, &DateInput::onYearChange);
    showDate();
    invalidateSkinState();
}

QString DateInput::stateForWidth(double width)
{
    if (width < SMALL_BELOW)
        return QStringLiteral("small");
    if (width < LARGE_FROM)
        return QStringLiteral("medium");
    return QStringLiteral("large");
}

QString DateInput::getCurrentSkinState() const
{
    const double factor = Core::Components::ViewerScale::factor();
    // The pixel width is divided by the scale: 540 pixels at factor 2 are 270 units, which is
    // "medium". A factor that is not positive leaves the width as it is.
    return stateForWidth(factor > 0 ? width() / factor : width());
}

void DateInput::resizeEvent(QResizeEvent* event)
{
    SkinnableComponent::resizeEvent(event);
    // The state depends on the width, so it has to be worked out again after a resize.
    invalidateSkinState();
}

QSize DateInput::sizeHint() const
{
    Core::Components::Skin* s = const_cast<DateInput*>(this)->skin();
    return s ? s->sizeHint() : SkinnableComponent::sizeHint();
}

} // namespace Vantel::Pagora::Viewer::Component
