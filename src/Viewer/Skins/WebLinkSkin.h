#pragma once

#include "Core/Components/Skin.h"

class QLabel;

namespace Vantel::Pagora::Viewer::Controls {
class WebLink;
}

namespace Vantel::Pagora::Viewer::Skins {

// The look of Controls::WebLink: one part, the label "labelLink", that shows
// the host's webUrl as plain, underlined text in the setting fontColor at
// FONT_SIZE units, aligned by the host's textAlign, with the host's
// paddingTop and paddingBottom above and below. A long address wraps after
// its separators ("/", ".", "?", "&", "=", "-"). A press and release on the
// label calls the host's HandleLabelLinkClick().
class WebLinkSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    static constexpr double FONT_SIZE = 18;

    explicit WebLinkSkin(QWidget* parent = nullptr);
    ~WebLinkSkin() override;

    QLabel* labelLink() const { return _Label; }

    // The text the label shows for an address: the address with a break
    // chance after each separator.
    static QString displayText(const QString& address);
    static Qt::Alignment alignment(const std::optional<QString>& textAlign);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void attached() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Controls::WebLink* host() const;
    void refresh();
    int paddingTop() const;
    int paddingBottom() const;

    QLabel* _Label;
    bool _Pressed = false;
};

} // namespace Vantel::Pagora::Viewer::Skins
