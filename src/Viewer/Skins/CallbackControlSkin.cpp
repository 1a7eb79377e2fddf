/*
 * Shows the host's callback, cut by LongText, as a centred plain-text label on a filled
 * background. The colours are read from the settings once, in the constructor; the text comes in
 * attached(), which fills it in and then follows the host's change signal.
 */
#include "CallbackControlSkin.h"

#include "BL/SettingManager.h"
#include "Core/Utils/LongText.h"
#include "SkinSupport.h"
#include "Viewer/Controls/CallbackControl.h"

#include <QBoxLayout>
#include <QLabel>

namespace Vantel::Pagora::Viewer::Skins {

CallbackControlSkin::CallbackControlSkin(QWidget* parent)
    : Skin(parent)
    , _Label(new QLabel(this))
{
    SkinSupport::fillBackground(this, SkinSupport::rgbColor(BL::SettingManager::instance().boxColor()));
    _Label->setObjectName(QStringLiteral("lblCallback"));
    _Label->setTextFormat(Qt::PlainText);
    _Label->setAlignment(Qt::AlignCenter);
    QPalette palette = _Label->palette();
    palette.setColor(QPalette::WindowText, SkinSupport::rgbColor(BL::SettingManager::instance().fontColor()));
    _Label->setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(_Label);
    registerPart(QStringLiteral("lblCallback"), _Label);
}

void CallbackControlSkin::attached()
{
    auto* host = qobject_cast<Controls::CallbackControl*>(hostComponent());
    if (!host)
        return;
    const auto update = [this, host] { _Label->setText(Core::Utils::LongText::cut(host->callback())); };
    // With this as its context the connection ends with the skin. The direct call below covers the
    // text that was set before connecting.
    connect(host, &Controls::CallbackControl::callbackChanged, this, update);
    update();
}

} // namespace Vantel::Pagora::Viewer::Skins
