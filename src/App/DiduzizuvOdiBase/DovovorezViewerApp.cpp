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
    _AppId = _DefaultAppId;
    initializeData();
}

void DovovorezViewerApp::initializeFailed()
{
    ViewerApp::initializeFailed();
    if (_ViewContainer)
        _ViewContainer->navigateToContent(NaN);
}

} // namespace Vantel::Pagora::App::DiduzizuvOdiBase
