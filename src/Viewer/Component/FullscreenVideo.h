#pragma once

#include "Core/Components/SkinnableComponent.h"
#include "ServiceAccess/Transfer/Objects/Content.h"

#include <QPointer>
#include <QSize>

namespace Vantel::Pagora::Viewer::Interface {
class IVideoControl;
}

namespace Vantel::Pagora::Viewer::Component {

// The popup in which every video is watched: it covers the window of its
// owner on the pop-up layer and holds one video control, marked
// full-screen, for the given content. open() shows it; the control's close
// button, or close() of the opener, closes it: the control is unloaded
// first (the shared display stops and drops its source; a delayed start
// still waiting is withdrawn), then the popup leaves the layer and raises
// closed(). A closed popup is not opened again; a second close() changes
// nothing.
//
// The control is made when the popup first opens: content, isScreensaver and
// isFullscreen are set in this order and initializeControl() runs before it
// is added to the skin's part "cntVideoControl". resize() runs then and at
// every resize of the window: the popup covers the window, and the control,
// counted in units of the application's scale factor, is the window's size
// divided by that factor (controlUnitSize()); its widget covers the window.
class FullscreenVideo : public Core::Components::SkinnableComponent
{
    Q_OBJECT
public:
    using Content = ServiceAccess::Transfer::Objects::Content;

    explicit FullscreenVideo(Content* content, bool isScreensaver = false, QWidget* parent = nullptr);
    ~FullscreenVideo() override;

    void open(QWidget* owner);
    void close();

    bool isClosed() const { return _Closed; }
    bool isScreensaver() const { return _IsScreensaver; }
    Content* content() const { return _Content; }
    // The control inside; null before opening and after closing.
    Interface::IVideoControl* videoControl() const;
    // The scale applied and the control's size in units of it.
    double scale() const { return _Scale; }
    QSize controlUnitSize() const { return _UnitSize; }

    QString getCurrentSkinState() const override;

Q_SIGNALS:
    void closed();

protected:
    Core::Components::Skin* createDefaultSkin() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resize();

private:
    void createChildren();

    QPointer<Content> _Content;
    bool _IsScreensaver;
    bool _Closed = false;
    bool _ChildrenCreated = false;
    QPointer<QWidget> _Control;
    Interface::IVideoControl* _VideoControl = nullptr;
    QPointer<QWidget> _Stage;
    double _Scale = 1;
    QSize _UnitSize;
};

} // namespace Vantel::Pagora::Viewer::Component
