#include "AppInvocation.h"

#include "Core/EventGuard.h"
#include "Core/Logging/Categories.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include <unistd.h>

namespace Vantel::Pagora::App::Platform {

namespace {

// Arguments go over the socket as one length-prefixed list; a peer that
// sends more than this is cut off.
constexpr qint64 kMaxMessageBytes = 64 * 1024;

// Hex digits of the folder's digest in the socket's name: short, because the
// socket's whole path must fit about a hundred bytes.
constexpr int kFolderDigits = 12;

QString normalFolder(const QString& folder)
{
    const QFileInfo info(QDir(folder).absolutePath());
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

AppInvocation::AppInvocation(const QString& name, const QString& storageFolder, QObject* parent)
    : QObject(parent)
    , _StorageFolder(normalFolder(storageFolder))
{
    const QByteArray digest = QCryptographicHash::hash(_StorageFolder.toUtf8(), QCryptographicHash::Sha256).toHex();
    _Name = QStringLiteral("%1-%2-%3").arg(name).arg(::getuid()).arg(QString::fromLatin1(digest.left(kFolderDigits)));
}

AppInvocation::~AppInvocation() = default;

bool AppInvocation::forwardToRunning(const QStringList& arguments, int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(_Name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << arguments;
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

bool AppInvocation::listen()
{
    if (_Server)
        return _Server->isListening();
    _Server = new QLocalServer(this);
    // Only this user may hand the app arguments.
    _Server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!_Server->listen(_Name)) {
        // A socket left by a killed run: nobody answers on it (else
        // forwardToRunning would have reached it), so it goes.
        QLocalServer::removeServer(_Name);
        if (!_Server->listen(_Name)) {
            qCWarning(lcApp).noquote() << "AppInvocation::listen: cannot open" << _Name << ":" << _Server->errorString();
            return false;
        }
    }
    connect(_Server, &QLocalServer::newConnection, this, &AppInvocation::onNewConnection);
    return true;
}

void AppInvocation::onNewConnection()
{
    while (QLocalSocket* socket = _Server->nextPendingConnection()) {
        QPointer<QLocalSocket> guarded(socket);
        auto buffer = std::make_shared<QByteArray>();
        auto finish = [this, guarded, buffer] {
            if (!guarded)
                return;
            QDataStream in(*buffer);
            QStringList arguments;
            in >> arguments;
            guarded->deleteLater();
            if (in.status() != QDataStream::Ok) {
                qWarning("AppInvocation: an invocation that could not be read was dropped");
                return;
            }
            Q_EMIT invoked(arguments);
        };
        connect(socket, &QLocalSocket::readyRead, this, [guarded, buffer] {
            if (!guarded)
                return;
            buffer->append(guarded->readAll());
            if (buffer->size() > kMaxMessageBytes) {
                qWarning("AppInvocation: an invocation too large was dropped");
                buffer->clear();
                guarded->abort();
            }
        });
        connect(socket, &QLocalSocket::disconnected, this,
                Core::EventGuard::wrap("AppInvocation::invoked", [guarded, buffer, finish] {
                    if (guarded)
                        buffer->append(guarded->readAll());
                    finish();
                }));
    }
}

} // namespace Vantel::Pagora::App::Platform
