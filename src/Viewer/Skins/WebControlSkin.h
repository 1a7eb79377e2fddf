#pragma once

#include "Core/Components/Skin.h"

namespace Vantel::Pagora::Viewer::Component {
class TextComponent;
}
namespace Vantel::Pagora::Viewer::Controls {
class WebLink;
}

namespace Vantel::Pagora::Viewer::Skins {

// The look of the viewer's Controls::WebControl: a filled group with a text
// component ("textComponent", the address as plain text) and a web link
// ("webLink") that opens the address in the system's browser, for a viewer
// that no host page serves.
class WebControlSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    explicit WebControlSkin(QWidget* parent = nullptr);
    Component::TextComponent* textComponent() const { return _Text; }
    Controls::WebLink* webLink() const { return _Link; }

protected:
    void attached() override;

private:
    Component::TextComponent* _Text;
    Controls::WebLink* _Link;
};

} // namespace Vantel::Pagora::Viewer::Skins
