#pragma once

#include "Util/Lib/VideoDisplay.h"
#include "Viewer/Component/FullscreenVideo.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace Vantel::Pagora::ServiceAccess::Transfer::Objects {
class Content;
}

namespace Vantel::Pagora::Viewer::Controls {

// What the video display manager asks of the viewer: the owner of the
// popup, showing and hiding the pages, and the screen orientation. The
// running viewer (ViewerBase::instance()) is the default; tests install one
// of their own.
class IVideoViewer
{
public:
    virtual ~IVideoViewer() = default;
    virtual QWidget* popUpOwner() = 0;
    virtual void showViewer(bool visible) = 0;
    virtual void setAspectRatio(const QString& value) = 0;
};

// The one video display of the app and the full-screen popup. The display
// is made on first use (buffer time 5 s, automatic rewind off), kept for the
// whole run and moved into whichever video control shows a video; the
// manager owns it while no control holds it (a control that goes away with
// the display in its group hands it back, see giveBack()).
//
// showFullscreen() opens a FullscreenVideo with the viewer as owner;
// closeFullscreen() closes it. When the popup has closed, the viewer's
// orientation goes back to "any", its pages show again, isFullscreen turns
// false and the manager raises close(). Without a viewer the popup cannot be
// opened, and a close without one changes nothing.
//
// A singleton reached through instance(); it cannot be constructed directly.
class VideoDisplayManager final : public QObject
{
    Q_OBJECT
public:
    using Content = ServiceAccess::Transfer::Objects::Content;

    static VideoDisplayManager* instance();

    // The viewer in force: the installed one, else the running ViewerBase
    // (null when there is none).
    IVideoViewer* viewer() const;
    // Installs a viewer (not owned); null goes back to the running viewer.
    void setViewer(IVideoViewer* viewer);

    bool isFullscreen() const { return _IsFullscreen; }
    void initialize();
    Util::Lib::VideoDisplay* videoDisplay();
    // Whether the shared display exists (without making it).
    bool hasVideoDisplay() const { return _VideoDisplay; }
    // The popup opened last; null once it closed.
    Component::FullscreenVideo* fullscreenVideo() const { return _FullscreenVideo; }

    void showFullscreen(Content* content, bool isScreensaver = false);
    void closeFullscreen();

    // Takes the shared display out of `holder` (a control about to go away)
    // when it is inside it, so that it outlives the holder.
    void giveBack(QWidget* holder);

    // Drops the display and the popup (tests, end of the run).
    void reset();

Q_SIGNALS:
    void close();

private:
    VideoDisplayManager();
    ~VideoDisplayManager() override;
    void onPopupClosed();

    QPointer<Util::Lib::VideoDisplay> _VideoDisplay;
    QPointer<Component::FullscreenVideo> _FullscreenVideo;
    bool _IsFullscreen = false;
    IVideoViewer* _Viewer = nullptr;
};

} // namespace Vantel::Pagora::Viewer::Controls
