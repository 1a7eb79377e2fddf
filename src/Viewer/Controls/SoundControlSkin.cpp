/*
 * Lays out the sound row in the constructor and then keeps it in step with the host. attached
 * wires the buttons to the host's click handlers and the host's change signals to updateTexts,
 * which reads everything again from the getters whichever signal fired. The play/pause icon goes
 * another way: it follows the skin state through applyState. Sizes and colours are taken once, at
 * construction.
 */
#include "SoundControlSkin.h"

#include "Assets/Symbol.h"
#include "BL/SettingManager.h"
#include "Core/Components/ViewerScale.h"
#include "Core/Utils/LongText.h"
#include "SoundControl.h"
#include "Viewer/Component/IconButton.h"
#include "Viewer/Skins/LoadingAnimation.h"
#include "Viewer/Skins/SkinSupport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace Vantel::Pagora::Viewer::Controls {

using Component::IconButton;
using Core::Components::ViewerScale;

namespace {

// Shared by both buttons, which keeps their size and press effect the same: they shrink to 0.85 on
// press and return to 1 on release.
IconButton* makeButton(QWidget* parent, const QString& name, const QString& symbol)
{
    const BL::SettingManager& settings = BL::SettingManager::instance();
    auto* button = new IconButton(parent);
    button->setObjectName(name);
    button->setIconSource(symbol);
    button->setIconColor(settings.iconColor());
    button->setPadding(10);
    button->setFocusPolicy(Qt::NoFocus);
    button->setTransitionDown(IconButton::getScaleEffect(0.85));
    button->setTransitionUp(IconButton::getScaleEffect(1));
    const int side = ViewerScale::scaled(SoundControlSkin::BUTTON_SIZE);
    button->setFixedSize(side, side);
    return button;
}

QLabel* makeLabel(QWidget* parent, const QString& name, double fontSize, bool bold)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // The name comes from content, and QLabel's default would guess at rich text; this way a name
    // with markup in it is shown as written.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    // QFont accepts only pixel sizes above 0, so a small scale that rounds to 0 is lifted to 1.
    font.setPixelSize(std::max(1, ViewerScale::scaled(fontSize)));
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Skins::SkinSupport::rgbColor(BL::SettingManager::instance().fontColor()));
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

// The fill is created before the group, and Qt stacks later siblings on top, so the order of these
// two members in the class keeps the fill behind.
SoundControlSkin::SoundControlSkin(QWidget* parent)
    : Skin(parent)
    , _Fill(Skins::SkinSupport::makeRectangle(this, QStringLiteral("fill"),
                                              Skins::SkinSupport::rgbColor(BL::SettingManager::instance().boxColor())))
    , _Group(new QWidget(this))
{
    _Group->setObjectName(QStringLiteral("grpSoundControl"));
    auto* row = new QHBoxLayout(_Group);
    const int gap = ViewerScale::scaled(GAP);
    // No margin above or below: the buttons are centred vertically instead. In a row of 80 units a
    // button of 56 leaves 24, so 12 on either side.
    row->setContentsMargins(gap, 0, gap, 0);
    row->setSpacing(gap);

    _PlayPause = makeButton(_Group, QStringLiteral("btnPlayPause"), Assets::Symbol::play);
    _Stop = makeButton(_Group, QStringLiteral("btnStop"), Assets::Symbol::stop);
    row->addWidget(_PlayPause, 0, Qt::AlignVCenter);
    row->addWidget(_Stop, 0, Qt::AlignVCenter);

    _Text = new QWidget(_Group);
    _Text->setObjectName(QStringLiteral("grpText"));
    _Text->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* column = new QVBoxLayout(_Text);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(ViewerScale::scaled(2));
    _Name = makeLabel(_Text, QStringLiteral("lblSoundName"), 20, true);
    // Made without a parent; addLayout below hands it to the column, which then owns it.
    auto* times = new QHBoxLayout;
    times->setSpacing(ViewerScale::scaled(8));
    _Position = makeLabel(_Text, QStringLiteral("lblSoundPosition"), 16, false);
    _Length = makeLabel(_Text, QStringLiteral("lblSoundLength"), 16, false);
    times->addWidget(_Position);
    times->addWidget(_Length);
    // Takes the spare width, so both times stay together at the left.
    times->addStretch(1);
    // This stretch and the equal one after the times centre the two text lines vertically.
    column->addStretch(1);
    column->addWidget(_Name);
    column->addLayout(times);
    column->addStretch(1);
    // The only item in the row with a stretch factor, so the text takes all the width that the
    // buttons and the animation leave.
    row->addWidget(_Text, 1);

    _Loading = new Skins::LoadingAnimation(_Group);
    _Loading->setObjectName(QStringLiteral("loadingAnimation"));
    const int spinner = ViewerScale::scaled(32);
    _Loading->setFixedSize(spinner, spinner);
    _Loading->setTint(Skins::SkinSupport::rgbColor(BL::SettingManager::instance().iconColor()));
    // A hidden widget takes no room in a Qt layout, so the text reaches to the right margin until
    // loading starts and gets narrower while it lasts.
    _Loading->hide();
    row->addWidget(_Loading, 0, Qt::AlignVCenter);

    registerPart(QStringLiteral("fill"), _Fill);
    registerPart(QStringLiteral("grpSoundControl"), _Group);
    registerPart(QStringLiteral("btnPlayPause"), _PlayPause);
    registerPart(QStringLiteral("btnStop"), _Stop);
    registerPart(QStringLiteral("grpText"), _Text);
    registerPart(QStringLiteral("lblSoundName"), _Name);
    registerPart(QStringLiteral("lblSoundPosition"), _Position);
    registerPart(QStringLiteral("lblSoundLength"), _Length);
    registerPart(QStringLiteral("loadingAnimation"), _Loading);
    setMinimumHeight(ViewerScale::scaled(HEIGHT));
}

QStringList SoundControlSkin::states() const
{
    return { QStringLiteral("pause"), QStringLiteral("playing") };
}

// With a host of another type the cast gives null and the skin stays unconnected, its labels
// empty.
void SoundControlSkin::attached()
{
    auto* host = qobject_cast<SoundControl*>(hostComponent());
    if (!host)
        return;
    connect(_PlayPause, &IconButton::clicked, host, &SoundControl::onPlayPauseClick);
    connect(_Stop, &IconButton::clicked, host, &SoundControl::onStopClick);
    // All six signals have the same pointer type, void (SoundControl::*)(), which is what lets one
    // list and one loop hold them.
    for (auto signal : { &SoundControl::soundNameChanged, &SoundControl::soundPositionChanged,
                         &SoundControl::soundLengthChanged, &SoundControl::isLoadedChanged,
                         &SoundControl::isLoadingChanged, &SoundControl::isPlayingChanged })
        connect(host, signal, this, &SoundControlSkin::updateTexts);
    // Signals emitted before the connections are not repeated, so values the host already has are
    // fetched here.
    updateTexts();
}

void SoundControlSkin::updateTexts()
{
    auto* host = qobject_cast<SoundControl*>(hostComponent());
    if (!host)
        return;
    _Name->setText(Core::Utils::LongText::cut(host->soundName()));
    _Position->setText(host->soundPosition());
    _Length->setText(host->soundLength());
    // Needs both conditions: a position that arrives before the first playback stays hidden, and
    // after it an empty text does not leave a blank label in the row.
    _Position->setVisible(host->isLoaded() && !host->soundPosition().isEmpty());
    _Length->setVisible(!host->soundLength().isEmpty());
    _Loading->setVisible(host->isLoading());
}

void SoundControlSkin::applyState(const QString& state)
{
    // Any state but "playing" gives the play icon.
    _PlayPause->setIconSource(state == QLatin1String("playing") ? Assets::Symbol::pause : Assets::Symbol::play);
}

void SoundControlSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    // The fill and the group are in no layout of the skin, so they are sized by hand; the group's
    // own layout then places the row inside it.
    _Fill->setGeometry(rect());
    _Group->setGeometry(rect());
}

} // namespace Vantel::Pagora::Viewer::Controls
