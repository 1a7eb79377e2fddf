#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace Vantel::Core::Components {

// An effect that plays on a target element over a duration, stepped on the
// frame clock (about 16.7 ms a frame), so that tests step it by hand.
// Subclasses set the target's properties for each step. effectEnd() is
// raised when a play ends, also when it is stopped or replaced by a new play.
class Effect : public QObject
{
    Q_OBJECT
public:
    explicit Effect(double durationMs, QObject* parent = nullptr);

    QWidget* target() const { return _Target; }
    void setTarget(QWidget* target);
    double duration() const { return _Duration; }
    void setDuration(double durationMs);
    bool isPlaying() const { return _Playing; }

    // Plays from the target's current values; without a target nothing plays.
    void play();
    // Jumps to the end values and ends the play.
    void end();

Q_SIGNALS:
    void effectEnd();

protected:
    // Called once when a play starts, then with progress 0 < t <= 1 each frame.
    virtual void start(QWidget* target) = 0;
    virtual void step(QWidget* target, double progress) = 0;

private:
    void onFrame(quint64 play);

    QPointer<QWidget> _Target;
    double _Duration;
    bool _Playing = false;
    int _Frame = 0;
    int _Frames = 1;
    quint64 _Play = 0;
};

using EffectPtr = std::shared_ptr<Effect>;

} // namespace Vantel::Core::Components
