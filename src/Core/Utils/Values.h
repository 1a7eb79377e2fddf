#pragma once

#include <cmath>
#include <limits>
#include <utility>

namespace Vantel {

// "Not given" for the numbers of the system: attributes, settings and
// properties that have no value are NaN.
inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

} // namespace Vantel

namespace Vantel::Core::Utils {

// Equality of property values in which NaN (not given) equals NaN.
inline bool sameValue(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

template <class T>
bool sameValue(const T& a, const T& b)
{
    return a == b;
}

// Stores `value` in `field` unless it holds the same one; true when it
// changed, so that a setter notifies:
//     if (assign(_Width, value)) Q_EMIT widthChanged();
template <class T, class U>
bool assign(T& field, U&& value)
{
    if (sameValue(field, static_cast<const T&>(value)))
        return false;
    field = std::forward<U>(value);
    return true;
}

} // namespace Vantel::Core::Utils
