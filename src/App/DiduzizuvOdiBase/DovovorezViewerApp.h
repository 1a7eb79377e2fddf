#pragma once

#include "App/ViewerApp.h"

namespace Vantel::Pagora::App::DiduzizuvOdiBase {

// The application class of the driving-school edition. Before the content
// app starts it would sign the learner in to the school's account service
// and choose the school's app; that sign-in belongs to the account layer,
// which is not part of this build yet, so the edition always starts its
// default app, as it does on a device without a remembered login.
class DovovorezViewerApp : public ViewerApp
{
    Q_OBJECT
public:
    explicit DovovorezViewerApp(QWidget* parent = nullptr);

    double defaultAppId() const { return _DefaultAppId; }

protected:
    void onViewContainerCreationComplete() override;
    // After a load failure the cached root page is shown when there is one.
    void initializeFailed() override;

    double _DefaultAppId = NaN;
};

} // namespace Vantel::Pagora::App::DiduzizuvOdiBase
