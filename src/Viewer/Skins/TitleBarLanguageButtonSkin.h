#pragma once

#include "TitleBarButtonSkinBase.h"

class QLabel;

namespace Vantel::Pagora::Viewer::Skins {

// The look of Component::TitleBarLanguageButton. Part "icon": the flag in
// its own colours, fitted into flagWidth × flagHeight units, centred, with a
// thin frame in the setting titleFontColor; "labelDisplay": the host's
// label (plain text), shown only while the host has no picture. One
// background fill; states and transitions: TitleBarButtonSkinBase.
class TitleBarLanguageButtonSkin : public TitleBarButtonSkinBase
{
    Q_OBJECT
public:
    explicit TitleBarLanguageButtonSkin(QWidget* parent = nullptr);

protected:
    QRectF pictureBox() const override;
    void layoutParts() override;
    void attached() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateLabel();

    QLabel* _LabelDisplay;
};

} // namespace Vantel::Pagora::Viewer::Skins
