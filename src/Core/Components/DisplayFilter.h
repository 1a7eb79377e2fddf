#pragma once

#include <QImage>
#include <memory>

namespace Vantel::Core::Components {

// A display filter: turns the drawn picture of an element into its filtered
// picture (same size, premultiplied ARGB). Elements that support filters
// (such as the picture of an icon button) apply their list in order.
// Filters are shared by reference: setting the same filter object again is
// no change.
class DisplayFilter
{
public:
    virtual ~DisplayFilter() = default;
    virtual QImage apply(const QImage& picture) const = 0;
};

using DisplayFilterPtr = std::shared_ptr<DisplayFilter>;

} // namespace Vantel::Core::Components
