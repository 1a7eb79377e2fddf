#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <optional>

namespace Vantel::Pagora::Assets {

// The catalogue of embedded pictures. Each constant names one picture (a
// resource path of an SVG drawn for this app); pixmap() and icon() render it.
// The pictures are white on transparent so that a skin can tint them.
class Symbol final
{
public:
    Symbol() = delete;

    // Map component.
    static const QString mapZoomIn;
    static const QString mapZoomOut;
    static const QString mapJumpToBlueDot;
    static const QString mapJumpToMeDot;
    static const QString mapRoad;
    static const QString mapSatellite;
    // The filter panel of a map page: its handle, a row switched on and off.
    static const QString mapFilter;
    static const QString mapFilterOn;
    static const QString mapFilterOff;

    // Chrome.
    static const QString loadingMovie;
    static const QString homeButton;
    static const QString advancedBackButton;
    static const QString menu;

    static const QString arrowBack;
    static const QString arrowNext;
    static const QString back;
    static const QString next;
    static const QString plus;
    static const QString minus;
    static const QString moveUp;
    static const QString moveDown;
    static const QString moveLeft;
    static const QString moveRight;
    static const QString close;
    static const QString drag;
    static const QString key;
    static const QString keyBackground;
    static const QString couponRightStretchUp;
    static const QString couponRightStretchOver;
    static const QString couponRightPerforatedUp;
    static const QString couponRightPerforatedOver;
    static const QString questionBoxUp;
    static const QString questionBoxOver;
    static const QString questionBoxDown;
    static const QString play;
    static const QString pause;
    static const QString stop;
    static const QString videoPauseOverlay;
    static const QString videoPlayOverlay;
    static const QString videoStopOverlay;
    static const QString videoFullscreenReturn;
    static const QString videoFullscreen;

    // The flag picture of a language key of the language list ("DE", "EN",
    // ...); none for a missing key and for a key without a flag.
    static std::optional<QString> getFlag(const std::optional<QString>& languageKey);

    // Every public picture and every flag, for tools and tests.
    static QStringList all();

    // The picture drawn at the given size (device-independent pixels times
    // the ratio); tinted with `tint` when it is valid. A null pixmap for an
    // unknown picture.
    static QPixmap pixmap(const QString& symbol, const QSize& size, const QColor& tint = QColor(),
                          qreal devicePixelRatio = 1.0);
    static QIcon icon(const QString& symbol);

    // Registers the embedded pictures with the resource system; pixmap() and
    // icon() do it themselves, the app calls it once at start for code that
    // loads a picture by its path.
    static void initResources();

private:
    static const QString flagAR;
    static const QString flagDE;
    static const QString flagEN;
    static const QString flagFR;
    static const QString flagEL;
    static const QString flagIT;
    static const QString flagHR;
    static const QString flagPL;
    static const QString flagPT;
    static const QString flagRO;
    static const QString flagRU;
    static const QString flagES;
    static const QString flagTR;
};

} // namespace Vantel::Pagora::Assets
