/*
 * Runs a full-window loading display through opening, updating and closing. show() puts the box on
 * the pop-up layer, connects to the cache manager and watches the application for resizes; cache
 * events then flow into the property setters, whose signals report the changes. hide() undoes
 * these three links but keeps the values shown. _Closed guards both calls so that they stay
 * paired, while _Created marks that an opening has lasted past its first frame. resize() is the
 * common path for geometry, used on opening, on creation and when the application changes size.
 */
#include "LoadingBox.h"

#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/Event/CacheErrorEvent.h"
#include "BL/Event/CacheStatusEvent.h"
#include "BL/SettingManager.h"
#include "Core/Components/PopUpManager.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Components/ViewerScale.h"
#include "Core/Time/FrameClock.h"
#include "Util/Lib/StringUtil.h"
#include "Viewer/Interface/ICacheRefresher.h"
#include "Viewer/Skins/LoadingBoxSkin.h"

#include <QEvent>
#include <algorithm>
#include <cmath>

namespace Vantel::Pagora::Viewer::Component {

using BL::CacheManager;
using BL::Event::CacheErrorEvent;
using BL::Event::CacheStatusEvent;
using Core::Components::PopUpManager;
using Core::Components::VantelApplication;

namespace {

// NaN differs from itself under ==. Without the second test, each status event outside the media
// step would signal both sizes as changed though they stay NaN.
bool sameNumber(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The mask drops anything above 0xRRGGBB. An infinite or NaN opacity gives an opaque colour; other
// values are held to 0 to 1, so 1.7 becomes 1.
QColor colorOf(uint rgb, double alpha = 1)
{
    QColor color = QColor::fromRgb(QRgb(rgb & 0xFFFFFFu));
    color.setAlphaF(float(std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0));
    return color;
}

} // namespace

LoadingBox::LoadingBox(QWidget* parent)
    : SkinnableComponent(parent)
    , _ModalColor(BL::SettingManager::instance().viewBGColor())
    , _RetryText(BL::AppStringTableManager::Instance()->GetString(QStringLiteral("Dialog_Retry")))
{
    setObjectName(QStringLiteral("loadingBox"));
    setFocusPolicy(Qt::StrongFocus);
    // Virtual functions reached from a constructor resolve to LoadingBox's own versions, so a
    // subclass's createDefaultSkin() or partsAttached() isn't used by this call.
    skin();
}

LoadingBox::~LoadingBox()
{
    if (_Application)
        _Application->removeEventFilter(this);
}

Core::Components::Skin* LoadingBox::createDefaultSkin()
{
    return new Skins::LoadingBoxSkin;
}

void LoadingBox::partsAttached()
{
    Core::Components::Skin* s = skin();
    // Without this part percentageWidth() gives 0 and resize() skips the group.
    _GroupLoading = s ? s->part(QStringLiteral("grpLoading")) : nullptr;
}

// --- properties ------------------------------------------------------------

void LoadingBox::setModal(bool modal)
{
    if (_Modal == modal)
        return;
    _Modal = modal;
    Q_EMIT modalChanged();
}

void LoadingBox::setModalColor(uint color)
{
    if (_ModalColor == color)
        return;
    _ModalColor = color;
    Q_EMIT modalColorChanged();
}

void LoadingBox::setModalAlpha(double alpha)
{
    if (sameNumber(_ModalAlpha, alpha))
        return;
    _ModalAlpha = alpha;
    Q_EMIT modalAlphaChanged();
}

QColor LoadingBox::modalFill() const
{
    return colorOf(_ModalColor, _ModalAlpha);
}

void LoadingBox::setHeaderImage(const std::optional<QString>& image)
{
    if (_HeaderImage == image)
        return;
    _HeaderImage = image;
    Q_EMIT headerImageChanged();
}

void LoadingBox::setHeaderColor(uint color)
{
    if (_HeaderColor == color)
        return;
    _HeaderColor = color;
    Q_EMIT headerColorChanged();
}

QColor LoadingBox::headerFill() const
{
    return colorOf(_HeaderColor);
}

void LoadingBox::setHeaderHeight(double height)
{
    if (sameNumber(_HeaderHeight, height))
        return;
    _HeaderHeight = height;
    Q_EMIT headerHeightChanged();
}

void LoadingBox::setStatusText(const std::optional<QString>& text)
{
    if (_StatusText == text)
        return;
    _StatusText = text;
    Q_EMIT statusTextChanged();
}

void LoadingBox::setPercentage(double percentage)
{
    if (sameNumber(_Percentage, percentage))
        return;
    _Percentage = percentage;
    Q_EMIT percentageChanged();
}

bool LoadingBox::hasPercentage() const
{
    return !std::isnan(_Percentage);
}

QString LoadingBox::percentageStr() const
{
    if (!hasPercentage())
        return QString();
    return QString::number(_Percentage, 'f', 2) + QStringLiteral(" %");
}

double LoadingBox::percentageWidth() const
{
    if (!hasPercentage() || !_GroupLoading)
        return 0;
    // The group's width is in scaled pixels, so the factor is taken out first: 404 pixels at
    // factor 2 are 202 units, less 2 is 200, and 25 percent fills 50.
    const double groupWidth = _GroupLoading->width() / viewerScaleFactor();
    const double width = _Percentage / 100 * (groupWidth - 2);
    // Before the first layout the group is 0 wide: no fill rather than a negative one.
    return std::isfinite(width) && width > 0 ? width : 0;
}

void LoadingBox::setLoadedSize(double bytes)
{
    if (sameNumber(_LoadedSize, bytes))
        return;
    _LoadedSize = bytes;
    Q_EMIT loadedSizeChanged();
}

bool LoadingBox::hasLoadedSize() const
{
    return !std::isnan(_LoadedSize);
}

QString LoadingBox::loadedSizeStr() const
{
    return hasLoadedSize() ? Util::Lib::StringUtil::FormatSpace(_LoadedSize) : QString();
}

void LoadingBox::setTotalSize(double bytes)
{
    if (sameNumber(_TotalSize, bytes))
        return;
    _TotalSize = bytes;
    Q_EMIT totalSizeChanged();
}

bool LoadingBox::hasTotalSize() const
{
    return !std::isnan(_TotalSize);
}

QString LoadingBox::totalSizeStr() const
{
    return hasTotalSize() ? Util::Lib::StringUtil::FormatSpace(_TotalSize) : QString();
}

bool LoadingBox::showFooter() const
{
    // One size alone doesn't bring up the footer, since hasSize() needs both.
    return hasStatusText() || hasPercentage() || hasSize();
}

double LoadingBox::verticalCenterCircle() const
{
    const bool header = showHeader();
    const bool footer = showFooter();
    if (header && footer)
        return 60;
    if (header)
        return 80;
    if (footer)
        return -10;
    return 0;
}

void LoadingBox::setShowRetry(bool show)
{
    if (_ShowRetry == show)
        return;
    _ShowRetry = show;
    Q_EMIT propertyChange(QStringLiteral("showRetry"));
}

void LoadingBox::setRetryText(const QString& text)
{
    if (_RetryText == text)
        return;
    _RetryText = text;
    Q_EMIT propertyChange(QStringLiteral("retryText"));
}

double LoadingBox::viewerScaleFactor() const
{
    return Core::Components::ViewerScale::factor();
}

// --- opening and closing -----------------------------------------------------

void LoadingBox::show()
{
    // QWidget::show() isn't virtual, so a call through a QWidget pointer doesn't come here and
    // makes no connections.
    if (!_Closed)
        return;
    VantelApplication* application = VantelApplication::instance();
    // Set before resize(): getCurrentSkinState() reads _Closed and coverApplication() uses
    // _Application, so both must already describe the open box.
    _Closed = false;
    _Application = application;
    PopUpManager::addPopUp(this, application, false);
    startListening();
    application->installEventFilter(this);
    // Laid out over the whole application at once, before anything of it is
    // painted: the first frame shows the box at its full size (and the
    // application may have changed its size while the box was closed).
    resize();
    invalidateSkinState();
    if (_Created)
        return;
    _WaitingForCreation = true;
    // The number ties the callback to this opening. With show, hide, show before the next frame,
    // the first callback carries 1 but finds _CreationWait at 2 and does nothing; the second
    // completes the creation.
    const quint64 wait = ++_CreationWait;
    Core::Time::FrameClock::instance().callNextFrame([this, wait] {
        if (_WaitingForCreation && wait == _CreationWait && !_Closed) {
            _WaitingForCreation = false;
            onCreationComplete();
        }
    }, this);
}

void LoadingBox::hide()
{
    if (_Closed)
        return;
    _Closed = true;
    // Cancels a pending first frame; _Created then stays false and the next show() starts a new
    // wait.
    _WaitingForCreation = false;
    if (_Application)
        _Application->removeEventFilter(this);
    stopListening();
    PopUpManager::removePopUp(this);
    invalidateSkinState();
}

void LoadingBox::startListening()
{
    CacheManager* manager = CacheManager::instance();
    // stopListening() needs these handles. A second call without a stop between would overwrite
    // them and leave each event handled twice; the _Closed guards in show() and hide() prevent
    // that.
    _StatusConnection = connect(manager, &CacheManager::cacheStatusChanged, this, &LoadingBox::onCacheStatusChanged);
    _ErrorConnection = connect(manager, &CacheManager::cacheError, this, &LoadingBox::onCacheError);
}

void LoadingBox::stopListening()
{
    disconnect(_StatusConnection);
    disconnect(_ErrorConnection);
}

void LoadingBox::onCreationComplete()
{
    _Created = true;
    resize();
}

void LoadingBox::onApplicationResize()
{
    resize();
}

void LoadingBox::coverApplication()
{
    PopUpManager::coverWidget(this, _Application);
}

void LoadingBox::resize()
{
    // The box takes its size first, as rect() below reads it, and the group gets its geometry
    // before the contents are laid out.
    coverApplication();
    // grpLoading spans the whole box: width() / factor by height() / factor
    // units, drawn at the factor.
    if (_GroupLoading)
        _GroupLoading->setGeometry(rect());
    if (auto* loadingSkin = qobject_cast<Skins::LoadingBoxSkin*>(skin()))
        loadingSkin->layoutContent();
    validateSkinState();
}

QString LoadingBox::getCurrentSkinState() const
{
    const bool enabled = isEnabled();
    if (_Closed)
        return enabled ? QStringLiteral("closed") : QStringLiteral("disabledAndClosed");
    return enabled ? QStringLiteral("normal") : QStringLiteral("disabled");
}

// --- the cache manager's events ----------------------------------------------

void LoadingBox::onCacheStatusChanged(const CacheStatusEvent& event)
{
    setStatusText(event.statusText());
    setPercentage(event.percentage());
    // The sizes belong to the media step only.
    if (event.status() == CacheStatusEvent::CacheStatus_MediaItems) {
        setLoadedSize(event.loadedSize());
        setTotalSize(event.totalSize());
    } else {
        // Clearing them makes hasSize() false, so figures from the media step don't linger beside
        // another step's text.
        setLoadedSize(NaN);
        setTotalSize(NaN);
    }
}

void LoadingBox::onCacheError(const CacheErrorEvent&)
{
    setStatusText(BL::AppStringTableManager::Instance()->GetString(QStringLiteral("Error_ContentNotLoaded")));
    setShowRetry(true);
}

void LoadingBox::retry()
{
    // The button goes before the refresh starts: if an error is reported while still inside
    // refreshCache(), onCacheError() shows the button again, and hiding it afterwards would undo
    // that.
    setShowRetry(false);
    if (!VantelApplication::isInitialized())
        return;
    if (auto* refresher = dynamic_cast<Interface::ICacheRefresher*>(VantelApplication::instance()))
        refresher->refreshCache(false);
}

bool LoadingBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _Application && event->type() == QEvent::Resize && !_Closed) {
        // Until the first frame has passed the box is laid out directly, so an override of
        // onApplicationResize() isn't called from here before onCreationComplete().
        if (_Created)
            onApplicationResize();
        else
            resize();
    }
    // The filter only watches; the base class's answer decides whether the event goes on to the
    // application.
    return SkinnableComponent::eventFilter(watched, event);
}

} // namespace Vantel::Pagora::Viewer::Component
