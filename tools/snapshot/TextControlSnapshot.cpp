// The text controls subject of the snapshot tool: heading, plain, markup
// and HTML bodies, a web link.

#include "Subjects.h"
#include "SnapshotSupport.h"

#include "BL/SettingManager.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Viewer/Controls/TextControl.h"

#include <QDir>
#include <memory>
#include <vector>

namespace Vantel::Tools::Snapshot {

// Draws a column of text controls, each on a frame in the box colour of the settings, and writes
// one picture per scale and page width. The texts are written as attribute lists, wrapped in a
// Content element and parsed afresh for every picture. Each control is filled and initialised
// first, then asked for its height at the page's width, and that height places the next one. The
// window gets its own height last, once the whole column is known, and the first picture that
// fails ends the run.
bool renderTextControls(const QDir& out)
{
    using Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;
    using Vantel::Pagora::Viewer::Controls::TextControl;
    // Escaped because it lands inside the text attribute: parsing the Content element turns each
    // &quot; into a plain quote, and only then is it a namespace declaration.
    const QString ns = QStringLiteral(" xmlns=&quot;http://ns.adobe.com/textLayout/2008&quot;");
    // Each entry is the attribute list of one Text element, so markup in it must be escaped once
    // for the outer parse. An ampersand meant for the HTML body is escaped twice: &amp;amp;
    // reaches the control as &amp;. Line breaks are written as &#10;, since XML turns a literal
    // newline in an attribute into a space.
    const QStringList elements = {
        QStringLiteral("header=\"Theorieunterricht\""),
        QStringLiteral("header=\"Öffnungszeiten\" text=\"Mo–Fr 16:00–19:00 Uhr&#10;Sa nach Vereinbarung\""),
        QStringLiteral("header=\"Die Prüfung\" isTLF=\"true\" text=\"&lt;TextFlow%1&gt;&lt;p&gt;Die &lt;span fontWeight=&quot;bold&quot;&gt;theoretische Prüfung&lt;/span&gt; "
                       "besteht aus 30 Fragen. Du darfst höchstens &lt;span fontStyle=&quot;italic&quot;&gt;zehn Fehlerpunkte&lt;/span&gt; haben, "
                       "und zwei Fragen zu fünf Punkten falsch bedeutet: &lt;span color=&quot;#CC0000&quot;&gt;nicht bestanden&lt;/span&gt;.&lt;br/&gt;"
                       "Mehr unter &lt;a href=&quot;https://www.example.org/pruefung&quot;&gt;www.example.org/pruefung&lt;/a&gt;.&lt;/p&gt;"
                       "&lt;list listStyleType=&quot;decimal&quot;&gt;&lt;li&gt;&lt;p&gt;Anmelden&lt;/p&gt;&lt;/li&gt;&lt;li&gt;&lt;p&gt;Lernen mit der App, "
                       "bis alle Fragen sitzen&lt;/p&gt;&lt;/li&gt;&lt;li&gt;&lt;p&gt;Prüfung&lt;/p&gt;&lt;/li&gt;&lt;/list&gt;"
                       "&lt;p fontSize=&quot;12&quot;&gt;Stand: 2026&lt;/p&gt;&lt;/TextFlow&gt;\"").arg(ns),
        QStringLiteral("isHTML=\"true\" text=\"&lt;b&gt;Kontakt&lt;/b&gt;&#10;Telefon: &lt;a href=&quot;tel:+4930123456&quot;&gt;030 123456&lt;/a&gt;&#10;"
                       "E-Mail: &lt;a href=&quot;mailto:info@example.org&quot;&gt;info@example.org&lt;/a&gt;"
                       "&lt;ul&gt;&lt;li&gt;Klasse B &amp;amp; BE&lt;/li&gt;&lt;li&gt;Klasse A1, A2 und A&lt;/li&gt;&lt;/ul&gt;"
                       "&lt;font color=&quot;#0066AA&quot;&gt;Wir freuen uns auf dich!&lt;/font&gt;&lt;img src=&quot;http://127.0.0.1:9/x.png&quot;&gt;\""),
        QStringLiteral("link=\"www.fahrschule-example.de/anmeldung/online-formular-fuer-neue-fahrschueler\""),
    };
    // The mask keeps the low 24 bits, red, green and blue, and fromRgb makes the colour opaque.
    const QColor box = QColor::fromRgb(QRgb(Vantel::Pagora::BL::SettingManager::instance().boxColor() & 0xFFFFFFu));
    for (const double s : {1.0, 2.0}) {
        for (const auto& [orientation, unitsWide] : kPageWidths) {
            SnapshotApplication app(s);
            const int pad = int(10 * s);
            const int w = int(unitsWide * s) - 2 * pad;
            // Owns the parsed contents until after the shot, since the controls are handed bare
            // pointers. The frames and controls belong to the application through their parents.
            std::vector<std::unique_ptr<Content>> contents;
            int y = pad;
            for (const QString& attributes : elements) {
                contents.push_back(Content::fromXML(Vantel::Core::Xml::XmlElement::parse(
                    QStringLiteral("<Content contentId=\"1\" parentId=\"0\" isActive=\"true\" position=\"1\"><Text %1/></Content>")
                        .arg(attributes))));
                auto* frame = new QWidget(&app);
                frame->setAutoFillBackground(true);
                QPalette p = frame->palette();
                p.setColor(QPalette::Window, box);
                frame->setPalette(p);
                auto* control = new TextControl(frame);
                control->setContent(contents.back().get());
                control->initializeControl();
                // The width is settled before the height, because wrapped text grows taller as the
                // page gets narrower.
                const int h = control->heightForWidth(w);
                frame->setGeometry(pad, y, w, h);
                control->setGeometry(0, 0, w, h);
                // Ends one pad below the last frame, which is the window height used after the
                // loop: heights 50 and 70 at 1x take y from 10 to 70 to 150.
                y += h + pad;
            }
            app.resize(int(unitsWide * s), y);
            if (!shoot(out, QStringLiteral("textcontrol-%1@%2x.png").arg(orientation).arg(int(s)), app))
                return false;
        }
    }
    return true;
}

} // namespace Vantel::Tools::Snapshot
