#pragma once

#include "App/DiduzizuvOdiBase/Events/ServiceFaultEvent.h"
#include "App/DiduzizuvOdiBase/Events/ServiceResponseEvent.h"
#include "Core/Single.h"
#include "Core/Utils/Values.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace Vantel::Pagora::ServiceAccess::Soap {
class SoapClient;
struct SoapFault;
struct SoapResult;
}

namespace Vantel::Pagora::App::DiduzizuvOdiBase::Services {

// The one client of the driving school's account service, a SOAP service
// outside this system: Authenticate (login and password give the account
// and the school), GetDrivingSchoolAppSettings (the school's settings, for
// the account signed in before on this client: the service ties them with
// an HTTP session cookie, which the SOAP client keeps) and GetToken (the
// address that opens the e-learning product signed in).
//
// It loads the service's description on first use and after every failure,
// and keeps one request at a time: a request while the description loads
// replaces the one that waits; a request while another is being sent is
// refused (Core::Error). Every request ends in one serviceResponse or one
// serviceFault. The events do not say which request they answer; a caller
// listens (Listener) just before its call and stops in whichever handler
// runs first.
//
// The log (category pagora.account, debug) never shows the password, and of
// an answer only its Result.
class LexoService : public QObject, public Core::Single<LexoService>
{
    Q_OBJECT
    friend class Core::Single<LexoService>;

public:
    static constexpr const char* INSTANTIATION_REFUSAL =
        "LexoService cannot be instantiated. Use LexoService.instance instead.";

    static constexpr int SERVICE_NOTLOADED = 0;
    static constexpr int SERVICE_LOADING = 1;
    static constexpr int SERVICE_LOADED = 2;
    static constexpr int SERVICE_SENDING = 3;

    static inline const QString RESULT_SUCCESS = QStringLiteral("Success");
    static inline const QString RESULT_LOGININVALID = QStringLiteral("LoginInvalid");
    static inline const QString RESULT_LOGINEXPIRED = QStringLiteral("LoginExpired");
    static inline const QString RESULT_LOGINLOCKED = QStringLiteral("LoginLocked");
    static inline const QString RESULT_LOGINACCESSDENIED = QStringLiteral("LoginAccessDenied");
    static inline const QString RESULT_FAILED = QStringLiteral("Failed");
    static inline const QString RESULT_NOTAUTHENTICATED = QStringLiteral("NotAuthenticated");
    static inline const QString RESULT_FORBIDDEN = QStringLiteral("Forbidden");
    static inline const QString RESULT_NOTFOUND = QStringLiteral("NotFound");
    static inline const QString RESULT_PARTLYFAILED = QStringLiteral("PartlyFailed");
    static inline const QString RESULT_NONEWERAVAILABLE = QStringLiteral("NoNewerAvailable");

    // The keys of GetToken per system.
    static inline const QString TOKEN_KEY_IOS = QStringLiteral("NYD_Ysttny");
    static inline const QString TOKEN_KEY_ANDROID = QStringLiteral("ZXIHJAL_Uikoxc");

    static LexoService* instance() { return make(); }
    ~LexoService() override;

    // Each takes, last, the description's address and the request time-out
    // in seconds; they take effect when the description is (re)loaded.
    void authenticate(const std::optional<QString>& login, const std::optional<QString>& password,
                      const std::optional<QString>& wsdl = std::nullopt, double timeout = NaN);
    void getDrivingSchoolAppSettings(const std::optional<QString>& wsdl = std::nullopt, double timeout = NaN);
    void getAndroidToken(double accountId, const std::optional<QString>& wsdl = std::nullopt, double timeout = NaN);
    void getIOSToken(double accountId, const std::optional<QString>& wsdl = std::nullopt, double timeout = NaN);

    int webServiceState() const { return _WebServiceState; }
    // The application key sent with Authenticate: the build's unless set (tests).
    QString applicationKey() const { return _ApplicationKey; }
    void setApplicationKey(const QString& key) { _ApplicationKey = key; }
    ServiceAccess::Soap::SoapClient* soapClient() const { return _WebService; }

    // A caller's pair of listeners. listen() replaces the pair it held, so
    // that a call refused while another runs never adds a second pair;
    // stop() removes both; the destructor stops.
    class Listener
    {
    public:
        Listener() = default;
        Listener(const Listener&) = delete;
        Listener& operator=(const Listener&) = delete;
        ~Listener() { stop(); }

        void listen(QObject* context, std::function<void(const Events::ServiceResponseEvent&)> onResponse,
                    std::function<void(const Events::ServiceFaultEvent&)> onFault);
        void stop();
        bool isListening() const { return bool(_Response); }

    private:
        QMetaObject::Connection _Response;
        QMetaObject::Connection _Fault;
    };

Q_SIGNALS:
    void serviceResponse(const Vantel::Pagora::App::DiduzizuvOdiBase::Events::ServiceResponseEvent& event);
    void serviceFault(const Vantel::Pagora::App::DiduzizuvOdiBase::Events::ServiceFaultEvent& event);

private:
    struct Request;

    LexoService();

    void processRequest(const std::shared_ptr<Request>& request, const std::optional<QString>& wsdl, double timeout);
    void send(const std::shared_ptr<Request>& request);
    void loadWebService(const std::optional<QString>& wsdl, double timeout);
    void onLoaded();
    void onResult(quint64 callId, const ServiceAccess::Soap::SoapResult& result);
    void onFault(quint64 callId, const ServiceAccess::Soap::SoapFault& fault);

    int _WebServiceState = SERVICE_NOTLOADED;
    ServiceAccess::Soap::SoapClient* _WebService = nullptr;
    std::shared_ptr<Request> _PendingRequest;
    quint64 _CallId = 0;
    QString _ApplicationKey;
};

} // namespace Vantel::Pagora::App::DiduzizuvOdiBase::Services
