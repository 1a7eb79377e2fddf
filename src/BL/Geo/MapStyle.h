#pragma once

#include <QString>
#include <optional>

namespace Vantel::Pagora::BL::Geo {

// The road or the aerial picture of a map type that offers both. Exactly two
// instances exist, made on first use and compared by identity.
class MapStyle
{
public:
    static const MapStyle* ROAD();
    static const MapStyle* SATELLITE();

    // The style of that name, compared in lower case with "road" and
    // "satellite"; null for none, "" or no match.
    static const MapStyle* getMapStyle(const std::optional<QString>& name);

    MapStyle(const MapStyle&) = delete;
    MapStyle& operator=(const MapStyle&) = delete;

    const QString& name() const { return _Name; }
    QString toString() const { return _Name; }

private:
    explicit MapStyle(QString name);

    QString _Name;
};

} // namespace Vantel::Pagora::BL::Geo
