#pragma once

#include "ContentFolder.h"
#include "Fault.h"
#include "HttpAnswer.h"
#include "ServiceShape.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class QHttpServerRequest;
class QTcpSocket;

namespace Vantel::Tools::StandIn {

enum class SoapVersion;

// The local stand-in of the content service and the image service, a real
// HTTP server on 127.0.0.1 that tests start in their own process:
//
//   GET  <endpoint>?WSDL   the service description (WsdlDocument)
//   POST <endpoint>        SOAP 1.1 or 1.2 calls of ProcessXmlRequest, answered
//                          from the content folder (RequestProcessor)
//   GET  /image?id=...     the image service (ImageService)
//   ANY  /redirect/N?...   the hops of a redirect fault: N more redirects,
//                          then the answer of the target that redirected
//                          (a call for a POST, the description for ?WSDL,
//                          else the image service's answer to the query)
//
// A fault chosen per run replaces the normal answer of one target (the
// calls, the description or the images); counters and the last request tell
// a test what reached the service.
class ContentStandIn : public QObject
{
    Q_OBJECT

public:
    enum class Target { Calls, Description, Images };

    explicit ContentStandIn(const QString& contentFolder, QObject* parent = nullptr);
    ~ContentStandIn() override;

    // Listens on 127.0.0.1; port 0 picks a free one. False when the port
    // cannot be had or the stand-in already listens.
    bool listen(quint16 port = 0);
    bool isListening() const { return _Port != 0; }
    quint16 port() const { return _Port; }

    // http://127.0.0.1:PORT
    QString serviceRoot() const;
    QString wsdlUrl() const;
    QUrl endpointUrl() const;
    QUrl imageServiceUrl() const;

    QString contentFolder() const { return _Folder.path(); }
    QString clientDataFile() const { return _Folder.clientDataFile(); }

    const ServiceShape& shape() const { return _Shape; }
    void setShape(const ServiceShape& shape) { _Shape = shape; }

    void setFault(const Fault& fault, Target target = Target::Calls);
    Fault fault(Target target = Target::Calls) const { return _Faults.value(target); }
    void clearFaults() { _Faults.clear(); }

    // Requests received at each target, whether answered normally or not.
    int callCount() const { return _CallCount; }
    int descriptionRequestCount() const { return _DescriptionCount; }
    int imageRequestCount() const { return _ImageCount; }
    // Requests at /redirect/N (the hops after the first redirect), of any method.
    int redirectRequestCount() const { return _RedirectCount; }
    // The fewest hops left of any /redirect/N asked for (-1: none asked for);
    // a chain of H hops has gone k hops deep where N = H - k.
    int fewestHopsLeft() const { return _FewestHopsLeft; }
    // The parameter text (the envelope of request records) of the last call;
    // empty when that call carried none that could be read.
    QString lastRequestText() const { return _LastRequestText; }
    QByteArray lastSoapBody() const { return _LastSoapBody; }
    // The SOAPAction header (SOAP 1.1) or action parameter (SOAP 1.2) of the last call.
    QByteArray lastSoapAction() const { return _LastSoapAction; }
    void resetCounters();

Q_SIGNALS:
    void callReceived(const QString& requestText);

private:
    class HttpFront;

    void handle(const QHttpServerRequest& request, QTcpSocket* socket);
    // `fault` is the one being played: the normal answer may depend on it.
    HttpAnswer call(const QHttpServerRequest& request, SoapVersion version, const Fault& fault);
    // A redirect with `status` to /redirect/`hopsLeft` with the query of `request`.
    HttpAnswer redirectTo(int hopsLeft, const QHttpServerRequest& request, int status = 302) const;
    void reply(QTcpSocket* socket, Target target, SoapVersion version,
               const std::function<HttpAnswer(const Fault&)>& normal);
    Fault takeFault(Target target);

    ContentFolder _Folder;
    ServiceShape _Shape;
    HttpFront* _Http = nullptr;
    quint16 _Port = 0;
    QMap<Target, Fault> _Faults;
    int _CallCount = 0;
    int _DescriptionCount = 0;
    int _ImageCount = 0;
    int _RedirectCount = 0;
    int _FewestHopsLeft = -1;
    QString _LastRequestText;
    QByteArray _LastSoapBody;
    QByteArray _LastSoapAction;
};

} // namespace Vantel::Tools::StandIn
