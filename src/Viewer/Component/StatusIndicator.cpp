/*
 * Translates a numeric status into the name of a skin state and has that state recomputed on two
 * occasions: when the status changes, and when the cache manager reports a change while the lamp
 * is subscribed. event() drives the subscription through addedToStage and removedFromStage, whose
 * flags let each do its work once.
 */
#include "StatusIndicator.h"

#include "BL/CacheManager.h"
#include "Core/Components/ViewerScale.h"
#include "Viewer/Skins/StatusIndicatorSkin.h"

#include <QEvent>
#include <cmath>

namespace Vantel::Pagora::Viewer::Component {

StatusIndicator::StatusIndicator(QWidget* parent)
    : SkinnableComponent(parent)
{
}

StatusIndicator::~StatusIndicator()
{
    disconnect(_CacheConnection);
}

void StatusIndicator::setStatus(double status)
{
    // NaN never compares equal to itself, so without the second test setting NaN over NaN would
    // signal a change.
    if (status == _Status || (std::isnan(status) && std::isnan(_Status)))
        return;
    _Status = status;
    Q_EMIT statusChanged();
    invalidateSkinState();
}

QString StatusIndicator::getCurrentSkinState() const
{
    // NaN fails all three comparisons, as does a value such as 2, and both end at "notDisplayed".
    if (_Status == STATUS_UNDEFINED)
        return QStringLiteral("undefined");
    if (_Status == STATUS_CLOSED)
        return QStringLiteral("closed");
    if (_Status == STATUS_OPEN)
        return QStringLiteral("open");
    return QStringLiteral("notDisplayed");
}

Core::Components::Skin* StatusIndicator::createDefaultSkin()
{
    return new Skins::StatusIndicatorSkin;
}

QSize StatusIndicator::sizeHint() const
{
    const int side = Core::Components::ViewerScale::scaled(Skins::StatusIndicatorSkin::LAMP_SIZE);
    return QSize(side, side);
}

bool StatusIndicator::event(QEvent* event)
{
    const bool handled = SkinnableComponent::event(event);
    if (event->type() == QEvent::Show)
        addedToStage();
    else if (event->type() == QEvent::Hide && !event->spontaneous())
        removedFromStage();
    return handled;
}

void StatusIndicator::addedToStage()
{
    if (_AddedOnce)
        return;
    _AddedOnce = true;
    // Tied to this lamp: a dropped lamp takes its subscription with it.
    _CacheConnection = connect(BL::CacheManager::instance(), &BL::CacheManager::cacheStatusChanged, this,
                               [this] { invalidateSkinState(); });
}

void StatusIndicator::removedFromStage()
{
    // A hide before the first show is ignored and does not use up the single removal.
    if (!_AddedOnce || _RemovedOnce)
        return;
    _RemovedOnce = true;
    disconnect(_CacheConnection);
    _CacheConnection = {};
}

} // namespace Vantel::Pagora::Viewer::Component
