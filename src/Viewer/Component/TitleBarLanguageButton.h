#pragma once

#include "IconButton.h"

namespace Vantel::Pagora::Viewer::Component {

// The language button of the alternative title bar: an icon button whose
// picture is a flag (Assets::Symbol::getFlag), drawn flagWidth by
// flagHeight units large (36 by 36 at first). Without a flag picture its
// skin shows the button's label (the language key) in its place. Its skin is
// TitleBarLanguageButtonSkin (set on the instance when it is made).
class TitleBarLanguageButton : public IconButton
{
    Q_OBJECT
    Q_PROPERTY(double flagWidth READ flagWidth WRITE setFlagWidth NOTIFY flagWidthChanged)
    Q_PROPERTY(double flagHeight READ flagHeight WRITE setFlagHeight NOTIFY flagHeightChanged)
public:
    static constexpr double DEFAULT_FLAG_SIZE = 36;

    explicit TitleBarLanguageButton(QWidget* parent = nullptr);

    double flagWidth() const { return _FlagWidth; }
    void setFlagWidth(double units);
    double flagHeight() const { return _FlagHeight; }
    void setFlagHeight(double units);

    QSize sizeHint() const override;

Q_SIGNALS:
    void flagWidthChanged();
    void flagHeightChanged();

protected:
    Core::Components::Skin* createDefaultSkin() override;

private:
    double _FlagWidth = DEFAULT_FLAG_SIZE;
    double _FlagHeight = DEFAULT_FLAG_SIZE;
};

} // namespace Vantel::Pagora::Viewer::Component
