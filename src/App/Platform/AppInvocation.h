#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

namespace Vantel::Pagora::App::Platform {

// Invocation of the app with arguments, as a phone delivers a link of the
// app's URL scheme: the arguments of the start and, while the app runs, the
// arguments of a second start, which hands them to the running app over a
// local socket (readable by the same user only) and ends.
class AppInvocation final : public QObject
{
    Q_OBJECT
public:
    // `name` names the app's socket; the user's id is added to it.
    explicit AppInvocation(const QString& name, QObject* parent = nullptr);
    ~AppInvocation() override;

    // Hands the arguments to a running app of the same name; false when none
    // answers (then this process is the app).
    bool forwardToRunning(const QStringList& arguments, int timeoutMs = 2000) const;
    // Starts taking invocations of later starts; false when the socket
    // cannot be opened (the app then runs without them).
    bool listen();

    QString serverName() const { return _Name; }

Q_SIGNALS:
    void invoked(const QStringList& arguments);

private:
    void onNewConnection();

    QString _Name;
    QLocalServer* _Server = nullptr;
};

} // namespace Vantel::Pagora::App::Platform
