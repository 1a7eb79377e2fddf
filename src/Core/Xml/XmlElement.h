#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <utility>

namespace Vantel::Core::Xml {

struct XmlParseOptions
{
    // Keep text nodes that hold only white space (the service client needs them).
    bool keepWhitespace = false;
};

// A handle on one XML element: the element plus shared ownership of the
// document it lives in, so that records, contents and cached documents can
// hold and hand out elements that outlive the response they came in.
//
// Attributes keep the order they were first written in; output is compact
// (no indentation, no line breaks, no declaration); no DTD or external
// entity is ever loaded. Copying a handle shares the element; copy() and
// appendChild() make deep copies.
class XmlElement
{
public:
    XmlElement() = default;

    // A new document holding one empty element of that name.
    static XmlElement create(const QString& name);
    // Parses a document; a null handle when it is not well-formed or holds no
    // element, with the reason in `error`.
    static XmlElement parse(const QString& text, XmlParseOptions options = {}, QString* error = nullptr);
    static XmlElement parse(const QByteArray& utf8, XmlParseOptions options = {}, QString* error = nullptr);
    // As parse(), but the document takes the bytes over and parses them where
    // they are, without a copy; for large stored documents.
    static XmlElement parseInPlace(QByteArray utf8, XmlParseOptions options = {}, QString* error = nullptr);
    // The same for the part [offset, offset + size) of the bytes, where it lies.
    static XmlElement parseInPlace(QByteArray utf8, qsizetype offset, qsizetype size, XmlParseOptions options = {},
                                   QString* error = nullptr);
    // Reads this element's text (its text and CDATA pieces, as text() joins
    // them) as a document of its own. Text in one piece is parsed where it
    // lies, in the bytes of this element's document, without a copy: the
    // result keeps that document alive, and this element's text is used up
    // (it reads as garbage afterwards). For a large answer that carries a
    // document as escaped text.
    XmlElement parseOwnText(XmlParseOptions options = {}, QString* error = nullptr) const;

    bool isNull() const { return !_Node; }
    explicit operator bool() const { return !isNull(); }

    QString name() const;
    void setName(const QString& name);
    // The part of the name after a namespace prefix ("soap:Body" gives "Body").
    QString localName() const;

    bool hasAttribute(const QString& name) const;
    // The attribute's text, none when it is absent.
    std::optional<QString> attribute(const QString& name) const;
    // The attribute's text, the empty text when it is absent.
    QString attributeText(const QString& name) const;
    // Sets the value in place when the attribute exists, else appends it.
    void setAttribute(const QString& name, const QString& value);
    void removeAttribute(const QString& name);
    QList<std::pair<QString, QString>> attributes() const;

    // Element children, in order (text children are left out).
    QList<XmlElement> children() const;
    QList<XmlElement> children(const QString& name) const;
    // The first element child, or the first of that name; null when none.
    XmlElement firstChild() const;
    XmlElement firstChild(const QString& name) const;
    int childCount() const;
    XmlElement parent() const;
    XmlElement root() const;

    // Appends a deep copy of `element` (from any document) and returns it.
    XmlElement appendChild(const XmlElement& element);
    // Appends a new empty element of that name and returns it.
    XmlElement appendElement(const QString& name);
    // Removes a child element of this element; false when it is not one.
    bool removeChild(const XmlElement& child);
    void removeChildren();

    // The text of the element's own text and CDATA children, joined.
    QString text() const;
    // Replaces every child by one text node.
    void setText(const QString& text);

    // Compact text of the element and its descendants.
    QString toString() const;
    QByteArray toUtf8() const;

    // A deep copy in a document of its own (see SharedCopies).
    XmlElement copy() const;

    // While one lives on a thread, the copies made there share one new
    // document instead of taking one each: each copy is still a tree of its
    // own, changed without touching the others, but many small copies at
    // once (the records a manager hands out) cost a few memory pages instead
    // of a page each. The document lives as long as any of the copies.
    class SharedCopies
    {
    public:
        SharedCopies();
        ~SharedCopies();
        SharedCopies(const SharedCopies&) = delete;
        SharedCopies& operator=(const SharedCopies&) = delete;

    private:
        friend class XmlElement;
        std::shared_ptr<pugi::xml_document> _Document;
        SharedCopies* _Outer;
    };

    // Same element of the same document.
    bool operator==(const XmlElement& other) const { return _Node == other._Node; }
    bool operator!=(const XmlElement& other) const { return !(*this == other); }

    // The underlying node, for code that walks mixed content.
    pugi::xml_node node() const { return _Node; }
    XmlElement wrap(pugi::xml_node node) const;

private:
    // The handle on the root element of a document just loaded; null with
    // the reason in `error` when loading failed or there is no element.
    static XmlElement loaded(std::shared_ptr<pugi::xml_document> document, const pugi::xml_parse_result& result,
                             QString* error);

    XmlElement(std::shared_ptr<pugi::xml_document> document, pugi::xml_node node)
        : _Document(std::move(document)), _Node(node)
    {
    }

    std::shared_ptr<pugi::xml_document> _Document;
    pugi::xml_node _Node;
};

} // namespace Vantel::Core::Xml
