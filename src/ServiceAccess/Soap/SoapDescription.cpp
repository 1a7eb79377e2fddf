/*
 * Turns a parsed WSDL 1.1 document into the endpoint, the namespace settings and the table of
 * operations that SOAP calls are built from. The reader follows the document's chain of
 * references: a service's port names a binding, the binding names a port type, each operation's
 * messages name wrapper elements, and the schema declarations of those give the parameter and
 * result names. Elements are matched by local name and resolved namespace, so the prefixes a
 * document chooses do not matter. References between definitions are matched by local name alone.
 * Nothing is kept between calls, and the caller gets either a complete description or none.
 */
#include "SoapDescription.h"

namespace Vantel::Pagora::ServiceAccess::Soap {

using Core::Xml::XmlElement;

namespace {

// Compared as exact text, trailing slash included. WSDL and its SOAP extension share local names
// such as "binding" and "operation", so only the namespace tells them apart.
const QString kWsdlNs = QStringLiteral("http://schemas.xmlsoap.org/wsdl/");
const QString kSoap11Ns = QStringLiteral("http://schemas.xmlsoap.org/wsdl/soap/");
const QString kSchemaNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");

// Looks at direct children only and keeps document order, which the parameter order and every
// "first match" below rely on.
QList<XmlElement> childrenNamed(const XmlElement& parent, const QString& localName, const QString& ns)
{
    QList<XmlElement> found;
    for (const XmlElement& child : parent.children())
        if (child.localName() == localName && SoapDescription::namespaceOf(child) == ns)
            found.append(child);
    return found;
}

// Gives a null element when nothing matches; callers test isNull() where absence changes the
// outcome.
XmlElement firstNamed(const XmlElement& parent, const QString& localName, const QString& ns)
{
    const QList<XmlElement> found = childrenNamed(parent, localName, ns);
    return found.isEmpty() ? XmlElement() : found.first();
}

XmlElement findByName(const XmlElement& definitions, const QString& kind, const QString& name)
{
    for (const XmlElement& child : childrenNamed(definitions, kind, kWsdlNs))
        if (child.attributeText(QStringLiteral("name")) == name)
            return child;
    return {};
}

// The element declarations of every schema in the types section.
QList<XmlElement> schemaElements(const XmlElement& definitions)
{
    QList<XmlElement> elements;
    const XmlElement types = firstNamed(definitions, QStringLiteral("types"), kWsdlNs);
    if (types.isNull())
        return elements;
    // Only schemas written inside the types section are searched; an import is not followed.
    for (const XmlElement& schema : childrenNamed(types, QStringLiteral("schema"), kSchemaNs))
        elements.append(childrenNamed(schema, QStringLiteral("element"), kSchemaNs));
    return elements;
}

// The names of the elements in the sequence of a wrapper element's type.
QStringList sequenceOf(const XmlElement& declaration)
{
    QStringList names;
    const XmlElement complexType = firstNamed(declaration, QStringLiteral("complexType"), kSchemaNs);
    if (complexType.isNull())
        return names;
    // Only a complexType nested in the declaration is read, and "all" serves when there is no
    // "sequence". Any other content model gives an empty list.
    XmlElement group = firstNamed(complexType, QStringLiteral("sequence"), kSchemaNs);
    if (group.isNull())
        group = firstNamed(complexType, QStringLiteral("all"), kSchemaNs);
    if (group.isNull())
        return names;
    for (const XmlElement& part : childrenNamed(group, QStringLiteral("element"), kSchemaNs))
        names.append(part.attributeText(QStringLiteral("name")));
    return names;
}

// The wrapper element of a message: its one part's element.
QString messageElement(const XmlElement& definitions, const QString& messageName)
{
    const XmlElement message = findByName(definitions, QStringLiteral("message"), messageName);
    if (message.isNull())
        return {};
    // Only the first part counts. An empty answer for the input message makes read() leave the
    // operation out.
    const XmlElement part = firstNamed(message, QStringLiteral("part"), kWsdlNs);
    return part.isNull() ? QString() : SoapDescription::localPart(part.attributeText(QStringLiteral("element")));
}

} // namespace

// Cuts at the first colon: "tns:Login" has it at index 3 and gives "Login"; a name without a colon
// comes back unchanged.
QString SoapDescription::localPart(const QString& qualifiedName)
{
    const qsizetype colon = qualifiedName.indexOf(QLatin1Char(':'));
    return colon < 0 ? qualifiedName : qualifiedName.mid(colon + 1);
}

// Walks from the element up through its ancestors, so the nearest declaration wins, as XML scoping
// demands. An empty prefix looks for the default namespace; an undeclared prefix gives an empty
// string, which equals none of the namespaces above.
QString SoapDescription::namespaceOfPrefix(const XmlElement& element, const QString& prefix)
{
    const QString attribute = prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix;
    for (XmlElement e = element; !e.isNull(); e = e.parent()) {
        if (const auto value = e.attribute(attribute))
            return *value;
    }
    return {};
}

// For "wsdl:port" the prefix is "wsdl", looked up as "xmlns:wsdl"; a name without a colon takes
// the default namespace.
QString SoapDescription::namespaceOf(const XmlElement& element)
{
    const QString name = element.name();
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    return namespaceOfPrefix(element, colon < 0 ? QString() : name.left(colon));
}

// Expects the root element of the description. On failure the reason goes to error, which may be
// null; on success error is left untouched.
std::optional<SoapDescription> SoapDescription::read(const XmlElement& definitions, QString* error)
{
    auto fail = [error](const QString& why) -> std::optional<SoapDescription> {
        if (error)
            *error = QStringLiteral("Service description: ") + why;
        return std::nullopt;
    };
    if (definitions.isNull() || definitions.localName() != QLatin1String("definitions")
        || namespaceOf(definitions) != kWsdlNs)
        return fail(QStringLiteral("not a WSDL document"));

    SoapDescription description;
    description.targetNamespace = definitions.attributeText(QStringLiteral("targetNamespace"));
    // Runs at most once: the parent of the first declared element is the schema whose
    // elementFormDefault decides for the whole description. Schemas without top-level elements are
    // thereby passed over.
    for (const XmlElement& element : schemaElements(definitions)) {
        const XmlElement schema = element.parent();
        description.qualifiedElements =
            schema.attributeText(QStringLiteral("elementFormDefault")) == QLatin1String("qualified");
        break;
    }

    // The first port whose address and binding are SOAP 1.1.
    XmlElement binding;
    for (const XmlElement& service : childrenNamed(definitions, QStringLiteral("service"), kWsdlNs)) {
        for (const XmlElement& port : childrenNamed(service, QStringLiteral("port"), kWsdlNs)) {
            // The address must be in the SOAP 1.1 namespace, so SOAP 1.2 or plain HTTP ports of
            // the same service are skipped here.
            const XmlElement address = firstNamed(port, QStringLiteral("address"), kSoap11Ns);
            if (address.isNull())
                continue;
            const XmlElement candidate = findByName(definitions, QStringLiteral("binding"),
                                                    localPart(port.attributeText(QStringLiteral("binding"))));
            // The binding must carry the SOAP 1.1 extension too, since the port's address alone
            // does not settle the protocol.
            if (candidate.isNull() || firstNamed(candidate, QStringLiteral("binding"), kSoap11Ns).isNull())
                continue;
            description.endpoint = address.attributeText(QStringLiteral("location"));
            binding = candidate;
            break;
        }
        // A binding that is set doubles as the sign that a port was found, and ends the outer loop
        // as well.
        if (!binding.isNull())
            break;
    }
    if (binding.isNull() || description.endpoint.isEmpty())
        return fail(QStringLiteral("no SOAP 1.1 port with an address"));

    // The binding holds only the SOAP details; the messages of its operations stand in the port
    // type it refers to.
    const XmlElement portType =
        findByName(definitions, QStringLiteral("portType"), localPart(binding.attributeText(QStringLiteral("type"))));
    if (portType.isNull())
        return fail(QStringLiteral("the binding names no port type"));
    const QList<XmlElement> declarations = schemaElements(definitions);
    auto declaration = [&declarations](const QString& name) {
        for (const XmlElement& d : declarations)
            if (d.attributeText(QStringLiteral("name")) == name)
                return d;
        return XmlElement();
    };

    for (const XmlElement& boundOperation : childrenNamed(binding, QStringLiteral("operation"), kWsdlNs)) {
        SoapOperation operation;
        operation.name = boundOperation.attributeText(QStringLiteral("name"));
        const XmlElement soapOperation = firstNamed(boundOperation, QStringLiteral("operation"), kSoap11Ns);
        operation.soapAction = soapOperation.attributeText(QStringLiteral("soapAction"));
        XmlElement abstract;
        for (const XmlElement& candidate : childrenNamed(portType, QStringLiteral("operation"), kWsdlNs))
            if (candidate.attributeText(QStringLiteral("name")) == operation.name)
                abstract = candidate;
        // An operation without a counterpart in the port type has no messages to read, so it is
        // skipped rather than failing the load.
        if (abstract.isNull())
            continue;
        const XmlElement input = firstNamed(abstract, QStringLiteral("input"), kWsdlNs);
        const XmlElement output = firstNamed(abstract, QStringLiteral("output"), kWsdlNs);
        operation.inputElement =
            messageElement(definitions, localPart(input.attributeText(QStringLiteral("message"))));
        operation.outputElement =
            messageElement(definitions, localPart(output.attributeText(QStringLiteral("message"))));
        // Without a wrapper element no document/literal request can be formed. The operation is
        // dropped, and the load fails only if none remains.
        if (operation.inputElement.isEmpty())
            continue;
        // The order of these names matters: SoapClient gives unnamed parameters to them in turn.
        operation.inputParameters = sequenceOf(declaration(operation.inputElement));
        const QStringList results = sequenceOf(declaration(operation.outputElement));
        // The first element of the output wrapper is taken as the result; a wrapper with no listed
        // elements leaves the name empty, and the operation is still kept.
        operation.resultElement = results.isEmpty() ? QString() : results.first();
        description.operations.insert(operation.name, operation);
    }
    if (description.operations.isEmpty())
        return fail(QStringLiteral("no document/literal operation"));
    return description;
}

} // namespace Vantel::Pagora::ServiceAccess::Soap
