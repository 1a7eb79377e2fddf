// The sound subjects of the snapshot tool: the sound control in each of its
// states, and a slideshow in the middle of a cross-fade with its play button.
// The sound plays on the fake media backend; the clocks are the tool's.

#include "Subjects.h"
#include "SnapshotSupport.h"

#include "BL/CacheManager.h"
#include "Core/Time/Clock.h"
#include "Core/Time/FrameClock.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Support/FakeMedia.h"
#include "Viewer/Controls/ImageControl.h"
#include "Viewer/Controls/SlideshowControl.h"
#include "Viewer/Controls/SoundControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

namespace Vantel::Tools::Snapshot {

namespace {

using Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;
using Vantel::Pagora::Util::Lib::FakeMediaBackend;

// Pictures as the badge cache draws them; every sound is a file of the device.
class SoundBadgeCache final : public BadgeCache
{
public:
    std::optional<QString> getMediaItemURL(double id, double) const override
    {
        return QStringLiteral("file:///snapshot/%1.mi").arg(id);
    }
};

std::shared_ptr<SoundBadgeCache> installSoundCache()
{
    auto cache = std::make_shared<SoundBadgeCache>();
    Vantel::Pagora::BL::CacheManager::instance()->initialize(cache, 103);
    return cache;
}

// A sound that plays moves on by a millisecond a frame, so that the
// player's stall guard leaves it playing while the tool settles.
QMetaObject::Connection keepPlaying(FakeMediaBackend& media)
{
    return QObject::connect(&frames(), &Vantel::Core::Time::FrameClock::frame, [&media] {
        for (const auto& source : media.sources)
            if (source && source->channel && !source->channel->stopped)
                source->channel->advance(1);
    });
}

std::unique_ptr<Content> contentOf(const QString& element)
{
    auto content = std::make_unique<Content>();
    content->setData(Vantel::Core::Xml::XmlElement::parse(element));
    return content;
}

} // namespace

// The sound control: without a sound, before the first press, loading,
// playing (position and length), paused, and after a failed load.
bool renderSoundControls(const QDir& out)
{
    using Vantel::Pagora::Viewer::Controls::SoundControl;
    const auto cache = installSoundCache();
    struct Row
    {
        QString name;
        QString element;
        std::function<void(SoundControl*, FakeMediaBackend&)> act;
    };
    const QList<Row> rows = {
        { QStringLiteral("no sound"), QStringLiteral("<Sound soundName=\"Ohne Ton\"/>"), [](SoundControl*, FakeMediaBackend&) {} },
        { QStringLiteral("ready"), QStringLiteral("<Sound soundName=\"Signalmelodie\" soundId=\"5401\"/>"),
          [](SoundControl*, FakeMediaBackend&) {} },
        { QStringLiteral("loading"), QStringLiteral("<Sound soundName=\"Signalmelodie\" soundId=\"5401\"/>"),
          [](SoundControl* c, FakeMediaBackend&) { c->onPlayPauseClick(); } },
        { QStringLiteral("playing"), QStringLiteral("<Sound soundName=\"Vorfahrt achten\" soundId=\"5402\"/>"),
          [](SoundControl* c, FakeMediaBackend& media) {
              c->onPlayPauseClick();
              media.last()->completeAt(187000);
              media.last()->channel->setPosition(65400);
          } },
        { QStringLiteral("paused"), QStringLiteral("<Sound soundName=\"Vorfahrt achten\" soundId=\"5402\"/>"),
          [](SoundControl* c, FakeMediaBackend& media) {
              c->onPlayPauseClick();
              media.last()->completeAt(187000);
              media.last()->channel->setPosition(12000);
              frames().step();
              c->onPlayPauseClick();
          } },
        { QStringLiteral("error"), QStringLiteral("<Sound soundName=\"Defekte Datei\" soundId=\"5403\"/>"),
          [](SoundControl* c, FakeMediaBackend&) { c->onPlayPauseClick(); } },
    };
    for (const double s : { 1.0, 2.0 }) {
        FakeMediaBackend media;
        const QMetaObject::Connection moving = keepPlaying(media);
        SnapshotApplication app(s);
        const int pad = int(10 * s), captionH = int(18 * s), rowH = int(80 * s), width = int(412 * s);
        app.resize(width, pad + int(rows.size()) * (captionH + rowH + pad));
        std::vector<std::unique_ptr<Content>> contents;
        for (int i = 0; i < rows.size(); ++i) {
            const int y = pad + i * (captionH + rowH + pad);
            caption(&app, rows[i].name, QRect(pad, y, width - 2 * pad, captionH), s);
            menuBox(&app, QRect(pad, y + captionH, width - 2 * pad, rowH));
            contents.push_back(contentOf(rows[i].element));
            auto* control = new SoundControl(&app);
            control->setContent(contents.back().get());
            control->initializeControl();
            control->setGeometry(pad, y + captionH, width - 2 * pad, rowH);
            control->show();
            control->skin();
            rows[i].act(control, media);
            // The failed load's message box is a subject of its own: the control only.
            if (rows[i].name == QLatin1String("error") && media.last()) {
                media.last()->fail();
                if (control->messageBox())
                    control->messageBox()->hide();
            }
        }
        const bool shot = shoot(out, QStringLiteral("sound-control@%1x.png").arg(int(s)), app);
        QObject::disconnect(moving);
        if (!shot)
            return false;
    }
    return true;
}

// A slideshow with a soundtrack, paused with its play button, halfway through
// the cross-fade from its first slide to its second.
bool renderSlideshows(const QDir& out)
{
    using Vantel::Pagora::Viewer::Controls::SlideshowControl;
    const auto cache = installSoundCache();
    for (const double s : { 1.0, 2.0 }) {
        for (const auto& [orientation, units] : kPhoneWindows) {
            FakeMediaBackend media;
            const QMetaObject::Connection moving = keepPlaying(media);
            Vantel::Core::Time::ManualClock now(1'000'000);
            Vantel::Core::Time::ScopedClock scope(now);
            SnapshotApplication app(s);
            app.resize(int(units.width() * s), int(units.width() * s * 3 / 4));
            const auto content = contentOf(QStringLiteral(
                "<Slideshow soundId=\"5402\" autoplay=\"true\">"
                "<Image id=\"101\" duration=\"3000\"/><Image id=\"202\" duration=\"3000\"/><Image id=\"303\" duration=\"3000\"/>"
                "</Slideshow>"));
            auto* show = new SlideshowControl(&app);
            show->setContent(content.get());
            show->initializeControl();
            show->setGeometry(app.rect());
            app.show();
            settle();
            media.last()->completeAt(60000);
            settle();
            // The sound at 3.1 s: the second slide comes, the first fades out over it.
            media.last()->channel->setPosition(3100);
            for (int i = 0; i < 3; ++i)
                frames().step();
            show->onTap();
            show->onTap();
            for (int i = 0; i < 14; ++i) {
                frames().step();
                QCoreApplication::processEvents();
            }
            const bool saved = save(out, QStringLiteral("slideshow-fade-%1@%2x.png").arg(orientation).arg(int(s)), app.grab().toImage());
            QObject::disconnect(moving);
            if (!saved)
                return false;
        }
    }
    return true;
}

} // namespace Vantel::Tools::Snapshot
