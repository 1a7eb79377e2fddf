/*
 * Gives a push button its label, its preferred size and its keyboard clicks. A new label or a
 * changed style "fontSize" ends in updateGeometry(), so that layouts ask again for sizeHint(),
 * which measures with labelFont(). A Space click spans two key events joined by _KeyDown, while
 * Return and Enter click on the press.
 */
#include "Button.h"

#include "Core/Utils/LongText.h"
#include "PlainButtonSkin.h"

#include <QKeyEvent>
#include <cmath>

namespace Vantel::Core::Components {

Button::Button(QWidget* parent)
    : SimpleButtonBase(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &SkinnableComponent::styleChanged, this, [this](const QString& name) {
        if (name == QLatin1String("fontSize"))
            updateGeometry();
    });
}

Button::Button(const QString& label, QWidget* parent)
    : Button(parent)
{
    _Label = label;
}

void Button::setLabel(const QString& label)
{
    if (_Label == label)
        return;
    _Label = label;
    updateGeometry();
    Q_EMIT labelChanged();
}

QFont Button::labelFont() const
{
    QFont result = font();
    bool ok = false;
    const double size = getStyle(QStringLiteral("fontSize")).toDouble(&ok);
    // setPixelSize() takes only sizes above zero, and the cap keeps the rounded value within int:
    // 13.6 gives 14 pixels, 0.5 leaves the widget's font as it is.
    if (ok && std::isfinite(size) && size >= 1)
        result.setPixelSize(int(std::lround(std::min(size, 4096.0))));
    return result;
}

QSize Button::sizeHint() const
{
    const QFontMetrics metrics(labelFont());
    // A label of any length costs no more to measure than one line shows.
    const int labelWidth = metrics.horizontalAdvance(Utils::LongText::cut(_Label));
    // A label 50 pixels wide in a font 16 high gives 70 by 21, since 16 + 4 falls short of the
    // minimum.
    return QSize(std::max(21, labelWidth + 20), std::max(21, metrics.height() + 4));
}

QSize Button::minimumSizeHint() const
{
    return QSize(21, 21);
}

Skin* Button::createDefaultSkin()
{
    return new PlainButtonSkin;
}

void Button::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        if (!event->isAutoRepeat())
            _KeyDown = true;
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            Q_EMIT clicked();
        event->accept();
        return;
    default:
        SimpleButtonBase::keyPressEvent(event);
    }
}

void Button::keyReleaseEvent(QKeyEvent* event)
{
    // A held key can send auto-repeat releases too; only the real one clicks, and only after a
    // press seen here.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        event->accept();
        if (_KeyDown) {
            _KeyDown = false;
            Q_EMIT clicked();
        }
        return;
    }
    SimpleButtonBase::keyReleaseEvent(event);
}

} // namespace Vantel::Core::Components
