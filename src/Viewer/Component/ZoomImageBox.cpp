/*
 * Shows one picture in a pop-up that covers the application and follows its size. Show() opens the
 * box, watches the application for resizes and asks the cache manager for the picture, whose
 * answer reaches onPicture() through a callback. A request number ties each answer to the latest
 * question. onClose() undoes the opening, after which the same box can be shown again with its
 * skin and loaded picture kept.
 */
#include "ZoomImageBox.h"

#include "BL/CacheManager.h"
#include "BL/SettingManager.h"
#include "Core/Components/FailsafeImage.h"
#include "Core/Components/PopUpManager.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Components/ZoomView.h"
#include "Core/Logging/Categories.h"
#include "ZoomImageSkin.h"

#include <QKeyEvent>

namespace Vantel::Pagora::Viewer::Component {

using Core::Components::FailsafeImage;
using Core::Components::PopUpManager;
using Core::Components::VantelApplication;

ZoomImageBox::ZoomImageBox(QWidget* parent)
    : SkinnableComponent(parent)
{
    setObjectName(QStringLiteral("zoomImageBox"));
    // Lets the box take the keyboard focus, which keyPressEvent needs to see the closing keys.
    setFocusPolicy(Qt::StrongFocus);
    hide();
}

ZoomImageBox::~ZoomImageBox()
{
    if (_Stage)
        _Stage->removeEventFilter(this);
}

Core::Components::Skin* ZoomImageBox::createDefaultSkin()
{
    return new ZoomImageSkin;
}

FailsafeImage* ZoomImageBox::imagePart()
{
    if (!_ChildrenCreated)
        return nullptr;
    Core::Components::Skin* s = skin();
    return s ? qobject_cast<FailsafeImage*>(s->part(QStringLiteral("image"))) : nullptr;
}

void ZoomImageBox::Show(const ServiceImageData& imageData)
{
    _ImageData = imageData;
    _Closed = false;
    VantelApplication* application = VantelApplication::instance();
    // After onClose() the stage is null, so the next Show() installs the filter again; a second
    // Show() while open leaves it in place.
    if (_Stage != application) {
        if (_Stage)
            _Stage->removeEventFilter(this);
        _Stage = application;
        application->installEventFilter(this);
    }
    PopUpManager::addPopUp(this, application, false);
    if (!_ChildrenCreated) {
        // Set before the picture is asked for, because imagePart() returns null until then and the
        // answer would be dropped.
        _ChildrenCreated = true;
        skin();
        sizeToStage();
        askForPicture();
    } else {
        sizeToStage();
        // Another picture than the one loaded: asked for again.
        if (!ServiceImageData::equals(_AskedData, _ImageData))
            askForPicture();
    }
    invalidateSkinState();
    setFocus(Qt::PopupFocusReason);
}

void ZoomImageBox::onClose()
{
    // A second call does nothing, so closed() is raised once for each opening.
    if (_Closed)
        return;
    PopUpManager::removePopUp(this);
    if (_Stage)
        _Stage->removeEventFilter(this);
    _Stage = nullptr;
    _Closed = true;
    invalidateSkinState();
    // Raised last, when the box is already off the stage and marked closed, so a listener may call
    // Show() again.
    Q_EMIT closed();
}

QString ZoomImageBox::getCurrentSkinState() const
{
    if (_Closed)
        return isEnabled() ? QStringLiteral("closed") : QStringLiteral("disabledAndClosed");
    return isEnabled() ? QStringLiteral("normal") : QStringLiteral("disabled");
}

void ZoomImageBox::sizeToStage()
{
    if (_Stage)
        PopUpManager::coverWidget(this, _Stage);
    if (auto* s = qobject_cast<ZoomImageSkin*>(skin()))
        s->scaleGroup()->setProperty("scale", Core::Components::ZoomView::applicationScale());
}

void ZoomImageBox::askForPicture()
{
    // Data and number are stored before the call, so even an answer given during it passes the
    // test in onPicture().
    _AskedData = _ImageData;
    const quint64 request = ++_Request;
    BL::CacheManager::instance()->getImageURL(
        _ImageData, [this, request](const ImageResult& result) { onPicture(request, result); }, this);
}

void ZoomImageBox::onPicture(quint64 request, const ImageResult& result)
{
    // Drops late answers: if picture A was request 1 and picture B is request 2, the answer to 1
    // no longer matches and cannot replace B. Closing does not change the number, so an answer
    // after that still fills the image for the next opening.
    if (request != _Request || !_AskedData)
        return;
    FailsafeImage* image = imagePart();
    if (!image)
        return;
    // The answer is either the picture itself, an address to load it from, or neither.
    if (const auto* bitmap = std::get_if<QImage>(&result)) {
        image->setSource(QVariant::fromValue(*bitmap));
    } else if (const auto* address = std::get_if<QString>(&result)) {
        image->setSource(*address);
    } else {
        // Not in the cache: the image service's picture of the same data.
        image->setSource(BL::SettingManager::instance().getImageURLOnline(*_AskedData));
    }
    qCDebug(lcImages).noquote() << QStringLiteral("ZoomImageBox::Show: ") + image->source().toString();
}

bool ZoomImageBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _Stage && event->type() == QEvent::Resize && !_Closed)
        sizeToStage();
    // The resize is only observed; the base class decides whether the event goes on to the
    // application.
    return SkinnableComponent::eventFilter(watched, event);
}

void ZoomImageBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        onClose();
        // Accepting the key keeps it from going on to the parent widget.
        event->accept();
        return;
    }
    SkinnableComponent::keyPressEvent(event);
}

} // namespace Vantel::Pagora::Viewer::Component
