#pragma once

#include "Core/Components/Skin.h"

class QLabel;
class QScrollArea;

namespace Vantel::Pagora::Viewer::Controls {
class ImageControl;
}

namespace Vantel::Pagora::Viewer::Component {

class IconButton;
class MapDisplayDataInfo;
class StatusIndicator;

// The look of MapDisplayDataInfo. Parts: "grpModal" (a dimmed layer over the
// whole component; a tap on it closes the card), "grpContent" (the card,
// centred above the layer, at most CARD_WIDTH units wide), "btnClose" (the
// close button on the card) and "lstContent" (the card's scrolling list: the
// icon picture, the title, the description, the distance, a spacer and the
// status lamp; a tap on it opens the linked content). The icon, description,
// distance and status show only while their flags are true. The modal layer
// and the card take every press, so a tap on either never reaches what lies
// below the card's component.
class MapDisplayDataInfoSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    static constexpr double CARD_WIDTH = 420;
    static constexpr double ICON_SIZE = 64;

    explicit MapDisplayDataInfoSkin(QWidget* parent = nullptr);

    QWidget* modal() const { return _Modal; }
    QWidget* card() const { return _Card; }
    IconButton* closeButton() const { return _Close; }
    QWidget* contentList() const { return _List; }
    QLabel* titleLabel() const { return _Title; }
    QLabel* descriptionLabel() const { return _Description; }
    QLabel* distanceLabel() const { return _Distance; }
    StatusIndicator* statusIndicator() const { return _Status; }
    Controls::ImageControl* iconImage() const { return _Icon; }

protected:
    void attached() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    MapDisplayDataInfo* host() const;
    void updateContent();
    void layoutParts();

    QWidget* _Modal;
    QWidget* _Card;
    IconButton* _Close;
    QScrollArea* _Scroller;
    QWidget* _List;
    Controls::ImageControl* _Icon;
    QLabel* _Title;
    QLabel* _Description;
    QLabel* _Distance;
    QWidget* _Spacer;
    StatusIndicator* _Status;
};

} // namespace Vantel::Pagora::Viewer::Component
