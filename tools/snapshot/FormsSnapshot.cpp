// The forms subject of the snapshot tool: the user-profile page with the
// message of a missing field, the number and date inputs at their three
// widths, and the viewer's login form in each of its states.

#include "Subjects.h"
#include "SnapshotSupport.h"

#include "BL/AppStringTableManager.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Viewer/Component/DateInput.h"
#include "Viewer/Component/NumberInput.h"
#include "Viewer/Controls/FieldControl.h"
#include "Viewer/Controls/LoginControl.h"
#include "Viewer/Controls/TextControl.h"
#include "Viewer/Language/German.h"
#include "Viewer/Views/UserProfileView.h"

#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <memory>
#include <vector>

namespace Vantel::Tools::Snapshot {

namespace {

using Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;

// Wraps the element in a Content envelope and parses the whole as XML. Each arg() call replaces
// the lowest marker still present, so the element goes in last and no later call can touch a
// percent sign in its text. The element is inserted as it stands, without escaping, and so has to
// be well-formed XML. The caller owns the result.
std::unique_ptr<Content> contentOf(double id, double parentId, const QString& element)
{
    return Content::fromXML(Vantel::Core::Xml::XmlElement::parse(
        QStringLiteral("<Content contentId=\"%1\" parentId=\"%2\" isActive=\"true\" position=\"1\">%3</Content>")
            .arg(id)
            .arg(parentId)
            .arg(element)));
}

// Draws one sheet per phone window, each with an application and contents of its own, so nothing
// typed or reported on one sheet shows up on the next. The first picture that can't be written
// ends the run.
bool renderProfile(const QDir& out, double s)
{
    using namespace Vantel::Pagora::Viewer;
    for (const auto& [orientation, size] : kPhoneWindows) {
        SnapshotApplication app(s);
        app.resize(size * s);
        // Owns the contents; the view and the controls get raw pointers from it. When the vector
        // grows it moves the unique_ptrs and not the Content objects, so the pointers handed out
        // earlier stay valid.
        std::vector<std::unique_ptr<Content>> contents;
        contents.push_back(contentOf(95, -1, QStringLiteral("<UserProfile label=\"Mein Profil\"/>")));
        auto* view = new Views::UserProfileView(contents.back().get(), orientation, QStringLiteral("list"), &app);
        // The last name has neither a default nor the optional mark, which makes it the field the
        // save below complains about. The number and the date are optional and filled, and the
        // first name has a default.
        const QStringList children = {
            QStringLiteral("<Text header=\"Über dich\" text=\"Mit deinen Angaben planen wir Fahrstunden.\"/>"),
            QStringLiteral("<Field type=\"text\" key=\"firstName\" label=\"Vorname\" default=\"Jürgen\"/>"),
            QStringLiteral("<Field type=\"text\" key=\"lastName\" label=\"Nachname\"/>"),
            QStringLiteral("<Field type=\"number\" key=\"lessons\" label=\"Fahrstunden bisher\" default=\"12\" optional=\"true\"/>"),
            QStringLiteral("<Field type=\"date\" key=\"birthday\" label=\"Geburtsdatum\" default=\"24.12.2006\" optional=\"true\"/>"),
        };
        for (const QString& child : children) {
            // The size is read before the new entry is added and already counts the page itself,
            // so the five children get the ids 97 to 101, all with the page's id 95 as parent.
            contents.push_back(contentOf(96 + contents.size(), 95, child));
            // The element's opening characters choose the class: Text becomes a text control,
            // everything else a field. Both branches are converted to the base pointer because the
            // conditional needs one common type.
            std::unique_ptr<Controls::Control> control = child.startsWith(QLatin1String("<Text"))
                ? std::unique_ptr<Controls::Control>(new Controls::TextControl)
                : std::unique_ptr<Controls::Control>(new Controls::FieldControl);
            // The content has to be set before initializeControl, which takes no arguments and has
            // only the control's own content to work from. After that, release() gives the control
            // up to the view.
            control->setContent(contents.back().get());
            control->initializeControl();
            view->addControl(control.release());
        }
        view->setGeometry(app.rect());
        view->show();
        // Lets the page finish its layout before the save is triggered on it.
        settle();
        // The save with the last name left empty.
        view->onSave();
        if (!shoot(out, QStringLiteral("forms-profile-%1@%2x.png").arg(orientation).arg(int(s)), app))
            return false;
    }
    return true;
}

// Stacks the three width groups from top to bottom. The sheet's height isn't known beforehand, so
// y runs along as the lower edge of what has been placed, and the application is resized at the
// end.
bool renderInputs(const QDir& out, double s)
{
    using namespace Vantel::Pagora::Viewer::Component;
    SnapshotApplication app(s);
    const int pad = int(10 * s);
    int y = pad;
    int widest = 0;
    for (const double units : {260.0, 350.0, 460.0}) {
        const int w = int(units * s);
        caption(&app, QStringLiteral("%1 units").arg(units), QRect(pad, y, w, int(18 * s)), s);
        // The caption is 18 units high and the step is 20, which leaves 2 units of space above the
        // number input.
        y += int(20 * s);
        auto* number = new NumberInput(&app);
        number->setMin(0);
        number->setValue(12);
        number->setGeometry(pad, y, w, number->sizeHint().height());
        y += number->sizeHint().height() + pad;
        auto* date = new DateInput(&app);
        date->setDate(QDate(2024, 2, 29));
        // The 200 units are a provisional height. The input is first laid out at its real width,
        // then asked for its size hint and cut to that height, and the second settle() lays it out
        // again. Reading the hint before the first settle() could give a height that doesn't
        // belong to this width.
        date->setGeometry(pad, y, w, int(200 * s));
        settle();
        date->resize(w, date->sizeHint().height());
        settle();
        y += date->sizeHint().height() + 2 * pad;
        widest = std::max(widest, w);
    }
    // y already contains the space below the last group. At scale 1 the sheet is 460 + 2 * 10 =
    // 480 pixels wide.
    app.resize(widest + 2 * pad, y);
    return shoot(out, QStringLiteral("forms-inputs@%1x.png").arg(int(s)), app);
}

bool renderLogins(const QDir& out, double s)
{
    using namespace Vantel::Pagora::Viewer;
    // The first string names the state and becomes part of the file name. The second form has a
    // numeric appId and no appIdentifier; the third is the first one plus the obligatory password.
    const QList<std::pair<QString, QString>> forms = {
        {QStringLiteral("identifier"), QStringLiteral("<Login appId=\"NaN\" appIdentifier=\"null\" rolePassword=\"null\"/>")},
        {QStringLiteral("password"), QStringLiteral("<Login appId=\"103\" rolePassword=\"null\"/>")},
        {QStringLiteral("identifierAndPassword"),
         QStringLiteral("<Login appId=\"NaN\" appIdentifier=\"null\" rolePassword=\"null\" isRolePasswordObligatory=\"true\"/>")},
    };
    for (const auto& [state, element] : forms) {
        SnapshotApplication app(s);
        app.resize(QSize(412, 600) * s);
        std::unique_ptr<Content> content = contentOf(1, -1, element);
        auto* login = new Controls::LoginControl(&app);
        login->setContent(content.get());
        login->initializeControl();
        login->setGeometry(app.rect());
        login->show();
        settle();
        // The field is looked at only after show() and settle(), when its visibility is decided. A
        // form without a visible identifier field is pictured as it is; the null test comes first
        // because isVisible() needs an object.
        if (QLineEdit* input = login->identifierInput(); input && input->isVisible())
            input->setText(QStringLiteral("fahrschule-wendelau"));
        if (!shoot(out, QStringLiteral("forms-login-%1@%2x.png").arg(state).arg(int(s)), app))
            return false;
    }
    return true;
}

} // namespace

// Draws the three groups at both scales and stops at the first that fails.
bool renderForms(const QDir& out)
{
    // Comes before any view, input or form is built, so that a control which looks up its texts
    // while being set up finds the German ones.
    Vantel::Pagora::BL::AppStringTableManager::Instance()->InitialStringTable(Vantel::Pagora::Viewer::Language::German());
    for (const double s : {1.0, 2.0}) {
        // The || stops at the first group that returns false, so the later ones are not drawn.
        if (!renderProfile(out, s) || !renderInputs(out, s) || !renderLogins(out, s))
            return false;
    }
    return true;
}

} // namespace Vantel::Tools::Snapshot
