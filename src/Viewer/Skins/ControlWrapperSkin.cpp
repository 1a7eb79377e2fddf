/*
 * Draws the box behind a control, tints it under the mouse and shrinks it while it is pressed.
 * applyState() sets the dimming and the tint and plays one of two scale effects on the group;
 * eventFilter() sees the group's scaleX and scaleY change and passes them to a ScaleView, and it
 * also paints the box in place of the group. The held sizes tie the steps together: onScaleStart()
 * stores them, layoutParts() obeys them and onScaleStop() clears them.
 */
#include "ControlWrapperSkin.h"

#include "Core/Components/ScaleEffect.h"
#include "Core/Components/ViewerScale.h"
#include "Core/Utils/ColorUtil.h"
#include "Core/Utils/NumberText.h"
#include "Viewer/Controls/ControlWrapper.h"

#include <QDynamicPropertyChangeEvent>
#include <QGraphicsEffect>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <cmath>

namespace Vantel::Pagora::Viewer::Skins {

using Controls::ControlWrapper;
using Core::Components::ScaleEffect;
using Core::Components::ViewerScale;
using Core::Utils::ColorUtil;
using Core::Utils::NumberText;

namespace {

// The mask drops everything above the 24 colour bits: 0xFF102030 becomes 0x102030, which is red
// 16, green 32, blue 48, and opaque.
QColor rgbOf(double colour)
{
    return QColor::fromRgb(QRgb(NumberText::toUint32(colour) & 0xFFFFFFu));
}

double scaleOf(const QWidget* widget, const char* name)
{
    bool ok = false;
    const double value = widget->property(name).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 1.0;
}

} // namespace

// Draws the group it is set on scaled about the group's centre. It is
// switched off at scale 1, so that at rest the group (and whatever it holds)
// is drawn directly.
class ControlWrapperSkin::ScaleView final : public QGraphicsEffect
{
public:
    using QGraphicsEffect::QGraphicsEffect;

    void setScale(double x, double y)
    {
        if (x == _X && y == _Y)
            return;
        _X = x;
        _Y = y;
        // Both axes must be back at exactly 1 before the effect goes off. The two properties are
        // read anew on each change, so a passing mix such as 0.97 and 1 keeps it on.
        setEnabled(x != 1 || y != 1);
        update();
    }

protected:
    void draw(QPainter* painter) override
    {
        if (_X == 1 && _Y == 1) {
            drawSource(painter);
            return;
        }
        QPoint offset;
        // offset receives the position of the pixmap in logical coordinates; drawing at the origin
        // instead could shift the picture.
        const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        if (picture.isNull())
            return;
        const QPointF centre = sourceBoundingRect(Qt::LogicalCoordinates).center();
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        // Moving the centre to the origin before scaling and back afterwards keeps it in place. A
        // group 100 pixels wide at 0.97 then spans 1.5 to 98.5, not 0 to 97.
        painter->translate(centre);
        painter->scale(_X, _Y);
        painter->translate(-centre);
        painter->drawPixmap(offset, picture);
        painter->restore();
    }

private:
    double _X = 1;
    double _Y = 1;
};

// The members are initialised in the order of their declaration, so _Transition exists before its
// two children, and _Hover, created after _Control, lies above it.
ControlWrapperSkin::ControlWrapperSkin(QWidget* parent)
    : Skin(parent)
    , _Transition(new QWidget(this))
    , _Control(new QWidget(_Transition))
    , _Hover(new QWidget(_Transition))
    , _ToDown(new ScaleEffect(DOWN_SCALE, DOWN_SCALE, TRANSITION_MS, this))
    , _ToUp(new ScaleEffect(1, 1, TRANSITION_MS, this))
{
    _Transition->setObjectName(QStringLiteral("grpTransition"));
    _Control->setObjectName(QStringLiteral("grpControl"));
    _Hover->setObjectName(QStringLiteral("grpHover"));
    registerPart(QStringLiteral("grpTransition"), _Transition);
    registerPart(QStringLiteral("grpControl"), _Control);
    registerPart(QStringLiteral("grpHover"), _Hover);

    // The tint covers the control, so without this attribute it would receive the mouse events
    // meant for the control.
    _Hover->setAttribute(Qt::WA_TransparentForMouseEvents);
    _Hover->setAutoFillBackground(true);
    _Hover->hide();

    // The box's scale is its properties "scaleX" and "scaleY", 1 while it
    // has none. The scale and the dimming are drawing effects that come with
    // the first transition and the first disabled state: a box at rest (most
    // of a page) is drawn directly and costs no effect to set up.
    _Transition->installEventFilter(this);
    _ToDown->setTarget(_Transition);
    _ToUp->setTarget(_Transition);
    connect(_ToUp, &Core::Components::Effect::effectEnd, this, &ControlWrapperSkin::onScaleStop);

    setCurrentState(QStringLiteral("up"));
    // applyState() compares with this value, so a first change to over or disabled plays no
    // transition.
    _PreviousState = QStringLiteral("up");
}

ControlWrapperSkin::~ControlWrapperSkin()
{
    // No transition may touch the parts while they go.
    _ToDown->setTarget(nullptr);
    _ToUp->setTarget(nullptr);
    // The group is a child and is deleted after this body, by the base class destructor; without
    // the filter its last events no longer come here.
    _Transition->removeEventFilter(this);
}

QStringList ControlWrapperSkin::states() const
{
    return {QStringLiteral("up"), QStringLiteral("over"), QStringLiteral("down"), QStringLiteral("disabled")};
}

// Null if the host component is null or of another class. The getters below then answer black at
// full opacity.
ControlWrapper* ControlWrapperSkin::host() const
{
    return qobject_cast<ControlWrapper*>(hostComponent());
}

QColor ControlWrapperSkin::fillColor() const
{
    const ControlWrapper* wrapper = host();
    return rgbOf(wrapper ? wrapper->backgroundColor() : 0.0);
}

QColor ControlWrapperSkin::borderColor() const
{
    const ControlWrapper* wrapper = host();
    return rgbOf(wrapper ? wrapper->borderColor() : 0.0);
}

double ControlWrapperSkin::boxAlpha() const
{
    const ControlWrapper* wrapper = host();
    return wrapper ? wrapper->backgroundAlpha() : 1.0;
}

int ControlWrapperSkin::borderWidth() const
{
    return std::max(1, ViewerScale::scaled(BORDER_WEIGHT));
}

double ControlWrapperSkin::opacity() const
{
    return _Opacity && _Opacity->isEnabled() ? _Opacity->opacity() : 1.0;
}

double ControlWrapperSkin::transitionScale() const
{
    return scaleOf(_Transition, "scaleX");
}

bool ControlWrapperSkin::sizesFixed() const
{
    return _FixedTransitionSize.isValid() || _FixedHoverSize.isValid();
}

void ControlWrapperSkin::attached()
{
    if (ControlWrapper* wrapper = host()) {
        connect(wrapper, &ControlWrapper::bgColorChange, this, &ControlWrapperSkin::updateColors);
        // The alpha is followed through the general propertyChange signal, so the name has to be
        // compared; other properties are ignored.
        connect(wrapper, &ControlWrapper::propertyChange, this, [this](const QString& name) {
            if (name == QLatin1String("backgroundAlpha"))
                updateColors();
        });
    }
    layoutParts();
    updateColors();
}

void ControlWrapperSkin::applyState(const QString& state)
{
    const bool disabled = state == QLatin1String("disabled");
    if (disabled && !_Opacity) {
        _Opacity = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(_Opacity);
    }
    if (_Opacity) {
        _Opacity->setOpacity(disabled ? DISABLED_ALPHA : 1.0);
        // The effect is kept after its first use but switched off, since an enabled graphics
        // effect stays in the paint path of the whole skin even at opacity 1.
        _Opacity->setEnabled(disabled);
    }
    // updateColors() reads currentState() and not the argument, so it relies on the new state
    // being stored before applyState() runs.
    updateColors();

    const bool down = state == QLatin1String("down");
    const bool wasDown = _PreviousState == QLatin1String("down");
    _PreviousState = state;
    // A transition plays just when down is entered or left. Up to over fails both tests, while
    // down to over, up or disabled scales back.
    if (down && !wasDown) {
        // The scale-up must be ended before onScaleStart() stores the sizes: its effectEnd runs
        // onScaleStop(), which would otherwise wipe the sizes held for the new press.
        _ToUp->end();
        onScaleStart();
        _ToDown->play();
    } else if (!down && wasDown) {
        _ToDown->end();
        // The sizes stay held from the press on; they are released by this effect's effectEnd,
        // when the box is back at its full size.
        _ToUp->play();
    }
}

void ControlWrapperSkin::onScaleStart()
{
    // Whole pixels, as the widgets have them.
    _FixedTransitionSize = _Transition->size();
    _FixedHoverSize = _Hover->size();
    layoutParts();
}

void ControlWrapperSkin::onScaleStop()
{
    // A default QSize is -1 by -1 and thus invalid, which layoutParts() and sizesFixed() take as
    // nothing held. A size of 0 by 0 would be valid and count as held.
    _FixedTransitionSize = QSize();
    _FixedHoverSize = QSize();
    layoutParts();
}

void ControlWrapperSkin::updateColors()
{
    const QString state = currentState();
    const bool over = state == QLatin1String("over");
    const bool down = state == QLatin1String("down");
    // In the other states the hidden rectangle may keep an old tint; it is replaced here before
    // the rectangle is shown again.
    if (over || down) {
        const ControlWrapper* wrapper = host();
        const std::uint32_t box = NumberText::toUint32(wrapper ? wrapper->backgroundColor() : 0.0);
        QColor tint = QColor::fromRgb(QRgb(ColorUtil::contrastHex(box & 0xFFFFFFu)));
        tint.setAlphaF(float(down ? DOWN_TINT_ALPHA : OVER_TINT_ALPHA));
        QPalette palette = _Hover->palette();
        palette.setColor(QPalette::Window, tint);
        _Hover->setPalette(palette);
    }
    _Hover->setVisible(over || down);
    // paintBox() reads the colours from the host at paint time, so a change shows up only after a
    // repaint is requested.
    _Transition->update();
}

void ControlWrapperSkin::layoutParts()
{
    // resize() leaves the position alone, so a held group ignores a resize of the skin until
    // onScaleStop() anchors it again.
    if (_FixedTransitionSize.isValid())
        _Transition->resize(_FixedTransitionSize);
    else
        _Transition->setGeometry(rect());
    const QRect inner = _Transition->rect();
    const int b = borderWidth();
    // Derived from the group and not from the skin, so the control's area is held along with it. A
    // group of 100 by 40 with b = 2 gives 96 by 36 at (2, 2).
    _Control->setGeometry(inner.adjusted(b, b, -b, -b));
    if (_FixedHoverSize.isValid())
        _Hover->resize(_FixedHoverSize);
    else
        _Hover->setGeometry(inner);
}

void ControlWrapperSkin::paintBox()
{
    const double alpha = boxAlpha();
    // Written as a negation so that NaN returns here too; alpha <= 0 would let it through.
    if (!(alpha > 0))
        return;
    QPainter painter(_Transition);
    painter.setOpacity(alpha);
    const QRect area = _Transition->rect();
    const int b = borderWidth();
    const QColor border = borderColor();
    // The borders meet or overlap here and leave no room for a fill: with b = 1, a box 2 pixels
    // high is all border.
    if (area.width() <= 2 * b || area.height() <= 2 * b) {
        painter.fillRect(area, border);
        return;
    }
    // Fill and border side by side, never over each other, so that both
    // show at the same opacity.
    painter.fillRect(area.adjusted(b, b, -b, -b), fillColor());
    painter.fillRect(QRect(area.left(), area.top(), area.width(), b), border);
    // QRect::bottom() is the last row inside, hence the + 1: with height 40 and b = 2 the strip
    // starts at 39 - 2 + 1 = 38 and covers rows 38 and 39. The side strips below leave out the
    // corners, which would otherwise be blended twice.
    painter.fillRect(QRect(area.left(), area.bottom() - b + 1, area.width(), b), border);
    painter.fillRect(QRect(area.left(), area.top() + b, b, area.height() - 2 * b), border);
    painter.fillRect(QRect(area.right() - b + 1, area.top() + b, b, area.height() - 2 * b), border);
}

bool ControlWrapperSkin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _Transition) {
        if (event->type() == QEvent::Paint) {
            paintBox();
            // Returning true keeps the event from the group's own handler. The children get paint
            // events of their own, so the control and the tint still appear above the box.
            return true;
        }
        if (event->type() == QEvent::DynamicPropertyChange) {
            const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
            if (name == "scaleX" || name == "scaleY") {
                const double x = scaleOf(_Transition, "scaleX");
                const double y = scaleOf(_Transition, "scaleY");
                // Writing 1 to a box that was never scaled creates nothing. The view starts
                // disabled and setScale() switches it on; setGraphicsEffect() gives its ownership
                // to the group.
                if (!_ScaleView && (x != 1 || y != 1)) {
                    _ScaleView = new ScaleView(_Transition);
                    _ScaleView->setEnabled(false);
                    _Transition->setGraphicsEffect(_ScaleView);
                }
                if (_ScaleView)
                    _ScaleView->setScale(x, y);
            }
        }
    }
    return Skin::eventFilter(watched, event);
}

void ControlWrapperSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    layoutParts();
}

} // namespace Vantel::Pagora::Viewer::Skins
