#pragma once

#include "Core/Components/Skin.h"

#include <QList>
#include <QPointer>

class QScrollArea;

namespace Vantel::Pagora::Viewer::Controls {

namespace Renderer {
class GalleryItemRenderer;
}

// The look of GalleryControl: the part "scroller", a frameless scroll area
// without scroll bars that scrolls sideways only, around the part "lstImages", the row of cells
// (GalleryItemRenderer, one per item of the host's dataProvider, left to
// right with GAP units between them). Every cell is as high as the scroller's
// view and as wide as its picture at that height (square until the picture
// has loaded). A drag along the row (mouse or finger) and the wheel scroll it.
// A new list reuses the cells it has, in order.
class GalleryControlSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    static constexpr double GAP = 8;

    explicit GalleryControlSkin(QWidget* parent = nullptr);

    QScrollArea* scroller() const { return _Scroller; }
    QWidget* row() const { return _Row; }
    QList<Renderer::GalleryItemRenderer*> cells() const;

    // Lays the cells out again (coalesced to once per turn of the event loop).
    void invalidateLayout();

protected:
    void attached() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateCells();
    void layoutCells();

    QScrollArea* _Scroller;
    QWidget* _Row;
    QList<QPointer<Renderer::GalleryItemRenderer>> _Cells;
    bool _LayoutPending = false;
};

} // namespace Vantel::Pagora::Viewer::Controls
