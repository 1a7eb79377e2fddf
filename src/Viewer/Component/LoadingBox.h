#pragma once

#include "Core/Components/SkinnableComponent.h"
#include "Core/Utils/Values.h"

#include <QColor>
#include <QPointer>
#include <limits>
#include <optional>

namespace Vantel::Pagora::BL::Event {
class CacheStatusEvent;
class CacheErrorEvent;
}

namespace Vantel::Pagora::Viewer::Component {

// The full-screen overlay the viewer shows while it waits for the content
// service, above all while the cache downloads: an optional header picture on
// a header colour, a turning loading animation, and a footer with the status
// line of the current download step, the percentage done with a progress bar
// and, in the media step, the loaded and the total size. A cache error turns
// it into an error display with the text of "Error_ContentNotLoaded" and a
// Retry button, which starts a full download again (refreshCache(false) of
// the running application, taken as a Viewer::Interface::ICacheRefresher;
// nothing when it is not one).
//
// The viewer makes one box, sets its header once and then shows and hides it
// as often as it needs; what it showed last survives a hide. While open, the
// box sits on the pop-up layer over the application (without the layer's
// own overlay: its backdrop covers the application), takes the keyboard,
// follows the application's size and listens to the cache manager; the
// listeners have the box as their context, so they never keep it alive.
// While closed it receives no cache events.
//
// Settable properties do nothing when given their current value (NaN equal
// to NaN), otherwise they store it and raise their change signal; the
// derived ones change with the signals named beside them. Sizes are
// unscaled units; the skin (LoadingBoxSkin) draws them times the viewer
// scale factor.
class LoadingBox : public Core::Components::SkinnableComponent
{
    Q_OBJECT
    Q_PROPERTY(bool modal READ modal WRITE setModal NOTIFY modalChanged)
    Q_PROPERTY(uint modalColor READ modalColor WRITE setModalColor NOTIFY modalColorChanged)
    Q_PROPERTY(double modalAlpha READ modalAlpha WRITE setModalAlpha NOTIFY modalAlphaChanged)
    Q_PROPERTY(QColor modalFill READ modalFill NOTIFY modalColorChanged)
    Q_PROPERTY(bool showHeader READ showHeader NOTIFY headerImageChanged)
    Q_PROPERTY(uint headerColor READ headerColor WRITE setHeaderColor NOTIFY headerColorChanged)
    Q_PROPERTY(QColor headerFill READ headerFill NOTIFY headerColorChanged)
    Q_PROPERTY(double headerHeight READ headerHeight WRITE setHeaderHeight NOTIFY headerHeightChanged)
    Q_PROPERTY(bool hasStatusText READ hasStatusText NOTIFY statusTextChanged)
    Q_PROPERTY(double percentage READ percentage WRITE setPercentage NOTIFY percentageChanged)
    Q_PROPERTY(bool hasPercentage READ hasPercentage NOTIFY percentageChanged)
    Q_PROPERTY(QString percentageStr READ percentageStr NOTIFY percentageChanged)
    Q_PROPERTY(double percentageWidth READ percentageWidth NOTIFY percentageChanged)
    Q_PROPERTY(double loadedSize READ loadedSize WRITE setLoadedSize NOTIFY loadedSizeChanged)
    Q_PROPERTY(bool hasLoadedSize READ hasLoadedSize NOTIFY loadedSizeChanged)
    Q_PROPERTY(QString loadedSizeStr READ loadedSizeStr NOTIFY loadedSizeChanged)
    Q_PROPERTY(double totalSize READ totalSize WRITE setTotalSize NOTIFY totalSizeChanged)
    Q_PROPERTY(bool hasTotalSize READ hasTotalSize NOTIFY totalSizeChanged)
    Q_PROPERTY(QString totalSizeStr READ totalSizeStr NOTIFY totalSizeChanged)
    Q_PROPERTY(bool showRetry READ showRetry WRITE setShowRetry NOTIFY propertyChange)
    Q_PROPERTY(QString retryText READ retryText WRITE setRetryText NOTIFY propertyChange)
    Q_PROPERTY(double viewerScaleFactor READ viewerScaleFactor)
public:
    static constexpr double DEFAULT_HEADER_HEIGHT = 160;

    explicit LoadingBox(QWidget* parent = nullptr);
    ~LoadingBox() override;

    bool modal() const { return _Modal; }
    void setModal(bool modal);
    // 0xRRGGBB; the setting viewBGColor at construction.
    uint modalColor() const { return _ModalColor; }
    void setModalColor(uint color);
    double modalAlpha() const { return _ModalAlpha; }
    void setModalAlpha(double alpha);
    // modalColor at modalAlpha.
    QColor modalFill() const;

    // The header picture (an embedded picture's resource path); none at the start.
    const std::optional<QString>& headerImage() const { return _HeaderImage; }
    void setHeaderImage(const std::optional<QString>& image);
    bool showHeader() const { return _HeaderImage.has_value(); }
    uint headerColor() const { return _HeaderColor; }
    void setHeaderColor(uint color);
    // headerColor, fully opaque.
    QColor headerFill() const;
    double headerHeight() const { return _HeaderHeight; }
    void setHeaderHeight(double height);

    // None at the start.
    const std::optional<QString>& statusText() const { return _StatusText; }
    void setStatusText(const std::optional<QString>& text);
    bool hasStatusText() const { return _StatusText && !_StatusText->isEmpty(); }

    // Share of the current step done, 0 to 100; NaN: none.
    double percentage() const { return _Percentage; }
    void setPercentage(double percentage);
    bool hasPercentage() const;
    // "" without a percentage, else two decimals and " %" ("42.50 %").
    QString percentageStr() const;
    // Width of the bar's fill in units: percentage / 100 × (width of
    // grpLoading − 2); 0 without a percentage or without grpLoading.
    double percentageWidth() const;

    // Bytes loaded and to load in the media step; NaN: unknown.
    double loadedSize() const { return _LoadedSize; }
    void setLoadedSize(double bytes);
    bool hasLoadedSize() const;
    // "" when unknown, else the size with its unit ("1.5 MB").
    QString loadedSizeStr() const;
    double totalSize() const { return _TotalSize; }
    void setTotalSize(double bytes);
    bool hasTotalSize() const;
    QString totalSizeStr() const;
    bool hasSize() const { return hasLoadedSize() && hasTotalSize(); }

    // hasStatusText or hasPercentage or hasSize.
    bool showFooter() const;
    // Offset of the animation below the vertical centre, in units: 60 with
    // header and footer, 80 with the header only, -10 with the footer only,
    // 0 with neither.
    double verticalCenterCircle() const;

    // Fields; a change raises propertyChange with the field's name.
    bool showRetry() const { return _ShowRetry; }
    void setShowRetry(bool show);
    // The text of "Dialog_Retry" at construction.
    const QString& retryText() const { return _RetryText; }
    void setRetryText(const QString& text);

    // The viewer scale factor, read afresh on every use.
    double viewerScaleFactor() const;

    // Opens the box over the running application (which must exist), laid
    // out at the application's size at once; nothing when it is open.
    void show();
    // Closes it; nothing when it is closed.
    void hide();
    bool isClosed() const { return _Closed; }

    QString getCurrentSkinState() const override;

public Q_SLOTS:
    // The Retry button's press: the button goes, a full download starts.
    void retry();

Q_SIGNALS:
    void modalChanged();
    void modalColorChanged();
    void modalAlphaChanged();
    void headerImageChanged();
    void headerColorChanged();
    void headerHeightChanged();
    void statusTextChanged();
    void percentageChanged();
    void loadedSizeChanged();
    void totalSizeChanged();
    // A field (showRetry, retryText) changed.
    void propertyChange(const QString& name);

protected:
    // Covers the application and lays grpLoading out over it in units.
    void resize();
    virtual void onCreationComplete();
    virtual void onApplicationResize();
    virtual void onCacheStatusChanged(const BL::Event::CacheStatusEvent& event);
    virtual void onCacheError(const BL::Event::CacheErrorEvent& event);

    Core::Components::Skin* createDefaultSkin() override;
    void partsAttached() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void coverApplication();
    void startListening();
    void stopListening();

    bool _Modal = true;
    uint _ModalColor = 0;
    double _ModalAlpha = 1;
    std::optional<QString> _HeaderImage;
    uint _HeaderColor = 0;
    double _HeaderHeight = DEFAULT_HEADER_HEIGHT;
    std::optional<QString> _StatusText;
    double _Percentage = NaN;
    double _LoadedSize = NaN;
    double _TotalSize = NaN;
    bool _ShowRetry = false;
    QString _RetryText;

    bool _Closed = true;
    bool _Created = false;
    bool _WaitingForCreation = false;
    quint64 _CreationWait = 0;
    QPointer<QWidget> _GroupLoading;
    QPointer<QWidget> _Application;
    QMetaObject::Connection _StatusConnection;
    QMetaObject::Connection _ErrorConnection;
};

} // namespace Vantel::Pagora::Viewer::Component
