/*
 * Gives pugixml trees a Qt interface, converting between QString and UTF-8 at the border. The
 * parse functions differ in who owns the bytes the nodes point into, and meet in loaded(), which
 * turns the outcome into a handle or an error text. Navigation passes the document pointer on with
 * each new handle, so a single handle keeps its whole tree alive. Copies go into a document of
 * their own, or into a common one while a SharedCopies object is active on the thread.
 */
#include "XmlElement.h"

#include <cstring>


namespace Vantel::Core::Xml {

namespace {

// The callers pass the result on through c_str(), so a text ends at its first null character for
// pugixml.
std::string utf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

QString fromUtf8(const char* text)
{
    return QString::fromUtf8(text);
}

// Collects the output of print(), which may arrive in several chunks.
struct ByteWriter : pugi::xml_writer
{
    QByteArray bytes;
    void write(const void* data, size_t size) override
    {
        bytes.append(static_cast<const char*>(data), qsizetype(size));
    }
};

// Adds up the chunk sizes and keeps no data, so that toUtf8() can learn the length beforehand.
struct CountingWriter : pugi::xml_writer
{
    size_t size = 0;
    void write(const void*, size_t bytes) override { size += bytes; }
};

// No DTD is ever read: pugixml loads no external entity and expands no
// declared one; a document type declaration is skipped.
unsigned parseFlags(XmlParseOptions options)
{
    unsigned flags = pugi::parse_default;
    // Without this flag pugixml drops text that is only white space: the element in "<a> </a>"
    // would have no child at all.
    if (options.keepWhitespace)
        flags |= pugi::parse_ws_pcdata;
    return flags;
}

} // namespace

XmlElement XmlElement::create(const QString& name)
{
    auto document = std::make_shared<pugi::xml_document>();
    auto node = document->append_child(utf8(name).c_str());
    return XmlElement(document, node);
}

XmlElement XmlElement::parse(const QString& text, XmlParseOptions options, QString* error)
{
    return parse(text.toUtf8(), options, error);
}

XmlElement XmlElement::parse(const QByteArray& utf8Text, XmlParseOptions options, QString* error)
{
    auto document = std::make_shared<pugi::xml_document>();
    // load_buffer parses a copy of its own, so the caller's bytes stay unchanged and may go away
    // afterwards.
    const pugi::xml_parse_result result =
        document->load_buffer(utf8Text.constData(), size_t(utf8Text.size()), parseFlags(options), pugi::encoding_utf8);
    return loaded(std::move(document), result, error);
}

XmlElement XmlElement::parseInPlace(QByteArray utf8Text, XmlParseOptions options, QString* error)
{
    // Read before the move, after which the array can no longer be relied on to know its size.
    const qsizetype size = utf8Text.size();
    return parseInPlace(std::move(utf8Text), 0, size, options, error);
}

XmlElement XmlElement::parseInPlace(QByteArray utf8Text, qsizetype offset, qsizetype size, XmlParseOptions options,
                                    QString* error)
{
    // Subtracting avoids the overflow that offset + size could have. With 10 bytes and offset 4, a
    // size of 7 exceeds the 6 left and is treated as empty input: a null handle with the parser's
    // message.
    if (offset < 0 || size < 0 || offset > utf8Text.size() || size > utf8Text.size() - offset)
        return parse(QByteArray(), options, error);
    if (size == 0)
        return parse(QByteArray(), options, error);
    // The nodes point into the bytes: they live beside the document and go
    // after it.
    struct BufferedDocument
    {
        // Members are destroyed in reverse order, so the bytes must stay declared ahead of the
        // document.
        QByteArray bytes;
        pugi::xml_document document;
    };
    auto owner = std::make_shared<BufferedDocument>();
    owner->bytes = std::move(utf8Text);
    // Points at the document but counts references on the owner, so each handle made from it keeps
    // the bytes alive as well.
    std::shared_ptr<pugi::xml_document> document(owner, &owner->document);
    // The parser writes into the buffer. data() detaches it first when other QByteArray objects
    // share it, so their contents stay unchanged, at the price of a copy.
    const pugi::xml_parse_result result = document->load_buffer_inplace(
        owner->bytes.data() + offset, size_t(size), parseFlags(options), pugi::encoding_utf8);
    return loaded(std::move(document), result, error);
}

// Although const, this overwrites the text of the element when that is in one piece, so it can be
// read this way only once.
XmlElement XmlElement::parseOwnText(XmlParseOptions options, QString* error) const
{
    pugi::xml_node only;
    int pieces = 0;
    for (pugi::xml_node child = _Node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            only = child;
            ++pieces;
        }
    // Covers no piece and several pieces. Several, as in text followed by CDATA, are joined in a
    // new buffer and the element's own text survives; none gives the result of empty input.
    if (pieces != 1) {
        QByteArray joined;
        for (pugi::xml_node child = _Node.first_child(); child; child = child.next_sibling())
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
                joined.append(child.value());
        return parse(joined, options, error);
    }
    // The value is a terminated string in memory the document owns.
    char* text = const_cast<char*>(only.value());
    const size_t size = std::strlen(text);
    if (size == 0)
        return parse(QByteArray(), options, error);
    struct NestedDocument
    {
        // Holds the document whose memory is being parsed. It is declared first so that the nested
        // document goes before it, and nested results keep the whole chain of outer documents
        // alive.
        std::shared_ptr<pugi::xml_document> outer;
        pugi::xml_document document;
    };
    auto owner = std::make_shared<NestedDocument>();
    owner->outer = _Document;
    std::shared_ptr<pugi::xml_document> document(owner, &owner->document);
    const pugi::xml_parse_result result =
        document->load_buffer_inplace(text, size, parseFlags(options), pugi::encoding_utf8);
    return loaded(std::move(document), result, error);
}

XmlElement XmlElement::loaded(std::shared_ptr<pugi::xml_document> document, const pugi::xml_parse_result& result,
                              QString* error)
{
    // A failed parse can leave part of a tree behind. No handle to it is given out, so it goes
    // with the document pointer.
    if (!result) {
        if (error)
            *error = QStringLiteral("%1 at offset %2").arg(fromUtf8(result.description())).arg(result.offset);
        return {};
    }
    // Finds the first element at the top level, past comments or other nodes ahead of it.
    const pugi::xml_node rootElement = document->document_element();
    if (!rootElement) {
        if (error)
            *error = QStringLiteral("No root element");
        return {};
    }
    // Cleared on success, so that a string used for several calls does not keep an old message.
    if (error)
        error->clear();
    // Moving the pointer does not move the document itself, so the node found above stays valid.
    return XmlElement(std::move(document), rootElement);
}

QString XmlElement::name() const
{
    return fromUtf8(_Node.name());
}

void XmlElement::setName(const QString& name)
{
    _Node.set_name(utf8(name).c_str());
}

QString XmlElement::localName() const
{
    const QString full = name();
    const qsizetype colon = full.indexOf(QLatin1Char(':'));
    return colon < 0 ? full : full.mid(colon + 1);
}

bool XmlElement::hasAttribute(const QString& name) const
{
    return bool(_Node.attribute(utf8(name).c_str()));
}

// Tells absent from empty: for an element with x="" this gives the empty text for "x" and none for
// "y".
std::optional<QString> XmlElement::attribute(const QString& name) const
{
    const pugi::xml_attribute a = _Node.attribute(utf8(name).c_str());
    if (!a)
        return std::nullopt;
    return fromUtf8(a.value());
}

QString XmlElement::attributeText(const QString& name) const
{
    return attribute(name).value_or(QString());
}

void XmlElement::setAttribute(const QString& name, const QString& value)
{
    if (!_Node)
        return;
    const std::string key = utf8(name);
    pugi::xml_attribute a = _Node.attribute(key.c_str());
    // A new attribute goes to the end, while an existing one keeps its place, which is what keeps
    // the order stable.
    if (!a)
        a = _Node.append_attribute(key.c_str());
    a.set_value(utf8(value).c_str());
}

void XmlElement::removeAttribute(const QString& name)
{
    _Node.remove_attribute(utf8(name).c_str());
}

QList<std::pair<QString, QString>> XmlElement::attributes() const
{
    QList<std::pair<QString, QString>> list;
    for (const pugi::xml_attribute& a : _Node.attributes())
        list.append({fromUtf8(a.name()), fromUtf8(a.value())});
    return list;
}

QList<XmlElement> XmlElement::children() const
{
    QList<XmlElement> list;
    for (pugi::xml_node child = _Node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            list.append(XmlElement(_Document, child));
    return list;
}

QList<XmlElement> XmlElement::children(const QString& name) const
{
    QList<XmlElement> list;
    const std::string key = utf8(name);
    // Names are compared whole, prefix included: "Body" does not find "soap:Body".
    for (pugi::xml_node child = _Node.child(key.c_str()); child; child = child.next_sibling(key.c_str()))
        list.append(XmlElement(_Document, child));
    return list;
}

XmlElement XmlElement::firstChild() const
{
    for (pugi::xml_node child = _Node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            return XmlElement(_Document, child);
    return {};
}

XmlElement XmlElement::firstChild(const QString& name) const
{
    const pugi::xml_node child = _Node.child(utf8(name).c_str());
    return child ? XmlElement(_Document, child) : XmlElement();
}

int XmlElement::childCount() const
{
    int count = 0;
    for (pugi::xml_node child = _Node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            ++count;
    return count;
}

XmlElement XmlElement::parent() const
{
    const pugi::xml_node p = _Node.parent();
    // The parent of the top element is the document node, which is no element, so the top element
    // reports a null parent.
    return p && p.type() == pugi::node_element ? XmlElement(_Document, p) : XmlElement();
}

XmlElement XmlElement::root() const
{
    if (!_Node)
        return {};
    // The top of this element's own tree (a document of shared copies holds
    // several).
    pugi::xml_node top = _Node;
    // Climbs until the next step would be the document node.
    while (top.parent() && top.parent().type() == pugi::node_element)
        top = top.parent();
    return top.type() == pugi::node_element ? XmlElement(_Document, top) : XmlElement();
}

XmlElement XmlElement::appendChild(const XmlElement& element)
{
    if (!_Node || element.isNull())
        return {};
    // append_copy copies deeply, also across documents.
    const pugi::xml_node copyNode = _Node.append_copy(element._Node);
    // The copy belongs to this tree, so it gets this document and not that of `element`; later
    // changes to the source do not reach it.
    return XmlElement(_Document, copyNode);
}

XmlElement XmlElement::appendElement(const QString& name)
{
    if (!_Node)
        return {};
    return XmlElement(_Document, _Node.append_child(utf8(name).c_str()));
}

bool XmlElement::removeChild(const XmlElement& child)
{
    // Only direct children pass: a grandchild or an element of another tree has a different parent
    // and is left alone.
    if (!_Node || child.isNull() || child._Node.parent() != _Node)
        return false;
    // pugixml frees the node with its subtree, so other handles on it or on its descendants must
    // not be used afterwards.
    return _Node.remove_child(child._Node);
}

void XmlElement::removeChildren()
{
    // Removes text and comments as well as elements. Handles on the removed elements become
    // invalid, while a null handle has no first child and the loop does not run.
    while (_Node.first_child())
        _Node.remove_child(_Node.first_child());
}

QString XmlElement::text() const
{
    // Joined as bytes and decoded once. Text inside child elements is left out:
    // "<a>x<b>y</b>z</a>" gives "xz".
    QByteArray bytes;
    for (pugi::xml_node child = _Node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            bytes.append(child.value());
    return QString::fromUtf8(bytes);
}

void XmlElement::setText(const QString& text)
{
    if (!_Node)
        return;
    // The old children are freed here, so handles on them must not be used after this call.
    removeChildren();
    _Node.append_child(pugi::node_pcdata).set_value(utf8(text).c_str());
}

QByteArray XmlElement::toUtf8() const
{
    if (!_Node)
        return {};
    constexpr unsigned format = pugi::format_raw | pugi::format_no_declaration;
    // Written twice: once to count, once into one buffer of that size, so
    // that a large document is never held in a growing buffer (which needs
    // its old and its new room at once).
    CountingWriter counter;
    // Both passes must use the same flags and encoding, or the counted size would not match what
    // is written.
    _Node.print(counter, "", format, pugi::encoding_utf8);
    ByteWriter writer;
    writer.bytes.reserve(qsizetype(counter.size));
    _Node.print(writer, "", format, pugi::encoding_utf8);
    return writer.bytes;
}

QString XmlElement::toString() const
{
    return QString::fromUtf8(toUtf8());
}

namespace {
// The innermost active scope of this thread; null means that each copy gets its own document.
thread_local XmlElement::SharedCopies* t_SharedCopies = nullptr;
}

// Remembers the scope that was active before, so that scopes can be nested.
XmlElement::SharedCopies::SharedCopies()
    : _Outer(t_SharedCopies)
{
    t_SharedCopies = this;
}

// Puts the outer scope back. This needs scopes to end in reverse order on the thread that made
// them, as local variables do.
XmlElement::SharedCopies::~SharedCopies()
{
    t_SharedCopies = _Outer;
}

XmlElement XmlElement::copy() const
{
    if (!_Node)
        return {};
    std::shared_ptr<pugi::xml_document> document;
    if (SharedCopies* shared = t_SharedCopies) {
        // The common document is made with the first copy, so a scope without copies costs none.
        if (!shared->_Document)
            shared->_Document = std::make_shared<pugi::xml_document>();
        document = shared->_Document;
    } else {
        document = std::make_shared<pugi::xml_document>();
    }
    // In a common document the copies stand side by side as top elements. They share its memory
    // management, so two of them must not be changed from different threads at once.
    const pugi::xml_node copyNode = document->append_copy(_Node);
    return XmlElement(document, copyNode);
}

// The node must come from this element's document, since that is the one the new handle keeps
// alive.
XmlElement XmlElement::wrap(pugi::xml_node node) const
{
    return node ? XmlElement(_Document, node) : XmlElement();
}

} // namespace Vantel::Core::Xml
