#pragma once

class QWidget;

namespace Vantel::Core::Components {

class PopUpLayer;

// Places overlays on the pop-up layer above the content of a window (see
// PopUpLayer). A pop-up is shown when added and handed back, hidden and
// without a parent, when removed; whoever made it owns it then. A pop-up
// destroyed while on the layer simply leaves it.
class PopUpManager final
{
public:
    PopUpManager() = delete;

    // Puts the pop-up on the layer of the window of `parent` (made on first
    // use), above the pop-ups already there. With `modal`, the layer's own
    // modal overlay blocks and dims everything beneath. A pop-up already on a
    // layer moves to the top of the new one. Fails with "PopUpManager: no
    // parent" when `parent` or `popUp` is null.
    static void addPopUp(QWidget* popUp, QWidget* parent, bool modal = false);
    // Takes the pop-up off its layer; nothing when it is on none.
    static void removePopUp(QWidget* popUp);
    // Centres the pop-up on its layer, now and when the window resizes.
    static void centrePopUp(QWidget* popUp);
    // Lays the pop-up exactly over `target`: target's area in the coordinates
    // of the pop-up's parent (the layer), from the top left without a parent.
    // Nothing when `target` or `popUp` is null.
    static void coverWidget(QWidget* popUp, const QWidget* target);

    // The layer of the window that `widget` is in; null when it has none yet.
    static PopUpLayer* layerOf(const QWidget* widget);
    // The layer a pop-up is on; null when it is on none.
    static PopUpLayer* layerHolding(const QWidget* popUp);
};

} // namespace Vantel::Core::Components
