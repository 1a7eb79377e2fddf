/*
 * Holds the installed platform, computes where a picture sits on the stage and turns a stream's
 * status reports into a playing flag. StreamPlayback listens to its stream from construction on: a
 * status reaches setPlaying() or becomes a failure key, and skinState() reads the flag.
 */
#include "StreamVideo.h"

#include "Core/Logging/Categories.h"

#include <algorithm>
#include <limits>

namespace Vantel::Pagora::Viewer::Controls::iOS {

namespace {
StreamPlatform* g_platform = nullptr;
}

StreamPlatform* StreamPlatform::instance()
{
    return g_platform;
}

void StreamPlatform::install(StreamPlatform* platform)
{
    g_platform = platform;
}

std::optional<QRectF> fitViewport(const QSize& stage, const QSize& video)
{
    // Also keeps the divisions below from dividing by zero.
    if (video.width() <= 0 || video.height() <= 0 || stage.width() <= 0 || stage.height() <= 0)
        return std::nullopt;
    // Stage 1024 x 769, video 512 x 256: the ratios are 2 and about 3, so the scale is 2, the size
    // 1024 x 512, x is 0 and y is 257 >> 1 = 128.
    const double scale = std::min(double(stage.width()) / video.width(), double(stage.height()) / video.height());
    const double w = video.width() * scale;
    const double h = video.height() * scale;
    const int x = int(stage.width() - w) >> 1;
    const int y = int(stage.height() - h) >> 1;
    return QRectF(x, y, w, h);
}

StreamPlayback::StreamPlayback(VideoStream* stream, bool loop, QObject* parent)
    : QObject(parent)
    , _Stream(stream)
    , _Loop(loop)
    , _Duration(std::numeric_limits<double>::quiet_NaN())
{
    connect(stream, &VideoStream::status, this, &StreamPlayback::onStatus);
    connect(stream, &VideoStream::metadata, this, [this](double duration) { _Duration = duration; });
}

void StreamPlayback::onStatus(StreamStatus status)
{
    qCDebug(lcViewer) << "VideoControl::onNetStatus:" << int(status);
    switch (status) {
    case StreamStatus::Started:
    case StreamStatus::Resumed:
        setPlaying(true);
        break;
    case StreamStatus::Stopped:
        // The flag isn't touched when looping, so listeners see no change between rounds.
        if (_Loop)
            _Stream->seek(0);
        else
            setPlaying(false);
        break;
    case StreamStatus::Paused:
        setPlaying(false);
        break;
    case StreamStatus::NotFound:
    case StreamStatus::Failed:
        Q_EMIT failure(QStringLiteral("Error_Video_NotFoundOrNoPlayback"));
        break;
    case StreamStatus::Other:
        break;
    }
}

void StreamPlayback::setPlaying(bool value)
{
    // Started followed by Resumed asks for true twice; only the first emits.
    if (_Playing == value)
        return;
    _Playing = value;
    Q_EMIT playingChanged();
}

QString StreamPlayback::skinState(bool isScreensaver, bool tapPending) const
{
    if (isScreensaver)
        return QStringLiteral("default");
    if (_Playing)
        return tapPending ? QStringLiteral("playingWithControls") : QStringLiteral("playing");
    return QStringLiteral("pause");
}

} // namespace Vantel::Pagora::Viewer::Controls::iOS
