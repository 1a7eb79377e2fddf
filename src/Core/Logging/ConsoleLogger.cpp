/*
 * Formats a record as one line of text and writes it to the stream given at construction, which
 * must stay open while the logger is in use.
 */
#include "ConsoleLogger.h"

#include "AppLog.h"

namespace Vantel::Core::Logging {

ConsoleLogger::ConsoleLogger(FILE* stream)
    : _Stream(stream)
{
}

QString ConsoleLogger::formatLine(int level, const QDateTime& time, const QString& functionName,
                                  const QVariant& message)
{
    QString line = time.toString(Qt::ISODateWithMs) + QLatin1Char(' ') + AppLog::getLogLevelLabel(level);
    if (!functionName.isEmpty())
        line += QLatin1Char(' ') + functionName + QLatin1Char(':');
    return line + QLatin1Char(' ') + message.toString();
}

void ConsoleLogger::log(int level, const QDateTime& time, const QString& functionName, const QVariant& message)
{
    // Qt::endl also flushes, so each line is written out before log returns.
    _Stream << formatLine(level, time, functionName, message) << Qt::endl;
}

} // namespace Vantel::Core::Logging
