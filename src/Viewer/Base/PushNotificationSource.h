#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace Vantel::Pagora::Viewer::Base {

// Where push messages reach the viewer: the app layer's push extension
// raises them, a test raises them by hand. A message that arrives while the
// app is in front is a foreground message, one that opened or reached the
// app in the background a background message; `data` is the message's
// additional key-value payload (keys "contentId", "isTLF").
class IPushNotificationSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void foregroundNotification(const QString& title, const QString& text, const QVariantMap& data);
    void backgroundNotification(const QString& title, const QString& text, const QVariantMap& data);
};

} // namespace Vantel::Pagora::Viewer::Base
