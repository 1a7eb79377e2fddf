#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace Vantel::Core::Interfaces {

// A receiver of log records; registered with AppLog::addLogger.
class IAppLogger
{
public:
    virtual ~IAppLogger() = default;
    // `message` is passed on as it was given, not turned into text.
    virtual void log(int level, const QDateTime& time, const QString& functionName, const QVariant& message) = 0;
};

} // namespace Vantel::Core::Interfaces
