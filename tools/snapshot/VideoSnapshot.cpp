// The video subjects of the snapshot tool: the video tile of a page (with a
// video and without one), and the full-screen popup playing, with its
// control bar after a tap, in the phone's landscape window. The display is
// a stand-in that paints a road scene as its picture; the clocks are the
// tool's.

#include "Subjects.h"
#include "SnapshotSupport.h"

#include "BL/CacheManager.h"
#include "Core/Time/Clock.h"
#include "Core/Time/FrameClock.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Util/Lib/VideoDisplay.h"
#include "Viewer/Component/FullscreenVideo.h"
#include "Viewer/Controls/VideoControl.h"
#include "Viewer/Controls/VideoDisplayManager.h"
#include "Viewer/Interface/IVideoControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

namespace Vantel::Tools::Snapshot {

namespace {

using Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;
using Vantel::Pagora::Util::Lib::VideoDisplay;
using Vantel::Pagora::Viewer::Controls::VideoControl;

// Every video is a file of the device.
class VideoBadgeCache final : public BadgeCache
{
public:
    std::optional<QString> getMediaItemURL(double id, double) const override
    {
        return QStringLiteral("file:///snapshot/%1.mp4").arg(id);
    }
};

// A display that plays at once and paints a road scene of 16:9, fitted with
// black bars as the app's display fits its frames.
class SceneDisplay final : public VideoDisplay
{
public:
    void play() override { setPlayingState(true); }
    void pause() override { setPlayingState(false); }
    void stop() override { setPlayingState(false); }
    void seek(double seconds) override { time = seconds; }
    bool playing() const override { return _Playing; }
    double currentTime() const override { return time; }
    double duration() const override { return length; }
    State state() const override { return _State; }
    QSize videoSize() const override { return QSize(320, 180); }
    void setSource(const std::optional<QString>& address) override
    {
        VideoDisplay::setSource(address);
        _State = address ? State::Ready : State::Uninitialized;
        Q_EMIT stateChanged(_State);
    }
    void tap() { Q_EMIT clicked(); }

    double time = 0;
    double length = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        if (opacity() <= 0)
            return;
        const QSize fitted = videoSize().scaled(size(), Qt::KeepAspectRatio);
        const QRect r(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        const double u = r.width() / 320.0;
        auto box = [&](double x, double y, double w, double h, QColor c) {
            p.fillRect(QRectF(r.x() + x * u, r.y() + y * u, w * u, h * u), c);
        };
        box(0, 0, 320, 104, QColor(0x8f, 0xc8, 0xea));
        box(0, 104, 320, 76, QColor(0x5a, 0x9e, 0x4b));
        box(0, 114, 320, 54, QColor(0x55, 0x58, 0x5c));
        for (int i = 0; i < 6; ++i)
            box(8 + i * 64, 138, 36, 5, Qt::white);
        box(120, 122, 70, 22, QColor(0xc8, 0x32, 0x2d));
        box(140, 110, 36, 14, QColor(0xc8, 0x32, 0x2d));
        box(128, 140, 14, 10, Qt::black);
        box(168, 140, 14, 10, Qt::black);
    }

private:
    void setPlayingState(bool on)
    {
        if (!source())
            return;
        _Playing = on;
        _State = on ? State::Playing : State::Paused;
        Q_EMIT stateChanged(_State);
    }

    bool _Playing = false;
    State _State = State::Uninitialized;
};

std::unique_ptr<Content> contentOf(const QString& element)
{
    auto content = std::make_unique<Content>();
    content->setData(Vantel::Core::Xml::XmlElement::parse(element));
    return content;
}

} // namespace

// The video tile of a page, as its page shows it before play is pressed:
// a video, and a video that is not in the device's cache (no id).
bool renderVideoControls(const QDir& out)
{
    auto cache = std::make_shared<VideoBadgeCache>();
    Vantel::Pagora::BL::CacheManager::instance()->initialize(cache, 103);
    VideoDisplay::installMaker([] { return new SceneDisplay; });
    const QList<std::pair<QString, QString>> rows = {
        { QStringLiteral("video"), QStringLiteral("<Video id=\"5501\" delay=\"500\"/>") },
        { QStringLiteral("no video"), QStringLiteral("<Video/>") },
    };
    bool ok = true;
    for (const double s : { 1.0, 2.0 }) {
        SnapshotApplication app(s);
        const int pad = int(10 * s), captionH = int(18 * s), width = int(412 * s);
        const int tileW = width - 2 * pad, tileH = tileW * 9 / 16;
        app.resize(width, pad + int(rows.size()) * (captionH + tileH + pad));
        std::vector<std::unique_ptr<Content>> contents;
        for (int i = 0; i < rows.size(); ++i) {
            const int y = pad + i * (captionH + tileH + pad);
            caption(&app, rows[i].first, QRect(pad, y, tileW, captionH), s);
            contents.push_back(contentOf(rows[i].second));
            auto* control = new VideoControl(&app);
            control->setContent(contents.back().get());
            control->initializeControl();
            control->setGeometry(pad, y + captionH, tileW, tileH);
            control->show();
            control->skin();
        }
        ok = ok && shoot(out, QStringLiteral("video-control@%1x.png").arg(int(s)), app);
    }
    VideoDisplay::installMaker({});
    return ok;
}

// The full-screen popup in the phone's landscape window, playing at 1:05 of
// 3:20, with its control bar and close button after a tap.
bool renderFullscreenVideos(const QDir& out)
{
    using Vantel::Pagora::Viewer::Component::FullscreenVideo;
    auto cache = std::make_shared<VideoBadgeCache>();
    Vantel::Pagora::BL::CacheManager::instance()->initialize(cache, 103);
    VideoDisplay::installMaker([] { return new SceneDisplay; });
    bool ok = true;
    for (const double s : { 1.0, 2.0 }) {
        Vantel::Core::Time::ManualClock now(1'000'000);
        Vantel::Core::Time::ScopedClock scope(now);
        SnapshotApplication app(s);
        const QSize units = kPhoneWindows.last().second;
        app.resize(int(units.width() * s), int(units.height() * s));
        const auto content = contentOf(QStringLiteral("<Video id=\"5501\"/>"));
        app.show();
        settle();
        auto* popup = new FullscreenVideo(content.get());
        popup->open(&app);
        settle();
        auto* control = popup->videoControl() ? qobject_cast<VideoControl*>(popup->videoControl()->widget()) : nullptr;
        auto* display = control ? dynamic_cast<SceneDisplay*>(control->videoDisplay()) : nullptr;
        if (!display) {
            popup->close();
            ok = false;
            break;
        }
        display->play();
        display->length = 200;
        display->time = 65.4;
        settle();
        display->tap();
        settle();
        ok = ok && shoot(out, QStringLiteral("video-fullscreen@%1x.png").arg(int(s)), app);
        popup->close();
        delete popup;
    }
    Vantel::Pagora::Viewer::Controls::VideoDisplayManager::instance()->reset();
    VideoDisplay::installMaker({});
    return ok;
}

} // namespace Vantel::Tools::Snapshot
