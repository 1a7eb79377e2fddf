/*
 * Stacks the address as text above a link that opens it, and keeps both in step with the url of
 * the host control.
 */
#include "WebControlSkin.h"

#include "BL/SettingManager.h"
#include "SkinSupport.h"
#include "Viewer/Component/TextComponent.h"
#include "Viewer/Controls/WebControl.h"
#include "Viewer/Controls/WebLink.h"

#include <QBoxLayout>

namespace Vantel::Pagora::Viewer::Skins {

WebControlSkin::WebControlSkin(QWidget* parent)
    : Skin(parent)
    , _Text(new Component::TextComponent(this))
    , _Link(new Controls::WebLink(this))
{
    SkinSupport::fillBackground(this, SkinSupport::rgbColor(BL::SettingManager::instance().boxColor()));
    _Text->setObjectName(QStringLiteral("textComponent"));
    _Link->setObjectName(QStringLiteral("webLink"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(_Text);
    layout->addWidget(_Link);
    // The stretch takes the spare height, so both parts stay at the top.
    layout->addStretch(1);
    registerPart(QStringLiteral("textComponent"), _Text);
    registerPart(QStringLiteral("webLink"), _Link);
}

void WebControlSkin::attached()
{
    auto* host = qobject_cast<Controls::WebControl*>(hostComponent());
    if (!host)
        return;
    const auto update = [this, host] {
        _Text->setText(host->url());
        // An empty url reaches the link as no value at all, while the text component gets the
        // empty string.
        _Link->WebUrl(host->url().isEmpty() ? std::nullopt : std::optional<QString>(host->url()));
    };
    connect(host, &Controls::WebControl::urlChanged, this, update);
    // The signal reports later changes only, so the url the host already has is applied here.
    update();
}

} // namespace Vantel::Pagora::Viewer::Skins
