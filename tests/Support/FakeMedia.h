#pragma once

// A fake of the media seam for tests: sources whose loading, clock and
// output device the test drives by hand. It lives in the test-support
// library, never in the product.

#include "Util/Lib/MediaSource.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <memory>

namespace Vantel::Pagora::Util::Lib {

class FakeMediaSource;

// One playback of a fake source. The test moves its position (setPosition)
// and ends it (finish).
class FakeMediaChannel final : public MediaChannel
{
    Q_OBJECT
public:
    FakeMediaChannel(double start, int loops, QStringList* log = nullptr)
        : startPosition(start), loops(loops), _Position(start), _Log(log)
    {
        if (_Log)
            _Log->append(QStringLiteral("play %1").arg(start));
    }

    double position() const override { return _Position; }
    void stop() override
    {
        if (!stopped) {
            ++stopCalls;
            if (_Log)
                _Log->append(QStringLiteral("stop"));
        }
        stopped = true;
    }

    void setPosition(double ms)
    {
        if (!stopped)
            _Position = ms;
    }
    void advance(double ms) { setPosition(_Position + ms); }
    // The sound played to its end.
    void finish()
    {
        if (stopped)
            return;
        stopped = true;
        Q_EMIT soundComplete();
    }

    const double startPosition;
    const int loops;
    bool stopped = false;
    int stopCalls = 0;

private:
    double _Position;
    QStringList* _Log;
};

class FakeMediaSource final : public MediaSource
{
    Q_OBJECT
public:
    void load(const QString& address) override { loadedAddresses.append(address); }
    double loadedLength() const override { return _Loaded; }
    std::unique_ptr<MediaChannel> play(double startMs, int loops) override
    {
        ++playCalls;
        if (noOutputDevice)
            return nullptr;
        if (channel && !channel->stopped)
            channel->stop();
        auto made = std::make_unique<FakeMediaChannel>(startMs, loops, log);
        channel = made.get();
        return made;
    }

    // Data arrived: the playable length is now ms.
    void arrive(double ms)
    {
        _Loaded = ms;
        Q_EMIT progress();
    }
    // The whole file is there, ms long.
    void completeAt(double ms)
    {
        _Loaded = ms;
        Q_EMIT complete();
    }
    void fail(const QString& text = QStringLiteral("I/O error")) { Q_EMIT ioError(text); }

    QStringList loadedAddresses;
    // The backend's log of starts and stops, which outlives the source.
    QStringList* log = nullptr;
    int playCalls = 0;
    bool noOutputDevice = false;
    // The latest channel; null once its owner dropped it.
    QPointer<FakeMediaChannel> channel;

private:
    double _Loaded = 0;
};

// Makes fake sources and keeps a pointer to each (null once its owner drops
// it). Installed for the life of the object unless told otherwise.
class FakeMediaBackend final : public MediaBackend
{
public:
    explicit FakeMediaBackend(bool installed = true) : _Installed(installed)
    {
        if (_Installed)
            MediaBackend::install(this);
    }
    ~FakeMediaBackend() override
    {
        if (_Installed)
            MediaBackend::install(nullptr);
    }
    FakeMediaBackend(const FakeMediaBackend&) = delete;
    FakeMediaBackend& operator=(const FakeMediaBackend&) = delete;

    std::unique_ptr<MediaSource> createSource() override
    {
        auto source = std::make_unique<FakeMediaSource>();
        source->noOutputDevice = noOutputDevice;
        source->log = &log;
        sources.append(source.get());
        return source;
    }

    // The latest source; null before the first load or once dropped.
    FakeMediaSource* last() const { return sources.isEmpty() ? nullptr : sources.last().data(); }

    // Every source made from now on has no output device.
    bool noOutputDevice = false;
    QList<QPointer<FakeMediaSource>> sources;
    // "play <start>" and "stop" of every channel of every source, in order.
    QStringList log;

private:
    bool _Installed;
};

} // namespace Vantel::Pagora::Util::Lib
