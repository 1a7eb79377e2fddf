/*
 * Shows a web address as one wrapping label and hands clicks on it back to the host control. After
 * attaching, the host's change signals all lead to refresh(), which rebuilds text, alignment and
 * position from the host's current values. No layout is involved: refresh() and resizeEvent()
 * place the label by hand, and the size methods add the same scaled paddings to what the label
 * asks for. Mouse events come in through an event filter on the label.
 */
#include "WebLinkSkin.h"

#include "BL/SettingManager.h"
#include "Core/Components/ViewerScale.h"
#include "Core/Utils/LongText.h"
#include "Viewer/Controls/WebLink.h"

#include <QLabel>
#include <QMouseEvent>
#include <cmath>

namespace Vantel::Pagora::Viewer::Skins {

using Core::Components::ViewerScale;
using Controls::WebLink;

WebLinkSkin::WebLinkSkin(QWidget* parent)
    : Skin(parent)
    , _Label(new QLabel(this))
{
    _Label->setObjectName(QStringLiteral("labelLink"));
    _Label->setTextFormat(Qt::PlainText);
    _Label->setWordWrap(true);
    _Label->setCursor(Qt::PointingHandCursor);
    QFont font = _Label->font();
    // Qt does not accept a pixel size of zero or less, so a very small scale still gives 1.
    font.setPixelSize(std::max(1, ViewerScale::scaled(FONT_SIZE)));
    font.setUnderline(true);
    _Label->setFont(font);
    QPalette palette = _Label->palette();
    palette.setColor(QPalette::WindowText,
                     QColor::fromRgb(QRgb(BL::SettingManager::instance().fontColor() & 0xFFFFFFu)));
    _Label->setPalette(palette);
    _Label->installEventFilter(this);
    registerPart(QStringLiteral("labelLink"), _Label);
}

WebLinkSkin::~WebLinkSkin() = default;

WebLink* WebLinkSkin::host() const
{
    return qobject_cast<WebLink*>(hostComponent());
}

// A zero-width space (U+200B) after each separator is invisible but lets the label wrap there:
// "a.b/c" grows from 5 characters to 7. The result is for display only; a click never uses it.
QString WebLinkSkin::displayText(const QString& address)
{
    static const QString separators = QStringLiteral("/.?&=-");
    QString text;
    text.reserve(address.size() * 2);
    for (const QChar c : address) {
        text.append(c);
        if (separators.contains(c))
            text.append(QChar(0x200B));
    }
    return text;
}

// Matching is exact: a missing value, "left" or "Center" all end up at the left.
Qt::Alignment WebLinkSkin::alignment(const std::optional<QString>& textAlign)
{
    const QString align = textAlign.value_or(QString());
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (align == QLatin1String("center"))
        horizontal = Qt::AlignHCenter;
    else if (align == QLatin1String("right") || align == QLatin1String("end"))
        horizontal = Qt::AlignRight;
    else if (align == QLatin1String("justify"))
        horizontal = Qt::AlignJustify;
    return horizontal | Qt::AlignVCenter;
}

void WebLinkSkin::attached()
{
    WebLink* link = host();
    if (!link)
        return;
    connect(link, &WebLink::webUrlChanged, this, &WebLinkSkin::refresh);
    connect(link, &WebLink::textAlignChanged, this, &WebLinkSkin::refresh);
    connect(link, &WebLink::paddingTopChanged, this, &WebLinkSkin::refresh);
    connect(link, &WebLink::paddingBottomChanged, this, &WebLinkSkin::refresh);
    refresh();
}

// Without a host the padding is 0, so the size methods also work before the skin is attached.
// Negative paddings count as 0.
int WebLinkSkin::paddingTop() const
{
    const WebLink* link = host();
    return link ? std::max(0, ViewerScale::scaled(link->paddingTop())) : 0;
}

int WebLinkSkin::paddingBottom() const
{
    const WebLink* link = host();
    return link ? std::max(0, ViewerScale::scaled(link->paddingBottom())) : 0;
}

void WebLinkSkin::refresh()
{
    const WebLink* link = host();
    if (!link)
        return;
    // The address opens whole; the label shows no more than a label can.
    _Label->setText(displayText(Core::Utils::LongText::cut(link->webUrl().value_or(QString()))));
    _Label->setAlignment(alignment(link->TextAlign()));
    // Paddings larger than the skin leave a label of height 0: height 20 with paddings 15 and 10
    // would give -5.
    _Label->setGeometry(0, paddingTop(), width(), std::max(0, height() - paddingTop() - paddingBottom()));
    // A new text or padding can change the needed height, so the layouts around both the skin and
    // its host must ask for it again.
    updateGeometry();
    if (QWidget* h = hostComponent())
        h->updateGeometry();
}

void WebLinkSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    _Label->setGeometry(0, paddingTop(), width(), std::max(0, height() - paddingTop() - paddingBottom()));
}

QSize WebLinkSkin::sizeHint() const
{
    const QSize label = _Label->sizeHint();
    return QSize(label.width(), label.height() + paddingTop() + paddingBottom());
}

QSize WebLinkSkin::minimumSizeHint() const
{
    const QSize label = _Label->minimumSizeHint();
    return QSize(label.width(), label.height() + paddingTop() + paddingBottom());
}

int WebLinkSkin::heightForWidth(int width) const
{
    return _Label->heightForWidth(width) + paddingTop() + paddingBottom();
}

// A click is a left press followed by a left release inside the label; moving off before the
// release cancels it. Qt reports the second press of a double click as another event type, so a
// double click calls the host once.
bool WebLinkSkin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _Label) {
        if (event->type() == QEvent::MouseButtonPress) {
            _Pressed = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const bool inside = _Label->rect().contains(mouse->position().toPoint());
            const bool click = _Pressed && mouse->button() == Qt::LeftButton && inside;
            // Cleared on each release, click or not, so that one press leads to at most one click.
            _Pressed = false;
            if (click) {
                if (WebLink* link = host())
                    link->HandleLabelLinkClick();
                return true;
            }
        }
    }
    return Skin::eventFilter(watched, event);
}

} // namespace Vantel::Pagora::Viewer::Skins
