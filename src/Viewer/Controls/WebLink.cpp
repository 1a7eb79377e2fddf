/*
 * Holds a link's address, alignment and paddings, opens the address on a click and leaves the
 * measuring to the skin. The setters compare first, so writing the value held emits nothing. The
 * size methods reach the skin through measuringSkin().
 */
#include "WebLink.h"

#include "Core/Platform/UrlOpener.h"
#include "Util/Lib/WebUtil.h"
#include "Viewer/Skins/WebLinkSkin.h"
#include "Core/Utils/Values.h"

#include <cmath>

namespace Vantel::Pagora::Viewer::Controls {

WebLink::WebLink(QWidget* parent)
    : SkinnableComponent(parent)
{
    // Fixed vertically: a layout gives the link no spare height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

WebLink::~WebLink() = default;

Core::Components::Skin* WebLink::createDefaultSkin()
{
    return new Skins::WebLinkSkin;
}

void WebLink::WebUrl(const std::optional<QString>& value)
{
    if (_WebUrl == value)
        return;
    _WebUrl = value;
    updateGeometry();
    Q_EMIT webUrlChanged();
}

void WebLink::setTextAlign(const std::optional<QString>& value)
{
    if (_TextAlign == value)
        return;
    // Alignment asks for no new layout, unlike the address and the paddings.
    _TextAlign = value;
    Q_EMIT textAlignChanged();
}

void WebLink::setPaddingTop(double value)
{
    if (!Core::Utils::assign(_PaddingTop, value))
        return;
    updateGeometry();
    Q_EMIT paddingTopChanged();
}

void WebLink::setPaddingBottom(double value)
{
    if (!Core::Utils::assign(_PaddingBottom, value))
        return;
    updateGeometry();
    Q_EMIT paddingBottomChanged();
}

void WebLink::HandleLabelLinkClick()
{
    // The handler is only tested for presence here; nothing is called on it.
    if (_ContentEventHandler || !_WebUrl)
        return;
    // A new browser window: on the desktop that is the system's browser.
    Core::Platform::UrlOpener::open(Util::Lib::WebUtil::AddHtmlToUrl(*_WebUrl));
}

Core::Components::Skin* WebLink::measuringSkin() const
{
    // The cast lets the const size methods reach skin(); they check the result for null.
    return const_cast<WebLink*>(this)->skin();
}

QSize WebLink::sizeHint() const
{
    const Core::Components::Skin* s = measuringSkin();
    return s ? s->sizeHint() : SkinnableComponent::sizeHint();
}

QSize WebLink::minimumSizeHint() const
{
    const Core::Components::Skin* s = measuringSkin();
    return s ? s->minimumSizeHint() : SkinnableComponent::minimumSizeHint();
}

bool WebLink::hasHeightForWidth() const
{
    const Core::Components::Skin* s = measuringSkin();
    return s && s->hasHeightForWidth();
}

int WebLink::heightForWidth(int width) const
{
    const Core::Components::Skin* s = measuringSkin();
    // A skin whose height doesn't depend on its width isn't asked; the base class answers instead.
    return s && s->hasHeightForWidth() ? s->heightForWidth(width) : SkinnableComponent::heightForWidth(width);
}

} // namespace Vantel::Pagora::Viewer::Controls
