// The title menu subject of the snapshot tool.

#include "Subjects.h"
#include "SnapshotSupport.h"

#include "BL/AppStringTableManager.h"
#include "BL/Controller.h"
#include "BL/Interface/ILanguage.h"
#include "BL/SettingManager.h"
#include "ServiceAccess/Transfer/DeviceCredentials.h"
#include "Viewer/Component/TitleMenu.h"
#include "Viewer/Interface/ITitleMenuViewer.h"
#include "Viewer/Language/German.h"

#include <QDir>
#include <QLabel>
#include <algorithm>
#include <memory>

namespace Vantel::Tools::Snapshot {

namespace {

// The built-in German texts plus the menu texts that a service table brings.
class MenuSnapshotLanguage final : public Vantel::Pagora::BL::Interface::ILanguage
{
public:
    // Starts from the full German table and adds to it; insert replaces a text that already has
    // the same key.
    QHash<QString, QString> GetStringTables() const override
    {
        QHash<QString, QString> table = Vantel::Pagora::Viewer::Language::German().GetStringTables();
        table.insert(QStringLiteral("Menu_Login"), QStringLiteral("Anmelden"));
        table.insert(QStringLiteral("Menu_Logoff"), QStringLiteral("Abmelden"));
        table.insert(QStringLiteral("Menu_UserProfile"), QStringLiteral("Mein Profil"));
        return table;
    }
};

// The application of the menu pictures: a viewer with or without built-in
// credentials and with a user-profile page.
class MenuSnapshotApplication final : public SnapshotApplication,
                                      public Vantel::Pagora::Viewer::Interface::ITitleMenuViewer
{
public:
    // The answer about built-in credentials is fixed at construction, so every case gets an
    // application of its own.
    MenuSnapshotApplication(double factor, bool hardcoded) : SnapshotApplication(factor), _Hardcoded(hardcoded) {}
    bool hasHardcodedCredentials() const override { return _Hardcoded; }
    bool hasUserProfile(double) const override { return true; }
    // The actions do nothing: the entries are only drawn here, and no picture needs a login or a
    // profile page to open.
    void showLogin(double, double) override {}
    void logoff() override {}
    void showUserProfile(double, double) override {}

private:
    bool _Hardcoded;
};

} // namespace

// The title menu below a title bar stand-in, by languages and credentials:
// one language or three, logged in (role password), logged out, login
// disabled, and the role system off.
bool renderTitleMenus(const QDir& out)
{
    using Vantel::Pagora::BL::AppStringTableManager;
    using Vantel::Pagora::BL::SettingManager;
    using Vantel::Pagora::Viewer::Component::TitleMenu;
    // One picture's state. Languages, login and the two settings go into shared singletons, while
    // hardcoded is answered by the application.
    struct Case
    {
        QString name;
        bool severalLanguages;
        bool loggedIn;
        bool hardcoded;
        bool loginDisabled;
        bool roleSystem;
    };
    // The values follow the order of the fields: "languages-login-disabled" has several languages,
    // is logged out, has no built-in credentials, and has login disabled with the role system on.
    const QList<Case> cases = {
        {QStringLiteral("one-language-loggedout"), false, false, true, false, true},
        {QStringLiteral("one-language-loggedin"), false, true, true, false, true},
        {QStringLiteral("languages-loggedout"), true, false, false, false, true},
        {QStringLiteral("languages-loggedin"), true, true, true, false, true},
        {QStringLiteral("languages-login-disabled"), true, false, false, true, true},
        {QStringLiteral("languages-no-roles"), true, false, true, false, false},
    };
    const QString one = QStringLiteral(
        "<LanguageListResponse><Language LanguageId='1' Key='DE' Label='Deutsch'/></LanguageListResponse>");
    // Id 1 is German in both lists, so the same current language is valid whichever list a case
    // loads.
    const QString several = QStringLiteral(
        "<LanguageListResponse><Language LanguageId='1' Key='DE' Label='Deutsch'/>"
        "<Language LanguageId='2' Key='EN' Label='English'/><Language LanguageId='3' Key='FR' Label='Français'/>"
        "<Language LanguageId='4' Key='TR' Label='Türkçe'/></LanguageListResponse>");
    AppStringTableManager* strings = AppStringTableManager::Instance();
    // Loaded once for all cases, since only the language list, the settings and the credentials
    // change between them.
    strings->InitialStringTable(MenuSnapshotLanguage());
    bool ok = true;
    for (const double s : {1.0, 2.0}) {
        for (const Case& c : cases) {
            // The shared state is set up before the menu exists. The calls that add its entries
            // take no arguments, so this is how a case reaches them.
            strings->LoadLanguageListFromXML(Vantel::Core::Xml::XmlElement::parse(c.severalLanguages ? several : one));
            strings->setCurrentLanguageId(1);
            const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
            // Both switches are written in every case, also when false, so that none is left over
            // from the case before.
            SettingManager::instance().loadFromXML(
                settingsDocument({{QStringLiteral("isRoleSystemEnabled"), flag(c.roleSystem)},
                                  {QStringLiteral("isLoginButtonDisabled"), flag(c.loginDisabled)}}));
            // A new object each time, so the role password of a logged-in case cannot carry over
            // into the logged-out one that follows.
            auto credentials = std::make_shared<Vantel::Pagora::ServiceAccess::Transfer::DeviceCredentials>();
            if (c.loggedIn)
                credentials->setRolePassword(QStringLiteral("demopass"));
            Vantel::Pagora::BL::Controller::instance()->setCredentials(credentials);

            MenuSnapshotApplication app(s, c.hardcoded);
            const int width = int(360 * s);
            const int barHeight = int(60 * s);
            // A plain label takes the title bar's place, in the title colours of the settings, so
            // that the menu has something to hang from.
            auto* bar = new QLabel(QStringLiteral("Titel der Seite"), &app);
            bar->setTextFormat(Qt::PlainText);
            bar->setAlignment(Qt::AlignCenter);
            bar->setAutoFillBackground(true);
            QPalette p = bar->palette();
            p.setColor(QPalette::Window, QColor::fromRgb(QRgb(SettingManager::instance().titleBGColor())));
            p.setColor(QPalette::WindowText, QColor::fromRgb(QRgb(SettingManager::instance().titleFontColor())));
            bar->setPalette(p);
            QFont font = bar->font();
            font.setPixelSize(int(24 * s));
            bar->setFont(font);
            bar->setGeometry(0, 0, width, barHeight);
            auto* menu = new TitleMenu(&app);
            // All four calls are made in every case. Nothing here picks entries by login or
            // language, so the differences between the pictures come from the menu itself.
            menu->addLanguageEntries();
            menu->addLoginEntry();
            menu->addLogoffEntry();
            menu->addUserProfileEntry();
            // Asked after the entries are in, because the size depends on them.
            const QSize hint = menu->sizeHint();
            // The menu lies against the right edge and is never wider than the window: at 1x a
            // hint of 200 puts it at x = 160, and a hint of 500 is cut to 360 at x = 0.
            const int menuWidth = std::min(width, hint.width());
            menu->setGeometry(width - menuWidth, barHeight, menuWidth, hint.height());
            app.resize(width, int(420 * s));
            if (!shoot(out, QStringLiteral("titlemenu-%1@%2x.png").arg(c.name).arg(int(s)), app)) {
                // A failure leaves both loops instead of returning, so that the shared state below
                // is still put back.
                ok = false;
                break;
            }
        }
        if (!ok)
            break;
    }
    // Login, settings and texts are shared with later subjects, so they are reset whether or not
    // the pictures were written.
    Vantel::Pagora::BL::Controller::instance()->setCredentials(nullptr);
    SettingManager::instance().clean();
    strings->CleanUp();
    // The plain German table takes the place of the one with the added menu texts.
    strings->InitialStringTable(Vantel::Pagora::Viewer::Language::German());
    return ok;
}

} // namespace Vantel::Tools::Snapshot
