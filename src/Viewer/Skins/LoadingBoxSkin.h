#pragma once

#include <QStringList>

#include "Core/Components/Skin.h"

#include <QPointer>

class QGraphicsOpacityEffect;
class QLabel;

namespace Vantel::Core::Components {
class Button;
}

namespace Vantel::Pagora::Viewer::Component {
class LoadingBox;
}

namespace Vantel::Pagora::Viewer::Skins {

class LoadingAnimation;
class SymbolDisplay;

// The look of Component::LoadingBox. Parts: "backdrop" (covers the whole box
// in the box's modalFill and takes the pointer while the box is modal) and
// "grpLoading" (everything else, laid out in units over the whole box and
// drawn at the viewer scale factor). Inside grpLoading: "grpHeader" at the
// top (headerHeight high, in headerFill, with the header picture
// "imgHeader" fitted into it), shown with showHeader; "loadingMovie", the
// turning ring, verticalCenterCircle units below the vertical centre, shown
// (and turning) unless showRetry: a box that shows an error loads nothing;
// "grpFooter" along the bottom, shown with showFooter, holding "lblStatus"
// (the status line, wrapped when long onto at most STATUS_MAX_LINES lines,
// the last ending in an ellipsis when it needs more), "lblPercentage"
// (percentageStr),
// the progress bar "barTrack" with its fill "barFill" (percentageWidth wide,
// 1 unit inside the track) and "grpSize" ("1.5 MB / 10.0 MB"), shown with
// hasSize; and "btnRetry", a plain button labelled retryText (drawn with the
// application's button skin), shown with showRetry, between the ring and
// the footer. Its press calls the box's retry(). Texts are plain text.
//
// States "normal", "disabled" (the whole skin at half opacity), "closed"
// and "disabledAndClosed" (as "normal" and "disabled").
//
// Colours come from the settings in force when the skin is made: texts and
// the ring in fontColor, the bar's frame in fontColor at 40 %, its track in
// boxColor and its fill in titleBGColor.
class LoadingBoxSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    explicit LoadingBoxSkin(QWidget* parent = nullptr);
    ~LoadingBoxSkin() override;

    QStringList states() const override;

    // Lays the parts out for the size of grpLoading and the viewer scale factor.
    void layoutContent();

    // Unscaled sizes of the drawing.
    static constexpr double CIRCLE_SIZE = 72;
    static constexpr double PADDING = 12;
    static constexpr double STATUS_FONT_SIZE = 18;
    // The status wraps onto at most this many lines.
    static constexpr int STATUS_MAX_LINES = 3;
    static constexpr double SIZE_FONT_SIZE = 15;
    static constexpr double BAR_HEIGHT = 8;
    static constexpr double RETRY_WIDTH = 180;
    static constexpr double RETRY_HEIGHT = 60;
    static constexpr double RETRY_FONT_SIZE = 24;
    static constexpr double GAP = 16;

protected:
    void applyState(const QString& state) override;
    void attached() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Component::LoadingBox* host() const;
    void refresh();
    void onFieldChanged(const QString& name);

    QWidget* _Backdrop;
    QWidget* _GroupLoading;
    QWidget* _GroupHeader;
    SymbolDisplay* _HeaderImage;
    LoadingAnimation* _LoadingMovie;
    QWidget* _GroupFooter;
    QLabel* _LabelStatus;
    QLabel* _LabelPercentage;
    QWidget* _BarTrack;
    QWidget* _BarFill;
    QWidget* _GroupSize;
    QLabel* _LabelLoadedSize;
    QLabel* _LabelSizeSeparator;
    QLabel* _LabelTotalSize;
    Core::Components::Button* _ButtonRetry;
    QGraphicsOpacityEffect* _Opacity;
    bool _LayingOut = false;
    // What the last layout was made of: a status event that changes none of
    // it (the same texts, size and scale) costs no layout.
    QStringList _LaidOutFrom;
};

} // namespace Vantel::Pagora::Viewer::Skins
