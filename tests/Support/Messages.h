#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace Vantel::Tests {

// The trace and warning lines logged while `collectTrace` is the message
// handler (the tests switch the system's debug categories on, see
// vantel_add_test); other messages are dropped. The test clears it and puts
// the handler back.
inline QStringList g_trace;
inline void collectTrace(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtWarningMsg)
        g_trace << message;
}

} // namespace Vantel::Tests
