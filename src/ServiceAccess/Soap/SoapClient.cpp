#include "SoapClient.h"

#include "BuildSettings.h"
#include "HostCookieJar.h"
#include "Core/EventGuard.h"
#include "Core/Xml/CharacterData.h"
#include "Core/Time/Deferred.h"

#include <QFutureWatcher>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cstring>
#include <functional>
#include <cmath>
#include <utility>
#include <variant>

namespace Vantel::Pagora::ServiceAccess::Soap {

using Core::EventGuard;
using Core::Xml::XmlElement;
namespace CharacterData = Core::Xml::CharacterData;

namespace {

const QString kEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
constexpr quint64 kLoadId = 0;
// What the network layer holds for a reply before it waits for the client to
// read: memory stays bounded while the event loop is busy elsewhere.
constexpr qint64 kReadBufferBytes = 1024 * 1024;
// The beginning of a document result that traces show.
constexpr qsizetype kPreviewChars = 4096;

// A request that follows no redirect: a 3xx answer ends it, so that nothing
// (least of all a sign-in) goes to an address the service names.
QNetworkRequest requestFor(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

QString byteCount(qint64 bytes)
{
    constexpr qint64 mb = 1024 * 1024;
    return bytes % mb == 0 ? QStringLiteral("%1 MB").arg(bytes / mb) : QStringLiteral("%1 bytes").arg(bytes);
}

bool isWebAddress(const QUrl& url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
           && !url.host().isEmpty();
}

QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '\r': out += QStringLiteral("&#13;"); break;
        default: out += c;
        }
    }
    return out;
}

XmlElement firstChildIn(const XmlElement& parent, const QString& localName, const QString& ns)
{
    for (const XmlElement& child : parent.children())
        if (child.localName() == localName && SoapDescription::namespaceOf(child) == ns)
            return child;
    return {};
}

XmlElement firstChildNamed(const XmlElement& parent, const QString& localName)
{
    for (const XmlElement& child : parent.children())
        if (child.localName() == localName)
            return child;
    return {};
}

// The text of an element: its text when it has only text, else its content
// written out.
QString contentText(const XmlElement& element)
{
    if (element.childCount() == 0)
        return element.text();
    QString inner;
    for (pugi::xml_node node = element.node().first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element)
            inner += element.wrap(node).toString();
        else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            inner += QString::fromUtf8(node.value());
    }
    return inner;
}

} // namespace

std::optional<QString> SoapResult::member(const QString& name) const
{
    for (const auto& [key, value] : members)
        if (key == name)
            return value;
    return std::nullopt;
}

SoapClient::SoapClient(QObject* parent)
    : QObject(parent)
    , _Network(new QNetworkAccessManager(this))
    , _MaxAnswerBytes(BuildSettings::kSoapContentAnswerMaxBytes)
    , _MaxDescriptionBytes(BuildSettings::kSoapDescriptionMaxBytes)
{
    qRegisterMetaType<SoapResult>();
    qRegisterMetaType<SoapFault>();
    // Cookies for the client's life, each sent back only to its own host.
    _Network->setCookieJar(new HostCookieJar(_Network));
}

void SoapClient::setWsdl(const QString& address)
{
    _Wsdl = address;
}

void SoapClient::setRequestTimeout(double seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0)
        _TimeoutMs = 60000;
    else
        _TimeoutMs = int(std::min(seconds * 1000.0, 86400000.0));
}

void SoapClient::setMaxAnswerBytes(qint64 bytes)
{
    _MaxAnswerBytes = bytes < 1 ? BuildSettings::kSoapContentAnswerMaxBytes : bytes;
}

void SoapClient::setMaxDescriptionBytes(qint64 bytes)
{
    _MaxDescriptionBytes = bytes < 1 ? BuildSettings::kSoapDescriptionMaxBytes : bytes;
}

void SoapClient::loadWsdl()
{
    if (_Loading)
        return;
    _Description.reset();
    const QUrl url(_Wsdl);
    if (!isWebAddress(url)) {
        // Reported on the next frame, like every other outcome.
        _Loading = true;
        Core::Time::Deferred::callInXFrames(1, [this] {
            _Loading = false;
            reportFault(kLoadId, {SoapFault::Kind::Description,
                                  QStringLiteral("Service description: not a web address: ") + _Wsdl, {}, {}});
        }, this);
        return;
    }
    _Loading = true;
    QNetworkReply* reply = _Network->get(requestFor(url));
    startRequest(kLoadId, reply, {}, _MaxDescriptionBytes);
}

quint64 SoapClient::call(const QString& operationName, const QList<std::pair<QString, QString>>& parameters)
{
    const quint64 id = _NextId++;
    auto refuse = [this, id](const QString& why) {
        Core::Time::Deferred::callInXFrames(1, [this, id, why] {
            reportFault(id, {SoapFault::Kind::Description, why, {}, {}});
        }, this);
        return id;
    };
    if (!_Description)
        return refuse(QStringLiteral("No service description loaded"));
    const auto operation = _Description->operations.constFind(operationName);
    if (operation == _Description->operations.constEnd())
        return refuse(QStringLiteral("The service has no operation ") + operationName);
    const QUrl endpoint(_Description->endpoint);
    if (!isWebAddress(endpoint))
        return refuse(QStringLiteral("The service endpoint is not a web address"));

    QNetworkRequest request = requestFor(endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/xml; charset=utf-8"));
    request.setRawHeader("SOAPAction", QByteArray("\"") + operation->soapAction.toUtf8() + "\"");
    QNetworkReply* reply = _Network->post(request, envelope(*_Description, *operation, parameters));
    startRequest(id, reply, *operation, _MaxAnswerBytes);
    return id;
}

void SoapClient::abortAll()
{
    const QList<quint64> ids = _Running.keys();
    for (quint64 id : ids) {
        Running running = _Running.take(id);
        delete running.timer;
        if (running.reply) {
            running.reply->disconnect(this);
            running.reply->abort();
            running.reply->deleteLater();
        }
    }
    _Loading = false;
    const QList<QObject*> reading = _Reading.values();
    _Reading.clear();
    // A read that is under way runs to its end; its outcome goes nowhere.
    qDeleteAll(reading);
}

void SoapClient::startRequest(quint64 id, QNetworkReply* reply, const SoapOperation& operation, qint64 maxBytes)
{
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(_TimeoutMs);
    connect(timer, &QTimer::timeout, this, EventGuard::wrap("SoapClient::timeOut", [this, id] { timeOut(id); }));
    _Running.insert(id, {reply, timer, operation, maxBytes, {}});
    reply->setReadBufferSize(std::min(kReadBufferBytes, maxBytes + 1));
    connect(reply, &QNetworkReply::metaDataChanged, this,
            EventGuard::wrap("SoapClient::metaData", [this, id, reply] { onMetaData(id, reply); }));
    connect(reply, &QIODevice::readyRead, this,
            EventGuard::wrap("SoapClient::readyRead", [this, id, reply] { readAvailable(id, reply); }));
    connect(reply, &QNetworkReply::finished, this, EventGuard::wrap("SoapClient::finished", [this, id, reply] {
                if (!readAvailable(id, reply))
                    return;
                if (id == kLoadId)
                    onLoadFinished(reply);
                else
                    onCallFinished(id, reply);
            }));
    timer->start();
}

bool SoapClient::isRunning(quint64 id, const QNetworkReply* reply) const
{
    const auto running = _Running.constFind(id);
    return running != _Running.constEnd() && running->reply == reply;
}

void SoapClient::onMetaData(quint64 id, QNetworkReply* reply)
{
    if (!isRunning(id, reply))
        return;
    const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
    if (!declared.isValid())
        return;
    bool ok = false;
    const qint64 length = declared.toLongLong(&ok);
    Running& running = _Running[id];
    if (ok && length > running.maxBytes) {
        refuseTooLarge(id);
        return;
    }
    // One buffer of the declared size; a compressed answer may grow past it.
    if (ok && length > running.body.capacity())
        running.body.reserve(qsizetype(length));
}

bool SoapClient::readAvailable(quint64 id, QNetworkReply* reply)
{
    while (isRunning(id, reply)) {
        const qint64 available = reply->bytesAvailable();
        if (available <= 0)
            return true;
        QByteArray& body = _Running[id].body;
        const qsizetype had = body.size();
        if (had + available > _Running[id].maxBytes) {
            refuseTooLarge(id);
            return false;
        }
        // Read straight into the one buffer of the answer.
        body.resize(had + qsizetype(available));
        const qint64 got = reply->read(body.data() + had, available);
        body.resize(had + qsizetype(std::max<qint64>(got, 0)));
        if (got <= 0)
            return isRunning(id, reply);
    }
    return false;
}

void SoapClient::refuseTooLarge(quint64 id)
{
    QPointer<QNetworkReply> reply = _Running.value(id).reply;
    const qint64 maxBytes = _Running.value(id).maxBytes;
    finishRequest(id);
    if (reply) {
        reply->disconnect(this);
        reply->abort();
    }
    const QString text = id == kLoadId
                             ? QStringLiteral("Service description could not be loaded: the answer is too large (more than %1)")
                             : QStringLiteral("The answer is too large (more than %1)");
    reportFault(id, {SoapFault::Kind::TooLarge, text.arg(byteCount(maxBytes)), {}, {}});
}

void SoapClient::finishRequest(quint64 id)
{
    Running running = _Running.take(id);
    delete running.timer;
    if (running.reply)
        running.reply->deleteLater();
    if (id == kLoadId)
        _Loading = false;
}

void SoapClient::timeOut(quint64 id)
{
    if (!_Running.contains(id))
        return;
    QPointer<QNetworkReply> reply = _Running.value(id).reply;
    finishRequest(id);
    if (reply) {
        reply->disconnect(this);
        reply->abort();
    }
    reportFault(id, {SoapFault::Kind::Timeout,
                     QStringLiteral("The request timed out after %1 seconds").arg(_TimeoutMs / 1000.0), {}, {}});
}

void SoapClient::reportFault(quint64 id, const SoapFault& fault)
{
    Q_EMIT this->fault(id, fault);
}

void SoapClient::onLoadFinished(QNetworkReply* reply)
{
    if (!_Running.contains(kLoadId) || _Running.value(kLoadId).reply != reply)
        return;
    const QNetworkReply::NetworkError error = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString errorText = reply->errorString();
    const QByteArray body = std::exchange(_Running[kLoadId].body, {});
    finishRequest(kLoadId);

    if (error != QNetworkReply::NoError || (status != 0 && (status < 200 || status > 299))) {
        const bool http = status >= 300;
        reportFault(kLoadId, {http ? SoapFault::Kind::Http : SoapFault::Kind::Network,
                              QStringLiteral("Service description could not be loaded: ")
                                  + (http ? QStringLiteral("HTTP %1").arg(status) : errorText),
                              {}, {}});
        return;
    }
    QString parseError;
    const XmlElement definitions = XmlElement::parse(body, {}, &parseError);
    if (definitions.isNull()) {
        reportFault(kLoadId, {SoapFault::Kind::Description,
                              QStringLiteral("Service description is not well-formed: ") + parseError, {}, {}});
        return;
    }
    QString readError;
    auto description = SoapDescription::read(definitions, &readError);
    if (!description) {
        reportFault(kLoadId, {SoapFault::Kind::Description, readError, {}, {}});
        return;
    }
    _Description = std::move(description);
    Q_EMIT loaded();
}

void SoapClient::onCallFinished(quint64 id, QNetworkReply* reply)
{
    if (!_Running.contains(id) || _Running.value(id).reply != reply)
        return;
    const SoapOperation operation = _Running.value(id).operation;
    const QNetworkReply::NetworkError error = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString errorText = reply->errorString();
    const QByteArray body = std::exchange(_Running[id].body, {});
    finishRequest(id);

    if (_DocumentResults && !body.isEmpty() && status == 200 && error == QNetworkReply::NoError) {
        readOffThread(id, std::move(body), operation);
        return;
    }
    // A SOAP fault comes with status 500; read the body first whenever there is one.
    if (!body.isEmpty() && (status == 200 || status == 500)) {
        auto outcome = readResponse(body, operation);
        if (std::holds_alternative<SoapFault>(outcome)) {
            SoapFault fault = std::get<SoapFault>(outcome);
            // Without a SOAP Fault, an error status is an HTTP failure.
            if (status == 500 && fault.kind != SoapFault::Kind::Soap)
                fault = {SoapFault::Kind::Http, QStringLiteral("HTTP 500"), {}, QString::fromUtf8(body)};
            reportFault(id, fault);
            return;
        }
        if (status == 200 && error == QNetworkReply::NoError) {
            Q_EMIT result(id, std::get<SoapResult>(outcome));
            return;
        }
    }
    if (status != 0 && (status < 200 || status > 299)) {
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        reportFault(id, {SoapFault::Kind::Http, QStringLiteral("HTTP %1 %2").arg(status).arg(reason).trimmed(), {},
                         QString::fromUtf8(body)});
        return;
    }
    reportFault(id, {SoapFault::Kind::Network,
                     error != QNetworkReply::NoError ? errorText : QStringLiteral("Empty answer"), {}, {}});
}

void SoapClient::readOffThread(quint64 id, QByteArray body, const SoapOperation& operation)
{
    using Outcome = std::variant<SoapResult, SoapFault>;
    auto* watcher = new QFutureWatcher<Outcome>(this);
    _Reading.insert(id, watcher);
    connect(watcher, &QFutureWatcher<Outcome>::finished, this,
            EventGuard::wrap("SoapClient::answerRead", [this, id, watcher] {
                if (_Reading.value(id) != watcher)
                    return;
                _Reading.remove(id);
                watcher->deleteLater();
                const Outcome outcome = watcher->result();
                if (const auto* fault = std::get_if<SoapFault>(&outcome))
                    reportFault(id, *fault);
                else
                    Q_EMIT result(id, std::get<SoapResult>(outcome));
            }));
    watcher->setFuture(QtConcurrent::run([body = std::move(body), operation]() mutable {
        return readDocumentResponse(std::move(body), operation);
    }));
}

QByteArray SoapClient::envelope(const SoapDescription& description, const SoapOperation& operation,
                                const QList<std::pair<QString, QString>>& parameters)
{
    QString body;
    const QString ns = escaped(description.targetNamespace);
    if (description.qualifiedElements)
        body = QStringLiteral("<%1 xmlns=\"%2\">").arg(operation.inputElement, ns);
    else
        body = QStringLiteral("<tns:%1 xmlns:tns=\"%2\">").arg(operation.inputElement, ns);
    // Named parameters go by name; unnamed ones take the operation's
    // parameters in order.
    QList<std::pair<QString, QString>> named;
    int position = 0;
    for (const auto& [name, value] : parameters) {
        if (!name.isEmpty())
            named.append({name, value});
        else if (position < operation.inputParameters.size())
            named.append({operation.inputParameters.at(position++), value});
    }
    QStringList names = operation.inputParameters;
    for (const auto& entry : named)
        if (!names.contains(entry.first))
            names.append(entry.first);
    for (const QString& name : names) {
        QString value;
        for (const auto& [key, text] : named)
            if (key == name)
                value = text;
        body += QStringLiteral("<%1>%2</%1>").arg(name, escaped(value));
    }
    body += description.qualifiedElements ? QStringLiteral("</%1>").arg(operation.inputElement)
                                          : QStringLiteral("</tns:%1>").arg(operation.inputElement);
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                        "<soap:Envelope xmlns:soap=\"%1\"><soap:Body>%2</soap:Body></soap:Envelope>")
                             .arg(kEnvelopeNs, body);
    return text.toUtf8();
}

namespace {

// Reads a parsed envelope. `document`: the result text is read as a
// document, in place.
std::variant<SoapResult, SoapFault> readEnvelope(const XmlElement& envelopeElement, const SoapOperation& operation,
                                                 bool document, const std::function<QString()>& bodyText)
{
    const XmlElement body = firstChildIn(envelopeElement, QStringLiteral("Body"), kEnvelopeNs);
    if (envelopeElement.localName() != QLatin1String("Envelope") || body.isNull())
        return SoapFault{SoapFault::Kind::Malformed, QStringLiteral("The answer is no SOAP message"), {}, bodyText()};
    const XmlElement fault = firstChildIn(body, QStringLiteral("Fault"), kEnvelopeNs);
    if (!fault.isNull()) {
        SoapFault soapFault;
        soapFault.kind = SoapFault::Kind::Soap;
        soapFault.faultString = firstChildNamed(fault, QStringLiteral("faultstring")).text();
        soapFault.faultCode = firstChildNamed(fault, QStringLiteral("faultcode")).text();
        soapFault.message = body.toString();
        return soapFault;
    }
    const XmlElement wrapper = body.firstChild();
    if (wrapper.isNull())
        return SoapFault{SoapFault::Kind::Malformed, QStringLiteral("The answer has an empty body"), {}, body.toString()};
    XmlElement resultElement = operation.resultElement.isEmpty()
                                   ? wrapper.firstChild()
                                   : firstChildNamed(wrapper, operation.resultElement);
    SoapResult result;
    if (resultElement.isNull() && !document)
        return result; // an empty result: the operation answered nothing
    if (resultElement.isNull() || resultElement.childCount() == 0) {
        if (!document) {
            result.text = resultElement.text();
            return result;
        }
        if (resultElement.isNull()) {
            result.document = XmlElement::parse(QByteArray(), {true}, &result.documentError);
            return result;
        }
        // The beginning for the traces, taken before the text is used up.
        QByteArray head;
        for (pugi::xml_node child = resultElement.node().first_child(); child && head.size() < kPreviewChars * 4;
             child = child.next_sibling())
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
                head.append(child.value(), qsizetype(strnlen(child.value(), kPreviewChars * 4)));
        result.preview = QString::fromUtf8(head).left(kPreviewChars);
        // Whitespace between the records is kept; the record list skips it.
        result.document = resultElement.parseOwnText({true}, &result.documentError);
        return result;
    }
    result.isStructure = true;
    for (const XmlElement& member : resultElement.children())
        result.members.append({member.localName(), contentText(member)});
    return result;
}

} // namespace

std::variant<SoapResult, SoapFault> SoapClient::readResponse(const QByteArray& bytes, const SoapOperation& operation)
{
    QString parseError;
    // Whitespace is kept: the result text is handed on exactly as sent.
    const XmlElement envelopeElement = XmlElement::parse(bytes, {true}, &parseError);
    if (envelopeElement.isNull())
        return SoapFault{SoapFault::Kind::Malformed, QStringLiteral("The answer is not well-formed XML: ") + parseError, {},
                         QString::fromUtf8(bytes)};
    return readEnvelope(envelopeElement, operation, false, [&bytes] { return QString::fromUtf8(bytes); });
}

namespace {

// Where a large result text starts to count as one: below it the answer is
// read the ordinary way.
constexpr qsizetype kLargeText = 64 * 1024;
// The tags before the result in an envelope are few; an answer with more
// before a long text is read the ordinary way.
constexpr int kMostTagsBeforeText = 256;
// What stands for the cut-out text in the envelope that is checked.
constexpr char kCutMarker[] = "<vantel-result-text-cut/>";

// The result element of an envelope, or none when it holds a fault or no
// result.
XmlElement resultOf(const XmlElement& envelopeElement, const SoapOperation& operation)
{
    const XmlElement body = firstChildIn(envelopeElement, QStringLiteral("Body"), kEnvelopeNs);
    if (envelopeElement.localName() != QLatin1String("Envelope") || body.isNull()
        || !firstChildIn(body, QStringLiteral("Fault"), kEnvelopeNs).isNull())
        return {};
    const XmlElement wrapper = body.firstChild();
    if (wrapper.isNull())
        return {};
    return operation.resultElement.isEmpty() ? wrapper.firstChild() : firstChildNamed(wrapper, operation.resultElement);
}

// A large answer whose result is one long text: the text is found by its
// bounds (a text holds no '<'; the envelope's tags before and after it are
// few and short), the envelope around it is read and checked with the text
// cut out, and the text is decoded and read as the document where it lies,
// in one pass over its bytes. Any other shape gives none and is read the
// ordinary way, from the bytes as they came.
std::optional<SoapResult> readLongTextResult(QByteArray& bytes, const SoapOperation& operation)
{
    if (bytes.size() < 4 * kLargeText)
        return std::nullopt;
    char* const data = bytes.data();
    char* const end = data + bytes.size();
    // The start: after the first tag that is followed by a long stretch
    // without a '<'. Only that stretch's beginning is looked at here.
    char* textBegin = nullptr;
    char* open = static_cast<char*>(std::memchr(data, '<', size_t(bytes.size())));
    for (int tags = 0; open && tags < kMostTagsBeforeText; ++tags) {
        const size_t window = std::min<size_t>(size_t(end - open - 1), kLargeText);
        char* next = static_cast<char*>(std::memchr(open + 1, '<', window));
        if (!next) {
            if (window < size_t(kLargeText))
                return std::nullopt;
            // The text starts after the tag that ends first; should a value
            // in that tag hold a '>', the check below fails.
            char* close = static_cast<char*>(std::memchr(open, '>', window));
            if (!close)
                return std::nullopt;
            textBegin = close + 1;
            break;
        }
        open = next;
    }
    if (!textBegin)
        return std::nullopt;
    // The end: the '<' after the last long stretch without one, found from
    // the end of the answer.
    char* textEnd = nullptr;
    char* close = end;
    for (int tags = 0; tags < kMostTagsBeforeText; ++tags) {
        char* last = static_cast<char*>(memrchr(textBegin, '<', size_t(close - textBegin)));
        if (!last)
            return std::nullopt;
        const size_t window = std::min<size_t>(size_t(last - textBegin), kLargeText);
        if (!memrchr(last - window, '<', window)) {
            textEnd = last;
            break;
        }
        close = last;
    }
    if (!textEnd || textEnd - textBegin < kLargeText)
        return std::nullopt;

    QByteArray outline(data, textBegin - data);
    outline += kCutMarker;
    outline.append(textEnd, end - textEnd);
    const XmlElement envelopeElement = XmlElement::parse(outline, {true});
    const XmlElement result = resultOf(envelopeElement, operation);
    if (result.isNull())
        return std::nullopt;
    const pugi::xml_node only = result.node().first_child();
    if (!only || only.next_sibling() || only.type() != pugi::node_element
        || std::strcmp(only.name(), "vantel-result-text-cut") != 0)
        return std::nullopt;

    // The text starts right after the result's start tag; it is decoded up
    // to its first '<', which is where it ends unless the result holds more
    // than one text.
    char* stop = nullptr;
    const qsizetype size = CharacterData::decodeInPlace(textBegin, textEnd, &stop);
    if (stop != textEnd) {
        // The result holds more than the text (markup, a comment, a CDATA
        // section): the answer is made again with the part already decoded
        // written as character data, which reads as it did.
        QByteArray again;
        again.reserve(bytes.size());
        again.append(data, textBegin - data);
        CharacterData::appendEscaped(again, textBegin, size);
        again.append(stop, end - stop);
        bytes = std::move(again);
        return std::nullopt;
    }
    const qsizetype offset = textBegin - data;
    SoapResult read;
    read.preview = QString::fromUtf8(textBegin, std::min<qsizetype>(size, kPreviewChars * 4)).left(kPreviewChars);
    // Whitespace between the records is kept; the record list skips it.
    read.document = XmlElement::parseInPlace(std::move(bytes), offset, size, {true}, &read.documentError);
    return read;
}

} // namespace

std::variant<SoapResult, SoapFault> SoapClient::readDocumentResponse(QByteArray bytes, const SoapOperation& operation)
{
    if (std::optional<SoapResult> read = readLongTextResult(bytes, operation))
        return std::move(*read);
    QString parseError;
    const XmlElement envelopeElement = XmlElement::parseInPlace(std::move(bytes), {true}, &parseError);
    if (envelopeElement.isNull())
        return SoapFault{SoapFault::Kind::Malformed, QStringLiteral("The answer is not well-formed XML: ") + parseError, {},
                         {}};
    return readEnvelope(envelopeElement, operation, true, [] { return QString(); });
}

} // namespace Vantel::Pagora::ServiceAccess::Soap
