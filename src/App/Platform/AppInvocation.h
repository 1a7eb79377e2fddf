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
//
// One app runs per user and storage folder: the socket's name is the app's
// name, the user's id and a short digest of the storage folder, so that an
// app started on another folder runs as an instance of its own.
class AppInvocation final : public QObject
{
    Q_OBJECT
public:
    // `name` names the app; `storageFolder` is the application storage
    // folder (relative to the working folder when not absolute).
    AppInvocation(const QString& name, const QString& storageFolder, QObject* parent = nullptr);
    ~AppInvocation() override;

    // Hands the arguments to a running app of the same name and storage
    // folder; false when none answers (then this process is the app).
    bool forwardToRunning(const QStringList& arguments, int timeoutMs = 2000) const;
    // Starts taking invocations of later starts; false when the socket
    // cannot be opened (the app then runs without them).
    bool listen();

    QString serverName() const { return _Name; }
    // The storage folder as the name counts it: absolute, with links
    // resolved when it exists.
    QString storageFolder() const { return _StorageFolder; }

Q_SIGNALS:
    void invoked(const QStringList& arguments);

private:
    void onNewConnection();

    QString _StorageFolder;
    QString _Name;
    QLocalServer* _Server = nullptr;
};

} // namespace Vantel::Pagora::App::Platform
