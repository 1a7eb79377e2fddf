#pragma once

#include "Core/Components/LabelHeights.h"

#include "Core/Components/Skin.h"

#include <QLabel>

namespace Vantel::Pagora::Viewer::Component {
class TextComponent;
}
namespace Vantel::Pagora::Viewer::Controls {
class WebLink;
}

namespace Vantel::Pagora::Viewer::Skins {

// The look of TextControl: a column with the header label ("lblHeader", bold,
// larger), the text component ("textComponent") and the web link
// ("webLink", a Controls::WebLink without a content event handler, so that a
// touch opens its address), one of the states "none", "header", "text", "link",
// "headerAndText" showing which of them stand in the column. The column has a
// padding on all sides; in "none" the skin has no height.
class TextControlSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    static constexpr double Padding = 10;
    static constexpr double Gap = 6;
    static constexpr double HeaderFontSize = 20;

    explicit TextControlSkin(QWidget* parent = nullptr);

    QStringList states() const override;

    QLabel* lblHeader() const { return _Header; }
    Component::TextComponent* textComponent() const { return _TextComponent; }
    Controls::WebLink* webLink() const { return _Link; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void attached() override;
    void applyState(const QString& state) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Which parts the state shows.
    struct Column
    {
        bool header = false;
        bool text = false;
        bool link = false;
    };
    static Column columnOf(const QString& state);
    // The state the host asks for now (also before a pending re-evaluation).
    QString hostState() const;
    int columnHeight(const Column& column, int width) const;
    void layOut();
    void updateFromHost();

    QLabel* _Header;
    Core::Components::LabelHeights _HeaderHeights;
    Component::TextComponent* _TextComponent;
    Controls::WebLink* _Link;
    int _Padding;
    int _Gap;
};

} // namespace Vantel::Pagora::Viewer::Skins
