/*
 * Shows the host's items as a row of cells inside a scroll area and moves that row by drag and
 * wheel. A changed item list updates the cells and lays them out at once. A picture that finishes
 * loading asks for a deferred layout, because its cell's width depends on the picture. The row is
 * sized by hand from the cells, and that size gives the scroll area its range.
 */
#include "GalleryControlSkin.h"

#include "Core/Components/ViewerScale.h"
#include "GalleryControl.h"
#include "ImageControl.h"
#include "Renderer/GalleryItemRenderer.h"

#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

namespace Vantel::Pagora::Viewer::Controls {

using Core::Components::ViewerScale;
using Renderer::GalleryItemRenderer;

namespace {

// A press that moves more than this many pixels along the row drags it.
constexpr int kDragThreshold = 4;

// The row of cells: presses that the pictures leave to it drag the row, and
// the wheel scrolls it sideways.
class Row final : public QWidget
{
public:
    Row(QScrollArea* scroller, QWidget* parent)
        : QWidget(parent)
        , _Scroller(scroller)
    {
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton) {
            QWidget::mousePressEvent(event);
            return;
        }
        _Pressed = true;
        _Dragging = false;
        // Global coordinates are needed because the row itself moves under the pointer while it
        // scrolls; a local position would shift along with it.
        _StartX = event->globalPosition().x();
        _StartValue = _Scroller->horizontalScrollBar()->value();
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!_Pressed)
            return;
        const double dx = event->globalPosition().x() - _StartX;
        // A move of 4 pixels is still a press, 5 starts the drag. Once started, the drag goes on
        // even if the pointer returns to within the threshold.
        if (!_Dragging && std::abs(dx) > kDragThreshold)
            _Dragging = true;
        // Measured from the press, not from the last move, so rounding does not add up. Pressed at
        // x 500 with the bar at 100, a move to 470 gives dx -30 and a bar value of 130.
        if (_Dragging)
            _Scroller->horizontalScrollBar()->setValue(_StartValue - int(std::lround(dx)));
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        _Pressed = false;
        _Dragging = false;
        event->accept();
    }
    void wheelEvent(QWheelEvent* event) override
    {
        const QPoint angle = event->angleDelta();
        // A sideways wheel wins; an ordinary vertical wheel is used when there is no horizontal
        // part.
        const int delta = angle.x() != 0 ? angle.x() : angle.y();
        if (delta == 0) {
            event->ignore();
            return;
        }
        QScrollBar* bar = _Scroller->horizontalScrollBar();
        const int before = bar->value();
        // The bar clamps the value to its range, so an unchanged value means the row was already
        // at that end.
        bar->setValue(before - delta);
        // At an end the wheel goes on to the page.
        if (bar->value() == before)
            event->ignore();
        else
            event->accept();
    }

private:
    QScrollArea* _Scroller;
    bool _Pressed = false;
    bool _Dragging = false;
    double _StartX = 0;
    int _StartValue = 0;
};

} // namespace

GalleryControlSkin::GalleryControlSkin(QWidget* parent)
    : Skin(parent)
    , _Scroller(new QScrollArea(this))
    , _Row(nullptr)
{
    _Scroller->setObjectName(QStringLiteral("scroller"));
    _Scroller->setFrameShape(QFrame::NoFrame);
    // Scrolled by dragging and by the wheel, as on the phones.
    _Scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _Scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // layoutCells sets the row's size itself; a resizable widget would be stretched by the scroll
    // area instead.
    _Scroller->setWidgetResizable(false);
    _Scroller->setAutoFillBackground(false);
    _Scroller->viewport()->setAutoFillBackground(false);
    // Made without a parent because setWidget reparents the row and gives the scroll area
    // ownership.
    _Row = new Row(_Scroller, nullptr);
    _Row->setObjectName(QStringLiteral("lstImages"));
    _Scroller->setWidget(_Row);
    registerPart(QStringLiteral("scroller"), _Scroller);
    registerPart(QStringLiteral("lstImages"), _Row);
}

QList<GalleryItemRenderer*> GalleryControlSkin::cells() const
{
    QList<GalleryItemRenderer*> result;
    for (const auto& cell : _Cells)
        if (cell)
            result.append(cell);
    return result;
}

void GalleryControlSkin::attached()
{
    if (auto* host = qobject_cast<GalleryControl*>(hostComponent()))
        connect(host, &GalleryControl::dataProviderChanged, this, &GalleryControlSkin::updateCells);
    // The host may have received its items before this skin was attached, so the signal alone
    // would miss them.
    updateCells();
}

// Fits the cells to the list by trimming or growing at the end. Going from 5 items to 3 deletes
// the last two cells and refills the first three. Without a host the list is empty and the cells
// go.
void GalleryControlSkin::updateCells()
{
    auto* host = qobject_cast<GalleryControl*>(hostComponent());
    const QList<Core::Xml::XmlElement> items = host ? host->dataProvider() : QList<Core::Xml::XmlElement>();
    while (_Cells.size() > items.size()) {
        delete _Cells.takeLast().data();
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i == _Cells.size()) {
            auto* cell = new GalleryItemRenderer(_Row);
            cell->setObjectName(QStringLiteral("cell%1").arg(i));
            // Connected once, when the cell is made; a reused cell keeps this connection.
            connect(cell->image(), &ImageControl::loadImageComplete, this, &GalleryControlSkin::invalidateLayout);
            _Cells.append(cell);
            // A child added to a parent that is already visible stays hidden until it is shown.
            cell->show();
        }
        _Cells[i]->setData(items[i]);
    }
    layoutCells();
}

void GalleryControlSkin::invalidateLayout()
{
    if (_LayoutPending)
        return;
    _LayoutPending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the layout, so a request raised during it schedules another pass.
        _LayoutPending = false;
        layoutCells();
    });
}

// Cells 100 and 150 wide with a gap of 8 start at 0 and 108 and leave x at 266. Taking off the
// trailing gap gives a row of 258. With no cells x - gap is negative, hence the lower limit of 0.
void GalleryControlSkin::layoutCells()
{
    const int h = _Scroller->viewport()->height();
    const int gap = ViewerScale::scaled(GAP);
    int x = 0;
    for (GalleryItemRenderer* cell : cells()) {
        const int w = cell->widthForHeight(h);
        cell->setGeometry(x, 0, w, h);
        x += w + gap;
    }
    _Row->resize(std::max(0, x - gap), h);
}

void GalleryControlSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    // Must come before the layout, which takes the cell height from the scroller's viewport.
    _Scroller->setGeometry(rect());
    layoutCells();
}

} // namespace Vantel::Pagora::Viewer::Controls
