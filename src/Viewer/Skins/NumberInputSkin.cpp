/*
 * Puts a minus button, a centred line edit and a plus button in one row and registers them as
 * named parts. The constructor builds and scales the children once; attached() then connects the
 * skin to its host. From there updateFromHost() copies the host's stepper flag and prompt into the
 * widgets, first directly and later on either change signal. Typed text and button clicks are not
 * handled here; the parts are reached by name or getter.
 */
#include "NumberInputSkin.h"

#include "Assets/Symbol.h"
#include "BL/SettingManager.h"
#include "Core/Components/ViewerScale.h"
#include "Viewer/Component/IconButton.h"
#include "Viewer/Component/NumberInput.h"

#include <QBoxLayout>
#include <QLineEdit>

namespace Vantel::Pagora::Viewer::Skins {

using Component::IconButton;
using Component::NumberInput;
using Core::Components::ViewerScale;

namespace {

IconButton* makeStepButton(QWidget* parent, const QString& name, const QString& symbol)
{
    auto* button = new IconButton(parent);
    button->setObjectName(name);
    button->setIconSource(symbol);
    button->setIconColor(BL::SettingManager::instance().iconColor());
    button->setBGColor(BL::SettingManager::instance().boxColor());
    button->setPadding(8);
    // Without focus of their own, the buttons leave the keyboard focus in the line edit when they
    // are clicked.
    button->setFocusPolicy(Qt::NoFocus);
    const int side = ViewerScale::scaled(NumberInputSkin::HEIGHT);
    button->setFixedSize(side, side);
    return button;
}

} // namespace

NumberInputSkin::NumberInputSkin(QWidget* parent)
    : Skin(parent)
    , _Input(new QLineEdit(this))
    , _Increase(makeStepButton(this, QStringLiteral("btnIncrease"), Assets::Symbol::plus))
    , _Decrease(makeStepButton(this, QStringLiteral("btnDecrease"), Assets::Symbol::minus))
    , _Layout(new QHBoxLayout(this))
{
    _Input->setObjectName(QStringLiteral("tiValue"));
    _Input->setAlignment(Qt::AlignCenter);
    // The hint only picks a suitable on-screen keyboard; it does not reject other characters.
    _Input->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    QFont font = _Input->font();
    // QFont accepts only pixel sizes above 0, so a tiny scale factor is held at 1.
    font.setPixelSize(std::max(1, ViewerScale::scaled(FONT_SIZE)));
    _Input->setFont(font);
    _Input->setMinimumHeight(ViewerScale::scaled(HEIGHT));
    _Input->setMinimumWidth(ViewerScale::scaled(HEIGHT));

    _Layout->setContentsMargins(0, 0, 0, 0);
    _Layout->setSpacing(ViewerScale::scaled(GAP));
    _Layout->addWidget(_Decrease);
    // The stretch gives the input all width the fixed-size buttons leave, and the full row once
    // they are hidden.
    _Layout->addWidget(_Input, 1);
    _Layout->addWidget(_Increase);

    registerPart(QStringLiteral("tiValue"), _Input);
    registerPart(QStringLiteral("btnIncrease"), _Increase);
    registerPart(QStringLiteral("btnDecrease"), _Decrease);
}

QSize NumberInputSkin::sizeHint() const
{
    return {ViewerScale::scaled(4 * HEIGHT), ViewerScale::scaled(HEIGHT)};
}

void NumberInputSkin::attached()
{
    auto* host = qobject_cast<NumberInput*>(hostComponent());
    if (!host)
        return;
    connect(host, &NumberInput::stepperChanged, this, &NumberInputSkin::updateFromHost);
    connect(host, &NumberInput::promptChanged, this, &NumberInputSkin::updateFromHost);
    // The signals report later changes only, so the present values are fetched once here.
    updateFromHost();
}

void NumberInputSkin::updateFromHost()
{
    auto* host = qobject_cast<NumberInput*>(hostComponent());
    if (!host)
        return;
    _Increase->setVisible(host->stepper());
    _Decrease->setVisible(host->stepper());
    _Input->setPlaceholderText(host->prompt().value_or(QString()));
}

} // namespace Vantel::Pagora::Viewer::Skins
