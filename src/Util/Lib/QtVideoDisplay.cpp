#include "QtVideoDisplay.h"

#include "QtMediaBackend.h"

#include "Core/Logging/Categories.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPainter>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

namespace Vantel::Pagora::Util::Lib {

QtVideoDisplay::QtVideoDisplay(QWidget* parent)
    : VideoDisplay(parent)
    , _Player(new QMediaPlayer(this))
    , _Sink(new QVideoSink(this))
{
    _Player->setVideoSink(_Sink);
    if (QtMediaSource::hasOutputDevice()) {
        _Output = new QAudioOutput(this);
        _Player->setAudioOutput(_Output);
    }
    connect(_Sink, &QVideoSink::videoFrameChanged, this, &QtVideoDisplay::onFrame);
    connect(_Player, &QMediaPlayer::playbackStateChanged, this, &QtVideoDisplay::updateState);
    connect(_Player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia) {
            qCDebug(lcViewer) << "QtVideoDisplay: invalid media";
            fail();
        }
        if (status == QMediaPlayer::LoadedMedia && autoPlay())
            _Player->play();
        const bool ended = status == QMediaPlayer::EndOfMedia;
        if (ended && autoRewind() && !loop())
            _Player->setPosition(0);
        updateState();
        if (ended)
            Q_EMIT complete();
    });
    connect(_Player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString& text) {
        if (error == QMediaPlayer::NoError)
            return;
        qCDebug(lcViewer).noquote() << QStringLiteral("QtVideoDisplay: player error %1: %2").arg(int(error)).arg(text);
        fail();
    });
}

QtVideoDisplay::~QtVideoDisplay()
{
    // The player and the sink still report while they go (the stop, a last
    // frame); by then this object is only a QWidget, so nobody listens.
    disconnect(_Player, nullptr, this, nullptr);
    disconnect(_Sink, nullptr, this, nullptr);
    _Player->stop();
    delete _Player;
    delete _Sink;
}

void QtVideoDisplay::setSource(const std::optional<QString>& address)
{
    VideoDisplay::setSource(address);
    _Failed = false;
    _Frame = QImage();
    _Player->setLoops(loop() ? QMediaPlayer::Infinite : 1);
    if (!address) {
        _Player->setSource(QUrl());
    } else {
        const QUrl url(*address);
        _Player->setSource(url.scheme().isEmpty() ? QUrl::fromLocalFile(*address) : url);
    }
    updateState();
    update();
}

void QtVideoDisplay::fail()
{
    // Some backends stay in their playing state after an error; the display
    // does not, so that nobody waits for frames that never come.
    _Failed = true;
    if (_Player->playbackState() != QMediaPlayer::StoppedState)
        _Player->stop();
    updateState();
}

void QtVideoDisplay::play()
{
    if (!source() || _Failed)
        return;
    _Player->setLoops(loop() ? QMediaPlayer::Infinite : 1);
    _Player->play();
}

void QtVideoDisplay::pause()
{
    _Player->pause();
}

void QtVideoDisplay::stop()
{
    _Player->stop();
}

void QtVideoDisplay::seek(double seconds)
{
    _Player->setPosition(qint64(std::max(0.0, seconds) * 1000));
}

bool QtVideoDisplay::playing() const
{
    return !_Failed && _Player->playbackState() == QMediaPlayer::PlayingState;
}

double QtVideoDisplay::currentTime() const
{
    return _Player->position() / 1000.0;
}

double QtVideoDisplay::duration() const
{
    return _Player->duration() / 1000.0;
}

void QtVideoDisplay::setOpacity(double value)
{
    VideoDisplay::setOpacity(value);
    update();
}

void QtVideoDisplay::updateState()
{
    State next = State::Uninitialized;
    if (_Failed)
        next = State::PlaybackError;
    else if (!source() || _Player->mediaStatus() == QMediaPlayer::NoMedia)
        next = State::Uninitialized;
    else if (_Player->playbackState() == QMediaPlayer::PlayingState)
        next = State::Playing;
    else if (_Player->playbackState() == QMediaPlayer::PausedState)
        next = State::Paused;
    else if (_Player->mediaStatus() == QMediaPlayer::LoadingMedia)
        next = State::Loading;
    else if (_Player->mediaStatus() == QMediaPlayer::EndOfMedia)
        next = State::Stopped;
    else
        next = State::Ready;
    if (next == _State)
        return;
    _State = next;
    Q_EMIT stateChanged(_State);
}

void QtVideoDisplay::onFrame(const QVideoFrame& frame)
{
    _Frame = frame.toImage();
    update();
}

void QtVideoDisplay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (_Frame.isNull() || opacity() <= 0)
        return;
    // Fitted with black bars; a frame of no size draws nothing.
    const QSize fitted = _Frame.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.setOpacity(std::min(1.0, opacity()));
    painter.drawImage(target, _Frame);
}

} // namespace Vantel::Pagora::Util::Lib
