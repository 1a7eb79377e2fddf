/*
 * Sends each resource request of a rich-text document to a resolver and draws its pictures from
 * the answers. Layout and painting ask the image handler, which asks the document's resources,
 * which end in loadResource and the resolver. Without a usable answer a picture has just the size
 * its format states, and nothing is painted.
 */
#include "TextFlowDocument.h"

#include "Core/Logging/Categories.h"

#include <QAbstractTextDocumentLayout>
#include <QDebug>
#include <QImage>
#include <QPainter>
#include <QTextFormat>
#include <QTextObjectInterface>

namespace Vantel::Pagora::Util::Lib {

namespace {

// Draws pictures of the document with what the document's resources answer,
// and nothing else.
class ImageHandler final : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument* document, int, const QTextFormat& format) override
    {
        const QTextImageFormat image = format.toImageFormat();
        const QImage picture = pictureOf(document, image);
        // A side of -1 marks one that the format leaves open, so an explicit 0 still counts as
        // given.
        const double width = image.hasProperty(QTextFormat::ImageWidth) ? image.width() : -1;
        const double height = image.hasProperty(QTextFormat::ImageHeight) ? image.height() : -1;
        if (picture.isNull())
            return QSizeF(std::max(0.0, width), std::max(0.0, height));
        // The natural size is in layout units: 200 by 100 pixels at a device pixel ratio of 2 take
        // 100 by 50.
        const QSizeF natural = QSizeF(picture.size()) / picture.devicePixelRatio();
        if (width >= 0 && height >= 0)
            return {width, height};
        // One given side scales the other: width 50 for a natural 200 by 100 gives height 25. The
        // test on the natural side avoids a division by zero.
        if (width >= 0)
            return {width, natural.width() > 0 ? width * natural.height() / natural.width() : 0};
        if (height >= 0)
            return {natural.height() > 0 ? height * natural.width() / natural.height() : 0, height};
        return natural;
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int,
                    const QTextFormat& format) override
    {
        const QImage picture = pictureOf(document, format.toImageFormat());
        if (picture.isNull())
            return;
        // The painter goes on to draw the rest of the document, so its own hint is put back
        // afterwards.
        const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(rect, picture);
        painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    }

private:
    static QImage pictureOf(QTextDocument* document, const QTextImageFormat& format)
    {
        if (!document || format.name().isEmpty())
            return {};
        const QVariant data = document->resource(QTextDocument::ImageResource, QUrl(format.name()));
        if (data.userType() == QMetaType::QImage)
            return data.value<QImage>();
        if (data.userType() == QMetaType::QByteArray) {
            // Bytes that cannot be decoded leave the picture null, which both callers treat as no
            // picture.
            QImage picture;
            picture.loadFromData(data.toByteArray());
            return picture;
        }
        return {};
    }
};

} // namespace

TextFlowDocument::TextFlowDocument(QObject* parent)
    : QTextDocument(parent)
{
    setUndoRedoEnabled(false);
    // A provider of its own, so that an application-wide default provider
    // is never asked; it answers nothing and leaves the decision to
    // loadResource.
    setResourceProvider([](const QUrl&) { return QVariant(); });
    // The document owns the handler as its parent, but the registration sits in the layout: a
    // layout set later would need it again.
    documentLayout()->registerHandler(QTextFormat::ImageObject, new ImageHandler(this));
}

QVariant TextFlowDocument::loadResource(int type, const QUrl& name)
{
    // Counts calls, so a picture asked for twice counts twice.
    ++_Requests;
    if (!_Resolver)
        return {};
    // An exception must not unwind through the Qt code that asked for the resource; it is logged
    // and counts as no answer.
    try {
        return _Resolver(type, name);
    } catch (const std::exception& error) {
        qCWarning(lcViewer).noquote() << QStringLiteral("TextFlowDocument::loadResource: %1").arg(QString::fromUtf8(error.what()));
        return {};
    }
}

} // namespace Vantel::Pagora::Util::Lib

#include "TextFlowDocument.moc"
#include "Core/Logging/Categories.h"
