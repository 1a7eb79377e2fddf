#pragma once

#include "MediaSource.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

namespace Vantel::Pagora::Util::Lib {

// Plays one sound file given by its address. It knows nothing of contents,
// caches or screens: its callers hand it the address of a media file.
//
// Play() in "notloaded" starts loading (the status becomes "loading"); as
// soon as more than BUFFER_TIME ms of sound have arrived, or the whole file
// when it is shorter, playback starts at 0. While playing, the position is
// sampled once per frame of the component `ui` (the frame clock's frames,
// for as long as that component lives; without one nothing is sampled), and
// playback that stands still for STALL_FRAMES frames in a row stops as
// Stop() does. The status, the sampled position and the length are told by
// the signals below, each a plain event (listeners read the properties).
//
// Within one step the change of status comes first: statusChanged before
// noPlaybackError, noOutputDevice and the positionChanged of Stop(). Only at
// the completion of the load does lengthChanged come first, before the
// statusChanged of the start of playback.
//
// The sound object, once made, is kept for the player's life and goes on
// loading whatever the status; after "paused" or "stopped" playback resumes
// from what has been loaded. Play() in "paused" or "stopped" before any load
// (Pause() or Stop() came first) loads first, as from "notloaded".
//
// A load is bounded: when the sound object has told nothing (no progress,
// no completion, no error) for LOAD_STALL_TIME ms while it loads, the load
// counts as failed ("error", then noPlaybackError). So a download that no
// longer moves, or a backend that never answers, ends in the error path.
// The time is checked on each frame of the frame clock against
// Core::Time::Clock, only while the sound loads.
//
// Playback goes through the media seam (MediaBackend::instance() unless a
// backend is given).
class SoundPlayer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Status READ Status WRITE setStatus NOTIFY statusChanged)
    Q_PROPERTY(double Position READ Position NOTIFY positionChanged)
    Q_PROPERTY(QString PositionString READ PositionString NOTIFY positionChanged)
    Q_PROPERTY(QString Length READ Length NOTIFY lengthChanged)
public:
    static inline const QString EVENT_STATUS_CHANGED = QStringLiteral("statusChanged");
    static inline const QString EVENT_POSITION_CHANGED = QStringLiteral("positionChanged");
    static inline const QString EVENT_LENGHT_CHANGED = QStringLiteral("lengthChanged");
    static inline const QString EVENT_NO_PLAYBACK_ERROR = QStringLiteral("noPlaybackError");
    static inline const QString EVENT_NO_OUTPUT_DEVICE = QStringLiteral("noOutputDevice");

    static inline const QString STATUS_NOT_LOADED = QStringLiteral("notloaded");
    static inline const QString STATUS_LOADING = QStringLiteral("loading");
    static inline const QString STATUS_PLAYING = QStringLiteral("playing");
    static inline const QString STATUS_PAUSED = QStringLiteral("paused");
    static inline const QString STATUS_STOPPED = QStringLiteral("stopped");
    static inline const QString STATUS_ERROR = QStringLiteral("error");

    // Frames without a move of the position after which playback stops.
    static constexpr int STALL_FRAMES = 10;
    // Milliseconds without a word from a loading sound after which the load fails.
    static constexpr double LOAD_STALL_TIME = 30000;

    // uri none: Play() never starts anything. Loads nothing yet.
    explicit SoundPlayer(const std::optional<QString>& uri, QObject* ui = nullptr, MediaBackend* backend = nullptr,
                         QObject* parent = nullptr);
    ~SoundPlayer() override;

    const std::optional<QString>& uri() const { return _URI; }

    const QString& Status() const { return _SoundStatus; }
    // Stores a different value and raises statusChanged; starts, stops or
    // loads nothing.
    void setStatus(const QString& status);
    // The last sampled position in milliseconds (0 after Stop()).
    double Position() const { return _SoundPosition; }
    QString PositionString() const;
    // "--:-" while the length is not known (0 or less), else minutes:seconds.
    QString Length() const;
    // The length in milliseconds; 0 until the load has completed.
    double lengthMs() const { return _SoundLength; }

    // Stores loops for every later start, then: "notloaded" loads; "paused"
    // plays from Position; "stopped" plays from 0; otherwise nothing more.
    void Play(int loops = 0);
    void Pause();
    void Stop();

    // minutes (no leading zero) ":" seconds (two digits); a value that is
    // no number or below 0 counts as 0.
    static QString timeText(double ms);

    // Whether a sound object has been made (the first load started).
    bool hasSound() const { return bool(_Sound); }
    // Whether the position is being sampled (a channel plays).
    bool isSampling() const { return bool(_FrameConnection); }

Q_SIGNALS:
    void statusChanged();
    void positionChanged();
    void lengthChanged();
    void noPlaybackError();
    void noOutputDevice();

private:
    void loadSound();
    void playSound(double start = 0);
    void onProgress();
    void onComplete();
    void onIoError(const QString& text);
    void onSoundComplete();
    void onFrame();
    void stopChannel();
    void stopSampling();
    void setSoundPosition(double value);
    void setSoundLength(double value);
    void armLoadGuard();
    void checkLoadGuard();

    std::optional<QString> _URI;
    QPointer<QObject> _UI;
    MediaBackend* _Backend;
    int _Loops = 0;
    std::unique_ptr<MediaSource> _Sound;
    std::unique_ptr<MediaChannel> _Channel;
    int _SoundFrameCount = 0;
    QString _SoundStatus = STATUS_NOT_LOADED;
    double _SoundPosition = 0;
    double _SoundLength = 0;

    QMetaObject::Connection _FrameConnection;
    // The load guard: whether the sound still loads, and when it last told something.
    bool _LoadOpen = false;
    qint64 _LastLoadWord = 0;
    QMetaObject::Connection _LoadGuard;
};

} // namespace Vantel::Pagora::Util::Lib
