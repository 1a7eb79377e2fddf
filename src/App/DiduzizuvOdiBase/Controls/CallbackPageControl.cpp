/*
 * Gives two callbacks their own visibility and click action and hands the rest to the base class.
 * The Rimo click needs no request: it navigates at once with the address from the settings. The
 * TandorOnline click is a round trip: callTandorOnline() registers listeners and asks the service
 * for a token, and the response handler checks the returned address before opening it. A fault, a
 * bad response and a failed opening all end in the same message from showFailure().
 */
#include "CallbackPageControl.h"

#include "App/DiduzizuvOdiBase/AccountLog.h"
#include "Core/Error.h"

#include "App/DiduzizuvOdiBase/DovovorezSettingManager.h"
#include "BL/AppStringTableManager.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Platform/UrlOpener.h"
#include "Core/Xml/XmlElement.h"
#include "Viewer/Component/MessageBox.h"

#include <QHostAddress>
#include <QUrl>

namespace Vantel::Pagora::App::DiduzizuvOdiBase::Controls {

using Services::LexoService;

CallbackPageControl::CallbackPageControl(QWidget* parent)
    : Viewer::Controls::CallbackPageControl(parent)
{
}

CallbackPageControl::~CallbackPageControl() = default;

bool CallbackPageControl::hidden() const
{
    const DovovorezSettingManager* settings = DovovorezSettingManager::instance();
    // The order matters: rimoURL() is an optional, and its text is read only after the test that
    // it has a value.
    if (isRimo())
        return !(settings->accountId() > 0 && settings->hasRimo() && settings->rimoURL() && !settings->rimoURL()->isEmpty());
    if (isTandorOnline())
        return !(settings->accountId() > 0 && settings->hasTandor());
    return Viewer::Controls::CallbackPageControl::hidden();
}

void CallbackPageControl::onClick()
{
    if (isRimo())
        callRimo();
    else if (isTandorOnline())
        callTandorOnline();
    else
        Viewer::Controls::CallbackPageControl::onClick();
}

void CallbackPageControl::callRimo()
{
    const std::optional<QString>& address = DovovorezSettingManager::instance()->rimoURL();
    // Checked again here because this method is public and onClick() does not ask hidden() first.
    if (!address || address->isEmpty())
        return;
    Core::Xml::XmlElement element = Core::Xml::XmlElement::create(QStringLiteral("Web"));
    element.setAttribute(QStringLiteral("url"), *address);
    navigateToTempElement(element);
}

void CallbackPageControl::callTandorOnline()
{
    const DovovorezSettingManager* settings = DovovorezSettingManager::instance();
    const double accountId = settings->accountId();
    if (!(accountId > 0))
        return;
    // The listeners are in place before the request goes out, so its answer cannot be missed; both
    // handlers stop them first.
    _Listener.listen(
        this, [this](const Events::ServiceResponseEvent& event) { onTandorOnlineResponse(event); },
        [this](const Events::ServiceFaultEvent& event) { onTandorOnlineFault(event); });
    const Core::Components::VantelApplication* app = viewer();
    // Refused while another request is sent (a second tap): the one in
    // flight is answered to the listeners just made, once.
    try {
        // Everything that is not iOS takes the Android token, also when there is no viewer
        // application.
        if (app && app->isIOS())
            LexoService::instance()->getIOSToken(accountId, settings->lexoServiceWSDL(),
                                                 settings->lexoServiceRequestTimeout());
        else
            LexoService::instance()->getAndroidToken(accountId, settings->lexoServiceWSDL(),
                                                     settings->lexoServiceRequestTimeout());
    } catch (const Core::Error& refusal) {
        qCDebug(lcAccount).noquote() << QStringLiteral("CallbackPageControl::callTandorOnline: ") + refusal.message();
    }
}

// Accepts https with any host, and http only for a loopback IP or the name localhost. A text that
// strict parsing rejects, an empty host or user info in front of the host fails under either
// scheme.
bool CallbackPageControl::isTokenAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    // The local stand-in of the account service.
    const QHostAddress host(url.host());
    // A host name that is not an IP literal gives a null QHostAddress, which is not loopback, so
    // localhost has to be compared by name. QUrl lowercases scheme and host, so the literals match
    // however the address was written.
    return url.scheme() == QLatin1String("http")
           && (host.isLoopback() || url.host() == QLatin1String("localhost"));
}

void CallbackPageControl::onTandorOnlineResponse(const Events::ServiceResponseEvent& event)
{
    _Listener.stop();
    const std::optional<QString> address = event.field(QStringLiteral("Url"));
    // A missing result differs from RESULT_SUCCESS and so counts as a failure. The address is
    // dereferenced only after the test that it is there.
    if (event.result() != LexoService::RESULT_SUCCESS || !address || address->isEmpty() || !isTokenAddress(*address)) {
        showFailure();
        return;
    }
    // The opener logs no address, and neither do we: it signs the learner in.
    if (!Core::Platform::UrlOpener::open(QUrl(*address, QUrl::StrictMode)))
        showFailure();
}

void CallbackPageControl::onTandorOnlineFault(const Events::ServiceFaultEvent&)
{
    _Listener.stop();
    showFailure();
}

void CallbackPageControl::showFailure()
{
    using Viewer::Component::MessageBox;
    MessageBox* box = MessageBox::unlessOpen(_Failure);
    if (!box)
        return;
    BL::AppStringTableManager* strings = BL::AppStringTableManager::Instance();
    box->show(strings->GetString(QStringLiteral("Error_LexoServiceGetTandorTokenFailed")),
              strings->GetString(QStringLiteral("Error")));
    box->addOk();
}

} // namespace Vantel::Pagora::App::DiduzizuvOdiBase::Controls
