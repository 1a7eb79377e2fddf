#pragma once

#include "Core/Interfaces/IAppLogger.h"

#include <QTextStream>

namespace Vantel::Core::Logging {

// Writes each record as one line to the standard error stream:
// "2019-08-21T14:30:00.000 INFO Namespace::Class::function: message".
class ConsoleLogger final : public Interfaces::IAppLogger
{
public:
    explicit ConsoleLogger(FILE* stream = stderr);
    void log(int level, const QDateTime& time, const QString& functionName, const QVariant& message) override;

    static QString formatLine(int level, const QDateTime& time, const QString& functionName,
                              const QVariant& message);

private:
    QTextStream _Stream;
};

} // namespace Vantel::Core::Logging
