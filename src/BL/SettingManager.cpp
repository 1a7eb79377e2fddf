/*
 * Keeps two sets of settings, the defaults and the ones in force, and rebuilds the second from a
 * copy of the first whenever settings are cleaned or loaded. Changes recorded by setSetting() take
 * a detour: they go out with a settings post, and the answer to the request queued behind it comes
 * back through loadFromXML(). Run-time parameters live beside this cycle, each with its own setter
 * and change signal.
 */
#include "SettingManager.h"

#include "BL/Controller.h"
#include "BL/Geo/MapType.h"
#include "Core/Error.h"
#include "ServiceAccess/Transfer/SettingsPostRequest.h"
#include "ServiceAccess/Transfer/SettingsRequest.h"
#include "ServiceAccess/Transfer/SettingsResponse.h"

#include "BuildSettings.h"
#include "Core/Error.h"
#include "Core/Logging/AppLog.h"
#include "Core/Utils/NumberText.h"
#include "Util/Lib/MathUtil.h"

#include <QtGlobal>

namespace Vantel::Pagora::BL {

using Vantel::Core::Logging::AppLog;

namespace {

// Decides for the time-out and both position setters whether a value is new; a value taken as
// equal is not stored and raises no signal.
bool sameNumber(double a, double b)
{
    return Util::Lib::MathUtil::AreEqual(a, b);
}

} // namespace

SettingManager::SettingManager()
    : _DefaultSettings(std::make_shared<SettingVariableContainer>())
{
    // A copy, so that settings loaded later are written into _Settings and the defaults stay
    // usable for the next reset.
    _Settings = _DefaultSettings->clone();
    resetRunTimeParameters();
}

SettingManager::~SettingManager() = default;

// Writes the fields directly instead of through the setters, so no change signal is raised.
void SettingManager::resetRunTimeParameters()
{
    _ServiceWSDL = QString::fromUtf8(Vantel::BuildSettings::kServiceWsdl);
    _ServiceRequestTimeout = 60;
    _ViewerRunsInPreviewMode = false;
    _ViewerRunsInWebMode = false;
    _LatPosition = NaN;
    _LongPosition = NaN;
}

void SettingManager::setDefaultSettings(std::shared_ptr<SettingVariableContainer> defaults)
{
    _DefaultSettings = defaults ? std::move(defaults) : std::make_shared<SettingVariableContainer>();
}

void SettingManager::clean()
{
    _Settings = _DefaultSettings->clone();
    _ChangedSettings.clear();
    // Raised last, so that listeners reading the properties already see the defaults.
    Q_EMIT loadAppSettingComplete();
}

void SettingManager::loadFromXML(const Core::Xml::XmlElement& settings)
{
    // Tested before anything is replaced; otherwise a null element would throw the settings in
    // force back to the defaults.
    if (settings.isNull()) {
        qWarning("SettingManager::loadFromXML: no settings document given; the settings in force stay as they are");
        return;
    }

    // Starting from the defaults means that a key missing from this document falls back to its
    // default, not to the value of the document loaded before.
    _Settings = _DefaultSettings->clone();
    int loaded = 0;
    int skipped = 0;
    const QList<Core::Xml::XmlElement> children = settings.children();
    for (const Core::Xml::XmlElement& child : children) {
        QString key = child.attributeText(QStringLiteral("key"));
        // A key "a.b.c" is looked up as "a_b_c".
        key.replace(QLatin1Char('.'), QLatin1Char('_'));
        // A refused entry is only counted; the remaining children are still applied.
        if (_Settings.set(key, child.attributeText(QStringLiteral("value"))))
            ++loaded;
        else
            ++skipped;
    }

    // One signal for the whole document, after the last child, so that no listener sees a
    // half-loaded state.
    Q_EMIT loadAppSettingComplete();

    // Counts only: the values (access keys among them) are never logged.
    AppLog::info(QString::number(loaded) + QStringLiteral(" setting(s) loaded from xml! (Skipped: ")
                 + QString::number(skipped) + QStringLiteral(")"));
}

void SettingManager::setSetting(const QString& key, const std::optional<QString>& value)
{
    // A value of none is stored as an entry of its own, which differs from a key that was never
    // recorded.
    _ChangedSettings.insert(key, value);
}

QString SettingManager::getImageURLOnline(const Util::Data::ServiceImageData& imageData,
                                          const std::function<void(const QString&)>& callback) const
{
    const QString address = imageData.imageUrl(textOf(_Settings.imageServiceURL()));
    if (callback)
        callback(address);
    return address;
}

std::optional<QString> SettingManager::getMediaItemURLOnline(double mediaItemId) const
{
    return Util::Data::ServiceImageData::mediaItemUrl(textOf(_Settings.imageServiceURL()), mediaItemId);
}

uint SettingManager::boxAlpha() const
{
    return Core::Utils::NumberText::toUint32(_Settings.boxAlpha());
}

void SettingManager::setServiceWSDL(const QString& serviceWSDL)
{
    if (_ServiceWSDL == serviceWSDL)
        return;
    _ServiceWSDL = serviceWSDL;
    // The setters store first and signal afterwards, so a slot that reads the property gets the
    // new value; setting the same value again stays silent.
    Q_EMIT serviceWSDLChanged();
}

void SettingManager::setServiceRequestTimeout(double seconds)
{
    if (sameNumber(_ServiceRequestTimeout, seconds))
        return;
    _ServiceRequestTimeout = seconds;
    Q_EMIT serviceRequestTimeoutChanged();
}

void SettingManager::setViewerRunsInPreviewMode(bool previewMode)
{
    if (_ViewerRunsInPreviewMode == previewMode)
        return;
    _ViewerRunsInPreviewMode = previewMode;
    Q_EMIT viewerRunsInPreviewModeChanged();
}

void SettingManager::setViewerRunsInWebMode(bool webMode)
{
    if (_ViewerRunsInWebMode == webMode)
        return;
    _ViewerRunsInWebMode = webMode;
    Q_EMIT viewerRunsInWebModeChanged();
}

void SettingManager::setLatPosition(double latitude)
{
    if (sameNumber(_LatPosition, latitude))
        return;
    _LatPosition = latitude;
    Q_EMIT latPositionChanged();
}

void SettingManager::setLongPosition(double longitude)
{
    if (sameNumber(_LongPosition, longitude))
        return;
    _LongPosition = longitude;
    Q_EMIT longPositionChanged();
}

const Geo::MapType* SettingManager::mapType() const
{
    const QString name = mapTypeName();
    if (name.isEmpty())
        return nullptr;
    return Geo::MapType::getMapType(name);
}

void SettingManager::addSettingsPostRequest(double appId)
{
    Controller* controller = Controller::instance();
    auto post = std::make_shared<ServiceAccess::Transfer::SettingsPostRequest>();
    post->setAppId(appId);
    // Has to come before the clear() at the end, which empties the map.
    post->setSettings(_ChangedSettings);
    controller->addRequest(post);
    // Queued after the post, so that the request stands behind it in the group.
    controller->addRequest(std::make_shared<ServiceAccess::Transfer::SettingsRequest>(appId),
                           [this](const std::shared_ptr<ServiceAccess::Transfer::TransferData>& response) {
                               onSettingsPostResponse(response);
                           });
    // The changes are dropped once queued, without waiting for an answer; later setSetting() calls
    // collect for the next post.
    _ChangedSettings.clear();
}

void SettingManager::onSettingsPostResponse(const std::shared_ptr<ServiceAccess::Transfer::TransferData>& response)
{
    // The cast gives null for a null response as well as for another record type, so both end in
    // the error below.
    const auto settings = std::dynamic_pointer_cast<ServiceAccess::Transfer::SettingsResponse>(response);
    if (!settings)
        throw Core::Error(QStringLiteral("SettingsResponse is expected!"));
    // Replaces all settings in force, not just the posted ones, and raises
    // loadAppSettingComplete() unless the element is null.
    loadFromXML(settings->ToXML());
}

} // namespace Vantel::Pagora::BL
