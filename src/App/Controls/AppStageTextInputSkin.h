#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

class QLineEdit;

namespace Vantel::Pagora::App::Controls {

// The app's look of every single-line text input (QLineEdit): a one-pixel
// frame in the setting fontColor around a field of viewBGColor, the text and
// the prompt (placeholder) centred in fontColor inside the paddings, and the
// prompt hidden while the input has the focus.
//
// The styles are dynamic properties of the input, read at every drawing:
// "paddingLeft" 4, "paddingRight" 4, "paddingTop" 3, "paddingBottom" 2 unless
// set, and "borderLeftVisible", "borderTopVisible", "borderRightVisible",
// "borderBottomVisible": a side whose property is exactly false has no line
// (its field goes to the edge); true or unset draws it. An input with the
// property "appSkin" set to false keeps the platform's look.
//
// registerForTextInputs() makes every QLineEdit of the application take the
// skin when it is first polished; apply() skins one input.
class AppStageTextInputSkin : public QObject
{
    Q_OBJECT
public:
    static constexpr int PADDING_LEFT = 4;
    static constexpr int PADDING_RIGHT = 4;
    static constexpr int PADDING_TOP = 3;
    static constexpr int PADDING_BOTTOM = 2;

    // Installs the skin for every line edit while `owner` lives.
    static void registerForTextInputs(QObject* owner);
    // Skins one input (once).
    static void apply(QLineEdit* input);

    // The field inside the frame for an input of that size and sides.
    static QRect fieldRect(const QSize& size, bool left, bool top, bool right, bool bottom);
    // The inner rectangle of the paddings (at least 0 × 0).
    static QRect innerRect(const QSize& size, int paddingLeft, int paddingTop, int paddingRight, int paddingBottom);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppStageTextInputSkin(QObject* parent, bool watchesPolish);
    static AppStageTextInputSkin* skin();
    void paintBackground(QLineEdit* input);
    void updateLook(QLineEdit* input);

    // The application's filter only skins inputs as they are polished; the
    // skin proper watches each input.
    bool _WatchesPolish = false;
    static inline QPointer<AppStageTextInputSkin> s_Skin;
    static inline QPointer<AppStageTextInputSkin> s_Watcher;
};

} // namespace Vantel::Pagora::App::Controls
