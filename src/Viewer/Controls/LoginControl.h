#pragma once

#include "Control.h"

#include <optional>

class QLineEdit;

namespace Vantel::Pagora::Viewer::Controls {

// The viewer's content control of the element `Login`: the form with which a
// user opens an app of the content platform by typing its app identifier,
// its role password or both, and which then starts the viewer's sign-in
// (ViewerBase::initializeLogin). The form asks only for what its content does
// not give. It is the default of builds without the driving-school edition,
// which registers a login control of its own under the same short name.
//
// The attributes: appId (a number; none when absent or no number),
// appIdentifier and rolePassword (none when absent or "null"),
// isRolePasswordObligatory ("true" without regard to case). Derived, on
// every use:
//   showIdentifier  neither an app id nor an app identifier is given;
//   showPassword    no role password is given, and the password is
//                   obligatory or showIdentifier does not hold.
// Skin state: "identifierAndPassword", else "identifier" when
// showIdentifier, else "password".
//
// Skin parts (Skins::LoginControlSkin): the text inputs "tiAppIdentifier" and
// "tiRolePassword" and the button "btnLogin". Nothing typed is ever logged.
class LoginControl : public Control
{
    Q_OBJECT
public:
    static inline const QString STATE_IDENTIFIER = QStringLiteral("identifier");
    static inline const QString STATE_PASSWORD = QStringLiteral("password");
    static inline const QString STATE_IDENTIFIER_AND_PASSWORD = QStringLiteral("identifierAndPassword");
    // The most characters either input takes.
    static constexpr int MAX_CHARS = 200;

    explicit LoginControl(QWidget* parent = nullptr);
    ~LoginControl() override;

    // Asks for the skin state to be evaluated again.
    void initializeControl() override;
    QString getCurrentSkinState() const override;

    double appId() const;
    std::optional<QString> appIdentifier() const;
    std::optional<QString> rolePassword() const;
    bool isRolePasswordObligatory() const;
    bool showIdentifier() const;
    bool showPassword() const;

    // The Enter key in the identifier input, in the password input, and the
    // login button.
    void onAppIdentifierEnter();
    void onRolePasswordEnter();
    void onLoginClick();

    QLineEdit* identifierInput() const;
    QLineEdit* passwordInput() const;

protected:
    Core::Components::Skin* createDefaultSkin() override;
    void partsAttached() override;
    // Starts the sign-in; the running viewer's initializeLogin.
    virtual void signIn(double appId, const std::optional<QString>& appIdentifier,
                        const std::optional<QString>& rolePassword);

private:
    std::optional<QString> attribute(const QString& name) const;
    QString typed(QLineEdit* input) const;
};

} // namespace Vantel::Pagora::Viewer::Controls
