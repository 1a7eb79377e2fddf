/*
 * Builds one row of the map data filter list from stacked child widgets: a touch area at the
 * bottom with two toggles and a label above it. The base's dataChange signal refreshes text and
 * geometry, while pointer and flag changes arrive as state names that applyState turns into icons,
 * colours and the highlight. Clicks go back out through the base's onExpand, onSelect and onClick.
 * updateContent and applyState use the parts without null checks, so the constructor creates them
 * all first.
 */
#include "MapDataFilterItemRenderer.h"

#include "Assets/Symbol.h"
#include "Core/Components/ViewerScale.h"
#include "Core/Utils/LongText.h"
#include "Viewer/Component/FilterIconButtonSkin.h"
#include "Viewer/Component/IconButton.h"
#include "Viewer/Skins/TextFit.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace Vantel::Pagora::Viewer::Component::Renderer {

using Core::Components::ViewerScale;

namespace {

// The base's chooseState joins a pointer word and a suffix and uses the result only if it is
// listed here, so the spelling must match exactly. Without "hoveredAndSelectedAndExpanded", for
// example, such a row would fall back to "hoveredAndSelected". applyState also searches these
// names for "Selected" and "Expanded".
const QStringList kStates = {
    QStringLiteral("downAndSelectedAndExpanded"),
    QStringLiteral("hoveredAndSelectedAndExpanded"),
    QStringLiteral("normalAndSelectedAndExpanded"),
    QStringLiteral("downAndExpanded"),
    QStringLiteral("hoveredAndExpanded"),
    QStringLiteral("normalAndExpanded"),
    QStringLiteral("downAndSelected"),
    QStringLiteral("hoveredAndSelected"),
    QStringLiteral("normalAndSelected"),
    QStringLiteral("down"),
    QStringLiteral("hovered"),
    QStringLiteral("normal"),
};

// The row's touch area: a press and a release inside it make a touch; it
// paints the pressed highlight while asked to.
class TouchArea final : public QWidget
{
public:
    explicit TouchArea(std::function<void()> touched, QWidget* parent)
        : QWidget(parent)
        , _Touched(std::move(touched))
    {
    }
    void setHighlight(bool value)
    {
        if (value == _Highlight)
            return;
        _Highlight = value;
        update();
    }
    bool highlight() const { return _Highlight; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!_Highlight)
            return;
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgb(MapDataFilterItemRenderer::HIGHLIGHT_COLOR));
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // A press of another button clears the flag, so left down, right down, left up gives no
        // touch.
        _Pressed = event->button() == Qt::LeftButton;
        // Accepting the press keeps it from travelling on to the row's own mouse handlers.
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const bool inside = rect().contains(event->position().toPoint());
        const bool touched = _Pressed && inside && event->button() == Qt::LeftButton;
        _Pressed = false;
        event->accept();
        // The callback runs last, after the press is cleared and the event accepted, so no member
        // is used here once listeners have run.
        if (touched)
            _Touched();
    }

private:
    std::function<void()> _Touched;
    bool _Highlight = false;
    bool _Pressed = false;
};

// The row owns the button through the Qt parent link. NoFocus keeps clicks and the Tab key from
// moving keyboard focus onto it.
IconButton* toggle(QWidget* parent, const QString& name)
{
    auto* button = new IconButton(parent);
    button->setObjectName(name);
    button->setStyle(QStringLiteral("skinClass"),
        QVariant::fromValue(Core::Components::SkinFactory([] { return new FilterIconButtonSkin; })));
    button->setIconColor(MapDataFilterItemRenderer::FOREGROUND_COLOR);
    button->setPadding(6);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

MapDataFilterItemRenderer::MapDataFilterItemRenderer(QWidget* parent)
    : MapDataFilterItemRendererBase(parent)
    , _TouchArea(nullptr)
    , _ExpandBtn(nullptr)
    , _SelectBtn(nullptr)
    , _Label(new QLabel(this))
{
    setAutoFillBackground(false);
    _TouchArea = new TouchArea(
        [this] {
            // Only a selected row zooms the map to its item.
            if (currentState().contains(QLatin1String("Selected")))
                onClick();
        },
        this);
    _TouchArea->setObjectName(QStringLiteral("interactionArea"));
    _ExpandBtn = toggle(this, QStringLiteral("btnExpand"));
    _SelectBtn = toggle(this, QStringLiteral("btnSelect"));
    connect(_ExpandBtn, &IconButton::clicked, this, [this] { onExpand(); });
    connect(_SelectBtn, &IconButton::clicked, this, [this] { onSelect(); });
    _Label->setObjectName(QStringLiteral("lblLabel"));
    _Label->setWordWrap(true);
    _Label->setTextFormat(Qt::PlainText);
    // Presses on the name must fall through to the touch area beneath it, or touching the text
    // would do nothing.
    _Label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = _Label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(FOREGROUND_COLOR));
    _Label->setPalette(palette);
    // The touch area is created after the label and would otherwise lie on top of it.
    _TouchArea->lower();
    attachInteractionArea(_TouchArea);
    connect(this, &MapDataFilterItemRendererBase::dataChange, this, &MapDataFilterItemRenderer::updateContent);
    // The base already starts in "normal", so working the state out again would find no change and
    // skip applyState. These two direct calls give an empty row its first layout and icons.
    updateContent();
    applyState(currentState());
}

QStringList MapDataFilterItemRenderer::states() const
{
    return kStates;
}

bool MapDataFilterItemRenderer::highlightShown() const
{
    return static_cast<TouchArea*>(_TouchArea)->highlight();
}

QSize MapDataFilterItemRenderer::sizeHint() const
{
    return QSize(ViewerScale::scaled(260), ViewerScale::scaled(ROW_HEIGHT));
}

void MapDataFilterItemRenderer::applyState(const QString& state)
{
    const bool isSelected = state.contains(QLatin1String("Selected"));
    const bool isExpanded = state.contains(QLatin1String("Expanded"));
    _SelectBtn->setIconSource(isSelected ? Assets::Symbol::mapFilterOn : Assets::Symbol::mapFilterOff);
    _SelectBtn->setIconColor(isSelected ? SELECTED_COLOR : FOREGROUND_COLOR);
    _ExpandBtn->setIconSource(isExpanded ? Assets::Symbol::moveDown : Assets::Symbol::moveRight);
    // The names are compared whole: "downAndExpanded" gets no highlight, in line with the touch
    // callback, which ignores rows that are not selected.
    static_cast<TouchArea*>(_TouchArea)
        ->setHighlight(
            state == QLatin1String("downAndSelectedAndExpanded") || state == QLatin1String("downAndSelected"));
}

// Visibility is set before layoutParts, which reserves room for the expand toggle only when it is
// shown. A row without an item gets empty text and no expand toggle.
void MapDataFilterItemRenderer::updateContent()
{
    _FullText = Core::Utils::LongText::cut(label().value_or(QString()));
    _Label->setText(_FullText);
    _ExpandBtn->setVisible(isCategory());
    layoutParts();
}

void MapDataFilterItemRenderer::layoutParts()
{
    const int h = height();
    const int toggleSize = ViewerScale::scaled(TOGGLE_SIZE);
    const int padding = ViewerScale::scaled(PADDING);
    _TouchArea->setGeometry(rect());
    // At scale 1 a category at level 1 starts at 6 + 18 = 24, so its toggles sit at 24 and 60 and
    // its label at 102. A map display item at level 1 starts at 6 + 36 = 42, directly under the
    // select toggle of a level 0 category.
    int x = padding + ViewerScale::scaled(levelIndent());
    const int y = (h - toggleSize) / 2;
    // isVisibleTo ignores whether the row itself is on screen yet; isVisible would be false for a
    // hidden row and leave the toggle without its place.
    if (_ExpandBtn->isVisibleTo(this)) {
        _ExpandBtn->setGeometry(x, y, toggleSize, toggleSize);
        x += toggleSize;
    }
    _SelectBtn->setGeometry(x, y, toggleSize, toggleSize);
    x += toggleSize + padding;
    _Label->setGeometry(x, 0, std::max(0, width() - x - padding), h);
    fitLabel();
}

void MapDataFilterItemRenderer::fitLabel()
{
    const int width = _Label->width();
    QFont font = _Label->font();
    // Measuring uses the full text because the label may already hold a version fitted to an
    // earlier width.
    const QString& text = _FullText;
    const QFont at16 = Skins::TextFit::atPixelSize(font, ViewerScale::scaled(16));
    const int lines = width > 0 ? Skins::TextFit::lineCount(text, at16, width, 3) : 1;
    _LabelFontSize = lines > 2 ? 14 : 16;
    const QFont chosen = Skins::TextFit::atPixelSize(font, ViewerScale::scaled(_LabelFontSize));
    // Font and text are set only when they differ, which spares the label needless updates during
    // resizing.
    if (_Label->font() != chosen)
        _Label->setFont(chosen);
    // At most three lines are shown.
    if (width > 0) {
        const QString shown = Skins::TextFit::fitted(text, chosen, width, 3);
        if (shown != _Label->text())
            _Label->setText(shown);
    }
}

void MapDataFilterItemRenderer::resizeEvent(QResizeEvent* event)
{
    MapDataFilterItemRendererBase::resizeEvent(event);
    layoutParts();
}

// Children paint after their parent, so a pressed highlight covers both this background and the
// separator on the last pixel row.
void MapDataFilterItemRenderer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(BACKGROUND_COLOR));
    painter.setPen(QColor(0xE0, 0xE0, 0xE0));
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

} // namespace Vantel::Pagora::Viewer::Component::Renderer
