#pragma once

#include "Core/Components/Skin.h"

#include <QColor>
#include <QImage>

namespace Vantel::Pagora::Viewer::Skins {

// The look of Component::StatusIndicator. States "notDisplayed" (the start:
// nothing is drawn), "undefined", "closed" and "open"; the last three are
// the group displayStates(). In a display state the skin shows one ellipse
// (the part "ellipse", made on first use and shared by the three states)
// filling the skin, in the state's colour, with an inner bevel: a highlight
// towards the top left and a shadow towards the bottom right.
class StatusIndicatorSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    // The unscaled side of the lamp that the indicator asks for.
    static constexpr double LAMP_SIZE = 16;
    // The bevel, in proportion to the lamp so that it looks alike at every
    // size: its distance and the radius of each of its two blur passes as
    // parts of the lamp's smaller side, and the factor that turns the
    // fall-off of the softened shape into highlight and shadow. The light
    // comes from 45 degrees, the top left.
    static constexpr double BEVEL_DISTANCE = 0.125;
    static constexpr double BEVEL_BLUR = 0.0625;
    static constexpr double BEVEL_STRENGTH = 2;

    // The colours of one display state, 0xRRGGBB.
    struct Look
    {
        quint32 fill = 0;
        quint32 highlight = 0;
        quint32 shadow = 0;
    };

    explicit StatusIndicatorSkin(QWidget* parent = nullptr);

    QStringList states() const override;
    static QStringList displayStates();
    // The colours of a display state; all 0 for any other state.
    static Look lookOf(const QString& state);

protected:
    void applyState(const QString& state) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintEllipse();
    // The lamp of the current state at the ellipse's size.
    QImage lamp() const;

    QWidget* _Ellipse = nullptr;
    mutable QImage _Lamp;
    mutable QString _LampState;
};

} // namespace Vantel::Pagora::Viewer::Skins
