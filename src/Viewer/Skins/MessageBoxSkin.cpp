/*
 * Builds the widgets of the message box once and arranges them anew in layoutBox() after each
 * change of text, state, size, scale or buttons. updateTexts() decides which groups are shown, and
 * layoutBox() then stacks the groups not hidden from top to bottom and centres the result. Texts
 * are taken from the host at each layout, because the labels hold altered copies with ellipses or
 * added break points. Presses and touches on the message are caught by eventFilter(), which turns
 * them into movement of the scroll bar.
 */
#include "MessageBoxSkin.h"

#include "BL/SettingManager.h"
#include "Core/Components/Button.h"
#include "Core/Utils/LongText.h"
#include "Viewer/Component/MessageBox.h"
#include "Viewer/Skins/SkinSupport.h"
#include "Viewer/Skins/TextFit.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QTextBoundaryFinder>
#include <cmath>

namespace Vantel::Pagora::Viewer::Skins {

using Component::MessageBox;
using Core::Components::Button;
using Core::Utils::LongText;
using SkinSupport::fillBackground;
using SkinSupport::rgbColor;

namespace {

// Word wrap must stay on: layoutBox() asks these labels for heightForWidth(), which depends on the
// wrapping. The parent may be null for a label that is handed to a scroll area afterwards.
QLabel* makeText(QWidget* parent, const QString& name, const QColor& color)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// The text with a break opportunity (a zero-width space) between the
// characters of every word too wide for the line, so that a long address
// wraps instead of running out of the box.
QString breakable(const QString& text, const QFont& font, int width)
{
    const QFontMetrics metrics(font);
    QString result;
    result.reserve(text.size());
    qsizetype start = 0;
    // Appends the word from start up to end. It is empty between two spaces in a row, or when the
    // text ends in a space, and then adds nothing.
    auto flush = [&](qsizetype end) {
        const QString word = text.mid(start, end - start);
        if (word.isEmpty() || metrics.horizontalAdvance(word) <= width) {
            result += word;
            return;
        }
        // Splitting at grapheme boundaries keeps surrogate pairs and letters with combining marks
        // whole. A too wide "abc" becomes a, break, b, break, c; toNextBoundary() returns -1 after
        // the last one, which ends the loop.
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, word);
        qsizetype from = 0;
        for (qsizetype to = graphemes.toNextBoundary(); to > 0; to = graphemes.toNextBoundary()) {
            if (from > 0)
                result += QChar(0x200B);
            result += word.mid(from, to - from);
            from = to;
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isSpace()) {
            flush(i);
            result += text[i];
            start = i + 1;
        }
    }
    // The last word has no space after it, so the loop above has not added it yet.
    flush(text.size());
    return result;
}

} // namespace

// Siblings stack in the order they are made: the backdrop lowest, then the outline, then the box.
// The outline is a filled area slightly larger than the box, so only its rim is seen.
MessageBoxSkin::MessageBoxSkin(QWidget* parent)
    : Skin(parent)
    , _Backdrop(new QWidget(this))
    , _Outline(new QWidget(this))
    , _Box(new QWidget(this))
    , _HeaderGroup(new QWidget(_Box))
    , _HeaderLabel(nullptr)
    , _MessageGroup(new QScrollArea(_Box))
    , _MessageLabel(nullptr)
    , _ButtonGroup(new QWidget(_Box))
{
    const BL::SettingManager& settings = BL::SettingManager::instance();
    _Backdrop->setObjectName(QStringLiteral("backdrop"));
    QColor dim(Qt::black);
    dim.setAlphaF(float(BACKDROP_ALPHA));
    fillBackground(_Backdrop, dim);

    // A thin line in the text colour sets the box off from the dimmed page.
    _Outline->setObjectName(QStringLiteral("boxOutline"));
    QColor line = rgbColor(settings.fontColor());
    line.setAlphaF(0.3f);
    fillBackground(_Outline, line);
    // The outline and the box stay hidden until setBoxShown().
    _Outline->hide();

    _Box->setObjectName(QStringLiteral("grpBox"));
    fillBackground(_Box, rgbColor(settings.boxColor()));
    _Box->hide();

    _HeaderGroup->setObjectName(QStringLiteral("grpHeader"));
    fillBackground(_HeaderGroup, rgbColor(settings.titleBGColor()));
    _HeaderLabel = makeText(_HeaderGroup, QStringLiteral("lblHeader"), rgbColor(settings.titleFontColor()));

    _MessageGroup->setObjectName(QStringLiteral("grpMessage"));
    _MessageGroup->setFrameShape(QFrame::NoFrame);
    _MessageGroup->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _MessageGroup->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Neither the scroll area nor its viewport paints a background, so the box colour shows behind
    // the message.
    _MessageGroup->setAutoFillBackground(false);
    _MessageGroup->viewport()->setAutoFillBackground(false);
    _MessageGroup->setFocusPolicy(Qt::NoFocus);
    _MessageLabel = makeText(nullptr, QStringLiteral("lblMessage"), rgbColor(settings.fontColor()));
    _MessageGroup->setWidget(_MessageLabel);
    // layoutBox() sizes the label itself; a resizable widget would be stretched by the scroll area
    // instead.
    _MessageGroup->setWidgetResizable(false);
    // A long message scrolls by dragging it, with a finger or the mouse.
    _MessageGroup->viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    // The filter sits on the viewport, because a scroll area gets its pointer and touch events
    // there.
    _MessageGroup->viewport()->installEventFilter(this);

    _ButtonGroup->setObjectName(QStringLiteral("grpButton"));

    registerPart(QStringLiteral("backdrop"), _Backdrop);
    registerPart(QStringLiteral("grpBox"), _Box);
    registerPart(QStringLiteral("grpHeader"), _HeaderGroup);
    registerPart(QStringLiteral("grpMessage"), _MessageGroup);
    registerPart(QStringLiteral("grpButton"), _ButtonGroup);
}

MessageBoxSkin::~MessageBoxSkin() = default;

QStringList MessageBoxSkin::states() const
{
    return {QStringLiteral("small"),  QStringLiteral("large"),  QStringLiteral("normal"),
            QStringLiteral("disabled"), QStringLiteral("closed"), QStringLiteral("disabledAndClosed")};
}

MessageBox* MessageBoxSkin::host() const
{
    return qobject_cast<MessageBox*>(hostComponent());
}

// Units to whole pixels, halves rounded away from zero: at scale 1.5, 14 units give 21 and 5 units
// give 8.
int MessageBoxSkin::u(double units) const
{
    return int(std::lround(units * _Scale));
}

void MessageBoxSkin::attached()
{
    if (MessageBox* box = host()) {
        connect(box, &MessageBox::headerChanged, this, &MessageBoxSkin::updateTexts);
        connect(box, &MessageBox::messageChanged, this, &MessageBoxSkin::updateTexts);
        connect(box, &MessageBox::modalChanged, this, &MessageBoxSkin::updateModal);
    }
    updateTexts();
    updateModal();
}

QString MessageBoxSkin::shownHeader() const
{
    const MessageBox* box = host();
    return box ? LongText::cut(box->header()) : QString();
}

QString MessageBoxSkin::shownMessage() const
{
    const MessageBox* box = host();
    return box ? LongText::cut(box->message(), MESSAGE_LENGTH) : QString();
}

void MessageBoxSkin::updateModal()
{
    // Without a host the box counts as modal.
    const bool modal = host() ? host()->modal() : true;
    _Backdrop->setVisible(modal);
    _Backdrop->setAttribute(Qt::WA_TransparentForMouseEvents, !modal);
}

// Visibility is set before layoutBox(), which leaves out hidden groups. The plain texts set here
// are replaced there by the fitted ones.
void MessageBoxSkin::updateTexts()
{
    MessageBox* box = host();
    _HeaderLabel->setText(shownHeader());
    _MessageLabel->setText(shownMessage());
    _HeaderGroup->setVisible(box && box->hasHeader());
    _MessageGroup->setVisible(box && box->hasMessage());
    layoutBox();
}

void MessageBoxSkin::setBoxLayout(double widthUnits, double scale)
{
    // A width or scale that is zero, negative or not finite is replaced, by 0 and 1, so that no
    // such number reaches the pixel arithmetic.
    _BoxWidthUnits = std::isfinite(widthUnits) && widthUnits > 0 ? widthUnits : 0.0;
    _Scale = std::isfinite(scale) && scale > 0 ? scale : 1.0;
    layoutBox();
}

// The group becomes the parent and so the owner of the buttons. Buttons placed earlier stay, and
// new ones line up after them, since layoutBox() goes through the children in their order. show()
// is needed because setParent() hides a widget.
void MessageBoxSkin::placeButtons(const QList<Button*>& buttons)
{
    for (Button* button : buttons) {
        button->setParent(_ButtonGroup);
        button->show();
    }
    layoutBox();
}

int MessageBoxSkin::placedButtonCount() const
{
    return int(_ButtonGroup->findChildren<Button*>(QString(), Qt::FindDirectChildrenOnly).size());
}

void MessageBoxSkin::setBoxShown(bool shown)
{
    _Box->setVisible(shown);
    _Outline->setVisible(shown);
}

// The state's name is not needed here, as layoutBox() asks currentState() itself.
void MessageBoxSkin::applyState(const QString&)
{
    layoutBox();
}

// The variable y runs down the box and ends as its height: header, space, then message and
// buttons, each followed by a space. The height of the buttons is worked out first, because the
// message may take only what they leave.
void MessageBoxSkin::layoutBox()
{
    _Backdrop->setGeometry(rect());
    const int boxWidth = u(_BoxWidthUnits);
    const int pad = u(PADDING);
    // At scale 1 a box 450 wide leaves 450 - 2 * 20 = 410 for text.
    const int textWidth = std::max(1, boxWidth - 2 * pad);

    // Buttons: a column unless the state asks for a row.
    const QList<Button*> buttons = _ButtonGroup->findChildren<Button*>(QString(), Qt::FindDirectChildrenOnly);
    const bool row = currentState() == QLatin1String("large");
    const int buttonWidth = u(MessageBox::BUTTON_WIDTH);
    const int buttonHeight = u(MessageBox::BUTTON_HEIGHT);
    const int gap = u(MessageBox::BUTTON_GAP);
    int at = 0;
    for (Button* button : buttons) {
        button->setStyle(QStringLiteral("fontSize"), MessageBox::FONT_SIZE * _Scale);
        button->setFixedSize(buttonWidth, buttonHeight);
        button->move(row ? at : 0, row ? 0 : at);
        at += (row ? buttonWidth : buttonHeight) + gap;
    }
    const int count = int(buttons.size());
    // Gaps lie only between buttons, so three buttons have two. No buttons is a case of its own,
    // as the formula would give minus one gap.
    const int groupWidth = count == 0 ? 0 : (row ? count * buttonWidth + (count - 1) * gap : buttonWidth);
    const int groupHeight = count == 0 ? 0 : (row ? buttonHeight : count * buttonHeight + (count - 1) * gap);

    int y = 0;
    // isHidden() tells whether the group itself was hidden. isVisible() would also be false while
    // the box around it is not shown yet, and the header would be left out of the layout.
    if (!_HeaderGroup->isHidden()) {
        QFont font = _HeaderLabel->font();
        font.setPixelSize(std::max(1, u(HEADER_FONT_SIZE)));
        font.setBold(true);
        _HeaderLabel->setFont(font);
        // The header does not scroll: one longer than its lines ends in an
        // ellipsis on the last.
        const QString header = shownHeader();
        // Starts from the host's text, not the label's, so a header once shortened can show in
        // full again when the box gets wider.
        _HeaderLabel->setText(TextFit::lineCount(header, font, textWidth, HEADER_MAX_LINES + 1) > HEADER_MAX_LINES
                                  ? TextFit::fitted(header, font, textWidth, HEADER_MAX_LINES)
                                  : breakable(header, font, textWidth));
        // Measured only now, as the height depends on the font and the text set above.
        const int labelHeight = _HeaderLabel->heightForWidth(textWidth);
        const int vertical = u(14);
        _HeaderGroup->setGeometry(0, 0, boxWidth, labelHeight + 2 * vertical);
        _HeaderLabel->setGeometry(pad, vertical, textWidth, labelHeight);
        y = _HeaderGroup->height();
    }
    y += pad;

    // Includes the space below the buttons.
    const int buttonsBlock = groupHeight > 0 ? groupHeight + pad : 0;
    if (!_MessageGroup->isHidden()) {
        QFont font = _MessageLabel->font();
        font.setPixelSize(std::max(1, u(MESSAGE_FONT_SIZE)));
        _MessageLabel->setFont(font);
        // Words are broken for the line beside a scroll bar, at scale 1 410 - 6 - 6 = 398, so the
        // same text fits with the bar and without it.
        _MessageLabel->setText(breakable(shownMessage(), font, textWidth - u(SCROLL_BAR_WIDTH) - u(6)));
        // Short messages are centred, longer ones read better from the left.
        const int lineHeight = QFontMetrics(font).height();
        // Centred again first, since an earlier layout may have left the label aligned to the
        // left.
        _MessageLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        if (_MessageLabel->heightForWidth(textWidth) > 3 * lineHeight)
            _MessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        int messageHeight = _MessageLabel->heightForWidth(textWidth);
        // Keep the box on the screen: the message scrolls when it must.
        const int room = height() - 2 * u(MARGIN) - y - buttonsBlock - pad;
        if (messageHeight > room && room > 0) {
            const int barWidth = u(SCROLL_BAR_WIDTH) + u(6);
            const int narrower = std::max(1, textWidth - barWidth);
            // The label keeps its full height at the narrower width, while the group gets only the
            // room; this difference is what makes the bar appear.
            _MessageLabel->resize(narrower, _MessageLabel->heightForWidth(narrower));
            // At least one line of the message stays in view.
            messageHeight = std::max(lineHeight, room);
        } else {
            _MessageLabel->resize(textWidth, messageHeight);
        }
        _MessageGroup->setGeometry(pad, y, textWidth, messageHeight);
        y += messageHeight + pad;
    }
    if (count > 0) {
        _ButtonGroup->setGeometry((boxWidth - groupWidth) / 2, y, groupWidth, groupHeight);
        y += groupHeight + pad;
    } else {
        _ButtonGroup->setGeometry(0, y, boxWidth, 0);
    }
    // A box taller than the skin starts at the top edge, so its header stays in view.
    _Box->setGeometry((width() - boxWidth) / 2, std::max(0, (height() - y) / 2), boxWidth, y);
    // One pixel at least, as a small scale would round the line away.
    const int outline = std::max(1, u(1));
    _Outline->setGeometry(_Box->geometry().adjusted(-outline, -outline, outline, outline));
    styleScrollBar();
}

void MessageBoxSkin::styleScrollBar()
{
    // A slim bar in the text colour instead of the desktop's scroll bar.
    const BL::SettingManager& settings = BL::SettingManager::instance();
    const QColor text = rgbColor(settings.fontColor());
    // Each arg() fills the lowest number left, so the calls must keep the order of the
    // placeholders. A radius of half the width rounds the ends of the handle.
    const QString sheet =
        QStringLiteral("QScrollBar:vertical { background: transparent; width: %1px; margin: 0; }"
                       "QScrollBar::handle:vertical { background: rgba(%2, %3, %4, 110); border-radius: %5px;"
                       " min-height: %6px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }")
            .arg(u(SCROLL_BAR_WIDTH))
            .arg(text.red())
            .arg(text.green())
            .arg(text.blue())
            .arg(u(SCROLL_BAR_WIDTH) / 2)
            .arg(u(30));
    // Setting a style sheet makes Qt style the widget again, and this runs at every layout, so an
    // unchanged sheet is not set.
    if (_MessageGroup->verticalScrollBar()->styleSheet() != sheet)
        _MessageGroup->verticalScrollBar()->setStyleSheet(sheet);
}

bool MessageBoxSkin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != _MessageGroup->viewport())
        return Skin::eventFilter(watched, event);
    QScrollBar* bar = _MessageGroup->verticalScrollBar();
    // Remembers where the pointer and the bar stood. Each move is reckoned from these two, not
    // from the move before, so rounding errors do not add up.
    auto begin = [&](double y) {
        _Dragging = true;
        _DragStartY = y;
        _DragStartValue = bar->value();
    };
    auto drag = [&](double y) {
        // The text follows the pointer: pressed at 500 with the bar at 40 and moved up to 470, the
        // bar goes to 40 + 30 = 70. setValue() keeps the result within the bar's range.
        if (_Dragging)
            bar->setValue(_DragStartValue - int(std::lround(y - _DragStartY)));
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        begin(static_cast<QMouseEvent*>(event)->globalPosition().y());
        return true;
    case QEvent::MouseMove:
        drag(static_cast<QMouseEvent*>(event)->globalPosition().y());
        return true;
    case QEvent::MouseButtonRelease:
        _Dragging = false;
        return true;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        const auto* touch = static_cast<QTouchEvent*>(event);
        // Only the first point scrolls; an event without points moves nothing but can still end
        // the drag below.
        if (!touch->points().isEmpty()) {
            const double y = touch->points().constFirst().globalPosition().y();
            if (event->type() == QEvent::TouchBegin)
                begin(y);
            else
                drag(y);
        }
        if (event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel)
            _Dragging = false;
        // Qt sends the updates of a touch only to a widget that accepted its beginning.
        event->accept();
        return true;
    }
    default:
        return Skin::eventFilter(watched, event);
    }
}

void MessageBoxSkin::resizeEvent(QResizeEvent* event)
{
    // Both the centring and the room for the message depend on the new size.
    Skin::resizeEvent(event);
    layoutBox();
}

} // namespace Vantel::Pagora::Viewer::Skins
