// The message box subject of the snapshot tool.

#include "Subjects.h"
#include "SnapshotSupport.h"

#include "Core/Components/Button.h"
#include "Viewer/Component/MessageBox.h"

#include <QDir>
#include <functional>
#include <optional>

namespace Vantel::Tools::Snapshot {

namespace Components = Vantel::Core::Components;
using Vantel::Pagora::Viewer::Component::MessageBox;

// Message boxes over an application of portrait and landscape size.
bool renderMessageBoxes(const QDir& out)
{
    // One box to draw: name becomes part of the file name, a header of nullopt gives show() no
    // title text, and add puts the buttons on the finished box.
    struct Case
    {
        QString name;
        QString message;
        std::optional<QString> header;
        std::function<void(MessageBox*)> add;
    };
    const QString longText = QStringLiteral(
        "Die Inhalte konnten nicht vollständig geladen werden. Bitte prüfen Sie Ihre Verbindung zum Internet "
        "und versuchen Sie es erneut. Solange keine Verbindung besteht, zeigt die App die zuletzt geladenen "
        "Inhalte an. Adresse: https://pagora.example/service/ProcessXmlRequest?language=DE&content=12345678");
    // Eight copies of the long text, each followed by a space, so that the message is far longer
    // than the single copy of the longtext case.
    QString veryLong;
    for (int i = 0; i < 8; ++i)
        veryLong += longText + QLatin1Char(' ');
    const QList<Case> cases = {
        {QStringLiteral("1button"), QStringLiteral("Die Anmeldung ist abgelaufen."), std::nullopt,
         [](MessageBox* b) { b->addOk(); }},
        {QStringLiteral("2buttons"), QStringLiteral("Die Anfrage ist fehlgeschlagen. Erneut versuchen?"),
         std::nullopt, [](MessageBox* b) { b->addRetry(); b->addClose(); }},
        {QStringLiteral("2buttons-header"), QStringLiteral("Neue Fahrstunde am Montag um 8 Uhr"),
         QStringLiteral("Push-Nachricht"), [](MessageBox* b) { b->addMore(); b->addClose(); }},
        {QStringLiteral("3buttons"), QStringLiteral("Inhalte über das Mobilfunknetz aktualisieren?"),
         QStringLiteral("Aktualisierung"), [](MessageBox* b) { b->addYes(); b->addNo(); b->addMore(); }},
        {QStringLiteral("longtext"), longText, QStringLiteral("Ein Fehler ist aufgetreten, der einen langen Titel hat"),
         [](MessageBox* b) { b->addOk(); }},
        {QStringLiteral("verylongtext"), veryLong, std::nullopt, [](MessageBox* b) { b->addRetry(); b->addExit(); }},
    };
    for (const double s : {1.0, 2.0}) {
        for (const auto& [orientation, units] : kBoxWindows) {
            for (const Case& c : cases) {
                // The application lives for one pass of the loop only, so each picture starts from
                // a new window and no box or button is carried over from the case before.
                SnapshotApplication app(s);
                // Something beneath, to see the backdrop over it.
                auto* beneath = new Components::Button(QStringLiteral("Darunter"), &app);
                beneath->setStyle(QStringLiteral("fontSize"), 20 * s);
                beneath->setGeometry(int(10 * s), int(10 * s), int(160 * s), int(50 * s));
                // The window sizes are in units and become pixels here: portrait 360 × 640 stays
                // as it is at scale 1 and becomes 720 × 1280 at scale 2.
                app.resize(units * s);
                app.show();
                // Created without a parent, so it is deleted by hand below, while the application
                // still exists.
                auto* box = new MessageBox;
                box->show(c.message, c.header);
                // The buttons follow show(), so the frames that settle() steps afterwards cover
                // both the text and the buttons before the picture is taken.
                c.add(box);
                settle();
                if (!save(out, QStringLiteral("messagebox-%1-%2@%3x.png").arg(c.name, orientation).arg(int(s)),
                          app.grab().toImage()))
                    return false;
                box->hide();
                delete box;
            }
        }
    }
    return true;
}

} // namespace Vantel::Tools::Snapshot
