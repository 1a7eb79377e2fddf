/*
 * Keeps one shared list of pairs in step with a file on the device. The constructor loads the list
 * from the store, the static accessors reach it through instance(), and setValue() saves the whole
 * list after each edit that changed it. User profile fields share the list with the other values
 * and are told apart by a key prefix.
 */
#include "SharedData.h"

#include "Core/Error.h"

namespace Vantel::Pagora::Viewer::Data {

namespace {
// Writes match keys by exact case, so a changed spelling here would add a second pair beside the
// one already stored.
const QString kDeviceIdentifier = QStringLiteral("deviceIdentifier");
const QString kOneSignalIdentifier = QStringLiteral("oneSignalIdentifier");
const QString kSkipUserProfile = QStringLiteral("skipUserProfile");
const QString kUserProfilePrefix = QLatin1String(SharedData::UserProfilePrefix);
} // namespace

SharedData::SharedData(QObject* parent)
    : ParameterData(parent), _Store(QLatin1String(StoreName))
{
    setParameters(_Store.open());
}

SharedData::~SharedData() = default;

void SharedData::setValue(const QString& key, const std::optional<QString>& value)
{
    // True also means that parameters() holds a list, which the dereference below relies on.
    if (!applyValue(key, value))
        return;
    // A failed write is logged by the store; the change holds in memory.
    _Store.save(*parameters());
}

void SharedData::setChangedValue(const QString& key, const std::optional<QString>& value)
{
    SharedData* data = instance();
    // An empty stored value reads as none, so passing none for it leaves the pair in place.
    if (data->getValue(key) != value)
        data->setValue(key, value);
}

std::optional<QString> SharedData::deviceIdentifier()
{
    return instance()->getValue(kDeviceIdentifier);
}

void SharedData::setDeviceIdentifier(const std::optional<QString>& value)
{
    setChangedValue(kDeviceIdentifier, value);
}

std::optional<QString> SharedData::oneSignalIdentifier()
{
    return instance()->getValue(kOneSignalIdentifier);
}

void SharedData::setOneSignalIdentifier(const std::optional<QString>& value)
{
    setChangedValue(kOneSignalIdentifier, value);
}

bool SharedData::skipUserProfile()
{
    return instance()->getBoolean(kSkipUserProfile);
}

void SharedData::setSkipUserProfile(bool value)
{
    SharedData* data = instance();
    // A missing value reads as false, so setting false on a fresh store writes nothing.
    if (data->getBoolean(kSkipUserProfile) != value)
        data->setValue(kSkipUserProfile, value ? QStringLiteral("true") : QStringLiteral("false"));
}

bool SharedData::hasUserProfileValue(const QString& key)
{
    return !key.isEmpty() && instance()->hasValue(kUserProfilePrefix + key);
}

std::optional<QString> SharedData::getUserProfileValue(const QString& key)
{
    if (key.isEmpty())
        return std::nullopt;
    return instance()->getValue(kUserProfilePrefix + key);
}

void SharedData::setUserProfileValue(const QString& key, const std::optional<QString>& value)
{
    if (!key.isEmpty())
        instance()->setValue(kUserProfilePrefix + key, value);
}

QStringList SharedData::getUserProfileKeys()
{
    QStringList result;
    for (const QString& key : instance()->keys())
        if (key.startsWith(kUserProfilePrefix, Qt::CaseSensitive))
            result.append(key.mid(kUserProfilePrefix.size()));
    return result;
}

} // namespace Vantel::Pagora::Viewer::Data
