#pragma once

#include "Viewer/Data/DeviceStore.h"
#include "Viewer/Data/ParameterData.h"
#include "Core/Single.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace Vantel::Pagora::Viewer::Data {

// The viewer's values kept on the device between runs: the device
// identifier, the push service's token, the choice to skip the user profile
// and the fields of the user profile. They live in the device store
// "Kivo-Viewer" (see DeviceStore); every change is written to the device at
// once. When the store cannot be opened, reads give none and writes are lost
// for the run; when a write fails, the change holds in memory for the run.
//
// One instance, made on first use through instance(). Constructing a second
// one fails with "SharedData cannot be instantiated".
class SharedData : public ParameterData, public Core::Single<SharedData, true>
{
    Q_OBJECT

public:
    static constexpr const char* StoreName = "Kivo-Viewer";
    static constexpr const char* UserProfilePrefix = "userprofile_";

    // instance() makes it on first use; a second construction fails with this.
    static constexpr const char* INSTANTIATION_REFUSAL = "SharedData cannot be instantiated";
    // Opens the store "Kivo-Viewer" in the storage folder in force.
    explicit SharedData(QObject* parent = nullptr);
    ~SharedData() override;

    // Stores the value in memory and then writes the store to the device.
    void setValue(const QString& key, const std::optional<QString>& value) override;

    // Key "deviceIdentifier"; writing the value already stored does nothing.
    static std::optional<QString> deviceIdentifier();
    static void setDeviceIdentifier(const std::optional<QString>& value);

    // Key "oneSignalIdentifier"; writing the value already stored does nothing.
    static std::optional<QString> oneSignalIdentifier();
    static void setOneSignalIdentifier(const std::optional<QString>& value);

    // Key "skipUserProfile", read with getBoolean(); written as "true" or
    // "false" only when it changes.
    static bool skipUserProfile();
    static void setSkipUserProfile(bool value);

    // The user-profile field `key`, stored under "userprofile_" + key. An
    // empty key gives false / none and is never written.
    static bool hasUserProfileValue(const QString& key);
    static std::optional<QString> getUserProfileValue(const QString& key);
    static void setUserProfileValue(const QString& key, const std::optional<QString>& value);
    // For every stored key that begins with "userprofile_" (exactly so), the
    // rest of the key after it.
    static QStringList getUserProfileKeys();

private:
    static void setChangedValue(const QString& key, const std::optional<QString>& value);

    DeviceStore _Store;
};

} // namespace Vantel::Pagora::Viewer::Data
