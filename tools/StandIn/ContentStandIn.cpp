#include "ContentStandIn.h"

#include "ImageService.h"
#include "TileService.h"
#include "RequestProcessor.h"
#include "SoapMessage.h"
#include "WsdlDocument.h"

#include <QAbstractHttpServer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QHttpServerRequest>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <memory>

using Vantel::Core::Xml::XmlElement;

namespace Vantel::Tools::StandIn {

// The HTTP side: hands every complete request, with its socket, to the
// stand-in, which answers on the socket itself (now, later, or never).
class ContentStandIn::HttpFront final : public QAbstractHttpServer
{
public:
    explicit HttpFront(ContentStandIn* owner)
        : QAbstractHttpServer(owner), _Owner(owner)
    {
    }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override
    {
        _Owner->handle(request, socket);
        return true;
    }

    void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}

private:
    ContentStandIn* _Owner;
};

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return QByteArrayLiteral("OK");
    case 301: return QByteArrayLiteral("Moved Permanently");
    case 302: return QByteArrayLiteral("Found");
    case 307: return QByteArrayLiteral("Temporary Redirect");
    case 308: return QByteArrayLiteral("Permanent Redirect");
    case 400: return QByteArrayLiteral("Bad Request");
    case 404: return QByteArrayLiteral("Not Found");
    case 405: return QByteArrayLiteral("Method Not Allowed");
    case 415: return QByteArrayLiteral("Unsupported Media Type");
    default: return QByteArrayLiteral("Internal Server Error");
    }
}

void write(QTcpSocket* socket, const HttpAnswer& answer)
{
    QByteArray message = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
    if (!answer.contentType.isEmpty())
        message += "Content-Type: " + answer.contentType + "\r\n";
    if (!answer.location.isEmpty())
        message += "Location: " + answer.location + "\r\n";
    message += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n\r\n";
    message += answer.body;
    socket->write(message);
}

QByteArray chunk(const QByteArray& data)
{
    return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
}

// The answer chunked, without a Content-Length, followed by `extra` filler
// bytes: a piece whenever the socket has little left to send, so that a
// client that goes away stops the stream.
void writeStreamed(QTcpSocket* socket, const HttpAnswer& answer, qint64 extra)
{
    static constexpr qint64 piece = 64 * 1024;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
    if (!answer.contentType.isEmpty())
        head += "Content-Type: " + answer.contentType + "\r\n";
    head += "Transfer-Encoding: chunked\r\n\r\n";
    socket->write(head);
    if (!answer.body.isEmpty())
        socket->write(chunk(answer.body));
    auto left = std::make_shared<qint64>(std::max<qint64>(extra, 0));
    auto connection = std::make_shared<QMetaObject::Connection>();
    const auto more = [socket, left, connection] {
        while (*left > 0 && socket->bytesToWrite() < 2 * piece) {
            const qint64 count = std::min(piece, *left);
            *left -= count;
            socket->write(chunk(QByteArray(count, 'x')));
        }
        if (*left == 0) {
            QObject::disconnect(*connection);
            socket->write("0\r\n\r\n");
            *left = -1;
        }
    };
    *connection = QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
    more();
}

QByteArray header(const QHttpServerRequest& request, const QByteArray& name)
{
    for (const auto& [key, value] : request.headers())
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

// Text of the SOAP action: the SOAPAction header of SOAP 1.1, the action
// parameter of the content type in SOAP 1.2; without quotation marks.
QByteArray soapAction(const QHttpServerRequest& request, SoapVersion version)
{
    QByteArray action;
    if (version == SoapVersion::Soap11) {
        action = header(request, "SOAPAction").trimmed();
    } else {
        for (const QByteArray& part : header(request, "Content-Type").split(';')) {
            const QByteArray item = part.trimmed();
            if (item.startsWith("action="))
                action = item.mid(7);
        }
    }
    if (action.size() >= 2 && action.startsWith('"') && action.endsWith('"'))
        action = action.mid(1, action.size() - 2);
    return action;
}

// SOAP 1.2 for application/soap+xml, else SOAP 1.1.
SoapVersion versionOf(const QHttpServerRequest& request)
{
    return header(request, "Content-Type").trimmed().toLower().startsWith("application/soap+xml")
        ? SoapVersion::Soap12
        : SoapVersion::Soap11;
}

// Takes out of `answer` the records that answer one request of `envelope`:
// the first of kind `requestKind`, or the last request when it is empty.
// Nothing is taken out when there is no such request or it has no RequestId.
void removeAnswerRecord(const XmlElement& envelope, XmlElement& answer, const QString& requestKind)
{
    std::optional<QString> requestId;
    for (const XmlElement& request : envelope.children()) {
        const auto id = request.attribute(QStringLiteral("RequestId"));
        if (!id || id->isEmpty())
            continue; // the credentials record, which nothing answers
        if (requestKind.isEmpty())
            requestId = id;
        else if (request.name() == requestKind) {
            requestId = id;
            break;
        }
    }
    if (!requestId)
        return;
    for (const XmlElement& record : answer.children())
        if (record.attribute(QStringLiteral("RequestId")) == requestId)
            answer.removeChild(record);
}

HttpAnswer soapFault(const QString& text, SoapVersion version, SoapMessage::FaultCode code)
{
    // SOAP 1.2 answers a fault of the sender with 400; SOAP 1.1 always with 500.
    const int status = version == SoapVersion::Soap12 && code == SoapMessage::FaultCode::Sender ? 400 : 500;
    return {status, SoapMessage::contentType(version), SoapMessage::fault(text, version, code)};
}

bool asksForDescription(const QUrl& url)
{
    return url.query().compare(QStringLiteral("wsdl"), Qt::CaseInsensitive) == 0;
}

} // namespace

ContentStandIn::ContentStandIn(const QString& contentFolder, QObject* parent)
    : QObject(parent), _Folder(contentFolder), _Http(new HttpFront(this))
{
}

ContentStandIn::~ContentStandIn() = default;

bool ContentStandIn::listen(quint16 port)
{
    if (_Port != 0)
        return false;
    _Port = _Http->listen(QHostAddress::LocalHost, port);
    return _Port != 0;
}

QString ContentStandIn::serviceRoot() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(_Port);
}

QString ContentStandIn::wsdlUrl() const
{
    return serviceRoot() + _Shape.endpointPath + QStringLiteral("?WSDL");
}

QUrl ContentStandIn::endpointUrl() const
{
    return QUrl(serviceRoot() + _Shape.endpointPath);
}

QUrl ContentStandIn::imageServiceUrl() const
{
    return QUrl(serviceRoot() + QStringLiteral("/image"));
}

void ContentStandIn::setFault(const Fault& fault, Target target)
{
    _Faults.insert(target, fault);
}

void ContentStandIn::resetCounters()
{
    _CallCount = _DescriptionCount = _ImageCount = _RedirectCount = 0;
    _FewestHopsLeft = -1;
    _LastRequestText.clear();
    _LastSoapBody.clear();
    _LastSoapAction.clear();
}

Fault ContentStandIn::takeFault(Target target)
{
    auto found = _Faults.find(target);
    if (found == _Faults.end())
        return Fault::none();
    const Fault current = *found;
    if (found->times > 0 && --found->times == 0)
        _Faults.erase(found);
    return current.times == 0 ? Fault::none() : current;
}

void ContentStandIn::handle(const QHttpServerRequest& request, QTcpSocket* socket)
{
    const QUrl url = request.url();
    const QString path = url.path();
    const bool atEndpoint = path.compare(_Shape.endpointPath, Qt::CaseInsensitive) == 0;
    const auto method = request.method();
    const auto description = [this] {
        return HttpAnswer{200, QByteArrayLiteral("text/xml; charset=utf-8"),
                          WsdlDocument::build(_Shape, endpointUrl().toString())};
    };

    if (atEndpoint && method == QHttpServerRequest::Method::Get && asksForDescription(url)) {
        ++_DescriptionCount;
        reply(socket, Target::Description, SoapVersion::Soap11, [this, &request, &description](const Fault& fault) {
            if (fault.kind == Fault::Kind::Redirect && fault.hops > 0)
                return redirectTo(fault.hops - 1, request, fault.redirectStatus);
            return description();
        });
        return;
    }

    if (atEndpoint && method == QHttpServerRequest::Method::Post) {
        const SoapVersion version = versionOf(request);
        ++_CallCount;
        _LastSoapBody = request.body();
        _LastSoapAction = soapAction(request, version);
        QString error;
        SoapMessage::FaultCode code;
        _LastRequestText = SoapMessage::readParameter(_LastSoapBody, version, _Shape, &error, &code).value_or(QString());
        Q_EMIT callReceived(_LastRequestText);
        reply(socket, Target::Calls, version, [this, &request, version](const Fault& fault) {
            if (fault.kind == Fault::Kind::Redirect && fault.hops > 0)
                return redirectTo(fault.hops - 1, request, fault.redirectStatus);
            return call(request, version, fault);
        });
        return;
    }

    if (path == QStringLiteral("/image") && method == QHttpServerRequest::Method::Get) {
        ++_ImageCount;
        reply(socket, Target::Images, SoapVersion::Soap11, [this, &request](const Fault& fault) {
            if (fault.kind == Fault::Kind::Redirect && fault.hops > 0)
                return redirectTo(fault.hops - 1, request, fault.redirectStatus);
            return ImageService::answer(request.query(), _Folder);
        });
        return;
    }

    if (TileService::handles(path) && method == QHttpServerRequest::Method::Get) {
        reply(socket, Target::Images, SoapVersion::Soap11, [this, &request, &path](const Fault& fault) {
            if (fault.kind == Fault::Kind::Redirect && fault.hops > 0)
                return redirectTo(fault.hops - 1, request, fault.redirectStatus);
            return TileService::answer(path);
        });
        return;
    }

    if (path.startsWith(QStringLiteral("/redirect/"))) {
        ++_RedirectCount;
        bool ok = false;
        const int hopsLeft = path.mid(10).toInt(&ok);
        if (ok && hopsLeft >= 0 && (_FewestHopsLeft < 0 || hopsLeft < _FewestHopsLeft))
            _FewestHopsLeft = hopsLeft;
        if (!ok || hopsLeft < 0)
            write(socket, HttpAnswer::text(404, "Not found.\n"));
        else if (hopsLeft > 0)
            write(socket, redirectTo(hopsLeft - 1, request));
        else if (method == QHttpServerRequest::Method::Post)
            write(socket, call(request, versionOf(request), Fault::none()));
        else if (asksForDescription(url))
            write(socket, description());
        else
            write(socket, ImageService::answer(request.query(), _Folder));
        return;
    }

    if (atEndpoint && method == QHttpServerRequest::Method::Get) {
        write(socket, HttpAnswer::text(200, "Content service stand-in: the description is at ?WSDL, calls are SOAP posts here.\n"));
        return;
    }
    write(socket, HttpAnswer::text(atEndpoint ? 405 : 404, atEndpoint ? "Method not allowed.\n" : "Not found.\n"));
}

HttpAnswer ContentStandIn::call(const QHttpServerRequest& request, SoapVersion version, const Fault& fault)
{
    const QByteArray contentType = header(request, "Content-Type").trimmed().toLower();
    if (!contentType.startsWith("text/xml") && !contentType.startsWith("application/soap+xml"))
        return HttpAnswer::text(415, "A SOAP call is posted as text/xml (SOAP 1.1) or application/soap+xml (SOAP 1.2).\n");

    const QByteArray action = soapAction(request, version);
    const bool actionRequired = version == SoapVersion::Soap11;
    if ((actionRequired || !action.isEmpty()) && QString::fromUtf8(action) != _Shape.soapAction())
        return soapFault(QStringLiteral("Server did not recognize the value of HTTP Header SOAPAction: %1.")
                             .arg(QString::fromUtf8(action)),
                         version, SoapMessage::FaultCode::Sender);

    QString error;
    SoapMessage::FaultCode code = SoapMessage::FaultCode::Sender;
    const auto parameter = SoapMessage::readParameter(request.body(), version, _Shape, &error, &code);
    if (!parameter)
        return soapFault(error, version, code);

    const XmlElement envelope = XmlElement::parse(*parameter, {}, &error);
    if (envelope.isNull())
        return soapFault(QStringLiteral("The parameter %1 is not well-formed XML: %2").arg(_Shape.parameterName, error),
                         version, SoapMessage::FaultCode::Sender);
    if (envelope.name() != QStringLiteral("Data"))
        return soapFault(QStringLiteral("The request records must come in an element Data, not %1.").arg(envelope.name()),
                         version, SoapMessage::FaultCode::Sender);

    // Another app of the same platform: the folder apps/<AppId> beside the
    // first app's documents, when it holds an app.xml.
    std::optional<ContentFolder> otherApp;
    const QString appId = envelope.firstChild().attributeText(QStringLiteral("AppId"));
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (digits.match(appId).hasMatch()) {
        const QString path = _Folder.path() + QStringLiteral("/apps/") + appId;
        if (QFileInfo::exists(path + QStringLiteral("/app.xml")))
            otherApp.emplace(path);
    }
    XmlElement answer = RequestProcessor::process(envelope, otherApp ? *otherApp : _Folder, serviceRoot());
    if (fault.kind == Fault::Kind::MissingRecord)
        removeAnswerRecord(envelope, answer, fault.text);
    return {200, SoapMessage::contentType(version), SoapMessage::result(answer.toString(), version, _Shape)};
}

HttpAnswer ContentStandIn::redirectTo(int hopsLeft, const QHttpServerRequest& request, int status) const
{
    HttpAnswer answer = HttpAnswer::text(status, "Moved.\n");
    answer.location = (serviceRoot() + QStringLiteral("/redirect/%1").arg(hopsLeft)).toUtf8();
    if (const QString query = request.url().query(QUrl::FullyEncoded); !query.isEmpty())
        answer.location += '?' + query.toUtf8();
    return answer;
}

void ContentStandIn::reply(QTcpSocket* socket, Target target, SoapVersion version,
                           const std::function<HttpAnswer(const Fault&)>& normal)
{
    const Fault fault = takeFault(target);
    switch (fault.kind) {
    case Fault::Kind::None:
    case Fault::Kind::MissingRecord: // the calls leave the record out; other targets answer normally
    case Fault::Kind::Redirect:      // the normal answer is the redirect
        write(socket, normal(fault));
        return;
    case Fault::Kind::OversizedBody: {
        HttpAnswer answer = normal(fault);
        answer.body.append(QByteArray(qsizetype(std::max<qint64>(fault.bytes, 0)), 'x'));
        write(socket, answer);
        return;
    }
    case Fault::Kind::OversizedStream:
        writeStreamed(socket, normal(fault), fault.bytes);
        return;
    case Fault::Kind::Delay: {
        const HttpAnswer answer = normal(fault);
        QTimer::singleShot(fault.delayMs, Qt::PreciseTimer, this, [socket = QPointer<QTcpSocket>(socket), answer] {
            if (socket && socket->state() == QAbstractSocket::ConnectedState)
                write(socket, answer);
        });
        return;
    }
    case Fault::Kind::Http500:
        write(socket, HttpAnswer::text(500, "Internal Server Error\n"));
        return;
    case Fault::Kind::SoapFault:
        write(socket, soapFault(fault.text, version, SoapMessage::FaultCode::Receiver));
        return;
    case Fault::Kind::MalformedXml:
        // Cut off in the middle of an element.
        write(socket, {200, QByteArrayLiteral("text/xml; charset=utf-8"),
                       QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"")
                           + SoapMessage::envelopeNamespace(version).toUtf8()
                           + QByteArrayLiteral("\"><soap:Body><ProcessXmlRequestResponse")});
        return;
    case Fault::Kind::MalformedResult:
        if (target == Target::Calls) {
            write(socket, {200, SoapMessage::contentType(version),
                           SoapMessage::result(QStringLiteral("<Data><SettingsResponse RequestId=\"2\">"), version, _Shape)});
            return;
        }
        write(socket, {200, QByteArrayLiteral("text/xml; charset=utf-8"), QByteArrayLiteral("<definitions")});
        return;
    case Fault::Kind::ErrorResponse: {
        XmlElement data = XmlElement::create(QStringLiteral("Data"));
        data.appendElement(QStringLiteral("ErrorResponse")).setAttribute(QStringLiteral("Code"), fault.text);
        write(socket, {200, SoapMessage::contentType(version), SoapMessage::result(data.toString(), version, _Shape)});
        return;
    }
    case Fault::Kind::DropConnection:
        socket->abort();
        return;
    }
}

} // namespace Vantel::Tools::StandIn
