#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace Vantel::Core {

// The one exception type of the system: programming errors ("fails with ...")
// throw it with the system's own message text. Service failures are values,
// never exceptions.
class Error : public std::exception
{
public:
    explicit Error(const QString& message)
        : _Message(message), _Utf8(message.toUtf8())
    {
    }

    const QString& message() const noexcept { return _Message; }
    const char* what() const noexcept override { return _Utf8.constData(); }

    // The message of every abstract operation that a subclass must define.
    static Error abstractMethod() { return Error(QStringLiteral("Abstract method definition!")); }

private:
    QString _Message;
    QByteArray _Utf8;
};

} // namespace Vantel::Core
