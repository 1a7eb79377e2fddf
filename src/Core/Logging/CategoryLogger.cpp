/*
 * Turns each record into one line for the lcLog category and picks the Qt message type from its
 * level; the record's time is dropped.
 */
#include "CategoryLogger.h"

#include "AppLog.h"
#include "Categories.h"

namespace Vantel::Core::Logging {

void CategoryLogger::log(int level, const QDateTime&, const QString& functionName, const QVariant& message)
{
    const QString line = functionName.isEmpty() ? message.toString() : functionName + QStringLiteral(": ") + message.toString();
    switch (level) {
    case AppLog::LOG_LEVEL_DEBUG:
        qCDebug(lcLog).noquote() << line;
        break;
    case AppLog::LOG_LEVEL_INFO:
        qCInfo(lcLog).noquote() << line;
        break;
    case AppLog::LOG_LEVEL_WARNING:
        qCWarning(lcLog).noquote() << line;
        break;
    // Takes ERROR and also any level outside the four known ones.
    default:
        qCCritical(lcLog).noquote() << line;
        break;
    }
}

} // namespace Vantel::Core::Logging
