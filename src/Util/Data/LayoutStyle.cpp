/*
 * Lists the layout style texts and tests a text against them; both functions spell out the six
 * values, so a new one must be added to each.
 */
#include "LayoutStyle.h"

namespace Vantel::Pagora::Util::Data {

QStringList LayoutStyle::values()
{
    return {ANY, FULLSCREEN, HORIZONTAL, VERTICAL, LIST, METRO};
}

bool LayoutStyle::isValid(const QString& text)
{
    for (QLatin1StringView value : {ANY, FULLSCREEN, HORIZONTAL, VERTICAL, LIST, METRO}) {
        if (text == value)
            return true;
    }
    return false;
}

} // namespace Vantel::Pagora::Util::Data
