#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

namespace Vantel::Pagora::Util::Data {

// The orientations of the device as texts. Views compare their orientation
// with PORTRAIT and LANDSCAPE; ANY is an aspect ratio that lets the device
// turn freely (asked for by video controls).
class DeviceOrientation
{
public:
    DeviceOrientation() = delete;

    static constexpr QLatin1StringView PORTRAIT{"portrait"};
    static constexpr QLatin1StringView LANDSCAPE{"landscape"};
    static constexpr QLatin1StringView ANY{"any"};

    // The three values, in the order above.
    static QStringList values();
    // True when `text` is exactly one of the three values (case included).
    static bool isValid(const QString& text);
};

} // namespace Vantel::Pagora::Util::Data
