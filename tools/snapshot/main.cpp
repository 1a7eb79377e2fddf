// snapshot: renders what the app draws into PNG files so that it can be
// looked at without a screen.
//
//   QT_QPA_PLATFORM=offscreen snapshot <output folder> [subject]
//
// Subjects: symbols (the default), buttons, iconbuttons, messagebox, titlebar,
// imagecontrol, textcontrol, wrappers, loadingbox, titlemenu, menubuttons, view,
// viewcontainer, pagetiles, app (the whole app against the stand-in service), all.
// The components are drawn at the viewer scale factors 1 and 2, with the
// settings' default colours and the built-in German strings.
//
// Each subject has a file of its own; Subjects.cpp lists them.

#include "SnapshotSupport.h"
#include "Subjects.h"

#include "BL/AppStringTableManager.h"
#include "Core/Time/FrameClock.h"
#include "Viewer/Language/German.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

namespace Snapshot = Vantel::Tools::Snapshot;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        QTextStream usage(stderr);
        usage << "usage: snapshot <output folder> [";
        for (const Snapshot::Subject& subject : Snapshot::subjects())
            usage << subject.name << '|';
        usage << "all]\n";
        return 2;
    }
    QDir out(args[0]);
    if (!out.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "snapshot: cannot create " << args[0] << '\n';
        return 1;
    }
    const QString what = args.value(1, QStringLiteral("symbols"));
    Vantel::Core::Time::FrameClock::install(&Snapshot::frames());
    Vantel::Pagora::BL::AppStringTableManager::Instance()->InitialStringTable(Vantel::Pagora::Viewer::Language::German());
    bool ok = false;
    bool known = false;
    if (what == QLatin1String("all")) {
        known = true;
        ok = true;
        for (const Snapshot::Subject& subject : Snapshot::subjects())
            ok = subject.render(out) && ok;
    } else {
        for (const Snapshot::Subject& subject : Snapshot::subjects()) {
            if (what == QLatin1String(subject.name)) {
                known = true;
                ok = subject.render(out);
            }
        }
    }
    if (!known)
        QTextStream(stderr) << "snapshot: unknown subject " << what << '\n';
    Vantel::Core::Time::FrameClock::install(nullptr);
    return ok ? 0 : 1;
}
