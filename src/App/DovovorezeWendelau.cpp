#include "DovovorezeWendelau.h"

#include "App/DiduzizuvOdiBase/DovovorezSettingManager.h"
#include "Assets/AppSymbol.h"
#include "BL/SettingManager.h"
#include "BL/VariableContainer/SettingVariableContainer.h"
#include "BuildSettings.h"
#include "Util/Data/LayoutStyle.h"

namespace Vantel::Pagora::App {

DovovorezeWendelau::DovovorezeWendelau(QWidget* parent)
    : DovovorezViewerApp(parent)
{
}

void DovovorezeWendelau::initializeParameters()
{
    _DefaultAppId = DEFAULT_APP_ID;
    Viewer::ViewerBuildParameters parameters = buildParameters();
    parameters._RolePassword = QString::fromUtf8(Vantel::BuildSettings::kEditionRolePassword);
    setBuildParameters(parameters);

    DiduzizuvOdiBase::DovovorezSettingManager* account = DiduzizuvOdiBase::DovovorezSettingManager::instance();
    account->setLexoServiceWSDL(
        _Overrides.accountWsdl.value_or(QString::fromUtf8(Vantel::BuildSettings::kEditionAccountWsdl)));
    account->setLexoServiceRequestTimeout(Vantel::BuildSettings::kEditionAccountTimeoutSeconds);

    BL::SettingManager& settings = BL::SettingManager::instance();
    settings.setServiceWSDL(_Overrides.serviceWsdl.value_or(QString::fromUtf8(Vantel::BuildSettings::kEditionServiceWsdl)));

    auto defaults = std::make_shared<BL::VariableContainer::SettingVariableContainer>();
    defaults->setImageServiceURL(
        _Overrides.imageServiceUrl.value_or(QString::fromUtf8(Vantel::BuildSettings::kEditionImageServiceUrl)));
    defaults->setFontColor(0x333333u);
    defaults->setViewBGColor(0xFFFFFFu);
    defaults->setTitleBGColor(0x0099FFu);
    defaults->setTitleButtonBGColor(0xFFFFFFu);
    defaults->setIconColor(0xFF0000u);
    defaults->setBoxColor(0xFFFFFFu);
    defaults->setBoxAlpha(77);
    defaults->setLayoutStyle(QString(Util::Data::LayoutStyle::METRO));
    settings.setDefaultSettings(defaults);
}

std::optional<QString> DovovorezeWendelau::headerImage() const
{
    return AppSymbol::header;
}

std::optional<double> DovovorezeWendelau::headerHeight() const
{
    return HEADER_HEIGHT;
}

std::optional<uint> DovovorezeWendelau::headerImageBGColor() const
{
    return HEADER_BG_COLOR;
}

} // namespace Vantel::Pagora::App
