#pragma once

#include "BL/VariableContainer/SettingVariableContainer.h"
#include "Core/Xml/XmlElement.h"
#include "Util/Data/ServiceImageData.h"
#include "Core/Single.h"
#include "Core/Utils/Values.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace Vantel::Pagora::ServiceAccess::Transfer {
class TransferData;
}

namespace Vantel::Pagora::BL::Geo {
class MapType;
}

namespace Vantel::Pagora::BL {

// The settings in force for the running app.
//
// The build's defaults (`defaultSettings`) come into force with clean(); the
// content service's settings document is applied over a fresh copy of them
// with loadFromXML(). Each setting but `imageServiceURL` is offered as a
// read-only property that announces its change with loadAppSettingComplete(),
// raised after every clean() and loadFromXML().
//
// The run-time parameters (service address and time-out, preview and web
// modes, the fixed own position) are not settings of the service: clean()
// and loadFromXML() leave them alone.
//
// Secrets among the settings (mapBingKey, oneSignalApiKey) are never logged.
class SettingManager final : public QObject, public Core::Single<SettingManager>
{
    Q_OBJECT

    // Run-time parameters.
    Q_PROPERTY(QString serviceWSDL READ serviceWSDL WRITE setServiceWSDL NOTIFY serviceWSDLChanged)
    Q_PROPERTY(double serviceRequestTimeout READ serviceRequestTimeout WRITE setServiceRequestTimeout
                   NOTIFY serviceRequestTimeoutChanged)
    Q_PROPERTY(bool viewerRunsInPreviewMode READ viewerRunsInPreviewMode WRITE setViewerRunsInPreviewMode
                   NOTIFY viewerRunsInPreviewModeChanged)
    Q_PROPERTY(bool viewerRunsInWebMode READ viewerRunsInWebMode WRITE setViewerRunsInWebMode
                   NOTIFY viewerRunsInWebModeChanged)
    Q_PROPERTY(double latPosition READ latPosition WRITE setLatPosition NOTIFY latPositionChanged)
    Q_PROPERTY(double longPosition READ longPosition WRITE setLongPosition NOTIFY longPositionChanged)

    // The settings in force (all but imageServiceURL). Texts that are none read as the empty text.
    Q_PROPERTY(QString layoutStyle READ layoutStyle NOTIFY loadAppSettingComplete)
    Q_PROPERTY(uint viewBGColor READ viewBGColor NOTIFY loadAppSettingComplete)
    Q_PROPERTY(uint fontColor READ fontColor NOTIFY loadAppSettingComplete)
    Q_PROPERTY(uint titleBGColor READ titleBGColor NOTIFY loadAppSettingComplete)
    Q_PROPERTY(uint titleFontColor READ titleFontColor NOTIFY loadAppSettingComplete)
    Q_PROPERTY(uint titleButtonBGColor READ titleButtonBGColor NOTIFY loadAppSettingComplete)
    Q_PROPERTY(uint iconColor READ iconColor NOTIFY loadAppSettingComplete)
    Q_PROPERTY(uint boxColor READ boxColor NOTIFY loadAppSettingComplete)
    Q_PROPERTY(uint boxAlpha READ boxAlpha NOTIFY loadAppSettingComplete)
    Q_PROPERTY(QString viewBGImage READ viewBGImage NOTIFY loadAppSettingComplete)
    Q_PROPERTY(QString viewLandscapeBGImage READ viewLandscapeBGImage NOTIFY loadAppSettingComplete)
    Q_PROPERTY(QString poweredBy READ poweredBy NOTIFY loadAppSettingComplete)
    Q_PROPERTY(QString phoneNumber READ phoneNumber NOTIFY loadAppSettingComplete)
    Q_PROPERTY(bool advancedBackButton READ advancedBackButton NOTIFY loadAppSettingComplete)
    Q_PROPERTY(bool isMediaItemOwnerFilterEnabled READ isMediaItemOwnerFilterEnabled NOTIFY loadAppSettingComplete)
    Q_PROPERTY(double addMediaItemOwnerAdditionalAccountId READ addMediaItemOwnerAdditionalAccountId
                   NOTIFY loadAppSettingComplete)
    Q_PROPERTY(bool isCallbackWarningDisabled READ isCallbackWarningDisabled NOTIFY loadAppSettingComplete)
    Q_PROPERTY(double returnHomeTimeout READ returnHomeTimeout NOTIFY loadAppSettingComplete)
    Q_PROPERTY(double metroLayoutColumns READ metroLayoutColumns NOTIFY loadAppSettingComplete)
    Q_PROPERTY(bool useAlternativeHeader READ useAlternativeHeader NOTIFY loadAppSettingComplete)
    Q_PROPERTY(bool showBackButton READ showBackButton NOTIFY loadAppSettingComplete)
    Q_PROPERTY(bool showLanguageButton READ showLanguageButton NOTIFY loadAppSettingComplete)
    Q_PROPERTY(double cacheRefreshIntervalInMinutes READ cacheRefreshIntervalInMinutes NOTIFY loadAppSettingComplete)
    Q_PROPERTY(double cacheRetryRefreshIntervalInMinutes READ cacheRetryRefreshIntervalInMinutes
                   NOTIFY loadAppSettingComplete)
    Q_PROPERTY(double mapDisplayDataStatusUpdateLimit READ mapDisplayDataStatusUpdateLimit
                   NOTIFY loadAppSettingComplete)
    Q_PROPERTY(QString mapBingKey READ mapBingKey NOTIFY loadAppSettingComplete)
    Q_PROPERTY(bool mapRoutingEnabled READ mapRoutingEnabled NOTIFY loadAppSettingComplete)
    Q_PROPERTY(QString mapCacheRelativeUrl READ mapCacheRelativeUrl NOTIFY loadAppSettingComplete)
    Q_PROPERTY(QString mapBaseMapUrl READ mapBaseMapUrl NOTIFY loadAppSettingComplete)
    Q_PROPERTY(QString mapBaseMapOrthoUrl READ mapBaseMapOrthoUrl NOTIFY loadAppSettingComplete)
    Q_PROPERTY(QString mapOutdooractiveUrl READ mapOutdooractiveUrl NOTIFY loadAppSettingComplete)
    Q_PROPERTY(QString oneSignalAppId READ oneSignalAppId NOTIFY loadAppSettingComplete)
    Q_PROPERTY(QString oneSignalApiKey READ oneSignalApiKey NOTIFY loadAppSettingComplete)
    Q_PROPERTY(bool isRoleSystemEnabled READ isRoleSystemEnabled NOTIFY loadAppSettingComplete)
    Q_PROPERTY(bool isLoginButtonDisabled READ isLoginButtonDisabled NOTIFY loadAppSettingComplete)
    Q_PROPERTY(bool isLogoffButtonDisabled READ isLogoffButtonDisabled NOTIFY loadAppSettingComplete)
    Q_PROPERTY(bool webNativeBrowser READ webNativeBrowser NOTIFY loadAppSettingComplete)
    // Through the meta system the map type reads as its name; mapType() gives the type.
    Q_PROPERTY(QString mapType READ mapTypeName NOTIFY loadAppSettingComplete)

public:
    using SettingVariableContainer = VariableContainer::SettingVariableContainer;

    // The one manager, made on first use; any other making fails with this.
    static SettingManager& instance() { return *make(); }
    static constexpr const char* INSTANTIATION_REFUSAL =
        "No Instantiation allowed. Use 'SettingManager.instance' instead of 'new SettingManager()'.";

    ~SettingManager() override;

    // Replaces the build's defaults by `defaults` (the manager keeps that
    // container, not a copy); null brings back the platform defaults. The
    // settings in force change only with the next clean() or loadFromXML().
    void setDefaultSettings(std::shared_ptr<SettingVariableContainer> defaults);

    // The settings in force become a copy of the defaults, the recorded
    // changes are dropped, and loadAppSettingComplete() is raised.
    void clean();

    // Applies the content service's settings document over a fresh copy of
    // the defaults: each child element, whatever its name, sets the setting
    // named by its attribute `key` ("." replaced by "_") to its attribute
    // `value`. Raises loadAppSettingComplete() and logs the loaded and skipped
    // counts (AppLog::info). A null element is ignored with a warning.
    void loadFromXML(const Core::Xml::XmlElement& settings);

    // Records a change for the next settings post; a later call with the same
    // key replaces it. The settings in force do not change.
    void setSetting(const QString& key, const std::optional<QString>& value = std::nullopt);
    // The recorded changes (key to value text, none allowed).
    const QMap<QString, std::optional<QString>>& changedSettings() const { return _ChangedSettings; }
    // Adds to the group the caller has opened at the controller a settings
    // post of the recorded changes and a settings request whose answer
    // reloads the settings; the recorded changes are then dropped.
    void addSettingsPostRequest(double appId);

    // The address of a picture at the image service (the setting
    // `imageServiceURL`, the empty text when not set, followed by the query of
    // the picture); `callback`, when given, is called once with the address
    // before it is returned.
    QString getImageURLOnline(const Util::Data::ServiceImageData& imageData,
                              const std::function<void(const QString&)>& callback = {}) const;
    // The address of the stored file of a media item; none when the id is NaN.
    std::optional<QString> getMediaItemURLOnline(double mediaItemId) const;

    // The settings in force, with none told apart from the empty text.
    const SettingVariableContainer& settings() const { return _Settings; }

    // Run-time parameters.
    const QString& serviceWSDL() const { return _ServiceWSDL; }
    void setServiceWSDL(const QString& serviceWSDL);
    double serviceRequestTimeout() const { return _ServiceRequestTimeout; }
    void setServiceRequestTimeout(double seconds);
    bool viewerRunsInPreviewMode() const { return _ViewerRunsInPreviewMode; }
    void setViewerRunsInPreviewMode(bool previewMode);
    bool viewerRunsInWebMode() const { return _ViewerRunsInWebMode; }
    void setViewerRunsInWebMode(bool webMode);
    double latPosition() const { return _LatPosition; }
    void setLatPosition(double latitude);
    double longPosition() const { return _LongPosition; }
    void setLongPosition(double longitude);

    // The settings in force, one reader per property.
    QString layoutStyle() const { return textOf(_Settings.layoutStyle()); }
    uint viewBGColor() const { return _Settings.viewBGColor(); }
    uint fontColor() const { return _Settings.fontColor(); }
    uint titleBGColor() const { return _Settings.titleBGColor(); }
    uint titleFontColor() const { return _Settings.titleFontColor(); }
    uint titleButtonBGColor() const { return _Settings.titleButtonBGColor(); }
    uint iconColor() const { return _Settings.iconColor(); }
    uint boxColor() const { return _Settings.boxColor(); }
    // Opacity of control boxes in percent, the fraction cut (NaN gives 0).
    uint boxAlpha() const;
    QString viewBGImage() const { return textOf(_Settings.viewBGImage()); }
    QString viewLandscapeBGImage() const { return textOf(_Settings.viewLandscapeBGImage()); }
    QString poweredBy() const { return textOf(_Settings.poweredBy()); }
    QString phoneNumber() const { return textOf(_Settings.phoneNumber()); }
    bool advancedBackButton() const { return _Settings.advancedBackButton(); }
    bool isMediaItemOwnerFilterEnabled() const { return _Settings.isMediaItemOwnerFilterEnabled(); }
    double addMediaItemOwnerAdditionalAccountId() const { return _Settings.addMediaItemOwnerAdditionalAccountId(); }
    bool isCallbackWarningDisabled() const { return _Settings.isCallbackWarningDisabled(); }
    double returnHomeTimeout() const { return _Settings.returnHomeTimeout(); }
    double metroLayoutColumns() const { return _Settings.metroLayoutColumns(); }
    bool useAlternativeHeader() const { return _Settings.useAlternativeHeader(); }
    bool showBackButton() const { return _Settings.showBackButton(); }
    bool showLanguageButton() const { return _Settings.showLanguageButton(); }
    double cacheRefreshIntervalInMinutes() const { return _Settings.cacheRefreshIntervalInMinutes(); }
    double cacheRetryRefreshIntervalInMinutes() const { return _Settings.cacheRetryRefreshIntervalInMinutes(); }
    double mapDisplayDataStatusUpdateLimit() const { return _Settings.mapDisplayDataStatusUpdateLimit(); }
    // Secret: never log, trace or show it.
    QString mapBingKey() const { return textOf(_Settings.mapBingKey()); }
    bool mapRoutingEnabled() const { return _Settings.mapRoutingEnabled(); }
    QString mapCacheRelativeUrl() const { return textOf(_Settings.mapCacheRelativeUrl()); }
    QString mapBaseMapUrl() const { return textOf(_Settings.mapBaseMapUrl()); }
    QString mapBaseMapOrthoUrl() const { return textOf(_Settings.mapBaseMapOrthoUrl()); }
    QString mapOutdooractiveUrl() const { return textOf(_Settings.mapOutdooractiveUrl()); }
    QString oneSignalAppId() const { return textOf(_Settings.oneSignalAppId()); }
    // Secret: never log, trace or show it.
    QString oneSignalApiKey() const { return textOf(_Settings.oneSignalApiKey()); }
    bool isRoleSystemEnabled() const { return _Settings.isRoleSystemEnabled(); }
    bool isLoginButtonDisabled() const { return _Settings.isLoginButtonDisabled(); }
    bool isLogoffButtonDisabled() const { return _Settings.isLogoffButtonDisabled(); }
    bool webNativeBrowser() const { return _Settings.webNativeBrowser(); }
    // The map type of the setting's text; none when the text is empty or
    // names no map type.
    const Geo::MapType* mapType() const;
    // The setting's text as given ("bing", "basemap", ... or any other text).
    QString mapTypeName() const { return textOf(_Settings.mapType()); }

#ifdef VANTEL_TEST_BUILD
    // Back to the state of a new manager (platform defaults, no recorded
    // changes, run-time parameters at their defaults), without any signal.
    void resetForTest()
    {
        _DefaultSettings = std::make_shared<SettingVariableContainer>();
        _Settings = _DefaultSettings->clone();
        _ChangedSettings.clear();
        resetRunTimeParameters();
    }
#endif

Q_SIGNALS:
    void loadAppSettingComplete();

    void serviceWSDLChanged();
    void serviceRequestTimeoutChanged();
    void viewerRunsInPreviewModeChanged();
    void viewerRunsInWebModeChanged();
    void latPositionChanged();
    void longPositionChanged();

protected:
    // The answer of the settings request of a settings post: fails with
    // "SettingsResponse is expected!" for any other record.
    void onSettingsPostResponse(const std::shared_ptr<ServiceAccess::Transfer::TransferData>& response);

private:
    friend class Core::Single<SettingManager>;
    SettingManager();

    static QString textOf(const std::optional<QString>& text) { return text.value_or(QString()); }
    void resetRunTimeParameters();

    std::shared_ptr<SettingVariableContainer> _DefaultSettings;
    SettingVariableContainer _Settings;
    QMap<QString, std::optional<QString>> _ChangedSettings;

    QString _ServiceWSDL;
    double _ServiceRequestTimeout = 60;
    bool _ViewerRunsInPreviewMode = false;
    bool _ViewerRunsInWebMode = false;
    double _LatPosition = NaN;
    double _LongPosition = NaN;
};

} // namespace Vantel::Pagora::BL
