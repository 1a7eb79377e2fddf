#pragma once

#include "App/DovovorezeWendelau.h"
#include "BL/CacheManager.h"
#include "BL/Controller.h"
#include "ServiceAccess/Service/DataService.h"
#include "StandIn/ContentStandIn.h"

#include <QSize>
#include <QStringList>
#include <QTest>
#include <memory>

namespace Vantel::Tests {

// The driving school's app window as a learner gets it, shown and active:
// against the stand-in, or against an address where nothing answers when
// there is none. `arguments` are the start's links ("pagora://..."). The
// account service is the build's unless `accountWsdl` names one (the
// stand-in account service's).
inline std::unique_ptr<Pagora::App::DovovorezeWendelau> openEdition(const Tools::StandIn::ContentStandIn* service,
                                                                     const QSize& size,
                                                                     const QStringList& arguments = {},
                                                                     const QString& accountWsdl = {})
{
    Pagora::App::DovovorezeWendelau::Overrides overrides;
    if (!accountWsdl.isEmpty())
        overrides.accountWsdl = accountWsdl;
    overrides.serviceWsdl = service ? service->wsdlUrl() : QStringLiteral("http://127.0.0.1:9/none?WSDL");
    if (service)
        overrides.imageServiceUrl = service->imageServiceUrl().toString();
    auto app = std::make_unique<Pagora::App::DovovorezeWendelau>();
    app->setOverrides(overrides);
    app->resize(size);
    app->onApplicationInvoke(arguments);
    app->show();
    if (!QTest::qWaitForWindowExposed(app.get()))
        return nullptr;
    app->activateWindow();
    return app;
}

// No download is running and no request group waits.
inline bool downloadSettled()
{
    return !Pagora::BL::CacheManager::instance()->isLoading()
        && !Pagora::BL::Controller::instance()->hasPendingRequests();
}

// Drops the service-side single instances, so that the next app starts afresh.
inline void dropServiceInstances()
{
    Pagora::BL::CacheManager::resetInstance();
    Pagora::BL::Controller::resetInstance();
    Pagora::ServiceAccess::Service::DataService::resetInstance();
}

} // namespace Vantel::Tests
