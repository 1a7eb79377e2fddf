#pragma once

#include "Core/Components/Button.h"
#include "Util/Data/ServiceImageData.h"
#include "Core/Utils/Values.h"

#include <limits>
#include <optional>

namespace Vantel::Pagora::Viewer::Component {

// The large link button of menu pages: a main text, a second text, a short
// info text and an optional picture of the image service, drawn as a row of
// a list (Skins::MenuButtonListSkin) or, for the layout style "metro", as a
// tile (Skins::MenuButtonMetroSkin). It only carries the data: the content
// control that shows it handles clicked() and navigates. It keeps the plain
// button's four states; neither skin uses the plain button's label.
//
// text, text2, info and iconData are observable fields: a write that changes
// the value raises propertyChange with the field's name ("text", "text2",
// "info", "iconData"); pictures compare by ServiceImageData::equals. The
// texts are shown as plain text.
//
// The style is a plain property ("style"; layoutStyle() in C++, since
// QWidget::style() takes the plain name). "metro" puts on the tile skin and
// lets the button take the whole height its container offers (percentHeight
// 100, vertical size policy Expanding); any other text puts on the row skin,
// whose height is measured (heightForWidth). Writing the current style does
// nothing. The skin is set on the instance through the style "skinClass".
class MenuButton : public Core::Components::Button
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY propertyChange)
    Q_PROPERTY(QString text2 READ text2 WRITE setText2 NOTIFY propertyChange)
    Q_PROPERTY(QString info READ info WRITE setInfo NOTIFY propertyChange)
    Q_PROPERTY(QString style READ layoutStyle WRITE setLayoutStyle)
    Q_PROPERTY(double percentHeight READ percentHeight)
public:
    using ServiceImageData = Util::Data::ServiceImageData;

    explicit MenuButton(QWidget* parent = nullptr);
    ~MenuButton() override;

    const QString& text() const { return _Text; }
    void setText(const QString& value);
    // Shown on the second screen of the tile and below the text of the row.
    const QString& text2() const { return _Text2; }
    void setText2(const QString& value);
    const QString& info() const { return _Info; }
    void setInfo(const QString& value);
    // The picture; none at first.
    const std::optional<ServiceImageData>& iconData() const { return _IconData; }
    void setIconData(const std::optional<ServiceImageData>& value);

    // "any" (LayoutStyle::ANY) at first.
    const QString& layoutStyle() const { return _Style; }
    void setLayoutStyle(const QString& value);
    // 100 with the tile skin, NaN (no percentage, the measured height) otherwise.
    double percentHeight() const;

    // The skin's measurement.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void propertyChange(const QString& name);

protected:
    Core::Components::Skin* createDefaultSkin() override;

private:
    bool isMetro() const;
    void applyStyle();
    Core::Components::Skin* measuringSkin() const;

    QString _Text;
    QString _Text2;
    QString _Info;
    std::optional<ServiceImageData> _IconData;
    QString _Style;
};

} // namespace Vantel::Pagora::Viewer::Component
