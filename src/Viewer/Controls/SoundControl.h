#pragma once

#include "Control.h"
#include "Viewer/Component/MessageBox.h"

#include <QPointer>
#include <memory>

namespace Vantel::Pagora::Util::Lib {
class SoundPlayer;
}

namespace Vantel::Pagora::Viewer::Controls {

// A small player for one sound of the app's media: the registry makes it for
// the content element `Sound` (attributes `soundName`, the name shown, and
// `soundId`, the media item id). initializeControl() asks the cache manager
// for the sound's address (getMediaItemURL, type 3); an id that is no number
// or not above 0, or a sound that the cache does not have, gives no player:
// the name shows, the buttons do nothing.
//
// The sound plays through a Util::Lib::SoundPlayer driven by this control's
// frames. Nothing plays until the user presses play; the first press loads
// the file, and the skin shows "playing" while it loads. The fields that the
// skin shows follow the player's events: soundPosition and soundLength are
// its PositionString and Length, isLoading and isPlaying its status, and
// isLoaded turns true at the first start of playback and stays so.
//
// Leaving the page stops the sound (unloadControl(), and the control's
// leaving the screen: a hide that is not the window's own). A file that
// cannot be loaded, or playback without an output device, shows one message
// box ("Error_Sound_NoPlaybackError", "Error_Sound_NoOutputDevice") with an
// OK button, after which the control takes the keyboard focus; the skin
// shows "pause" and play does nothing while the player is in "error".
class SoundControl : public Control
{
    Q_OBJECT
    Q_PROPERTY(QString soundName READ soundName NOTIFY soundNameChanged)
    Q_PROPERTY(QString soundPosition READ soundPosition NOTIFY soundPositionChanged)
    Q_PROPERTY(QString soundLength READ soundLength NOTIFY soundLengthChanged)
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY isLoadedChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
public:
    // The media type of a sound.
    static constexpr double MEDIA_TYPE_SOUND = 3;

    explicit SoundControl(QWidget* parent = nullptr);
    ~SoundControl() override;

    void initializeControl() override;
    void unloadControl() override;

    const QString& soundName() const { return _SoundName; }
    const QString& soundPosition() const { return _SoundPosition; }
    const QString& soundLength() const { return _SoundLength; }
    bool isLoaded() const { return _IsLoaded; }
    bool isLoading() const { return _IsLoading; }
    bool isPlaying() const { return _IsPlaying; }

    // The player; null when the content names no playable sound.
    Util::Lib::SoundPlayer* soundPlayer() const { return _SoundPlayer.get(); }
    // The message box on show; null when none is open.
    Component::MessageBox* messageBox() const { return _MessageBox; }

    // Pause while playing or loading, else play; then the skin state.
    void onPlayPauseClick();
    void onStopClick();

    // "pause" without a player; "playing" while the player plays or loads;
    // "pause" otherwise.
    QString getCurrentSkinState() const override;

    // A row as high as the skin's buttons and labels need (SoundControlSkin::HEIGHT units).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void soundNameChanged();
    void soundPositionChanged();
    void soundLengthChanged();
    void isLoadedChanged();
    void isLoadingChanged();
    void isPlayingChanged();

protected:
    Core::Components::Skin* createDefaultSkin() override;
    void hideEvent(QHideEvent* event) override;

private:
    void onStatusChanged();
    void ShowMessageBox(const QString& message);
    void setSoundName(const QString& value);
    void setSoundPosition(const QString& value);
    void setSoundLength(const QString& value);
    void setIsLoaded(bool value);
    void setIsLoading(bool value);
    void setIsPlaying(bool value);

    QString _SoundName;
    QString _SoundPosition;
    QString _SoundLength;
    bool _IsLoaded = false;
    bool _IsLoading = false;
    bool _IsPlaying = false;
    std::unique_ptr<Util::Lib::SoundPlayer> _SoundPlayer;
    QPointer<Component::MessageBox> _MessageBox;
};

} // namespace Vantel::Pagora::Viewer::Controls
