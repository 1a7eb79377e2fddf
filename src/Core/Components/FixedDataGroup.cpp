#include "FixedDataGroup.h"

#include "Core/EventGuard.h"

#include <QAbstractItemModel>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace Vantel::Core::Components {

FixedDataGroup::FixedDataGroup(QWidget* parent)
    : QListView(parent)
{
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void FixedDataGroup::setModel(QAbstractItemModel* model)
{
    setDataProvider(model);
}

void FixedDataGroup::setDataProvider(QAbstractItemModel* list)
{
    if (list == _DataProvider.data())
        return;
    for (const QMetaObject::Connection& connection : std::as_const(_Connections))
        disconnect(connection);
    _Connections.clear();
    // A change of the old list still waiting for its pass is not restored.
    _DataProviderChanged = false;
    _DataProvider = list;
    if (!list) {
        QListView::setModel(nullptr);
        verticalScrollBar()->setValue(0);
        return;
    }

    // The view may scroll already while it handles an "about to"
    // notification, so the group hears those before the view does and reads
    // the position before the change there; it hears the change itself after
    // the view, so that listeners of dataProviderChanged find the view
    // up to date.
    auto remember = EventGuard::wrap("FixedDataGroup change", [this] { rememberScrollPosition(); });
    auto changed = EventGuard::wrap("FixedDataGroup change", [this] { itemsChanged(); });
    _Connections = {
        connect(list, &QAbstractItemModel::rowsAboutToBeInserted, this, remember),
        connect(list, &QAbstractItemModel::rowsAboutToBeRemoved, this, remember),
        connect(list, &QAbstractItemModel::rowsAboutToBeMoved, this, remember),
        connect(list, &QAbstractItemModel::modelAboutToBeReset, this, remember),
        connect(list, &QAbstractItemModel::layoutAboutToBeChanged, this, remember),
        connect(list, &QAbstractItemModel::dataChanged, this, remember),
    };
    QListView::setModel(list);
    verticalScrollBar()->setValue(0);
    _Connections += {
        connect(list, &QAbstractItemModel::rowsInserted, this, changed),
        connect(list, &QAbstractItemModel::rowsRemoved, this, changed),
        connect(list, &QAbstractItemModel::rowsMoved, this, changed),
        connect(list, &QAbstractItemModel::modelReset, this, changed),
        connect(list, &QAbstractItemModel::layoutChanged, this, changed),
        connect(list, &QAbstractItemModel::dataChanged, this, changed),
    };
}

double FixedDataGroup::verticalScrollPosition() const
{
    return verticalScrollBar()->value();
}

void FixedDataGroup::setVerticalScrollPosition(double value)
{
    if (std::isnan(value))
        return;
    const QScrollBar* bar = verticalScrollBar();
    verticalScrollBar()->setValue(int(std::clamp(std::round(value), double(bar->minimum()), double(bar->maximum()))));
}

void FixedDataGroup::rememberScrollPosition()
{
    _LastScrollPosition = verticalScrollPosition();
}

void FixedDataGroup::itemsChanged()
{
    _DataProviderChanged = true;
    invalidateProperties();
    emit dataProviderChanged();
}

void FixedDataGroup::invalidateProperties()
{
    if (_CommitPending)
        return;
    _CommitPending = true;
    QTimer::singleShot(0, this, EventGuard::wrap("FixedDataGroup commit", [this] {
                           _CommitPending = false;
                           commitProperties();
                       }));
}

void FixedDataGroup::commitProperties()
{
    // The view's own pass: lay the items out and size the scroll range.
    executeDelayedItemsLayout();
    if (_DataProviderChanged) {
        _DataProviderChanged = false;
        setVerticalScrollPosition(_LastScrollPosition);
    }
}

} // namespace Vantel::Core::Components
