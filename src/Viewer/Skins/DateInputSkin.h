#pragma once

#include "Core/Components/Skin.h"

class QBoxLayout;

namespace Vantel::Pagora::Viewer::Component {
class NumberInput;
}

namespace Vantel::Pagora::Viewer::Skins {

// The look of Component::DateInput: the group "grpDate" holds an inner group
// with the day and month inputs ("niDay", "niMonth") and, after it, the year
// input ("niYear"). By default the group stacks its two rows and the inner
// group sets day and month side by side ("medium"); "small" stacks the inner
// group too (three rows), "large" sets the group side by side (one row).
// The step buttons are left out: the inputs are narrow.
class DateInputSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    static constexpr double GAP = 6;

    explicit DateInputSkin(QWidget* parent = nullptr);

    QStringList states() const override;
    QWidget* grpDate() const { return _Group; }
    QWidget* innerGroup() const { return _Inner; }
    Component::NumberInput* niDay() const { return _Day; }
    Component::NumberInput* niMonth() const { return _Month; }
    Component::NumberInput* niYear() const { return _Year; }
    // How many rows the state shows the inputs in.
    static int rowsOf(const QString& state);

    QSize sizeHint() const override;

protected:
    void applyState(const QString& state) override;

private:
    QWidget* _Group;
    QBoxLayout* _GroupLayout;
    QWidget* _Inner;
    QBoxLayout* _InnerLayout;
    Component::NumberInput* _Day;
    Component::NumberInput* _Month;
    Component::NumberInput* _Year;
};

} // namespace Vantel::Pagora::Viewer::Skins
