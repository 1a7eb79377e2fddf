/*
 * Shows the language button as a framed flag, or as a bold text label when the host's picture has
 * no natural size. The base class handles the flag, its fit and the states; as pictureTint() is
 * not overridden, the flag keeps its own colours. This class supplies the flag's box, switches the
 * label in updateLabel() and paints the frame on the skin itself, so changes to label or layout
 * must ask for a repaint.
 */
#include "TitleBarLanguageButtonSkin.h"

#include "Core/Components/ViewerScale.h"
#include "Core/Utils/LongText.h"
#include "SymbolDisplay.h"
#include "Viewer/Component/TitleBarLanguageButton.h"

#include <QLabel>
#include <QPainter>
#include <cmath>

namespace Vantel::Pagora::Viewer::Skins {

using Component::TitleBarLanguageButton;
using Core::Components::ViewerScale;

TitleBarLanguageButtonSkin::TitleBarLanguageButtonSkin(QWidget* parent)
    : TitleBarButtonSkinBase(parent)
    , _LabelDisplay(new QLabel(this))
{
    _LabelDisplay->setObjectName(QStringLiteral("labelDisplay"));
    _LabelDisplay->setTextFormat(Qt::PlainText);
    _LabelDisplay->setAlignment(Qt::AlignCenter);
    _LabelDisplay->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = _LabelDisplay->palette();
    palette.setColor(QPalette::WindowText, fontColor());
    _LabelDisplay->setPalette(palette);
    registerPart(QStringLiteral("labelDisplay"), _LabelDisplay);
}

void TitleBarLanguageButtonSkin::attached()
{
    if (auto* button = qobject_cast<TitleBarLanguageButton*>(hostComponent())) {
        connect(button, &TitleBarLanguageButton::flagWidthChanged, this, &TitleBarLanguageButtonSkin::layoutParts);
        connect(button, &TitleBarLanguageButton::flagHeightChanged, this, &TitleBarLanguageButtonSkin::layoutParts);
        // Both signals lead to the same method: the text comes from the label, but whether it
        // shows depends on the picture.
        connect(button, &TitleBarLanguageButton::labelChanged, this, &TitleBarLanguageButtonSkin::updateLabel);
        connect(button, &TitleBarLanguageButton::iconSourceChanged, this, &TitleBarLanguageButtonSkin::updateLabel);
    }
    TitleBarButtonSkinBase::attached();
    updateLabel();
}

QRectF TitleBarLanguageButtonSkin::pictureBox() const
{
    auto* button = qobject_cast<TitleBarLanguageButton*>(hostComponent());
    return centredBox(button ? button->flagWidth() : TitleBarLanguageButton::DEFAULT_FLAG_SIZE,
                      button ? button->flagHeight() : TitleBarLanguageButton::DEFAULT_FLAG_SIZE);
}

void TitleBarLanguageButtonSkin::updateLabel()
{
    Component::IconButton* button = host();
    // Asks the host and not icon(): this slot is connected before the base class connects
    // updatePicture(), so on iconSourceChanged it runs first, while the icon still has the old
    // source.
    const bool noPicture = !button || SymbolDisplay::naturalSize(button->iconSource()).isEmpty();
    // The text is set even while the label is hidden, and is cut because the host's label may be
    // very long.
    _LabelDisplay->setText(Core::Utils::LongText::cut(button ? button->label() : QString()));
    _LabelDisplay->setVisible(noPicture);
    QFont font = _LabelDisplay->font();
    // Qt refuses a pixel size of 0 or less, so a very small scale still gives 1.
    font.setPixelSize(std::max(1, ViewerScale::scaled(20)));
    font.setBold(true);
    _LabelDisplay->setFont(font);
    update();
}

void TitleBarLanguageButtonSkin::layoutParts()
{
    TitleBarButtonSkinBase::layoutParts();
    // The label takes the same box as the flag it stands in for.
    _LabelDisplay->setGeometry(pictureBox().toAlignedRect());
    update();
}

void TitleBarLanguageButtonSkin::paintEvent(QPaintEvent*)
{
    // A thin frame around the flag, so that a white stripe stays visible.
    const QRectF flag = icon()->pictureRect();
    // No frame is drawn where no flag is to be seen or the label shows in its place.
    if (flag.isEmpty() || !icon()->isVisible() || _LabelDisplay->isVisible())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(fontColor());
    const double line = std::max(1.0, ViewerScale::scaledExact(1));
    pen.setWidthF(line);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(flag.adjusted(-line / 2, -line / 2, line / 2, line / 2));
}

} // namespace Vantel::Pagora::Viewer::Skins
