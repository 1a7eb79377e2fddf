#pragma once

#include "SimpleButtonBase.h"

namespace Vantel::Core::Components {

// The framework's plain push button: a text label, the four button states
// "up", "over", "down" and "disabled", and clicked(). It takes the keyboard
// focus; Space, Return and Enter click it too. Its look is PlainButtonSkin
// unless the style "skinClass" of Button (or of the instance) names another
// skin; the app registers its own skin for every plain button that way.
//
// Skins read the label and the style "fontSize" (pixels; the widget's font
// size when it gives none).
class Button : public SimpleButtonBase
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
public:
    explicit Button(QWidget* parent = nullptr);
    explicit Button(const QString& label, QWidget* parent = nullptr);

    const QString& label() const { return _Label; }
    void setLabel(const QString& label);

    // The font of the label: the widget's font at the style "fontSize".
    QFont labelFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void labelChanged();

protected:
    Skin* createDefaultSkin() override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QString _Label;
    bool _KeyDown = false;
};

} // namespace Vantel::Core::Components
