#pragma once

#include "Core/Interfaces/IImageElement.h"

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <optional>

class QNetworkReply;
class QPaintEvent;

namespace Vantel::Core::Components {

// The bitmap picture element: shows bitmap data or loads a picture from an
// address, and draws it into its rectangle.
//
// Sources (see IImageElement): a QString is an address, a QImage or QPixmap is
// bitmap data shown at once, a null QVariant shows nothing. Other types show
// nothing either. Giving the source it already has does nothing.
//
// Addresses: "file:" addresses (QUrl::fromLocalFile, as the device cache hands
// them out) and "http:"/"https:" addresses are loaded; every other address,
// one without a scheme included, fails with a security error. An empty text
// shows nothing. A web load follows at most MAX_REDIRECTS redirects, never
// one from https to http; more, or such a one, fail with an input/output
// error, as does an answer past MAX_PICTURE_BYTES (cut off when its length is
// announced or its bytes pass the bound). Loads always end asynchronously, with one of
//   complete()       the picture has loaded and is shown;
//   ioError(text)    reading failed: a file or network error, an HTTP error
//                    status, or data that is no picture;
//   securityError(text)  the address may not be loaded.
// A load whose source was replaced before it ended is dropped without any
// signal, and an element that is destroyed gets none either.
//
// Trust: after each completed load, trustedSource() tells whether the pixels
// of the picture may be used. Local files are trusted; an HTTP(S) answer is
// trusted when it came from the origin (scheme, host and port) that was
// asked, i.e. no redirect took it to another origin. Bitmap data is trusted.
//
// Smoothing: with smooth() off the picture is scaled by nearest pixel
// (Qt::FastTransformation); with it on, the quality "default" samples
// bilinearly while drawing and "high" draws a copy scaled beforehand with
// Qt::SmoothTransformation, which averages properly when shrinking. As on the
// platform, a picture loaded from an address arrives with the defaults
// (smoothing off, quality "default"), whatever was set before; bitmap data
// keeps the settings in force.
//
// Decoding: an encoded picture (a local file, or the bytes of a web load) is
// decoded off the GUI thread (PictureDecoder). A load waits for the element
// to be laid out (the next turn of the event loop) and decodes the picture at
// the size it is shown when the element is on screen then or is shown within
// SHOW_WAIT_MS; otherwise it reads it whole and keeps only its size until it
// is drawn. complete() follows once that is
// done, so that a file that cannot be decoded fails with an input/output
// error. A picture drawn at the quality "high" is decoded at the size it is
// drawn (the same smooth scaling that a copy scaled beforehand gets) and never
// held at its full size; other pictures are decoded at their natural size.
// While the decode for a new size is under way, the last decoded picture is
// drawn scaled. Decoded pictures are kept in the PictureCache, so that an
// element shown again with a picture it has seen draws it in its first frame;
// the natural size of a file seen before is known at once. A picture whose
// header claims more than PictureDecoder::MAX_PIXELS pixels fails with an
// input/output error before it is decoded.
class BitmapImage : public QWidget, public Interfaces::IImageElement
{
    Q_OBJECT
    Q_PROPERTY(QVariant source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool smooth READ smooth WRITE setSmooth NOTIFY smoothChanged)
    Q_PROPERTY(QString smoothingQuality READ smoothingQuality WRITE setSmoothingQuality NOTIFY smoothingQualityChanged)
public:
    static constexpr int MAX_REDIRECTS = 5;
    // A web load whose announced length or bytes pass this fails at once.
    static constexpr qint64 MAX_PICTURE_BYTES = qint64(64) * 1024 * 1024;
    // How long a load of an element that is not on screen waits to be shown
    // before it reads the picture for its size only.
    static constexpr int SHOW_WAIT_MS = 50;

    explicit BitmapImage(QWidget* parent = nullptr);
    ~BitmapImage() override;

    QVariant source() const override { return _Source; }
    void setSource(const QVariant& value) override;

    bool visible() const override { return !isHidden(); }
    void setVisible(bool value) override;

    bool clearOnLoad() const override { return _ClearOnLoad; }
    void setClearOnLoad(bool value) { _ClearOnLoad = value; }

    bool smooth() const { return _Smooth; }
    virtual void setSmooth(bool value);
    // "default" or "high"; any other text draws as "default".
    QString smoothingQuality() const { return _SmoothingQuality; }
    virtual void setSmoothingQuality(const QString& value);

    // How the picture fills the element: stretched (IgnoreAspectRatio),
    // letterboxed (KeepAspectRatio, the default) or zoomed to cover
    // (KeepAspectRatioByExpanding); placed by the alignment (centred at first).
    Qt::AspectRatioMode scaleMode() const { return _ScaleMode; }
    void setScaleMode(Qt::AspectRatioMode value);
    Qt::Alignment alignment() const { return _Alignment; }
    void setAlignment(Qt::Alignment value);

    // The picture on show at its natural size (an encoded one is decoded now,
    // in this thread); null when none.
    QImage image() const;
    bool hasPicture() const { return !_Image.isNull() || !_Identity.isEmpty(); }
    // The decoded picture that is drawn now (at the size it was decoded at);
    // null when none has been decoded yet.
    QImage shownPicture() const;
    // A decode of the picture at another size is under way.
    bool isDecoding() const { return _DecodeInFlight; }
    // The size of the picture on show, without decoding it; empty when none.
    QSize pictureSize() const { return _PictureSize; }
    // A load from an address is under way.
    bool isLoading() const;
    // Whether the last completed load, or the bitmap data, may be read.
    bool trustedSource() const { return _Trusted; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void sourceChanged();
    void smoothChanged();
    void smoothingQualityChanged();
    void complete();
    void ioError(const QString& text);
    void securityError(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Whether the picture is drawn at the quality "high" once loaded (a
    // subclass that restores its smoothing after a load says so); the load
    // then decodes it at its shown size.
    virtual bool drawsAtHighQuality() const;

private:
    void cancelLoad();
    void clearPicture();
    void showBitmap(const QImage& bitmap);
    void startLoad(const QString& address);
    void replyFinished(QNetworkReply* reply);
    // Reads a local file or downloaded bytes off the GUI thread.
    void beginDecodedLoad(const QString& identity, const QString& file, const QByteArray& data, bool trusted);
    void startDecodedLoad(bool late);
    void completeDecodedLoad(const QString& identity, const QString& file, const QByteArray& data, bool trusted,
                             const QSize& natural, const QImage& picture);
    // The picture of a finished load, without ending the load or telling it.
    void applyDecodedLoad(const QString& identity, const QString& file, const QByteArray& data, bool trusted,
                          const QSize& natural, const QImage& picture);
    void requestDecode(const QSize& shown);
    bool highQuality() const;
    void failLater(const QString& text, bool security);
    void resetSmoothing();

    QVariant _Source;
    bool _ClearOnLoad = true;
    bool _Smooth = false;
    QString _SmoothingQuality = QStringLiteral("default");
    Qt::AspectRatioMode _ScaleMode = Qt::KeepAspectRatio;
    Qt::Alignment _Alignment = Qt::AlignCenter;
    bool _Trusted = false;

    // Bitmap data; or, for an encoded picture, its natural size decoded on request (image()).
    mutable QImage _Image;
    // The encoded picture: its identity in the PictureCache, the file or the
    // downloaded bytes, and its decode at the size drawn last.
    QString _Identity;
    QString _File;
    QByteArray _Encoded;
    QImage _Decoded;
    bool _DecodeInFlight = false;
    // A load waiting to be laid out or shown before its decode starts.
    struct PendingStart
    {
        QString identity;
        QString file;
        QByteArray data;
        bool trusted = false;
        bool waiting = false;
    };
    std::optional<PendingStart> _PendingStart;
    bool _DecodedLoading = false;
    QSize _PictureSize;
    // The copy drawn with the quality "high", kept for its size.
    QImage _Scaled;
    qint64 _ScaledKey = 0;

    QPointer<QNetworkReply> _Reply;
    bool _TooLarge = false; // the load in progress passed MAX_PICTURE_BYTES
    // Counts the loads started; a deferred failure of an older one is dropped.
    quint64 _LoadId = 0;
};

} // namespace Vantel::Core::Components
