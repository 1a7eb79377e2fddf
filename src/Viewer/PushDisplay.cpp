/*
 * Turns push messages into pages or boxes in the viewer. A message from the source goes to the
 * viewer's show methods, whose own versions lead back into this class, where isDueNow() drops it,
 * puts it off or lets it through. The foreground path ends in a box whose More button sends the
 * same title, text and data down the background path. That path picks a parent page, then opens
 * either cached content or a text page built on the spot.
 */
#include "PushDisplay.h"

#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "Core/EventGuard.h"
#include "Core/Logging/Categories.h"
#include "Core/Time/Deferred.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Viewer/Base/PushNotificationSource.h"
#include "Viewer/Component/LoadingBox.h"
#include "Viewer/Component/MessageBox.h"
#include "Viewer/ViewerBase.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"

#include <cmath>

namespace Vantel::Pagora::Viewer {

using BL::AppStringTableManager;
using BL::CacheManager;
using Component::MessageBox;
using Core::Xml::XmlElement;
using Content = ViewerBase::Content;
using ContentPtr = ViewerBase::ContentPtr;

namespace {

QString titleText()
{
    return AppStringTableManager::Instance()->GetString(QStringLiteral("PushNotification_Title"));
}

} // namespace

PushDisplay::PushDisplay(ViewerBase& viewer)
    : _Viewer(viewer)
{
}

void PushDisplay::setSource(Base::IPushNotificationSource* source)
{
    // Cutting the old connections first also keeps a source that is set twice from delivering its
    // messages twice. The QPointer turns null by itself when the source is destroyed.
    if (_Source)
        disconnect(_Source, nullptr, this, nullptr);
    _Source = source;
    if (!source)
        return;
    connect(source, &Base::IPushNotificationSource::foregroundNotification, this,
            Core::EventGuard::wrap("ViewerBase::showForegroundPushNotification",
                                   [this](const QString& title, const QString& message, const QVariantMap& data) {
                                       _Viewer.showForegroundPushNotification(title, message, data);
                                   }));
    connect(source, &Base::IPushNotificationSource::backgroundNotification, this,
            Core::EventGuard::wrap("ViewerBase::showBackgroundPushNotification",
                                   [this](const QString& title, const QString& message, const QVariantMap& data) {
                                       _Viewer.showBackgroundPushNotification(title, message, data);
                                   }));
}

bool PushDisplay::isViewerReady() const
{
    const Views::ViewContainer* container = _Viewer.viewContainer();
    return container && container->isCreationComplete() && _Viewer.firstInitializeComplete();
}

bool PushDisplay::isDueNow(const std::optional<QString>& title, const std::optional<QString>& message,
                           const std::function<void()>& again)
{
    // An incomplete message is dropped for good; only a complete one is tried again.
    if (!title || title->isEmpty() || !message || message->isEmpty())
        return false;
    if (isViewerReady())
        return true;
    // 10000 ms become 10.0 seconds. `again` re-enters through the viewer, so readiness is tested
    // afresh.
    Core::Time::Deferred::callInXSeconds(RETRY_DELAY_MS / 1000.0, again, this);
    return false;
}

void PushDisplay::showBackground(const std::optional<QString>& title, const std::optional<QString>& message,
                                 const std::optional<QVariantMap>& data)
{
    // The lambda captures copies, since the retry runs long after the caller's arguments may be
    // gone.
    if (!isDueNow(title, message, [this, title, message, data] {
            _Viewer.showBackgroundPushNotification(title, message, data);
        }))
        return;
    Views::ViewContainer* container = _Viewer.viewContainer();
    CacheManager* manager = CacheManager::instance();
    double parentId = NaN;
    // The new page hangs under the page on show if that has a positive id, else under the root
    // page: with page 40 open, the parent is 40.
    if (const ContentPtr& shown = container->content(); shown && shown->contentId() > 0)
        parentId = shown->contentId();
    else if (manager->hasRootPage())
        parentId = manager->getRootPageId();
    if (std::isnan(parentId)) {
        qCDebug(lcViewer).noquote()
            << "ViewerBase::showBackgroundPushNotification: nothing cached, the message is dropped";
        return;
    }
    double contentId = -1;
    bool isTLF = false;
    if (data) {
        if (data->contains(QStringLiteral("contentId"))) {
            bool ok = false;
            const double value = data->value(QStringLiteral("contentId")).toDouble(&ok);
            // A value that is not a number becomes NaN, which fails the > 0 test below just as the
            // default -1 does; both lead to the text page.
            contentId = ok ? value : NaN;
        }
        // Compared as text, so a boolean true and the string "TRUE" both count, while 1 or a
        // missing entry does not.
        isTLF = data->value(QStringLiteral("isTLF")).toString().toLower() == QStringLiteral("true");
    }
    const double languageId = AppStringTableManager::Instance()->currentLanguageId();
    if (contentId > 0 && manager->hasContent(contentId, languageId)) {
        if (const ContentPtr content = manager->getContent(contentId, languageId)) {
            // The parent is set on a clone, so that the object got from the manager keeps its own.
            ContentPtr copy(content->clone().release());
            copy->setParentId(parentId);
            container->showContent(copy);
            return;
        }
    }
    XmlElement element = XmlElement::create(QStringLiteral("Text"));
    element.setAttribute(QStringLiteral("label"), titleText());
    element.setAttribute(QStringLiteral("header"), *title);
    element.setAttribute(QStringLiteral("text"), *message);
    element.setAttribute(QStringLiteral("isTLF"), isTLF ? QStringLiteral("true") : QStringLiteral("false"));
    auto page = std::make_shared<Content>();
    page->setData(element);
    page->setParentId(parentId);
    // One object serves as both the page frame and the control within it.
    container->navigateToTemp(page, page);
}

void PushDisplay::showForeground(const std::optional<QString>& title, const std::optional<QString>& message,
                                 const std::optional<QVariantMap>& data)
{
    if (!isDueNow(title, message, [this, title, message, data] {
            _Viewer.showForegroundPushNotification(title, message, data);
        }))
        return;
    auto* box = new MessageBox;
    connect(box, &MessageBox::moreClick, this,
            Core::EventGuard::wrap("ViewerBase::onPushMore", [this, title, message, data] {
                _Viewer.showBackgroundPushNotification(title, message, data);
            }));
    // The box gets only the title; the message text appears once More opens the page.
    box->show(*title, titleText());
    box->addMore();
    box->addClose();
}

} // namespace Vantel::Pagora::Viewer
