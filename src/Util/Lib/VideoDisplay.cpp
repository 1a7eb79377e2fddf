/*
 * Holds the settings a display shares, relays the app's frame clock as its own frame signal and
 * turns left presses into clicked. Playback itself belongs to the subclass that create() returns.
 */
#include "VideoDisplay.h"

#include "Core/Time/FrameClock.h"
#include "QtVideoDisplay.h"

#include <QMouseEvent>

namespace Vantel::Pagora::Util::Lib {

namespace {

bool g_useHardwarePlane = true;
VideoDisplay::Maker& maker()
{
    // Built on the first call, so a maker can be installed even while other static objects are
    // still being initialised.
    static VideoDisplay::Maker installed;
    return installed;
}

} // namespace

VideoDisplay::VideoDisplay(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    connect(&Core::Time::FrameClock::instance(), &Core::Time::FrameClock::frame, this, &VideoDisplay::frame);
}

VideoDisplay::~VideoDisplay() = default;

void VideoDisplay::setSource(const std::optional<QString>& address)
{
    _Source = address;
}

bool VideoDisplay::useHardwarePlane()
{
    return g_useHardwarePlane;
}

void VideoDisplay::setUseHardwarePlane(bool value)
{
    g_useHardwarePlane = value;
}

VideoDisplay* VideoDisplay::create()
{
    if (maker())
        return maker()();
    return new QtVideoDisplay;
}

void VideoDisplay::installMaker(Maker made)
{
    maker() = std::move(made);
}

void VideoDisplay::mousePressEvent(QMouseEvent* event)
{
    _Pressed = event->button() == Qt::LeftButton;
    // Accepting keeps the press from passing on to the parent widget.
    event->accept();
}

void VideoDisplay::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasPressed = _Pressed;
    _Pressed = false;
    event->accept();
    // Qt sends the release to the widget that was pressed even when the pointer has left it, so
    // the position decides.
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

} // namespace Vantel::Pagora::Util::Lib
