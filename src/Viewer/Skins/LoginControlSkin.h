#pragma once

#include "Core/Components/Skin.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace Vantel::Core::Components {
class Button;
}

namespace Vantel::Pagora::Viewer::Skins {

class SymbolDisplay;

// The look of Controls::LoginControl (the viewer's): a centred column with
// the key picture on its background ("iconKeyBG", "iconKey"), the captions
// "lblAppIdentifier" ("Login_AppIdentifier") and "lblRolePassword"
// ("Login_RolePassword") above their inputs on filled rectangles
// ("rectAppIdentifier", "rectRolePassword"), an inner column ("grpInputs")
// in which the inputs of the state stand after a spacer, the login button
// "btnLogin" ("Login_Submit") and a footer group ("footer"):
//   "identifier"             tiAppIdentifier
//   "password"               tiRolePassword (masked)
//   "identifierAndPassword"  tiAppIdentifier above tiRolePassword
class LoginControlSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    static constexpr double COLUMN_WIDTH = 320;
    static constexpr double INPUT_HEIGHT = 40;
    static constexpr double FONT_SIZE = 18;
    static constexpr double KEY_SIZE = 96;
    static constexpr double GAP = 8;

    explicit LoginControlSkin(QWidget* parent = nullptr);

    QStringList states() const override;
    // Whether the state shows the identifier input, the password input.
    static bool showsIdentifier(const QString& state);
    static bool showsPassword(const QString& state);

    QLineEdit* tiAppIdentifier() const { return _Identifier; }
    QLineEdit* tiRolePassword() const { return _Password; }
    Core::Components::Button* btnLogin() const { return _Login; }

protected:
    void applyState(const QString& state) override;

private:
    QWidget* _Column;
    QWidget* _KeyBackground;
    SymbolDisplay* _Key;
    QLabel* _IdentifierCaption;
    QLabel* _PasswordCaption;
    QWidget* _IdentifierRect;
    QWidget* _PasswordRect;
    QWidget* _Inputs;
    QLineEdit* _Identifier;
    QLineEdit* _Password;
    Core::Components::Button* _Login;
    QWidget* _Footer;
};

} // namespace Vantel::Pagora::Viewer::Skins
