/*
 * Reads the sound's name and id from the content element, makes a player when the id leads to an
 * address, and mirrors the player's signals into properties that emit a change signal. Button
 * presses go straight to the player; the resulting status comes back through onStatusChanged,
 * which updates the flags and the skin state. Without a player the button handlers do nothing, so
 * each use outside the player's own signals tests _SoundPlayer first.
 */
#include "SoundControl.h"

#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "Core/EventGuard.h"
#include "Core/Components/ViewerScale.h"
#include "Core/Logging/Categories.h"
#include "Core/Utils/NumberText.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "SoundControlSkin.h"
#include "Util/Lib/SoundPlayer.h"
#include "Util/Lib/StringUtil.h"
#include "Viewer/Component/MessageBox.h"

#include <QHideEvent>
#include <cmath>

namespace Vantel::Pagora::Viewer::Controls {

using Util::Lib::SoundPlayer;

SoundControl::SoundControl(QWidget* parent)
    : Control(parent)
{
    setFocusPolicy(Qt::ClickFocus);
}

SoundControl::~SoundControl()
{
    // The player was given this control when it was made, so it goes first, while the control's
    // members and base class are still whole.
    _SoundPlayer.reset();
}

Core::Components::Skin* SoundControl::createDefaultSkin()
{
    return new SoundControlSkin;
}

void SoundControl::initializeControl()
{
    Content* c = content();
    const Core::Xml::XmlElement data = c ? c->data() : Core::Xml::XmlElement();
    // Set before the checks below, so the name shows even when no player is made.
    setSoundName(data.attributeText(QStringLiteral("soundName")));
    const double id = Core::Utils::NumberText::toNumber(data.attributeText(QStringLiteral("soundId")));
    // NaN needs its own test because every comparison with it is false: NaN <= 0 would let it
    // through. Ids such as 0 or -3 end here, 12 goes on.
    if (std::isnan(id) || id <= 0)
        return;
    const std::optional<QString> address = BL::CacheManager::instance()->getMediaItemURL(id, MEDIA_TYPE_SOUND);
    if (Util::Lib::StringUtil::IsNullOrEmpty(address))
        return;
    qCDebug(lcViewer).noquote() << QStringLiteral("SoundControl::InitializeSound: ") + *address;
    _SoundPlayer = std::make_unique<SoundPlayer>(address, this);
    SoundPlayer* player = _SoundPlayer.get();
    connect(player, &SoundPlayer::noOutputDevice, this, [this] {
        ShowMessageBox(BL::AppStringTableManager::Instance()->GetString(QStringLiteral("Error_Sound_NoOutputDevice")));
    });
    connect(player, &SoundPlayer::noPlaybackError, this, [this] {
        ShowMessageBox(BL::AppStringTableManager::Instance()->GetString(QStringLiteral("Error_Sound_NoPlaybackError")));
    });
    connect(player, &SoundPlayer::statusChanged, this, &SoundControl::onStatusChanged);
    // The lambdas read _SoundPlayer when the signal arrives, not when they are connected, so the
    // member has to be filled before the player can emit.
    connect(player, &SoundPlayer::lengthChanged, this, [this] { setSoundLength(_SoundPlayer->Length()); });
    connect(player, &SoundPlayer::positionChanged, this, [this] { setSoundPosition(_SoundPlayer->PositionString()); });
}

void SoundControl::onStatusChanged()
{
    const QString& status = _SoundPlayer->Status();
    if (status == SoundPlayer::STATUS_LOADING) {
        setIsLoading(true);
        setIsPlaying(false);
    } else if (status == SoundPlayer::STATUS_PLAYING) {
        setIsLoading(false);
        setIsPlaying(true);
        // No branch sets this back to false, so the position label stays available after a pause
        // or a stop.
        setIsLoaded(true);
    } else {
        // Every other status lands here, an error included, so the loading animation cannot
        // outlast a failed load.
        setIsLoading(false);
        setIsPlaying(false);
    }
    // getCurrentSkinState asks the player, not the flags above, so the skin has to be told
    // separately to look again.
    invalidateSkinState();
}

void SoundControl::onPlayPauseClick()
{
    if (!_SoundPlayer)
        return;
    const QString& status = _SoundPlayer->Status();
    // Loading counts as playing, so a second press while the file still loads calls Pause and does
    // not ask for playback again.
    if (status == SoundPlayer::STATUS_PLAYING || status == SoundPlayer::STATUS_LOADING)
        _SoundPlayer->Pause();
    else
        _SoundPlayer->Play();
    invalidateSkinState();
}

void SoundControl::onStopClick()
{
    if (_SoundPlayer)
        _SoundPlayer->Stop();
}

void SoundControl::unloadControl()
{
    // Shares the null test in onStopClick, so unloading a control without a player is harmless.
    onStopClick();
    invalidateSkinState();
}

void SoundControl::hideEvent(QHideEvent* event)
{
    Control::hideEvent(event);
    // Off the screen: the page was left or the control taken away. A
    // minimised window (a spontaneous hide) keeps playing.
    if (!event->spontaneous())
        onStopClick();
}

QSize SoundControl::sizeHint() const
{
    return QSize(Core::Components::ViewerScale::scaled(320), Core::Components::ViewerScale::scaled(SoundControlSkin::HEIGHT));
}

QString SoundControl::getCurrentSkinState() const
{
    if (!_SoundPlayer)
        return QStringLiteral("pause");
    const QString& status = _SoundPlayer->Status();
    if (status == SoundPlayer::STATUS_PLAYING || status == SoundPlayer::STATUS_LOADING)
        return QStringLiteral("playing");
    return QStringLiteral("pause");
}

void SoundControl::ShowMessageBox(const QString& message)
{
    // One box at a time: the player reports each failure once, and a second
    // one while the box is open would only cover it.
    Component::MessageBox* box = Component::MessageBox::unlessOpen(_MessageBox);
    // Null means that a box is already open; the new message is dropped, not queued.
    if (!box)
        return;
    // Turns null when the control is destroyed, so the handler cannot reach a control that is
    // gone.
    QPointer<SoundControl> self(this);
    connect(box, &Component::MessageBox::okClick, this, Core::EventGuard::wrap("SoundControl::onOkClick", [self] {
                if (self)
                    self->setFocus(Qt::OtherFocusReason);
            }));
    box->show(message);
    box->addOk();
}

// Like the setters below, returns early on an equal value. The skin rewrites all its labels on
// each of these signals, so repeated values cost no update. The member is stored before the
// signal, because the skin reads it back through the getter.
void SoundControl::setSoundName(const QString& value)
{
    if (_SoundName == value)
        return;
    _SoundName = value;
    Q_EMIT soundNameChanged();
}

void SoundControl::setSoundPosition(const QString& value)
{
    if (_SoundPosition == value)
        return;
    _SoundPosition = value;
    Q_EMIT soundPositionChanged();
}

void SoundControl::setSoundLength(const QString& value)
{
    if (_SoundLength == value)
        return;
    _SoundLength = value;
    Q_EMIT soundLengthChanged();
}

void SoundControl::setIsLoaded(bool value)
{
    if (_IsLoaded == value)
        return;
    _IsLoaded = value;
    Q_EMIT isLoadedChanged();
}

void SoundControl::setIsLoading(bool value)
{
    if (_IsLoading == value)
        return;
    _IsLoading = value;
    Q_EMIT isLoadingChanged();
}

void SoundControl::setIsPlaying(bool value)
{
    if (_IsPlaying == value)
        return;
    _IsPlaying = value;
    Q_EMIT isPlayingChanged();
}

} // namespace Vantel::Pagora::Viewer::Controls
