#include "ViewSkin.h"

#include <QCoreApplication>
#include <QResizeEvent>

#include "BL/SettingManager.h"
#include "Core/Components/ViewerScale.h"
#include "Core/Layouts/GridLayout.h"
#include "FreeLayout.h"
#include "Viewer/Component/TitleBar.h"
#include "Viewer/Views/View.h"

#include <QBoxLayout>
#include <QChildEvent>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

namespace Vantel::Pagora::Viewer::Skins {

using Core::Components::ViewerScale;
using Core::Layouts::GridLayout;
using Views::View;

namespace {

Qt::ScrollBarPolicy policyOf(const QString& policy)
{
    return policy == View::SCROLL_POLICY_OFF ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
}

} // namespace

ViewSkin::ViewSkin(QWidget* parent)
    : Skin(parent)
    , _TitleBar(new Component::TitleBar(this))
    , _Inner(new QWidget(this))
    , _InnerLayout(new QVBoxLayout(_Inner))
    , _Scroller(new QScrollArea(_Inner))
    , _Group(new QWidget)
    , _Components(new QWidget(this))
{
    _TitleBar->setObjectName(QStringLiteral("titleBar"));
    _Inner->setObjectName(QStringLiteral("innerGroup"));
    _Scroller->setObjectName(QStringLiteral("controlsScroller"));
    _Group->setObjectName(QStringLiteral("controlsGroup"));
    _Components->setObjectName(QStringLiteral("componentsGroup"));

    _InnerLayout->setSpacing(0);
    _InnerLayout->addWidget(_Scroller);

    _Scroller->setFrameShape(QFrame::NoFrame);
    _Scroller->setWidgetResizable(false);
    _Scroller->setWidget(_Group);
    // The page is transparent: the container's background shows through.
    _Scroller->setAutoFillBackground(false);
    _Scroller->viewport()->setAutoFillBackground(false);
    _Group->setAutoFillBackground(false);
    _Scroller->viewport()->installEventFilter(this);
    _Group->installEventFilter(this);
    styleScrollBars();

    _Components->installEventFilter(this);
    updateComponentsMask();
    _Components->raise();

    registerPart(QStringLiteral("titleBar"), _TitleBar);
    registerPart(QStringLiteral("innerGroup"), _Inner);
    registerPart(QStringLiteral("controlsScroller"), _Scroller);
    registerPart(QStringLiteral("controlsGroup"), _Group);
    registerPart(QStringLiteral("componentsGroup"), _Components);

    setCurrentState(View::STATE_FULLSCREEN);
}

ViewSkin::~ViewSkin() = default;

// Thin bars without arrows over a transparent track, as on a phone.
void ViewSkin::styleScrollBars()
{
    const int thickness = std::max(2, ViewerScale::scaled(SCROLL_BAR_WIDTH));
    const int length = ViewerScale::scaled(SCROLL_HANDLE_MIN_LENGTH);
    const QString sheet = QStringLiteral(
        "QScrollBar { background: transparent; border: none; margin: 0px; }"
        "QScrollBar:vertical { width: %1px; }"
        "QScrollBar:horizontal { height: %1px; }"
        "QScrollBar::handle { background: rgba(160, 160, 160, 150); border-radius: %2px; }"
        "QScrollBar::handle:vertical { min-height: %3px; }"
        "QScrollBar::handle:horizontal { min-width: %3px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; background: none; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }")
                              .arg(thickness)
                              .arg(thickness / 2)
                              .arg(length);
    _Scroller->verticalScrollBar()->setStyleSheet(sheet);
    _Scroller->horizontalScrollBar()->setStyleSheet(sheet);
}

QStringList ViewSkin::states() const
{
    return {View::STATE_FULLSCREEN,    View::STATE_HORIZONTAL,     View::STATE_VERTICAL,
            View::STATE_LIST_PORTRAIT, View::STATE_LIST_LANDSCAPE, View::STATE_METRO_PORTRAIT,
            View::STATE_METRO_LANDSCAPE};
}

QStringList ViewSkin::stateGroups(const QString& state)
{
    if (state == View::STATE_FULLSCREEN || state == View::STATE_VERTICAL)
        return {QStringLiteral("verticalScroll")};
    if (state == View::STATE_HORIZONTAL)
        return {QStringLiteral("horizontalScroll")};
    if (state == View::STATE_LIST_PORTRAIT)
        return {QStringLiteral("portrait"), QStringLiteral("list"), QStringLiteral("verticalScroll")};
    if (state == View::STATE_LIST_LANDSCAPE)
        return {QStringLiteral("list"), QStringLiteral("verticalScroll"), QStringLiteral("landscape")};
    if (state == View::STATE_METRO_PORTRAIT)
        return {QStringLiteral("metro"), QStringLiteral("portrait"), QStringLiteral("verticalScroll")};
    if (state == View::STATE_METRO_LANDSCAPE)
        return {QStringLiteral("metro"), QStringLiteral("verticalScroll"), QStringLiteral("landscape")};
    return {};
}

GridLayout* ViewSkin::gridLayout() const
{
    return qobject_cast<GridLayout*>(_Group->layout());
}

int ViewSkin::innerMargin() const
{
    return _InnerLayout->contentsMargins().left();
}

View* ViewSkin::host() const
{
    return qobject_cast<View*>(hostComponent());
}

ViewSkin::Arrangement ViewSkin::arrangementOf(const QString& state)
{
    if (state == View::STATE_HORIZONTAL)
        return Arrangement::Row;
    if (state == View::STATE_VERTICAL)
        return Arrangement::Column;
    if (state == View::STATE_FULLSCREEN)
        return Arrangement::Free;
    return Arrangement::Grid;
}

// --- states --------------------------------------------------------------------

void ViewSkin::applyState(const QString& state)
{
    const int margin = state == View::STATE_FULLSCREEN ? 0 : ViewerScale::scaled(INNER_MARGIN);
    _InnerLayout->setContentsMargins(margin, margin, margin, margin);
    // The tile columns and spans below are read from the scroller's width:
    // bring it up to the skin's size now. A skin made while hidden gets no
    // resize events, and its layouts would only run once it is shown, after
    // the spans were set from a stale width.
    layoutParts();
    _InnerLayout->setGeometry(_Inner->rect());
    // A scroll area places its viewport on its resize event, which a hidden
    // one gets only when shown: it gets it now, so that the group is
    // measured at the viewport's real width.
    if (_Scroller->testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent resize(_Scroller->size(), QSize());
        QCoreApplication::sendEvent(_Scroller, &resize);
        _Scroller->setAttribute(Qt::WA_PendingResizeEvent, false);
    }
    installLayout(arrangementOf(state));
    configureGrid();
    updateScrollPolicies();
    applySpans();
    updateGroupGeometry();
}

void ViewSkin::installLayout(Arrangement arrangement)
{
    QLayout* old = _Group->layout();
    if (old && arrangement == _Arrangement)
        return;
    // The elements move to the new layout in their order.
    QList<QWidget*> elements;
    if (old) {
        for (int i = 0; i < old->count(); ++i)
            if (QWidget* element = old->itemAt(i)->widget())
                elements.append(element);
        delete old;
    }
    _Arrangement = arrangement;
    QLayout* next = nullptr;
    switch (arrangement) {
    case Arrangement::Free:
        next = new FreeLayout(_Group);
        break;
    case Arrangement::Row:
    case Arrangement::Column: {
        auto* box = new QBoxLayout(arrangement == Arrangement::Row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom,
                                   _Group);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(ViewerScale::scaled(BOX_GAP));
        next = box;
        break;
    }
    case Arrangement::Grid:
        next = new GridLayout(_Group);
        break;
    }
    for (QWidget* element : elements)
        next->addWidget(element);
}

void ViewSkin::configureGrid()
{
    GridLayout* grid = gridLayout();
    if (!grid)
        return;
    const QString state = currentState();
    grid->setGap(ViewerScale::scaledExact(GRID_GAP));
    if (state == View::STATE_LIST_PORTRAIT || state == View::STATE_LIST_LANDSCAPE) {
        grid->setColumns(state == View::STATE_LIST_PORTRAIT ? 1 : 2);
        grid->setRowHeight(ViewerScale::scaledExact(LIST_ROW_HEIGHT));
    } else {
        // No fixed row height: the tiles are square.
        grid->setRowHeight(0);
        updateGridColumns();
    }
}

void ViewSkin::updateGridColumns()
{
    GridLayout* grid = gridLayout();
    const View* view = host();
    if (!grid || !view)
        return;
    // The grid keeps its count for a value below 1.
    const auto before = grid->columns();
    if (currentState() == View::STATE_METRO_PORTRAIT)
        grid->setColumns(view->metroPortraitLayoutColumns());
    else if (currentState() == View::STATE_METRO_LANDSCAPE)
        grid->setColumns(view->metroLandscapeLayoutColumns());
    // Controls that span the whole row follow a new count of columns (a page
    // made at one width and shown at another, as the slides of a screensaver).
    if (grid->columns() != before)
        applySpans();
}

void ViewSkin::applySpans()
{
    View* view = host();
    if (!view)
        return;
    const QString state = currentState();
    const QString page = QStringLiteral("PageControl");
    const QString gallery = QStringLiteral("GalleryControl");
    const QString map = QStringLiteral("MapControl");
    const QString timetable = QStringLiteral("TimetableControl");
    if (state == View::STATE_LIST_PORTRAIT) {
        view->resetControlSpan(1, 1);
        view->setControlSpan(gallery, 4, 1);
        view->setControlSpan(map, 5, 1);
        view->setControlSpan(timetable, 4, 1);
    } else if (state == View::STATE_LIST_LANDSCAPE) {
        view->resetControlSpan(1, 1);
        view->setControlSpan(gallery, 4, 1);
        view->setControlSpan(map, 2, 1);
        view->setControlSpan(timetable, 4, 2);
    } else if (state == View::STATE_METRO_PORTRAIT) {
        const double columns = view->metroPortraitLayoutColumns();
        view->resetControlSpan(1, columns);
        view->setControlSpan(page, 1, 1);
        view->setControlSpan(gallery, 2, columns);
        view->setControlSpan(map, 2, columns);
        view->setControlSpan(timetable, 2, columns);
    } else if (state == View::STATE_METRO_LANDSCAPE) {
        const double columns = view->metroLandscapeLayoutColumns();
        view->resetControlSpan(1, columns);
        view->setControlSpan(page, 1, 1);
        view->setControlSpan(gallery, 2, columns);
        view->setControlSpan(map, 2, columns);
        view->setControlSpan(timetable, 2, std::min(4.0, columns));
    } else {
        return;
    }
    // The grid reads the spans on its next pass.
    if (QLayout* layout = _Group->layout())
        layout->invalidate();
}

void ViewSkin::updateScrollPolicies()
{
    const View* view = host();
    const QString vertical = view ? view->verticalScrollPolicy() : View::SCROLL_POLICY_AUTO;
    const QString horizontal = view ? view->horizontalScrollPolicy() : View::SCROLL_POLICY_AUTO;
    if (_Arrangement == Arrangement::Row) {
        _Scroller->setHorizontalScrollBarPolicy(policyOf(horizontal));
        _Scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        _Scroller->setVerticalScrollBarPolicy(policyOf(vertical));
        _Scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}

bool ViewSkin::wheelBlocked(QEvent* event) const
{
    const auto* wheel = static_cast<QWheelEvent*>(event);
    const View* view = host();
    const bool vertical = std::abs(wheel->angleDelta().y()) >= std::abs(wheel->angleDelta().x());
    if (_Arrangement == Arrangement::Row)
        return vertical || (view && view->horizontalScrollPolicy() == View::SCROLL_POLICY_OFF);
    return !vertical || (view && view->verticalScrollPolicy() == View::SCROLL_POLICY_OFF);
}

// The group's size for the arrangement in force (see the class comment).
void ViewSkin::updateGroupGeometry()
{
    // Resizing the group may show or hide a scroll bar, which resizes the
    // viewport and asks again: the request is then served by another round.
    if (_Sizing) {
        _SizeAgain = true;
        return;
    }
    _Sizing = true;
    for (int round = 0; round < 3; ++round) {
        _SizeAgain = false;
        resizeGroup();
        if (!_SizeAgain)
            break;
    }
    _Sizing = false;
}

void ViewSkin::resizeGroup()
{
    const QSize viewport = _Scroller->viewport()->size();
    QSize size = viewport;
    QLayout* layout = _Group->layout();
    if (layout) {
        switch (_Arrangement) {
        case Arrangement::Free:
            break;
        case Arrangement::Row:
            size.setWidth(std::max(viewport.width(), layout->sizeHint().width()));
            break;
        case Arrangement::Column:
        case Arrangement::Grid: {
            const auto heightAt = [this, layout](int width) {
                if (_Arrangement == Arrangement::Grid)
                    return layout->heightForWidth(width);
                return layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->sizeHint().height();
            };
            int height = heightAt(viewport.width());
            // A group taller than the viewport brings up the scroll bar, which
            // takes its width from the viewport: the group is then laid out at
            // the narrower width at once, not at both one after the other.
            const QScrollBar* bar = _Scroller->verticalScrollBar();
            if (height > viewport.height() && _Scroller->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded
                && !bar->isVisibleTo(_Scroller)) {
                const int narrow = viewport.width() - bar->sizeHint().width();
                const int narrowHeight = narrow > 0 ? heightAt(narrow) : 0;
                if (narrowHeight > viewport.height()) {
                    size.setWidth(narrow);
                    height = narrowHeight;
                }
            }
            size.setHeight(std::max(viewport.height(), height));
            break;
        }
        }
    }
    if (_Group->size() != size)
        _Group->resize(size);
}

// --- parts ---------------------------------------------------------------------

void ViewSkin::attached()
{
    View* view = host();
    if (!view)
        return;
    connect(view, &View::contentChanged, this, &ViewSkin::updateTitleBar);
    connect(view, &View::allowTitleBarChanged, this, &ViewSkin::updateTitleBar);
    connect(view, &View::allowTitleBackChanged, this, &ViewSkin::updateTitleBar);
    connect(view, &View::allowTitleMenuChanged, this, &ViewSkin::updateTitleBar);
    connect(view, &View::verticalScrollPolicyChanged, this, &ViewSkin::updateScrollPolicies);
    connect(view, &View::horizontalScrollPolicyChanged, this, &ViewSkin::updateScrollPolicies);
    connect(view, &View::widthChanged, this, &ViewSkin::updateGridColumns);
    auto& settings = BL::SettingManager::instance();
    connect(&settings, &BL::SettingManager::loadAppSettingComplete, this, &ViewSkin::updateTitleBar);
    connect(&settings, &BL::SettingManager::viewerRunsInPreviewModeChanged, this, &ViewSkin::updateTitleBar);

    connect(_TitleBar, &Component::TitleBar::home, view, &View::home);
    connect(_TitleBar, &Component::TitleBar::back, view, &View::back);
    connect(_TitleBar, &Component::TitleBar::menu, view, &View::menu);
    connect(_TitleBar, &Component::TitleBar::languageChanged, view, &View::languageChanged);

    updateTitleBar();
    // The creation is complete: the state in force with its spans.
    applyState(currentState());
}

void ViewSkin::updateTitleBar()
{
    const View* view = host();
    if (!view)
        return;
    _TitleBar->setTitle(view->title());
    _TitleBar->setIcon(view->titleIcon());
    _TitleBar->setShowBack(view->allowTitleBack());
    _TitleBar->setShowAdvancedBack(view->allowTitleAdvancedBack());
    _TitleBar->setShowMenu(view->allowTitleMenu());
    if (_TitleBarShown != view->allowTitleBar()) {
        _TitleBarShown = view->allowTitleBar();
        _TitleBar->setVisible(_TitleBarShown);
        layoutParts();
    }
}

void ViewSkin::layoutParts()
{
    const int w = width();
    const int h = height();
    int top = 0;
    if (_TitleBarShown) {
        top = std::min(h, ViewerScale::scaled(_TitleBar->barHeight()));
        _TitleBar->setGeometry(0, 0, w, top);
    }
    _Inner->setGeometry(0, top, w, h - top);
    _Components->setGeometry(0, 0, w, h);
    _Components->raise();
}

void ViewSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    layoutParts();
}

// componentsGroup lies over the page; its mask lets pointer input through
// everywhere except over the components it shows.
void ViewSkin::updateComponentsMask()
{
    QRegion region;
    const QList<QWidget*> children = _Components->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (const QWidget* child : children)
        if (child->isVisibleTo(_Components))
            region += child->geometry();
    // An empty region would clear the mask; one outside the group masks all.
    if (region.isEmpty())
        region = QRegion(-1, -1, 1, 1);
    _Components->setMask(region);
}

bool ViewSkin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _Scroller->viewport()) {
        if (event->type() == QEvent::Resize)
            updateGroupGeometry();
        else if (event->type() == QEvent::Wheel && wheelBlocked(event))
            return true;
    } else if (watched == _Group) {
        if (event->type() == QEvent::LayoutRequest)
            updateGroupGeometry();
    } else if (watched == _Components) {
        switch (event->type()) {
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved: {
            // A child that goes takes its filter with it.
            auto* child = static_cast<QChildEvent*>(event)->child();
            if (event->type() == QEvent::ChildAdded && child && child->isWidgetType())
                child->installEventFilter(this);
            updateComponentsMask();
            break;
        }
        // While the view is built hidden its children's hide, move and
        // resize send no events of their own: the mask is made again when
        // the group comes on screen, so that a stale one (a title menu at
        // its first size, say) never swallows the clicks of the page.
        case QEvent::Show:
        case QEvent::Resize:
            updateComponentsMask();
            break;
        default:
            break;
        }
    } else if (watched->isWidgetType() && static_cast<QWidget*>(watched)->parentWidget() == _Components) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::Move:
        case QEvent::Resize:
            updateComponentsMask();
            break;
        default:
            break;
        }
    }
    return Skin::eventFilter(watched, event);
}

} // namespace Vantel::Pagora::Viewer::Skins
