/*
 * Lays out the 90-unit title bar: home at the left, then the back buttons, the title in the
 * remaining room and the language button at the right edge. The constructor makes the two parts
 * the base class lacks, and attached() subscribes to the language list and the settings before the
 * base class runs the first full layout. updateLanguage() refreshes flag and key, and asks for a
 * layout only when the button must appear or vanish.
 */
#include "TitleBarAlternativeSkin.h"

#include "Assets/Symbol.h"
#include "BL/AppStringTableManager.h"
#include "BL/SettingManager.h"
#include "Core/Components/ViewerScale.h"
#include "Core/Time/FrameClock.h"
#include "Viewer/Component/TitleBar.h"
#include "Viewer/Component/TitleBarButton.h"
#include "Viewer/Component/TitleBarLanguageButton.h"

namespace Vantel::Pagora::Viewer::Skins {

using BL::AppStringTableManager;
using Component::TitleBar;
using Component::TitleBarLanguageButton;
using Core::Components::ViewerScale;

TitleBarAlternativeSkin::TitleBarAlternativeSkin(QWidget* parent)
    : TitleBarSkinBase(parent)
    , _Home(makeButton(QStringLiteral("btnHome"), Assets::Symbol::homeButton, &TitleBar::home))
    , _Language(new TitleBarLanguageButton(this))
{
    _Home->setIconWidth(ICON_SIZE);
    _Home->setIconHeight(ICON_SIZE);
    _Home->show();
    backButton()->setIconWidth(ICON_SIZE);
    backButton()->setIconHeight(ICON_SIZE);
    _Language->setObjectName(QStringLiteral("btnLanguage"));
    _Language->setFocusPolicy(Qt::NoFocus);
    _Language->hide();
    // The host is looked up at the click, not at construction, when the skin has none yet; without
    // a title bar the click does nothing.
    connect(_Language, &TitleBarLanguageButton::clicked, this, [this] {
        if (TitleBar* bar = host())
            Q_EMIT bar->languageChanged();
    });
    registerPart(QStringLiteral("btnLanguage"), _Language);
}

double TitleBarAlternativeSkin::barHeight() const
{
    return TitleBar::ALTERNATIVE_HEIGHT;
}

void TitleBarAlternativeSkin::attached()
{
    AppStringTableManager* strings = AppStringTableManager::Instance();
    connect(strings, &AppStringTableManager::init, this, [this] {
        updateLanguage();
        // A new list chooses its first language only after announcing itself.
        Core::Time::FrameClock::instance().callNextFrame([this] { updateLanguage(); }, this);
    });
    connect(strings, &AppStringTableManager::select, this, &TitleBarAlternativeSkin::updateLanguage);
    connect(&BL::SettingManager::instance(), &BL::SettingManager::loadAppSettingComplete, this,
        &TitleBarAlternativeSkin::updateLanguage);
    // Flag and key are set before the base class lays out the parts, so the first layout already
    // finds a button with its content.
    updateLanguage();
    TitleBarSkinBase::attached();
}

void TitleBarAlternativeSkin::updateLanguage()
{
    const AppStringTableManager* strings = AppStringTableManager::Instance();
    const QString key = strings->NextLanguageKey();
    _Language->setIconSource(Assets::Symbol::getFlag(key).value_or(QString()));
    _Language->setLabel(key);
    // isVisibleTo(this) tells whether the button would show if the skin did. Plain isVisible() is
    // false while the skin or a parent is hidden, and would then ask for a needless layout at each
    // update.
    const bool shown = BL::SettingManager::instance().showLanguageButton() && strings->HasMultipleLanguages();
    if (shown != _Language->isVisibleTo(this))
        layoutParts();
}

void TitleBarAlternativeSkin::layoutParts()
{
    TitleBarSkinBase::layoutParts();
    TitleBar* bar = host();
    const bool back = bar && bar->showBack();
    const bool advancedBack = bar && bar->showAdvancedBack();
    const AppStringTableManager* strings = AppStringTableManager::Instance();
    const bool language = BL::SettingManager::instance().showLanguageButton() && strings->HasMultipleLanguages();
    const int h = ViewerScale::scaled(barHeight());
    const int buttonWidth = ViewerScale::scaled(BUTTON_WIDTH);
    const int margin = ViewerScale::scaled(TITLE_MARGIN);
    // The picture keeps a square of ICON_SIZE: (64 - 40) / 2 leaves 12 units at the sides and (90
    // - 40) / 2 leaves 25 above and below. The values are passed in units, not multiplied by the
    // viewer scale here.
    advancedBackButton()->setPaddingLeft((BUTTON_WIDTH - ICON_SIZE) / 2);
    advancedBackButton()->setPaddingRight((BUTTON_WIDTH - ICON_SIZE) / 2);
    advancedBackButton()->setPaddingTop((TitleBar::ALTERNATIVE_HEIGHT - ICON_SIZE) / 2);
    advancedBackButton()->setPaddingBottom((TitleBar::ALTERNATIVE_HEIGHT - ICON_SIZE) / 2);

    _Home->setGeometry(0, 0, buttonWidth, h);
    // The home button holds the first place, so the back buttons start one button width in.
    const int left = placeBackButtons(buttonWidth, buttonWidth, h, back, advancedBack);
    int right = width();
    _Language->setVisible(language);
    if (language) {
        right -= buttonWidth;
        _Language->setGeometry(right, 0, buttonWidth, h);
    }
    // At scale 1 in a bar 800 wide, with the plain back button and the language button shown, left
    // is 128 and right is 736; the title gets what lies between, less one margin on either side.
    placeTitle(QRect(left + margin, 0, right - left - 2 * margin, h));
}

} // namespace Vantel::Pagora::Viewer::Skins
