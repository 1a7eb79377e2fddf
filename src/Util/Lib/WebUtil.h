#pragma once

#include <QString>

namespace Vantel::Pagora::Util::Lib {

// Completing web addresses.
class WebUtil
{
public:
    WebUtil() = delete;

    // The address unchanged when it is longer than 8 characters and begins,
    // in any case, with "http://" or "https://"; otherwise "http://" in front.
    static QString AddHtmlToUrl(const QString& address);
};

} // namespace Vantel::Pagora::Util::Lib
