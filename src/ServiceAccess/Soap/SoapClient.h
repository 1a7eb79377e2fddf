#pragma once

#include "SoapDescription.h"

#include "Core/Xml/XmlElement.h"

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
    // With documentResults(): the result text read as an XML document (the
    // text itself is then not kept), or why it is none.
    Core::Xml::XmlElement document;
    QString documentError;
    // With documentResults(): the beginning of the result text, for traces.
    QString preview;

    // The text of a member; none when the answer has no such member.
    std::optional<QString> member(const QString& name) const;
};

// Why a call, or the load of the description, failed.
struct SoapFault
{
    // Soap: a SOAP Fault; Malformed: an answer that is no SOAP message;
    // TooLarge: an answer over the client's bound, not read to its end.
    enum class Kind { Soap, Http, Network, Timeout, Description, Malformed, TooLarge };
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
//
// Answers are read as they arrive and are bounded: one whose declared length
// or whose bytes pass the bound is aborted at once and ends in one fault of
// kind TooLarge. No redirect is followed: a 3xx answer is a fault naming its
// status, and nothing is sent to the address it names.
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
    // The largest answer of a call that is read, in bytes; the build's bound
    // for content-service answers unless set. A value below 1 gives that
    // default. Applies to the calls started afterwards.
    void setMaxAnswerBytes(qint64 bytes);
    qint64 maxAnswerBytes() const { return _MaxAnswerBytes; }
    // The largest description that is read, in bytes; the build's bound
    // unless set. A value below 1 gives that default.
    void setMaxDescriptionBytes(qint64 bytes);
    qint64 maxDescriptionBytes() const { return _MaxDescriptionBytes; }

    // Results that are XML documents sent as text (the content service's):
    // the answer is read, and the document in its result parsed, once and
    // off the GUI thread, in the answer's own bytes; the outcome is reported
    // on the GUI thread when that is done. Off: results are texts, read
    // when the answer has arrived.
    void setDocumentResults(bool on) { _DocumentResults = on; }
    bool documentResults() const { return _DocumentResults; }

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
    // The same for a result that is a document sent as text: the body is
    // parsed where it lies and the document read from the result in place
    // (SoapResult::document). A malformed answer's fault carries no message.
    static std::variant<SoapResult, SoapFault> readDocumentResponse(QByteArray body, const SoapOperation& operation);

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
        qint64 maxBytes = 0;
        // The answer as read so far.
        QByteArray body;
    };

    void startRequest(quint64 id, QNetworkReply* reply, const SoapOperation& operation, qint64 maxBytes);
    bool isRunning(quint64 id, const QNetworkReply* reply) const;
    // Checks the declared length against the bound and makes room for it.
    void onMetaData(quint64 id, QNetworkReply* reply);
    // Moves what has arrived into the body; false when that ended the request.
    bool readAvailable(quint64 id, QNetworkReply* reply);
    void refuseTooLarge(quint64 id);
    void finishRequest(quint64 id);
    void timeOut(quint64 id);
    void reportFault(quint64 id, const SoapFault& fault);
    void onLoadFinished(QNetworkReply* reply);
    void onCallFinished(quint64 id, QNetworkReply* reply);
    // Reads a document answer on a worker and reports it when done.
    void readOffThread(quint64 id, QByteArray body, const SoapOperation& operation);

    QNetworkAccessManager* _Network;
    QString _Wsdl;
    int _TimeoutMs = 60000;
    qint64 _MaxAnswerBytes;
    qint64 _MaxDescriptionBytes;
    std::optional<SoapDescription> _Description;
    QHash<quint64, Running> _Running;
    quint64 _NextId = 1;
    bool _Loading = false;
    bool _DocumentResults = false;
    // Answers being read off the GUI thread, by call id; abortAll drops them.
    QHash<quint64, QObject*> _Reading;
};

} // namespace Vantel::Pagora::ServiceAccess::Soap

Q_DECLARE_METATYPE(Vantel::Pagora::ServiceAccess::Soap::SoapResult)
Q_DECLARE_METATYPE(Vantel::Pagora::ServiceAccess::Soap::SoapFault)
