/*
 * Stacks three groups over a painted background colour and sizes them by hand, without layouts. A
 * resize of the skin gives each group the full area, and each group in turn places its own
 * children, also when one is added or asks for a new layout. The colour takes a separate path:
 * updateBackgroundColor() stores it and paintEvent() fills with it.
 */
#include "ViewContainerSkin.h"

#include "BL/SettingManager.h"

#include <QChildEvent>
#include <QEvent>
#include <QPainter>

namespace Vantel::Pagora::Viewer::Skins {

namespace {

// A group that places its widget children itself: each fills the group, or,
// anchored, is as wide as the group and sits on its bottom edge.
class PlacingGroup final : public QWidget
{
public:
    enum class Placement { Fill, BottomAnchored };

    PlacingGroup(Placement placement, QWidget* parent)
        : QWidget(parent)
        , _Placement(placement)
    {
    }

protected:
    // Places children as a side effect and still hands every event on to QWidget.
    bool event(QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded:
        // ChildAdded can arrive while the child is still being constructed, before its own size
        // hints apply; ChildPolished follows later and places it again.
        case QEvent::ChildPolished: {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType())
                place(static_cast<QWidget*>(child));
            break;
        }
        // Qt sends this when a child's size hint changes, which can alter the height of an
        // anchored child.
        case QEvent::LayoutRequest:
            placeAll();
            break;
        default:
            break;
        }
        return QWidget::event(event);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        placeAll();
    }

private:
    void placeAll()
    {
        // Direct children only: deeper widgets have positions relative to their own parents.
        const QList<QWidget*> children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* child : children)
            place(child);
    }

    void place(QWidget* child)
    {
        // A window with this parent has its geometry in screen coordinates, so it is left alone.
        if (child->isWindow())
            return;
        if (_Placement == Placement::Fill) {
            child->setGeometry(rect());
            return;
        }
        const int w = width();
        int h = child->hasHeightForWidth() ? child->heightForWidth(w) : child->sizeHint().height();
        // A widget without a preferred height reports -1, which becomes 0 here. In a group of 800
        // by 600, a height of 450 puts the child at y 150; a height of 900 gives y -300, so the
        // top is cut off and the bottom edge stays in view.
        h = qMax(0, h);
        child->setGeometry(0, height() - h, w, h);
    }

    Placement _Placement;
};

} // namespace

ViewContainerSkin::ViewContainerSkin(QWidget* parent)
    : Skin(parent)
    , _GroupBGImage(new PlacingGroup(PlacingGroup::Placement::BottomAnchored, this))
    , _GroupContainer(new PlacingGroup(PlacingGroup::Placement::Fill, this))
    , _GroupScreensaver(new PlacingGroup(PlacingGroup::Placement::Fill, this))
{
    _GroupBGImage->setObjectName(QStringLiteral("groupBGImage"));
    _GroupContainer->setObjectName(QStringLiteral("groupContainer"));
    _GroupScreensaver->setObjectName(QStringLiteral("groupScreensaver"));
    // The screensaver takes no input of its own: pointer input goes on to
    // the stage, where it ends the screensaver.
    _GroupScreensaver->setAttribute(Qt::WA_TransparentForMouseEvents);
    registerPart(QStringLiteral("groupBGImage"), _GroupBGImage);
    registerPart(QStringLiteral("groupContainer"), _GroupContainer);
    registerPart(QStringLiteral("groupScreensaver"), _GroupScreensaver);
    // Back to front in the order made; raise once more to be sure.
    _GroupContainer->raise();
    _GroupScreensaver->raise();

    connect(&BL::SettingManager::instance(), &BL::SettingManager::loadAppSettingComplete, this,
            &ViewContainerSkin::updateBackgroundColor);
    updateBackgroundColor();
    setCurrentState(QStringLiteral("disabled"));
}

ViewContainerSkin::~ViewContainerSkin() = default;

QStringList ViewContainerSkin::states() const
{
    return {QStringLiteral("normal"), QStringLiteral("disabled")};
}

// The stored colour starts out invalid and so differs from any colour read here: the first call
// always stores one. Later calls repaint only on a real change.
void ViewContainerSkin::updateBackgroundColor()
{
    const QColor colour = QColor::fromRgb(BL::SettingManager::instance().viewBGColor() & 0xFFFFFFu);
    if (colour == _BackgroundColor)
        return;
    _BackgroundColor = colour;
    update();
}

void ViewContainerSkin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), _BackgroundColor);
}

// The groups have no layout above them, so they get their size here; their own resize events then
// place the children.
void ViewContainerSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    for (QWidget* group : {_GroupBGImage, _GroupContainer, _GroupScreensaver})
        group->setGeometry(rect());
}

} // namespace Vantel::Pagora::Viewer::Skins
