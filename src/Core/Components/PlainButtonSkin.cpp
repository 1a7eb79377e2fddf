/*
 * Draws a button as a filled rounded box and lays a child label over it. A state change recolours
 * the label and asks for a repaint, which picks the fill from the current state. The text is
 * refitted when the skin is attached, when the button's label or style changes, and after a
 * resize, because the elision depends on the label's width.
 */
#include "PlainButtonSkin.h"

#include "Button.h"
#include "Core/Utils/LongText.h"

#include <QLabel>
#include <QPainter>

namespace Vantel::Core::Components {

PlainButtonSkin::PlainButtonSkin(QWidget* parent)
    : Skin(parent)
    , _Label(new QLabel(this))
{
    _Label->setObjectName(QStringLiteral("labelDisplay"));
    _Label->setTextFormat(Qt::PlainText);
    _Label->setAlignment(Qt::AlignCenter);
    registerPart(QStringLiteral("labelDisplay"), _Label);
    setMinimumSize(21, 21);
}

QStringList PlainButtonSkin::states() const
{
    return {QStringLiteral("up"), QStringLiteral("over"), QStringLiteral("down"), QStringLiteral("disabled")};
}

void PlainButtonSkin::applyState(const QString& state)
{
    QPalette palette = _Label->palette();
    palette.setColor(QPalette::WindowText, state == QLatin1String("disabled") ? QColor(0x99, 0x99, 0x99)
                                                                               : QColor(0x22, 0x22, 0x22));
    _Label->setPalette(palette);
    update();
}

void PlainButtonSkin::attached()
{
    // Only a Button gives the text and font; with another kind of host the skin still draws its
    // box and the label stays empty.
    if (auto* button = qobject_cast<Button*>(hostComponent())) {
        connect(button, &Button::labelChanged, this, &PlainButtonSkin::updateLabel);
        connect(button, &SkinnableComponent::styleChanged, this, &PlainButtonSkin::updateLabel);
    }
    updateLabel();
}

void PlainButtonSkin::updateLabel()
{
    if (auto* button = qobject_cast<Button*>(hostComponent())) {
        const QFont font = button->labelFont();
        _Label->setFont(font);
        const QFontMetrics metrics(font);
        const int room = std::max(0, _Label->width());
        // A label of any length costs no more to measure than one line shows.
        const QString label = Utils::LongText::cut(button->label());
        _Label->setText(metrics.horizontalAdvance(label) <= room ? label
                                                                 : metrics.elidedText(label, Qt::ElideRight, room));
    }
}

void PlainButtonSkin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QString state = currentState();
    QColor fill(0xE8, 0xE8, 0xE8);
    if (state == QLatin1String("over"))
        fill = QColor(0xF4, 0xF4, 0xF4);
    else if (state == QLatin1String("down"))
        fill = QColor(0xC8, 0xC8, 0xC8);
    painter.setPen(QColor(0x70, 0x70, 0x70));
    painter.setBrush(fill);
    // Half a pixel in on each side puts the one-pixel outline on pixel centres, so it stays sharp
    // with antialiasing: at 21 pixels wide it runs from 0.5 to 20.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

void PlainButtonSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    _Label->setGeometry(rect().adjusted(4, 2, -4, -2));
    // Comes after setGeometry(), since the text is fitted to the label's new width.
    updateLabel();
}

} // namespace Vantel::Core::Components
