/*
 * Gives each non-empty item the whole contents rectangle, so that the items overlap. The layout
 * owns the items in its list: takeAt() hands one over to the caller, and the destructor deletes
 * those that remain.
 */
#include "FreeLayout.h"

namespace Vantel::Pagora::Viewer::Skins {

FreeLayout::FreeLayout(QWidget* target)
    : QLayout(target)
{
    setContentsMargins(0, 0, 0, 0);
}

FreeLayout::~FreeLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FreeLayout::addItem(QLayoutItem* item)
{
    if (!item)
        return;
    _Items.append(item);
    invalidate();
}

QLayoutItem* FreeLayout::itemAt(int index) const
{
    // Qt walks a layout by index until it gets null, so an index out of range must answer null.
    return index >= 0 && index < _Items.size() ? _Items.at(index) : nullptr;
}

QLayoutItem* FreeLayout::takeAt(int index)
{
    if (index < 0 || index >= _Items.size())
        return nullptr;
    QLayoutItem* item = _Items.takeAt(index);
    invalidate();
    return item;
}

int FreeLayout::count() const
{
    return int(_Items.size());
}

QSize FreeLayout::sizeHint() const
{
    QSize size(0, 0);
    for (const QLayoutItem* item : _Items)
        if (!item->isEmpty())
            size = size.expandedTo(item->sizeHint());
    return size;
}

QSize FreeLayout::minimumSize() const
{
    // Zero, so the elements' own minimum sizes put no lower limit on the target through this
    // layout.
    return QSize(0, 0);
}

void FreeLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRect area = contentsRect();
    for (QLayoutItem* item : _Items)
        if (!item->isEmpty())
            item->setGeometry(area);
}

} // namespace Vantel::Pagora::Viewer::Skins
