#pragma once

#include <QString>

namespace Vantel::Core {

// The version text of the app, sent with every sign-in.
class Version final
{
public:
    Version() = delete;
    static inline const QString VersionString = QStringLiteral("3.1.483 - 21.08.2019");
};

} // namespace Vantel::Core
