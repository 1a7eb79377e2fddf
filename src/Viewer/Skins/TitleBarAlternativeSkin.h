#pragma once

#include "TitleBarSkinBase.h"

namespace Vantel::Pagora::Viewer::Component {
class TitleBarLanguageButton;
}

namespace Vantel::Pagora::Viewer::Skins {

// The alternative header of the title bar, ALTERNATIVE_HEIGHT (90) units
// high: from the left the home button "btnHome" (a TitleBarButton with
// Symbol::homeButton, raising home(); always shown), the plain back button
// "btnBack" or the advanced back button "btnAdvancedBack", the title
// "lblTitle", and at the right edge the language button "btnLanguage" (a
// TitleBarLanguageButton, raising languageChanged()). It has no title icon
// and no menu button.
//
// The language button shows the flag of the language a press switches to
// (AppStringTableManager::NextLanguageKey, Symbol::getFlag), or that
// language's key where there is no flag. It shows only while the setting
// showLanguageButton is on and the language list holds more than one
// language; it follows the language list and the current language (a new
// list is read again on the next frame, once it has chosen its language).
class TitleBarAlternativeSkin : public TitleBarSkinBase
{
    Q_OBJECT
public:
    static constexpr double BUTTON_WIDTH = 64;
    static constexpr double ICON_SIZE = 40;
    static constexpr double FONT_SIZE = 30;

    explicit TitleBarAlternativeSkin(QWidget* parent = nullptr);

protected:
    double barHeight() const override;
    double titleFontSize() const override { return FONT_SIZE; }
    void layoutParts() override;
    void attached() override;

private:
    void updateLanguage();

    Component::TitleBarButton* _Home;
    Component::TitleBarLanguageButton* _Language;
};

} // namespace Vantel::Pagora::Viewer::Skins
