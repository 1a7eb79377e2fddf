#pragma once

// Fakes of the stream video seam of the mobile system with a hardware video
// plane: a stream that records what it is asked, a plane with a video size
// and a viewport, a stage whose availability the test reports, and a
// platform that makes them, installed for the life of the object. They live
// in the test-support library, never in the product.

#include "Viewer/Controls/iOS/StreamVideo.h"

#include <QPointer>
#include <QStringList>

namespace Vantel::Pagora::Viewer::Controls::iOS {

class FakeStream final : public VideoStream
{
    Q_OBJECT
public:
    using VideoStream::VideoStream;
    QStringList log;
    // Where the platform keeps what all its streams were asked, when set.
    QStringList* journal = nullptr;
    double at = 0;
    void play(const QString& address) override { note("play " + address); }
    void togglePause() override { note(QStringLiteral("toggle")); }
    void seek(double seconds) override
    {
        note(QStringLiteral("seek %1").arg(seconds));
        at = seconds;
    }
    void close() override { note(QStringLiteral("close")); }
    double time() const override { return at; }
    void report(StreamStatus s) { Q_EMIT status(s); }

private:
    void note(const QString& entry)
    {
        log << entry;
        if (journal)
            *journal << entry;
    }
};

class FakePlane final : public VideoPlane
{
    Q_OBJECT
public:
    using VideoPlane::VideoPlane;
    QPointer<VideoStream> attached;
    QSize size;
    QRectF rect;
    void attachStream(VideoStream* stream) override { attached = stream; }
    QSize videoSize() const override { return size; }
    QRectF viewport() const override { return rect; }
    void setViewport(const QRectF& value) override { rect = value; }
    void render(const QString& status = QStringLiteral("accelerated")) { Q_EMIT renderState(status); }
};

class FakeStage final : public StageVideo
{
    Q_OBJECT
public:
    using StageVideo::StageVideo;
    QSize size { 800, 480 };
    bool available = true;
    int listeners = 0;
    FakePlane plane;
    QSize stageSize() const override { return size; }
    QList<VideoPlane*> planes() const override { return { const_cast<FakePlane*>(&plane) }; }
    void listen() override
    {
        ++listeners;
        Q_EMIT availability(available);
    }
    void stopListening() override { --listeners; }
    void report(bool value)
    {
        available = value;
        Q_EMIT availability(value);
    }
};

class FakeStreamPlatform final : public StreamPlatform
{
public:
    FakeStreamPlatform() { StreamPlatform::install(this); }
    ~FakeStreamPlatform() override { StreamPlatform::install(nullptr); }
    FakeStreamPlatform(const FakeStreamPlatform&) = delete;
    FakeStreamPlatform& operator=(const FakeStreamPlatform&) = delete;

    VideoStream* openStream(QObject* parent) override
    {
        auto* made = new FakeStream(parent);
        made->journal = &journal;
        streams.append(made);
        return made;
    }
    StageVideo* stage() override { return hasStage ? &stageVideo : nullptr; }

    FakeStream* last() const { return streams.isEmpty() ? nullptr : streams.last().data(); }

    FakeStage stageVideo;
    bool hasStage = true;
    QList<QPointer<FakeStream>> streams;
    // What every stream made here was asked, in order.
    QStringList journal;
};

} // namespace Vantel::Pagora::Viewer::Controls::iOS
