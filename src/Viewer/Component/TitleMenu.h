#pragma once

#include "Core/Components/SkinnableComponent.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>

namespace Vantel::Pagora::ServiceAccess::Transfer {
class DeviceCredentials;
}

namespace Vantel::Pagora::Viewer::Interface {
class ITitleMenuViewer;
}

namespace Vantel::Pagora::Viewer::Component {

class DataButton;

// The drop-down menu that the title bar's menu button opens: full-width
// entries one below the other, one per other language of the language list,
// then a login, a logoff and a user-profile entry, each under its rule:
//   - languages: only when the list holds more than one language; each
//     language with a Label and a Key, a LanguageId of 0 or more, and not the
//     current one, in list order;
//   - login: the settings isRoleSystemEnabled on and isLoginButtonDisabled
//     off, and no role password in the controller's DeviceCredentials;
//   - logoff: isRoleSystemEnabled on and isLogoffButtonDisabled off, and a
//     role password present or the viewer without built-in credentials
//     (also when there is no viewer);
//   - user profile: a viewer that has a user-profile page.
// Pressing an entry switches the language, or asks the viewer for its login
// page, its logoff or its user-profile page; without a viewer those do
// nothing. The viewer is the running application taken as a
// Viewer::Interface::ITitleMenuViewer.
//
// The view makes the menu through the component registry under "TitleMenu"
// and calls the four add operations, in this order, once, when the menu's
// creation completes; a build can register a subclass that replaces
// addLoginEntry and addLogoffEntry. The menu owns its entries and never
// rebuilds them. Its skin (TitleMenuSkin) makes the entry buttons (part
// fctButton) and holds them (part cntButton).
class TitleMenu : public Core::Components::SkinnableComponent
{
    Q_OBJECT
    Q_PROPERTY(bool hasEntries READ hasEntries NOTIFY entriesChanged)
    Q_PROPERTY(double numEntries READ numEntries NOTIFY entriesChanged)
    Q_PROPERTY(double languageId READ languageId)
public:
    // What an entry's press runs; it is given the pressed entry.
    using ClickHandler = std::function<void(DataButton* button)>;
    using MemberClickHandler = void (TitleMenu::*)(DataButton* button);

    explicit TitleMenu(QWidget* parent = nullptr);
    ~TitleMenu() override;

    // The entries in order.
    QList<DataButton*> entries() const;
    // Replaces the whole list (nothing when it is the list held): entries
    // that are no longer in it are deleted, new ones are adopted and placed.
    void setEntries(const QList<DataButton*>& entries);
    bool hasEntries() const { return numEntries() > 0; }
    double numEntries() const;

    // The running viewer; null when the application offers none.
    Interface::ITitleMenuViewer* viewer() const;
    // The controller's credentials when they are DeviceCredentials, else null.
    std::shared_ptr<ServiceAccess::Transfer::DeviceCredentials> credentials() const;
    // currentLanguageId of the string tables.
    double languageId() const;
    // The credentials carry a role password.
    bool hasRolePassword() const;

    virtual void addLanguageEntries();
    virtual void addLoginEntry();
    virtual void addLogoffEntry();
    virtual void addUserProfileEntry();

    QSize sizeHint() const override;

Q_SIGNALS:
    // After every added entry and when the list is replaced.
    void entriesChanged();

protected:
    // Makes an entry with the skin's fctButton, runs the handler on its
    // press (the menu as context), sets label and data, appends it, places
    // it in cntButton when the skin has one, and raises entriesChanged.
    // Fails with "TitleMenu: the skin offers no fctButton" when the skin
    // makes no entry buttons.
    DataButton* addEntry(const QString& label, ClickHandler clickHandler, const QVariant& data = QVariant());
    DataButton* addEntry(const QString& label, MemberClickHandler clickHandler, const QVariant& data = QVariant());

    // The entries' actions.
    virtual void onLanguageClick(DataButton* button);
    virtual void onLoginClick(DataButton* button);
    virtual void onLogoffClick(DataButton* button);
    virtual void onUserProfileClick(DataButton* button);

    Core::Components::Skin* createDefaultSkin() override;
    void partsAttached() override;

private:
    void place(DataButton* button);
    void placeAll();

    QList<QPointer<DataButton>> _Entries;
};

} // namespace Vantel::Pagora::Viewer::Component
