#pragma once

#include <QString>

namespace Vantel::Pagora {

// The header picture of this build; the application class returns it as its
// header image, so it heads the loading box.
class AppSymbol final
{
public:
    AppSymbol() = delete;
    static const QString header;
};

} // namespace Vantel::Pagora
