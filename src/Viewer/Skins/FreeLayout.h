#pragma once

#include <QLayout>
#include <QList>

namespace Vantel::Pagora::Viewer::Skins {

// The free layout of a page in the state "fullscreen": every element keeps
// the position and size a page gives it, which is the whole group (100 % of
// the width and of the height), so the elements lie on top of one another,
// the one added last in front. The measured size is the largest of the
// elements' preferred sizes.
class FreeLayout : public QLayout
{
    Q_OBJECT
public:
    explicit FreeLayout(QWidget* target = nullptr);
    ~FreeLayout() override;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    QList<QLayoutItem*> _Items;
};

} // namespace Vantel::Pagora::Viewer::Skins
