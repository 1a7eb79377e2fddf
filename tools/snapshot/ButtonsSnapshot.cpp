// The buttons subject of the snapshot tool.

#include "Subjects.h"
#include "SnapshotSupport.h"

#include "Core/Components/Button.h"
#include "Viewer/Skins/ButtonInvertSkin.h"
#include "Viewer/Skins/ButtonSkin.h"

#include <QDir>
#include <QVariant>

namespace Vantel::Tools::Snapshot {

namespace Components = Vantel::Core::Components;

// Plain, inverted and the framework's own button skin in the four states,
// with a short, a German and a too long label.
bool renderButtons(const QDir& out)
{
    // One image per scale: every length and the font size are multiplied by s, so the 2x image has
    // the same layout at twice the pixels.
    for (const double s : {1.0, 2.0}) {
        SnapshotApplication app(s);
        // left is the column for the skin names. At scale 2 a cell is 400 by 160 and that column
        // 240 wide.
        const int cellW = int(200 * s), cellH = int(80 * s), left = int(120 * s);
        const QStringList labels = {QStringLiteral("OK"), QStringLiteral("Wiederholen"),
                                    QStringLiteral("Ein sehr langer Beschriftungstext")};
        // Three skins times three labels give nine rows, so at scale 1 the image is 120 + 4 * 200
        // = 920 wide and 30 + 9 * 80 = 750 high. The width is fixed at four columns: a fifth entry
        // in kStates would fall outside it.
        const int rows = 3 * int(labels.size());
        app.resize(left + cellW * 4, int(30 * s) + cellH * rows);
        for (int c = 0; c < kStates.size(); ++c)
            caption(&app, kStates[c], QRect(left + c * cellW, 0, cellW, int(30 * s)), s);
        int row = 0;
        for (int skin = 0; skin < 3; ++skin) {
            for (const QString& text : labels) {
                // row runs on across the skins: the second label of the second skin is row 4, at y
                // = 30 + 4 * 80 = 350 at scale 1.
                const int y = int(30 * s) + row * cellH;
                caption(&app, skin == 0 ? QStringLiteral("ButtonSkin") : skin == 1 ? QStringLiteral("Invert")
                                                                                  : QStringLiteral("Plain"),
                        QRect(int(8 * s), y, left, cellH), s);
                for (int c = 0; c < kStates.size(); ++c) {
                    auto* button = new StateButton<Components::Button>;
                    // The parent owns the button, so all of them go with app at the end of each
                    // scale's pass.
                    button->setParent(&app);
                    button->state = kStates[c];
                    button->setLabel(text);
                    // The third skin sets no skinClass, which leaves the button with its own
                    // default.
                    if (skin == 0)
                        button->setStyle(QStringLiteral("skinClass"), QVariant::fromValue(Components::SkinFactory(
                                                                          [] { return new Vantel::Pagora::Viewer::Skins::ButtonSkin; })));
                    else if (skin == 1)
                        button->setStyle(QStringLiteral("skinClass"), QVariant::fromValue(Components::SkinFactory(
                                                                          [] { return new Vantel::Pagora::Viewer::Skins::ButtonInvertSkin; })));
                    button->setStyle(QStringLiteral("fontSize"), 24 * s);
                    // 180 by 60 inside a cell of 200 by 80 leaves a margin of 10 on each side.
                    button->setGeometry(left + c * cellW + int(10 * s), y + int(10 * s), int(180 * s), int(60 * s));
                }
                ++row;
            }
        }
        // A failed image ends the run at once, so the 2x image is not tried after a failed 1x.
        if (!shoot(out, QStringLiteral("buttons@%1x.png").arg(int(s)), app))
            return false;
    }
    return true;
}

} // namespace Vantel::Tools::Snapshot
