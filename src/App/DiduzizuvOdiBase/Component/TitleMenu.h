#pragma once

#include "Viewer/Component/TitleMenu.h"

namespace Vantel::Pagora::App::DiduzizuvOdiBase::Component {

// The edition's title menu: exactly one of "Menu_Login" (nobody signed in to
// the account service) and "Menu_Logoff" (a learner signed in, accountId
// above 0). The role system's settings and the role password play no part.
// Registered under "TitleMenu" in place of the viewer's.
class TitleMenu : public Viewer::Component::TitleMenu
{
    Q_OBJECT
public:
    explicit TitleMenu(QWidget* parent = nullptr);

    void addLoginEntry() override;
    void addLogoffEntry() override;
};

} // namespace Vantel::Pagora::App::DiduzizuvOdiBase::Component
