#include "AccountStandIn.h"

#include "SoapMessage.h"

#include "Core/Utils/NumberText.h"
#include "Core/Xml/XmlElement.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

using Vantel::Core::Utils::NumberText;
using Vantel::Core::Xml::XmlElement;

namespace Vantel::Tools::StandIn {

class AccountStandIn::HttpFront final : public QAbstractHttpServer
{
public:
    explicit HttpFront(AccountStandIn* owner)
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
    AccountStandIn* _Owner;
};

AccountFixture AccountFixture::demo()
{
    AccountFixture fixture;
    fixture.learners = {
        {QStringLiteral("anna.berger"), QStringLiteral("fahren2024"), QStringLiteral("Success"), 1001, 7},
        {QStringLiteral("ben.koller"), QStringLiteral("fahren2024"), QStringLiteral("Success"), 1002, 8},
        {QStringLiteral("clara.gesperrt"), QStringLiteral("fahren2024"), QStringLiteral("LoginLocked"), 1003, 7},
        {QStringLiteral("david.abgelaufen"), QStringLiteral("fahren2024"), QStringLiteral("LoginExpired"), 1004, 7},
    };
    fixture.schools = {
        {7, 117, true, QStringLiteral("{serviceRoot}/schule/wendelau.html"), true},
        {8, 0, false, QString(), true},
    };
    return fixture;
}

namespace {

const QString kSoap11 = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return QByteArrayLiteral("OK");
    case 404: return QByteArrayLiteral("Not Found");
    case 405: return QByteArrayLiteral("Method Not Allowed");
    default: return QByteArrayLiteral("Internal Server Error");
    }
}

void write(QTcpSocket* socket, const HttpAnswer& answer, const QByteArray& setCookie = {})
{
    QByteArray message = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
    if (!answer.contentType.isEmpty())
        message += "Content-Type: " + answer.contentType + "\r\n";
    if (!setCookie.isEmpty())
        message += "Set-Cookie: " + setCookie + "\r\n";
    message += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n\r\n";
    message += answer.body;
    socket->write(message);
}

QByteArray header(const QHttpServerRequest& request, const QByteArray& name)
{
    for (const auto& [key, value] : request.headers())
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

// One operation of the description: its input fields and its result type.
QString operationSchema(const QString& name, const QStringList& inputs, const QString& resultType)
{
    QString schema = QStringLiteral("<s:element name=\"%1\"><s:complexType><s:sequence>").arg(name);
    for (const QString& input : inputs)
        schema += QStringLiteral("<s:element minOccurs=\"0\" maxOccurs=\"1\" name=\"%1\" type=\"s:string\"/>").arg(input);
    schema += QStringLiteral("</s:sequence></s:complexType></s:element>"
                             "<s:element name=\"%1Response\"><s:complexType><s:sequence>"
                             "<s:element minOccurs=\"0\" maxOccurs=\"1\" name=\"%1Result\" type=\"tns:%2\"/>"
                             "</s:sequence></s:complexType></s:element>")
                  .arg(name, resultType);
    return schema;
}

QString resultType(const QString& name, const QStringList& fields)
{
    QString type = QStringLiteral("<s:complexType name=\"%1\"><s:sequence>").arg(name);
    for (const QString& field : fields)
        type += QStringLiteral("<s:element minOccurs=\"0\" maxOccurs=\"1\" name=\"%1\" type=\"s:string\"/>").arg(field);
    return type + QStringLiteral("</s:sequence></s:complexType>");
}

QByteArray description(const QString& endpoint)
{
    const QStringList operations = {QStringLiteral("Authenticate"), QStringLiteral("GetDrivingSchoolAppSettings"),
                                    QStringLiteral("GetToken")};
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                  "<wsdl:definitions xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\""
                                  " xmlns:tns=\"%1\" xmlns:s=\"http://www.w3.org/2001/XMLSchema\""
                                  " xmlns:wsdl=\"http://schemas.xmlsoap.org/wsdl/\" targetNamespace=\"%1\">"
                                  "<wsdl:types><s:schema elementFormDefault=\"qualified\" targetNamespace=\"%1\">")
                       .arg(AccountStandIn::NAMESPACE);
    text += operationSchema(operations[0],
                            {QStringLiteral("Login"), QStringLiteral("Password"), QStringLiteral("ApplicationKey"),
                             QStringLiteral("ApplicationVersion")},
                            QStringLiteral("AuthenticateAnswer"));
    text += operationSchema(operations[1], {}, QStringLiteral("SchoolSettingsAnswer"));
    text += operationSchema(operations[2], {QStringLiteral("AccountId"), QStringLiteral("Key")},
                            QStringLiteral("TokenAnswer"));
    text += resultType(QStringLiteral("AuthenticateAnswer"),
                       {QStringLiteral("Result"), QStringLiteral("AccountId"), QStringLiteral("DrivingSchoolId")});
    text += resultType(QStringLiteral("SchoolSettingsAnswer"),
                       {QStringLiteral("Result"), QStringLiteral("appId"), QStringLiteral("hasRimo"),
                        QStringLiteral("rimoURL"), QStringLiteral("hasTandor")});
    text += resultType(QStringLiteral("TokenAnswer"), {QStringLiteral("Result"), QStringLiteral("Url")});
    text += QStringLiteral("</s:schema></wsdl:types>");
    for (const QString& operation : operations)
        text += QStringLiteral("<wsdl:message name=\"%1SoapIn\"><wsdl:part name=\"parameters\" element=\"tns:%1\"/></wsdl:message>"
                               "<wsdl:message name=\"%1SoapOut\"><wsdl:part name=\"parameters\" element=\"tns:%1Response\"/></wsdl:message>")
                    .arg(operation);
    text += QStringLiteral("<wsdl:portType name=\"AccountServiceSoap\">");
    for (const QString& operation : operations)
        text += QStringLiteral("<wsdl:operation name=\"%1\"><wsdl:input message=\"tns:%1SoapIn\"/>"
                               "<wsdl:output message=\"tns:%1SoapOut\"/></wsdl:operation>")
                    .arg(operation);
    text += QStringLiteral("</wsdl:portType><wsdl:binding name=\"AccountServiceSoap\" type=\"tns:AccountServiceSoap\">"
                           "<soap:binding transport=\"http://schemas.xmlsoap.org/soap/http\"/>");
    for (const QString& operation : operations)
        text += QStringLiteral("<wsdl:operation name=\"%1\"><soap:operation soapAction=\"%2%1\" style=\"document\"/>"
                               "<wsdl:input><soap:body use=\"literal\"/></wsdl:input>"
                               "<wsdl:output><soap:body use=\"literal\"/></wsdl:output></wsdl:operation>")
                    .arg(operation, AccountStandIn::NAMESPACE);
    text += QStringLiteral("</wsdl:binding><wsdl:service name=\"AccountService\">"
                           "<wsdl:port name=\"AccountServiceSoap\" binding=\"tns:AccountServiceSoap\">"
                           "<soap:address location=\"%1\"/></wsdl:port></wsdl:service></wsdl:definitions>")
                .arg(endpoint.toHtmlEscaped());
    return text.toUtf8();
}

// The answer envelope of an operation with its result's fields; a field
// whose value is none is left out.
QByteArray answerEnvelope(const QString& operation, const QList<std::pair<QString, std::optional<QString>>>& fields)
{
    XmlElement envelope = XmlElement::create(QStringLiteral("soap:Envelope"));
    envelope.setAttribute(QStringLiteral("xmlns:soap"), kSoap11);
    XmlElement body = envelope.appendElement(QStringLiteral("soap:Body"));
    XmlElement wrapper = body.appendElement(operation + QStringLiteral("Response"));
    wrapper.setAttribute(QStringLiteral("xmlns"), AccountStandIn::NAMESPACE);
    XmlElement result = wrapper.appendElement(operation + QStringLiteral("Result"));
    for (const auto& [name, value] : fields)
        if (value)
            result.appendElement(name).setText(*value);
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + envelope.toUtf8();
}

HttpAnswer soapAnswer(const QByteArray& envelope)
{
    return {200, QByteArrayLiteral("text/xml; charset=utf-8"), envelope};
}

HttpAnswer soapFault(const QString& text, SoapMessage::FaultCode code = SoapMessage::FaultCode::Receiver)
{
    return {500, QByteArrayLiteral("text/xml; charset=utf-8"), SoapMessage::fault(text, SoapVersion::Soap11, code)};
}

QString flag(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QByteArray htmlPage(const QString& title, const QString& body)
{
    return QStringLiteral("<!DOCTYPE html><html lang=\"de\"><head><meta charset=\"utf-8\"><title>%1</title>"
                          "<meta name=\"viewport\" content=\"width=device-width\">"
                          "<style>body{font-family:sans-serif;margin:24px;color:#333}a{color:#0099ff}</style>"
                          "</head><body><h1>%1</h1>%2</body></html>")
        .arg(title.toHtmlEscaped(), body)
        .toUtf8();
}

} // namespace

AccountStandIn::AccountStandIn(const AccountFixture& fixture, QObject* parent)
    : QObject(parent), _Fixture(fixture), _Http(new HttpFront(this))
{
}

AccountStandIn::~AccountStandIn() = default;

bool AccountStandIn::listen(quint16 port)
{
    if (_Port != 0)
        return false;
    _Port = _Http->listen(QHostAddress::LocalHost, port);
    return _Port != 0;
}

QString AccountStandIn::serviceRoot() const
{
    return QStringLiteral("http://%1:%2").arg(_HostName).arg(_Port);
}

QString AccountStandIn::wsdlUrl() const
{
    return serviceRoot() + ENDPOINT_PATH + QStringLiteral("?WSDL");
}

void AccountStandIn::resetCounters()
{
    _CallCount = _DescriptionCount = _PageCount = 0;
    _Operations.clear();
    _LastFields.clear();
    _LastCookie.clear();
    _TokenUrls.clear();
}

Fault AccountStandIn::takeFault(Target target)
{
    auto found = _Faults.find(target);
    if (found == _Faults.end())
        return Fault::none();
    const Fault current = *found;
    if (found->times > 0 && --found->times == 0)
        _Faults.erase(found);
    return current.times == 0 ? Fault::none() : current;
}

void AccountStandIn::handle(const QHttpServerRequest& request, QTcpSocket* socket)
{
    const QUrl url = request.url();
    const QString path = url.path();
    const bool atEndpoint = path.compare(ENDPOINT_PATH, Qt::CaseInsensitive) == 0;
    const auto method = request.method();

    HttpAnswer answer;
    QByteArray setCookie;
    Target target = Target::Calls;
    if (atEndpoint && method == QHttpServerRequest::Method::Get
        && url.query().compare(QStringLiteral("wsdl"), Qt::CaseInsensitive) == 0) {
        ++_DescriptionCount;
        target = Target::Description;
        answer = {200, QByteArrayLiteral("text/xml; charset=utf-8"), description(serviceRoot() + ENDPOINT_PATH)};
    } else if (atEndpoint && method == QHttpServerRequest::Method::Post) {
        ++_CallCount;
        answer = call(request, &setCookie);
    } else {
        write(socket, page(path, url));
        return;
    }

    const Fault fault = takeFault(target);
    switch (fault.kind) {
    case Fault::Kind::Delay:
        QTimer::singleShot(fault.delayMs, Qt::PreciseTimer, this,
                           [socket = QPointer<QTcpSocket>(socket), answer, setCookie] {
                               if (socket && socket->state() == QAbstractSocket::ConnectedState)
                                   write(socket, answer, setCookie);
                           });
        return;
    case Fault::Kind::Http500:
        write(socket, HttpAnswer::text(500, "Internal Server Error\n"));
        return;
    case Fault::Kind::SoapFault:
        write(socket, soapFault(fault.text));
        return;
    case Fault::Kind::DropConnection:
        socket->abort();
        return;
    default:
        write(socket, answer, setCookie);
        return;
    }
}

const AccountStandIn::Session* AccountStandIn::sessionOf(const QHttpServerRequest& request) const
{
    for (const QByteArray& part : header(request, "Cookie").split(';')) {
        const QByteArray item = part.trimmed();
        const qsizetype equals = item.indexOf('=');
        if (equals > 0 && item.left(equals) == SESSION_COOKIE) {
            const auto found = _Sessions.constFind(item.mid(equals + 1));
            if (found != _Sessions.constEnd())
                return &*found;
        }
    }
    return nullptr;
}

HttpAnswer AccountStandIn::call(const QHttpServerRequest& request, QByteArray* setCookie)
{
    _LastCookie = header(request, "Cookie");
    QString error;
    const XmlElement envelope = XmlElement::parse(request.body(), {true}, &error);
    XmlElement body;
    for (const XmlElement& child : envelope.children())
        if (child.localName() == QLatin1String("Body") && SoapMessage::namespaceUri(child) == kSoap11)
            body = child;
    const XmlElement wrapper = body.firstChild();
    if (envelope.isNull() || body.isNull() || wrapper.isNull())
        return soapFault(QStringLiteral("The request is no SOAP 1.1 call."), SoapMessage::FaultCode::Sender);
    const QString operation = wrapper.localName();
    _LastFields.clear();
    for (const XmlElement& field : wrapper.children())
        _LastFields.insert(field.localName(), field.text());
    _Operations.append(operation);
    Q_EMIT callReceived(operation);

    const QString action = QString::fromUtf8(header(request, "SOAPAction").trimmed()).remove(QLatin1Char('"'));
    if (action != NAMESPACE + operation)
        return soapFault(QStringLiteral("Server did not recognize the value of HTTP Header SOAPAction: %1.").arg(action),
                         SoapMessage::FaultCode::Sender);

    if (operation == QLatin1String("Authenticate")) {
        const QString login = _LastFields.value(QStringLiteral("Login"));
        const QString password = _LastFields.value(QStringLiteral("Password"));
        if (_LastFields.value(QStringLiteral("ApplicationKey")).isEmpty())
            return soapAnswer(answerEnvelope(operation, {{QStringLiteral("Result"), QStringLiteral("LoginAccessDenied")}}));
        for (const AccountFixture::Learner& learner : std::as_const(_Fixture.learners)) {
            if (learner.login != login)
                continue;
            if (learner.password != password)
                break;
            // An empty result: an answer without the field Result.
            if (learner.result.isEmpty())
                return soapAnswer(answerEnvelope(operation, {{QStringLiteral("AccountId"), NumberText::toText(learner.accountId)}}));
            if (learner.result != QLatin1String("Success"))
                return soapAnswer(answerEnvelope(operation, {{QStringLiteral("Result"), learner.result}}));
            QByteArray id = QByteArray::number(QRandomGenerator::global()->generate64(), 16);
            _Sessions.insert(id, {learner.accountId, learner.drivingSchoolId});
            *setCookie = SESSION_COOKIE + '=' + id + "; path=/; HttpOnly";
            return soapAnswer(answerEnvelope(operation, {{QStringLiteral("Result"), QStringLiteral("Success")},
                                                         {QStringLiteral("AccountId"), NumberText::toText(learner.accountId)},
                                                         {QStringLiteral("DrivingSchoolId"),
                                                          NumberText::toText(learner.drivingSchoolId)}}));
        }
        return soapAnswer(answerEnvelope(operation, {{QStringLiteral("Result"), QStringLiteral("LoginInvalid")}}));
    }

    const Session* session = sessionOf(request);
    if (!session)
        return soapAnswer(answerEnvelope(operation, {{QStringLiteral("Result"), QStringLiteral("NotAuthenticated")}}));

    if (operation == QLatin1String("GetDrivingSchoolAppSettings")) {
        for (const AccountFixture::School& school : std::as_const(_Fixture.schools)) {
            if (school.drivingSchoolId != session->drivingSchoolId)
                continue;
            QString rimo = school.rimoURL;
            rimo.replace(QStringLiteral("{serviceRoot}"), serviceRoot());
            return soapAnswer(answerEnvelope(operation, {{QStringLiteral("Result"), QStringLiteral("Success")},
                                                         {QStringLiteral("appId"), NumberText::toText(school.appId)},
                                                         {QStringLiteral("hasRimo"), flag(school.hasRimo)},
                                                         {QStringLiteral("rimoURL"), rimo},
                                                         {QStringLiteral("hasTandor"), flag(school.hasTandor)}}));
        }
        return soapAnswer(answerEnvelope(operation, {{QStringLiteral("Result"), QStringLiteral("NotFound")}}));
    }

    if (operation == QLatin1String("GetToken")) {
        const double accountId = NumberText::toNumber(_LastFields.value(QStringLiteral("AccountId")));
        const QString key = _LastFields.value(QStringLiteral("Key"));
        if (accountId != session->accountId)
            return soapAnswer(answerEnvelope(operation, {{QStringLiteral("Result"), QStringLiteral("Forbidden")}}));
        if (key != QLatin1String("NYD_Ysttny") && key != QLatin1String("ZXIHJAL_Uikoxc"))
            return soapAnswer(answerEnvelope(operation, {{QStringLiteral("Result"), QStringLiteral("Failed")}}));
        const QString url = serviceRoot() + QStringLiteral("/tandor/start?token=")
                            + QString::number(QRandomGenerator::global()->generate64(), 16);
        _TokenUrls.append(url);
        return soapAnswer(answerEnvelope(operation, {{QStringLiteral("Result"), QStringLiteral("Success")},
                                                     {QStringLiteral("Url"), url}}));
    }
    return soapFault(QStringLiteral("Unknown operation %1.").arg(operation), SoapMessage::FaultCode::Sender);
}

HttpAnswer AccountStandIn::page(const QString& path, const QUrl& url) const
{
    const_cast<AccountStandIn*>(this)->_PageCount++;
    if (path == QLatin1String("/schule/wendelau.html"))
        return {200, QByteArrayLiteral("text/html; charset=utf-8"),
                htmlPage(QStringLiteral("Fahrschule Wendelau"),
                         QStringLiteral("<p>Willkommen auf der Seite Ihrer Fahrschule.</p>"
                                        "<p><a id=\"next\" href=\"/schule/termine.html\">Termine</a></p>"))};
    if (path == QLatin1String("/schule/termine.html"))
        return {200, QByteArrayLiteral("text/html; charset=utf-8"),
                htmlPage(QStringLiteral("Termine"),
                         QStringLiteral("<p>Theorie: Montag und Mittwoch, 18 Uhr.</p>"
                                        "<p><a href=\"/schule/wendelau.html\">Zur&uuml;ck</a></p>"))};
    if (path == QLatin1String("/tandor/start")) {
        const bool known = _TokenUrls.contains(url.toString());
        return {known ? 200 : 404, QByteArrayLiteral("text/html; charset=utf-8"),
                htmlPage(QStringLiteral("Tandor Online"),
                         known ? QStringLiteral("<p>Sie sind angemeldet.</p>") : QStringLiteral("<p>Unbekannter Zugang.</p>"))};
    }
    return HttpAnswer::text(404, "Not found.\n");
}

} // namespace Vantel::Tools::StandIn
