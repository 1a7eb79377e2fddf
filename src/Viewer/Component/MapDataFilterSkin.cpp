/*
 * Draws the filter panel and places its parts, and passes presses on the handle to the host. Once
 * attached, it follows the host's signals: new data goes through updateRows into the model and the
 * row widgets, while a changed width or pull goes straight to layoutParts. layoutParts and
 * paintEvent compute the same left edge from the same host values, so the painted ground and the
 * child widgets must be changed together. The host owns the drag and its state; the skin only
 * starts a drag and picks the handle's picture in applyState.
 */
#include "MapDataFilterSkin.h"

#include "Assets/Symbol.h"
#include "BL/AppStringTableManager.h"
#include "Core/Components/FixedDataGroup.h"
#include "Core/Components/ViewerScale.h"
#include "FilterIconButtonSkin.h"
#include "IconButton.h"
#include "MapDataFilter.h"
#include "Renderer/MapDataFilterItemRenderer.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace Vantel::Pagora::Viewer::Component {

using Core::Components::ViewerScale;
using Renderer::MapDataFilterItemRenderer;

namespace {

// These must match the strings that MapDataFilter::getCurrentSkinState returns; applyState treats
// an unknown name as collapsed.
const QString kCollapsed = QStringLiteral("collapsed");
const QString kExpanded = QStringLiteral("expanded");
const QString kDragged = QStringLiteral("dragged");

// Rows of one fixed height; the row widgets draw themselves.
class RowDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return QSize(option.rect.width(), ViewerScale::scaled(MapDataFilterItemRenderer::ROW_HEIGHT));
    }
    // Left empty on purpose: the model's text would otherwise be painted underneath the row
    // widgets.
    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override { }
};

} // namespace

int MapDataFilterListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list has rows only under the invalid root index; an item has no children.
    return parent.isValid() ? 0 : int(_Items.size());
}

QVariant MapDataFilterListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= _Items.size() || role != Qt::DisplayRole)
        return {};
    return _Items.at(index.row())->name().value_or(QString());
}

// Shrinks first, then overwrites the common rows, then appends. From 5 items to 3, rows 3 to 4 go
// and 0 to 2 are reported changed; from 3 to 5, rows 0 to 2 change and 3 to 4 are inserted.
// Avoiding a model reset also keeps the index widgets, which a view drops on a reset.
void MapDataFilterListModel::setItems(const BL::Geo::MapDataList& items)
{
    const int before = int(_Items.size());
    const int after = int(items.size());
    if (after < before) {
        // The begin and end calls must enclose the change of _Items, and the last row is
        // inclusive, hence before - 1.
        beginRemoveRows(QModelIndex(), after, before - 1);
        _Items.resize(after);
        endRemoveRows();
    }
    const int common = std::min(before, after);
    for (int i = 0; i < common; ++i)
        _Items[i] = items.at(i);
    // Sent for all common rows without comparing them; with no common row there is no valid index
    // range to report.
    if (common > 0)
        Q_EMIT dataChanged(index(0), index(common - 1));
    if (after > before) {
        beginInsertRows(QModelIndex(), before, after - 1);
        for (int i = before; i < after; ++i)
            _Items.append(items.at(i));
        endInsertRows();
    }
}

MapDataFilterSkin::MapDataFilterSkin(QWidget* parent)
    : Skin(parent)
    , _List(new Core::Components::FixedDataGroup(this))
    , _Model(new MapDataFilterListModel(this))
    , _Handle(new IconButton(this))
    , _Title(new QLabel(this))
    , _Count(new QLabel(this))
{
    _List->setObjectName(QStringLiteral("fdgFilterItems"));
    _List->setFrameShape(QFrame::NoFrame);
    _List->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _List->setSelectionMode(QAbstractItemView::NoSelection);
    _List->setFocusPolicy(Qt::NoFocus);
    _List->setUniformItemSizes(true);
    // The view does not take ownership of a delegate, so the list is given as its parent.
    _List->setItemDelegate(new RowDelegate(_List));
    _List->setDataProvider(_Model);
    _List->viewport()->setAutoFillBackground(false);
    _List->setAutoFillBackground(false);
    // The host looks this part up by name before it passes on a row's event; under another name
    // the rows' clicks would be dropped.
    registerPart(QStringLiteral("fdgFilterItems"), _List);

    _Handle->setObjectName(QStringLiteral("btnHide"));
    _Handle->setStyle(QStringLiteral("skinClass"),
        QVariant::fromValue(Core::Components::SkinFactory([] { return new FilterIconButtonSkin; })));
    _Handle->setIconSource(Assets::Symbol::mapFilter);
    _Handle->setBGColor(0x3A3A3A);
    _Handle->setBGAlpha(0.85);
    _Handle->setPadding(10);
    _Handle->setFocusPolicy(Qt::NoFocus);
    // The press is caught here, on the button; the moves and the release that follow are picked up
    // by the host's own filter on the application.
    _Handle->installEventFilter(this);

    _Title->setObjectName(QStringLiteral("lblFilterTitle"));
    _Count->setObjectName(QStringLiteral("lblCount"));
    for (QLabel* label : { _Title, _Count }) {
        label->setTextFormat(Qt::PlainText);
        // Presses on the labels go through to what lies beneath them.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(0x30, 0x30, 0x30));
        label->setPalette(palette);
    }
    QFont font = _Title->font();
    font.setPixelSize(ViewerScale::scaled(16));
    font.setBold(true);
    _Title->setFont(font);
    font.setBold(false);
    font.setPixelSize(ViewerScale::scaled(13));
    _Count->setFont(font);
    _Count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

QStringList MapDataFilterSkin::states() const
{
    return { kCollapsed, kExpanded, kDragged };
}

// Null while no MapDataFilter is attached, which the callers check for.
MapDataFilter* MapDataFilterSkin::host() const
{
    return qobject_cast<MapDataFilter*>(hostComponent());
}

void MapDataFilterSkin::attached()
{
    MapDataFilter* panel = host();
    if (!panel)
        return;
    connect(panel, &MapDataFilter::mapFilterDataChanged, this, &MapDataFilterSkin::updateRows);
    connect(panel, &MapDataFilter::expandedMoveChanged, this, &MapDataFilterSkin::layoutParts);
    connect(panel, &MapDataFilter::expandedWidthChanged, this, &MapDataFilterSkin::layoutParts);
    const QString title = BL::AppStringTableManager::Instance()->GetString(QStringLiteral("Label_MapFilter"));
    _Title->setText(title);
    // The signals report later changes only, so data the host already holds has to be loaded here.
    updateRows();
}

int MapDataFilterSkin::fullWidth() const
{
    MapDataFilter* panel = host();
    const double width = panel ? panel->expandedWidth() : MapDataFilter::DEFAULT_EXPANDED_WIDTH;
    // At scale 1 and width 260 this is 260 + 48 + 8 = 316: the open handle runs from 264 to 312,
    // with a gap of 4 on each side.
    return ViewerScale::scaled(width + HANDLE_SIZE + 8);
}

void MapDataFilterSkin::updateRows()
{
    MapDataFilter* panel = host();
    const BL::Geo::MapDataList items = panel ? panel->mapFilterList() : BL::Geo::MapDataList {};
    // The model comes first: the indexes used below exist only once it has its new row count.
    _Model->setItems(items);
    for (int row = 0; row < items.size(); ++row) {
        const QModelIndex index = _Model->index(row);
        // A widget already sitting on the row is reused and given the new item, so widgets are
        // created only for rows that have none.
        auto* renderer = qobject_cast<MapDataFilterItemRenderer*>(_List->indexWidget(index));
        if (!renderer) {
            renderer = new MapDataFilterItemRenderer;
            renderer->setObjectName(QStringLiteral("row%1").arg(row));
            _List->setIndexWidget(index, renderer);
        }
        renderer->setData(items.at(row));
    }
    _Count->setText(QString::number(panel ? panel->numFilterData() : 0));
    // New data can turn showFilter on or off, so visibility and mask are worked out again, not
    // just the rows.
    layoutParts();
}

void MapDataFilterSkin::applyState(const QString& state)
{
    // Every branch sets the scale as well as the picture; otherwise the 1.5 of a drag would stay
    // after the release.
    if (state == kExpanded) {
        _Handle->setIconSource(Assets::Symbol::moveLeft);
        _Handle->setIconScale(1);
    } else if (state == kDragged) {
        _Handle->setIconSource(Assets::Symbol::drag);
        _Handle->setIconScale(1.5);
    } else {
        _Handle->setIconSource(Assets::Symbol::mapFilter);
        _Handle->setIconScale(1);
    }
}

bool MapDataFilterSkin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _Handle && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (MapDataFilter* panel = host(); panel && mouse->button() == Qt::LeftButton) {
            // The choice made here fixes what the release does: from "expanded" it always closes,
            // from the other states the pull decides.
            if (currentState() == kExpanded)
                panel->onCollapseDown(mouse->globalPosition());
            else
                panel->onExpandDown(mouse->globalPosition());
        }
    }
    return Skin::eventFilter(watched, event);
}

void MapDataFilterSkin::layoutParts()
{
    MapDataFilter* panel = host();
    if (!panel)
        return;
    const bool shown = panel->showFilter();
    for (QWidget* part : { static_cast<QWidget*>(_List), static_cast<QWidget*>(_Handle), static_cast<QWidget*>(_Title),
             static_cast<QWidget*>(_Count) })
        part->setVisible(shown);
    const int contentWidth = ViewerScale::scaled(panel->expandedWidth());
    const int move = ViewerScale::scaled(std::clamp(panel->expandedMove(), 0.0, panel->expandedWidth()));
    // Zero when fully out, negative otherwise. At scale 1, width 260 and move 100, the content
    // spans -160 to 100 and the handle starts at 104; at move 0 the content lies wholly outside
    // and the handle starts at 4.
    const int left = move - contentWidth;
    const int head = ViewerScale::scaled(HEAD_HEIGHT);
    const int pad = ViewerScale::scaled(10);
    // Title and count share the head. For a width of 260 at scale 1 the title takes 200 from left
    // + 10, and the count the 40 from left + 210, leaving 10 at the right.
    _Title->setGeometry(left + pad, 0, contentWidth - 2 * pad - ViewerScale::scaled(40), head);
    _Count->setGeometry(left + contentWidth - pad - ViewerScale::scaled(40), 0, ViewerScale::scaled(40), head);
    _List->setGeometry(left, head, contentWidth, std::max(0, height() - head));
    const int handle = ViewerScale::scaled(HANDLE_SIZE);
    const int handleX = move + ViewerScale::scaled(4);
    // Measured from the bottom: 400 - 48 - 20 = 332 for a height of 400 at scale 1. A panel too
    // low for the handle puts it at 0.
    const int handleY = std::max(0, height() - handle - ViewerScale::scaled(HANDLE_MARGIN));
    _Handle->setGeometry(handleX, handleY, handle, handle);
    // Only the content pulled out and the handle take touches.
    QRegion mask;
    if (shown) {
        if (move > 0)
            mask += QRect(0, 0, move, height());
        mask += _Handle->geometry();
    } else {
        // An empty region would remove the mask and make the whole panel take touches again, so a
        // single pixel stands in; the attribute below lets presses through there too.
        mask = QRegion(0, 0, 1, 1);
    }
    panel->setMask(mask);
    if (!shown)
        panel->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    else
        panel->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    update();
}

void MapDataFilterSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    // The list's height, the handle's position and the mask all depend on the height.
    layoutParts();
}

void MapDataFilterSkin::paintEvent(QPaintEvent*)
{
    MapDataFilter* panel = host();
    if (!panel || !panel->showFilter())
        return;
    const int contentWidth = ViewerScale::scaled(panel->expandedWidth());
    const int move = ViewerScale::scaled(std::clamp(panel->expandedMove(), 0.0, panel->expandedWidth()));
    if (move <= 0)
        return;
    QPainter painter(this);
    const int left = move - contentWidth;
    // The ground is slightly translucent and the head opaque, so the head has to be painted
    // second. The list fills no background of its own and lets the ground show through.
    painter.fillRect(QRect(left, 0, contentWidth, height()), QColor(0xFF, 0xFF, 0xFF, 240));
    painter.fillRect(QRect(left, 0, contentWidth, ViewerScale::scaled(HEAD_HEIGHT)), QColor(0xEE, 0xEE, 0xEE));
}

} // namespace Vantel::Pagora::Viewer::Component
