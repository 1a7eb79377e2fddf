/*
 * Keeps the login in a plain device store and the password in the protected secret store, behind
 * static accessors that work on the one instance. The plain store is loaded once into the
 * parameters held in memory; reads are answered from there, and each accepted change writes the
 * whole set back. Both password accessors first run the migration of an old plain password, so
 * neither can overlook one.
 */
#include "SharedData.h"

#include "App/DiduzizuvOdiBase/AccountLog.h"
#include "App/Platform/SecretStore.h"

namespace Vantel::Pagora::App::DiduzizuvOdiBase::Data {

using Platform::ISecretStore;
using Platform::SecretStore;

namespace {
const QString kLogin = QStringLiteral("login");
const QString kPassword = QStringLiteral("password");
const QString kService = QLatin1String(SharedData::StoreName);
} // namespace

SharedData::SharedData(QObject* parent)
    : ParameterData(parent), _Store(QLatin1String(StoreName))
{
    setParameters(_Store.open());
}

SharedData::~SharedData() = default;

void SharedData::setValue(const QString& key, const std::optional<QString>& value)
{
    // When applyValue returns false the device is not touched. Otherwise all parameters are saved,
    // not just this key.
    if (!applyValue(key, value))
        return;
    _Store.save(*parameters());
}

std::optional<QString> SharedData::login()
{
    return instance()->getValue(kLogin);
}

void SharedData::setLogin(const std::optional<QString>& value)
{
    SharedData* data = instance();
    // An empty login becomes none, so setting "" removes the key just as std::nullopt does.
    const std::optional<QString> stored = value && value->isEmpty() ? std::nullopt : value;
    if (data->getValue(kLogin) == stored)
        return;
    // One spelling of the key: an old one is replaced.
    for (const QString& key : data->keys())
        if (key != kLogin && key.compare(kLogin, Qt::CaseInsensitive) == 0)
            data->setValue(key, std::nullopt);
    data->setValue(kLogin, stored);
}

void SharedData::migratePlainPassword()
{
    if (_Migrated)
        return;
    // Set before the work is done, so the migration is tried once per instance even if the write
    // to the protected store fails.
    _Migrated = true;
    const std::optional<QString> plain = getValue(kPassword);
    // Looks for the key apart from its value: an entry with an empty password yields no value to
    // move, but its key still has to be removed.
    bool found = false;
    for (const QString& key : keys())
        if (key.compare(kPassword, Qt::CaseInsensitive) == 0)
            found = true;
    if (!found)
        return;
    if (plain) {
        if (SecretStore::instance().write(kService, kPassword, *plain) != ISecretStore::Status::Ok)
            warnUnavailable();
    }
    // Out of the plain file whether or not the protected store took it.
    for (const QString& key : keys())
        if (key.compare(kPassword, Qt::CaseInsensitive) == 0)
            setValue(key, std::nullopt);
    qCDebug(lcAccount).noquote() << "SharedData: the password of an earlier installation was moved out of the plain store";
}

void SharedData::warnUnavailable()
{
    // exchange returns the former flag, so only the first call gets past this line, whichever
    // method it comes from.
    if (std::exchange(_Warned, true))
        return;
    qCWarning(lcAccount).noquote()
        << "SharedData: no protected store for secrets can be reached; the password is not kept and the learner signs in at each start";
}

std::optional<QString> SharedData::password()
{
    SharedData* data = instance();
    data->migratePlainPassword();
    const ISecretStore::Read read = SecretStore::instance().read(kService, kPassword);
    // An unreachable store and a missing password both give none to the caller, but only the first
    // is worth a warning.
    if (read.status == ISecretStore::Status::Unavailable) {
        data->warnUnavailable();
        return std::nullopt;
    }
    if (!read.value || read.value->isEmpty())
        return std::nullopt;
    return read.value;
}

void SharedData::setPassword(const std::optional<QString>& value)
{
    SharedData* data = instance();
    data->migratePlainPassword();
    const std::optional<QString> stored = value && value->isEmpty() ? std::nullopt : value;
    ISecretStore& store = SecretStore::instance();
    // Reading first avoids a needless write, and also a remove when nothing is stored and none is
    // asked for: both sides are then std::nullopt and compare equal.
    const ISecretStore::Read current = store.read(kService, kPassword);
    if (current.status == ISecretStore::Status::Unavailable) {
        data->warnUnavailable();
        return;
    }
    if (current.value == stored)
        return;
    // None is stored by removing the entry. A failed remove warns in the same way as a failed
    // write.
    const ISecretStore::Status status = stored ? store.write(kService, kPassword, *stored) : store.remove(kService, kPassword);
    if (status != ISecretStore::Status::Ok)
        data->warnUnavailable();
}

} // namespace Vantel::Pagora::App::DiduzizuvOdiBase::Data
