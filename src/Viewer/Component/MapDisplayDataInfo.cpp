/*
 * Derives what the card shows from one map object, and handles its two actions, closing and
 * opening linked content. The skin reads the values after mapDisplayDataChanged and calls close or
 * onContentClick on a tap. Missing numbers travel as NaN and missing texts as nullopt, which the
 * has... methods turn into visibility.
 */
#include "MapDisplayDataInfo.h"

#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/Geo/MapDisplayData.h"
#include "Core/Utils/NumberText.h"
#include "MapDisplayDataInfoSkin.h"
#include "Util/Lib/StringUtil.h"
#include "Viewer/Interface/IContentEventHandler.h"

#include <cmath>

namespace Vantel::Pagora::Viewer::Component {

MapDisplayDataInfo::MapDisplayDataInfo(MapDisplayDataPtr item, IContentEventHandler* handler, QWidget* parent)
    : SkinnableComponent(parent)
{
    setObjectName(QStringLiteral("mapDisplayDataInfo"));
    setContentEventHandler(handler);
    setMapDisplayData(std::move(item));
}

MapDisplayDataInfo::~MapDisplayDataInfo() = default;

Core::Components::Skin* MapDisplayDataInfo::createDefaultSkin()
{
    return new MapDisplayDataInfoSkin;
}

// The handler is kept as a plain pointer and not deleted here, so it must stay valid for as long
// as it is set.
void MapDisplayDataInfo::setContentEventHandler(IContentEventHandler* handler)
{
    if (handler == _ContentEventHandler)
        return;
    _ContentEventHandler = handler;
    Q_EMIT contentEventHandlerChanged();
}

void MapDisplayDataInfo::setMapDisplayData(MapDisplayDataPtr item)
{
    // Compares pointers: setting the same object again after changing its content announces
    // nothing.
    if (item == _MapDisplayData)
        return;
    _MapDisplayData = std::move(item);
    Q_EMIT mapDisplayDataChanged();
}

std::optional<Util::Data::ServiceImageData> MapDisplayDataInfo::icon() const
{
    return _MapDisplayData ? _MapDisplayData->icon() : std::nullopt;
}

std::optional<QString> MapDisplayDataInfo::title() const
{
    if (!_MapDisplayData)
        return std::nullopt;
    return _MapDisplayData->text();
}

std::optional<QString> MapDisplayDataInfo::description() const
{
    return _MapDisplayData ? _MapDisplayData->description() : std::nullopt;
}

bool MapDisplayDataInfo::hasDescription() const
{
    return !Util::Lib::StringUtil::IsNullOrEmpty(description());
}

QString MapDisplayDataInfo::distanceText(double kilometres)
{
    // Rounds halves up to hundredths: 1.236 becomes floor(124.1) / 100 = 1.24, and 0.004 becomes
    // 0.
    const double rounded = std::floor(kilometres * 100 + 0.5) / 100;
    return Core::Utils::NumberText::toText(rounded) + QStringLiteral(" km");
}

std::optional<QString> MapDisplayDataInfo::distance() const
{
    if (!_MapDisplayData)
        return std::nullopt;
    const double kilometres = _MapDisplayData->distance();
    // Written as a negation so that NaN is rejected along with negative values; 0 is a valid
    // distance.
    if (!(kilometres >= 0) || !std::isfinite(kilometres))
        return std::nullopt;
    return distanceText(kilometres);
}

bool MapDisplayDataInfo::hasDistance() const
{
    return !Util::Lib::StringUtil::IsNullOrEmpty(distance());
}

double MapDisplayDataInfo::status() const
{
    // NaN covers both no object and an object that hides its status; hasStatus tests for it.
    if (!_MapDisplayData || !_MapDisplayData->showStatus())
        return NaN;
    return _MapDisplayData->status();
}

double MapDisplayDataInfo::linkToContent() const
{
    // NaN is not greater than 0, so hasLinkToContent is false without an object.
    return _MapDisplayData ? _MapDisplayData->linkToContent() : NaN;
}

void MapDisplayDataInfo::close()
{
    Q_EMIT closeRequested();
}

void MapDisplayDataInfo::onContentClick()
{
    if (!_ContentEventHandler || !hasLinkToContent())
        return;
    // A link to a content the cache does not hold goes nowhere (the viewer
    // would show the root page in its place).
    const double languageId = BL::AppStringTableManager::Instance()->currentLanguageId();
    // The lookup is for the current language.
    if (!BL::CacheManager::instance()->hasContent(linkToContent(), languageId))
        return;
    _ContentEventHandler->navigateToContent(linkToContent());
}

} // namespace Vantel::Pagora::Viewer::Component
