#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <memory>

namespace Vantel::Core::Components {

// Decodes pictures off the GUI thread. A request names an encoded picture (a
// local file or downloaded bytes) and what is wanted of it: only its header,
// the picture at its natural size, or the picture at the size it is shown
// in a box (a JPEG with QImageReader::setScaledSize, which shrinks it while
// decoding; other formats decoded whole on the worker and scaled smoothly
// there, the same pixels as a smoothly scaled copy), so that only the shown
// size is kept; and optionally a transformation (crop and fit) made on the worker too. The
// answer comes back on the GUI thread by a queued call, never within the
// call; nothing but the reading and the transformation leave the GUI thread.
//
// Equal requests that are under way share one decode. An answer for a
// context that has gone is dropped; a request whose every context has gone
// before its decode started is not decoded at all. Every decoded picture is
// kept in the PictureCache under the identity and its size (or the
// transformation's key), and the natural size under the identity.
//
// Bounds: a picture whose header claims more than MAX_PIXELS pixels is
// refused before it is decoded (one log line per picture), and the app's
// image allocation limit (QImageReader::setAllocationLimit) is set by
// applyAllocationLimit(). A picture that cannot be read logs once per
// identity; its answer carries the error text.
class PictureDecoder final : public QObject
{
    Q_OBJECT
public:
    // 50 million pixels: 200 MB at 32 bits per pixel.
    static constexpr qint64 MAX_PIXELS = 50'000'000;
    static constexpr int ALLOCATION_LIMIT_MB = 256;

    struct Request
    {
        // The identity of the encoded picture (PictureCache::fileIdentity or dataIdentity).
        QString identity;
        // A local file, or else the encoded bytes.
        QString file;
        QByteArray data;
        // Only the size: the picture is read whole (so that a broken file
        // fails) but the answer has the natural size and no picture.
        bool sizeOnly = false;
        // Decode at the size shown in `box` (see shownSize), never above the
        // natural size; else at the natural size.
        bool scaled = false;
        QSize box;
        Qt::AspectRatioMode mode = Qt::KeepAspectRatio;
        // Made of the picture at its natural size, on the worker; its result
        // is kept under transformKey instead of the decoded size.
        std::function<QImage(const QImage&)> transform;
        QString transformKey;
        // The caller logs a failure itself.
        bool quiet = false;
    };
    struct Result
    {
        QImage picture;
        QSize natural;
        QString error; // empty on success
        // The bytes name a format this build reads, yet they cannot be
        // decoded: a truncated or corrupt file.
        bool damaged = false;
    };
    using Done = std::function<void(const Result&)>;

    static PictureDecoder& instance();
    ~PictureDecoder() override;

    // Sets QImageReader's allocation limit for the whole process.
    static void applyAllocationLimit();
    // The format of encoded picture bytes by their first bytes (PNG, JPEG,
    // GIF, BMP, WebP), or empty for any other. The device cache's files
    // have no suffix; with the format given, QImageReader reads them with
    // that one handler instead of loading every image plugin to ask each.
    static QByteArray formatOf(const QByteArray& head);
    static QByteArray formatOfFile(const QString& path);

    // Decodes later; `done` runs on the GUI thread, guarded, unless `context`
    // (when given) has gone by then.
    void decode(Request request, QObject* context, Done done);

    // Decodes in the calling thread (what the worker runs).
    static Result read(const Request& request);

    // The size a picture of `natural` size takes when drawn into `box` by
    // `mode` (Qt's QSize::scaled; IgnoreAspectRatio gives the box). A box
    // with one side of 0 or less gives the other side and the proportions;
    // an empty box gives the natural size.
    static QSize shownSize(const QSize& natural, const QSize& box, Qt::AspectRatioMode mode);
    // The size to decode at for a shown size: the shown size when it is no
    // larger than the natural size on both sides, else the natural size.
    static QSize decodeSize(const QSize& natural, const QSize& shown);

    // Requests not yet answered.
    int pendingCount() const { return int(_Pending.size()); }
    // Runs until every request is answered (answers may ask for more); false
    // after the time-out. For tests and tools.
    bool waitForIdle(int timeoutMs = 10000);

Q_SIGNALS:
    // A local file turned out truncated or corrupt (on the GUI thread, once
    // per decode that found it so). The device cache drops such a file, so
    // that the next refresh downloads it again.
    void damagedFile(const QString& path);

private:
    PictureDecoder();
    struct Waiter
    {
        QPointer<QObject> context;
        bool hasContext;
        Done done;
        QMetaObject::Connection watch;
    };
    struct Pending
    {
        QList<Waiter> waiters;
        QRunnable* runnable = nullptr;
        std::shared_ptr<std::atomic_bool> started;
    };
    static QString signature(const Request& request);
    void finished(const QString& signature, const Request& request, const Result& result);
    void contextGone(const QString& signature, QObject* context);

    QThreadPool _Pool;
    QHash<QString, Pending> _Pending;
    QSet<QString> _Reported;
};

} // namespace Vantel::Core::Components
