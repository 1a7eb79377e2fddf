#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QEvent;

namespace Vantel::Core::Components {
class Skin;
}

namespace Vantel::Pagora::Viewer::Controls {

// The skin part in which a wrapper (ControlWrapper, JunctionWrapper) shows
// what it wraps. It follows the part across skins, with the wrapper as the
// part's event filter, moves the shown widget into it and keeps that widget
// fitted to it.
class WrapperGroup final
{
public:
    WrapperGroup(QWidget* wrapper, QString partName);

    // The part of the current skin; null without one.
    QWidget* widget() const { return _Group; }

    // Follows the part of the skin just attached to the wrapper. True the
    // first time only: the wrapper makes its children then (and places them
    // again on every later skin).
    bool attach(Core::Components::Skin* skin);
    // When both exist: moves `shown` into the group, fits it with `fit`,
    // shows it and lets the wrapper be measured again.
    void place(QWidget* shown, const std::function<void()>& fit);
    // For the wrapper's event filter: a resize of the group fits the shown
    // widget again, a layout request of the group (the shown widget's size
    // hint changed) lets the wrapper be measured again.
    void filter(const QObject* watched, const QEvent* event, const std::function<void()>& fit);

private:
    QWidget* _Wrapper;
    QString _PartName;
    QPointer<QWidget> _Group;
    bool _ChildrenCreated = false;
};

} // namespace Vantel::Pagora::Viewer::Controls
