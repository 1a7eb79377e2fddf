#pragma once

#include "Core/Components/SkinnableComponent.h"
#include "Util/Data/ServiceImageData.h"

#include <optional>

namespace Vantel::Pagora::Viewer::Component {

// The header of every page: the page title, an optional title icon and the
// buttons back, advanced back, menu, home and language.
//
// Two looks, chosen once, when the bar is made, by the setting
// useAlternativeHeader: TitleBarSkin (the standard header, 60 units high:
// back, advanced back, title, title icon, menu) or TitleBarAlternativeSkin
// (90 units high: home, language, back, advanced back, title). The bar
// declares no skin parts; the skins read its switches and raise its signals.
//
// Which buttons show:
//   plain back     showBack(): the setting showBackButton is on, the stored
//                  back flag is set and the advanced back is not shown;
//   advanced back  showAdvancedBack();
//   menu           showMenu() (standard header only);
//   title icon     showIcon(): an icon is set, the stored icon flag is set
//                  and no menu shows (standard header only);
//   home, language the alternative header's own (see its skin).
// showIcon() and showBack() combine the flag that their setter stored with
// other values; a skin re-reads showIcon on iconChanged, showIconChanged and
// showMenuChanged, and showBack on showBackChanged and
// showAdvancedBackChanged.
//
// Every setter does nothing when the value equals the stored one (icons by
// ServiceImageData::equals); otherwise it stores it and raises the signal
// named after the property.
//
// The bar's commands are its four signals home(), back(), menu() and
// languageChanged(), without data: the skins emit them on a button press
// (plain and advanced back both emit back()), and the view skin that holds
// the bar passes them to its view.
class TitleBar : public Core::Components::SkinnableComponent
{
    Q_OBJECT
    Q_PROPERTY(QString title READ titleText WRITE setTitleText NOTIFY titleChanged)
    Q_PROPERTY(bool showIcon READ showIcon WRITE setShowIcon NOTIFY showIconChanged)
    Q_PROPERTY(bool showBack READ showBack WRITE setShowBack NOTIFY showBackChanged)
    Q_PROPERTY(bool showAdvancedBack READ showAdvancedBack WRITE setShowAdvancedBack NOTIFY showAdvancedBackChanged)
    Q_PROPERTY(bool showMenu READ showMenu WRITE setShowMenu NOTIFY showMenuChanged)
    Q_PROPERTY(bool isAlternative READ isAlternative CONSTANT)
public:
    using ServiceImageData = Util::Data::ServiceImageData;

    static constexpr double STANDARD_HEIGHT = 60;
    static constexpr double ALTERNATIVE_HEIGHT = 90;

    // The unscaled height of a title bar made now: ALTERNATIVE_HEIGHT while
    // the setting useAlternativeHeader is on, else STANDARD_HEIGHT. Reads the
    // setting on every call.
    static double HEIGHT();

    explicit TitleBar(QWidget* parent = nullptr);
    ~TitleBar() override;

    // Whether this bar took the alternative header when it was made.
    bool isAlternative() const { return _Alternative; }
    // The unscaled height of this bar's header.
    double barHeight() const { return _Alternative ? ALTERNATIVE_HEIGHT : STANDARD_HEIGHT; }

    // The page title; none at first. None and "" both show no text.
    const std::optional<QString>& title() const { return _Title; }
    void setTitle(const std::optional<QString>& title);
    // The title as text (none as ""), for the meta system.
    QString titleText() const { return _Title.value_or(QString()); }
    void setTitleText(const QString& title) { setTitle(title); }

    // The picture of the image service beside the title; none at first.
    const std::optional<ServiceImageData>& icon() const { return _Icon; }
    void setIcon(const std::optional<ServiceImageData>& icon);

    // icon() is set, the stored flag (true at first) is set and showMenu()
    // is off.
    bool showIcon() const;
    void setShowIcon(bool value);
    // The setting showBackButton is on, the stored flag (false at first) is
    // set and showAdvancedBack() is off.
    bool showBack() const;
    void setShowBack(bool value);
    bool showAdvancedBack() const { return _ShowAdvancedBack; }
    void setShowAdvancedBack(bool value);
    bool showMenu() const { return _ShowMenu; }
    void setShowMenu(bool value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void titleChanged();
    void iconChanged();
    void showIconChanged();
    void showBackChanged();
    void showAdvancedBackChanged();
    void showMenuChanged();

    // The commands of the bar (see above).
    void home();
    void back();
    void menu();
    void languageChanged();

protected:
    Core::Components::Skin* createDefaultSkin() override;

private:
    bool _Alternative;
    std::optional<QString> _Title;
    std::optional<ServiceImageData> _Icon;
    bool _ShowIcon = true;
    bool _ShowBack = false;
    bool _ShowAdvancedBack = false;
    bool _ShowMenu = false;
};

} // namespace Vantel::Pagora::Viewer::Component
