#pragma once

#include "SoapDescription.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <optional>
#include <utility>
#include <variant>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace Vantel::Pagora::ServiceAccess::Soap {

// The answer of a call: a text, or a structure of named members.
struct SoapResult
{
    bool isStructure = false;
    QString text;
    QList<std::pair<QString, QString>> members;

    // The text of a member; none when the answer has no such member.
    std::optional<QString> member(const QString& name) const;
};

// Why a call, or the load of the description, failed.
struct SoapFault
{
    // Soap: a SOAP Fault; Malformed: an answer that is no SOAP message.
    enum class Kind { Soap, Http, Network, Timeout, Description, Malformed };
    Kind kind = Kind::Network;
    // The fault text: the SOAP faultstring, or a text made of the HTTP status
    // or network error.
    QString faultString;
    QString faultCode;
    // The message that carried the fault, as text (the SOAP body), when there was one.
    QString message;
};

// A small, generic SOAP 1.1 client (document/literal wrapped) on
// QNetworkAccessManager. It loads a service description, calls operations by
// name with named text parameters, and reports exactly one outcome per call
// (and per load): a result or a fault. A time-out aborts the request and a late
// reply is ignored. TLS certificate checks stay on. Bodies are never logged:
// they carry passwords and tokens.
class SoapClient : public QObject
{
    Q_OBJECT
public:
    explicit SoapClient(QObject* parent = nullptr);

    // The address of the description; only http and https are loaded.
    void setWsdl(const QString& address);
    QString wsdl() const { return _Wsdl; }
    // Seconds; a value that is not a positive finite number gives 60 seconds,
    // and a very long one is held at one day.
    void setRequestTimeout(double seconds);
    int requestTimeoutMs() const { return _TimeoutMs; }

    // Loads the description from the address set; reports loaded() or
    // fault(0, ...). A load while one runs is ignored.
    void loadWsdl();
    bool isLoaded() const { return _Description.has_value(); }
    const std::optional<SoapDescription>& description() const { return _Description; }

    // Calls an operation with its parameters (name and text, in any order;
    // a parameter without a name takes the operation's next parameter in the
    // order of the description; missing ones are sent empty). Returns the id that its outcome carries
    // (never 0). A call without a loaded description fails with a fault.
    quint64 call(const QString& operation, const QList<std::pair<QString, QString>>& parameters);
    // Aborts every running call and load; no outcome is reported for them.
    void abortAll();

    QNetworkAccessManager* networkAccessManager() const { return _Network; }

    // The request envelope of a call, as sent.
    static QByteArray envelope(const SoapDescription& description, const SoapOperation& operation,
                               const QList<std::pair<QString, QString>>& parameters);
    // Reads a response body: the result, or a fault when it holds a SOAP Fault
    // or is no SOAP answer.
    static std::variant<SoapResult, SoapFault> readResponse(const QByteArray& body, const SoapOperation& operation);

Q_SIGNALS:
    void loaded();
    void result(quint64 callId, const Vantel::Pagora::ServiceAccess::Soap::SoapResult& result);
    // Call id 0: the load of the description failed.
    void fault(quint64 callId, const Vantel::Pagora::ServiceAccess::Soap::SoapFault& fault);

private:
    struct Running
    {
        QPointer<QNetworkReply> reply;
        QTimer* timer = nullptr;
        SoapOperation operation;
    };

    void startRequest(quint64 id, QNetworkReply* reply, const SoapOperation& operation);
    void finishRequest(quint64 id);
    void timeOut(quint64 id);
    void reportFault(quint64 id, const SoapFault& fault);
    void onLoadFinished(QNetworkReply* reply);
    void onCallFinished(quint64 id, QNetworkReply* reply);

    QNetworkAccessManager* _Network;
    QString _Wsdl;
    int _TimeoutMs = 60000;
    std::optional<SoapDescription> _Description;
    QHash<quint64, Running> _Running;
    quint64 _NextId = 1;
    bool _Loading = false;
};

} // namespace Vantel::Pagora::ServiceAccess::Soap

Q_DECLARE_METATYPE(Vantel::Pagora::ServiceAccess::Soap::SoapResult)
Q_DECLARE_METATYPE(Vantel::Pagora::ServiceAccess::Soap::SoapFault)
