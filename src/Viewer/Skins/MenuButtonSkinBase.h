#pragma once

#include "Core/Components/Skin.h"

#include <QColor>

class QLabel;

namespace Vantel::Pagora::Viewer::Component {
class MenuButton;
}

namespace Vantel::Pagora::Viewer::Skins {

// What the row and the tile look of Component::MenuButton share: the four
// button states "up" (the start), "over", "down" and "disabled", of which
// "over" and "down" form the state group "overStates" and none changes the
// look (the box around the button shows the press); plain-text labels in the
// setting fontColor, read once when the skin is made; and the host's field
// changes, passed on to hostChanged().
class MenuButtonSkinBase : public Core::Components::Skin
{
    Q_OBJECT
public:
    QStringList states() const override;
    // The state groups of a state: "overStates" for "over" and "down".
    static QStringList stateGroups(const QString& state);

    QColor textColor() const { return _TextColor; }

protected:
    explicit MenuButtonSkinBase(QWidget* parent = nullptr);

    Component::MenuButton* host() const;
    // A plain-text label part, transparent for the pointer, in the text
    // colour at `fontSize` units.
    QLabel* makeLabel(QWidget* parent, const QString& name, double fontSize);
    static void setFontSize(QLabel* label, double units);

    void attached() override;
    // A field of the host changed ("text", "text2", "info", "iconData"),
    // or the skin was just attached (an empty name).
    virtual void hostChanged(const QString& field) = 0;

private:
    QColor _TextColor;
};

} // namespace Vantel::Pagora::Viewer::Skins
