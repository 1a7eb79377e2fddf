// The weather subject of the snapshot tool: the weather control in each of
// its states ("loading", "unavailable", "weather" by day and by night, a
// later forecast day) against an in-process stand-in content service.

#include "Subjects.h"
#include "SnapshotSupport.h"

#include "BL/Controller.h"
#include "BL/SettingManager.h"
#include "Core/Time/Clock.h"
#include "Core/Time/FrameClock.h"
#include "ServiceAccess/Service/DataService.h"
#include "ServiceAccess/Transfer/DeviceCredentials.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "StandIn/ContentFolder.h"
#include "StandIn/ContentStandIn.h"
#include "Viewer/Controls/WeatherControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <memory>

namespace Vantel::Tools::Snapshot {

namespace {

std::shared_ptr<Vantel::Pagora::ServiceAccess::Transfer::DeviceCredentials> demoSignIn()
{
    auto credentials = std::make_shared<Vantel::Pagora::ServiceAccess::Transfer::DeviceCredentials>();
    credentials->setApplicationKey(QStringLiteral("App"));
    credentials->setAppId(103);
    credentials->setRolePassword(QStringLiteral("demopass"));
    credentials->setOS(QStringLiteral("Linux"));
    credentials->setVersion(QStringLiteral("3.1.483 - 21.08.2019"));
    credentials->setDeviceIdentifier(QStringLiteral("snapshot"));
    return credentials;
}

// Runs frames and events until the control has left "loading" (or a few seconds passed).
void waitForAnswer(const Vantel::Pagora::Viewer::Controls::WeatherControl& control)
{
    // Measures real time. The clock the control sees stands still during a shot, so a limit taken
    // from it would never run out.
    QElapsedTimer timer;
    timer.start();
    // Either outcome ends the wait, an answer or "unavailable". After 5000 ms it ends as well,
    // without reporting anything, and the picture shows whatever state the control is in.
    while (!control.isInitialized() && !control.isUnavailable() && timer.elapsed() < 5000) {
        frames().step();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    settle();
}

} // namespace

bool renderWeather(const QDir& out)
{
    using Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;
    using Vantel::Pagora::Viewer::Controls::WeatherControl;
    QTemporaryDir folder;
    if (!folder.isValid()
        || !Vantel::Tools::StandIn::ContentFolder::copy(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), folder.path()))
        return false;
    Vantel::Tools::StandIn::ContentStandIn standIn(folder.path());
    if (!standIn.listen())
        return false;
    auto& settings = Vantel::Pagora::BL::SettingManager::instance();
    // The address is read after listen() has succeeded. It and the credentials must be set before
    // the first control asks for its weather.
    settings.setServiceWSDL(standIn.wsdlUrl());
    Vantel::Pagora::BL::Controller::instance()->setCredentials(demoSignIn());
    // One content serves all shots. The controls get a raw pointer to it, and it outlives them
    // because they go at the end of each round.
    const auto content = Content::fromXML(Vantel::Core::Xml::XmlElement::parse(QStringLiteral(
        "<ContentItem contentId=\"71\" parentId=\"70\" isActive=\"true\" position=\"1\">"
        "<Weather city=\"Wendelau\"/></ContentItem>")));
    // Both times fall on the same day in the local time zone, so the day and night pictures differ
    // by the hour alone.
    const auto noon = QDateTime(QDate(2026, 3, 2), QTime(12, 0)).toMSecsSinceEpoch();
    const auto night = QDateTime(QDate(2026, 3, 2), QTime(23, 0)).toMSecsSinceEpoch();
    struct Shot
    {
        QString name;
        Vantel::Tools::StandIn::Fault fault;
        qint64 now;
        // How many times the control is clicked to the right before the picture; 2 moves two
        // forecast pages on from the first.
        int pages;
        bool answer;
    };
    const QList<Shot> shots = {
        {QStringLiteral("loading"), Vantel::Tools::StandIn::Fault::none(), noon, 0, false},
        {QStringLiteral("unavailable"), Vantel::Tools::StandIn::Fault::errorResponse(QStringLiteral("ServiceError")),
         noon, 0, true},
        {QStringLiteral("weather-day"), Vantel::Tools::StandIn::Fault::none(), noon, 0, true},
        {QStringLiteral("weather-night"), Vantel::Tools::StandIn::Fault::none(), night, 0, true},
        {QStringLiteral("weather-last-day"), Vantel::Tools::StandIn::Fault::none(), noon, 2, true},
    };
    // From here on a failed picture no longer ends the run; it only turns the result false.
    bool written = true;
    for (const double s : {1.0, 2.0}) {
        for (const auto& [orientation, size] : kBoxWindows) {
            for (const Shot& shot : shots) {
                // A fresh clock for each shot, set before the control exists. Being declared
                // before the application, it also outlasts the control.
                Vantel::Core::Time::ManualClock clock(shot.now);
                Vantel::Core::Time::ScopedClock scope(clock);
                // Set on every shot, so the error of "unavailable" is replaced by none() before
                // "weather-day" asks.
                standIn.setFault(shot.fault);
                SnapshotApplication app(s);
                app.resize(size * s);
                // A child of the application, which deletes it at the end of the round.
                auto* control = new WeatherControl(&app);
                // Without a content it asks for nothing and stays "loading".
                if (shot.answer)
                    control->setContent(content.get());
                control->setGeometry(app.rect());
                control->initializeControl();
                app.show();
                settle();
                // The "loading" shot must skip this: without a content it never leaves that state
                // and would use up the full five seconds.
                if (shot.answer)
                    waitForAnswer(*control);
                // Paging comes after the wait, when the forecast has had time to arrive. With 0
                // pages the loop does nothing.
                for (int i = 0; i < shot.pages; ++i)
                    control->HandleClickRight();
                written = shoot(out, QStringLiteral("weather-%1-%2@%3x.png").arg(shot.name, orientation).arg(int(s)), app)
                    && written;
            }
        }
    }
    standIn.clearFaults();
    return written;
}

} // namespace Vantel::Tools::Snapshot
