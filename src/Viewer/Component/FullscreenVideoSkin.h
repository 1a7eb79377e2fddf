#pragma once

#include "Core/Components/Skin.h"

namespace Vantel::Pagora::Viewer::Component {

// The look of FullscreenVideo: a black fill and the group "cntVideoControl"
// that holds the video control, both over the whole popup. States "closed"
// (the start), "disabled" and "normal" look alike.
class FullscreenVideoSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    explicit FullscreenVideoSkin(QWidget* parent = nullptr);
    QStringList states() const override;
    QWidget* videoControlGroup() const { return _Group; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* _Fill;
    QWidget* _Group;
};

} // namespace Vantel::Pagora::Viewer::Component
