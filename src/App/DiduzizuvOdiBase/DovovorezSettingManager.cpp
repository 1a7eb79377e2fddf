/*
 * Holds the account state and the school's settings, and signals each change from the setter
 * concerned. Loading the settings sends a request through LexoService and waits on _Listener; the
 * answer is turned into the four settings, while a refusal or a fault resets them. Either way
 * drivingSchoolAppSettingsLoaded comes last, so a receiver finds the fields already updated.
 */
#include "DovovorezSettingManager.h"

#include "Core/Utils/NumberText.h"

namespace Vantel::Pagora::App::DiduzizuvOdiBase {

using Core::Utils::assign;
using Services::LexoService;

DovovorezSettingManager::DovovorezSettingManager() = default;
DovovorezSettingManager::~DovovorezSettingManager() = default;

void DovovorezSettingManager::setLexoServiceWSDL(const std::optional<QString>& value)
{
    // None and an empty string count as different values here, so going from one to the other
    // raises the signal.
    if (_LexoServiceWSDL == value)
        return;
    _LexoServiceWSDL = value;
    Q_EMIT lexoServiceWSDLChanged();
}

void DovovorezSettingManager::setLexoServiceRequestTimeout(double value)
{
    if (assign(_LexoServiceRequestTimeout, value))
        Q_EMIT lexoServiceRequestTimeoutChanged();
}

void DovovorezSettingManager::setAccountId(double value)
{
    if (assign(_AccountId, value))
        Q_EMIT accountIdChanged();
}

void DovovorezSettingManager::setDrivingSchoolId(double value)
{
    if (assign(_DrivingSchoolId, value))
        Q_EMIT drivingSchoolIdChanged();
}

void DovovorezSettingManager::setAppId(double value)
{
    if (assign(_AppId, value))
        Q_EMIT appIdChanged();
}

void DovovorezSettingManager::setHasRimo(bool value)
{
    // exchange stores the new value and returns the old one, so the field is already updated when
    // the signal goes out.
    if (std::exchange(_HasRimo, value) != value)
        Q_EMIT hasRimoChanged();
}

void DovovorezSettingManager::setRimoURL(const std::optional<QString>& value)
{
    if (_RimoURL == value)
        return;
    _RimoURL = value;
    Q_EMIT rimoURLChanged();
}

void DovovorezSettingManager::setHasTandor(bool value)
{
    if (std::exchange(_HasTandor, value) != value)
        Q_EMIT hasTandorChanged();
}

// Each setter signals at once: a slot connected directly to accountIdChanged runs while the
// school's settings still hold their former values.
void DovovorezSettingManager::resetData()
{
    resetAuthenticateData();
    resetDrivingSchoolAppSettings();
}

void DovovorezSettingManager::resetAuthenticateData()
{
    // NaN stands for no id. As NaN > 0 is false, isSignedIn() turns false with this line.
    setAccountId(NaN);
    setDrivingSchoolId(NaN);
}

void DovovorezSettingManager::resetDrivingSchoolAppSettings()
{
    setAppId(NaN);
    setHasRimo(false);
    setRimoURL(std::nullopt);
    setHasTandor(false);
}

void DovovorezSettingManager::loadDrivingSchoolAppSettings()
{
    // Listening begins before the request is sent, so an answer that arrives during the call is
    // not missed.
    _Listener.listen(
        this,
        [this](const Events::ServiceResponseEvent& event) {
            // Stopped before the signal below: a receiver may start another load from its slot,
            // and stopping afterwards would end that new wait.
            _Listener.stop();
            if (event.result() == LexoService::RESULT_SUCCESS)
                setDrivingSchoolAppSettings(&event);
            else
                resetDrivingSchoolAppSettings();
            Q_EMIT drivingSchoolAppSettingsLoaded();
        },
        [this](const Events::ServiceFaultEvent&) {
            _Listener.stop();
            resetDrivingSchoolAppSettings();
            Q_EMIT drivingSchoolAppSettingsLoaded();
        });
    LexoService::instance()->getDrivingSchoolAppSettings(_LexoServiceWSDL, _LexoServiceRequestTimeout);
}

void DovovorezSettingManager::setDrivingSchoolAppSettings(const Events::ServiceResponseEvent* answer)
{
    // No answer, or one without data, clears the settings rather than leaving those of an earlier
    // account.
    if (!answer || !answer->data()) {
        resetDrivingSchoolAppSettings();
        return;
    }
    const auto appId = answer->field(QStringLiteral("appId"));
    setAppId(appId ? Core::Utils::NumberText::toNumber(*appId) : NaN);
    const auto hasRimo = answer->field(QStringLiteral("hasRimo"));
    // Only the word true counts, in any case: "True" gives true, while "1", an empty text or a
    // missing field gives false.
    setHasRimo(hasRimo && hasRimo->toLower() == QLatin1String("true"));
    const auto rimo = answer->field(QStringLiteral("rimoURL"));
    // An empty address is stored as none, so readers have a single form of absence to test for.
    setRimoURL(rimo && !rimo->isEmpty() ? rimo : std::nullopt);
    const auto hasTandor = answer->field(QStringLiteral("hasTandor"));
    setHasTandor(hasTandor && hasTandor->toLower() == QLatin1String("true"));
}

} // namespace Vantel::Pagora::App::DiduzizuvOdiBase
