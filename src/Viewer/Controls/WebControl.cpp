/*
 * Joins the content's protocol and url attributes into one address, keeps it as the url property
 * and as the callback's parameter, and asks for the external view. The parameter is set before the
 * view is opened, and the scheme is checked at opening, so an address of another scheme is still
 * stored but goes no further.
 */
#include "WebControl.h"

#include "Core/Logging/Categories.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Viewer/Skins/WebControlSkin.h"

namespace Vantel::Pagora::Viewer::Controls {

WebControl::WebControl(QWidget* parent)
    : CallbackControl(parent)
{
    setCallback(CALLBACK_NAME);
}

WebControl::~WebControl() = default;

Core::Components::Skin* WebControl::createDefaultSkin()
{
    return new Skins::WebControlSkin;
}

bool WebControl::isWebAddress(const QString& address)
{
    return address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

void WebControl::initializeControl()
{
    Content* c = content();
    const Core::Xml::XmlElement data = c ? c->data() : Core::Xml::XmlElement();
    if (!data)
        return;
    // A missing attribute adds nothing, so a url that already holds its scheme works without
    // protocol.
    QString address;
    if (const std::optional<QString> protocol = data.attribute(QStringLiteral("protocol")))
        address += *protocol;
    if (const std::optional<QString> rest = data.attribute(QStringLiteral("url")))
        address += *rest;
    setUrl(address);
    // Extends a copy and sets it back whole, so that the other parameters survive.
    QVariantMap map = parameters();
    map.insert(QStringLiteral("url"), address);
    setParameters(map);
    readAllowTitleBar();
    openExternalView();
}

bool WebControl::openExternalView()
{
    if (!isWebAddress(_Url)) {
        if (mayCallHost())
            qCDebug(lcViewer) << "WebControl::openExternalView: not an http or https address";
        return false;
    }
    return CallbackControl::openExternalView();
}

void WebControl::setUrl(const QString& value)
{
    if (Core::Utils::assign(_Url, value))
        Q_EMIT urlChanged();
}

} // namespace Vantel::Pagora::Viewer::Controls
