#pragma once

#include "Core/Components/Effect.h"
#include "MenuButtonSkinBase.h"

namespace Vantel::Pagora::Viewer::Controls {
class ImageControl;
}

namespace Vantel::Pagora::Viewer::Skins {

// The tile look of Component::MenuButton, for pages in the layout style
// "metro". Two screens fill the tile, one above the other:
//   grpScreen1  the picture "icon" (an ImageControl showing the host's
//               iconData, as large a square as fits above the texts) and the
//               group "grpText" with the main text "lblText" and the info
//               text "lblInfoText";
//   grpScreen2  the second text "lblText2", centred on the tile.
// The texts are plain text in the setting fontColor.
//
// Each time the skin is put on the stage (shown, other than by the window
// system) it takes the host's values into its flags showIcon, showText,
// showInfoText and showText2 (a text counts as empty by
// Util::Lib::StringUtil::IsNullOrEmpty, so a single blank is empty) and lays
// grpText out by them:
//   with a picture  a row at the bottom of the tile, vertically centred; with
//                   an info text, the text is left-aligned with a left
//                   padding of TEXT_LEFT_PADDING and the info at most
//                   INFO_MAX_WIDTH wide and right-aligned at its right,
//                   INFO_GAP from the text;
//                   without one, the text is centred;
//   without         a column in the middle of the tile, horizontally
//                   centred, TEXT_GAP between text and info; the text shows
//                   at most MAX_TEXT_LINES lines, the info takes the whole
//                   width and is centred.
// Each text takes a smaller size where it does not fit at its own (down to
// the least size of its kind); what still does not fit ends in an ellipsis.
// The info breaks only between words.
// The picture, the texts and the second screen show only while their flag is
// set; a change of the host's values after that shows new texts but keeps
// the flags and the arrangement until the skin is put on the stage again.
//
// With a second text the screens take turns: fadeOutScreen1, fadeInScreen2,
// fadeOutScreen2, fadeInScreen1 and so on, each starting the next when it
// ends, for as long as the skin exists (screen 1 is seen first; fades go
// between opacity 1 and 0). The circle is started on the stage only while
// none of the four fades is playing, so a return to the stage starts no
// second one. Every fade lasts screenFadeDuration, drawn once per skin at
// its creation: uniform in [MIN_FADE_DURATION, MAX_FADE_DURATION)
// milliseconds. A fade changes its screen's opacity only in a share of its
// time, FADE_CHANGE_SHARE, at its end for a fade out and at its start for a
// fade in: the screen shown rests at full strength the rest of the time, so
// a tile is seen pale only while its screens change over.
//
// The flags and screenFadeDuration are observable: a change raises
// propertyChange with the name of the field.
class MenuButtonMetroSkin : public MenuButtonSkinBase
{
    Q_OBJECT
    Q_PROPERTY(bool showIcon READ showIcon NOTIFY propertyChange)
    Q_PROPERTY(bool showText READ showText NOTIFY propertyChange)
    Q_PROPERTY(bool showInfoText READ showInfoText NOTIFY propertyChange)
    Q_PROPERTY(bool showText2 READ showText2 NOTIFY propertyChange)
    Q_PROPERTY(double screenFadeDuration READ screenFadeDuration NOTIFY propertyChange)
public:
    static constexpr double PADDING = 10;
    static constexpr double TEXT_GAP = 10;
    static constexpr double TEXT_LEFT_PADDING = 5;
    static constexpr double INFO_MAX_WIDTH = 60;
    // Between the text and the info beside it.
    static constexpr double INFO_GAP = 5;
    static constexpr int MAX_TEXT_LINES = 5;
    // Lines of the text and of the info beside a picture.
    static constexpr int ROW_TEXT_LINES = 2;
    static constexpr int INFO_MAX_LINES = 2;
    // The sizes of the texts, in units: each label starts at its size and
    // takes a smaller one, down to the least, while its text does not fit
    // (a word wider than the label, more lines or more height than it has).
    static constexpr double FONT_SIZE = 22;
    static constexpr double MIN_FONT_SIZE = 14;
    static constexpr double INFO_FONT_SIZE = 16;
    static constexpr double MIN_INFO_FONT_SIZE = 12;
    static constexpr double TEXT2_FONT_SIZE = 20;
    static constexpr double MIN_FADE_DURATION = 4000;
    static constexpr double MAX_FADE_DURATION = 7000;
    // The share of a fade's time in which its screen's opacity changes.
    static constexpr double FADE_CHANGE_SHARE = 0.2;
    // The size the tile asks for, in units (a page's grid gives it its cell).
    static constexpr double PREFERRED_WIDTH = 150;

    explicit MenuButtonMetroSkin(QWidget* parent = nullptr);
    ~MenuButtonMetroSkin() override;

    QWidget* screen1() const { return _Screen1; }
    QWidget* screen2() const { return _Screen2; }
    QWidget* textGroup() const { return _Group; }
    Controls::ImageControl* icon() const { return _Icon; }
    QLabel* textLabel() const { return _Text; }
    QLabel* infoLabel() const { return _Info; }
    QLabel* text2Label() const { return _Text2; }

    const Core::Components::EffectPtr& fadeOutScreen1() const { return _FadeOutScreen1; }
    const Core::Components::EffectPtr& fadeInScreen1() const { return _FadeInScreen1; }
    const Core::Components::EffectPtr& fadeOutScreen2() const { return _FadeOutScreen2; }
    const Core::Components::EffectPtr& fadeInScreen2() const { return _FadeInScreen2; }
    // One of the four fades is playing.
    bool isFading() const;

    bool showIcon() const { return _ShowIcon; }
    bool showText() const { return _ShowText; }
    bool showInfoText() const { return _ShowInfoText; }
    bool showText2() const { return _ShowText2; }
    double screenFadeDuration() const { return _ScreenFadeDuration; }
    // grpText lays its children out in a row (there is a picture), else in a column.
    bool textInRow() const { return _TextInRow; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void propertyChange(const QString& name);

protected:
    void setShowIcon(bool value);
    void setShowText(bool value);
    void setShowInfoText(bool value);
    void setShowText2(bool value);
    // Also the duration of the four fades.
    void setScreenFadeDuration(double value);

    void hostChanged(const QString& field) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setFlag(bool& field, bool value, const QString& name);
    // The tile set-up of a put on the stage.
    void setUp();
    void layoutParts();
    void layoutScreen1();
    void layoutScreen2();
    Core::Components::EffectPtr makeFade(QWidget* target, double from, double to);

    QWidget* _Screen1;
    QWidget* _Group;
    Controls::ImageControl* _Icon;
    QLabel* _Text;
    QLabel* _Info;
    QWidget* _Screen2;
    QLabel* _Text2;
    Core::Components::EffectPtr _FadeOutScreen1;
    Core::Components::EffectPtr _FadeInScreen1;
    Core::Components::EffectPtr _FadeOutScreen2;
    Core::Components::EffectPtr _FadeInScreen2;

    bool _ShowIcon = false;
    bool _ShowText = false;
    bool _ShowInfoText = false;
    bool _ShowText2 = false;
    double _ScreenFadeDuration = MIN_FADE_DURATION;
    bool _TextInRow = false;
};

} // namespace Vantel::Pagora::Viewer::Skins
