#pragma once

#include <QList>
#include <QListView>
#include <QMetaObject>
#include <QPointer>

class QAbstractItemModel;

namespace Vantel::Core::Components {

// A list container that keeps its vertical scroll position when the items of
// its list change.
//
// The list (the data provider) is an item model; the group shows one item
// view per row and scrolls by pixel. Giving it a different list scrolls back
// to the top, as any data group does. When the current list reports a change
// of its items (rows inserted, removed or moved, a reset, a change of layout
// or of data), the group remembers the scroll position it had before the
// change, raises dataProviderChanged, and in its next commit pass, after the
// view has laid the items out again, scrolls back to that position. Several
// changes before one pass restore the position recorded at the last of them.
class FixedDataGroup : public QListView
{
    Q_OBJECT
public:
    explicit FixedDataGroup(QWidget* parent = nullptr);

    QAbstractItemModel* dataProvider() const { return _DataProvider.data(); }
    // The list is not owned; its notifications are followed only while it is
    // the group's list.
    void setDataProvider(QAbstractItemModel* list);
    // The same as setDataProvider.
    void setModel(QAbstractItemModel* model) override;

    // The vertical scroll position in pixels.
    double verticalScrollPosition() const;
    void setVerticalScrollPosition(double value);

Q_SIGNALS:
    // Raised at each change notification of the current list.
    void dataProviderChanged();

protected:
    // Asks for one commit pass, run after the pending layout of the view.
    void invalidateProperties();
    // The commit pass: lets the view finish its layout, then restores the
    // scroll position when the list changed.
    virtual void commitProperties();

private:
    void rememberScrollPosition();
    void itemsChanged();

    QPointer<QAbstractItemModel> _DataProvider;
    QList<QMetaObject::Connection> _Connections;
    bool _DataProviderChanged = false;
    double _LastScrollPosition = 0;
    bool _CommitPending = false;
};

} // namespace Vantel::Core::Components
