#pragma once

#include "Core/Interfaces/IAppLogger.h"

#include <QList>
#include <QVariant>
#include <source_location>

namespace Vantel::Core::Logging {

// The logging class: four levels, each switched on by its own flag, and a
// list of registered loggers that receive every record in the order they
// were registered. At start no level is on and no logger is registered.
class AppLog final
{
public:
    AppLog() = delete;

    static constexpr int LOG_LEVEL_DEBUG = 0;
    static constexpr int LOG_LEVEL_INFO = 1;
    static constexpr int LOG_LEVEL_WARNING = 2;
    static constexpr int LOG_LEVEL_ERROR = 3;

    static inline bool isDebugLogEnabled = false;
    static inline bool isInfoLogEnabled = false;
    static inline bool isWarningLogEnabled = false;
    static inline bool isErrorLogEnabled = false;

    // Loggers are not owned; a logger removes itself (removeLogger) before it goes.
    static void addLogger(Interfaces::IAppLogger* logger);
    static void removeLogger(Interfaces::IAppLogger* logger);
    static void removeAllLoggers();

    static void debug(const QVariant& message, std::source_location caller = std::source_location::current());
    static void info(const QVariant& message, std::source_location caller = std::source_location::current());
    static void warn(const QVariant& message, std::source_location caller = std::source_location::current());
    static void error(const QVariant& message, std::source_location caller = std::source_location::current());

    // "DEBUG", "INFO", "WARNING", "ERROR" for 0 to 3, "UNKNOWN" otherwise.
    static QString getLogLevelLabel(int level);

    // "Namespace::Class::function" of a compiler's function signature.
    static QString functionNameOf(const char* signature);

private:
    static void log(int level, const QVariant& message, const std::source_location& caller);
};

} // namespace Vantel::Core::Logging
