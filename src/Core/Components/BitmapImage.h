#pragma once

#include "Core/Interfaces/IImageElement.h"

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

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
// Decoding: with the policy OnDemand (the default) a loaded file is only
// checked to be a picture and decoded when it is first drawn or asked for;
// with OnLoad it is decoded before complete() is raised, so that a file that
// cannot be decoded fails with an input/output error.
class BitmapImage : public QWidget, public Interfaces::IImageElement
{
    Q_OBJECT
    Q_PROPERTY(QVariant source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool smooth READ smooth WRITE setSmooth NOTIFY smoothChanged)
    Q_PROPERTY(QString smoothingQuality READ smoothingQuality WRITE setSmoothingQuality NOTIFY smoothingQualityChanged)
public:
    enum class DecodingPolicy { OnDemand, OnLoad };
    Q_ENUM(DecodingPolicy)

    static constexpr int MAX_REDIRECTS = 5;
    // A web load whose announced length or bytes pass this fails at once.
    static constexpr qint64 MAX_PICTURE_BYTES = qint64(64) * 1024 * 1024;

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

    DecodingPolicy decodingPolicy() const { return _DecodingPolicy; }
    void setDecodingPolicy(DecodingPolicy value) { _DecodingPolicy = value; }

    // How the picture fills the element: stretched (IgnoreAspectRatio),
    // letterboxed (KeepAspectRatio, the default) or zoomed to cover
    // (KeepAspectRatioByExpanding); placed by the alignment (centred at first).
    Qt::AspectRatioMode scaleMode() const { return _ScaleMode; }
    void setScaleMode(Qt::AspectRatioMode value);
    Qt::Alignment alignment() const { return _Alignment; }
    void setAlignment(Qt::Alignment value);

    // The picture on show (decoded now if it was not yet); null when none.
    QImage image() const;
    bool hasPicture() const { return !_Image.isNull() || !_Encoded.isEmpty(); }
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

private:
    void cancelLoad();
    void clearPicture();
    void showBitmap(const QImage& bitmap);
    void startLoad(const QString& address);
    void replyFinished(QNetworkReply* reply);
    void failLater(const QString& text, bool security);
    void resetSmoothing();

    QVariant _Source;
    bool _ClearOnLoad = true;
    bool _Smooth = false;
    QString _SmoothingQuality = QStringLiteral("default");
    DecodingPolicy _DecodingPolicy = DecodingPolicy::OnDemand;
    Qt::AspectRatioMode _ScaleMode = Qt::KeepAspectRatio;
    Qt::Alignment _Alignment = Qt::AlignCenter;
    bool _Trusted = false;

    // The picture: decoded, or (policy OnDemand) still encoded.
    mutable QImage _Image;
    mutable QByteArray _Encoded;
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
