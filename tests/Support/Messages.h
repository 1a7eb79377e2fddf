#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace Vantel::Tests {

// The debug lines logged while `collectTrace` is the message handler; other
// messages are dropped. The test clears it and puts the handler back.
inline QStringList g_trace;
inline void collectTrace(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg)
        g_trace << message;
}

} // namespace Vantel::Tests
