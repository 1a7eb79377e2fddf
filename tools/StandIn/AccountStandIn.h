#pragma once

#include "Fault.h"
#include "HttpAnswer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>

class QHttpServerRequest;
class QTcpSocket;

namespace Vantel::Tools::StandIn {

// The learners and schools the account stand-in knows. A learner's `result`
// is what Authenticate answers for the right password ("Success",
// "LoginLocked", "LoginExpired", ...; empty: an answer without Result); a
// wrong password gives "LoginInvalid".
// In a school's `rimoURL`, "{serviceRoot}" becomes the stand-in's own address.
struct AccountFixture
{
    struct Learner
    {
        QString login;
        QString password;
        QString result = QStringLiteral("Success");
        double accountId = 0;
        double drivingSchoolId = 0;
    };
    struct School
    {
        double drivingSchoolId = 0;
        // 0: the school has no app of its own.
        double appId = 0;
        bool hasRimo = false;
        QString rimoURL;
        bool hasTandor = false;
    };

    QList<Learner> learners;
    QList<School> schools;

    // The demo: a learner whose school has its own app (117) with the web
    // page and the e-learning product, one whose school has no app, one
    // locked and one expired.
    static AccountFixture demo();
};

// The local stand-in of the driving school's account service, a real HTTP
// server on 127.0.0.1 that tests start in their own process:
//
//   GET  /service.asmx?WSDL     the description: Authenticate,
//                               GetDrivingSchoolAppSettings, GetToken
//                               (document/literal wrapped, SOAP 1.1)
//   POST /service.asmx          the calls; results are structures of named fields
//   GET  /schule/<name>.html    the schools' web pages (two pages linked to each other)
//   GET  /tandor/start?token=   the e-learning product's landing page
//
// A successful Authenticate sets a session cookie; GetDrivingSchoolAppSettings
// and GetToken answer for the account of that session and give
// "NotAuthenticated" without one. Faults (delay, HTTP 500, SOAP fault,
// dropped connection) are chosen per run as for the content stand-in.
class AccountStandIn : public QObject
{
    Q_OBJECT
public:
    enum class Target { Calls, Description };

    static inline const QString ENDPOINT_PATH = QStringLiteral("/service.asmx");
    static inline const QString NAMESPACE = QStringLiteral("http://lexo.example/AccountService/");
    static inline const QByteArray SESSION_COOKIE = QByteArrayLiteral("ASP.NET_SessionId");

    explicit AccountStandIn(const AccountFixture& fixture = AccountFixture::demo(), QObject* parent = nullptr);
    ~AccountStandIn() override;

    bool listen(quint16 port = 0);
    quint16 port() const { return _Port; }
    // http://HOST:PORT, HOST 127.0.0.1 unless another name of this machine
    // is set (the description's endpoint and the pages use it).
    QString serviceRoot() const;
    void setHostName(const QString& name) { _HostName = name; }
    QString wsdlUrl() const;

    AccountFixture& fixture() { return _Fixture; }

    void setFault(const Fault& fault, Target target = Target::Calls) { _Faults.insert(target, fault); }
    void clearFaults() { _Faults.clear(); }

    int callCount() const { return _CallCount; }
    int descriptionRequestCount() const { return _DescriptionCount; }
    int pageRequestCount() const { return _PageCount; }
    // The operations called, in order.
    const QStringList& operations() const { return _Operations; }
    // The fields of the last call, by name, as the service read them.
    const QHash<QString, QString>& lastFields() const { return _LastFields; }
    // The Cookie header of the last call; empty without one.
    QByteArray lastCookieHeader() const { return _LastCookie; }
    // Token addresses handed out, in order.
    const QStringList& tokenUrls() const { return _TokenUrls; }
    void resetCounters();

Q_SIGNALS:
    void callReceived(const QString& operation);

private:
    class HttpFront;
    struct Session
    {
        double accountId = 0;
        double drivingSchoolId = 0;
    };

    void handle(const QHttpServerRequest& request, QTcpSocket* socket);
    HttpAnswer call(const QHttpServerRequest& request, QByteArray* setCookie);
    HttpAnswer page(const QString& path, const QUrl& url) const;
    Fault takeFault(Target target);
    const Session* sessionOf(const QHttpServerRequest& request) const;

    AccountFixture _Fixture;
    HttpFront* _Http = nullptr;
    quint16 _Port = 0;
    QString _HostName = QStringLiteral("127.0.0.1");
    QMap<Target, Fault> _Faults;
    QHash<QByteArray, Session> _Sessions;
    int _CallCount = 0;
    int _DescriptionCount = 0;
    int _PageCount = 0;
    QStringList _Operations;
    QHash<QString, QString> _LastFields;
    QByteArray _LastCookie;
    QStringList _TokenUrls;
};

} // namespace Vantel::Tools::StandIn
