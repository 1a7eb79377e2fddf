#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

namespace Vantel::Pagora::BL::Event {
class CacheErrorEvent;
class CacheStatusEvent;
class TransferFaultEvent;
}
namespace Vantel::Pagora::Viewer::Base {
class RepeatingTimer;
}
namespace Vantel::Pagora::Viewer::Component {
class MessageBox;
}

namespace Vantel::Pagora::Viewer {

class ViewerBase;

// The viewer's session with the content service: the sign-in with the
// build's or the user's credentials, the choice between the pages of the
// device cache and a download, following the download to its end, the
// refresh timer, and the dialogs of refused or undelivered request groups.
//
// It works for one viewer and through it: the pages are shown, the loading
// box is removed and the hooks are called on the viewer, so that the app
// layer's overrides take part (a subclass's retryRequest(), cancelRequest(),
// refreshCache(), initializeFailed(), ...). The viewer forwards its
// operations of the same names here.
class ViewerSession : public QObject
{
    Q_OBJECT
public:
    // Sent as the application key of every sign-in.
    static inline const QString APPLICATIONKEY = QStringLiteral("App");
    // The settings' defaults of the two refresh intervals, in minutes.
    static constexpr double DEFAULT_REFRESH_INTERVAL_MINUTES = 60;
    static constexpr double DEFAULT_RETRY_REFRESH_INTERVAL_MINUTES = 5;
    // The shortest refresh interval taken from the settings, in minutes;
    // shorter ones (fractions of a minute) are raised to it.
    static constexpr double MIN_REFRESH_INTERVAL_MINUTES = 1;

    explicit ViewerSession(ViewerBase& viewer);
    ~ViewerSession() override;

    // The cache key of a sign-in: "id" + app id or "ident" + the
    // percent-encoded identifier, then "Role" + the SHA-256 of the password.
    static QString cacheKey(double appId, const std::optional<QString>& appIdentifier,
                            const std::optional<QString>& rolePassword);

    // --- Sign-in ---

    // Starts over: settings and strings back to the build's, then the
    // sign-in with the build's credentials or the login page.
    void initializeData();
    // Fails with "Invalid params!" without an app id (NaN) and identifier (none).
    void initializeLogin(double appId, const std::optional<QString>& appIdentifier,
                         const std::optional<QString>& rolePassword);
    // The cache reset, then initializeData().
    void logoff();

    // --- Cache or download ---

    // Loads the cached settings, language list and string table; true when
    // they and a root page are there.
    bool loadCache();
    void refreshCache(bool silent);
    void onCacheStatusChanged(const BL::Event::CacheStatusEvent& event);
    void onCacheError(const BL::Event::CacheErrorEvent& event);
    // A completed download was not usable; its error goes out on the next frame.
    bool isContentErrorPending() const { return _ContentErrorPending; }

    // --- Refresh timer ---

    // Makes and starts the timer; once, at the first page of the run.
    void startCacheRefreshTimer();
    // Null before the first page.
    Base::RepeatingTimer* cacheRefreshTimer() const;
    // The intervals in force, in milliseconds: the settings' values, bounded.
    static double refreshIntervalMs();
    static double retryRefreshIntervalMs();
    void onCacheRefreshTimer();

    // --- Refused and undelivered request groups ---

    void onTransferFault(const BL::Event::TransferFaultEvent& event);
    // Asks whether to send the held group again.
    void retryRequest();
    // Gives the held group up and starts over when nothing is on screen.
    void cancelRequest();

private:
    void followCacheManager();
    void unfollowCacheManager();
    void startOverAfterRefusal();

    ViewerBase& _Viewer;
    bool _ContentErrorPending = false;
    QMetaObject::Connection _CacheStatusConnection;
    QMetaObject::Connection _CacheErrorConnection;
    QPointer<Base::RepeatingTimer> _CacheRefreshTimer;
    // The dialogs that must not stack: the refresh question, the refusal
    // message and the retry question.
    QPointer<Component::MessageBox> _RefreshQuestion;
    QPointer<Component::MessageBox> _RefusalMessage;
    QPointer<Component::MessageBox> _RetryQuestion;
};

} // namespace Vantel::Pagora::Viewer
