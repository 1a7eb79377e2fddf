/*
 * Adds a footer to the page skin and keeps it in step with the profile page. The constructor
 * builds the footer and hangs it into the base's inner layout; attached() then wires the buttons
 * to the page and the page's change signals to updateInfo() and updateButtons(), which read the
 * page's values afresh. applyState() lets the base arrange the page first and then replaces its
 * row height and spans in the two list states. Without a fitting host these methods leave the
 * footer as it is.
 */
#include "UserProfileViewSkin.h"

#include "BL/AppStringTableManager.h"
#include "BL/SettingManager.h"
#include "Core/Components/Button.h"
#include "Core/Components/ViewerScale.h"
#include "Core/Layouts/GridLayout.h"
#include "Core/Utils/LongText.h"
#include "Viewer/Component/TitleBar.h"
#include "Viewer/Views/UserProfileView.h"

#include <QBoxLayout>
#include <QLabel>

namespace Vantel::Pagora::Viewer::Skins {

using Core::Components::Button;
using Core::Components::ViewerScale;
using Views::UserProfileView;
using Views::View;

namespace {

// Makes a label in the info area's font and colour. Plain text shows any markup in a message
// literally. The colour is read from the settings once, when the label is made.
QLabel* makeInfoLabel(QWidget* parent, const QString& name, bool bold)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont font = label->font();
    // Qt accepts only pixel sizes above zero, so a very small scale still gives 1.
    font.setPixelSize(std::max(1, ViewerScale::scaled(UserProfileViewSkin::INFO_FONT_SIZE)));
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText,
                     QColor::fromRgb(QRgb(BL::SettingManager::instance().fontColor() & 0xFFFFFFu)));
    label->setPalette(palette);
    return label;
}

} // namespace

// _Footer and _Info are declared ahead of the labels and buttons that take them as parents; this
// order in the class has to stay.
UserProfileViewSkin::UserProfileViewSkin(QWidget* parent)
    : ViewSkin(parent)
    , _Footer(new QWidget(innerGroup()))
    , _Info(new QWidget(_Footer))
    , _InfoHeader(makeInfoLabel(_Info, QStringLiteral("lblInfoHeader"), true))
    , _InfoText(makeInfoLabel(_Info, QStringLiteral("lblInfoText"), false))
    , _Save(new Button(_Footer))
    , _Skip(new Button(_Footer))
{
    const int gap = ViewerScale::scaled(FOOTER_GAP);
    _Footer->setObjectName(QStringLiteral("grpFooter"));
    _Info->setObjectName(QStringLiteral("grpInfo"));
    _Save->setObjectName(QStringLiteral("btnSave"));
    _Skip->setObjectName(QStringLiteral("btnSkip"));
    auto* strings = BL::AppStringTableManager::Instance();
    _Save->setLabel(strings->GetString(QStringLiteral("Dialog_Save")));
    _Skip->setLabel(strings->GetString(QStringLiteral("Dialog_Skip")));

    auto* info = new QVBoxLayout(_Info);
    info->setContentsMargins(0, 0, 0, 0);
    info->setSpacing(gap / 2);
    info->addWidget(_InfoHeader);
    info->addWidget(_InfoText);

    // Made without a parent; the footer's layout takes ownership in addLayout().
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(gap);
    buttons->addWidget(_Skip);
    // The stretch takes up the free width, so Save keeps its place at the far end even while Skip
    // is hidden.
    buttons->addStretch(1);
    buttons->addWidget(_Save);

    auto* footer = new QVBoxLayout(_Footer);
    footer->setContentsMargins(0, gap, 0, 0);
    footer->setSpacing(gap);
    footer->addWidget(_Info);
    footer->addLayout(buttons);

    // The base has already put the scroller into this layout, so the footer lands below it and
    // outside the scrolled group.
    if (auto* inner = qobject_cast<QBoxLayout*>(innerGroup()->layout()))
        inner->addWidget(_Footer);

    registerPart(QStringLiteral("grpFooter"), _Footer);
    registerPart(QStringLiteral("grpInfo"), _Info);
    registerPart(QStringLiteral("lblInfoHeader"), _InfoHeader);
    registerPart(QStringLiteral("lblInfoText"), _InfoText);
    registerPart(QStringLiteral("btnSave"), _Save);
    registerPart(QStringLiteral("btnSkip"), _Skip);
    _Info->hide();
}

UserProfileViewSkin::~UserProfileViewSkin() = default;

// Null while there is no host or the host is another kind of component; callers check for it.
UserProfileView* UserProfileViewSkin::profile() const
{
    return qobject_cast<UserProfileView*>(hostComponent());
}

void UserProfileViewSkin::attached()
{
    // Has to come first: the base makes the connection that is taken away below. It also calls
    // applyState(), which already runs the override of this class.
    ViewSkin::attached();
    UserProfileView* view = profile();
    if (!view)
        return;
    disconnect(titleBar(), &Component::TitleBar::languageChanged, view, &View::languageChanged);
    connect(_Save, &Button::clicked, view, &UserProfileView::onSave);
    connect(_Skip, &Button::clicked, view, &UserProfileView::onSkip);
    connect(view, &UserProfileView::infoHeaderChanged, this, &UserProfileViewSkin::updateInfo);
    connect(view, &UserProfileView::infoTextChanged, this, &UserProfileViewSkin::updateInfo);
    connect(view, &View::contentChanged, this, &UserProfileViewSkin::updateButtons);
    // The signals report only later changes, so the values the page holds now are read here.
    updateInfo();
    updateButtons();
}

// Each label is hidden on its own, and the area as a whole by hasInfo(): a box layout gives hidden
// widgets neither room nor spacing, so a lone header leaves no gap below it.
void UserProfileViewSkin::updateInfo()
{
    UserProfileView* view = profile();
    if (!view)
        return;
    _InfoHeader->setText(Core::Utils::LongText::cut(view->infoHeader()));
    _InfoText->setText(Core::Utils::LongText::cut(view->infoText()));
    _InfoHeader->setVisible(view->hasInfoHeader());
    _InfoText->setVisible(view->hasInfoText());
    _Info->setVisible(view->hasInfo());
}

void UserProfileViewSkin::updateButtons()
{
    if (UserProfileView* view = profile())
        _Skip->setVisible(view->isSkipVisible());
}

void UserProfileViewSkin::applyState(const QString& state)
{
    // The base sets its own list row height and spans on each call, so the changes below must
    // follow it or they would be overwritten.
    ViewSkin::applyState(state);
    View* view = qobject_cast<View*>(hostComponent());
    if (!view)
        return;
    // Fine rows: every control takes the rows its height needs, so fields
    // and texts of different heights stand close under one another.
    if (Core::Layouts::GridLayout* grid = gridLayout();
        grid && (state == View::STATE_LIST_PORTRAIT || state == View::STATE_LIST_LANDSCAPE))
        grid->setRowHeight(ViewerScale::scaledExact(ROW_HEIGHT));
    if (state == View::STATE_LIST_PORTRAIT) {
        // Clears the taller spans of the base, such as 4 rows for a gallery, which were meant for
        // its higher rows.
        view->resetControlSpan(1, 1);
    } else if (state == View::STATE_LIST_LANDSCAPE) {
        view->resetControlSpan(1, 1);
        // The arguments are rows, then columns: a text takes both of the 2 landscape columns,
        // while a field with a span of 1 shares its row.
        view->setControlSpan(QStringLiteral("TextControl"), 1, 2);
    } else {
        return;
    }
    // The base has already measured the group with its own spans, so the layout is marked out of
    // date again for the new ones to count.
    if (QLayout* layout = controlsGroup()->layout())
        layout->invalidate();
}

} // namespace Vantel::Pagora::Viewer::Skins
