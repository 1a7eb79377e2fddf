/*
 * Filters records by level and fans them out to the registered loggers. debug, info, warn and
 * error each test their own flag and pass the caller's location to log, which reads the time and
 * shortens the signature once, so that every logger gets the same values.
 */
#include "AppLog.h"

#include "Core/Time/Clock.h"

#include <algorithm>

namespace Vantel::Core::Logging {

namespace {
QList<Interfaces::IAppLogger*>& loggers()
{
    // Created on first use, so loggers can be registered even while static objects of other units
    // are being built.
    static QList<Interfaces::IAppLogger*> list;
    return list;
}
} // namespace

void AppLog::addLogger(Interfaces::IAppLogger* logger)
{
    // Duplicates are kept: a logger added twice gets each record twice, until removeLogger drops
    // both entries.
    if (logger)
        loggers().append(logger);
}

void AppLog::removeLogger(Interfaces::IAppLogger* logger)
{
    loggers().removeAll(logger);
}

void AppLog::removeAllLoggers()
{
    loggers().clear();
}

void AppLog::debug(const QVariant& message, std::source_location caller)
{
    if (isDebugLogEnabled)
        log(LOG_LEVEL_DEBUG, message, caller);
}

void AppLog::info(const QVariant& message, std::source_location caller)
{
    if (isInfoLogEnabled)
        log(LOG_LEVEL_INFO, message, caller);
}

void AppLog::warn(const QVariant& message, std::source_location caller)
{
    if (isWarningLogEnabled)
        log(LOG_LEVEL_WARNING, message, caller);
}

void AppLog::error(const QVariant& message, std::source_location caller)
{
    if (isErrorLogEnabled)
        log(LOG_LEVEL_ERROR, message, caller);
}

QString AppLog::getLogLevelLabel(int level)
{
    switch (level) {
    case LOG_LEVEL_DEBUG: return QStringLiteral("DEBUG");
    case LOG_LEVEL_INFO: return QStringLiteral("INFO");
    case LOG_LEVEL_WARNING: return QStringLiteral("WARNING");
    case LOG_LEVEL_ERROR: return QStringLiteral("ERROR");
    default: return QStringLiteral("UNKNOWN");
    }
}

QString AppLog::functionNameOf(const char* signature)
{
    // "void Vantel::A::B::f(int) const" -> "Vantel::A::B::f"; lambdas and
    // templates keep what stands before the parameter list of the function.
    QString text = QString::fromUtf8(signature ? signature : "");
    // Parentheses inside template arguments do not count: in "void A::f<int (*)()>(int)" the cut
    // falls before "(int)".
    int depth = 0;
    qsizetype paren = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('<'))
            ++depth;
        else if (c == QLatin1Char('>'))
            --depth;
        else if (c == QLatin1Char('(') && depth == 0) {
            paren = i;
            break;
        }
    }
    if (paren >= 0)
        text.truncate(paren);
    // Read backwards, '>' opens a bracket and '<' closes it, so spaces in the name's own template
    // arguments are passed over: "void A::f<int, int>" gives "A::f<int, int>". A constructor has
    // no return type and comes back whole.
    depth = 0;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar c = text[i];
        if (c == QLatin1Char('>'))
            ++depth;
        else if (c == QLatin1Char('<'))
            --depth;
        else if (c == QLatin1Char(' ') && depth == 0)
            return text.mid(i + 1);
    }
    return text;
}

void AppLog::log(int level, const QVariant& message, const std::source_location& caller)
{
    // With nobody listening, the clock and the signature parsing are skipped.
    if (loggers().isEmpty())
        return;
    const QDateTime time = Time::Clock::now();
    const QString functionName = functionNameOf(caller.function_name());
    // A logger may add or remove loggers while it runs: walk a copy.
    const QList<Interfaces::IAppLogger*> receivers = loggers();
    // A logger removed during this loop still gets this record; one added gets the next.
    for (Interfaces::IAppLogger* logger : receivers)
        logger->log(level, time, functionName, message);
}

} // namespace Vantel::Core::Logging
