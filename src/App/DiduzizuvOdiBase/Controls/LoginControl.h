#pragma once

#include "App/DiduzizuvOdiBase/Services/LexoService.h"
#include "Viewer/Controls/Control.h"

#include "Core/Components/Button.h"

#include <QLineEdit>
#include <QPointer>
#include <optional>

namespace Vantel::Pagora::App::DiduzizuvOdiBase::Controls {

// The edition's login form (element Login): the learner's login and
// password of the driving school's account service. It signs in there,
// remembers the login (and after a success the password, in the protected
// store), loads the school's settings and then opens the school's app or
// goes back to the page it was opened from. Every refusal and failure keeps
// the login, empties the password input, removes the stored password and
// shows one message of the string table; the button is disabled while the
// sign-in runs. Enter in the login input moves the focus to the password
// input (or signs in when both are there), Enter in the password input the
// other way round. Its skin is LoginControlSkin, with the parts tiLogin,
// tiPassword and btnLogin (all required) and lblError.
class LoginControl : public Viewer::Controls::Control
{
    Q_OBJECT
    Q_PROPERTY(QString login READ loginText WRITE setLoginText NOTIFY loginChanged)
    Q_PROPERTY(bool hasLogin READ hasLogin NOTIFY loginChanged)
    Q_PROPERTY(QString password READ passwordText WRITE setPasswordText NOTIFY passwordChanged)
    Q_PROPERTY(bool hasPassword READ hasPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorChanged)
public:
    explicit LoginControl(QWidget* parent = nullptr);
    ~LoginControl() override;

    void initializeControl() override;

    const std::optional<QString>& login() const { return _Login; }
    void setLogin(const std::optional<QString>& value);
    bool hasLogin() const;
    const std::optional<QString>& password() const { return _Password; }
    void setPassword(const std::optional<QString>& value);
    bool hasPassword() const;
    const std::optional<QString>& error() const { return _Error; }
    void setError(const std::optional<QString>& value);
    bool hasError() const { return _Error && !_Error->isEmpty(); }

    // Called by the skin.
    void onLoginEnter();
    void onPasswordEnter();
    void onLoginClick();

    // The skin's parts (null before the skin exists).
    QLineEdit* loginInput() const { return _TiLogin; }
    QLineEdit* passwordInput() const { return _TiPassword; }
    Core::Components::Button* loginButton() const { return _BtnLogin; }

Q_SIGNALS:
    void loginChanged();
    void passwordChanged();
    void errorChanged();

protected:
    void onAuthenticateResponse(const Events::ServiceResponseEvent& event);
    void onAuthenticateFault(const Events::ServiceFaultEvent& event);
    void onDrivingSchoolAppSettingsLoaded();

    Core::Components::Skin* createDefaultSkin() override;
    void partsAttached() override;

private:
    QString loginText() const { return _Login.value_or(QString()); }
    void setLoginText(const QString& value) { setLogin(value); }
    QString passwordText() const { return _Password.value_or(QString()); }
    void setPasswordText(const QString& value) { setPassword(value); }
    QString errorText() const { return _Error.value_or(QString()); }
    void setErrorKey(const QString& key);
    void refused(const QString& key);

    std::optional<QString> _Login;
    std::optional<QString> _Password;
    std::optional<QString> _Error;
    QPointer<QLineEdit> _TiLogin;
    QPointer<QLineEdit> _TiPassword;
    QPointer<Core::Components::Button> _BtnLogin;
    Services::LexoService::Listener _Listener;
    QMetaObject::Connection _SettingsLoaded;
};

} // namespace Vantel::Pagora::App::DiduzizuvOdiBase::Controls
