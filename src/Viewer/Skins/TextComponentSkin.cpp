/*
 * Shows a host's text either in a plain label or in a view that lays out and paints a
 * QTextDocument, with the skin's state choosing which of the two is visible. The skin copies text,
 * document and alignment from the host when attached and on each change signal, and answers height
 * queries from the visible child. RichTextView keeps its document in unscaled units and applies
 * the scale only when painting, measuring and hit testing. Clicked links travel from its mouse
 * handlers through linkActivated to the host.
 */
#include "TextComponentSkin.h"

#include "BL/SettingManager.h"
#include "Core/Components/ViewerScale.h"
#include "Viewer/Component/TextComponent.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTextOption>
#include <cmath>

namespace Vantel::Pagora::Viewer::Skins {

using Component::TextComponent;
using Core::Components::ViewerScale;

// ---- RichTextView -----------------------------------------------------------

RichTextView::RichTextView(QWidget* parent)
    : QWidget(parent)
{
    // Move events are needed without a pressed button, so that the cursor can change over a link.
    setMouseTracking(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void RichTextView::setDocument(QTextDocument* document)
{
    if (_Document == document)
        return;
    // The view must stop listening to the old document, whose later changes would otherwise clear
    // heights measured for the new one.
    if (_Document)
        disconnect(_Document, nullptr, this, nullptr);
    _Document = document;
    _Heights.clear();
    if (_Document) {
        // Any edit can change the wrapping, so measured heights are dropped before the layout is
        // told to ask again.
        connect(_Document, &QTextDocument::contentsChanged, this, [this] {
            _Heights.clear();
            updateGeometry();
            update();
        });
        configure();
        recolorLinks();
    }
    updateGeometry();
    update();
}

void RichTextView::setLinkColor(const QColor& color)
{
    _LinkColor = color;
    recolorLinks();
    update();
}

// Works on the document itself, not on a copy. Only links with no colour or a default link colour
// are changed; a link given another colour in the text keeps it.
void RichTextView::recolorLinks()
{
    if (!_Document || !_LinkColor.isValid())
        return;
    const QColor defaults[] = {QColor(0x00, 0x00, 0xFF), QGuiApplication::palette().color(QPalette::Link)};
    // The ranges first: changing formats merges and splits fragments.
    QList<std::pair<int, int>> ranges;
    for (QTextBlock block = _Document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isAnchor())
                continue;
            const QBrush brush = format.foreground();
            if (brush.style() == Qt::NoBrush || brush.color() == defaults[0] || brush.color() == defaults[1])
                ranges.append({fragment.position(), fragment.position() + fragment.length()});
        }
    }
    if (ranges.isEmpty())
        return;
    QTextCharFormat recolored;
    recolored.setForeground(_LinkColor);
    QTextCursor cursor(_Document);
    for (const auto& [from, to] : ranges) {
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        // Merging replaces the foreground only, so bold, underline and the link target survive.
        cursor.mergeCharFormat(recolored);
    }
}

void RichTextView::configure()
{
    if (!_Document)
        return;
    QFont font = this->font();
    // The size stays in unscaled units here, because the painter's scale enlarges the whole layout
    // later. Multiplying by the factor here as well would scale the text twice.
    font.setPixelSize(std::max(1, int(std::lround(_FontSize))));
    _Document->setDefaultFont(font);
    _Document->setDocumentMargin(0);
    QTextOption option = _Document->defaultTextOption();
    option.setAlignment(_Alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    _Document->setDefaultTextOption(option);
    _Heights.clear();
}

void RichTextView::setScale(double factor)
{
    // Written as a negated comparison so that NaN is refused too. A factor of 0 must never get in,
    // as widths and points are divided by it.
    if (!(factor > 0) || !std::isfinite(factor) || factor == _Scale)
        return;
    _Scale = factor;
    _Heights.clear();
    updateGeometry();
    update();
}

void RichTextView::setFontSize(double units)
{
    if (!(units > 0) || units == _FontSize)
        return;
    _FontSize = units;
    configure();
    updateGeometry();
    update();
}

void RichTextView::setTextColor(const QColor& color)
{
    _TextColor = color;
    update();
}

void RichTextView::setTextAlignment(Qt::Alignment alignment)
{
    if (_Alignment == alignment)
        return;
    _Alignment = alignment;
    configure();
    updateGeometry();
    update();
}

// Converts a pixel width to document units: 300 pixels at scale 1.5 wrap at 200 units. The floor
// of 1 matters because a negative text width would switch wrapping off in QTextDocument. The width
// is set only when it differs, which avoids a needless new layout.
void RichTextView::layOut(int width) const
{
    if (!_Document)
        return;
    const double units = std::max(1.0, width / _Scale);
    if (_Document->textWidth() != units)
        _Document->setTextWidth(units);
}

// Measuring sets the document to the width asked about, which may not be the widget's own.
// Painting and hit testing therefore call layOut() again with the real width before they use the
// layout.
int RichTextView::heightForWidth(int width) const
{
    if (!_Document || _Document->isEmpty())
        return 0;
    const auto known = _Heights.constFind(width);
    if (known != _Heights.constEnd())
        return *known;
    layOut(width);
    // Rounded up so the last line is not cut off. The small subtraction keeps a floating-point
    // remainder, such as 30.0000000001, from adding a whole pixel.
    const int height = int(std::ceil(_Document->size().height() * _Scale - 1e-6));
    // Keeps the cache small while a window is dragged through many widths; it is simply emptied
    // and filled again.
    if (_Heights.size() > 32)
        _Heights.clear();
    _Heights.insert(width, height);
    return height;
}

QSize RichTextView::sizeHint() const
{
    // Before the widget has a width, 320 pixels serve as a guess for measuring.
    const int w = width() > 0 ? width() : 320;
    return {w, heightForWidth(w)};
}

QString RichTextView::anchorAt(const QPoint& point) const
{
    if (!_Document)
        return {};
    layOut(width());
    // The document knows only unscaled units, so the point is divided by the scale: 150, 60 at 1.5
    // looks up 100, 40.
    return _Document->documentLayout()->anchorAt(QPointF(point) / _Scale);
}

void RichTextView::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    if (!_Document)
        return;
    layOut(width());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(_Scale, _Scale);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    // The palette colour reaches only text without a foreground of its own, so recoloured links
    // and coloured passages keep theirs.
    context.palette.setColor(QPalette::Text, _TextColor);
    context.clip = QRectF(0, 0, width() / _Scale, height() / _Scale);
    // No text cursor is drawn at position -1.
    context.cursorPosition = -1;
    _Document->documentLayout()->draw(&painter, context);
}

// Remembers the link under a left press. A press elsewhere is ignored, so it passes on to the
// parent widget.
void RichTextView::mousePressEvent(QMouseEvent* event)
{
    _PressedAnchor = event->button() == Qt::LeftButton ? anchorAt(event->position().toPoint()) : QString();
    if (_PressedAnchor.isEmpty())
        event->ignore();
    else
        event->accept();
}

void RichTextView::mouseReleaseEvent(QMouseEvent* event)
{
    // Taken and cleared in one step, so a press can activate a link at most once, whatever
    // linkActivated sets off.
    const QString pressed = std::exchange(_PressedAnchor, QString());
    if (pressed.isEmpty() || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    // Releasing away from the pressed link cancels the click. Targets are compared as strings, so
    // another link with the same target also counts.
    if (anchorAt(event->position().toPoint()) == pressed)
        Q_EMIT linkActivated(pressed);
}

void RichTextView::mouseMoveEvent(QMouseEvent* event)
{
    const bool onLink = !anchorAt(event->position().toPoint()).isEmpty();
    if (onLink)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

// ---- TextComponentSkin ------------------------------------------------------

TextComponentSkin::TextComponentSkin(QWidget* parent)
    : Skin(parent)
    , _LblText(new QLabel(this))
    , _TlfText(new RichTextView(this))
{
    const QColor color = QColor::fromRgb(QRgb(BL::SettingManager::instance().fontColor() & 0xFFFFFFu));
    const double factor = ViewerScale::factor();

    _LblText->setObjectName(QStringLiteral("lblText"));
    // Placed by the skin's resize (it fills the skin): an empty place until
    // then, so that showing it does not size it to its own liking, which
    // measures the whole text for a width it never has.
    _LblText->setGeometry(0, 0, 0, 0);
    _TlfText->setGeometry(0, 0, 0, 0);
    _LblText->setTextFormat(Qt::PlainText);
    _LblText->setWordWrap(true);
    _LblText->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont font = _LblText->font();
    // The label draws in real pixels and gets the scaled size, while the rich view below gets the
    // factor and the unscaled size separately.
    font.setPixelSize(std::max(1, int(std::lround(FontSize * factor))));
    _LblText->setFont(font);
    QPalette palette = _LblText->palette();
    palette.setColor(QPalette::WindowText, color);
    _LblText->setPalette(palette);
    registerPart(QStringLiteral("lblText"), _LblText);

    _TlfText->setObjectName(QStringLiteral("tlfText"));
    _TlfText->setScale(factor);
    _TlfText->setFontSize(FontSize);
    _TlfText->setTextColor(color);
    _TlfText->setLinkColor(color);
    _TlfText->hide();
    registerPart(QStringLiteral("tlfText"), _TlfText);
}

// Ignores case and surrounding blanks, so " Center " centres. A missing or unknown value gives the
// leading edge.
Qt::Alignment TextComponentSkin::alignment(const std::optional<QString>& textAlign)
{
    const QString value = textAlign.value_or(QString()).trimmed().toLower();
    if (value == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (value == QLatin1String("right") || value == QLatin1String("end"))
        return Qt::AlignTrailing;
    if (value == QLatin1String("justify"))
        return Qt::AlignJustify;
    return Qt::AlignLeading;
}

void TextComponentSkin::attached()
{
    auto* host = qobject_cast<TextComponent*>(hostComponent());
    if (!host)
        return;
    connect(host, &TextComponent::textChanged, this, &TextComponentSkin::updateText);
    connect(host, &TextComponent::richTextChanged, this, &TextComponentSkin::updateRichText);
    connect(host, &TextComponent::textAlignChanged, this, &TextComponentSkin::updateAlignment);
    connect(_TlfText, &RichTextView::linkActivated, host, &TextComponent::activateLink);
    // The three updates bring in what the host held before the connections existed.
    updateText();
    updateRichText();
    updateAlignment();
}

void TextComponentSkin::updateText()
{
    if (auto* host = qobject_cast<TextComponent*>(hostComponent()))
        _LblText->setText(host->text().value_or(QString()));
}

void TextComponentSkin::updateRichText()
{
    if (auto* host = qobject_cast<TextComponent*>(hostComponent()))
        _TlfText->setDocument(host->richText());
}

void TextComponentSkin::updateAlignment()
{
    auto* host = qobject_cast<TextComponent*>(hostComponent());
    if (!host)
        return;
    const Qt::Alignment horizontal = alignment(host->textAlign());
    // QLabel centres vertically by default; the top flag makes plain text start where rich text
    // does.
    _LblText->setAlignment(horizontal | Qt::AlignTop);
    _TlfText->setTextAlignment(horizontal);
}

void TextComponentSkin::applyState(const QString& state)
{
    // Any state other than "richtext" shows the plain label, so exactly one of the two is shown.
    const bool rich = state == QLatin1String("richtext");
    _TlfText->setVisible(rich);
    _LblText->setVisible(!rich);
    // The two children can differ in height, so the host's layout has to measure again after a
    // switch.
    if (hostComponent())
        hostComponent()->updateGeometry();
}

int TextComponentSkin::heightForWidth(int width) const
{
    if (currentState() == QLatin1String("richtext"))
        return _TlfText->heightForWidth(width);
    // Empty text takes no height at all, the same answer the rich view gives for an empty
    // document.
    if (_LblText->text().isEmpty())
        return 0;
    return _LblTextHeights.heightForWidth(_LblText, width);
}

void TextComponentSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    // The hidden child is placed as well, so a state switch finds it at the right size without
    // another resize.
    _LblText->setGeometry(rect());
    _TlfText->setGeometry(rect());
}

} // namespace Vantel::Pagora::Viewer::Skins
