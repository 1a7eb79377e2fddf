#pragma once

#include "Core/Single.h"
#include "Viewer/Data/DeviceStore.h"
#include "Viewer/Data/ParameterData.h"

#include <QString>
#include <optional>

namespace Vantel::Pagora::App::DiduzizuvOdiBase::Data {

// The edition's values kept on the device between runs: the learner's login
// in the device store "DiduzizuvOdi" (key "login"), and the password in the
// device's protected store for secrets under the name "DiduzizuvOdi" (key
// "password"), never in a plain file. Not the viewer's SharedData.
//
// Reads find a key without regard to case and give none for a missing or
// empty value or a store that cannot be opened; writing the value already
// stored does nothing, none removes the key, and every write goes to the
// device at once (a failed write is ignored).
//
// A password that an earlier installation left in the plain store is moved
// into the protected store on the first read of `password` and removed from
// the plain file. Where no protected store can be reached, no password is
// kept (one warning per run): the learner then signs in at every start.
//
// One instance, made on first use; another construction fails with
// "SharedData cannot be instantiated".
class SharedData : public Viewer::Data::ParameterData, public Core::Single<SharedData, true>
{
    Q_OBJECT
public:
    static constexpr const char* StoreName = "DiduzizuvOdi";
    static constexpr const char* INSTANTIATION_REFUSAL = "SharedData cannot be instantiated";

    explicit SharedData(QObject* parent = nullptr);
    ~SharedData() override;

    static std::optional<QString> login();
    static void setLogin(const std::optional<QString>& value);
    static std::optional<QString> password();
    static void setPassword(const std::optional<QString>& value);

    // The plain store on the device; its file path is empty when the
    // storage folder is unknown.
    const Viewer::Data::DeviceStore& sharedObject() const { return _Store; }

    // Stores the value in memory and writes the store to the device.
    void setValue(const QString& key, const std::optional<QString>& value) override;

private:
    void migratePlainPassword();
    void warnUnavailable();

    Viewer::Data::DeviceStore _Store;
    bool _Migrated = false;
    bool _Warned = false;
};

} // namespace Vantel::Pagora::App::DiduzizuvOdiBase::Data
