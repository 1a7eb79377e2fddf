#pragma once

#include "ViewerAppBase.h"

namespace Vantel::Pagora::App {

// The class of the app build from which the editions derive. It uses the
// font family Arial in a regular and a bold face; where the system has no
// Arial, fontconfig gives its metric twin (Liberation Sans, installed with
// the app's packages).
class ViewerApp : public ViewerAppBase
{
    Q_OBJECT
public:
    static inline const QString FONT_FAMILY = QStringLiteral("Arial");

    explicit ViewerApp(QWidget* parent = nullptr);
};

} // namespace Vantel::Pagora::App
