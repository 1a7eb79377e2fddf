#pragma once

#include <QByteArray>

namespace Vantel::Tools::StandIn {

// One HTTP answer as the stand-in writes it.
struct HttpAnswer
{
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    // The Location header of a redirect; none when empty.
    QByteArray location{};

    static HttpAnswer text(int status, const QByteArray& message)
    {
        return {status, QByteArrayLiteral("text/plain; charset=utf-8"), message};
    }
};

} // namespace Vantel::Tools::StandIn
