/*
 * Builds the card as stacked tap areas: a dimmed layer over the whole skin, the card above it, and
 * a scrolling content list inside the card. Taps on the dimmed layer and on the close button lead
 * to the host's close, taps on the list to onContentClick. When the host announces another object,
 * updateContent refills and shows or hides the rows, then layoutParts sizes the card to what is
 * left visible. That order matters, because the card's height comes from the visible rows.
 */
#include "MapDisplayDataInfoSkin.h"

#include "Assets/Symbol.h"
#include "Core/Components/ViewerScale.h"
#include "Core/Utils/LongText.h"
#include "IconButton.h"
#include "MapDisplayDataInfo.h"
#include "StatusIndicator.h"
#include "Viewer/Controls/ImageControl.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Vantel::Pagora::Viewer::Component {

using Core::Components::ViewerScale;

namespace {

// A plain area that takes every press and reports a tap (a press and a
// release inside it); it paints its ground and an optional frame.
class TapArea final : public QWidget
{
public:
    TapArea(QColor ground, QColor frame, std::function<void()> tapped, QWidget* parent)
        : QWidget(parent)
        , _Ground(ground)
        , _Frame(frame)
        , _Tapped(std::move(tapped))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), _Ground);
        // A frame colour with alpha 0 means no frame. The rectangle is reduced by 1 because
        // drawRect with a pen 1 wide would otherwise put its right and bottom lines outside the
        // widget.
        if (_Frame.alpha() > 0) {
            painter.setPen(QPen(_Frame, 1));
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        _Pressed = event->button() == Qt::LeftButton;
        // Accepting the event keeps it from travelling on to the parent widgets; the other
        // handlers do so for the same reason.
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A tap needs both ends: a left press that began here and a left release still inside, so
        // dragging out before letting go cancels it.
        const bool tap = _Pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
        _Pressed = false;
        event->accept();
        // Called last, after the members have been used, since the callback may lead the owner to
        // remove the card.
        if (tap && _Tapped)
            _Tapped();
    }
    // Qt sends the second press of a double click as this event. _Pressed stays false, so the
    // release after it is no tap and a double click acts once.
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
    void wheelEvent(QWheelEvent* event) override { event->accept(); }

private:
    QColor _Ground;
    QColor _Frame;
    std::function<void()> _Tapped;
    bool _Pressed = false;
};

QLabel* textLabel(QWidget* parent, const QString& name, int pixelSize, bool bold)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Plain text keeps markup characters in a name or description from being interpreted.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // Lets presses fall through to the tap area that holds the label, so a tap on the text counts
    // as a tap on the content.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = label->font();
    font.setPixelSize(ViewerScale::scaled(pixelSize));
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0x30, 0x30, 0x30));
    label->setPalette(palette);
    return label;
}

} // namespace

MapDisplayDataInfoSkin::MapDisplayDataInfoSkin(QWidget* parent)
    : Skin(parent)
{
    _Modal = new TapArea(
        QColor(0, 0, 0, 110), QColor(0, 0, 0, 0),
        [this] {
            if (MapDisplayDataInfo* info = host())
                info->close();
        },
        this);
    _Modal->setObjectName(QStringLiteral("grpModal"));
    // Without a callback the card merely swallows presses. Created after the dimmed layer, it lies
    // above it, so a tap on the card's edge does not close it.
    _Card = new TapArea(QColor(0xFF, 0xFF, 0xFF), QColor(0xB0, 0xB0, 0xB0), {}, this);
    _Card->setObjectName(QStringLiteral("grpContent"));

    _Scroller = new QScrollArea(_Card);
    _Scroller->setFrameShape(QFrame::NoFrame);
    _Scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _Scroller->setWidgetResizable(true);
    _List = new TapArea(
        QColor(0xFF, 0xFF, 0xFF), QColor(0, 0, 0, 0),
        [this] {
            if (MapDisplayDataInfo* info = host())
                info->onContentClick();
        },
        nullptr);
    _List->setObjectName(QStringLiteral("lstContent"));
    auto* layout = new QVBoxLayout(_List);
    const int pad = ViewerScale::scaled(14);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(ViewerScale::scaled(8));
    _Icon = new Controls::ImageControl(_List);
    _Icon->setObjectName(QStringLiteral("imgIcon"));
    _Icon->setExplicitWidth(ICON_SIZE);
    _Icon->setExplicitHeight(ICON_SIZE);
    _Icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    _Title = textLabel(_List, QStringLiteral("lblName"), 18, true);
    _Description = textLabel(_List, QStringLiteral("lblDescription"), 15, false);
    _Distance = textLabel(_List, QStringLiteral("lblDistance"), 15, false);
    _Spacer = new QWidget(_List);
    _Spacer->setFixedHeight(ViewerScale::scaled(4));
    _Spacer->setAttribute(Qt::WA_TransparentForMouseEvents);
    _Status = new StatusIndicator(_List);
    _Status->setObjectName(QStringLiteral("statusIndicator"));
    _Status->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(_Icon, 0, Qt::AlignLeft);
    layout->addWidget(_Title);
    layout->addWidget(_Description);
    layout->addWidget(_Distance);
    layout->addWidget(_Spacer);
    layout->addWidget(_Status, 0, Qt::AlignLeft);
    // Takes up spare height, so that the rows stay together at the top.
    layout->addStretch(1);
    // Comes after the layout is filled, as QScrollArea needs the widget's layout to be in place
    // before it is set.
    _Scroller->setWidget(_List);

    _Close = new IconButton(_Card);
    _Close->setObjectName(QStringLiteral("btnClose"));
    _Close->setIconSource(Assets::Symbol::close);
    _Close->setIconColor(0x404040);
    _Close->setPadding(8);
    _Close->setFocusPolicy(Qt::NoFocus);
    connect(_Close, &IconButton::clicked, this, [this] {
        if (MapDisplayDataInfo* info = host())
            info->close();
    });

    registerPart(QStringLiteral("grpModal"), _Modal);
    registerPart(QStringLiteral("grpContent"), _Card);
    registerPart(QStringLiteral("btnClose"), _Close);
    registerPart(QStringLiteral("lstContent"), _List);
}

MapDisplayDataInfo* MapDisplayDataInfoSkin::host() const
{
    return qobject_cast<MapDisplayDataInfo*>(hostComponent());
}

void MapDisplayDataInfoSkin::attached()
{
    if (MapDisplayDataInfo* info = host())
        connect(info, &MapDisplayDataInfo::mapDisplayDataChanged, this, &MapDisplayDataInfoSkin::updateContent);
    // An object set before the skin was attached raises no further signal, so it is shown from
    // here.
    updateContent();
}

void MapDisplayDataInfoSkin::updateContent()
{
    MapDisplayDataInfo* info = host();
    if (!info)
        return;
    _Icon->setImageData(info->icon());
    _Icon->setVisible(info->hasIcon());
    const std::optional<QString> title = info->title();
    _Title->setText(Core::Utils::LongText::cut(title.value_or(QString())));
    // Hidden rows take no space in the layout, so an object with few details gives a lower card.
    _Title->setVisible(title.has_value() && !title->isEmpty());
    _Description->setText(Core::Utils::LongText::cut(info->description().value_or(QString())));
    _Description->setVisible(info->hasDescription());
    _Distance->setText(info->distance().value_or(QString()));
    _Distance->setVisible(info->hasDistance());
    _Status->setStatus(info->status());
    _Status->setVisible(info->hasStatus());
    // The hand follows the link alone; whether the cache holds the content is checked only on the
    // tap.
    _List->setCursor(info->hasLinkToContent() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    layoutParts();
}

void MapDisplayDataInfoSkin::layoutParts()
{
    _Modal->setGeometry(rect());
    const int margin = ViewerScale::scaled(16);
    // Leaves a margin on both sides: at scale 1 a skin 300 wide allows at most 268. The outer max
    // keeps a very small skin from giving a negative width.
    const int width = std::max(0, std::min(ViewerScale::scaled(CARD_WIDTH), this->width() - 2 * margin));
    // Applies pending changes of text and visibility first; the height asked for next would
    // otherwise rest on the old layout.
    _List->layout()->activate();
    // heightForWidth gives -1 when the height does not depend on the width; the size hint then
    // serves instead.
    const int wanted = _List->heightForWidth(width) > 0 ? _List->heightForWidth(width) : _List->sizeHint().height();
    // The 2 is the card's frame, 1 above and 1 below. In a skin 600 high at scale 1, content of
    // 198 gives a card of 200 at y 200; content of 900 is limited to 568 and scrolls.
    const int height = std::max(0, std::min(wanted + 2, this->height() - 2 * margin));
    const QRect card((this->width() - width) / 2, (this->height() - height) / 2, width, height);
    _Card->setGeometry(card);
    // Inset by 1 on each side, so that the card's painted frame stays visible.
    _Scroller->setGeometry(1, 1, std::max(0, width - 2), std::max(0, height - 2));
    const int close = ViewerScale::scaled(40);
    _Close->setGeometry(width - close - 2, 2, close, close);
    // The button overlaps the scroll area in the card's top right corner and must lie above it to
    // be seen and to get the presses.
    _Close->raise();
}

void MapDisplayDataInfoSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    layoutParts();
}

} // namespace Vantel::Pagora::Viewer::Component
