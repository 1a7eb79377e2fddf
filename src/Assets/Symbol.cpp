/*
 * Builds the resource paths of the embedded pictures from their constants' names and turns a path
 * into a pixmap or an icon. Both ways of loading first call initResources, which registers the
 * pictures once; code that opens a path itself needs that call beforehand. A new picture needs its
 * declaration, a macro line and an entry in all(), and a flag also needs a row in getFlag.
 */
#include "Symbol.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

// Stands outside every namespace because Q_INIT_RESOURCE declares an external function at the
// place of use; inside a namespace that name would not match the generated one and linking would
// fail.
static void initSymbolResources()
{
    Q_INIT_RESOURCE(symbols);
}

namespace Vantel::Pagora::Assets {

namespace {

QString path(const char* name)
{
    return QStringLiteral(":/symbols/") + QLatin1String(name) + QStringLiteral(".svg");
}

} // namespace

// The constant's name doubles as the file name: mapZoomIn becomes ":/symbols/mapZoomIn.svg", so
// renaming one means renaming the other. The constants are filled during static initialization, so
// static objects in other source files must not rely on them.
#define VANTEL_SYMBOL(name) const QString Symbol::name = path(#name);
VANTEL_SYMBOL(mapZoomIn)
VANTEL_SYMBOL(mapZoomOut)
VANTEL_SYMBOL(mapJumpToBlueDot)
VANTEL_SYMBOL(mapJumpToMeDot)
VANTEL_SYMBOL(mapRoad)
VANTEL_SYMBOL(mapSatellite)
VANTEL_SYMBOL(mapFilter)
VANTEL_SYMBOL(mapFilterOn)
VANTEL_SYMBOL(mapFilterOff)
VANTEL_SYMBOL(loadingMovie)
VANTEL_SYMBOL(homeButton)
VANTEL_SYMBOL(advancedBackButton)
VANTEL_SYMBOL(menu)
VANTEL_SYMBOL(arrowBack)
VANTEL_SYMBOL(arrowNext)
VANTEL_SYMBOL(back)
VANTEL_SYMBOL(next)
VANTEL_SYMBOL(plus)
VANTEL_SYMBOL(minus)
VANTEL_SYMBOL(moveUp)
VANTEL_SYMBOL(moveDown)
VANTEL_SYMBOL(moveLeft)
VANTEL_SYMBOL(moveRight)
VANTEL_SYMBOL(close)
VANTEL_SYMBOL(drag)
VANTEL_SYMBOL(key)
VANTEL_SYMBOL(keyBackground)
VANTEL_SYMBOL(couponRightStretchUp)
VANTEL_SYMBOL(couponRightStretchOver)
VANTEL_SYMBOL(couponRightPerforatedUp)
VANTEL_SYMBOL(couponRightPerforatedOver)
VANTEL_SYMBOL(questionBoxUp)
VANTEL_SYMBOL(questionBoxOver)
VANTEL_SYMBOL(questionBoxDown)
VANTEL_SYMBOL(play)
VANTEL_SYMBOL(pause)
VANTEL_SYMBOL(stop)
VANTEL_SYMBOL(videoPauseOverlay)
VANTEL_SYMBOL(videoPlayOverlay)
VANTEL_SYMBOL(videoStopOverlay)
VANTEL_SYMBOL(videoFullscreenReturn)
VANTEL_SYMBOL(videoFullscreen)
VANTEL_SYMBOL(flagAR)
VANTEL_SYMBOL(flagDE)
VANTEL_SYMBOL(flagEN)
VANTEL_SYMBOL(flagFR)
VANTEL_SYMBOL(flagEL)
VANTEL_SYMBOL(flagIT)
VANTEL_SYMBOL(flagHR)
VANTEL_SYMBOL(flagPL)
VANTEL_SYMBOL(flagPT)
VANTEL_SYMBOL(flagRO)
VANTEL_SYMBOL(flagRU)
VANTEL_SYMBOL(flagES)
VANTEL_SYMBOL(flagTR)
#undef VANTEL_SYMBOL

std::optional<QString> Symbol::getFlag(const std::optional<QString>& languageKey)
{
    if (!languageKey)
        return std::nullopt;
    // Built on the first call and holding pointers to the constants rather than copies. Keys are
    // compared exactly, so "DE" finds a flag and "de" does not.
    static const QList<std::pair<QString, const QString*>> flags = {
        {QStringLiteral("AR"), &flagAR}, {QStringLiteral("DE"), &flagDE}, {QStringLiteral("EN"), &flagEN},
        {QStringLiteral("FR"), &flagFR}, {QStringLiteral("EL"), &flagEL}, {QStringLiteral("IT"), &flagIT},
        {QStringLiteral("HR"), &flagHR}, {QStringLiteral("PL"), &flagPL}, {QStringLiteral("PT"), &flagPT},
        {QStringLiteral("RO"), &flagRO}, {QStringLiteral("RU"), &flagRU}, {QStringLiteral("ES"), &flagES},
        {QStringLiteral("TR"), &flagTR},
    };
    for (const auto& [key, flag] : flags)
        if (key == *languageKey)
            return *flag;
    return std::nullopt;
}

QStringList Symbol::all()
{
    return {mapZoomIn, mapZoomOut, mapJumpToBlueDot, mapJumpToMeDot, mapRoad, mapSatellite, mapFilter,
            mapFilterOn, mapFilterOff, loadingMovie, homeButton, advancedBackButton, menu, arrowBack, arrowNext, back, next, plus, minus, moveUp,
            moveDown, moveLeft, moveRight, close, drag, key, keyBackground, couponRightStretchUp,
            couponRightStretchOver, couponRightPerforatedUp, couponRightPerforatedOver, questionBoxUp,
            questionBoxOver, questionBoxDown, play, pause, stop, videoPauseOverlay, videoPlayOverlay,
            videoStopOverlay, videoFullscreenReturn, videoFullscreen, flagAR, flagDE, flagEN, flagFR, flagEL,
            flagIT, flagHR, flagPL, flagPT, flagRO, flagRU, flagES, flagTR};
}

QPixmap Symbol::pixmap(const QString& symbol, const QSize& size, const QColor& tint, qreal devicePixelRatio)
{
    initResources();
    QSvgRenderer renderer(symbol);
    // An SVG that cannot be loaded and a size without area both end in a null pixmap, before a
    // painter is opened on it.
    if (!renderer.isValid() || size.isEmpty())
        return {};
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // The pixmap holds physical pixels while painting uses device-independent ones: 24 × 24 at a
    // ratio of 2 allocates 48 × 48, yet the rectangles below stay 24 × 24.
    QPixmap result(size * ratio);
    result.setDevicePixelRatio(ratio);
    // A new pixmap has undefined content; the transparent ground also gives the tint its mask.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    if (tint.isValid()) {
        // SourceIn keeps the tint only where the picture has already drawn, scaled by its opacity,
        // so soft edges survive and the ground stays transparent. It has to follow the rendering.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), tint);
    }
    return result;
}

void Symbol::initResources()
{
    // The static local runs the registration once, on the first call, even when several threads
    // arrive together. An explicit call matters when the resources sit in a static library, where
    // the linker may drop their automatic registration.
    static const bool loaded = [] {
        initSymbolResources();
        return true;
    }();
    Q_UNUSED(loaded);
}

QIcon Symbol::icon(const QString& symbol)
{
    initResources();
    return QIcon(symbol);
}

} // namespace Vantel::Pagora::Assets
