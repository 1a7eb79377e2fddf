// The picture controls: the image control opening its zoom box, the zoom box
// taking its picture from the device cache or the image service, and the
// gallery's row of pictures. Input is synthesised on a shown window; the
// device cache works on a folder of the test's, the image service is the
// stand-in.

#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/DeviceCache.h"
#include "BL/SettingManager.h"
#include "Core/Components/FailsafeImage.h"
#include "Core/Components/PictureCache.h"
#include "Core/Components/PictureDecoder.h"
#include "Core/Components/PopUpLayer.h"
#include "Core/Components/PopUpManager.h"
#include "Core/Components/StyleManager.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Interfaces/IViewerScale.h"
#include "Core/Components/ZoomView.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "StandIn/ContentStandIn.h"
#include "Support/Clocks.h"
#include "Support/Files.h"
#include "Support/ImageOnlyCache.h"
#include "Support/Pictures.h"
#include "Support/Settings.h"
#include "Viewer/Component/ZoomImageBox.h"
#include "Viewer/Component/TitleBarButton.h"
#include "Viewer/Component/ZoomImageSkin.h"
#include "Viewer/ControlFactory.h"
#include "Viewer/Controls/GalleryControl.h"
#include "Viewer/Controls/GalleryControlSkin.h"
#include "Viewer/Controls/ImageControl.h"
#include "Viewer/Controls/Renderer/GalleryItemRenderer.h"
#include "Viewer/Language/German.h"
#include "Util/Lib/BitmapDataUtil.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>
#include <memory>

using namespace Vantel;
using namespace Vantel::Pagora;
using BL::CacheManager;
using BL::DeviceCache;
using Core::Components::FailsafeImage;
using Core::Components::PictureCache;
using Core::Components::PictureDecoder;
using Core::Components::PopUpManager;
using Core::Components::ZoomView;
using ServiceAccess::Transfer::Objects::Content;
using Util::Data::ServiceImageData;
using Viewer::Component::ZoomImageBox;
using Viewer::Component::ZoomImageSkin;
using Viewer::Controls::GalleryControl;
using Viewer::Controls::GalleryControlSkin;
using Viewer::Controls::ImageControl;
using Viewer::Controls::Renderer::GalleryItemRenderer;
using ImageResult = BL::Interface::ICache::ImageResult;

namespace {

// The application: a window with the scale factors of choice.
class App final : public Core::Components::VantelApplication, public Core::Interfaces::IViewerScale
{
public:
    double viewerScaleFactor() const override { return factor; }
    double scaleFactor() const override { return factor; }
    QString clientType() const override { return QStringLiteral("test"); }
    void showErrorMessage(const QString&) override {}
    // Read again on each call, and init makes a new App for every test, so a test may simply set
    // it before it makes its controls. Both scale functions return it, so the two can't differ
    // here.
    double factor = 1;
};

// A cache that records the picture requests and answers each with `answer`.
class RecordingCache final : public Vantel::Tests::ImageOnlyCache
{
public:
    QList<ServiceImageData> requests;
    ImageResult answer;
    // The callback runs before this returns, so a test can count requests and look at the picture
    // right after setImageData, without an event loop. A call without data is answered too but
    // leaves no entry in `requests`.
    void getImageURL(const std::optional<ServiceImageData>& data, ImageCallback callback, QObject*) override
    {
        if (data)
            requests.append(*data);
        if (callback)
            callback(answer);
    }
};

// The top left quarter is white and the rest `colour`. RGB32 has no alpha, so the picture is
// opaque.
QImage picture(int w, int h, QColor colour = Qt::darkGreen)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.fillRect(0, 0, w / 2, h / 2, Qt::white);
    return image;
}

Core::Xml::XmlElement element(const QString& text)
{
    return Core::Xml::XmlElement::parse(text);
}

} // namespace

class PictureControlsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void doubleClickOpensTheZoomBox();
    void zoomNeedsPictureDataAndTheRegistry();
    void twoFingersOpenTheZoomBox();
    void zoomBoxPicture_data();
    void zoomBoxPicture();
    void zoomBoxFollowsTheWindowAndClosesOnce();
    void hugeCropOrSizeIsRefused_data();
    void hugeCropOrSizeIsRefused();
    void galleryCells_data();
    void galleryCells();
    void galleryCellKeepsTheSamePicture();
    void galleryScrollsByWheelAndDrag();
    void galleryLeavesNoLoadRunning();

private:
    // A control of the registry (zoom allowed) on the shown application.
    ImageControl* shownControl(double w, double h);
    // Replaces the recording cache for the current test, so `_Cache->requests` stays empty from
    // then on. Call it before a control is given its picture.
    void useDeviceCache();
    void writeMedia(double id, const QImage& image);

    QTemporaryDir _Content;
    std::unique_ptr<Tools::StandIn::ContentStandIn> _StandIn;
    std::unique_ptr<QTemporaryDir> _Folder;
    std::unique_ptr<Vantel::Tests::Clocks> _Clocks;
    // The parent widget of the controls. It has to outlive `_Controls`.
    std::unique_ptr<App> _App;
    std::shared_ptr<RecordingCache> _Cache;
    // Set only by the tests that call useDeviceCache; kept here so that a test can ask it for its
    // pending requests.
    std::shared_ptr<DeviceCache> _Device;
    // Owns the controls although they are also children of the window. Destroying one takes it out
    // of its parent's child list, so nothing is deleted twice as long as this list is emptied
    // before the window goes.
    std::vector<std::unique_ptr<Viewer::Controls::Control>> _Controls;
};

void PictureControlsTest::initTestCase()
{
    QVERIFY(Vantel::Tests::copyFolder(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), _Content.path()));
    _StandIn = std::make_unique<Tools::StandIn::ContentStandIn>(_Content.path());
    QVERIFY(_StandIn->listen());
}

void PictureControlsTest::cleanupTestCase()
{
    _StandIn.reset();
}

void PictureControlsTest::init()
{
    _Folder = std::make_unique<QTemporaryDir>();
    _Clocks = std::make_unique<Vantel::Tests::Clocks>();
    _App = std::make_unique<App>();
    // The sizes expected in the tests follow from this one: at scale 2 the window is 240 x 320
    // units.
    _App->resize(480, 640);
    _App->show();
    // Mouse and key input is sent to windowHandle(), so the window has to be on screen before a
    // test starts.
    QVERIFY(QTest::qWaitForWindowExposed(_App.get()));
    BL::AppStringTableManager::Instance()->InitialStringTable(Viewer::Language::German());
    _Cache = std::make_shared<RecordingCache>();
    CacheManager::instance()->initialize(_Cache, 103);
    BL::SettingManager::instance().loadFromXML(Vantel::Tests::settingsDocument(
        { { QStringLiteral("imageServiceURL"), _StandIn->imageServiceUrl().toString() } }));
    // The picture cache is one instance for the whole process. Without this a picture from an
    // earlier test could be found again under the same id.
    PictureCache::instance().clear();
}

void PictureControlsTest::cleanup()
{
    // The order matters from here on: first the controls, while their parent window still exists,
    // then the work they may have started, and only then the caches and settings.
    _Controls.clear();
    QVERIFY(PictureDecoder::instance().waitForIdle());
    // Objects given to deleteLater normally wait for the event loop; this destroys them now, while
    // the managers and the window are still there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CacheManager::resetInstance();
    _Device.reset();
    BL::AppStringTableManager::resetInstance();
    BL::SettingManager::instance().resetForTest();
    Core::Components::StyleManager::instance().resetForTest();
    _App.reset();
    _Clocks.reset();
    _Cache.reset();
    // Last, since the device cache was made on this folder.
    _Folder.reset();
}

// Makes an image control through the registry, puts it on the window and has its skin made.
// Returns null if the registry gives something else. The pointer is only borrowed: `_Controls`
// owns the control, so it is invalid once that list is cleared. NaN for a side means no fixed size
// there.
ImageControl* PictureControlsTest::shownControl(double w, double h)
{
    auto made = Viewer::ControlFactory::getControl(QStringLiteral("Image"));
    // Taken before the move below; moving the unique_ptr hands over ownership but leaves the
    // control at its address.
    auto* control = qobject_cast<ImageControl*>(made.get());
    if (!control)
        return nullptr;
    _Controls.push_back(std::move(made));
    control->setParent(_App.get());
    control->setExplicitWidth(w);
    control->setExplicitHeight(h);
    control->move(10, 10);
    // Without a fixed size on both sides the widget is given a size of its own, so that it still
    // has an area on the window.
    if (std::isnan(w) || std::isnan(h))
        control->resize(200, 150);
    // Needed after setParent, which leaves a widget hidden.
    control->show();
    control->skin();
    return control;
}

void PictureControlsTest::useDeviceCache()
{
    _Device = std::make_shared<DeviceCache>(_Folder->path());
    // The manager takes the place of init's recording cache with this one. The folder may still be
    // empty here: the tests write their files afterwards.
    CacheManager::instance()->initialize(_Device, 103);
}

void PictureControlsTest::writeMedia(double id, const QImage& image)
{
    // The format is named because the suffix "mi" doesn't tell Qt which one to write. An id of
    // 5001 becomes "5001.mi", the name zoomBoxPicture looks for.
    QVERIFY(image.save(_Folder->filePath(QStringLiteral("%1.mi").arg(id)), "PNG"));
}

void PictureControlsTest::doubleClickOpensTheZoomBox()
{
    _App->factor = 2;
    _Cache->answer = picture(200, 200);
    ImageControl* control = shownControl(100, 100);
    QVERIFY(control && control->allowZoom());
    control->setImageData(ServiceImageData(5001));
    // The control's own request, made and answered inside setImageData. The zoom box comes into
    // being only with the double click.
    QCOMPARE(_Cache->requests.size(), 1);
    QVERIFY(!control->zoomBox());

    // Sent to the window, so Qt has to find the control under the mouse as it would for a user.
    // The control is a direct child of the window, so its geometry is already in window
    // coordinates.
    QTest::mouseDClick(_App->windowHandle(), Qt::LeftButton, {}, control->geometry().center());
    ZoomImageBox* box = control->zoomBox();
    QVERIFY(box);
    QVERIFY(box->isVisible() && !box->isClosed());
    QVERIFY(PopUpManager::layerHolding(box));
    QCOMPARE(box->geometry(), _App->rect());
    // The box has the control's data as last asked for: 200 x 200 pixels.
    QCOMPARE(box->imageData()->imageId(), 5001.0);
    QCOMPARE(_Cache->requests.size(), 2);
    // The control is 100 x 100 units and the scale is 2, hence 200 pixels a side.
    QCOMPARE(_Cache->requests[1].width(), 200.0);
    QCOMPARE(_Cache->requests[1].height(), 200.0);
    QCOMPARE(box->imagePart()->pictureSize(), QSize(200, 200));
    // Closed and opened again: the same box and picture, not asked again.
    box->onClose();
    QTest::mouseDClick(_App->windowHandle(), Qt::LeftButton, {}, control->geometry().center());
    QCOMPARE(control->zoomBox(), box);
    QVERIFY(!box->isClosed());
    QCOMPARE(_Cache->requests.size(), 2);
    // The box goes with its control.
    QPointer<ZoomImageBox> gone(box);
    _Controls.clear();
    QVERIFY(!gone);
}

void PictureControlsTest::zoomNeedsPictureDataAndTheRegistry()
{
    _Cache->answer = picture(40, 40);
    // Without picture data nothing opens.
    ImageControl* empty = shownControl(100, 100);
    QTest::mouseDClick(_App->windowHandle(), Qt::LeftButton, {}, empty->geometry().center());
    QVERIFY(!empty->zoomBox());
    // The controls of this test all sit at the same spot; hiding each one leaves the next alone
    // under the mouse.
    empty->hide();
    // A control not made by the registry does not zoom, nor one allowed only
    // after its skin was made.
    for (bool late : { false, true }) {
        // Made directly with new, so nothing but this test could allow zooming. `_Controls` takes
        // ownership on the next line.
        auto* plain = new ImageControl(_App.get());
        _Controls.emplace_back(plain);
        plain->setExplicitWidth(100);
        plain->setExplicitHeight(100);
        plain->move(10, 10);
        plain->show();
        plain->skin();
        if (late)
            plain->setAllowZoom(true);
        // With picture data set, missing data can't be the reason why no box opens.
        plain->setImageData(ServiceImageData(7));
        QTest::mouseDClick(_App->windowHandle(), Qt::LeftButton, {}, plain->geometry().center());
        QVERIFY(!plain->zoomBox());
        plain->hide();
    }
}

void PictureControlsTest::twoFingersOpenTheZoomBox()
{
    _Cache->answer = picture(40, 40);
    ImageControl* control = shownControl(100, 100);
    control->setImageData(ServiceImageData(8));
    // Static, so the touch device is registered with Qt once for the process.
    static QPointingDevice* screen = QTest::createTouchDevice();
    const QPoint centre = control->geometry().center();
    // Each touchEvent sequence is sent when its temporary object ends, that is, at the end of the
    // statement. One finger, pressed and released, must open nothing.
    QTest::touchEvent(_App.get(), screen).press(0, centre - QPoint(10, 0));
    QVERIFY(!control->zoomBox());
    QTest::touchEvent(_App.get(), screen).release(0, centre - QPoint(10, 0));
    // Both presses are chained in one statement and so arrive as a single touch event with two
    // points, 20 pixels apart. The positions are relative to the window.
    QTest::touchEvent(_App.get(), screen).press(0, centre - QPoint(10, 0)).press(1, centre + QPoint(10, 0));
    QVERIFY(control->zoomBox());
    QVERIFY(!control->zoomBox()->isClosed());
    QTest::touchEvent(_App.get(), screen).release(0, centre - QPoint(10, 0)).release(1, centre + QPoint(10, 0));
}

void PictureControlsTest::zoomBoxPicture_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<double>("size"); // the control's fixed size; NaN: none
    QTest::addColumn<QString>("shows"); // "file", "bitmap" or "service"
    QTest::newRow("full-size file, no fixed size") << true << qQNaN() << "file";
    // The control asks for 100 x 2 = 200 pixels a side, less than the stored 800 x 600, so a
    // scaled bitmap is expected and not the file itself.
    QTest::newRow("fixed 100 x 100 at scale 2") << true << 100.0 << "bitmap";
    QTest::newRow("not in the device cache") << false << 100.0 << "service";
}

void PictureControlsTest::zoomBoxPicture()
{
    QFETCH(bool, stored);
    QFETCH(double, size);
    QFETCH(QString, shows);
    _App->factor = 2;
    useDeviceCache();
    if (stored)
        writeMedia(5001, picture(800, 600));
    ImageControl* control = shownControl(size, size);
    control->setImageData(ServiceImageData(5001));
    // The control's own loading is settled first, so that the waiting below concerns the picture
    // of the zoom box.
    QVERIFY(Vantel::Tests::settlePictures(_App.get()));
    control->openZoom();
    ZoomImageBox* box = control->zoomBox();
    QVERIFY(box);
    FailsafeImage* image = box->imagePart();
    QVERIFY(image);
    // The device cache cuts and fits on a later frame, off the GUI thread.
    for (int i = 0; i < 200 && !(image->hasPicture() && !image->isLoading()); ++i) {
        // Each round moves the test clocks on, settles the box's pictures and gives other threads
        // 5 ms of real time. After 200 rounds the loop gives up and the check behind it fails.
        _Clocks->step(1);
        QVERIFY(Vantel::Tests::settlePictures(box));
        QTest::qWait(5);
    }
    QVERIFY(image->hasPicture() && !image->isLoading());
    const QVariant source = image->source();
    // The kind of source tells where the picture came from: a local file address, an image in
    // memory, or an address of the service.
    if (shows == QLatin1String("file")) {
        QCOMPARE(source.toString(), QUrl::fromLocalFile(_Folder->filePath(QStringLiteral("5001.mi"))).toString());
        QCOMPARE(image->pictureSize(), QSize(800, 600));
    } else if (shows == QLatin1String("bitmap")) {
        QCOMPARE(source.typeId(), int(QMetaType::QImage));
        // 800 x 600 into 200 x 200 gives min(200 / 800, 200 / 600) = 0.25, so 200 x 150 with the
        // proportions kept.
        QCOMPARE(image->pictureSize(), QSize(200, 150)); // fitted into 200 x 200
    } else {
        const QUrl address(source.toString());
        QCOMPARE(address.host(), _StandIn->imageServiceUrl().host());
        const QUrlQuery query(address.query());
        QCOMPARE(query.queryItemValue(QStringLiteral("id")), QStringLiteral("5001"));
        QCOMPARE(query.queryItemValue(QStringLiteral("width")), QStringLiteral("200"));
        QCOMPARE(query.queryItemValue(QStringLiteral("height")), QStringLiteral("200"));
    }
    // The zoom view fits the picture into the box (in units of the scale).
    auto* skin = qobject_cast<ZoomImageSkin*>(box->skin());
    QVERIFY(skin);
    ZoomView* view = skin->zoomView();
    // Checked first because the value is read through the optional below.
    QVERIFY(view->defaultScale());
    const QSize natural = image->pictureSize();
    // The window in units is 480 / 2 by 640 / 2. For 800 x 600 this gives min(0.3, 0.53) = 0.3,
    // for 200 x 150 min(1.2, 2.13) = 1.2, rounded to two decimals.
    const double expected =
        std::round(std::min(240.0 / natural.width(), 320.0 / natural.height()) * 100) / 100;
    QCOMPARE(*view->defaultScale(), expected);
    // Back in pixels, with one pixel allowed for rounding: 800 x 0.3 x 2 and 200 x 1.2 x 2 both
    // come to 480, the full width of the window.
    QVERIFY(std::abs(view->width() - natural.width() * expected * 2) <= 1);
}

void PictureControlsTest::zoomBoxFollowsTheWindowAndClosesOnce()
{
    _App->factor = 1.5;
    _Cache->answer = picture(300, 200);
    ImageControl* control = shownControl(100, 100);
    control->setImageData(ServiceImageData(9));
    control->openZoom();
    ZoomImageBox* box = control->zoomBox();
    auto* skin = qobject_cast<ZoomImageSkin*>(box->skin());
    QCOMPARE(skin->scaleGroup()->property("scale").toDouble(), 1.5);
    // By the formula in zoomBoxPicture a 300 x 200 picture gets min(320 / 300, 427 / 200) = 1.07
    // here, and min(427 / 300, 320 / 200) = 1.42 once the window is 640 x 480. The two have to
    // differ for the check below to mean anything.
    const double before = *skin->zoomView()->defaultScale();
    // Turned: the box follows the window, the picture is fitted again.
    _App->resize(640, 480);
    // No events are processed in between, so the box has to follow during the resize itself.
    QCOMPARE(box->geometry(), QRect(0, 0, 640, 480));
    QCOMPARE(skin->scaleGroup()->size(), QSize(640, 480));
    QVERIFY(*skin->zoomView()->defaultScale() != before);
    // The close button closes it; a second close does nothing.
    QSignalSpy closed(box, &ZoomImageBox::closed);
    QWidget* button = skin->closeButton();
    QVERIFY(button->isVisible());
    QTest::mouseClick(_App->windowHandle(), Qt::LeftButton, {}, button->mapTo(_App.get(), button->rect().center()));
    QVERIFY(box->isClosed());
    QVERIFY(!box->isVisible());
    box->onClose();
    QCOMPARE(closed.size(), 1);
    QCOMPARE(box->getCurrentSkinState(), QStringLiteral("closed"));
    // Escape closes it too.
    control->openZoom();
    QVERIFY(!box->isClosed());
    // The key goes to the window and not to the box, so it must find its way to the open box.
    QTest::keyClick(_App->windowHandle(), Qt::Key_Escape);
    QVERIFY(box->isClosed());
}

void PictureControlsTest::hugeCropOrSizeIsRefused_data()
{
    QTest::addColumn<QRectF>("crop");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("refused");
    QTest::newRow("crop of 64 million pixels") << QRectF(0, 0, 8000, 8000) << QSizeF(0, 0) << true;
    // 100 x 80 fitted into 8000 x 8000 grows 80 times to 8000 x 6400, which is 51.2 million
    // pixels.
    QTest::newRow("fitted size of 51 million pixels") << QRectF() << QSizeF(8000, 8000) << true;
    // Only 90 x 70 pixels of the 100 x 80 picture lie beyond (10, 10), so the large crop costs
    // nothing once it is bounded.
    QTest::newRow("crop past the picture, bounded") << QRectF(10, 10, 500, 500) << QSizeF(0, 0) << false;
    QTest::newRow("negative size: unscaled") << QRectF() << QSizeF(-5, -5) << false;
}

void PictureControlsTest::hugeCropOrSizeIsRefused()
{
    QFETCH(QRectF, crop);
    QFETCH(QSizeF, size);
    QFETCH(bool, refused);
    // A null rectangle, with both sides zero, stands for no crop and takes the constructor with
    // the id alone.
    ServiceImageData data = crop.isNull() ? ServiceImageData(1)
                                          : ServiceImageData(1, crop.x(), crop.y(), crop.width(), crop.height());
    data.setWidth(size.width());
    data.setHeight(size.height());
    const QImage source = picture(100, 80);
    bool threw = false;
    QImage made;
    // A refusal is an exception derived from std::exception. The size has to be judged this way,
    // as an error the caller can catch, and a permitted input must give a real image.
    try {
        made = Util::Lib::BitmapDataUtil::resizeImage(source, data);
    } catch (const std::exception&) {
        threw = true;
    }
    QCOMPARE(threw, refused);
    if (!refused)
        QVERIFY(!made.isNull());
}

void PictureControlsTest::galleryCells_data()
{
    QTest::addColumn<QString>("gallery");
    QTest::addColumn<QList<double>>("asked");
    QTest::addColumn<int>("cells");
    QTest::newRow("no children") << "<Gallery/>" << QList<double>{} << 0;
    QTest::newRow("three, in order") << "<Gallery><Image id=\"3\"/><Image id=\"1\"/><Picture id=\"2\"/></Gallery>"
                                     << QList<double>{ 3, 1, 2 } << 3;
    // An id of 0 and a missing id still get a cell each, so there are four cells, but only the two
    // valid ids are asked for.
    QTest::newRow("invalid in the middle") << "<Gallery><Image id=\"4\"/><Image id=\"0\"/><Image/><Image id=\"5\"/></Gallery>"
                                           << QList<double>{ 4, 5 } << 4;
}

void PictureControlsTest::galleryCells()
{
    QFETCH(QString, gallery);
    QFETCH(QList<double>, asked);
    QFETCH(int, cells);
    _Cache->answer = picture(160, 90);
    auto made = Viewer::ControlFactory::getControl(QStringLiteral("Gallery"));
    auto* control = qobject_cast<GalleryControl*>(made.get());
    QVERIFY(control && control->allowFullscreen());
    _Controls.push_back(std::move(made));
    Content content;
    content.setData(element(gallery));
    control->setContent(&content);
    control->initializeControl();
    control->setParent(_App.get());
    control->setGeometry(0, 0, 480, 200);
    control->show();
    control->skin();
    auto* skin = qobject_cast<GalleryControlSkin*>(control->skin());
    QVERIFY(skin && skin->part(QStringLiteral("scroller")) && skin->part(QStringLiteral("lstImages")));
    // The recording cache keeps the requests in the order they came, so this compares the order as
    // well as the ids.
    QList<double> ids;
    for (const ServiceImageData& data : _Cache->requests)
        ids.append(data.imageId());
    QCOMPARE(ids, asked);
    QCOMPARE(skin->cells().size(), cells);
    // Left to right, as high as the row, as wide as the picture at that height.
    QCoreApplication::processEvents();
    // Starts below zero so that a first cell at 0 passes; after that each cell must lie strictly
    // to the right of the one before.
    int x = -1;
    for (GalleryItemRenderer* cell : skin->cells()) {
        QVERIFY(cell->x() > x);
        x = cell->x();
        QCOMPARE(cell->height(), skin->scroller()->viewport()->height());
        // Cells without a valid id have no picture to take a width from. For the others a row 180
        // high would give 180 x 160 / 90 = 320.
        if (cell->image()->isImageLoaded())
            QCOMPARE(cell->width(), int(std::lround(cell->height() * 160.0 / 90.0)));
    }
    content.setData(element(QStringLiteral("<Gallery/>")));
}

void PictureControlsTest::galleryCellKeepsTheSamePicture()
{
    _Cache->answer = picture(10, 10);
    GalleryItemRenderer cell;
    QSignalSpy changes(&cell, &GalleryItemRenderer::dataChange);
    cell.setData(element(QStringLiteral("<Image id=\"5\" crop=\"0,0,4,4\" duration=\"3\" scaleMode=\"zoom\"/>")));
    QCOMPARE(_Cache->requests.size(), 1);
    // Another element naming the same picture: no new load.
    cell.setData(element(QStringLiteral("<Slide scaleMode=\"zoom\" duration=\"3\" crop=\"0,0,4,4\" id=\"5\"/>")));
    QCOMPARE(changes.size(), 2);
    QCOMPARE(_Cache->requests.size(), 1);
    // Leaving out scaleMode makes it a different picture, so it is asked for again.
    cell.setData(element(QStringLiteral("<Image id=\"5\" crop=\"0,0,4,4\" duration=\"3\"/>")));
    QCOMPARE(_Cache->requests.size(), 2);
}

void PictureControlsTest::galleryScrollsByWheelAndDrag()
{
    _Cache->answer = picture(300, 200);
    auto* control = new GalleryControl(_App.get());
    _Controls.emplace_back(control);
    QString xml = QStringLiteral("<Gallery>");
    for (int i = 1; i <= 8; ++i)
        xml += QStringLiteral("<Image id=\"%1\"/>").arg(i);
    Content content;
    content.setData(element(xml + QStringLiteral("</Gallery>")));
    control->setContent(&content);
    control->initializeControl();
    control->setGeometry(0, 0, 400, 200);
    control->show();
    auto* skin = qobject_cast<GalleryControlSkin*>(control->skin());
    // The cells get their widths as events are handled, so this is tried again until the row is
    // clearly wider than the 400 pixel gallery.
    QTRY_VERIFY(skin->row()->width() > 1000);
    QScrollBar* bar = skin->scroller()->horizontalScrollBar();
    QCOMPARE(bar->value(), 0);
    // The wheel and the drag below need 270 pixels of room; at the end of the bar the value would
    // be cut short.
    QVERIFY(bar->maximum() > 500);
    QWindow* window = _App->windowHandle();
    const QPoint middle(200, 90);
    // One notch down, as an angle of -120 with no pixel distance. The vertical turn is expected to
    // move the row 120 pixels sideways.
    QWheelEvent wheel(QPointF(middle), _App->mapToGlobal(QPointF(middle)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // A wheel over a picture goes on to the row (a synthesised one does not
    // travel on by itself, so it is given to the row).
    QApplication::sendEvent(skin->cells().first()->image(), &wheel);
    // The picture must leave the event unaccepted, since an accepted wheel would not go on to the
    // parent.
    QVERIFY(!wheel.isAccepted());
    QApplication::sendEvent(skin->row(), &wheel);
    QCOMPARE(bar->value(), 120);
    QTest::mousePress(window, Qt::LeftButton, {}, middle);
    QTest::mouseMove(window, middle - QPoint(50, 0));
    QTest::mouseMove(window, middle - QPoint(150, 0));
    QTest::mouseRelease(window, Qt::LeftButton, {}, middle - QPoint(150, 0));
    // The drag goes 150 pixels left from where it was pressed, and the row follows by the full
    // distance: 120 + 150 = 270.
    QCOMPARE(bar->value(), 270);
    content.setData(element(QStringLiteral("<Gallery/>")));
}

void PictureControlsTest::galleryLeavesNoLoadRunning()
{
    useDeviceCache();
    QString xml = QStringLiteral("<Gallery>");
    for (int i = 1; i <= 8; ++i) {
        // The widths run from 450 to 800, so all eight pictures differ in size.
        writeMedia(100 + i, picture(400 + 50 * i, 300));
        // Every other one cropped: the device cache cuts those from the full-size file.
        xml += i % 2 ? QStringLiteral("<Image id=\"%1\"/>").arg(100 + i)
                     : QStringLiteral("<Image id=\"%1\" crop=\"10,10,200,150\"/>").arg(100 + i);
    }
    Content content;
    content.setData(element(xml + QStringLiteral("</Gallery>")));
    // First the gallery is left with its pictures loaded, then with the loads just begun.
    for (bool settle : { true, false }) {
        // Otherwise the second round could find the pictures of the first and would have nothing
        // to load.
        PictureCache::instance().clear();
        // Kept here and not in `_Controls`, because it has to be destroyed in the middle of the
        // test.
        auto control = std::make_unique<GalleryControl>(_App.get());
        control->setContent(&content);
        control->initializeControl();
        control->setGeometry(0, 0, 400, 200);
        control->show();
        control->skin();
        // A single pass gets the loading under way without waiting for it, which is the state the
        // second round leaves in.
        QCoreApplication::processEvents();
        if (settle) {
            // Left after the pictures came: all of them on show.
            for (int i = 0; i < 10; ++i) {
                _Clocks->step(1);
                Vantel::Tests::settlePictures(control.get());
            }
            auto* skin = qobject_cast<GalleryControlSkin*>(control->skin());
            for (GalleryItemRenderer* cell : skin->cells())
                QVERIFY(cell->image()->isImageLoaded());
        }
        // The page is left.
        control.reset();
        // Moves the clocks past anything put off to a later time, now that the control is gone.
        // Then the decoder is waited for and its queued results are delivered, and only after that
        // do the two counts say something.
        _Clocks->step(3);
        QVERIFY(PictureDecoder::instance().waitForIdle());
        QCoreApplication::processEvents();
        QCOMPARE(PictureDecoder::instance().pendingCount(), 0);
        QCOMPARE(_Device->pendingImageRequests(), 0);
    }
}

// Supplies a main function with a QApplication, which the widgets need. The include after it
// brings in the moc code, required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(PictureControlsTest)
#include "tst_PictureControls.moc"
