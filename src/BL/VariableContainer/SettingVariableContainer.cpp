/*
 * Turns the macro list of settings into the field table that the base class works on, and supplies
 * the defaults that come from the build settings. The constructor hands that table to the base,
 * which fills in the default values, and clone builds on the base's getClone through newInstance.
 */
#include "SettingVariableContainer.h"

#include "BuildSettings.h"
#include "Util/Data/LayoutStyle.h"

namespace Vantel::Pagora::BL::VariableContainer {

SettingVariableContainer::SettingVariableContainer()
    : VariableContainerBase(settingFields())
{
}

const VariableContainerBase::FieldList& SettingVariableContainer::settingFields()
{
    // One static table for all instances: the base keeps a pointer to it, and getCopy compares
    // those pointers. The row showBackButton, for example, becomes a Boolean field whose value
    // holds the bool true. Naming the variant's type in place puts a QString default into the
    // optional text alternative.
    static const FieldList fields = {
#define VANTEL_SETTING_FIELD(name, Name, type, defaultValue) \
    Field{QLatin1StringView(#name), FieldType::type, \
          Value(std::in_place_type<VANTEL_SETTING_TYPE_##type>, defaultValue)},
        VANTEL_SETTING_VARIABLES(VANTEL_SETTING_FIELD)
#undef VANTEL_SETTING_FIELD
    };
    return fields;
}

SettingVariableContainer SettingVariableContainer::clone() const
{
    std::unique_ptr<VariableContainerBase> made = getClone();
    // The cast holds because newInstance makes this class. The values are moved out, as the
    // temporary container dies here.
    return std::move(static_cast<SettingVariableContainer&>(*made));
}

std::unique_ptr<VariableContainerBase> SettingVariableContainer::newInstance() const
{
    return std::make_unique<SettingVariableContainer>();
}

QString SettingVariableContainer::buildMapBingKey()
{
    return QString::fromUtf8(Vantel::BuildSettings::kMapBingKey);
}

QString SettingVariableContainer::buildMapBaseMapUrl()
{
    return QString::fromUtf8(Vantel::BuildSettings::kMapBaseMapUrl);
}

QString SettingVariableContainer::buildMapBaseMapOrthoUrl()
{
    return QString::fromUtf8(Vantel::BuildSettings::kMapBaseMapOrthoUrl);
}

QString SettingVariableContainer::buildMapOutdooractiveUrl()
{
    return QString::fromUtf8(Vantel::BuildSettings::kMapOutdooractiveUrl);
}

} // namespace Vantel::Pagora::BL::VariableContainer
