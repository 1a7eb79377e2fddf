#pragma once

#include "Skin.h"

class QLabel;

namespace Vantel::Core::Components {

// The framework's own look of a plain Button, used until the app registers
// its skin: a light rounded box with the label in dark text. Part
// "labelDisplay"; states "up", "over", "down", "disabled".
class PlainButtonSkin : public Skin
{
    Q_OBJECT
public:
    explicit PlainButtonSkin(QWidget* parent = nullptr);

    QStringList states() const override;

protected:
    void applyState(const QString& state) override;
    void attached() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateLabel();

    QLabel* _Label;
};

} // namespace Vantel::Core::Components
