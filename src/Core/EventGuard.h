#pragma once

#include <QApplication>
#include <exception>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Vantel::Core {

// Keeps exceptions from crossing the event loop. Every deferred call, timer
// tick and network completion of ours runs through run(); an error is traced
// with the place it came from and the loop goes on with the next event.
class EventGuard
{
public:
    template <class F>
    static bool run(const char* where, F&& f) noexcept
    {
        try {
            std::forward<F>(f)();
            return true;
        } catch (const std::exception& e) {
            trace(where, e.what());
        } catch (...) {
            trace(where, "unknown exception");
        }
        return false;
    }

    // Wraps a callable so that each call of it runs guarded; use it for
    // QObject::connect and QTimer::singleShot targets. Like a connection, the
    // callable gets as many of the signal's leading arguments as it takes.
    template <class F>
    static auto wrap(const char* where, F f)
    {
        return [where, f = std::move(f)](auto&&... args) mutable {
            auto all = std::forward_as_tuple(args...);
            run(where, [&] { callFitting<sizeof...(args)>(f, all); });
        };
    }

    // Number of errors caught since start; tests read it.
    static int caughtCount() noexcept;

private:
    template <class F, class Tuple, class Seq>
    struct PrefixInvocable;
    template <class F, class Tuple, std::size_t... I>
    struct PrefixInvocable<F, Tuple, std::index_sequence<I...>>
        : std::is_invocable<F&, std::tuple_element_t<I, Tuple>...>
    {
    };

    template <std::size_t N, class F, class Tuple>
    static void callFitting(F& f, Tuple& args)
    {
        if constexpr (PrefixInvocable<F, Tuple, std::make_index_sequence<N>>::value) {
            [&]<std::size_t... I>(std::index_sequence<I...>) { f(std::get<I>(args)...); }(std::make_index_sequence<N>());
        } else {
            static_assert(N > 0, "EventGuard::wrap: the callable takes none of the arguments");
            callFitting<N - 1>(f, args);
        }
    }

    static void trace(const char* where, const char* what) noexcept;
};

// The QApplication of every build: its notify() is the last guard, for
// errors thrown from event handlers and from slots of queued connections.
//
// The network managers that the application owns (the ones shared by the
// downloads and the pictures) go first when it goes: each runs a thread of its
// own that delivers events through the application, and left to the base
// class they would go after it is taken down.
class GuardedApplication : public QApplication
{
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);
    ~GuardedApplication() override;
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace Vantel::Core
