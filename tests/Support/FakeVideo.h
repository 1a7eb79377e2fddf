#pragma once

// A fake of the video seam for tests: displays whose state, clock and end
// the test drives by hand. It lives in the test-support library, never in
// the product.

#include "Util/Lib/VideoDisplay.h"

#include <QList>
#include <QPointer>
#include <QStringList>

namespace Vantel::Pagora::Util::Lib {

class FakeVideoDisplay final : public VideoDisplay
{
    Q_OBJECT
public:
    using VideoDisplay::VideoDisplay;

    void setSource(const std::optional<QString>& address) override
    {
        VideoDisplay::setSource(address);
        log.append(QStringLiteral("source %1").arg(address.value_or(QStringLiteral("-"))));
        _Time = 0;
        _Playing = false;
        setState(address ? State::Ready : State::Uninitialized);
    }
    void play() override
    {
        log.append(QStringLiteral("play"));
        if (!source())
            return;
        _Playing = true;
        setState(State::Playing);
    }
    void pause() override
    {
        log.append(QStringLiteral("pause"));
        if (_Playing) {
            _Playing = false;
            setState(State::Paused);
        }
    }
    void stop() override
    {
        log.append(QStringLiteral("stop"));
        _Playing = false;
        _Time = 0;
        if (source())
            setState(State::Stopped);
    }
    void seek(double seconds) override
    {
        log.append(QStringLiteral("seek %1").arg(seconds));
        _Time = seconds;
    }
    bool playing() const override { return _Playing; }
    double currentTime() const override { return _Time; }
    double duration() const override { return _Duration; }
    State state() const override { return _State; }

    // The test's controls.
    void setDuration(double seconds) { _Duration = seconds; }
    void setTime(double seconds) { _Time = seconds; }
    // Playback reached the end (the display stays there, not playing).
    void finish()
    {
        _Time = _Duration;
        _Playing = false;
        setState(State::Stopped);
        Q_EMIT complete();
    }
    void fail() { _Playing = false; setState(State::PlaybackError); }
    void setState(State state)
    {
        if (state == _State)
            return;
        _State = state;
        Q_EMIT stateChanged(state);
    }
    void click() { Q_EMIT clicked(); }

    QStringList log;

private:
    bool _Playing = false;
    double _Time = 0;
    double _Duration = 0;
    State _State = State::Uninitialized;
};

// Installs a maker of fake displays for the life of the object and keeps a
// pointer to each display made.
class FakeVideoDisplays final
{
public:
    FakeVideoDisplays()
    {
        VideoDisplay::installMaker([this] {
            auto* made = new FakeVideoDisplay;
            made_.append(made);
            return made;
        });
    }
    ~FakeVideoDisplays() { VideoDisplay::installMaker({}); }
    FakeVideoDisplays(const FakeVideoDisplays&) = delete;
    FakeVideoDisplays& operator=(const FakeVideoDisplays&) = delete;

    int count() const { return int(made_.size()); }
    FakeVideoDisplay* at(int index) const { return made_.value(index).data(); }
    FakeVideoDisplay* last() const { return made_.isEmpty() ? nullptr : made_.last().data(); }

private:
    QList<QPointer<FakeVideoDisplay>> made_;
};

} // namespace Vantel::Pagora::Util::Lib
