// The view container subject of the snapshot tool.

#include "Subjects.h"
#include "SnapshotSupport.h"

#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/InMemoryCache.h"
#include "BL/SettingManager.h"
#include "Core/Time/Clock.h"
#include "Core/Time/FrameClock.h"
#include "Viewer/Component/MessageBox.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"

#include <QCoreApplication>
#include <QDir>
#include <memory>

namespace Vantel::Tools::Snapshot {

using Vantel::Pagora::Viewer::Component::MessageBox;

// The view container in the app's window: a root page, a sub-page with its
// back button, the same sub-page under a message box, a background picture
// behind a page and the screensaver over a page, portrait and landscape, at
// 1x and 2x.
bool renderViewContainer(const QDir& out)
{
    using Vantel::Pagora::BL::CacheManager;
    using Vantel::Pagora::BL::InMemoryCache;
    using Vantel::Pagora::Viewer::Views::ViewContainer;
    // Documents from memory, pictures drawn on the spot.
    class ContainerCache final : public BadgeCache
    {
    public:
        // The three overrides forward to this store, so a document put in with saveXML comes back
        // from loadXML under the same key; the rest stays as BadgeCache has it.
        InMemoryCache documents;
        void initialize(const QString& key) override { documents.initialize(key); }
        void saveXML(const QString& key, const Vantel::Core::Xml::XmlElement& xml) override { documents.saveXML(key, xml); }
        Vantel::Core::Xml::XmlElement loadXML(const QString& key) const override { return documents.loadXML(key); }
    };
    // The cases fetch items from this tree by contentId: 1 is a root page, 3 hangs below it
    // through parentId 1, and 31 and 32 are what page 3 shows. The screensaver, 9, has parentId
    // -1, so it belongs to no page and is fetched by its own id.
    const char* tree = R"(<Contents>
<ContentItem contentId="1" parentId="-1" position="0"><Page label="Fahrschule Muster" style="list"/></ContentItem>
<ContentItem contentId="2" parentId="1" position="1"><Text header="Willkommen" text="Schön, dass Sie da sind. Hier finden Sie alles zu Ihrer Ausbildung."/></ContentItem>
<ContentItem contentId="3" parentId="1" position="2"><Page label="Theorie" text="Lektionen"/></ContentItem>
<ContentItem contentId="4" parentId="1" position="3"><Page label="Praxis" text="Fahrstunden"/></ContentItem>
<ContentItem contentId="31" parentId="3" position="1"><Text header="Lektion 1" text="Persönliche Voraussetzungen, Risikofaktor Mensch, rechtliche Rahmenbedingungen."/></ContentItem>
<ContentItem contentId="32" parentId="3" position="2"><Text header="Lektion 2" text="Straßenverkehrssystem und seine Nutzung."/></ContentItem>
<ContentItem contentId="9" parentId="-1" position="1"><Screensaver label="Bildschirmschoner" startTime="1000"/></ContentItem>
</Contents>)";
    struct Case
    {
        QString name;
        double page;
        bool messageBox;
        bool background;
        bool screensaver;
    };
    const QList<Case> cases = {
        {QStringLiteral("root"), 1, false, false, false},
        {QStringLiteral("subpage"), 3, false, false, false},
        {QStringLiteral("messagebox"), 3, true, false, false},
        {QStringLiteral("background"), 3, false, true, false},
        {QStringLiteral("screensaver"), 3, false, true, true},
    };
    // Loads a document in both cases, with an empty list of pairs when there is no background, so
    // a case without a picture also states its settings.
    auto applySettings = [](bool background) {
        QList<std::pair<QString, QString>> pairs;
        if (background)
            pairs = {{QStringLiteral("viewBGImage"), QStringLiteral("id=301")},
                     {QStringLiteral("viewLandscapeBGImage"), QStringLiteral("id=302")}};
        Vantel::Pagora::BL::SettingManager::instance().loadFromXML(settingsDocument(pairs));
    };
    // "Now" moves only when told, so the screensaver comes up without waiting.
    Vantel::Core::Time::ManualClock now(1'000'000);
    // Declared after the clock it uses and therefore destroyed before it. Both live outside the
    // loops, so the time a screensaver case adds carries on into the following cases.
    Vantel::Core::Time::ScopedClock scope(now);
    const auto cache = std::make_shared<ContainerCache>();
    // The tree must be stored before the cases ask for content. It holds umlauts as UTF-8 bytes,
    // hence fromUtf8.
    cache->saveXML(QStringLiteral("Content.1"), Vantel::Core::Xml::XmlElement::parse(QString::fromUtf8(tree)));
    CacheManager::instance()->initialize(cache, 103);
    Vantel::Pagora::BL::AppStringTableManager::Instance()->setCurrentLanguageId(1);
    bool ok = true;
    for (const double s : {1.0, 2.0}) {
        for (const auto& [orientation, units] : kPhoneWindows) {
            for (const Case& c : cases) {
                // The settings come first, so they are in place when the container is built and
                // given its page.
                applySettings(c.background);
                SnapshotApplication app(s);
                app.resize(int(units.width() * s), int(units.height() * s));
                auto* container = new ViewContainer(&app);
                container->setGeometry(app.rect());
                container->setContent(CacheManager::instance()->getContent(c.page, 1));
                app.show();
                settle();
                MessageBox* box = nullptr;
                if (c.messageBox) {
                    // The box gets no parent here, so deleting the application would not remove
                    // it; it is deleted by hand below.
                    box = new MessageBox;
                    box->show(QStringLiteral("Die Inhalte wurden aktualisiert."), QStringLiteral("Aktualisierung"));
                    box->addOk();
                    settle();
                }
                if (c.screensaver) {
                    container->setScreensaver(CacheManager::instance()->getContent(9, 1));
                    // The check takes the time, then finds it idle long enough.
                    for (int i = 0; i < 30 && !container->screensaverView(); ++i) {
                        // The clock moves before the frame, so that whatever runs in the frame
                        // already sees the new time.
                        now.advance(200);
                        frames().step();
                        QCoreApplication::processEvents();
                    }
                    settle();
                }
                // save stands to the left of &&, so it runs even after an earlier picture failed;
                // one failure makes the result false but the remaining pictures are still written.
                ok = save(out, QStringLiteral("viewcontainer-%1-%2@%3x.png").arg(c.name, orientation).arg(int(s)),
                          app.grab().toImage()) && ok;
                if (box) {
                    box->hide();
                    delete box;
                }
                // Deleted while the application object still exists, rather than left to its
                // destructor as a child.
                delete container;
            }
        }
    }
    // The settings are shared by the whole process and the last case loaded the background keys,
    // so a document without them is loaded before returning.
    applySettings(false);
    return ok;
}

} // namespace Vantel::Tools::Snapshot
