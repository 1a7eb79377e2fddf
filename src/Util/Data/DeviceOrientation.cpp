/*
 * Lists the orientation texts and tests a text against them; a new value must enter both
 * functions.
 */
#include "DeviceOrientation.h"

namespace Vantel::Pagora::Util::Data {

QStringList DeviceOrientation::values()
{
    return {PORTRAIT, LANDSCAPE, ANY};
}

bool DeviceOrientation::isValid(const QString& text)
{
    return text == PORTRAIT || text == LANDSCAPE || text == ANY;
}

} // namespace Vantel::Pagora::Util::Data
