/*
 * Signs the learner in through two asynchronous steps, authentication and then the loading of the
 * school's settings, and navigates away when both are done. onLoginClick() checks the input and
 * sends the request; onAuthenticateResponse() stores the ids in the shared setting manager and
 * starts the second step, whose signal leads to onDrivingSchoolAppSettingsLoaded(). Any other
 * answer, or a fault, goes through refused(). Login, password and error are optionals whose
 * setters emit only on a real change, and the input fields follow those signals.
 */
#include "LoginControl.h"

#include "App/DiduzizuvOdiBase/AccountLog.h"
#include "App/DiduzizuvOdiBase/Data/SharedData.h"
#include "App/DiduzizuvOdiBase/DovovorezSettingManager.h"
#include "LoginControlSkin.h"
#include "BL/AppStringTableManager.h"
#include "Core/Components/Button.h"
#include "Core/Error.h"
#include "Core/Utils/NumberText.h"
#include "Util/Lib/StringUtil.h"
#include "ServiceAccess/Transfer/Objects/Content.h"

#include <QLabel>
#include <QLineEdit>

namespace Vantel::Pagora::App::DiduzizuvOdiBase::Controls {

using Core::Utils::NumberText;
using Util::Lib::StringUtil;
using Services::LexoService;

LoginControl::LoginControl(QWidget* parent)
    : Control(parent)
{
    setAllowWrapperBox(false);
    setAllowFullscreen(true);
}

LoginControl::~LoginControl()
{
    // Qt would cut this connection only in the QObject destructor, after this class's members are
    // gone; here it ends while they still exist. Disconnecting one that was never made does no
    // harm.
    QObject::disconnect(_SettingsLoaded);
}

Core::Components::Skin* LoginControl::createDefaultSkin()
{
    return new LoginControlSkin;
}

void LoginControl::initializeControl()
{
    Control::initializeControl();
    const Content* content = this->content();
    if (!content)
        return;
    const Core::Xml::XmlElement data = content->data();
    // Presets both inputs from the element's attributes through the matching setter. The literal
    // text "null" counts as no value, so it never shows up in the form.
    for (const auto& [name, setter] : {std::pair{QStringLiteral("login"), &LoginControl::setLogin},
                                       std::pair{QStringLiteral("password"), &LoginControl::setPassword}}) {
        const std::optional<QString> value = data.attribute(name);
        if (value && *value != QLatin1String("null"))
            (this->*setter)(*value);
    }
}

void LoginControl::partsAttached()
{
    Core::Components::Skin* skin = this->skin();
    _TiLogin = qobject_cast<QLineEdit*>(skin->part(QStringLiteral("tiLogin")));
    _TiPassword = qobject_cast<QLineEdit*>(skin->part(QStringLiteral("tiPassword")));
    _BtnLogin = qobject_cast<Core::Components::Button*>(skin->part(QStringLiteral("btnLogin")));
    // Thrown before any signal is connected, so a skin without these parts leaves nothing half
    // wired. The error label is optional and is tested separately below.
    if (!_TiLogin || !_TiPassword || !_BtnLogin)
        throw Core::Error(QStringLiteral("LoginControl: the skin lacks a required part (tiLogin, tiPassword, btnLogin)"));
    auto* lblError = qobject_cast<QLabel*>(skin->part(QStringLiteral("lblError")));

    // Both ways: typing changes the properties, the properties' changes show.
    _TiLogin->setText(loginText());
    _TiPassword->setText(passwordText());
    // textEdited is emitted for the user's typing but not for setText(), so a change coming from
    // the property does not run back into the setter.
    connect(_TiLogin, &QLineEdit::textEdited, this, [this](const QString& text) { setLogin(text); });
    connect(_TiPassword, &QLineEdit::textEdited, this, [this](const QString& text) { setPassword(text); });
    // The input is the context object, so the connection ends with it. The comparison inside skips
    // the echo of the user's own typing: setText() would move the cursor to the end in the middle
    // of an edit.
    connect(this, &LoginControl::loginChanged, _TiLogin, [this] {
        if (_TiLogin->text() != loginText())
            _TiLogin->setText(loginText());
    });
    connect(this, &LoginControl::passwordChanged, _TiPassword, [this] {
        if (_TiPassword->text() != passwordText())
            _TiPassword->setText(passwordText());
    });
    connect(_TiLogin, &QLineEdit::returnPressed, this, [this] { onLoginEnter(); });
    connect(_TiPassword, &QLineEdit::returnPressed, this, [this] { onPasswordEnter(); });
    connect(_BtnLogin, &Core::Components::Button::clicked, this, [this] { onLoginClick(); });
    if (lblError) {
        lblError->setText(errorText());
        connect(this, &LoginControl::errorChanged, lblError, [this, lblError] { lblError->setText(errorText()); });
    }
}

void LoginControl::setLogin(const std::optional<QString>& value)
{
    // No value and an empty text are different here, so going from one to the other emits the
    // signal although the input shows the same; hasLogin() is false for both.
    if (_Login == value)
        return;
    _Login = value;
    Q_EMIT loginChanged();
}

bool LoginControl::hasLogin() const
{
    return !StringUtil::IsNullOrEmpty(_Login);
}

void LoginControl::setPassword(const std::optional<QString>& value)
{
    if (_Password == value)
        return;
    _Password = value;
    Q_EMIT passwordChanged();
}

bool LoginControl::hasPassword() const
{
    return !StringUtil::IsNullOrEmpty(_Password);
}

void LoginControl::setError(const std::optional<QString>& value)
{
    if (_Error == value)
        return;
    _Error = value;
    Q_EMIT errorChanged();
}

void LoginControl::setErrorKey(const QString& key)
{
    setError(BL::AppStringTableManager::Instance()->GetString(key));
}

void LoginControl::onLoginEnter()
{
    // Enter with an empty login does nothing, even when a password is there. The messages about
    // missing input come from onLoginClick(), which Enter reaches only when both are filled.
    if (hasLogin() && hasPassword())
        onLoginClick();
    else if (hasLogin() && _TiPassword)
        _TiPassword->setFocus(Qt::OtherFocusReason);
}

void LoginControl::onPasswordEnter()
{
    if (hasLogin() && hasPassword())
        onLoginClick();
    else if (hasPassword() && _TiLogin)
        _TiLogin->setFocus(Qt::OtherFocusReason);
}

void LoginControl::onLoginClick()
{
    // Both missing has its own message, so it is tested before the single cases. Past the three
    // tests both optionals hold a non-empty text.
    if (!hasLogin() && !hasPassword()) {
        setErrorKey(QStringLiteral("Error_LexoServiceLoginAndPasswordMissing"));
        return;
    }
    if (!hasLogin()) {
        setErrorKey(QStringLiteral("Error_LexoServiceLoginMissing"));
        return;
    }
    if (!hasPassword()) {
        setErrorKey(QStringLiteral("Error_LexoServicePasswordMissing"));
        return;
    }
    // Enabled again by the two answer handlers and not by the catch below, because the request in
    // flight still has its answer to come.
    if (_BtnLogin)
        _BtnLogin->setEnabled(false);
    // Takes away the message of an earlier attempt while the new one runs.
    setError(QString());
    const DovovorezSettingManager* settings = DovovorezSettingManager::instance();
    _Listener.listen(
        this, [this](const Events::ServiceResponseEvent& event) { onAuthenticateResponse(event); },
        [this](const Events::ServiceFaultEvent& event) { onAuthenticateFault(event); });
    // Refused while another request is sent (Enter during a sign-in): the
    // one in flight is answered to the listeners just made, once, and the
    // form stays as it is.
    try {
        LexoService::instance()->authenticate(_Login, _Password, settings->lexoServiceWSDL(),
                                              settings->lexoServiceRequestTimeout());
    } catch (const Core::Error& refusal) {
        qCDebug(lcAccount).noquote() << QStringLiteral("LoginControl::onLoginClick: ") + refusal.message();
    }
}

// The login is remembered and stays in the input, while the password is dropped from the store and
// the form. hasPassword() is then false, so Enter in the login input moves to the password instead
// of signing in again.
void LoginControl::refused(const QString& key)
{
    Data::SharedData::setLogin(_Login);
    Data::SharedData::setPassword(std::nullopt);
    setPassword(std::nullopt);
    setErrorKey(key);
}

void LoginControl::onAuthenticateResponse(const Events::ServiceResponseEvent& event)
{
    _Listener.stop();
    if (_BtnLogin)
        _BtnLogin->setEnabled(true);
    DovovorezSettingManager* settings = DovovorezSettingManager::instance();
    // Runs for a refusal as well as a success, and before the new ids are set, so that they go
    // into a state already reset.
    settings->resetData();
    const std::optional<QString> result = event.result();
    if (result == LexoService::RESULT_SUCCESS) {
        Data::SharedData::setLogin(_Login);
        Data::SharedData::setPassword(_Password);
        // Has to follow the line that stores _Password, or an empty value would be stored.
        setPassword(std::nullopt);
        const QString accountId = event.field(QStringLiteral("AccountId")).value_or(QString());
        const QString schoolId = event.field(QStringLiteral("DrivingSchoolId")).value_or(QString());
        qCDebug(lcAccount).noquote() << QStringLiteral("LoginControl::onAuthenticateResponse: Login=\"%1\" AccountId=\"%2\" DrivingSchoolId=\"%3\"")
                                            .arg(Data::SharedData::login().value_or(QStringLiteral("null")), accountId, schoolId);
        settings->setAccountId(NumberText::toNumber(accountId));
        settings->setDrivingSchoolId(NumberText::toNumber(schoolId));
        // After a repeated sign-in a leftover connection would run the handler twice, so the old
        // one goes first. The new one is made before the load starts, so that a signal sent during
        // the call is heard too.
        QObject::disconnect(_SettingsLoaded);
        _SettingsLoaded = connect(settings, &DovovorezSettingManager::drivingSchoolAppSettingsLoaded, this,
                                  [this] { onDrivingSchoolAppSettingsLoaded(); });
        settings->loadDrivingSchoolAppSettings();
        return;
    }
    // An unknown result code, or an answer without one, matches none of these and gets the general
    // failure message.
    if (result == LexoService::RESULT_LOGININVALID)
        refused(QStringLiteral("Error_LexoServiceLoginInvalid"));
    else if (result == LexoService::RESULT_LOGINEXPIRED)
        refused(QStringLiteral("Error_LexoServiceLoginExpired"));
    else if (result == LexoService::RESULT_LOGINLOCKED)
        refused(QStringLiteral("Error_LexoServiceLoginLocked"));
    else
        refused(QStringLiteral("Error_LexoServiceLoginFailed"));
}

void LoginControl::onAuthenticateFault(const Events::ServiceFaultEvent&)
{
    _Listener.stop();
    if (_BtnLogin)
        _BtnLogin->setEnabled(true);
    // A fault carries no result to tell cases apart, so it is treated like an unknown refusal.
    DovovorezSettingManager::instance()->resetData();
    refused(QStringLiteral("Error_LexoServiceLoginFailed"));
}

void LoginControl::onDrivingSchoolAppSettingsLoaded()
{
    // The handler works once per sign-in; a later load of the settings must not navigate away from
    // this form again.
    QObject::disconnect(_SettingsLoaded);
    const double appId = DovovorezSettingManager::instance()->appId();
    // An appId of 12 opens app 12; 0, a negative number or NaN goes to the content with
    // parentId().
    if (appId > 0)
        navigateToApp(appId);
    else
        navigateToContent(parentId());
}

} // namespace Vantel::Pagora::App::DiduzizuvOdiBase::Controls
