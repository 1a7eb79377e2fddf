/*
 * Asks for whatever the content's element leaves open for a login, an app identifier, a role
 * password or both, and passes the result to the viewer. The predicates showIdentifier and
 * showPassword read the element anew on each call and decide the skin state, the Enter handling
 * and the final check alike. Both Enter handlers and the button end in onLoginClick, which
 * combines typed values with those from the element and calls signIn.
 */
#include "LoginControl.h"

#include "Core/Components/SimpleButtonBase.h"
#include "Core/Utils/NumberText.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Viewer/Component/LoadingBox.h"
#include "Viewer/Skins/LoginControlSkin.h"
#include "Viewer/ViewerBase.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"

#include <QLineEdit>
#include <cmath>

namespace Vantel::Pagora::Viewer::Controls {

namespace {

// Attribute text that counts as no value, just like a missing attribute. The comparison is exact,
// so "NULL" would be a value.
const QString NULL_TEXT = QStringLiteral("null");

} // namespace

LoginControl::LoginControl(QWidget* parent)
    : Control(parent)
{
    // A JunctionWrapper therefore shows this control bare, without a ControlWrapper.
    setAllowWrapperBox(false);
    setAllowFullscreen(true);
}

LoginControl::~LoginControl() = default;

Core::Components::Skin* LoginControl::createDefaultSkin()
{
    return new Skins::LoginControlSkin;
}

std::optional<QString> LoginControl::attribute(const QString& name) const
{
    Content* c = content();
    const Core::Xml::XmlElement data = c ? c->data() : Core::Xml::XmlElement();
    // Without a content the element is empty and every attribute reads as missing, which leads to
    // the identifier input alone.
    return data ? data.attribute(name) : std::nullopt;
}

// NaN means no id: the attribute is missing, blank or not a finite number. An id of 0 is a value
// like any other, so callers must test with isnan and not for zero.
double LoginControl::appId() const
{
    const std::optional<QString> text = attribute(QStringLiteral("appId"));
    if (!text || text->trimmed().isEmpty())
        return NaN;
    const double id = Core::Utils::NumberText::toNumber(*text);
    return std::isfinite(id) ? id : NaN;
}

std::optional<QString> LoginControl::appIdentifier() const
{
    const std::optional<QString> text = attribute(QStringLiteral("appIdentifier"));
    return text && *text != NULL_TEXT ? text : std::nullopt;
}

std::optional<QString> LoginControl::rolePassword() const
{
    const std::optional<QString> text = attribute(QStringLiteral("rolePassword"));
    return text && *text != NULL_TEXT ? text : std::nullopt;
}

bool LoginControl::isRolePasswordObligatory() const
{
    const std::optional<QString> text = attribute(QStringLiteral("isRolePasswordObligatory"));
    return text && text->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// An id or an identifier in the element is enough to hide the input. An empty identifier text
// still counts as given.
bool LoginControl::showIdentifier() const
{
    return std::isnan(appId()) && !appIdentifier();
}

// A password in the element always hides the input. Otherwise, with appId "5" the password is
// asked for; with neither id nor identifier it is asked for only when isRolePasswordObligatory is
// "true".
bool LoginControl::showPassword() const
{
    return !rolePassword() && (isRolePasswordObligatory() || !showIdentifier());
}

void LoginControl::initializeControl()
{
    Control::initializeControl();
    // The state depends on the element's attributes, so it has to be worked out again once the
    // control is initialized.
    invalidateSkinState();
}

QString LoginControl::getCurrentSkinState() const
{
    // The combined case must come first, since showIdentifier alone holds there too.
    if (showIdentifier() && showPassword())
        return STATE_IDENTIFIER_AND_PASSWORD;
    if (showIdentifier())
        return STATE_IDENTIFIER;
    return STATE_PASSWORD;
}

QLineEdit* LoginControl::identifierInput() const
{
    // The cast is needed because skin() is not callable on a const object. A part that is missing
    // or is no QLineEdit gives null, which typed() reads as empty text.
    Core::Components::Skin* s = const_cast<LoginControl*>(this)->skin();
    return s ? qobject_cast<QLineEdit*>(s->part(QStringLiteral("tiAppIdentifier"))) : nullptr;
}

QLineEdit* LoginControl::passwordInput() const
{
    Core::Components::Skin* s = const_cast<LoginControl*>(this)->skin();
    return s ? qobject_cast<QLineEdit*>(s->part(QStringLiteral("tiRolePassword"))) : nullptr;
}

QString LoginControl::typed(QLineEdit* input) const
{
    return input ? input->text() : QString();
}

void LoginControl::partsAttached()
{
    QLineEdit* identifier = identifierInput();
    QLineEdit* password = passwordInput();
    if (identifier) {
        identifier->setMaxLength(MAX_CHARS);
        // The two inputs share one line: the upper one draws no bottom border.
        if (showPassword())
            identifier->setProperty("borderBottomVisible", false);
        connect(identifier, &QLineEdit::returnPressed, this, &LoginControl::onAppIdentifierEnter);
    }
    if (password) {
        password->setMaxLength(MAX_CHARS);
        connect(password, &QLineEdit::returnPressed, this, &LoginControl::onRolePasswordEnter);
    }
    if (Core::Components::Skin* s = skin())
        if (auto* button = qobject_cast<Core::Components::SimpleButtonBase*>(s->part(QStringLiteral("btnLogin"))))
            connect(button, &Core::Components::SimpleButtonBase::clicked, this, &LoginControl::onLoginClick);
}

// Enter on an empty input does nothing. With the identifier filled and a shown password still
// empty, the focus moves on to the password; otherwise the login starts. onRolePasswordEnter
// mirrors this in the other direction.
void LoginControl::onAppIdentifierEnter()
{
    if (typed(identifierInput()).isEmpty())
        return;
    if (showPassword() && typed(passwordInput()).isEmpty()) {
        if (QLineEdit* password = passwordInput())
            password->setFocus(Qt::TabFocusReason);
        return;
    }
    onLoginClick();
}

void LoginControl::onRolePasswordEnter()
{
    if (typed(passwordInput()).isEmpty())
        return;
    if (showIdentifier() && typed(identifierInput()).isEmpty()) {
        if (QLineEdit* identifier = identifierInput())
            identifier->setFocus(Qt::TabFocusReason);
        return;
    }
    onLoginClick();
}

void LoginControl::onLoginClick()
{
    const bool identifierShown = showIdentifier();
    const bool passwordShown = showPassword();
    const QString identifier = typed(identifierInput());
    const QString password = typed(passwordInput());
    // The button gets here without passing the Enter handlers, so the shown inputs are checked
    // again. A hidden input is never required.
    if ((identifierShown && identifier.isEmpty()) || (passwordShown && password.isEmpty()))
        return;
    // A shown input supplies its typed text, a hidden one the element's value. With appId "5", no
    // identifier and "abc" typed as password, the call is signIn(5, none, "abc").
    signIn(appId(), identifierShown ? std::optional<QString>(identifier) : appIdentifier(),
           passwordShown ? std::optional<QString>(password) : rolePassword());
}

void LoginControl::signIn(double appId, const std::optional<QString>& appIdentifier,
                          const std::optional<QString>& rolePassword)
{
    // Without a viewer instance the login request is dropped silently.
    if (ViewerBase* viewer = ViewerBase::instance())
        viewer->initializeLogin(appId, appIdentifier, rolePassword);
}

} // namespace Vantel::Pagora::Viewer::Controls
