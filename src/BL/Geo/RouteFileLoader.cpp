/*
 * Fetches the bytes of a route file and gives them, or the reason for failing, to a callback.
 * load() passes the request to an installed loader if there is one, else to the built-in one,
 * which chooses by the address: local path, http(s) or refusal. Local reads and refusals are put
 * off by a frame, and a download answers from the reply's signals, so the built-in loader does not
 * answer inside load(). The size limit holds on both reading paths.
 */
#include "RouteFileLoader.h"

#include "BL/CacheItem.h"
#include "Core/EventGuard.h"
#include "Core/Time/Deferred.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>
#include <memory>

namespace Vantel::Pagora::BL::Geo {

namespace {

RouteFileLoader::Loader& installed()
{
    // Built on first use and empty until install() is called; the empty function is what selects
    // the built-in loader.
    static RouteFileLoader::Loader loader;
    return loader;
}

std::optional<QByteArray> readFile(const QString& path, QString& problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("the file cannot be opened (%1)").arg(file.errorString());
        return std::nullopt;
    }
    // Refuses a file known to be too large before any of it is read into memory.
    if (file.size() > RouteFileLoader::MAX_BYTES) {
        problem = QStringLiteral("the file is larger than %1 bytes").arg(RouteFileLoader::MAX_BYTES);
        return std::nullopt;
    }
    // Asks for one byte more than allowed, 268435457 instead of 268435456, so that a file that has
    // grown since the size check is noticed instead of being cut off.
    QByteArray bytes = file.read(RouteFileLoader::MAX_BYTES + 1);
    if (bytes.size() > RouteFileLoader::MAX_BYTES) {
        problem = QStringLiteral("the file is larger than %1 bytes").arg(RouteFileLoader::MAX_BYTES);
        return std::nullopt;
    }
    return bytes;
}

} // namespace

void RouteFileLoader::install(Loader loader)
{
    installed() = std::move(loader);
}

void RouteFileLoader::load(const QString& address, QObject* context, Answer answer)
{
    if (installed())
        installed()(address, context, std::move(answer));
    else
        loadBuiltIn(address, context, std::move(answer));
}

void RouteFileLoader::loadBuiltIn(const QString& address, QObject* context, Answer answer)
{
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (url.isLocalFile() || scheme.isEmpty()) {
        const QString path = url.isLocalFile() ? url.toLocalFile() : address;
        Core::Time::Deferred::callInXFrames(
            1,
            [path, answer = std::move(answer)] {
                QString problem;
                std::optional<QByteArray> text = readFile(path, problem);
                answer(std::move(text), problem);
            },
            context);
        return;
    }
    if (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) {
        // The refusal is put off as well, so the caller need not handle an answer that arrives
        // before load() returns.
        Core::Time::Deferred::callInXFrames(
            1, [answer = std::move(answer)] { answer(std::nullopt, QStringLiteral("the address is no file")); },
            context);
        return;
    }
    QNetworkRequest request(url);
    // A redirect then ends as an ordinary reply with its own status, such as 302, which the check
    // for 200 to 299 turns into a failure.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = CacheItem::networkAccessManager()->get(request);
    // Both signal handlers hold their own copy of `finish`, so the buffer and the flag have to be
    // shared between the copies.
    auto received = std::make_shared<QByteArray>();
    auto done = std::make_shared<bool>(false);
    QPointer<QObject> guard(context);
    // Tells a context that was never given from one that has since been destroyed; the guard is
    // null in both cases.
    const bool guarded = context != nullptr;
    // `text` null: the file was not read, for the reason `problem`.
    auto finish = [reply, done, guard, guarded, answer](QByteArray* text, const QString& problem) {
        // An oversized download can get here twice, since abort() raises finished() itself. Only
        // the first call may answer.
        if (*done)
            return;
        *done = true;
        // Comes before the context check, so the reply is freed even when nobody waits any more.
        // It is deferred because a signal of the reply is still being handled.
        reply->deleteLater();
        if (guarded && !guard)
            return;
        if (text)
            answer(std::move(*text), problem);
        else
            answer(std::nullopt, problem);
    };
    // Draining the reply as data arrives lets an oversized answer be stopped early, with at most
    // one chunk held beyond the limit. The reply is also the connection's context, so the captured
    // pointer is valid whenever the handler runs.
    QObject::connect(reply, &QNetworkReply::readyRead, reply,
                     Core::EventGuard::wrap("RouteFileLoader::readyRead", [reply, received, finish] {
                         received->append(reply->readAll());
                         if (received->size() > MAX_BYTES) {
                             reply->abort();
                             finish(nullptr, QStringLiteral("the answer is larger than %1 bytes").arg(MAX_BYTES));
                         }
                     }));
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     Core::EventGuard::wrap("RouteFileLoader::finished", [reply, received, finish] {
                         // Gives 0 when no HTTP status was received, which falls outside the
                         // accepted range too.
                         const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                         if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
                             finish(nullptr, QStringLiteral("the file could not be loaded (HTTP %1, %2)")
                                                      .arg(status)
                                                      .arg(reply->errorString()));
                             return;
                         }
                         // Picks up what readyRead has not drained yet, so the limit has to be
                         // checked once more.
                         received->append(reply->readAll());
                         if (received->size() > MAX_BYTES) {
                             finish(nullptr, QStringLiteral("the answer is larger than %1 bytes").arg(MAX_BYTES));
                             return;
                         }
                         finish(received.get(), QString());
                     }));
}

} // namespace Vantel::Pagora::BL::Geo
