#pragma once

#include "Core/Components/Skin.h"

class QGraphicsOpacityEffect;

namespace Vantel::Pagora::Viewer::Skins {

// The skin of the viewer application: one part, "contentGroup", that holds
// the application's content (the view container). Its top edge sits below
// the system status bar that the platform reports as overlapping the app
// (the style "osStatusBarHeight" of the application, 0 when none is given).
class ViewerSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    explicit ViewerSkin(QWidget* parent = nullptr);

    QStringList states() const override;
    QWidget* contentGroup() const { return _ContentGroup; }
    double statusBarHeight() const { return _StatusBarHeight; }

protected:
    void applyState(const QString& state) override;
    void attached() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateStatusBarHeight();
    void layoutContent();

    QWidget* _ContentGroup;
    QGraphicsOpacityEffect* _Opacity;
    double _StatusBarHeight = 0;
};

} // namespace Vantel::Pagora::Viewer::Skins
