#pragma once

#include "Core/Components/SkinnableComponent.h"
#include "Core/Utils/Values.h"

#include <QMetaObject>
#include <limits>

namespace Vantel::Pagora::Viewer::Component {

// A small coloured lamp for an opening status: orange for an undefined
// status, red for closed, green for open, nothing for any other value
// (unset, NaN, included). Its skin is Skins::StatusIndicatorSkin unless the
// style "skinClass" names another one.
//
// The first time it is shown it subscribes to the cache manager's
// cacheStatusChanged and recomputes its skin state at each one; the first
// time it is hidden (or taken out of its window) after that, it unsubscribes,
// and it never subscribes again. The subscription does not keep the lamp
// alive. A hide of the window by the platform (minimising) does not count.
class StatusIndicator : public Core::Components::SkinnableComponent
{
    Q_OBJECT
    Q_PROPERTY(double status READ status WRITE setStatus NOTIFY statusChanged)
public:
    // The opening statuses of a map point. They are those of the map data
    // record (MapDisplayData), which does not exist yet; kept here until then.
    static constexpr double STATUS_UNDEFINED = -1;
    static constexpr double STATUS_CLOSED = 0;
    static constexpr double STATUS_OPEN = 1;

    explicit StatusIndicator(QWidget* parent = nullptr);
    ~StatusIndicator() override;

    double status() const { return _Status; }
    // A value equal to the stored one (NaN equal to NaN) does nothing.
    void setStatus(double status);

    // Whether it listens to the cache manager now.
    bool isListeningToCache() const { return bool(_CacheConnection); }

    QSize sizeHint() const override;

Q_SIGNALS:
    void statusChanged();

protected:
    // "undefined", "closed", "open" or "notDisplayed".
    QString getCurrentSkinState() const override;
    Core::Components::Skin* createDefaultSkin() override;
    bool event(QEvent* event) override;

    double _Status = NaN;

private:
    void addedToStage();
    void removedFromStage();

    bool _AddedOnce = false;
    bool _RemovedOnce = false;
    QMetaObject::Connection _CacheConnection;
};

} // namespace Vantel::Pagora::Viewer::Component
