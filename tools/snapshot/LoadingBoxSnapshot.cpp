// The loading box subject of the snapshot tool.

#include "Subjects.h"
#include "SnapshotSupport.h"

#include "Assets/AppSymbol.h"
#include "BL/CacheManager.h"
#include "BL/Event/CacheErrorEvent.h"
#include "BL/Event/CacheStatusEvent.h"
#include "Core/Components/Button.h"
#include "Viewer/Component/LoadingBox.h"
#include "Viewer/Skins/ButtonSkin.h"

#include <QDir>
#include <QVariant>

namespace Vantel::Tools::Snapshot {

namespace Components = Vantel::Core::Components;
using Vantel::Pagora::AppSymbol;

// The loading box over portrait and landscape applications: without header
// and status, with the header only, at each download step (the media step
// with counts and sizes), complete, and failed with its Retry button.
bool renderLoadingBoxes(const QDir& out)
{
    using Vantel::Pagora::BL::Event::CacheErrorEvent;
    using Vantel::Pagora::BL::Event::CacheStatusEvent;
    using Vantel::Pagora::Viewer::Component::LoadingBox;
    // One picture. The statuses are sent in list order once the box is shown, and the error, if
    // wanted, after them.
    struct Case
    {
        QString name;
        bool header;
        QList<CacheStatusEvent> statuses;
        bool error;
    };
    // The status arguments are the items done, the items in total, and the same pair in bytes:
    // 1572864 of 10485760 is 1.5 of 10 MB at 1024 * 1024 bytes each. The large case goes beyond
    // what a signed 32-bit number can hold (2147483647).
    const QList<Case> cases = {
        {QStringLiteral("empty"), false, {}, false},
        {QStringLiteral("header"), true, {}, false},
        {QStringLiteral("footer-only"), false, {CacheStatusEvent(CacheStatusEvent::CacheStatus_Settings)}, false},
        {QStringLiteral("settings"), true, {CacheStatusEvent(CacheStatusEvent::CacheStatus_Settings)}, false},
        {QStringLiteral("languages"), true, {CacheStatusEvent(CacheStatusEvent::CacheStatus_LanguageList)}, false},
        {QStringLiteral("content"), true, {CacheStatusEvent(CacheStatusEvent::CacheStatus_Content)}, false},
        {QStringLiteral("media"), true,
         {CacheStatusEvent(CacheStatusEvent::CacheStatus_MediaItems, 3, 12, 1572864, 10485760)}, false},
        {QStringLiteral("media-large"), true,
         {CacheStatusEvent(CacheStatusEvent::CacheStatus_MediaItems, 1187, 1204, 3.1e9, 3.3e9)}, false},
        {QStringLiteral("complete"), true, {CacheStatusEvent(CacheStatusEvent::CacheStatus_Complete)}, false},
        {QStringLiteral("error"), true,
         {CacheStatusEvent(CacheStatusEvent::CacheStatus_MediaItems, 3, 12, 1572864, 10485760)}, true},
        {QStringLiteral("error-settings"), true, {CacheStatusEvent(CacheStatusEvent::CacheStatus_Settings)}, true},
    };
    // The events are sent through this shared manager and not to the box, so the box has to exist
    // and be shown before they are dispatched.
    auto* manager = Vantel::Pagora::BL::CacheManager::instance();
    for (const double s : {1.0, 2.0}) {
        for (const auto& [orientation, units] : kBoxWindows) {
            for (const Case& c : cases) {
                SnapshotApplication app(s);
                app.resize(units * s);
                app.show();
                // Created without a parent, after the application is shown, and therefore deleted
                // by hand at the end of the pass.
                auto* box = new LoadingBox;
                // The retry button in the look the app gives every plain button.
                if (auto* retry = qobject_cast<Components::Button*>(box->skin()->part(QStringLiteral("btnRetry"))))
                    retry->setStyle(QStringLiteral("skinClass"), QVariant::fromValue(Components::SkinFactory(
                                                                     [] { return new Vantel::Pagora::Viewer::Skins::ButtonSkin; })));
                // Set before show(), so the box appears with its header from the start.
                if (c.header) {
                    box->setHeaderImage(AppSymbol::header);
                    box->setHeaderColor(0x1E1E1E);
                }
                box->show();
                // An empty list leaves the box as it was when shown, which is what the first two
                // cases picture.
                for (const CacheStatusEvent& status : c.statuses)
                    manager->dispatchEvent(status);
                // Sent after the statuses, so the failure meets a box that is already at a step,
                // such as 3 of 12 media items.
                if (c.error)
                    manager->dispatchEvent(CacheErrorEvent(CacheErrorEvent::CacheError_Content,
                                                           CacheErrorEvent::CONTENT_NOT_LOADED));
                settle();
                // The result is kept and not returned at once, because the box has to be removed
                // first, whether or not the picture was written.
                const bool saved =
                    save(out, QStringLiteral("loadingbox-%1-%2@%3x.png").arg(c.name, orientation).arg(int(s)),
                         app.grab().toImage());
                // Removes the box while its application still exists, and before the next case
                // sends events through the same manager; otherwise an old box could react to them.
                box->hide();
                delete box;
                if (!saved)
                    return false;
            }
        }
    }
    return true;
}

} // namespace Vantel::Tools::Snapshot
