#pragma once

#include <QColor>
#include <QMetaObject>
#include <QPixmap>
#include <QWidget>

namespace Vantel::Pagora::Viewer::Skins {

// The loading animation: the embedded picture Assets::Symbol::loadingMovie
// (a ring of dots) drawn as large as fits the element, turned on the frame
// clock by one dot (30 degrees) every FRAMES_PER_STEP frames while the
// element is visible. Transparent for the pointer.
class LoadingAnimation : public QWidget
{
    Q_OBJECT
public:
    static constexpr int FRAMES_PER_STEP = 5;
    static constexpr double STEP_DEGREES = 30;

    explicit LoadingAnimation(QWidget* parent = nullptr);
    ~LoadingAnimation() override;

    // An invalid colour: the picture's own colour.
    const QColor& tint() const { return _Tint; }
    void setTint(const QColor& tint);
    // The current turn in degrees, clockwise, 0 to 330.
    double angle() const { return _Angle; }
    bool isTurning() const { return bool(_FrameConnection); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onFrame();
    void stopTurning();

    QColor _Tint;
    double _Angle = 0;
    int _Frames = 0;
    QPixmap _Picture;
    QMetaObject::Connection _FrameConnection;
};

} // namespace Vantel::Pagora::Viewer::Skins
