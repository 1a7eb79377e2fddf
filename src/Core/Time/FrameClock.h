#pragma once

#include <QMetaMethod>
#include <QObject>
#include <QPointer>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <vector>

namespace Vantel::Core::Time {

// The frame clock: the beat on which deferred calls, frame listeners and
// "in N seconds" checks run. The app uses a TimerFrameClock at about 60 Hz;
// tests install a ManualFrameClock and step it by hand.
class FrameClock : public QObject
{
    Q_OBJECT
public:
    ~FrameClock() override;

    // The clock in force; a TimerFrameClock is made on first use unless a
    // clock was installed.
    static FrameClock& instance();
    // Installs a clock (not owned); nullptr goes back to the default clock.
    // Calls pending on the clock that is replaced are dropped.
    static void install(FrameClock* clock);

    // Runs the function on the next frame. With a context, the call is dropped
    // when the context is destroyed first. The call runs guarded.
    void callNextFrame(std::function<void()> function, QObject* context = nullptr);

    // Frames that have run so far.
    quint64 frameCount() const { return _FrameCount; }
    int pendingCount() const { return int(_Pending.size()); }

Q_SIGNALS:
    // Raised at the start of every frame, before the deferred calls run.
    void frame();

protected:
    FrameClock() = default;
    // Runs one frame: the frame signal, then every call queued before it.
    void tick();
    // A call was queued; a timer clock makes sure it is running.
    virtual void wake() {}
    void connectNotify(const QMetaMethod& signal) override;

private:
    struct PendingCall
    {
        std::function<void()> function;
        QPointer<QObject> context;
        bool hasContext;
    };
    std::vector<PendingCall> _Pending;
    quint64 _FrameCount = 0;
};

class TimerFrameClock final : public FrameClock
{
    Q_OBJECT
public:
    explicit TimerFrameClock(int intervalMs = 16);

protected:
    void wake() override;

private:
    int _IntervalMs;
    QTimer _Timer;
    // Since the last frame; invalid before the first.
    QElapsedTimer _SinceBeat;
};

class ManualFrameClock final : public FrameClock
{
    Q_OBJECT
public:
    ManualFrameClock() = default;
    // Runs the given number of frames.
    void step(int frames = 1);
};

} // namespace Vantel::Core::Time
