// The icon buttons subject of the snapshot tool.

#include "Subjects.h"
#include "SnapshotSupport.h"

#include "Assets/Symbol.h"
#include "BL/SettingManager.h"
#include "Viewer/Component/IconButton.h"

#include <QDir>
#include <functional>

namespace Vantel::Tools::Snapshot {

using Vantel::Pagora::Assets::Symbol;
using Vantel::Pagora::Viewer::Component::IconButton;

// Icon buttons: untinted, tinted, with background and border, with filters,
// in the four states.
bool renderIconButtons(const QDir& out)
{
    // The lambdas marked [&] below hold on to this reference, so it has to stay in scope as long
    // as the variants are in use.
    const auto& settings = Vantel::Pagora::BL::SettingManager::instance();
    // One row of the sheet. The function is called once for each state and scale, each time with a
    // new button, so it has to set everything the variant needs.
    struct Variant
    {
        QString name;
        std::function<void(IconButton*)> set;
    };
    const QList<Variant> variants = {
        {QStringLiteral("plain"), [](IconButton* b) { b->setIconSource(Symbol::homeButton); }},
        {QStringLiteral("tinted"), [&](IconButton* b) {
             b->setIconSource(Symbol::menu);
             b->setIconColor(settings.iconColor());
         }},
        {QStringLiteral("bg+border"), [&](IconButton* b) {
             b->setIconSource(Symbol::close);
             b->setBGColor(settings.titleButtonBGColor());
             b->setBGAlpha(0.8);
             b->setBorderColor(settings.titleBGColor());
             b->setPadding(12);
         }},
        {QStringLiteral("outline"), [](IconButton* b) {
             b->setIconSource(Symbol::play);
             b->setFilter(IconButton::getOutlineFilter());
             b->setFilterDown(IconButton::getWhiteGlowFilter());
             b->setIconColor(0x2F6DB5);
         }},
        {QStringLiteral("glow+pad"), [](IconButton* b) {
             b->setIconSource(Symbol::mapZoomIn);
             b->setPadding(8);
             // Follows setPadding(), so that the left side ends at 24 while the general value is
             // 8. In the reverse order the general padding would replace it.
             b->setPaddingLeft(24);
             b->setIconScale(0.75);
             b->setFilterDown(IconButton::getWhiteGlowFilter());
         }},
    };
    for (const double s : {1.0, 2.0}) {
        SnapshotApplication app(s);
        const int cell = int(90 * s), left = int(100 * s), top = int(30 * s);
        // The 4 has to match the number of entries in kStates, because the loops below run over
        // that list. At scale 1 the five variants give 100 + 4 * 90 = 460 by 30 + 5 * 90 = 480
        // pixels.
        app.resize(left + cell * 4, top + cell * int(variants.size()));
        for (int c = 0; c < kStates.size(); ++c)
            caption(&app, kStates[c], QRect(left + c * cell, 0, cell, top), s);
        for (int r = 0; r < variants.size(); ++r) {
            caption(&app, variants[r].name, QRect(int(8 * s), top + r * cell, left, cell), s);
            for (int c = 0; c < kStates.size(); ++c) {
                auto* button = new StateButton<IconButton>;
                // The application becomes the parent and deletes the button with itself at the end
                // of the scale's pass.
                button->setParent(&app);
                // The state is set before the variant is applied, so the setters already run on a
                // button in its final state.
                button->state = kStates[c];
                variants[r].set(button);
                // A button of 70 units sits 10 units inside its cell of 90, which leaves 20 units
                // between neighbours as room for glows and outlines.
                button->setGeometry(left + c * cell + int(10 * s), top + r * cell + int(10 * s), int(70 * s),
                                    int(70 * s));
            }
        }
        if (!shoot(out, QStringLiteral("iconbuttons@%1x.png").arg(int(s)), app))
            return false;
    }
    return true;
}

} // namespace Vantel::Tools::Snapshot
