#include "SecretStore.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace Vantel::Pagora::App::Platform {

namespace {

ISecretStore* s_Installed = nullptr;

// Runs the job to its end (or WAIT_MS); false when it did not finish. A job
// that has not finished is left to delete itself when it does: the store's
// back end may still answer it.
bool runJob(QKeychain::Job* job)
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&finished, &loop] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(KeychainSecretStore::WAIT_MS, &loop, &QEventLoop::quit);
    job->start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished)
        job->setAutoDelete(true);
    return finished;
}

ISecretStore::Status statusOf(const QKeychain::Job* job, bool finished)
{
    if (!finished)
        return ISecretStore::Status::Unavailable;
    switch (job->error()) {
    case QKeychain::NoError: return ISecretStore::Status::Ok;
    case QKeychain::EntryNotFound: return ISecretStore::Status::NotFound;
    default: return ISecretStore::Status::Unavailable;
    }
}

} // namespace

ISecretStore& SecretStore::instance()
{
    static KeychainSecretStore desktop;
    return s_Installed ? *s_Installed : desktop;
}

void SecretStore::install(ISecretStore* store)
{
    s_Installed = store;
}

ISecretStore::Read KeychainSecretStore::read(const QString& service, const QString& key)
{
    auto* job = new QKeychain::ReadPasswordJob(service);
    job->setKey(key);
    const bool finished = runJob(job);
    Read read;
    read.status = statusOf(job, finished);
    if (read.status == Status::Ok)
        read.value = job->textData();
    if (finished)
        delete job;
    return read;
}

ISecretStore::Status KeychainSecretStore::write(const QString& service, const QString& key, const QString& value)
{
    auto* job = new QKeychain::WritePasswordJob(service);
    job->setKey(key);
    job->setTextData(value);
    const bool finished = runJob(job);
    const Status status = statusOf(job, finished);
    if (finished)
        delete job;
    return status;
}

ISecretStore::Status KeychainSecretStore::remove(const QString& service, const QString& key)
{
    auto* job = new QKeychain::DeletePasswordJob(service);
    job->setKey(key);
    const bool finished = runJob(job);
    const Status status = statusOf(job, finished);
    if (finished)
        delete job;
    return status == Status::NotFound ? Status::Ok : status;
}

} // namespace Vantel::Pagora::App::Platform
