// A gallery page of 50 pictures from the device cache: the time from making
// the gallery to every picture decoded and the page painted, and the peak
// memory it takes, beside decoding the same files one after another with
// QImageReader at the size they are shown. Targets: at most 1.5 times the
// plain decode; memory at most the shown-size bitmaps plus 32 MB.
//
// The window is wide enough for the whole row to be on screen. Frames are
// stepped by hand as fast as the event loop allows; times are wall time,
// medians of several rounds. The pictures are drawn here (gradients
// and shapes, so that PNG decoding has work to do).
#include "BL/CacheManager.h"
#include "BL/DeviceCache.h"
#include "Core/Components/FailsafeImage.h"
#include "Core/Components/PictureCache.h"
#include "Core/Components/PictureDecoder.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Interfaces/IViewerScale.h"
#include "Core/Time/FrameClock.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Viewer/Controls/GalleryControl.h"
#include "Viewer/Controls/GalleryControlSkin.h"
#include "Viewer/Controls/ImageControl.h"
#include "Viewer/Controls/Renderer/GalleryItemRenderer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Vantel;
using namespace Vantel::Pagora;

namespace {

constexpr int kPictures = 50;
constexpr int kRounds = 3;
// Wide enough for every picture of the row to be on screen.
constexpr int kWindowWidth = 17000;
constexpr int kRowHeight = 240;

class App final : public Core::Components::VantelApplication, public Core::Interfaces::IViewerScale
{
public:
    double viewerScaleFactor() const override { return 1; }
    double scaleFactor() const override { return 1; }
    QString clientType() const override { return QStringLiteral("bench"); }
};

QSize pictureSize(int i)
{
    static const QSize sizes[] = { { 1600, 1200 }, { 1200, 1600 }, { 2000, 1000 }, { 1000, 1000 }, { 1920, 1080 } };
    return sizes[i % 5];
}

QImage draw(int i)
{
    const QSize size = pictureSize(i);
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor::fromHsv((i * 37) % 360, 160, 230));
    gradient.setColorAt(1, QColor::fromHsv((i * 37 + 120) % 360, 200, 120));
    painter.fillRect(image.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < 40; ++k) {
        painter.setBrush(QColor::fromHsv((i * 13 + k * 29) % 360, 220, 240, 180));
        painter.drawEllipse(QPointF((k * 97) % size.width(), (k * 61) % size.height()), 40 + k * 3, 30 + k * 2);
    }
    return image;
}

qint64 statusKb(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLongLong();
    return -1;
}

void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    Core::Time::ManualFrameClock frames;
    Core::Time::FrameClock::install(&frames);
    QTemporaryDir folder;
    QString xml = QStringLiteral("<Gallery>");
    std::vector<QString> files;
    qint64 shownBytes = 0;
    for (int i = 0; i < kPictures; ++i) {
        const QString file = folder.filePath(QStringLiteral("%1.mi").arg(1000 + i));
        draw(i).save(file, "PNG");
        files.push_back(file);
        xml += QStringLiteral("<Image id=\"%1\"/>").arg(1000 + i);
        const QSize natural = pictureSize(i);
        shownBytes += qint64(kRowHeight * natural.width() / natural.height()) * kRowHeight * 4;
    }
    xml += QStringLiteral("</Gallery>");

    // The plain decode: the same files at their shown size, one after another.
    std::vector<double> plain;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kPictures; ++i) {
            QImageReader reader(files[i]);
            const QSize natural = reader.size();
            reader.setScaledSize(QSize(kRowHeight * natural.width() / natural.height(), kRowHeight));
            if (reader.read().isNull())
                std::fprintf(stderr, "could not read %s\n", qPrintable(files[i]));
        }
        plain.push_back(timer.nsecsElapsed() / 1e6);
    }

    auto device = std::make_shared<BL::DeviceCache>(folder.path());
    BL::CacheManager::instance()->initialize(device, 103);
    App app;
    app.resize(kWindowWidth, kRowHeight + 20);
    app.show();
    // The window's own backing store is made before anything is measured.
    app.repaint();
    ServiceAccess::Transfer::Objects::Content content;
    content.setData(Core::Xml::XmlElement::parse(xml));
    auto& decoder = Core::Components::PictureDecoder::instance();
    std::vector<double> page;
    std::vector<double> again;
    qint64 peakKb = 0;
    for (int round = 0; round < kRounds; ++round) {
        Core::Components::PictureCache::instance().clear();
        QCoreApplication::processEvents();
        const qint64 before = statusKb("VmRSS:");
        resetPeak();
        for (int pass = 0; pass < 2; ++pass) {
            QElapsedTimer timer;
            timer.start();
            auto gallery = std::make_unique<Viewer::Controls::GalleryControl>(&app);
            gallery->setContent(&content);
            gallery->initializeControl();
            gallery->setGeometry(0, 0, kWindowWidth, kRowHeight);
            gallery->show();
            auto* skin = qobject_cast<Viewer::Controls::GalleryControlSkin*>(gallery->skin());
            // Every picture on show, decoded at the size it is drawn.
            auto done = [&] {
                if (decoder.pendingCount() > 0)
                    return false;
                for (auto* cell : skin->cells()) {
                    const QImage shown = cell->image()->imagePart()->shownPicture();
                    if (!cell->image()->isImageLoaded() || shown.isNull() || shown.height() != cell->height())
                        return false;
                }
                return true;
            };
            while (!done()) {
                frames.step();
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                app.repaint();
            }
            app.repaint();
            (pass == 0 ? page : again).push_back(timer.nsecsElapsed() / 1e6);
            if (pass == 0)
                peakKb = std::max(peakKb, statusKb("VmHWM:") - before);
            gallery.reset();
            decoder.waitForIdle();
            QCoreApplication::processEvents();
        }
    }
    const double ours = median(page);
    const double reference = median(plain);
    std::printf("gallery of %d pictures, to every picture decoded and painted: %.1f ms (median of %d)\n", kPictures,
                ours, kRounds);
    std::printf("plain QImageReader decode at the shown size, one after another: %.1f ms\n", reference);
    std::printf("ratio %.2f (target: at most 1.5)\n", ours / reference);
    std::printf("the same page again, pictures from memory: %.1f ms\n", median(again));
    std::printf("peak memory of the page: +%.1f MB; shown-size bitmaps %.1f MB (target: at most %.1f MB)\n",
                peakKb / 1024.0, shownBytes / 1048576.0, shownBytes / 1048576.0 + 32);
    return 0;
}
