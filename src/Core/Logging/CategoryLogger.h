#pragma once

#include "Core/Interfaces/IAppLogger.h"

namespace Vantel::Core::Logging {

// Hands the records of AppLog to the category pagora.log at their level, so
// that they reach the console the way every other line does and follow the
// same logging rules: DEBUG as a debug line (off unless switched on), INFO
// as information, WARNING as a warning and ERROR as a critical line.
class CategoryLogger final : public Interfaces::IAppLogger
{
public:
    void log(int level, const QDateTime& time, const QString& functionName, const QVariant& message) override;
};

} // namespace Vantel::Core::Logging
