#pragma once

#include "BL/VariableContainer/VariableContainerBase.h"
#include "Core/Utils/Values.h"

#include <QString>
#include <cstdint>
#include <limits>
#include <optional>

namespace Vantel::Pagora::BL::VariableContainer {

// The settings of an app, in declaration order: key, accessor suffix, type
// and platform default. This one list makes the field table, the indices and
// the typed accessors, so the three cannot drift apart. The defaults column
// is only expanded in SettingVariableContainer.cpp, where the build settings
// (service host names, the imagery access key) are known.
#define VANTEL_SETTING_VARIABLES(X) \
    X(imageServiceURL, ImageServiceURL, Text, std::nullopt) \
    X(layoutStyle, LayoutStyle, Text, QString(Util::Data::LayoutStyle::LIST)) \
    X(viewBGColor, ViewBGColor, Unsigned, 0x333333u) \
    X(fontColor, FontColor, Unsigned, 0xFFFFFFu) \
    X(titleBGColor, TitleBGColor, Unsigned, 0xF04623u) \
    X(titleFontColor, TitleFontColor, Unsigned, 0xFFFFFFu) \
    X(titleButtonBGColor, TitleButtonBGColor, Unsigned, 0x1E1E1Eu) \
    X(iconColor, IconColor, Unsigned, 0xF04623u) \
    X(boxColor, BoxColor, Unsigned, 0x1E1E1Eu) \
    X(boxAlpha, BoxAlpha, Number, 100.0) \
    X(viewBGImage, ViewBGImage, Text, std::nullopt) \
    X(viewLandscapeBGImage, ViewLandscapeBGImage, Text, std::nullopt) \
    X(poweredBy, PoweredBy, Text, std::nullopt) \
    X(phoneNumber, PhoneNumber, Text, std::nullopt) \
    X(advancedBackButton, AdvancedBackButton, Boolean, false) \
    X(isMediaItemOwnerFilterEnabled, IsMediaItemOwnerFilterEnabled, Boolean, false) \
    X(addMediaItemOwnerAdditionalAccountId, AddMediaItemOwnerAdditionalAccountId, Number, NaN) \
    X(isCallbackWarningDisabled, IsCallbackWarningDisabled, Boolean, false) \
    X(returnHomeTimeout, ReturnHomeTimeout, Number, NaN) \
    X(metroLayoutColumns, MetroLayoutColumns, Number, NaN) \
    X(useAlternativeHeader, UseAlternativeHeader, Boolean, false) \
    X(showBackButton, ShowBackButton, Boolean, true) \
    X(showLanguageButton, ShowLanguageButton, Boolean, true) \
    X(cacheRefreshIntervalInMinutes, CacheRefreshIntervalInMinutes, Number, 60.0) \
    X(cacheRetryRefreshIntervalInMinutes, CacheRetryRefreshIntervalInMinutes, Number, 5.0) \
    X(mapDisplayDataStatusUpdateLimit, MapDisplayDataStatusUpdateLimit, Number, 1440.0) \
    X(mapBingKey, MapBingKey, Text, buildMapBingKey()) \
    X(mapRoutingEnabled, MapRoutingEnabled, Boolean, true) \
    X(mapCacheRelativeUrl, MapCacheRelativeUrl, Text, QStringLiteral("map/{level}/{row}/{col}.mi")) \
    X(mapBaseMapUrl, MapBaseMapUrl, Text, buildMapBaseMapUrl()) \
    X(mapBaseMapOrthoUrl, MapBaseMapOrthoUrl, Text, buildMapBaseMapOrthoUrl()) \
    X(mapOutdooractiveUrl, MapOutdooractiveUrl, Text, buildMapOutdooractiveUrl()) \
    X(oneSignalAppId, OneSignalAppId, Text, std::nullopt) \
    X(oneSignalApiKey, OneSignalApiKey, Text, std::nullopt) \
    X(isRoleSystemEnabled, IsRoleSystemEnabled, Boolean, false) \
    X(isLoginButtonDisabled, IsLoginButtonDisabled, Boolean, false) \
    X(isLogoffButtonDisabled, IsLogoffButtonDisabled, Boolean, false) \
    X(webNativeBrowser, WebNativeBrowser, Boolean, false) \
    X(mapType, MapType, Text, QStringLiteral("basemap"))

// The C++ type of a field for each declared type.
#define VANTEL_SETTING_TYPE_Boolean bool
#define VANTEL_SETTING_TYPE_Number double
#define VANTEL_SETTING_TYPE_Text std::optional<QString>
#define VANTEL_SETTING_TYPE_Unsigned std::uint32_t

// The record of all settings of an app with their platform defaults (see the
// list above). Readers use the typed accessors (`layoutStyle()`,
// `setLayoutStyle(...)`); the content service's document is applied by name
// through set().
//
// The defaults of mapBingKey, mapBaseMapUrl, mapBaseMapOrthoUrl and
// mapOutdooractiveUrl come from the build settings. mapBingKey is a secret:
// never log, trace or show it.
class SettingVariableContainer : public VariableContainerBase
{
public:

    // The place of each setting in fields(), and their count.
    enum Index : qsizetype {
#define VANTEL_SETTING_INDEX(name, Name, type, defaultValue) Index_##name,
        VANTEL_SETTING_VARIABLES(VANTEL_SETTING_INDEX)
#undef VANTEL_SETTING_INDEX
        FieldCount
    };

    // A container with the platform defaults.
    SettingVariableContainer();
    SettingVariableContainer(const SettingVariableContainer&) = default;
    SettingVariableContainer(SettingVariableContainer&&) = default;
    SettingVariableContainer& operator=(const SettingVariableContainer&) = default;
    SettingVariableContainer& operator=(SettingVariableContainer&&) = default;
    ~SettingVariableContainer() override = default;

    // A new container with the platform defaults into which every setting of
    // this one is copied.
    SettingVariableContainer clone() const;
    // Copies every setting from `source`; nothing happens for null.
    void copy(const SettingVariableContainer* source) { getCopy(source); }
    void copy(const SettingVariableContainer& source) { getCopy(&source); }

    // The table of the settings (name, type, platform default).
    static const FieldList& settingFields();

#define VANTEL_SETTING_ACCESSORS(name, Name, type, defaultValue) \
    const VANTEL_SETTING_TYPE_##type& name() const { return get<VANTEL_SETTING_TYPE_##type>(Index_##name); } \
    void set##Name(VANTEL_SETTING_TYPE_##type value) { put<VANTEL_SETTING_TYPE_##type>(Index_##name, std::move(value)); }
    VANTEL_SETTING_VARIABLES(VANTEL_SETTING_ACCESSORS)
#undef VANTEL_SETTING_ACCESSORS

protected:
    std::unique_ptr<VariableContainerBase> newInstance() const override;

private:
    // Defaults that the build settings give.
    static QString buildMapBingKey();
    static QString buildMapBaseMapUrl();
    static QString buildMapBaseMapOrthoUrl();
    static QString buildMapOutdooractiveUrl();
};

} // namespace Vantel::Pagora::BL::VariableContainer
