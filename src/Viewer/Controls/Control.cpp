/*
 * Keeps the state of one content control and turns requests made on it into handler calls or
 * signals. A setter compares the new value with the stored one first, so its change signal goes
 * out after the value is in place and not for a repeated write. Navigation goes straight to the
 * content event handler, which therefore has to be set before a request is made. Scrolling leaves
 * as signals carrying an event object, and the two spans also ask the layout to measure again
 * before they signal.
 */
#include "Control.h"

#include "Core/Components/VantelApplication.h"
#include "Core/Interfaces/IViewerScale.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Viewer/Event/ScrollHorizontalEvent.h"
#include "Viewer/Event/ScrollVerticalEvent.h"
#include "Viewer/Interface/IContentEventHandler.h"
#include "Core/Utils/Values.h"

#include <cmath>

namespace Vantel::Pagora::Viewer::Controls {

namespace {

// Brings a span into range: NaN, negative numbers, 0 and 1 all give 1, while 2.5 stays 2.5, since
// nothing is rounded here. NaN needs its own test because every ordered comparison with it is
// false, so the test for 1 alone would let it through.
double span(double value)
{
    return std::isnan(value) || value <= 1 ? 1.0 : value;
}

} // namespace

Control::Control(QWidget* parent)
    : SkinnableComponent(parent)
{
}

Control::~Control() = default;

Core::Components::VantelApplication* Control::viewer() const
{
    return Core::Components::VantelApplication::isInitialized() ? Core::Components::VantelApplication::instance()
                                                                : nullptr;
}

double Control::viewerScaleFactor() const
{
    // The cast asks at run time whether the application also implements IViewerScale; one that
    // does not gives null here and so the factor 1.
    auto* scale = dynamic_cast<Core::Interfaces::IViewerScale*>(Core::Components::VantelApplication::instance());
    return scale ? scale->viewerScaleFactor() : 1.0;
}

// Also null once the content object has been deleted, since the QPointer then clears itself. That
// raises no contentChanged, so test the result at each use.
Control::Content* Control::content() const
{
    return _Content.data();
}

// Compares pointers, not what they point to: writing the same object again is silent even if its
// id has changed meanwhile. contentChanged also announces the id properties, which are read
// through the content and have no signal of their own.
void Control::setContent(Content* content)
{
    if (_Content == content)
        return;
    _Content = content;
    Q_EMIT contentChanged();
}

// Here -1 tells that no content is set; whether a content that is set has an id is answered by
// hasContentId().
double Control::contentId() const
{
    return _Content ? _Content->contentId() : -1.0;
}

bool Control::hasContentId() const
{
    return _Content && _Content->hasContentId();
}

double Control::parentId() const
{
    return _Content ? _Content->parentId() : -1.0;
}

bool Control::hasParentId() const
{
    return _Content && _Content->hasParentId();
}

Control::IContentEventHandler* Control::contentEventHandler() const
{
    return _ContentEventHandler;
}

// The handler is held as a plain pointer, neither owned nor tracked, so it has to outlive its use
// here or be replaced by null first.
void Control::setContentEventHandler(IContentEventHandler* handler)
{
    if (_ContentEventHandler == handler)
        return;
    _ContentEventHandler = handler;
    Q_EMIT contentEventHandlerChanged();
}

bool Control::allowVerticalScroll() const
{
    return _AllowVerticalScroll;
}

void Control::setAllowVerticalScroll(bool value)
{
    if (Core::Utils::assign(_AllowVerticalScroll, value))
        Q_EMIT allowVerticalScrollChanged();
}

bool Control::allowHorizontalScroll() const
{
    return _AllowHorizontalScroll;
}

void Control::setAllowHorizontalScroll(bool value)
{
    if (Core::Utils::assign(_AllowHorizontalScroll, value))
        Q_EMIT allowHorizontalScrollChanged();
}

bool Control::allowWrapperBox() const
{
    return _AllowWrapperBox;
}

void Control::setAllowWrapperBox(bool value)
{
    if (Core::Utils::assign(_AllowWrapperBox, value))
        Q_EMIT allowWrapperBoxChanged();
}

bool Control::allowFullscreen() const
{
    return _AllowFullscreen;
}

void Control::setAllowFullscreen(bool value)
{
    if (Core::Utils::assign(_AllowFullscreen, value))
        Q_EMIT allowFullscreenChanged();
}

bool Control::allowTransition() const
{
    return _AllowTransition;
}

// ControlWrapper copies this flag, the background colour and the opacity once, when its first skin
// is attached, and does not connect to their signals. A value meant for the box has to be set
// before that.
void Control::setAllowTransition(bool value)
{
    if (Core::Utils::assign(_AllowTransition, value))
        Q_EMIT allowTransitionChanged();
}

double Control::languageId() const
{
    return _LanguageId;
}

void Control::setLanguageId(double value)
{
    if (Core::Utils::assign(_LanguageId, value))
        Q_EMIT languageIdChanged();
}

std::optional<QString> Control::orientation() const
{
    return _Orientation;
}

void Control::setOrientation(const std::optional<QString>& value)
{
    if (Core::Utils::assign(_Orientation, value))
        Q_EMIT orientationChanged();
}

QString Control::layoutStyle() const
{
    return _LayoutStyle;
}

void Control::setLayoutStyle(const QString& value)
{
    if (Core::Utils::assign(_LayoutStyle, value))
        Q_EMIT layoutStyleChanged();
}

bool Control::hidden() const
{
    return _Hidden;
}

void Control::setHidden(bool value)
{
    if (Core::Utils::assign(_Hidden, value))
        Q_EMIT hiddenChanged();
}

double Control::backgroundColor() const
{
    return _BackgroundColor;
}

void Control::setBackgroundColor(double value)
{
    if (Core::Utils::assign(_BackgroundColor, value))
        Q_EMIT backgroundColorChanged();
}

double Control::backgroundAlpha() const
{
    return _BackgroundAlpha;
}

void Control::setBackgroundAlpha(double value)
{
    if (Core::Utils::assign(_BackgroundAlpha, value))
        Q_EMIT backgroundAlphaChanged();
}

bool Control::isScreensaver() const
{
    return _IsScreensaver;
}

void Control::setIsScreensaver(bool value)
{
    if (Core::Utils::assign(_IsScreensaver, value))
        Q_EMIT isScreensaverChanged();
}

bool Control::isUserProfile() const
{
    return _IsUserProfile;
}

void Control::setIsUserProfile(bool value)
{
    if (Core::Utils::assign(_IsUserProfile, value))
        Q_EMIT isUserProfileChanged();
}

double Control::rowSpan() const
{
    return _RowSpan;
}

void Control::setRowSpan(double value)
{
    // Clamped before the comparison, so that on a control with span 1 a write of 0 becomes 1 and
    // ends here, without a new layout pass or a signal.
    value = span(value);
    if (Core::Utils::sameValue(_RowSpan, value))
        return;
    _RowSpan = value;
    // The grid measures its elements again.
    updateGeometry();
    Q_EMIT rowSpanChanged();
}

double Control::columnSpan() const
{
    return _ColumnSpan;
}

void Control::setColumnSpan(double value)
{
    value = span(value);
    if (Core::Utils::sameValue(_ColumnSpan, value))
        return;
    _ColumnSpan = value;
    // The grid measures its elements again.
    updateGeometry();
    Q_EMIT columnSpanChanged();
}

void Control::navigateToApp(double appId, const std::optional<QStringList>& requestParamKeys)
{
    if (_ContentEventHandler)
        _ContentEventHandler->navigateToApp(appId, requestParamKeys);
}

void Control::navigateToContent(double contentId, const std::optional<QStringList>& requestParamKeys)
{
    if (_ContentEventHandler)
        _ContentEventHandler->navigateToContent(contentId, requestParamKeys);
}

// Uses the same handler call as a content request, with NaN in place of the id. NaN equals no
// number, itself included, so a handler has to recognise it with std::isnan and not with ==.
void Control::navigateToRoot(const std::optional<QStringList>& requestParamKeys)
{
    if (_ContentEventHandler)
        _ContentEventHandler->navigateToContent(NaN, requestParamKeys);
}

void Control::navigateToTemp(Content* pageContent, Content* controlContent)
{
    if (_ContentEventHandler)
        _ContentEventHandler->navigateToTemp(pageContent, controlContent);
}

// The scrollTo methods send a constant of the event class as the delta, so they travel on the same
// signal as a step by a distance. Since scrollVertical is virtual, a subclass that overrides it
// also receives scrollToTop and scrollToBottom.
void Control::scrollToTop()
{
    scrollVertical(Event::ScrollVerticalEvent::SCROLL_TO_TOP);
}

void Control::scrollToBottom()
{
    scrollVertical(Event::ScrollVerticalEvent::SCROLL_TO_BOTTOM);
}

void Control::scrollToLeft()
{
    scrollHorizontal(Event::ScrollHorizontalEvent::SCROLL_TO_LEFT);
}

void Control::scrollToRight()
{
    scrollHorizontal(Event::ScrollHorizontalEvent::SCROLL_TO_RIGHT);
}

// The event is a temporary that lives until the emit returns; a directly connected slot must copy
// what it wants to keep.
void Control::scrollVertical(double delta)
{
    Q_EMIT scrollVerticalRequested(Event::ScrollVerticalEvent(delta));
}

void Control::scrollHorizontal(double delta)
{
    Q_EMIT scrollHorizontalRequested(Event::ScrollHorizontalEvent(delta));
}

} // namespace Vantel::Pagora::Viewer::Controls
