// The wrappers subject of the snapshot tool: the boxes of list and tile
// pages, the junction add button and the status lamp.

#include "Subjects.h"
#include "SnapshotSupport.h"

#include "BL/SettingManager.h"
#include "Viewer/Component/StatusIndicator.h"
#include "Viewer/Controls/ControlWrapper.h"
#include "Viewer/Controls/JunctionWrapper.h"

#include <QDir>
#include <functional>
#include <memory>
#include <vector>

namespace Vantel::Tools::Snapshot {

namespace {

// A box that shows the state it is told.
class StateControlWrapper final : public Vantel::Pagora::Viewer::Controls::ControlWrapper
{
public:
    StateControlWrapper(Vantel::Pagora::Viewer::Controls::Control* control, QString state)
        : ControlWrapper(control), _State(std::move(state))
    {
    }
    // The box's own rule: "over" and "down" only with the pressed look.
    QString getCurrentSkinState() const override
    {
        if (!allowTransition() && (_State == QLatin1String("over") || _State == QLatin1String("down")))
            return QStringLiteral("up");
        return _State;
    }

private:
    QString _State;
};

} // namespace

// Boxes in the four states (all with the pressed look allowed, so that
// "over" and "down" show): the settings' box, a control's own colour and
// opacity, a black control box, the settings white at 77 %; then junction
// wrappers around a boxed and a bare control; then the lamp in its four
// states at two sizes.
bool renderWrappers(const QDir& out)
{
    namespace Controls = Vantel::Pagora::Viewer::Controls;
    using Vantel::Pagora::Viewer::Component::StatusIndicator;
    auto& settings = Vantel::Pagora::BL::SettingManager::instance();
    struct Row
    {
        QString name;
        QList<std::pair<QString, QString>> settings;
        std::function<void(Controls::Control*)> set;
    };
    const QList<Row> rows = {
        {QStringLiteral("settings"), {}, [](Controls::Control* c) { c->setAllowTransition(true); }},
        {QStringLiteral("control #2F6DB5 0.6"), {}, [](Controls::Control* c) {
             c->setAllowTransition(true);
             c->setBackgroundColor(0x2F6DB5);
             c->setBackgroundAlpha(0.6);
         }},
        {QStringLiteral("control black"), {}, [](Controls::Control* c) {
             c->setAllowTransition(true);
             c->setBackgroundColor(0);
         }},
        {QStringLiteral("white 77%"),
         {{QStringLiteral("boxColor"), QStringLiteral("0xFFFFFF")}, {QStringLiteral("boxAlpha"), QStringLiteral("77")}},
         [](Controls::Control* c) { c->setAllowTransition(true); }},
        {QStringLiteral("no transition"), {}, [](Controls::Control*) {}},
    };
    for (const double s : {1.0, 2.0}) {
        SnapshotApplication app(s);
        const int left = int(150 * s), top = int(30 * s), cellW = int(200 * s), cellH = int(80 * s);
        const int junctionTop = top + cellH * int(rows.size());
        const int lampTop = junctionTop + int(30 * s) + cellH;
        app.resize(left + cellW * 4, lampTop + int(90 * s));
        std::vector<std::unique_ptr<Controls::Control>> controls; // the page's part: owns the controls
        for (int c = 0; c < kStates.size(); ++c)
            caption(&app, kStates[c], QRect(left + c * cellW, 0, cellW, top), s);
        for (int r = 0; r < rows.size(); ++r) {
            if (!rows[r].settings.isEmpty())
                settings.loadFromXML(settingsDocument(rows[r].settings));
            caption(&app, rows[r].name, QRect(int(8 * s), top + r * cellH, left, cellH), s);
            for (int c = 0; c < kStates.size(); ++c) {
                auto* control = controls.emplace_back(new WrapperSampleControl(QStringLiteral("Fahrstunden"), s)).get();
                rows[r].set(control);
                auto* box = new StateControlWrapper(control, kStates[c]);
                box->setParent(&app);
                box->setEnabled(kStates[c] != QLatin1String("disabled"));
                box->setGeometry(left + c * cellW + int(6 * s), top + r * cellH + int(6 * s), cellW - int(12 * s),
                                 cellH - int(12 * s));
            }
            if (!rows[r].settings.isEmpty())
                settings.clean();
        }
        caption(&app, QStringLiteral("junction: boxed, bare, boxed 2x1"), QRect(int(8 * s), junctionTop, cellW * 3, int(30 * s)), s);
        for (int c = 0; c < 3; ++c) {
            auto* control = controls.emplace_back(new WrapperSampleControl(QStringLiteral("Theorie"), s)).get();
            control->setAllowWrapperBox(c != 1);
            auto* junction = new Controls::JunctionWrapper(control, &app);
            const int w = c == 2 ? cellW * 2 - int(12 * s) : cellW - int(12 * s);
            junction->setGeometry(left + c * cellW + int(6 * s), junctionTop + int(30 * s) + int(6 * s), w,
                                  cellH - int(12 * s));
        }
        caption(&app, QStringLiteral("lamp: none, undefined, closed, open (1x and 3x its size)"), QRect(int(8 * s), lampTop, cellW * 3, int(30 * s)), s);
        const QList<double> statuses = {Vantel::NaN, StatusIndicator::STATUS_UNDEFINED,
                                        StatusIndicator::STATUS_CLOSED, StatusIndicator::STATUS_OPEN};
        for (int c = 0; c < statuses.size(); ++c) {
            for (int big = 0; big < 2; ++big) {
                auto* lamp = new StatusIndicator(&app);
                lamp->setStatus(statuses[c]);
                const QSize size = big ? lamp->sizeHint() * 3 : lamp->sizeHint();
                lamp->setGeometry(left + c * cellW + int(20 * s) + big * int(40 * s), lampTop + int(35 * s),
                                  size.width(), size.height());
            }
        }
        const bool saved = shoot(out, QStringLiteral("wrappers@%1x.png").arg(int(s)), app);
        // The boxes hand their controls back when the application's children go.
        for (auto* child : app.findChildren<Controls::ControlWrapper*>(QString(), Qt::FindDirectChildrenOnly))
            delete child;
        for (auto* child : app.findChildren<Controls::JunctionWrapper*>(QString(), Qt::FindDirectChildrenOnly))
            delete child;
        if (!saved)
            return false;
    }
    return true;
}

} // namespace Vantel::Tools::Snapshot
