/*
 * Arranges day, month and year inputs in one, two or three rows by turning the directions of two
 * nested box layouts; the inputs are created once and stay in their layouts. applyState() sets the
 * directions and rowsOf() gives the row count that sizeHint() builds on, so a change to one of
 * them needs the same change in the other.
 */
#include "DateInputSkin.h"

#include "Core/Components/ViewerScale.h"
#include "NumberInputSkin.h"
#include "Viewer/Component/NumberInput.h"

#include <QBoxLayout>
#include <QLineEdit>

namespace Vantel::Pagora::Viewer::Skins {

using Component::NumberInput;
using Core::Components::ViewerScale;

namespace {

NumberInput* makeInput(QWidget* parent, const QString& name, const QString& prompt)
{
    auto* input = new NumberInput(parent);
    input->setObjectName(name);
    input->setStepper(false);
    input->setPrompt(prompt);
    return input;
}

} // namespace

DateInputSkin::DateInputSkin(QWidget* parent)
    : Skin(parent)
    , _Group(new QWidget(this))
    , _GroupLayout(new QBoxLayout(QBoxLayout::TopToBottom, _Group))
    , _Inner(new QWidget(_Group))
    , _InnerLayout(new QBoxLayout(QBoxLayout::LeftToRight, _Inner))
    , _Day(makeInput(_Inner, QStringLiteral("niDay"), QStringLiteral("TT")))
    , _Month(makeInput(_Inner, QStringLiteral("niMonth"), QStringLiteral("MM")))
    , _Year(makeInput(_Group, QStringLiteral("niYear"), QStringLiteral("JJJJ")))
{
    _Group->setObjectName(QStringLiteral("grpDate"));
    _Inner->setObjectName(QStringLiteral("innerGroup"));
    const int gap = ViewerScale::scaled(GAP);
    for (QBoxLayout* layout : {_GroupLayout, _InnerLayout}) {
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(gap);
    }
    _InnerLayout->addWidget(_Day);
    _InnerLayout->addWidget(_Month);
    _GroupLayout->addWidget(_Inner);
    _GroupLayout->addWidget(_Year);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_Group);

    registerPart(QStringLiteral("grpDate"), _Group);
    registerPart(QStringLiteral("niDay"), _Day);
    registerPart(QStringLiteral("niMonth"), _Month);
    registerPart(QStringLiteral("niYear"), _Year);
    setCurrentState(QStringLiteral("medium"));
}

QStringList DateInputSkin::states() const
{
    return {QStringLiteral("small"), QStringLiteral("medium"), QStringLiteral("large")};
}

int DateInputSkin::rowsOf(const QString& state)
{
    if (state == QLatin1String("small"))
        return 3;
    if (state == QLatin1String("large"))
        return 1;
    // Medium and any unknown name count as two rows, in line with applyState(), whose directions
    // fall back the same way.
    return 2;
}

void DateInputSkin::applyState(const QString& state)
{
    // The two choices are independent: small is vertical within vertical, large is horizontal
    // within horizontal, and anything else puts day and month side by side above the year.
    _InnerLayout->setDirection(state == QLatin1String("small") ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    _GroupLayout->setDirection(state == QLatin1String("large") ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // The size hint depends on the state, so the parent has to announce that its own geometry may
    // have changed.
    if (QWidget* host = parentWidget())
        host->updateGeometry();
}

QSize DateInputSkin::sizeHint() const
{
    const int rows = rowsOf(currentState());
    const int row = ViewerScale::scaled(NumberInputSkin::HEIGHT);
    // There is one gap fewer than there are rows: with a scaled row of 40 and a gap of 6, two rows
    // take 86 and three take 132.
    return {ViewerScale::scaled(300), rows * row + (rows - 1) * ViewerScale::scaled(GAP)};
}

} // namespace Vantel::Pagora::Viewer::Skins
