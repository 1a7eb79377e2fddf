#pragma once

#include "Core/Components/SkinnableComponent.h"
#include "Core/Utils/Values.h"

#include <QDate>
#include <QList>
#include <QMetaObject>
#include <optional>

namespace Vantel::Pagora::Viewer::Component {

class NumberInput;

// Three number inputs for day, month and year that together edit one
// calendar day, keeping the day within the length of the month, and that
// arrange themselves by the width they get.
//
// Skin parts (Skins::DateInputSkin, all required): "grpDate" (the group of
// the inputs) and the number inputs "niDay", "niMonth", "niYear". Each input
// shows its part of the date; the day input's upper bound is maxDay.
//
// The day the user typed into the day input is remembered: a change of the
// month or the year takes that day (when the new month has it) rather than
// the day the last change left, so 31 January turns into 29 February and
// back into 31 January when the user typed the 31, and a year typed digit by
// digit does not wear down a 29 February. A date written by a program
// forgets the typed day.
//
// Skin state by the width in unscaled units (pixels at scale 1): "small"
// below 270, "medium" from 270 to below 430, "large" from 430.
//
// dateChanged() follows every change of the date; dateEdited() follows
// those that the user made through the inputs.
class DateInput : public Core::Components::SkinnableComponent
{
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY dateChanged)
    Q_PROPERTY(int year READ year NOTIFY dateChanged)
    Q_PROPERTY(int month READ month NOTIFY dateChanged)
    Q_PROPERTY(int day READ day NOTIFY dateChanged)
    Q_PROPERTY(int maxDay READ maxDay NOTIFY dateChanged)
public:
    static constexpr double SMALL_BELOW = 270;
    static constexpr double LARGE_FROM = 430;
    static constexpr double MIN_YEAR = 1;
    static constexpr double MAX_YEAR = 9999;

    // Starts at today's date (of Core::Time::Clock).
    explicit DateInput(QWidget* parent = nullptr);
    ~DateInput() override;

    // The number of days of the month (1 to 12) of the year: 29 for February
    // of a leap year. A month outside 1 to 12 counts on into the next or
    // previous years as a calendar does.
    static int lastDayOfMonth(int year, int month);
    // The day that year, month and day give as a calendar normalises them:
    // month 13 is January of the next year, day 0 the last day of the month
    // before.
    static QDate dateOf(int year, int month, int day);

    QDate date() const { return _Date; }
    // No date (or an invalid one) means today.
    void setDate(const std::optional<QDate>& value);
    void setDate(const QDate& value) { setDate(std::optional<QDate>(value)); }
    int year() const { return _Date.year(); }
    int month() const { return _Date.month(); }
    int day() const { return _Date.day(); }
    int maxDay() const { return _Date.daysInMonth(); }

    // The handlers of the inputs' changes.
    void onDayChange();
    void onMonthChange();
    void onYearChange();

    QString getCurrentSkinState() const override;
    // The state for a width in unscaled units.
    static QString stateForWidth(double width);

    NumberInput* dayInput() const;
    NumberInput* monthInput() const;
    NumberInput* yearInput() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void dateChanged();
    void dateEdited();

protected:
    Core::Components::Skin* createDefaultSkin() override;
    void partsAttached() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    NumberInput* input(const char* name) const;
    void store(const QDate& date, bool byUser);
    void showDate();

    QDate _Date;
    double _TypedDay = NaN;
    // To the inputs' signals; cut before the widgets go (a focus that
    // leaves an input while the window closes must not reach this class).
    QList<QMetaObject::Connection> _InputConnections;
    bool _Showing = false;
};

} // namespace Vantel::Pagora::Viewer::Component
