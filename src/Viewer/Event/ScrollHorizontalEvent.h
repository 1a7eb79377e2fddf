#pragma once

#include <QMetaType>
#include <QString>
#include <limits>

namespace Vantel::Pagora::Viewer::Event {

// A control asks its page to scroll by `delta` pixels (positive: right).
class ScrollHorizontalEvent
{
public:
    static inline const QString TYPE = QStringLiteral("scrollHorizontal");
    static constexpr double SCROLL_TO_LEFT = -std::numeric_limits<double>::infinity();
    static constexpr double SCROLL_TO_RIGHT = std::numeric_limits<double>::infinity();

    explicit ScrollHorizontalEvent(double delta = std::numeric_limits<double>::quiet_NaN()) : delta(delta) {}
    QString type() const { return TYPE; }

    double delta;
};

} // namespace Vantel::Pagora::Viewer::Event

Q_DECLARE_METATYPE(Vantel::Pagora::Viewer::Event::ScrollHorizontalEvent)
