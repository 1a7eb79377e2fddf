// The shared parts of the snapshot tool's subjects.

#include "SnapshotSupport.h"
#include "Support/Pictures.h"

#include "BL/CacheManager.h"
#include "BL/SettingManager.h"
#include "Core/Components/FadeEffect.h"
#include "Core/Time/FrameClock.h"
#include "Viewer/Component/MenuButton.h"
#include "Viewer/Skins/MenuButtonMetroSkin.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QTextStream>
#include <algorithm>

namespace Vantel::Tools::Snapshot {

// Every caller gets the same clock, created on the first call, so it is ready whichever source
// file asks first.
Vantel::Core::Time::ManualFrameClock& frames()
{
    static Vantel::Core::Time::ManualFrameClock clock;
    return clock;
}

void settle()
{
    // A fixed count of 30 rounds, not a test for rest: a transition that needs more frames is
    // still under way afterwards. Events run after each step, so work that a frame posts is done
    // before the next frame.
    for (int i = 0; i < 30; ++i) {
        frames().step();
        QCoreApplication::processEvents();
    }
}

SnapshotApplication::SnapshotApplication(double factor) : _Factor(factor)
{
    // Makes the widget fill itself with the palette's Window colour, which is set below. The
    // colour is read once here, so settings have to be in place before the application is created.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor::fromRgb(QRgb(Vantel::Pagora::BL::SettingManager::instance().viewBGColor())));
    setPalette(p);
}

// The file suffix in the name picks the image format. Only paths that were written reach the
// standard output; failures go to the standard error, so the output can be read as a list of
// pictures. The folder is not created here.
bool save(const QDir& out, const QString& name, const QImage& image)
{
    const QString file = out.filePath(name);
    if (!image.save(file)) {
        QTextStream(stderr) << "snapshot: cannot write " << file << '\n';
        return false;
    }
    QTextStream(stdout) << file << '\n';
    return true;
}

bool shoot(const QDir& out, const QString& name, QWidget& window)
{
    window.show();
    settle();
    // Pictures are decoded off the GUI thread at the size they are drawn.
    Vantel::Tests::settlePictures(&window);
    // Pictures that have just arrived can change the layout or start transitions, so the frames
    // run once more before the grab.
    settle();
    return save(out, name, window.grab().toImage());
}

// A pair of a and 1 becomes a Setting element with key="a" and value="1" under SettingsResponse.
// Order and duplicate keys are kept, and an empty list gives the bare root.
Vantel::Core::Xml::XmlElement settingsDocument(const QList<std::pair<QString, QString>>& pairs)
{
    auto root = Vantel::Core::Xml::XmlElement::create(QStringLiteral("SettingsResponse"));
    for (const auto& [key, value] : pairs) {
        auto child = root.appendElement(QStringLiteral("Setting"));
        child.setAttribute(QStringLiteral("key"), key);
        child.setAttribute(QStringLiteral("value"), value);
    }
    return root;
}

// The lists from here on are built during static initialisation, so code that itself runs at that
// stage in another source file must not rely on them.
const QStringList kStates = {QStringLiteral("up"), QStringLiteral("over"), QStringLiteral("down"),
                             QStringLiteral("disabled")};

const QList<std::pair<QString, QSize>> kBoxWindows = {{QStringLiteral("portrait"), QSize(360, 640)},
                                                      {QStringLiteral("landscape"), QSize(800, 480)}};

const QList<std::pair<QString, QSize>> kPhoneWindows = {{QStringLiteral("portrait"), QSize(412, 732)},
                                                        {QStringLiteral("landscape"), QSize(732, 412)}};

const QList<std::pair<QString, double>> kPageWidths = {{QStringLiteral("portrait"), 360},
                                                       {QStringLiteral("landscape"), 640}};

// Only the font is scaled here, to 24 pixels at scale 2; the rectangle must already be in pixels.
// The parent owns the label. A caption added to a parent that is already visible still needs a
// show().
QLabel* caption(QWidget* parent, const QString& text, const QRect& where, double s)
{
    auto* label = new QLabel(text, parent);
    // Keeps QLabel from reading a text that looks like markup as rich text.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(int(12 * s));
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(0xDD, 0xDD, 0xDD));
    label->setPalette(p);
    label->setGeometry(where);
    return label;
}

QWidget* menuBox(QWidget* parent, const QRect& where)
{
    const auto& settings = Vantel::Pagora::BL::SettingManager::instance();
    // The mask keeps the red, green and blue bits only; the opacity comes from its own setting, a
    // percentage. 40 becomes 0.4, and values outside 0 to 100 are clamped to the ends.
    QColor colour = QColor::fromRgb(QRgb(settings.boxColor() & 0xFFFFFFu));
    colour.setAlphaF(std::clamp(settings.boxAlpha() / 100.0, 0.0, 1.0));
    auto* box = new QWidget(parent);
    box->setGeometry(where);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("background: rgba(%1,%2,%3,%4)")
                           .arg(colour.red())
                           .arg(colour.green())
                           .arg(colour.blue())
                           .arg(colour.alphaF()));
    return box;
}

void startCircle(Vantel::Pagora::Viewer::Component::MenuButton* button)
{
    // A null button or a button with another skin ends up as a null skin, and nothing is changed.
    auto* skin = button ? qobject_cast<Vantel::Pagora::Viewer::Skins::MenuButtonMetroSkin*>(button->skin()) : nullptr;
    // Sets the opacity without stopping the effect, so the picture has to be taken before the next
    // frame is stepped.
    if (skin && skin->fadeOutScreen1()->isPlaying())
        Vantel::Core::Components::FadeEffect::setOpacityOf(skin->screen1(), 1);
}

WrapperSampleControl::WrapperSampleControl(const QString& text, double s)
    : _Label(new QLabel(text, this))
{
    _Label->setTextFormat(Qt::PlainText);
    _Label->setAlignment(Qt::AlignCenter);
    QFont font = _Label->font();
    font.setPixelSize(int(16 * s));
    _Label->setFont(font);
    QPalette p = _Label->palette();
    p.setColor(QPalette::WindowText,
               QColor::fromRgb(QRgb(Vantel::Pagora::BL::SettingManager::instance().fontColor())));
    _Label->setPalette(p);
}

void WrapperSampleControl::resizeEvent(QResizeEvent* event)
{
    // The base class lays out its own parts first; the label then covers the whole control and is
    // raised above its siblings.
    Control::resizeEvent(event);
    _Label->setGeometry(rect());
    _Label->raise();
}

// The callback runs before this method returns, so a caller must be ready for the answer while it
// is still making the request. Without data it gets an empty result, and without a callback
// nothing happens.
void BadgeCache::getImageURL(const std::optional<Vantel::Pagora::Util::Data::ServiceImageData>& data,
                             ImageCallback callback, QObject*)
{
    if (!callback)
        return;
    if (!data) {
        callback(ImageResult());
        return;
    }
    // Pictures with an id above 9000 come as the address of a file.
    if (data->imageId() > 9000 && !fileAddress.isEmpty()) {
        callback(ImageResult(fileAddress));
        return;
    }
    // Sizes of zero or less count as not given. The default height is so large that the width
    // alone decides: picture 303 without a size comes out at 320 × 213.
    const int w = data->width() > 0 ? int(data->width()) : 320;
    const int h = data->height() > 0 ? int(data->height()) : 100000;
    callback(ImageResult(drawPicture(int(data->imageId()), w, h)));
}

QImage BadgeCache::drawPicture(int id, int w, int h)
{
    const bool badge = id < 100;
    QSize size = badge ? QSize(std::min(w, h), std::min(w, h)) : QSize(w, int(w * 2.0 / 3.0));
    // A picture too tall for the request is fitted to the height instead: 300 × 100 first gives
    // 300 × 200, then 150 × 100.
    if (!badge && size.height() > h)
        size = QSize(int(h * 1.5), h);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the corners around a badge are never painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Neighbouring ids lie 47 degrees of hue apart, 101 at 67 and 102 at 114. A hue comes back
    // only after 360 ids, so pictures side by side can be told apart.
    const QColor colour = QColor::fromHsv((id * 47) % 360, 160, 220);
    if (badge) {
        painter.setBrush(Qt::white);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(image.rect()).adjusted(1, 1, -1, -1));
        painter.setBrush(colour);
        painter.drawEllipse(QRectF(image.rect()).adjusted(size.width() * 0.12, size.height() * 0.12,
                                                          -size.width() * 0.12, -size.height() * 0.12));
        QFont font = painter.font();
        // The lower bound keeps the font size valid for tiny badges, where half the height could
        // round down to zero.
        font.setPixelSize(std::max(6, size.height() / 2));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("P"));
    } else {
        QLinearGradient sky(0, 0, 0, size.height());
        sky.setColorAt(0, colour.lighter(130));
        sky.setColorAt(1, colour.darker(130));
        painter.fillRect(image.rect(), sky);
        painter.setBrush(QColor(0x33, 0x33, 0x33));
        painter.setPen(Qt::NoPen);
        // A trapezoid that widens from 16 percent of the width below the horizon to 80 percent at
        // the lower edge, so a stretched or cropped picture is easy to spot.
        QPolygonF road;
        road << QPointF(size.width() * 0.42, size.height() * 0.45) << QPointF(size.width() * 0.58, size.height() * 0.45)
             << QPointF(size.width() * 0.9, size.height()) << QPointF(size.width() * 0.1, size.height());
        painter.drawPolygon(road);
        painter.setBrush(QColor(0xFF, 0xD5, 0x4F));
        painter.drawEllipse(QPointF(size.width() * 0.8, size.height() * 0.2), size.height() * 0.1,
                            size.height() * 0.1);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(Qt::NoBrush);
        // The inset of one pixel keeps the two pixel wide pen fully inside the image, so a missing
        // border shows that the picture was cut.
        painter.drawRect(QRectF(image.rect()).adjusted(1, 1, -1, -1));
    }
    return image;
}

// Each call hands the manager a new cache. The caller can still set fileAddress through the
// returned pointer, as it is read at every request.
std::shared_ptr<BadgeCache> installBadgeCache()
{
    auto cache = std::make_shared<BadgeCache>();
    Vantel::Pagora::BL::CacheManager::instance()->initialize(cache, 103);
    return cache;
}

} // namespace Vantel::Tools::Snapshot
