// The title bar subject of the snapshot tool.

#include "Subjects.h"
#include "SnapshotSupport.h"

#include "BL/AppStringTableManager.h"
#include "BL/SettingManager.h"
#include "Viewer/Component/TitleBar.h"

#include <QDir>
#include <QPainter>
#include <cmath>
#include <optional>

namespace Vantel::Tools::Snapshot {

namespace {

// Draws title bars in captioned rows, one sheet for each scale, page width and kind of header. The
// kind is a switch in the shared settings, set before the bars of a sheet are made. Rows of the
// standard header differ only in what is set on each bar, so one grab of the window gives the
// whole sheet. Rows of the alternative header also differ in the language list, which the string
// table manager holds once for the whole program. Each of those bars is therefore grabbed again
// under its own list and painted over its place in the sheet.
Vantel::Core::Xml::XmlElement languageList(const QStringList& keys)
{
    auto root = Vantel::Core::Xml::XmlElement::create(QStringLiteral("LanguageListResponse"));
    // Ids count from 1 in the order of the keys, and the current language of a row refers to them:
    // with DE and EN, id 2 is EN.
    int id = 1;
    for (const QString& key : keys) {
        auto language = root.appendElement(QStringLiteral("Language"));
        language.setAttribute(QStringLiteral("LanguageId"), QString::number(id++));
        language.setAttribute(QStringLiteral("Key"), key);
        language.setAttribute(QStringLiteral("Label"), key);
    }
    return root;
}

// Sets the switch through a settings document of this one entry. It lives in the shared settings
// and not in a bar, so it stays in force until the next call.
void useAlternativeHeader(bool on)
{
    Vantel::Pagora::BL::SettingManager::instance().loadFromXML(settingsDocument(
        {{QStringLiteral("useAlternativeHeader"), on ? QStringLiteral("true") : QStringLiteral("false")}}));
}

} // namespace

// Title bars in every combination of their switches: the standard header
// with back, advanced back, menu and icon (on and off), titles short, long
// and none; the alternative header with back and advanced back, with two,
// three and one language, flags and a key without a flag.
bool renderTitleBars(const QDir& out)
{
    using Vantel::Pagora::Viewer::Component::TitleBar;
    using Vantel::Pagora::Util::Data::ServiceImageData;
    const auto cache = installBadgeCache();
    auto* strings = Vantel::Pagora::BL::AppStringTableManager::Instance();
    const QString longTitle = QStringLiteral("Theorieunterricht für die Führerscheinklasse B mit allen Grundstoff- "
                                             "und Zusatzstoff-Lektionen im Überblick, Sommerhalbjahr");
    struct Row
    {
        QString name;
        // Having no value stands for no title at all, which is kept apart from an empty text.
        std::optional<QString> title;
        // icon decides whether the bar is given an image, showIconFlag what goes to setShowIcon.
        // They are separate so that a row can have an image with its display switched off.
        bool back, advancedBack, menu, icon, showIconFlag;
    };
    QList<Row> standard;
    // Each of the four low bits is one switch, so counting from 0 to 15 meets every combination
    // once. For example 5 is binary 0101: back and menu on, named "back - menu -".
    for (int bits = 0; bits < 16; ++bits) {
        const bool back = bits & 1, advanced = bits & 2, menu = bits & 4, icon = bits & 8;
        QStringList parts;
        parts << (back ? QStringLiteral("back") : QStringLiteral("-")) << (advanced ? QStringLiteral("adv") : QStringLiteral("-"))
              << (menu ? QStringLiteral("menu") : QStringLiteral("-")) << (icon ? QStringLiteral("icon") : QStringLiteral("-"));
        standard.append({parts.join(QLatin1Char(' ')), QStringLiteral("Fahrschule Mustermann"), back, advanced, menu,
                         icon, true});
    }
    // The sixteen rows above all pass true for the icon flag; this one has an image and passes
    // false.
    standard.append({QStringLiteral("icon, flag off"), QStringLiteral("Fahrschule Mustermann"), true, false, false,
                     true, false});
    standard.append({QStringLiteral("long title"), longTitle, false, false, false, false, true});
    standard.append({QStringLiteral("long + back icon"), longTitle, true, false, false, true, true});
    standard.append({QStringLiteral("long + adv menu"), longTitle, false, true, true, false, true});
    // The title holds tags and a bare ampersand, to show that the bar draws them as they are
    // typed.
    standard.append({QStringLiteral("markup stays text"), QStringLiteral("<b>Preise</b> & <i>Kurse</i>"), true, false,
                     true, false, true});
    standard.append({QStringLiteral("no title"), std::nullopt, true, false, true, false, true});

    struct AltRow
    {
        QString name;
        std::optional<QString> title;
        bool back, advancedBack;
        QStringList languages;
        // A language id as languageList numbers them, not an index into languages, so it starts at
        // 1.
        int current;
    };
    const QList<AltRow> alternative = {
        {QStringLiteral("- - DE EN"), QStringLiteral("Fahrschule Mustermann"), false, false, {QStringLiteral("DE"), QStringLiteral("EN")}, 1},
        {QStringLiteral("back - EN DE"), QStringLiteral("Fahrschule Mustermann"), true, false, {QStringLiteral("DE"), QStringLiteral("EN")}, 2},
        {QStringLiteral("- adv DE EN FR"), QStringLiteral("Fahrschule Mustermann"), false, true, {QStringLiteral("DE"), QStringLiteral("EN"), QStringLiteral("FR")}, 2},
        {QStringLiteral("back adv DE TR"), QStringLiteral("Fahrschule Mustermann"), true, true, {QStringLiteral("DE"), QStringLiteral("TR")}, 1},
        {QStringLiteral("back, key XX"), QStringLiteral("Fahrschule Mustermann"), true, false, {QStringLiteral("DE"), QStringLiteral("XX")}, 1},
        {QStringLiteral("one language"), QStringLiteral("Fahrschule Mustermann"), true, false, {QStringLiteral("DE")}, 1},
        {QStringLiteral("long title"), longTitle, true, false, {QStringLiteral("DE"), QStringLiteral("EN")}, 1},
        {QStringLiteral("long, no buttons"), longTitle, false, false, {QStringLiteral("DE")}, 1},
    };

    for (const double s : {1.0, 2.0}) {
        for (const auto& [orientation, unitsWide] : kPageWidths) {
            for (const bool alt : {false, true}) {
                // Comes before the application and its bars are created, so that they start under
                // the right header.
                useAlternativeHeader(alt);
                SnapshotApplication app(s);
                const int captionH = int(18 * s), gap = int(6 * s);
                const int barH = int(std::lround(TitleBar::HEIGHT() * s));
                const int rows = alt ? int(alternative.size()) : int(standard.size());
                // One gap lies above the first row and one below each row. With a bar 60 pixels
                // high at 1x, eight rows need 8 * (18 + 60 + 6) + 6 = 678 pixels.
                app.resize(int(unitsWide * s), rows * (captionH + barH + gap) + gap);
                // Kept for the second pass over the alternative rows; the application owns the
                // bars as their parent.
                QList<TitleBar*> bars;
                for (int r = 0; r < rows; ++r) {
                    const int y = gap + r * (captionH + barH + gap);
                    auto* bar = new TitleBar(&app);
                    bar->setGeometry(0, y + captionH, app.width(), barH);
                    if (alt) {
                        const AltRow& row = alternative[r];
                        caption(&app, row.name, QRect(int(8 * s), y, app.width(), captionH), s);
                        bar->setTitle(row.title);
                        bar->setShowBack(row.back);
                        bar->setShowAdvancedBack(row.advancedBack);
                    } else {
                        const Row& row = standard[r];
                        caption(&app, row.name, QRect(int(8 * s), y, app.width(), captionH), s);
                        bar->setTitle(row.title);
                        bar->setShowBack(row.back);
                        bar->setShowAdvancedBack(row.advancedBack);
                        bar->setShowMenu(row.menu);
                        bar->setShowIcon(row.showIconFlag);
                        // The id follows the row, so no two bars of a sheet ask for the same
                        // image: the first row with an icon is row 8 and asks for 15.
                        if (row.icon)
                            bar->setIcon(ServiceImageData(7 + r));
                    }
                    bars.append(bar);
                }
                app.show();
                settle();
                // For the alternative header this grab supplies the captions and the background;
                // its bars are all drawn under one language list and are replaced below.
                QImage sheet = app.grab().toImage();
                if (alt) {
                    // Each bar follows the language list in force: draw the rows one by one.
                    QPainter painter(&sheet);
                    // The painter lives only in this block, so it has finished with the sheet
                    // before the sheet is saved.
                    for (int r = 0; r < rows; ++r) {
                        // The list goes in before the id that picks from it, and the bar is
                        // grabbed only after settle, before the next row changes the list again.
                        strings->LoadLanguageListFromXML(languageList(alternative[r].languages));
                        strings->setCurrentLanguageId(alternative[r].current);
                        settle();
                        // The bars are direct children of the window, so pos() is also their place
                        // in the sheet.
                        painter.drawImage(bars[r]->pos(), bars[r]->grab().toImage());
                    }
                }
                if (!save(out, QStringLiteral("titlebar-%1-%2@%3x.png")
                                   .arg(alt ? QStringLiteral("alternative") : QStringLiteral("standard"), orientation)
                                   .arg(int(s)),
                          sheet))
                    return false;
            }
        }
    }
    // The last sheet was an alternative one, and the settings are shared with the subjects drawn
    // after this one.
    useAlternativeHeader(false);
    return true;
}

} // namespace Vantel::Tools::Snapshot
