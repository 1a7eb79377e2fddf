/*
 * Draws a small bevelled lamp in software and shows it through a plain child widget whose paint
 * events this skin intercepts. applyState() creates, shows or hides that child; its paint event
 * reaches eventFilter(), which calls paintEllipse(), which asks lamp() for the picture. lamp()
 * turns an antialiased ellipse into a coverage map, blurs a copy and compares the copy with itself
 * shifted along the diagonal to find lit and dark edges. The finished image is cached for one pair
 * of size and state.
 */
#include "StatusIndicatorSkin.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace Vantel::Pagora::Viewer::Skins {

namespace {

// One channel of coverage, 0 to 1, row by row.
struct Coverage
{
    int width = 0;
    int height = 0;
    std::vector<float> values;

    float at(int x, int y) const
    {
        // Everything outside the map counts as empty, so blurring and sampling can reach past the
        // edges without checks of their own.
        if (x < 0 || y < 0 || x >= width || y >= height)
            return 0.f;
        // Rows lie one after another: in a map 5 wide, x 2 and y 1 is index 7.
        return values[size_t(y) * size_t(width) + size_t(x)];
    }
    // Bilinear, 0 outside.
    float sample(double x, double y) const
    {
        // floor, not a plain cast, keeps the fractions in 0 to 1 left of and above the map. For x
        // = -0.25 it gives x0 = -1 and fx = 0.75, while a cast would give 0 and -0.25.
        const int x0 = int(std::floor(x));
        const int y0 = int(std::floor(y));
        const float fx = float(x - x0);
        const float fy = float(y - y0);
        const float top = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx;
        const float bottom = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
        return top * (1 - fy) + bottom * fy;
    }
};

Coverage ellipseCoverage(const QSize& size)
{
    QImage mask(size, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        // The block ends the painter before the pixels are read below.
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(QPointF(0, 0), QSizeF(size)));
    }
    Coverage coverage{size.width(), size.height(), {}};
    coverage.values.resize(size_t(size.width()) * size_t(size.height()));
    for (int y = 0; y < size.height(); ++y) {
        // The shape is white on transparent, so the alpha of a pixel is the share of it that the
        // ellipse covers.
        const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < size.width(); ++x)
            coverage.values[size_t(y) * size_t(size.width()) + size_t(x)] = float(qAlpha(line[x])) / 255.f;
    }
    return coverage;
}

// Two box-blur passes of `radius` pixels in each direction.
Coverage blurred(const Coverage& source, int radius)
{
    // A radius of 0 occurs for lamps under 8 pixels: 7 * 0.0625 is 0.4375, which rounds to 0. The
    // shape then stays as sharp as it was drawn.
    if (radius <= 0)
        return source;
    Coverage result = source;
    std::vector<float> line;
    for (int pass = 0; pass < 2; ++pass) {
        // Rows first, then columns: a box blur splits into two one-dimensional runs, which costs
        // far less than summing a square around each pixel.
        for (int horizontal = 1; horizontal >= 0; --horizontal) {
            const int length = horizontal ? result.width : result.height;
            const int count = horizontal ? result.height : result.width;
            line.assign(size_t(length), 0.f);
            for (int i = 0; i < count; ++i) {
                auto value = [&](int k) { return horizontal ? result.at(k, i) : result.at(i, k); };
                for (int k = 0; k < length; ++k) {
                    // The divisor stays the full window even at the border, where the missing
                    // neighbours add 0. With radius 1, a border pixel in a row of ones becomes 2 /
                    // 3, so the shape also fades where it touches the image edge.
                    float sum = 0;
                    for (int j = -radius; j <= radius; ++j)
                        sum += value(k + j);
                    line[size_t(k)] = sum / float(2 * radius + 1);
                }
                // Written back only after the whole line is summed; storing each result at once
                // would feed blurred values into the sums of its neighbours.
                for (int k = 0; k < length; ++k) {
                    const int x = horizontal ? k : i;
                    const int y = horizontal ? i : k;
                    result.values[size_t(y) * size_t(result.width) + size_t(x)] = line[size_t(k)];
                }
            }
        }
    }
    return result;
}

float mix(float from, float to, float amount)
{
    return from + (to - from) * amount;
}

} // namespace

StatusIndicatorSkin::StatusIndicatorSkin(QWidget* parent)
    : Skin(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setCurrentState(QStringLiteral("notDisplayed"));
}

QStringList StatusIndicatorSkin::states() const
{
    return {QStringLiteral("notDisplayed"), QStringLiteral("undefined"), QStringLiteral("closed"),
            QStringLiteral("open")};
}

QStringList StatusIndicatorSkin::displayStates()
{
    return {QStringLiteral("undefined"), QStringLiteral("closed"), QStringLiteral("open")};
}

StatusIndicatorSkin::Look StatusIndicatorSkin::lookOf(const QString& state)
{
    if (state == QLatin1String("undefined"))
        return {0xFF6A00u, 0xFFB787u, 0xC44E00u};
    if (state == QLatin1String("closed"))
        return {0xFF0000u, 0xFF7F7Fu, 0xC10000u};
    if (state == QLatin1String("open"))
        return {0x00FF00u, 0x8CFF8Cu, 0x00A000u};
    return {};
}

// The ellipse widget is made at the first display state and then kept, only hidden outside the
// display states. The filter is what makes it show anything, since it is a bare QWidget.
void StatusIndicatorSkin::applyState(const QString& state)
{
    const bool display = displayStates().contains(state);
    if (display && !_Ellipse) {
        _Ellipse = new QWidget(this);
        _Ellipse->setObjectName(QStringLiteral("ellipse"));
        _Ellipse->setAttribute(Qt::WA_TransparentForMouseEvents);
        _Ellipse->installEventFilter(this);
        _Ellipse->setGeometry(rect());
        registerPart(QStringLiteral("ellipse"), _Ellipse);
    }
    if (_Ellipse) {
        _Ellipse->setVisible(display);
        // Going from one display state to another leaves the visibility as it is, so the new
        // colour needs an explicit repaint.
        _Ellipse->update();
    }
}

void StatusIndicatorSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    if (_Ellipse)
        _Ellipse->setGeometry(rect());
}

// Painting on the child from here is allowed because it happens during the child's own paint
// event. Returning true ends the handling of that event.
bool StatusIndicatorSkin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _Ellipse && event->type() == QEvent::Paint) {
        paintEllipse();
        return true;
    }
    return Skin::eventFilter(watched, event);
}

void StatusIndicatorSkin::paintEllipse()
{
    const QImage picture = lamp();
    if (picture.isNull())
        return;
    QPainter painter(_Ellipse);
    painter.drawImage(0, 0, picture);
}

QImage StatusIndicatorSkin::lamp() const
{
    const QString state = currentState();
    const QSize size = _Ellipse ? _Ellipse->size() : QSize();
    if (!displayStates().contains(state) || size.isEmpty())
        return {};
    // Repaints at the same size and state reuse the picture, so the per-pixel work below runs only
    // after one of them changes.
    if (!_Lamp.isNull() && _Lamp.size() == size && _LampState == state)
        return _Lamp;

    const Look look = lookOf(state);
    const Coverage shape = ellipseCoverage(size);
    const double side = std::min(size.width(), size.height());
    // For a 16 pixel lamp the blur radius is 1 and the shift d below is 16 * 0.125 * 0.707, about
    // 1.41 pixels on each axis.
    const Coverage soft = blurred(shape, int(std::lround(side * BEVEL_BLUR)));
    // The offset towards the light (the top left) on each axis.
    const double d = side * BEVEL_DISTANCE * std::sqrt(0.5);
    const QColor fill = QColor::fromRgb(QRgb(look.fill));
    const QColor highlight = QColor::fromRgb(QRgb(look.highlight));
    const QColor shadow = QColor::fromRgb(QRgb(look.shadow));

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const float inside = shape.at(x, y);
            // A new QImage holds uninitialised memory, so pixels outside the ellipse must be
            // written too.
            if (inside <= 0) {
                line[x] = 0;
                continue;
            }
            // An inner bevel: where the softened shape falls off towards the
            // light the edge catches it; where it falls off away from it the
            // edge lies in shadow.
            const float here = soft.at(x, y);
            // In the flat middle both samples equal the centre and the fill stays unchanged. Near
            // the top left, 0.9 here against 0.4 towards the light gives 0.5 * 2 = 1, the full
            // highlight. Negative differences are clamped to 0 and belong to the other side.
            const float lit =
                std::clamp((here - soft.sample(x - d, y - d)) * float(BEVEL_STRENGTH), 0.f, 1.f);
            const float dark =
                std::clamp((here - soft.sample(x + d, y + d)) * float(BEVEL_STRENGTH), 0.f, 1.f);
            float r = float(fill.redF()), g = float(fill.greenF()), b = float(fill.blueF());
            r = mix(r, float(highlight.redF()), lit);
            g = mix(g, float(highlight.greenF()), lit);
            b = mix(b, float(highlight.blueF()), lit);
            // The shadow is mixed over the highlighted colour, so where both apply the shadow has
            // the last say.
            r = mix(r, float(shadow.redF()), dark);
            g = mix(g, float(shadow.greenF()), dark);
            b = mix(b, float(shadow.blueF()), dark);
            // The format is premultiplied, so each colour is scaled by alpha and cannot exceed it:
            // full red at half coverage becomes alpha 128 and red 128.
            const int a = int(std::lround(inside * 255.f));
            line[x] = qRgba(int(std::lround(r * float(a))), int(std::lround(g * float(a))),
                            int(std::lround(b * float(a))), a);
        }
    }
    _Lamp = image;
    _LampState = state;
    return _Lamp;
}

} // namespace Vantel::Pagora::Viewer::Skins
