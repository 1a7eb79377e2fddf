#include "DovovorezViewerApp.h"

#include "Viewer/Views/ViewContainer.h"

#include <QPalette>

namespace Vantel::Pagora::App::DiduzizuvOdiBase {

DovovorezViewerApp::DovovorezViewerApp(QWidget* parent)
    : ViewerApp(parent)
{
    // The application's background is black.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
}

void DovovorezViewerApp::onViewContainerCreationComplete()
{
    // No remembered login: the default app.
    Viewer::ViewerBuildParameters parameters = buildParameters();
    parameters._AppId = _DefaultAppId;
    setBuildParameters(parameters);
    initializeData();
}

void DovovorezViewerApp::initializeFailed()
{
    ViewerApp::initializeFailed();
    // A failed first load is not left blank: the root page, as far as the
    // cache has one. A failed refresh behind a page leaves the learner where
    // they are.
    if (_ViewContainer && !_ViewContainer->hasView())
        _ViewContainer->navigateToContent(NaN);
}

} // namespace Vantel::Pagora::App::DiduzizuvOdiBase
