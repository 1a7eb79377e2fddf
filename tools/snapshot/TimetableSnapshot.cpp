// The timetable subject of the snapshot tool: the demo school's regular
// timetable in a portrait and a landscape window, sorted by date, at scale
// factors 1 and 2, and a narrow one whose texts wrap and shrink.

#include "Subjects.h"
#include "SnapshotSupport.h"

#include "BL/CacheManager.h"
#include "BL/InMemoryCache.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Util/Data/TimetableType.h"
#include "Viewer/Controls/TimetableControl.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace Vantel::Tools::Snapshot {

namespace {

// The regular timetable of the demo school, as the cache keeps it.
Vantel::Core::Xml::XmlElement demoTimetable()
{
    QFile file(QDir(QStringLiteral(VANTEL_DEMO_CONTENT_DIR)).filePath(QStringLiteral("timetables.xml")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const auto all = Vantel::Core::Xml::XmlElement::parse(file.readAll());
    for (const auto& response : all.children(QStringLiteral("TimetableResponse")))
        if (response.attributeText(QStringLiteral("Type")) == QLatin1String("School.TimeTable"))
            return response.firstChild(QStringLiteral("Timetable")).copy();
    return {};
}

} // namespace

bool renderTimetables(const QDir& out)
{
    using Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;
    using Vantel::Pagora::Viewer::Controls::TimetableControl;
    const auto document = demoTimetable();
    if (document.isNull())
        return false;
    auto cache = std::make_shared<Vantel::Pagora::BL::InMemoryCache>();
    cache->saveXML(Vantel::Pagora::BL::CacheManager::KEY_TIMETABLE + QStringLiteral("School.TimeTable"), document);
    Vantel::Pagora::BL::CacheManager::instance()->initialize(cache, 103);
    const auto content = Content::fromXML(Vantel::Core::Xml::XmlElement::parse(QStringLiteral(
        "<ContentItem contentId=\"32\" parentId=\"30\" isActive=\"true\" position=\"1\">"
        "<Timetable type=\"School.TimeTable\" sortEnabled=\"true\"><FieldList>"
        "<Field name=\"datum\" text=\"Datum\" selected=\"true\" sort=\"asc\" priority=\"2\"/>"
        "<Field name=\"wochentag\" text=\"Tag\" selected=\"true\"/>"
        "<Field name=\"klasse\" text=\"Klasse\" selected=\"true\"/>"
        "<Field name=\"thema\" text=\"Thema der Unterrichtsstunde\" selected=\"true\"/>"
        "<Field name=\"raum\" text=\"Raum\" selected=\"true\"/>"
        "<Field name=\"lehrer\" text=\"Lehrer\" selected=\"true\"/>"
        "<Field name=\"stunde\" sort=\"asc\" priority=\"1\"/>"
        "</FieldList></Timetable></ContentItem>")));
    const QList<std::pair<QString, QSize>> windows = {
        {QStringLiteral("portrait"), QSize(412, 732)},
        {QStringLiteral("landscape"), QSize(732, 412)},
        {QStringLiteral("narrow"), QSize(260, 420)},
    };
    for (const double s : {1.0, 2.0}) {
        for (const auto& [name, units] : windows) {
            SnapshotApplication app(s);
            app.resize(units * s);
            auto* control = new TimetableControl(&app);
            control->setContent(content.get());
            // The narrow one as in the screensaver: the columns share the width.
            control->setIsScreensaver(name == QLatin1String("narrow"));
            control->setGeometry(app.rect());
            control->initializeControl();
            if (!shoot(out, QStringLiteral("timetable-%1@%2x.png").arg(name).arg(int(s)), app))
                return false;
        }
    }
    return true;
}

} // namespace Vantel::Tools::Snapshot
