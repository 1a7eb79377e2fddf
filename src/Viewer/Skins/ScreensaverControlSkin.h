#pragma once

#include "Core/Components/Skin.h"

namespace Vantel::Pagora::Viewer::Skins {

// The look of Controls::ScreensaverControl: exactly one part, the group
// "grpView", which fills the slide and holds the slide's inner view (its
// layout stretches the view over the whole group).
class ScreensaverControlSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    explicit ScreensaverControlSkin(QWidget* parent = nullptr);
    ~ScreensaverControlSkin() override;

    QWidget* grpView() const { return _Group; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* _Group;
};

} // namespace Vantel::Pagora::Viewer::Skins
