#pragma once

#include <QTextDocument>
#include <QUrl>
#include <QVariant>
#include <functional>

namespace Vantel::Pagora::Util::Lib {

// A rich-text document that never loads anything by itself: no file, no
// network address, no resource of the application, no style sheet named by
// the text. Every resource the text asks for (pictures, style sheets) gets
// the answer of the resolver given to it, and nothing without one. The
// viewer hands it a resolver that answers pictures from the offline cache.
//
// The global default resource provider of Qt is not consulted either, and
// pictures are drawn by a handler of its own: Qt's own picture handler would
// read a picture named by a file path straight from the disk when the
// document has no answer for it.
//
// A picture is drawn when the resolver answers it (a QImage, or the bytes of
// one); otherwise it takes the room its width and height ask for, or none.
class TextFlowDocument : public QTextDocument
{
    Q_OBJECT
public:
    // Answers a resource (QTextDocument::ResourceType, address); an invalid
    // QVariant for "none".
    using ResourceResolver = std::function<QVariant(int type, const QUrl& address)>;

    explicit TextFlowDocument(QObject* parent = nullptr);

    void setResourceResolver(ResourceResolver resolver) { _Resolver = std::move(resolver); }
    bool hasResourceResolver() const { return bool(_Resolver); }

    // How many resources the text asked for, answered or not.
    int resourceRequests() const { return _Requests; }

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    ResourceResolver _Resolver;
    int _Requests = 0;
};

} // namespace Vantel::Pagora::Util::Lib
