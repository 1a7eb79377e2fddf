#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

namespace Vantel::Pagora::Util::Data {

// The layout styles of pages and of the controls placed on them. The values
// are the texts used in content and settings (the setting `layoutStyle`, the
// `style` attribute of a page element).
class LayoutStyle
{
public:
    LayoutStyle() = delete;

    // Fits every layout (the default of a menu button).
    static constexpr QLatin1StringView ANY{"any"};
    // A page whose one control fills the screen.
    static constexpr QLatin1StringView FULLSCREEN{"fullscreen"};
    // Controls side by side.
    static constexpr QLatin1StringView HORIZONTAL{"horizontal"};
    // Controls one below the other.
    static constexpr QLatin1StringView VERTICAL{"vertical"};
    // A page shown as a list; the platform default of the setting `layoutStyle`.
    static constexpr QLatin1StringView LIST{"list"};
    // Tile layout; the default of `layoutStyle` that the driving-school build hands in.
    static constexpr QLatin1StringView METRO{"metro"};

    // The six values, in the order above.
    static QStringList values();
    // True when `text` is exactly one of the six values (case included).
    // Settings and content may carry any text: callers test it before they
    // act on it and fall back to their default otherwise.
    static bool isValid(const QString& text);
};

} // namespace Vantel::Pagora::Util::Data
