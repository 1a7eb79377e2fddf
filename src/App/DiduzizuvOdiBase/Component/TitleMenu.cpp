/*
 * Offers either the login or the logoff entry, by opposite tests of the same accountId, so calling
 * both methods adds one entry.
 */
#include "TitleMenu.h"

#include "App/DiduzizuvOdiBase/DovovorezSettingManager.h"
#include "BL/AppStringTableManager.h"

namespace Vantel::Pagora::App::DiduzizuvOdiBase::Component {

TitleMenu::TitleMenu(QWidget* parent)
    : Viewer::Component::TitleMenu(parent)
{
}

void TitleMenu::addLoginEntry()
{
    // The negated comparison also counts a NaN id as signed out, which accountId <= 0 would not.
    if (!(DovovorezSettingManager::instance()->accountId() > 0))
        addEntry(BL::AppStringTableManager::Instance()->GetString(QStringLiteral("Menu_Login")), &TitleMenu::onLoginClick);
}

void TitleMenu::addLogoffEntry()
{
    if (DovovorezSettingManager::instance()->accountId() > 0)
        addEntry(BL::AppStringTableManager::Instance()->GetString(QStringLiteral("Menu_Logoff")), &TitleMenu::onLogoffClick);
}

} // namespace Vantel::Pagora::App::DiduzizuvOdiBase::Component
