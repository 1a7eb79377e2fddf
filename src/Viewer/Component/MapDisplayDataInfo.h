#pragma once

#include "BL/Geo/MapVector.h"
#include "Core/Components/SkinnableComponent.h"
#include "Core/Utils/Values.h"
#include "Util/Data/ServiceImageData.h"

#include <optional>

namespace Vantel::Pagora::Viewer::Interface {
class IContentEventHandler;
}

namespace Vantel::Pagora::Viewer::Component {

// The card that a map page lays over its map for a tapped route or point of
// interest: its icon, description, distance from the own position and
// opening status; a tap on the card's content opens the content the object
// links to. A tap beside the card or on its close button raises close(); the
// owner removes the card.
//
// Every derived value is read from the object as it is asked for and
// announced by mapDisplayDataChanged only (a change inside the object while
// the card is open is not followed). Skin: MapDisplayDataInfoSkin.
class MapDisplayDataInfo : public Core::Components::SkinnableComponent
{
    Q_OBJECT
    Q_PROPERTY(bool hasIcon READ hasIcon NOTIFY mapDisplayDataChanged)
    Q_PROPERTY(bool hasDescription READ hasDescription NOTIFY mapDisplayDataChanged)
    Q_PROPERTY(bool hasDistance READ hasDistance NOTIFY mapDisplayDataChanged)
    Q_PROPERTY(double status READ status NOTIFY mapDisplayDataChanged)
    Q_PROPERTY(bool hasStatus READ hasStatus NOTIFY mapDisplayDataChanged)
    Q_PROPERTY(double linkToContent READ linkToContent NOTIFY mapDisplayDataChanged)
    Q_PROPERTY(bool hasLinkToContent READ hasLinkToContent NOTIFY mapDisplayDataChanged)
    Q_PROPERTY(bool hasContent READ hasContent NOTIFY mapDisplayDataChanged)

public:
    using IContentEventHandler = Interface::IContentEventHandler;
    using MapDisplayDataPtr = BL::Geo::MapDisplayDataPtr;
    using ServiceImageData = Util::Data::ServiceImageData;

    explicit MapDisplayDataInfo(
        MapDisplayDataPtr item = nullptr, IContentEventHandler* handler = nullptr, QWidget* parent = nullptr);
    ~MapDisplayDataInfo() override;

    IContentEventHandler* contentEventHandler() const { return _ContentEventHandler; }
    void setContentEventHandler(IContentEventHandler* handler);
    const MapDisplayDataPtr& mapDisplayData() const { return _MapDisplayData; }
    void setMapDisplayData(MapDisplayDataPtr item);

    std::optional<ServiceImageData> icon() const;
    bool hasIcon() const { return icon().has_value(); }
    // The title line: the object's name, else its coordinates; none without one.
    std::optional<QString> title() const;
    std::optional<QString> description() const;
    bool hasDescription() const;
    // "<km, two decimals at most> km" for a recorded distance of 0 or more.
    std::optional<QString> distance() const;
    bool hasDistance() const;
    double status() const;
    bool hasStatus() const { return !std::isnan(status()); }
    double linkToContent() const;
    bool hasLinkToContent() const { return linkToContent() > 0; }
    bool hasContent() const { return hasIcon() || hasDescription() || hasDistance() || hasStatus(); }

    // The text of a distance in kilometres (see distance()).
    static QString distanceText(double kilometres);

    // Raises close().
    void close();
    // Opens the linked content through the handler; nothing without a
    // handler, without a link above 0, or for a content the cache lacks.
    void onContentClick();

Q_SIGNALS:
    void contentEventHandlerChanged();
    void mapDisplayDataChanged();
    void closeRequested();

protected:
    Core::Components::Skin* createDefaultSkin() override;

private:
    MapDisplayDataPtr _MapDisplayData;
    IContentEventHandler* _ContentEventHandler = nullptr;
};

} // namespace Vantel::Pagora::Viewer::Component
