#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace Vantel::Pagora::Viewer {

namespace Base {
class IPushNotificationSource;
}

class ViewerBase;

// Shows the push messages of one viewer: a message that arrives in the
// background as a page (the cached content it names, else a text page), one
// that arrives in front as a box whose More shows the page. Until the viewer
// has shown its first page a message waits, trying again every
// RETRY_DELAY_MS.
//
// The messages of the source, the waiting and the More button go through the
// viewer's showForegroundPushNotification() and
// showBackgroundPushNotification(), which the app layer may override; the
// viewer's own versions come here.
class PushDisplay : public QObject
{
    Q_OBJECT
public:
    // Wait before a message is tried again while the viewer is not ready.
    static constexpr int RETRY_DELAY_MS = 10000;

    explicit PushDisplay(ViewerBase& viewer);

    // The source of messages; not owned, none for no source.
    void setSource(Base::IPushNotificationSource* source);

    void showBackground(const std::optional<QString>& title, const std::optional<QString>& message,
                        const std::optional<QVariantMap>& data);
    void showForeground(const std::optional<QString>& title, const std::optional<QString>& message,
                        const std::optional<QVariantMap>& data);

private:
    bool isViewerReady() const;
    // Whether a message is shown now: never without a title and a text;
    // before the first page `again` is called a while later instead, as
    // often as it takes.
    bool isDueNow(const std::optional<QString>& title, const std::optional<QString>& message,
                  const std::function<void()>& again);

    ViewerBase& _Viewer;
    QPointer<Base::IPushNotificationSource> _Source;
};

} // namespace Vantel::Pagora::Viewer
