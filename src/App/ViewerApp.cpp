/*
 * Sets the application-wide font to a list of families, so Qt falls back to Liberation Sans, then
 * DejaVu Sans.
 */
#include "ViewerApp.h"

#include <QApplication>
#include <QFont>

namespace Vantel::Pagora::App {

ViewerApp::ViewerApp(QWidget* parent)
    : ViewerAppBase(parent)
{
    QFont font = QApplication::font();
    font.setFamilies({FONT_FAMILY, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QApplication::setFont(font);
}

} // namespace Vantel::Pagora::App
