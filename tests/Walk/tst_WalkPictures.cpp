// The learner's walk through the pages of pictures: the gallery's row and the
// zoom box, in the real app window against the stand-in, driven by clicks,
// drags, double clicks, the wheel and keys, and checked by what is on screen.
// The frame clock and "now" are the test's; the network is real (127.0.0.1).

#include "App/DovovorezeWendelau.h"
#include "BL/CacheManager.h"
#include "BL/DeviceCache.h"
#include "BuildSettings.h"
#include "Core/Components/FailsafeImage.h"
#include "Core/Components/PictureDecoder.h"
#include "Core/Components/ZoomView.h"
#include "Core/Files/StorageFolder.h"
#include "StandIn/ContentFolder.h"
#include "StandIn/ContentStandIn.h"
#include "Support/Clocks.h"
#include "Support/EditionWindow.h"
#include "Support/Pictures.h"
#include "Support/Walk.h"
#include "Viewer/Component/TitleBarButton.h"
#include "Viewer/Component/ZoomImageBox.h"
#include "Viewer/Component/ZoomImageSkin.h"
#include "Viewer/Controls/GalleryControl.h"
#include "Viewer/Controls/GalleryControlSkin.h"
#include "Viewer/Controls/ImageControl.h"
#include "Viewer/Controls/Renderer/GalleryItemRenderer.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"
#include "Core/Utils/Values.h"

#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

using namespace Vantel::Pagora;
using Vantel::Core::Components::FailsafeImage;
using Vantel::Core::Components::PictureDecoder;
using Vantel::Core::Components::ZoomView;
using Vantel::Core::Files::StorageFolder;
using Vantel::Pagora::App::DovovorezeWendelau;
using Vantel::Tools::StandIn::ContentStandIn;
using Viewer::Component::ZoomImageBox;
using Viewer::Component::ZoomImageSkin;
using Viewer::Controls::GalleryControl;
using Viewer::Controls::GalleryControlSkin;
using Viewer::Controls::ImageControl;
using Vantel::Tests::Walk::onScreen;

namespace {

constexpr double kPicturesPage = 85;

} // namespace

class WalkPicturesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void galleryShowsItsPicturesAndScrolls();
    void pictureOpensOverTheWholeWindow();
    void largePictureZoomsAndSpringsBack();
    void leavingTheGalleryLeavesNoLoad();

private:
    void start(const QStringList& arguments, const QSize& size = QSize(450, 800));
    bool pump(const std::function<bool()>& done, int timeoutMs = 20000);
    double shownId() const;
    GalleryControl* gallery() const;
    ImageControl* townPlan() const;
    ZoomImageBox* openBox() const;
    void doubleClick(const QWidget* widget);

    std::unique_ptr<Vantel::Tests::ManualClocks> _Clocks;
    std::unique_ptr<QTemporaryDir> _Storage;
    std::unique_ptr<QTemporaryDir> _Content;
    std::unique_ptr<ContentStandIn> _Service;
    std::unique_ptr<DovovorezeWendelau> _App;
};

void WalkPicturesTest::init()
{
    _Clocks = std::make_unique<Vantel::Tests::ManualClocks>();
    _Storage = std::make_unique<QTemporaryDir>();
    StorageFolder::setPath(_Storage->path());
    _Content = std::make_unique<QTemporaryDir>();
    QVERIFY(Vantel::Tools::StandIn::ContentFolder::copy(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), _Content->path(),
                                                        QString::fromUtf8(Vantel::BuildSettings::kEditionRolePassword)));
    _Service = std::make_unique<ContentStandIn>(_Content->path());
    QVERIFY(_Service->listen());
}

void WalkPicturesTest::cleanup()
{
    if (_App)
        pump([] { return Vantel::Tests::downloadSettled(); }, 5000);
    _App.reset();
    Vantel::Tests::dropServiceInstances();
    PictureDecoder::instance().waitForIdle();
    _Service.reset();
    _Content.reset();
    _Storage.reset();
    _Clocks.reset();
}

void WalkPicturesTest::start(const QStringList& arguments, const QSize& size)
{
    _App = Vantel::Tests::openEdition(_Service.get(), size, arguments);
    QVERIFY(_App);
    // The first start downloads every picture; then the page is drawn with them.
    QVERIFY(pump([&] { return shownId() == kPicturesPage && Vantel::Tests::downloadSettled(); }, 60000));
    QVERIFY(pump([&] {
        GalleryControl* row = gallery();
        return row && Vantel::Tests::settlePictures(_App.get(), 2) && PictureDecoder::instance().pendingCount() == 0;
    }));
}

bool WalkPicturesTest::pump(const std::function<bool()>& done, int timeoutMs)
{
    return Vantel::Tests::Walk::pump(*_Clocks, done, timeoutMs);
}

double WalkPicturesTest::shownId() const
{
    return Vantel::Tests::Walk::shownId(_App.get());
}

GalleryControl* WalkPicturesTest::gallery() const
{
    for (GalleryControl* control : _App->findChildren<GalleryControl*>())
        if (onScreen(control))
            return control;
    return nullptr;
}

ImageControl* WalkPicturesTest::townPlan() const
{
    for (ImageControl* control : _App->findChildren<ImageControl*>())
        if (control->imageData() && control->imageData()->imageId() == 5309 && control->isVisible())
            return control;
    return nullptr;
}

ZoomImageBox* WalkPicturesTest::openBox() const
{
    for (ZoomImageBox* box : _App->findChildren<ZoomImageBox*>())
        if (!box->isClosed() && box->isVisible())
            return box;
    return nullptr;
}

void WalkPicturesTest::doubleClick(const QWidget* widget)
{
    const QPoint at = widget->mapTo(_App.get(), widget->rect().center());
    QTest::mouseMove(_App->windowHandle(), at);
    QTest::mouseDClick(_App->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    _Clocks->runFrames(3);
}

void WalkPicturesTest::galleryShowsItsPicturesAndScrolls()
{
    start({ QStringLiteral("pagora://page/85") });
    GalleryControl* control = gallery();
    QVERIFY(control);
    auto* skin = qobject_cast<GalleryControlSkin*>(control->skin());
    const auto cells = skin->cells();
    QCOMPARE(cells.size(), 8);
    // The cells on screen show their pictures at the row's height, each as wide as its picture.
    int shown = 0;
    for (auto* cell : cells) {
        const QRect area(cell->mapTo(_App.get(), QPoint(0, 0)), cell->size());
        if (!area.intersects(_App->rect()))
            continue;
        ++shown;
        QVERIFY(cell->image()->isImageLoaded());
        const QSize picture = cell->image()->imagePart()->pictureSize();
        QVERIFY(std::abs(cell->width() - cell->height() * picture.width() / double(picture.height())) <= 1);
        // Decoded at the size drawn, not at the stored size.
        QVERIFY(cell->image()->imagePart()->shownPicture().height() <= cell->height());
    }
    QVERIFY(shown >= 2);
    // A drag along the row scrolls it; the page does not move.
    QScrollBar* bar = skin->scroller()->horizontalScrollBar();
    QVERIFY(bar->maximum() > 0);
    const QPoint middle = control->mapTo(_App.get(), control->rect().center());
    QWindow* window = _App->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, middle);
    QTest::mouseMove(window, middle - QPoint(60, 0));
    QTest::mouseMove(window, middle - QPoint(200, 0));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, middle - QPoint(200, 0));
    _Clocks->runFrames(3);
    QCOMPARE(bar->value(), std::min(200, bar->maximum()));
    QCOMPARE(shownId(), kPicturesPage);
    // The pictures that came into view are drawn too.
    QVERIFY(Vantel::Tests::settlePictures(_App.get()));
    for (auto* cell : cells) {
        const QRect area(cell->mapTo(_App.get(), QPoint(0, 0)), cell->size());
        if (area.intersects(_App->rect()))
            QVERIFY(!cell->image()->imagePart()->shownPicture().isNull());
    }
}

void WalkPicturesTest::pictureOpensOverTheWholeWindow()
{
    start({ QStringLiteral("pagora://page/85") });
    auto* skin = qobject_cast<GalleryControlSkin*>(gallery()->skin());
    ImageControl* first = skin->cells().first()->image();
    doubleClick(first);
    ZoomImageBox* box = openBox();
    QVERIFY(box);
    QCOMPARE(box->mapTo(_App.get(), QPoint(0, 0)), QPoint(0, 0));
    QCOMPARE(box->size(), _App->size());
    QVERIFY(pump([&] { return box->imagePart() && box->imagePart()->hasPicture(); }));
    // The wheel zooms the picture about the pointer.
    auto* boxSkin = qobject_cast<ZoomImageSkin*>(box->skin());
    ZoomView* view = boxSkin->zoomView();
    const double fit = *view->defaultScale();
    const QPointF at(view->rect().center());
    QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    QVERIFY(view->isZoomed());
    QVERIFY(std::abs(view->viewScaleX() - fit * 1.2) < 1e-9);
    // Turned: the box follows the window.
    _App->resize(800, 450);
    _Clocks->runFrames(3);
    QCOMPARE(box->size(), _App->size());
    // The close button, then the page is there as it was.
    QWidget* close = boxSkin->closeButton();
    const QPoint closeAt = close->mapTo(_App.get(), close->rect().center());
    QTest::mouseClick(_App->windowHandle(), Qt::LeftButton, Qt::NoModifier, closeAt);
    _Clocks->runFrames(3);
    QVERIFY(!openBox());
    QCOMPARE(shownId(), kPicturesPage);
    // Again, and Escape closes it; the page stays.
    doubleClick(first);
    QVERIFY(openBox());
    QTest::keyClick(_App->windowHandle(), Qt::Key_Escape);
    _Clocks->runFrames(3);
    QVERIFY(!openBox());
    QCOMPARE(shownId(), kPicturesPage);
}

void WalkPicturesTest::largePictureZoomsAndSpringsBack()
{
    start({ QStringLiteral("pagora://page/85") });
    ImageControl* plan = townPlan();
    QVERIFY(plan);
    // Scrolled into view on the page, then opened.
    const Viewer::Views::View* page = _App->viewContainer()->view();
    page->controlsScroller()->ensureWidgetVisible(plan);
    _Clocks->runFrames(3);
    QVERIFY(onScreen(plan));
    doubleClick(plan);
    ZoomImageBox* box = openBox();
    QVERIFY(box);
    FailsafeImage* image = box->imagePart();
    QVERIFY(pump([&] { return image->hasPicture() && !image->isLoading(); }));
    QCOMPARE(image->pictureSize(), QSize(4000, 3000));
    QVERIFY(Vantel::Tests::settlePictures(box));
    // The large picture is held at the size it is drawn, not at 4000 x 3000.
    QVERIFY(image->shownPicture().width() <= image->width());
    QVERIFY(image->shownPicture().width() < 4000 / 4);
    auto* boxSkin = qobject_cast<ZoomImageSkin*>(box->skin());
    ZoomView* view = boxSkin->zoomView();
    const double fit = *view->defaultScale();
    // Dragged at the fit: nothing moves.
    QWindow* window = _App->windowHandle();
    const QPoint centre = box->rect().center();
    const double x = view->viewX();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseMove(window, centre + QPoint(40, 0));
    QTest::mouseMove(window, centre + QPoint(80, 0));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, centre + QPoint(80, 0));
    QCOMPARE(view->viewX(), x);
    // Reduced below the fit and let go: it springs back, frame by frame.
    QWheelEvent down(QPointF(view->rect().center()), view->mapToGlobal(QPointF(view->rect().center())), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &down);
    QVERIFY(view->viewScaleX() < fit);
    _Clocks->runFrames(30);
    QCOMPARE(view->viewScaleX(), fit);
    QCOMPARE(view->viewX(), view->defaultX());
}

void WalkPicturesTest::leavingTheGalleryLeavesNoLoad()
{
    start({ QStringLiteral("pagora://page/85") });
    // Back to the root at once, as a learner who tapped by mistake.
    QTest::keyClick(_App->windowHandle(), Qt::Key_Escape);
    QVERIFY(pump([&] { return shownId() == 1; }));
    // The gallery's cells are gone with their page, and nothing of theirs is
    // left to decode or to cut (the root page's own pictures settle too).
    QVERIFY(_App->findChildren<Viewer::Controls::Renderer::GalleryItemRenderer*>().isEmpty());
    auto* device = dynamic_cast<BL::DeviceCache*>(BL::CacheManager::instance()->cache().get());
    QVERIFY(device);
    for (int i = 0; i < 200 && (device->pendingImageRequests() > 0 || PictureDecoder::instance().pendingCount() > 0); ++i) {
        _Clocks->runFrames(1);
        QVERIFY(Vantel::Tests::settlePictures(_App.get()));
    }
    QCOMPARE(PictureDecoder::instance().pendingCount(), 0);
    QCOMPARE(device->pendingImageRequests(), 0);
    QVERIFY(_App->findChildren<GalleryControl*>().isEmpty() || !gallery());
    // And in again: the pictures come from memory, in the first frame.
    _App->onApplicationInvoke({ QStringLiteral("pagora://page/85") });
    QVERIFY(pump([&] { return shownId() == kPicturesPage && gallery(); }));
    auto* skin = qobject_cast<GalleryControlSkin*>(gallery()->skin());
    ImageControl* first = skin->cells().first()->image();
    QVERIFY(first->isImageLoaded());
    QCOMPARE(PictureDecoder::instance().pendingCount(), 0);
}

QTEST_MAIN(WalkPicturesTest)
#include "tst_WalkPictures.moc"
