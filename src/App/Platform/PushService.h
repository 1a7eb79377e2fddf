#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace Vantel::Pagora::App::Platform {

// One message of the push service as it reaches the app.
struct PushNotification
{
    QString text;
    // The message's additional data (keys "title", "contentId", "isTLF");
    // none when the message carries none.
    std::optional<QVariantMap> additionalData;
    // The app was in the foreground when the message came.
    bool foreground = false;
};

// The device's extension of the outside push service. A desktop has none
// (DesktopPushService: not supported); a phone build puts its provider's
// extension behind this interface; tests use a fake of their own.
class IPushService : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isSupported() const = 0;
    // The user allows push messages for the app.
    virtual bool areNotificationsAvailable() const = 0;
    // Processing waits for the user's privacy consent until it is given.
    virtual void setRequiresUserPrivacyConsent(bool value) = 0;
    // The extension's own behaviour: automatic registration, alerts while
    // the app is in front, its own logging.
    virtual void setOptions(bool autoRegister, bool foregroundAlerts, bool logging) = 0;
    // Sets the extension up for the app id of the push service; false when
    // that fails.
    virtual bool initialize(const QString& appId) = 0;
    virtual void registerForPushNotifications() = 0;
    virtual void provideUserConsent(bool consent) = 0;
    virtual void sendTag(const QString& key, const QString& value) = 0;

Q_SIGNALS:
    // The push service's user id and the device's push token; may come more
    // than once, first without a token.
    void idsAvailable(const QString& userId, const std::optional<QString>& pushToken);
    void notificationReceived(const Vantel::Pagora::App::Platform::PushNotification& notification);
};

// The desktop: no push service.
class DesktopPushService final : public IPushService
{
    Q_OBJECT
public:
    using IPushService::IPushService;
    bool isSupported() const override { return false; }
    bool areNotificationsAvailable() const override { return false; }
    void setRequiresUserPrivacyConsent(bool) override {}
    void setOptions(bool, bool, bool) override {}
    bool initialize(const QString&) override { return false; }
    void registerForPushNotifications() override {}
    void provideUserConsent(bool) override {}
    void sendTag(const QString&, const QString&) override {}
};

} // namespace Vantel::Pagora::App::Platform

Q_DECLARE_METATYPE(Vantel::Pagora::App::Platform::PushNotification)
