#pragma once

#include "FixedPictureButton.h"

namespace Vantel::Pagora::Viewer::Component {

// The language button of the alternative title bar: an icon button whose
// picture is a flag (Assets::Symbol::getFlag), drawn flagWidth by
// flagHeight units large (36 by 36 at first). Without a flag picture its
// skin shows the button's label (the language key) in its place. Its skin is
// TitleBarLanguageButtonSkin (set on the instance when it is made).
class TitleBarLanguageButton : public FixedPictureButton
{
    Q_OBJECT
    Q_PROPERTY(double flagWidth READ flagWidth WRITE setFlagWidth NOTIFY flagWidthChanged)
    Q_PROPERTY(double flagHeight READ flagHeight WRITE setFlagHeight NOTIFY flagHeightChanged)
public:
    static constexpr double DEFAULT_FLAG_SIZE = DEFAULT_PICTURE_SIZE;

    explicit TitleBarLanguageButton(QWidget* parent = nullptr);

    double flagWidth() const { return pictureWidth(); }
    void setFlagWidth(double units);
    double flagHeight() const { return pictureHeight(); }
    void setFlagHeight(double units);

Q_SIGNALS:
    void flagWidthChanged();
    void flagHeightChanged();

protected:
    Core::Components::Skin* createDefaultSkin() override;
};

} // namespace Vantel::Pagora::Viewer::Component
