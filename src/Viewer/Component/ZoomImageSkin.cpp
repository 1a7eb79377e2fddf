#include "ZoomImageSkin.h"

#include "Assets/Symbol.h"
#include "Core/Components/FailsafeImage.h"
#include "Core/Components/ViewerScale.h"
#include "Core/Components/ZoomView.h"
#include "TitleBarButton.h"
#include "ZoomImageBox.h"

#include <QPainter>

namespace Vantel::Pagora::Viewer::Component {

using Core::Components::FailsafeImage;
using Core::Components::ViewerScale;
using Core::Components::ZoomView;

ZoomImageSkin::ZoomImageSkin(QWidget* parent)
    : Skin(parent)
    , _ScaleGroup(new QWidget(this))
    , _ZoomView(new ZoomView(_ScaleGroup))
    , _Image(new FailsafeImage)
    , _Close(new TitleBarButton(this))
{
    _ScaleGroup->setObjectName(QStringLiteral("scaleGroup"));
    _ZoomView->setObjectName(QStringLiteral("zoomView"));
    _Image->setObjectName(QStringLiteral("image"));
    _Image->setAttribute(Qt::WA_TransparentForMouseEvents);
    _Image->setSmooth(true);
    _Image->setSmoothingQuality(QStringLiteral("high"));
    _ZoomView->setChild(_Image);
    _Close->setObjectName(QStringLiteral("btnClose"));
    _Close->setIconSource(Assets::Symbol::close);
    _Close->setFocusPolicy(Qt::NoFocus);
    connect(_Close, &TitleBarButton::clicked, this, [this] {
        if (auto* box = qobject_cast<ZoomImageBox*>(hostComponent()))
            box->onClose();
    });
    registerPart(QStringLiteral("scaleGroup"), _ScaleGroup);
    registerPart(QStringLiteral("zoomView"), _ZoomView);
    registerPart(QStringLiteral("image"), _Image);
    registerPart(QStringLiteral("btnClose"), _Close);
}

QStringList ZoomImageSkin::states() const
{
    return { QStringLiteral("normal"), QStringLiteral("disabled"), QStringLiteral("closed"),
             QStringLiteral("disabledAndClosed") };
}

void ZoomImageSkin::attached()
{
    layoutParts();
}

void ZoomImageSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    layoutParts();
}

void ZoomImageSkin::layoutParts()
{
    _ScaleGroup->setGeometry(rect());
    const int side = ViewerScale::scaled(BUTTON_SIZE);
    _Close->setGeometry(width() - side, 0, side, side);
    _Close->raise();
}

void ZoomImageSkin::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(BACKGROUND_COLOR));
}

} // namespace Vantel::Pagora::Viewer::Component
