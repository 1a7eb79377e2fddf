#pragma once

#include "Core/Components/Skin.h"

namespace Vantel::Pagora::App::Controls {

class WebControl;

// The look of WebControl. "open": the navigation bar at the bottom (back,
// next, browser); "closed": a line of text, the link to the address and a
// button that opens the web view again.
class WebControlSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    explicit WebControlSkin(QWidget* parent = nullptr);
    QStringList states() const override { return {QStringLiteral("closed"), QStringLiteral("open")}; }

protected:
    void attached() override;
    void applyState(const QString& state) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutParts();
    WebControl* host() const;

    QWidget* _Open;
    QWidget* _Closed;
};

} // namespace Vantel::Pagora::App::Controls
