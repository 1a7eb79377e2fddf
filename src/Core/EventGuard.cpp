/*
 * Counts and logs the exceptions that the guard catches, and sends every event the application
 * delivers through that guard.
 */
#include "EventGuard.h"
#include "Core/Logging/Categories.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <atomic>

namespace Vantel::Core {

namespace {
std::atomic<int> g_caught{0};
}

int EventGuard::caughtCount() noexcept
{
    return g_caught.load();
}

void EventGuard::trace(const char* where, const char* what) noexcept
{
    // Counted before logging is tried, so an error whose log line itself throws still shows in
    // caughtCount().
    ++g_caught;
    try {
        qCWarning(lcCore).noquote() << QString::fromUtf8(where ? where : "?") + QStringLiteral(": ")
                + QString::fromUtf8(what ? what : "");
    } catch (...) {
    }
}

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

GuardedApplication::~GuardedApplication()
{
    qDeleteAll(findChildren<QNetworkAccessManager*>(Qt::FindDirectChildrenOnly));
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    // Stays false when a handler throws: the caller then sees an unhandled event.
    bool handled = false;
    EventGuard::run("GuardedApplication::notify", [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace Vantel::Core
