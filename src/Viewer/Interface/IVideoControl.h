#pragma once

class QWidget;

namespace Vantel::Pagora::ServiceAccess::Transfer::Objects {
class Content;
}

namespace Vantel::Pagora::Viewer::Interface {

// What the full-screen video popup needs of a video control, whichever
// system's control it is: the widget itself (size, events), the two flags,
// the content, and the two life-cycle calls. The popup sets content,
// isScreensaver and isFullscreen, in this order, before initializeControl().
class IVideoControl
{
public:
    using Content = ServiceAccess::Transfer::Objects::Content;

    virtual ~IVideoControl() = default;

    virtual QWidget* widget() = 0;
    virtual bool isFullscreen() const = 0;
    virtual void setIsFullscreen(bool value) = 0;
    virtual bool isScreensaver() const = 0;
    virtual void setIsScreensaver(bool value) = 0;
    virtual Content* content() const = 0;
    virtual void setContent(Content* content) = 0;
    virtual void initializeControl() = 0;
    virtual void unloadControl() = 0;
};

} // namespace Vantel::Pagora::Viewer::Interface
