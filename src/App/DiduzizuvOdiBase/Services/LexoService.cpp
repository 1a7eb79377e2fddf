#include "LexoService.h"

#include "App/DiduzizuvOdiBase/AccountLog.h"
#include "BuildSettings.h"
#include "Core/Error.h"
#include "Core/EventGuard.h"
#include "Core/Utils/NumberText.h"
#include "Util/Lib/StringUtil.h"
#include "Core/Version.h"
#include "ServiceAccess/Soap/SoapClient.h"

#include <cmath>

Q_LOGGING_CATEGORY(lcAccount, "pagora.account", QtInfoMsg)

namespace Vantel::Pagora::App::DiduzizuvOdiBase::Services {

using ServiceAccess::Soap::SoapClient;
using ServiceAccess::Soap::SoapFault;
using ServiceAccess::Soap::SoapResult;

namespace {
const QString kSeparator = QStringLiteral("=============================");
const QString kPassword = QStringLiteral("Password");
} // namespace

// One request: its name and its fields, sent as the operation's arguments.
struct LexoService::Request
{
    QString name;
    QList<std::pair<QString, QString>> data;

    // "Name: value" pairs joined by single blanks; the password's pair is
    // never part of it.
    QString toDataString() const
    {
        QStringList pairs;
        for (const auto& [key, value] : data)
            if (key != kPassword)
                pairs << key + QStringLiteral(": ") + value;
        return pairs.join(QLatin1Char(' '));
    }
};

LexoService::LexoService()
    : _WebService(new SoapClient(this))
    , _ApplicationKey(QString::fromUtf8(BuildSettings::kEditionAccountApplicationKey))
{
    qRegisterMetaType<Events::ServiceResponseEvent>();
    qRegisterMetaType<Events::ServiceFaultEvent>();
    _WebService->setMaxAnswerBytes(BuildSettings::kSoapAccountAnswerMaxBytes);
    connect(_WebService, &SoapClient::loaded, this, Core::EventGuard::wrap("LexoService::onLoaded", [this] { onLoaded(); }));
    connect(_WebService, &SoapClient::result, this,
            Core::EventGuard::wrap("LexoService::onResult",
                                   [this](quint64 id, const SoapResult& result) { onResult(id, result); }));
    connect(_WebService, &SoapClient::fault, this,
            Core::EventGuard::wrap("LexoService::onFault",
                                   [this](quint64 id, const SoapFault& fault) { onFault(id, fault); }));
}

LexoService::~LexoService() = default;

void LexoService::authenticate(const std::optional<QString>& login, const std::optional<QString>& password,
                               const std::optional<QString>& wsdl, double timeout)
{
    if (Util::Lib::StringUtil::IsNullOrEmpty(login) || Util::Lib::StringUtil::IsNullOrEmpty(password))
        throw Core::Error(QStringLiteral("LexoService::authenticate: login or password is null or empty!"));
    auto request = std::make_shared<Request>();
    request->name = QStringLiteral("Authenticate");
    request->data = {{QStringLiteral("Login"), *login},
                     {kPassword, *password},
                     {QStringLiteral("ApplicationKey"), _ApplicationKey},
                     {QStringLiteral("ApplicationVersion"), Core::Version::VersionString}};
    processRequest(request, wsdl, timeout);
}

void LexoService::getDrivingSchoolAppSettings(const std::optional<QString>& wsdl, double timeout)
{
    auto request = std::make_shared<Request>();
    request->name = QStringLiteral("GetDrivingSchoolAppSettings");
    processRequest(request, wsdl, timeout);
}

void LexoService::getAndroidToken(double accountId, const std::optional<QString>& wsdl, double timeout)
{
    if (!(accountId > 0) || !std::isfinite(accountId))
        throw Core::Error(QStringLiteral("LexoService::getAndroidToken: account id is invalid!"));
    auto request = std::make_shared<Request>();
    request->name = QStringLiteral("GetTokenRequest");
    request->data = {{QStringLiteral("AccountId"), Core::Utils::NumberText::toText(accountId)},
                     {QStringLiteral("Key"), TOKEN_KEY_ANDROID}};
    processRequest(request, wsdl, timeout);
}

void LexoService::getIOSToken(double accountId, const std::optional<QString>& wsdl, double timeout)
{
    if (!(accountId > 0) || !std::isfinite(accountId))
        throw Core::Error(QStringLiteral("LexoService::getIOSToken: account id is invalid!"));
    auto request = std::make_shared<Request>();
    request->name = QStringLiteral("GetTokenRequest");
    request->data = {{QStringLiteral("AccountId"), Core::Utils::NumberText::toText(accountId)},
                     {QStringLiteral("Key"), TOKEN_KEY_IOS}};
    processRequest(request, wsdl, timeout);
}

void LexoService::processRequest(const std::shared_ptr<Request>& request, const std::optional<QString>& wsdl,
                                 double timeout)
{
    if (_WebServiceState == SERVICE_SENDING)
        throw Core::Error(QStringLiteral("LexoService::processXmlRequest: There is already an active request!"));
    _PendingRequest.reset();
    if (_WebServiceState != SERVICE_LOADED) {
        _PendingRequest = request;
        loadWebService(wsdl, timeout);
        return;
    }
    send(request);
}

void LexoService::send(const std::shared_ptr<Request>& request)
{
    QString operation;
    if (request->name == QLatin1String("Authenticate"))
        operation = QStringLiteral("Authenticate");
    else if (request->name == QLatin1String("GetDrivingSchoolAppSettings"))
        operation = QStringLiteral("GetDrivingSchoolAppSettings");
    else if (request->name == QLatin1String("GetTokenRequest"))
        operation = QStringLiteral("GetToken");
    else
        throw Core::Error(QStringLiteral("LexoService::processXmlRequest: ") + request->name
                          + QStringLiteral("-Request is unknown!"));
    _WebServiceState = SERVICE_SENDING;
    // The fields go into the envelope as arguments, written by the SOAP
    // client's XML writer: nothing in a login or password can change the
    // request's structure.
    _CallId = _WebService->call(operation, request->data);
    qCDebug(lcAccount).noquote() << kSeparator;
    qCDebug(lcAccount).noquote() << QStringLiteral("LexoService::") + request->name + QStringLiteral("-Request: ")
                                        + request->toDataString();
}

void LexoService::loadWebService(const std::optional<QString>& wsdl, double timeout)
{
    if (_WebServiceState != SERVICE_NOTLOADED)
        return;
    qCDebug(lcAccount).noquote() << QStringLiteral("LexoService::loadWebService: WSDL=")
                                        + wsdl.value_or(QStringLiteral("null")) + QStringLiteral("; TimeOut=")
                                        + Core::Utils::NumberText::toText(timeout);
    _WebServiceState = SERVICE_LOADING;
    _WebService->setWsdl(wsdl.value_or(QString()));
    _WebService->setRequestTimeout(timeout);
    _WebService->loadWsdl();
}

void LexoService::onLoaded()
{
    if (_WebServiceState != SERVICE_LOADING)
        return;
    _WebServiceState = SERVICE_LOADED;
    if (const std::shared_ptr<Request> pending = std::exchange(_PendingRequest, nullptr))
        send(pending);
}

void LexoService::onResult(quint64 callId, const SoapResult& result)
{
    if (callId != _CallId || _WebServiceState != SERVICE_SENDING)
        return;
    _WebServiceState = SERVICE_LOADED;
    const Events::ServiceResponseEvent event(result);
    qCDebug(lcAccount).noquote() << QStringLiteral("LexoService::Result: ") + event.result().value_or(QStringLiteral("null"));
    qCDebug(lcAccount).noquote() << kSeparator;
    Q_EMIT serviceResponse(event);
}

void LexoService::onFault(quint64 callId, const SoapFault& fault)
{
    // The load's fault (id 0) counts while loading, a call's while it is sent.
    const bool current = (callId == 0 && _WebServiceState == SERVICE_LOADING)
                         || (callId != 0 && callId == _CallId && _WebServiceState == SERVICE_SENDING);
    if (!current)
        return;
    _WebServiceState = SERVICE_NOTLOADED;
    QString error;
    if (!fault.faultString.isEmpty())
        error = fault.faultString;
    else if (!fault.message.isEmpty())
        error = fault.message;
    qCDebug(lcAccount).noquote() << QStringLiteral("LexoService::Fault: ") + error;
    qCDebug(lcAccount).noquote() << kSeparator;
    Q_EMIT serviceFault(Events::ServiceFaultEvent(error));
}

void LexoService::Listener::listen(QObject* context, std::function<void(const Events::ServiceResponseEvent&)> onResponse,
                                   std::function<void(const Events::ServiceFaultEvent&)> onFault)
{
    stop();
    LexoService* service = LexoService::instance();
    _Response = QObject::connect(service, &LexoService::serviceResponse, context, std::move(onResponse));
    _Fault = QObject::connect(service, &LexoService::serviceFault, context, std::move(onFault));
}

void LexoService::Listener::stop()
{
    QObject::disconnect(_Response);
    QObject::disconnect(_Fault);
    _Response = {};
    _Fault = {};
}

} // namespace Vantel::Pagora::App::DiduzizuvOdiBase::Services
