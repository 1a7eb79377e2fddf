#pragma once

#include "Core/Components/Skin.h"

class QLabel;

namespace Vantel::Pagora::Viewer::Skins {

// The look of Controls::CallbackControl: a filled group with a label
// ("lblCallback") that names the callback; the host page's overlay lies
// over it while it is open.
class CallbackControlSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    explicit CallbackControlSkin(QWidget* parent = nullptr);
    QLabel* lblCallback() const { return _Label; }

protected:
    void attached() override;

private:
    QLabel* _Label;
};

} // namespace Vantel::Pagora::Viewer::Skins
