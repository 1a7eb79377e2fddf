#pragma once

#include "ViewSkin.h"

class QLabel;

namespace Vantel::Core::Components {
class Button;
}
namespace Vantel::Pagora::Viewer::Views {
class UserProfileView;
}

namespace Vantel::Pagora::Viewer::Skins {

// The look of Views::UserProfileView: the page skin in its two list states
// (1 column in "listPortrait", 2 in "listLandscape", where every text
// control spans both columns and the fields stand two by two), and below the
// scroller a footer ("grpFooter") with the info area ("grpInfo" with the
// labels "lblInfoHeader" and "lblInfoText", shown while the page has info),
// the save button ("btnSave", "Dialog_Save") and the skip button ("btnSkip",
// "Dialog_Skip", shown while the page offers skipping). The footer stays in
// sight however long the form is, so the message is seen without scrolling.
// The grid's rows are ROW_HEIGHT high, so each control takes as many rows as
// its height needs.
// The title bar's language switch is not handled here.
class UserProfileViewSkin : public ViewSkin
{
    Q_OBJECT
public:
    static constexpr double FOOTER_GAP = 6;
    // The grid's row height in the list states (the page skin's is 67).
    static constexpr double ROW_HEIGHT = 12;
    static constexpr double INFO_FONT_SIZE = 15;

    explicit UserProfileViewSkin(QWidget* parent = nullptr);
    ~UserProfileViewSkin() override;

    QWidget* grpFooter() const { return _Footer; }
    QWidget* grpInfo() const { return _Info; }
    QLabel* lblInfoHeader() const { return _InfoHeader; }
    QLabel* lblInfoText() const { return _InfoText; }
    Core::Components::Button* btnSave() const { return _Save; }
    Core::Components::Button* btnSkip() const { return _Skip; }

protected:
    void applyState(const QString& state) override;
    void attached() override;

private:
    Views::UserProfileView* profile() const;
    void updateInfo();
    void updateButtons();

    QWidget* _Footer;
    QWidget* _Info;
    QLabel* _InfoHeader;
    QLabel* _InfoText;
    Core::Components::Button* _Save;
    Core::Components::Button* _Skip;
};

} // namespace Vantel::Pagora::Viewer::Skins
