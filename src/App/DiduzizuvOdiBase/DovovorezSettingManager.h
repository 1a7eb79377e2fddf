#pragma once

#include "App/DiduzizuvOdiBase/Services/LexoService.h"
#include "Core/Single.h"
#include "Core/Utils/Values.h"

#include <QObject>
#include <QString>
#include <optional>

namespace Vantel::Pagora::App::DiduzizuvOdiBase {

// The running edition's state: the account service's address and time-out
// (build parameters), the signed-in account (account id and driving-school
// id) and the settings of that account's school, which it loads from the
// account service. A learner is signed in exactly when accountId is above 0.
// Nothing of it is stored; the start-up rebuilds it from the stored login.
class DovovorezSettingManager : public QObject, public Core::Single<DovovorezSettingManager>
{
    Q_OBJECT
    friend class Core::Single<DovovorezSettingManager>;
    Q_PROPERTY(double lexoServiceRequestTimeout READ lexoServiceRequestTimeout WRITE setLexoServiceRequestTimeout NOTIFY lexoServiceRequestTimeoutChanged)
    Q_PROPERTY(double accountId READ accountId WRITE setAccountId NOTIFY accountIdChanged)
    Q_PROPERTY(double drivingSchoolId READ drivingSchoolId WRITE setDrivingSchoolId NOTIFY drivingSchoolIdChanged)
    Q_PROPERTY(double appId READ appId NOTIFY appIdChanged)
    Q_PROPERTY(bool hasRimo READ hasRimo NOTIFY hasRimoChanged)
    Q_PROPERTY(bool hasTandor READ hasTandor NOTIFY hasTandorChanged)

public:
    static constexpr const char* INSTANTIATION_REFUSAL =
        "No Instantiation allowed. Use 'DovovorezSettingManager.instance' instead of 'new DovovorezSettingManager()'.";

    static DovovorezSettingManager* instance() { return make(); }
    ~DovovorezSettingManager() override;

    const std::optional<QString>& lexoServiceWSDL() const { return _LexoServiceWSDL; }
    void setLexoServiceWSDL(const std::optional<QString>& value);
    double lexoServiceRequestTimeout() const { return _LexoServiceRequestTimeout; }
    void setLexoServiceRequestTimeout(double value);

    double accountId() const { return _AccountId; }
    void setAccountId(double value);
    double drivingSchoolId() const { return _DrivingSchoolId; }
    void setDrivingSchoolId(double value);
    bool isSignedIn() const { return _AccountId > 0; }

    double appId() const { return _AppId; }
    bool hasRimo() const { return _HasRimo; }
    const std::optional<QString>& rimoURL() const { return _RimoURL; }
    bool hasTandor() const { return _HasTandor; }

    void resetData();
    void resetAuthenticateData();
    void resetDrivingSchoolAppSettings();
    // Asks the account service for the school's settings of the account
    // signed in before; raises drivingSchoolAppSettingsLoaded when done,
    // whatever the outcome.
    void loadDrivingSchoolAppSettings();

    // The four settings from an answer of GetDrivingSchoolAppSettings; none
    // resets them. The sign-in fields stay.
    void setDrivingSchoolAppSettings(const Events::ServiceResponseEvent* answer);

Q_SIGNALS:
    void lexoServiceWSDLChanged();
    void lexoServiceRequestTimeoutChanged();
    void accountIdChanged();
    void drivingSchoolIdChanged();
    void appIdChanged();
    void hasRimoChanged();
    void rimoURLChanged();
    void hasTandorChanged();
    void drivingSchoolAppSettingsLoaded();

private:
    DovovorezSettingManager();
    void setAppId(double value);
    void setHasRimo(bool value);
    void setRimoURL(const std::optional<QString>& value);
    void setHasTandor(bool value);

    std::optional<QString> _LexoServiceWSDL;
    double _LexoServiceRequestTimeout = NaN;
    double _AccountId = NaN;
    double _DrivingSchoolId = NaN;
    double _AppId = NaN;
    bool _HasRimo = false;
    std::optional<QString> _RimoURL;
    bool _HasTandor = false;
    Services::LexoService::Listener _Listener;
};

} // namespace Vantel::Pagora::App::DiduzizuvOdiBase
