#pragma once

#include <QMetaType>
#include <QString>

namespace Vantel::Core::Events {

// Announces a change of a zoom view's scale (ZoomView::zoomChanged). It
// carries nothing but its type; it neither bubbles nor can be cancelled.
class ZoomEvent
{
public:
    static inline const QString ZOOM_CHANGED = QStringLiteral("zoomChanged");

    ZoomEvent() = default;
    QString type() const { return ZOOM_CHANGED; }
    bool bubbles() const { return false; }
    bool cancelable() const { return false; }
};

} // namespace Vantel::Core::Events

Q_DECLARE_METATYPE(Vantel::Core::Events::ZoomEvent)
