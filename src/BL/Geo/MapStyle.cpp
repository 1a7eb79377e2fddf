/*
 * Provides the two map styles as function-local statics and finds them by name. The lookup lowers
 * only the given text, so the names stored here must be lower case to be found.
 */
#include "MapStyle.h"

#include <utility>

namespace Vantel::Pagora::BL::Geo {

MapStyle::MapStyle(QString name)
    : _Name(std::move(name))
{
}

const MapStyle* MapStyle::ROAD()
{
    static const MapStyle style(QStringLiteral("road"));
    return &style;
}

const MapStyle* MapStyle::SATELLITE()
{
    static const MapStyle style(QStringLiteral("satellite"));
    return &style;
}

const MapStyle* MapStyle::getMapStyle(const std::optional<QString>& name)
{
    if (!name || name->isEmpty())
        return nullptr;
    const QString lower = name->toLower();
    for (const MapStyle* style : {ROAD(), SATELLITE()}) {
        if (style->name() == lower)
            return style;
    }
    return nullptr;
}

} // namespace Vantel::Pagora::BL::Geo
