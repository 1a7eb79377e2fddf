// The page tiles subject of the snapshot tool: the sub-page, link and
// callback tiles of a page, and web links.

#include "Subjects.h"
#include "SnapshotSupport.h"

#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Viewer/Component/MenuButton.h"
#include "Viewer/Controls/CallbackPageControl.h"
#include "Viewer/Controls/LinkControl.h"
#include "Viewer/Controls/PageControl.h"
#include "Viewer/Controls/WebLink.h"

#include <QDir>
#include <algorithm>
#include <memory>
#include <vector>

namespace Vantel::Tools::Snapshot {

namespace {

// One sheet of a page's tiles: a list page (rows in a column, each in the
// page's box) or a tile page (three columns of square tiles), then the web
// links that texts and web pages show under them.
bool renderPageTileSheet(const QDir& out, bool metro, double s)
{
    using Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;
    using Vantel::Pagora::Viewer::Controls::CallbackPageControl;
    using Vantel::Pagora::Viewer::Controls::LinkControl;
    using Vantel::Pagora::Viewer::Controls::PageControl;
    using Vantel::Pagora::Viewer::Controls::WebLink;
    struct Tile
    {
        QString kind;
        QString element;
    };
    const QList<Tile> tiles = {
        {QStringLiteral("Page"), QStringLiteral(R"(<Page label="Theorie" info="12 neu" icon="id=5"/>)")},
        {QStringLiteral("Page"), QStringLiteral(R"(<Page label="Fahrstunden" text="Klasse B, A und BE" icon="id=202"/>)")},
        {QStringLiteral("Page"), QStringLiteral(R"(<Page label="Preise" info="ab 35 €"/>)")},
        {QStringLiteral("Link"), QStringLiteral(R"(<Link label="Unsere Webseite" info="www" protocol="https://" url="fahrschule.de" icon="id=7"/>)")},
        {QStringLiteral("Link"), QStringLiteral(R"(<Link label="Anrufen" protocol="tel:" url="+49301234567"/>)")},
        {QStringLiteral("CallbackPage"), QStringLiteral(R"(<CallbackPage label="Termin buchen" callback="openBooking" icon="id=9"/>)")},
        {QStringLiteral("Page"), QStringLiteral(R"(<Page label="Broken icon" icon="id=abc&amp;crop=x"/>)")},
        {QStringLiteral("Page"), QStringLiteral(R"(<Page label="Anmeldung zur praktischen Führerscheinprüfung der Klasse B mit Begleitetem Fahren ab 17"/>)")},
    };
    SnapshotApplication app(s);
    std::vector<std::unique_ptr<Content>> contents;
    const int pad = int(8 * s);
    const int columns = metro ? 3 : 1;
    const int cellW = int((metro ? 160 : 360) * s);
    const int tileH = int(160 * s);
    const int sheetW = pad + columns * (cellW + pad);
    QList<PageControl*> controls;
    QList<WebLink*> webLinks;
    double id = 100;
    for (const Tile& tile : tiles) {
        const QString item = QStringLiteral(R"(<ContentItem contentId="%1" parentId="1" isActive="true">%2</ContentItem>)")
                                 .arg(id++)
                                 .arg(tile.element);
        contents.push_back(Content::fromXML(Vantel::Core::Xml::XmlElement::parse(item)));
        PageControl* control = tile.kind == QLatin1String("Link")           ? new LinkControl
                               : tile.kind == QLatin1String("CallbackPage") ? new CallbackPageControl
                                                                            : new PageControl;
        control->setContent(contents.back().get());
        control->setLayoutStyle(metro ? QStringLiteral("metro") : QStringLiteral("list"));
        control->initializeControl();
        control->setParent(menuBox(&app, QRect(0, 0, cellW, tileH)));
        controls.append(control);
    }
    // The web links: left, centred, and a long address that wraps.
    const QList<std::pair<QString, QString>> links = {
        {QStringLiteral("www.fahrschule-muster.de"), QStringLiteral("left")},
        {QStringLiteral("https://www.fahrschule-muster.de/kurse"), QStringLiteral("center")},
        {QStringLiteral("https://www.fahrschule-muster.de/downloads/anmeldung/formular-klasse-b-begleitetes-fahren.pdf"),
         QStringLiteral("left")},
    };
    for (const auto& [address, align] : links) {
        auto* link = new WebLink(&app);
        link->WebUrl(address);
        link->setTextAlign(align);
        link->setPaddingTop(5);
        link->setPaddingBottom(5);
        webLinks.append(link);
    }
    // Places everything as a page's grid would: rows measured, tiles square.
    auto place = [&] {
        int x = pad, y = pad, rowH = 0, column = 0;
        for (PageControl* control : controls) {
            const int h = metro ? tileH : control->heightForWidth(cellW);
            control->parentWidget()->setGeometry(x, y, cellW, h);
            control->setGeometry(0, 0, cellW, h);
            rowH = std::max(rowH, h);
            if (++column == columns) {
                column = 0;
                x = pad;
                y += rowH + pad;
                rowH = 0;
            } else {
                x += cellW + pad;
            }
        }
        if (column != 0)
            y += rowH + pad;
        for (WebLink* link : webLinks) {
            const int w = sheetW - 2 * pad;
            const int h = link->heightForWidth(w);
            link->setGeometry(pad, y, w, h);
            y += h + pad;
        }
        app.resize(sheetW, y);
    };
    place();
    app.show();
    settle();
    // Once shown, a row whose text wrapped measures again at the smaller size.
    place();
    settle();
    // Tiles with a second text show their first screen, at the start of their circle.
    for (PageControl* control : controls)
        startCircle(control->skin()->findChild<Vantel::Pagora::Viewer::Component::MenuButton*>());
    return save(out, QStringLiteral("pagetiles-%1@%2x.png").arg(metro ? QStringLiteral("metro") : QStringLiteral("list")).arg(int(s)),
                app.grab().toImage());
}

} // namespace

bool renderPageTiles(const QDir& out)
{
    const auto cache = installBadgeCache();
    for (const double s : {1.0, 2.0})
        for (const bool metro : {false, true})
            if (!renderPageTileSheet(out, metro, s))
                return false;
    return true;
}

} // namespace Vantel::Tools::Snapshot
