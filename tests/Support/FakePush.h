#pragma once

// Fakes of the push seams for tests: the push service of the app layer and
// the viewer's source of push messages, both driven by hand.

#include "App/Platform/PushService.h"
#include "Viewer/Base/PushNotificationSource.h"

#include <QStringList>
#include <optional>

namespace Vantel::Pagora::App::Platform {

// For tests: records the calls in order ("consentRequired", "options",
// "initialize <id>", "register", "consent", "tag <key>=<value>") and
// delivers ids and messages by hand.
class FakePushService final : public IPushService
{
    Q_OBJECT
public:
    using IPushService::IPushService;

    bool supported = true;
    bool available = true;
    bool initializeSucceeds = true;
    QStringList calls;

    bool isSupported() const override { return supported; }
    bool areNotificationsAvailable() const override { return available; }
    void setRequiresUserPrivacyConsent(bool value) override
    {
        calls << (value ? QStringLiteral("consentRequired") : QStringLiteral("consentNotRequired"));
    }
    void setOptions(bool autoRegister, bool foregroundAlerts, bool logging) override
    {
        calls << QStringLiteral("options %1 %2 %3").arg(int(autoRegister)).arg(int(foregroundAlerts)).arg(int(logging));
    }
    bool initialize(const QString& appId) override
    {
        calls << QStringLiteral("initialize ") + appId;
        return initializeSucceeds;
    }
    void registerForPushNotifications() override { calls << QStringLiteral("register"); }
    void provideUserConsent(bool consent) override
    {
        calls << (consent ? QStringLiteral("consent") : QStringLiteral("noConsent"));
    }
    void sendTag(const QString& key, const QString& value) override
    {
        calls << QStringLiteral("tag %1=%2").arg(key, value);
    }

    void deliverIds(const QString& userId, const std::optional<QString>& token) { Q_EMIT idsAvailable(userId, token); }
    void deliver(const PushNotification& notification) { Q_EMIT notificationReceived(notification); }
};

} // namespace Vantel::Pagora::App::Platform

namespace Vantel::Pagora::Viewer::Base {

// For tests: messages delivered by hand.
class FakePushNotificationSource final : public IPushNotificationSource
{
    Q_OBJECT
public:
    using IPushNotificationSource::IPushNotificationSource;

    void deliverForeground(const QString& title, const QString& text, const QVariantMap& data = {})
    {
        Q_EMIT foregroundNotification(title, text, data);
    }
    void deliverBackground(const QString& title, const QString& text, const QVariantMap& data = {})
    {
        Q_EMIT backgroundNotification(title, text, data);
    }
};

} // namespace Vantel::Pagora::Viewer::Base
