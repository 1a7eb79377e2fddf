#pragma once

#include "Core/Components/Skin.h"

#include <QColor>

namespace Vantel::Pagora::Viewer::Skins {

// The look of the view container (Views::ViewContainer). From back to front:
// a rectangle in the view background colour (setting viewBGColor, followed on
// every loadAppSettingComplete), "groupBGImage" (the background picture),
// "groupContainer" (the page views) and "groupScreensaver" (the screensaver
// view over everything else), each covering the whole container.
//
// Every element of "groupContainer" and "groupScreensaver" fills its group.
// Elements of "groupBGImage" are anchored to its left, right and bottom
// edges: as wide as the group and as high as their height for that width
// (their preferred height when they have none).
//
// The states "normal" and "disabled" look the same; the skin starts in
// "disabled".
class ViewContainerSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    explicit ViewContainerSkin(QWidget* parent = nullptr);
    ~ViewContainerSkin() override;

    QStringList states() const override;

    QWidget* groupBGImage() const { return _GroupBGImage; }
    QWidget* groupContainer() const { return _GroupContainer; }
    QWidget* groupScreensaver() const { return _GroupScreensaver; }
    // The colour of the background rectangle.
    QColor backgroundColor() const { return _BackgroundColor; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateBackgroundColor();

    QWidget* _GroupBGImage;
    QWidget* _GroupContainer;
    QWidget* _GroupScreensaver;
    QColor _BackgroundColor;
};

} // namespace Vantel::Pagora::Viewer::Skins
