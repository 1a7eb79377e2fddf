/*
 * Turns a click on the tile into either a temporary page inside the viewer or an address handed to
 * the system. Both ways out start in onClick; openAddress is virtual, so a subclass can replace
 * the handover alone.
 */
#include "LinkControl.h"

#include "BL/SettingManager.h"
#include "Core/Platform/UrlOpener.h"

namespace Vantel::Pagora::Viewer::Controls {

LinkControl::LinkControl(QWidget* parent)
    : PageControl(parent)
{
}

LinkControl::~LinkControl() = default;

void LinkControl::onClick()
{
    const std::optional<QString> protocol = attribute(QStringLiteral("protocol"));
    const std::optional<QString> url = attribute(QStringLiteral("url"));
    if (!protocol || !url)
        return;
    const QString address = *protocol + *url;
    if (*protocol == PROTOCOL_HTTP || *protocol == PROTOCOL_HTTPS) {
        // Only the end of the url counts: "host/a.PDF" leaves the viewer, while
        // "host/a.pdf?page=2" opens in a temporary page unless web mode is on.
        if (BL::SettingManager::instance().viewerRunsInWebMode()
            || url->endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
            openAddress(address, WINDOW_BLANK);
            return;
        }
        auto element = Core::Xml::XmlElement::create(QStringLiteral("Web"));
        element.setAttribute(QStringLiteral("protocol"), *protocol);
        element.setAttribute(QStringLiteral("url"), *url);
        navigateToTempElement(element);
        return;
    }
    openAddress(address, std::nullopt);
}

bool LinkControl::openAddress(const QString& address, const std::optional<QString>& window)
{
    // The desktop has one browser; the window name only matters to a host page.
    Q_UNUSED(window);
    return Core::Platform::UrlOpener::open(address);
}

} // namespace Vantel::Pagora::Viewer::Controls
