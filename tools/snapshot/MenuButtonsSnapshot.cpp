// The menu buttons subject of the snapshot tool: the rows of list pages and
// the tiles of tile pages.

#include "Subjects.h"
#include "SnapshotSupport.h"

#include "BL/SettingManager.h"
#include "Util/Data/ServiceImageData.h"
#include "Viewer/Component/MenuButton.h"
#include "Viewer/Skins/MenuButtonMetroSkin.h"
#include "Core/Utils/Values.h"

#include <QDir>
#include <QLabel>
#include <algorithm>
#include <cmath>
#include <limits>

namespace Vantel::Tools::Snapshot {

namespace {

// The contents of one row of a sheet; the same case is applied to a new button in each column.
struct MenuCase
{
    QString name;
    QString text;
    QString text2;
    QString info;
    double iconId; // NaN: no picture
};

// Sets the texts even when they are empty, but the picture only when there is an id. isnan() is
// needed because a comparison with NaN is false for every value.
void applyMenuCase(Vantel::Pagora::Viewer::Component::MenuButton* button, const MenuCase& c)
{
    button->setText(c.text);
    button->setText2(c.text2);
    button->setInfo(c.info);
    if (!std::isnan(c.iconId))
        button->setIconData(Vantel::Pagora::Util::Data::ServiceImageData(c.iconId));
}

// One sheet: the cases in rows, the four states in columns; the tiles get a
// fifth column with their second screen.
bool renderMenuButtonSheet(const QDir& out, const QString& palette, bool metro, double s)
{
    using Vantel::Pagora::Viewer::Component::MenuButton;
    using Vantel::Pagora::Viewer::Skins::MenuButtonMetroSkin;
    // Long enough to wrap in both layouts, which tests the smaller text size and the measuring of
    // heights further down.
    const QString longText = QStringLiteral("Anmeldung zur praktischen Führerscheinprüfung der Klasse B mit "
                                            "Begleitetem Fahren ab 17");
    // Seven cases for tiles, six for rows. The tiles' last case has a second text and an info of a
    // single blank, to show how texts that are not empty but have nothing to see are treated.
    const QList<MenuCase> cases = metro ? QList<MenuCase>{
        {QStringLiteral("picture + info"), QStringLiteral("Theorie"), {}, QStringLiteral("12 neu"), 5},
        {QStringLiteral("picture"), QStringLiteral("Fahrstunden"), {}, {}, 202},
        {QStringLiteral("text + info"), QStringLiteral("Preise"), {}, QStringLiteral("ab 35 €"), NaN},
        {QStringLiteral("long text"), longText, {}, QStringLiteral("Info"), NaN},
        {QStringLiteral("picture, long"), longText, {}, QStringLiteral("Neue Termine"), 7},
        {QStringLiteral("second text"), QStringLiteral("Termine"), QStringLiteral("Nächste Fahrstunde: Montag, 8 Uhr"), {}, 9},
        {QStringLiteral("markup, blank"), QStringLiteral("<b>Preise</b> & <i>Kurse</i>"), QStringLiteral(" "), QStringLiteral(" "), NaN},
    } : QList<MenuCase>{
        {QStringLiteral("picture + info"), QStringLiteral("Theorie"), {}, QStringLiteral("12 neu"), 5},
        {QStringLiteral("no picture"), QStringLiteral("Fahrstunden"), {}, {}, NaN},
        {QStringLiteral("text2 + info"), QStringLiteral("Preise"), QStringLiteral("Klasse B, A und BE"), QStringLiteral("ab 35 €"), 202},
        {QStringLiteral("long text"), longText, {}, {}, NaN},
        {QStringLiteral("long, all parts"), longText, QStringLiteral("Alle Termine der nächsten Wochen auf einen Blick, mit Ort und Fahrlehrer"),
         QStringLiteral("Neue Termine verfügbar"), 7},
        {QStringLiteral("markup"), QStringLiteral("<b>Preise</b> & <i>Kurse</i>"), {}, QStringLiteral("<br>"), NaN},
    };
    // Tiles get a fifth column with their second screen, rows one with a
    // narrow row (the info and the picture give way to the text there).
    QStringList columns = kStates;
    // Added to a copy, so the shared kStates keeps its four entries. The extra column is last in
    // both layouts, and the code below finds it by that position.
    columns << (metro ? QStringLiteral("screen 2") : QStringLiteral("narrow"));
    SnapshotApplication app(s);
    const int pad = int(8 * s), captionW = int(110 * s), captionH = int(20 * s);
    const int cellW = int((metro ? 160 : 330) * s);
    // Only the last column can have another width. That lets columnLeft() count full cells for
    // every column, the last one included.
    const int lastW = metro ? cellW : int(200 * s);
    const int tileH = int(160 * s);
    // The mask keeps the lower 24 bits, the red, green and blue parts. The captions take the font
    // colour of the settings, so they change together with the palette: 0x333333 gives dark grey
    // ones.
    const QColor captionColour = QColor::fromRgb(
        QRgb(Vantel::Pagora::BL::SettingManager::instance().fontColor() & 0xFFFFFFu));
    auto label = [&](const QString& text, const QRect& where) {
        QLabel* l = caption(&app, text, where, s);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, captionColour);
        l->setPalette(p);
    };
    // At scale 1 the third tile column (index 2) starts at 110 + 8 + 2 * (160 + 8) = 454.
    auto columnLeft = [&](int col) { return captionW + pad + col * (cellW + pad); };
    // Filled row by row, so the button of row r and column c has the index r * columns.size() + c.
    // The steps after the layout rely on this order.
    QList<MenuButton*> buttons;
    int y = captionH + pad;
    for (int c = 0; c < columns.size(); ++c)
        label(columns[c], QRect(columnLeft(c), 0, c + 1 < columns.size() ? cellW : lastW, captionH));
    for (const MenuCase& c : cases) {
        int rowH = 0;
        for (int col = 0; col < columns.size(); ++col) {
            auto* button = new StateButton<MenuButton>;
            // The extra column lies past the end of kStates and shows its button in the normal
            // state.
            button->state = col < kStates.size() ? kStates[col] : QStringLiteral("up");
            // Keeps the widget's own enabled flag in line with the state being pictured.
            button->setEnabled(button->state != QLatin1String("disabled"));
            button->setLayoutStyle(metro ? QStringLiteral("metro") : QStringLiteral("list"));
            applyMenuCase(button, c);
            const int w = col + 1 < columns.size() ? cellW : lastW;
            // Tiles have a fixed height, rows one that follows from their width. The layout style
            // and the texts have to be set by now, as the measured height depends on them.
            const int h = metro ? tileH : button->heightForWidth(w);
            rowH = std::max(rowH, h);
            // The box takes the button's place on the sheet and the button fills it from its
            // corner. Whoever changes the button's height later has to change the box as well.
            QWidget* box = menuBox(&app, QRect(columnLeft(col), y, w, h));
            button->setParent(box);
            button->setGeometry(0, 0, w, h);
            button->show();
            buttons.append(button);
        }
        // Comes after the inner loop, because the height of the row is that of its tallest button
        // and is known only now.
        label(c.name, QRect(pad, y, captionW, rowH));
        y += rowH + pad;
    }
    // A sheet of rows at scale 1 is 1470 + 200 + 8 = 1678 pixels wide, where 1470 is the left edge
    // of the narrow column.
    app.resize(columnLeft(int(columns.size()) - 1) + lastW + pad, y);
    app.show();
    settle();
    // The list rows: a row whose text wrapped measures again at the smaller size.
    if (!metro) {
        for (MenuButton* button : buttons) {
            // Measured again at the width the button already has. Box and button get the new
            // height together, while the top edges of the rows stay where the first measuring put
            // them.
            const int h = button->heightForWidth(button->width());
            button->parentWidget()->resize(button->width(), h);
            button->resize(button->width(), h);
        }
        settle();
    }
    if (metro) {
        // The fifth column: the second screen, where there is one.
        for (int r = 0; r < cases.size(); ++r) {
            // With 5 columns, row 5 ends at index 5 * 5 + 4 = 29, the tile with the second text.
            auto* skin = qobject_cast<MenuButtonMetroSkin*>(buttons[r * columns.size() + columns.size() - 1]->skin());
            if (skin && skin->showText2()) {
                // Both fades are taken straight to their end, so the picture shows the second
                // screen alone and not a moment in between. Tiles without a second text keep their
                // first screen.
                skin->fadeOutScreen1()->end();
                skin->fadeInScreen2()->end();
            }
        }
        // The other tiles at the start of their circle.
        for (int i = 0; i < buttons.size(); ++i) {
            // Leaves out the whole last column, so that the tiles just moved to their second
            // screen are not set back.
            if (i % columns.size() == columns.size() - 1)
                continue;
            startCircle(buttons[i]);
        }
    }
    // The two strings go in with one call, so a marker inside the first could not be filled by the
    // second.
    return save(out, QStringLiteral("menubuttons-%1-%2@%3x.png")
                         .arg(metro ? QStringLiteral("metro") : QStringLiteral("list"), palette)
                         .arg(int(s)),
                app.grab().toImage());
}

} // namespace

// Rows and tiles in the default colours and in the driving-school colours
// (white boxes at 77 % on white, dark text, blue accent).
bool renderMenuButtons(const QDir& out)
{
    // Held until the function returns, so the buttons of all eight sheets (two scales, two
    // layouts, two palettes) load their pictures while it is installed.
    const auto cache = installBadgeCache();
    auto& settings = Vantel::Pagora::BL::SettingManager::instance();
    // Written as texts because they pass through a settings document, the same form that
    // loadFromXML() reads.
    const QList<std::pair<QString, QString>> school = {
        {QStringLiteral("fontColor"), QStringLiteral("0x333333")},   {QStringLiteral("viewBGColor"), QStringLiteral("0xFFFFFF")},
        {QStringLiteral("titleBGColor"), QStringLiteral("0x0099FF")}, {QStringLiteral("boxColor"), QStringLiteral("0xFFFFFF")},
        {QStringLiteral("boxAlpha"), QStringLiteral("77")},
    };
    for (const double s : {1.0, 2.0}) {
        for (const bool metro : {false, true}) {
            // The default sheet comes first in each round and counts on settings without the
            // school's colours, which the clean() below takes care of for the next round.
            if (!renderMenuButtonSheet(out, QStringLiteral("default"), metro, s))
                return false;
            settings.loadFromXML(settingsDocument(school));
            // The result is kept until clean() has run. Returning at once on a failure would leave
            // the school's colours in the shared settings for whatever is drawn next.
            const bool ok = renderMenuButtonSheet(out, QStringLiteral("school"), metro, s);
            settings.clean();
            if (!ok)
                return false;
        }
    }
    return true;
}

} // namespace Vantel::Tools::Snapshot
