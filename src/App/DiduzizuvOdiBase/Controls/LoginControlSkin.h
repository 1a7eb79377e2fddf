#pragma once

#include "Core/Components/Skin.h"

class QLabel;
class QLineEdit;

namespace Vantel::Core::Components {
class Button;
}

namespace Vantel::Pagora::App::DiduzizuvOdiBase::Controls {

// The look of the edition's login form: a key symbol on its round ground
// (iconKey, iconKeyBG), the login and the password input one above the other
// (tiLogin, tiPassword; the line between them drawn once), the button
// "Login_Submit" (btnLogin) and the message (lblError), centred on the page.
class LoginControlSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    static constexpr double INPUT_WIDTH = 320;
    static constexpr double INPUT_HEIGHT = 44;
    static constexpr double FONT_SIZE = 20;
    static constexpr double ICON_SIZE = 96;
    static constexpr double GAP = 16;

    explicit LoginControlSkin(QWidget* parent = nullptr);

    QLineEdit* tiLogin() const { return _TiLogin; }
    QLineEdit* tiPassword() const { return _TiPassword; }
    Core::Components::Button* btnLogin() const { return _BtnLogin; }
    QLabel* lblError() const { return _LblError; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void attached() override;

private:
    void layoutParts();

    QWidget* _IconKeyBG;
    QWidget* _IconKey;
    QLineEdit* _TiLogin;
    QLineEdit* _TiPassword;
    Core::Components::Button* _BtnLogin;
    QLabel* _LblError;
};

} // namespace Vantel::Pagora::App::DiduzizuvOdiBase::Controls
