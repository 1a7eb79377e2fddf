/*
 * Builds the title menu's entries from the string tables, the settings, the credentials and the
 * viewer, and runs their actions. Each add operation checks its rule once, when it is called, and
 * goes through addEntry, which takes a button from the skin, connects it, stores it and places it
 * in the skin's container. A press comes back through the stored handler to one of the on...Click
 * methods, which look up the viewer or string tables at that moment. The entry list holds guarded
 * pointers, so a button deleted elsewhere drops out of entries() and of the count.
 */
#include "TitleMenu.h"

#include "BL/AppStringTableManager.h"
#include "BL/Controller.h"
#include "BL/SettingManager.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Components/ViewerScale.h"
#include "Core/Error.h"
#include "Core/Utils/LongText.h"
#include "Core/Utils/NumberText.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/DeviceCredentials.h"
#include "Viewer/Component/DataButton.h"
#include "Viewer/Interface/ITitleMenuViewer.h"
#include "Viewer/Skins/TitleMenuSkin.h"

#include <QBoxLayout>
#include <algorithm>
#include <cmath>

namespace Vantel::Pagora::Viewer::Component {

using BL::AppStringTableManager;
using Core::Components::ViewerScale;
using Core::Xml::XmlElement;
using ServiceAccess::Transfer::DeviceCredentials;

TitleMenu::TitleMenu(QWidget* parent)
    : SkinnableComponent(parent)
{
    setObjectName(QStringLiteral("titleMenu"));
    // Asks for the skin at once. During construction virtual calls reach TitleMenu's own versions,
    // so a subclass's createDefaultSkin or partsAttached cannot take part here.
    skin();
}

TitleMenu::~TitleMenu() = default;

Core::Components::Skin* TitleMenu::createDefaultSkin()
{
    return new Skins::TitleMenuSkin;
}

// --- state -------------------------------------------------------------------

QList<DataButton*> TitleMenu::entries() const
{
    QList<DataButton*> result;
    for (const auto& entry : _Entries)
        if (entry)
            result.append(entry);
    return result;
}

void TitleMenu::setEntries(const QList<DataButton*>& entries)
{
    // Compares with the live entries, so pointers that have become null do not count as a
    // difference.
    const QList<DataButton*> current = this->entries();
    if (current == entries)
        return;
    // deleteLater rather than delete, because the call may come from the click of the very entry
    // that is dropped; its signal must finish first.
    for (DataButton* old : current)
        if (!entries.contains(old))
            old->deleteLater();
    // Nulls and duplicates are left out: a, null, a, b becomes a, b. No click handler is connected
    // here, so adopted buttons keep whatever connections they came with.
    _Entries.clear();
    for (DataButton* entry : entries)
        if (entry && !_Entries.contains(entry))
            _Entries.append(entry);
    placeAll();
    Q_EMIT entriesChanged();
}

double TitleMenu::numEntries() const
{
    return double(entries().size());
}

Interface::ITitleMenuViewer* TitleMenu::viewer() const
{
    // The check comes before instance(). The cast then gives null when the application does not
    // implement the viewer interface.
    if (!Core::Components::VantelApplication::isInitialized())
        return nullptr;
    return dynamic_cast<Interface::ITitleMenuViewer*>(Core::Components::VantelApplication::instance());
}

std::shared_ptr<DeviceCredentials> TitleMenu::credentials() const
{
    // Gives null for credentials of another type as well as for none.
    return std::dynamic_pointer_cast<DeviceCredentials>(BL::Controller::instance()->credentials());
}

double TitleMenu::languageId() const
{
    return AppStringTableManager::Instance()->currentLanguageId();
}

bool TitleMenu::hasRolePassword() const
{
    const auto device = credentials();
    return device && device->RolePassword().has_value();
}

QSize TitleMenu::sizeHint() const
{
    // The width is that of the longest label plus padding on both sides, but at least MIN_WIDTH.
    // The height is the entry count times one scaled entry height, so an empty menu has height 0.
    int labelWidth = 0;
    QFont font = this->font();
    // QFont accepts pixel sizes above 0 only, so a very small scale is raised to 1.
    font.setPixelSize(std::max(1, ViewerScale::scaled(Skins::TitleMenuSkin::ENTRY_FONT_SIZE)));
    const QFontMetrics metrics(font);
    const QList<DataButton*> all = entries();
    for (DataButton* entry : all)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(Core::Utils::LongText::cut(entry->label())));
    const int width = std::max(ViewerScale::scaled(Skins::TitleMenuSkin::MIN_WIDTH),
                               labelWidth + 2 * ViewerScale::scaled(Skins::TitleMenuSkin::ENTRY_PADDING));
    return {width, int(all.size()) * ViewerScale::scaled(Skins::TitleMenuSkin::ENTRY_HEIGHT)};
}

// --- the entries ---------------------------------------------------------------

void TitleMenu::addLanguageEntries()
{
    AppStringTableManager* strings = AppStringTableManager::Instance();
    if (!strings->HasMultipleLanguages())
        return;
    const double current = languageId();
    // A copy: a handler may load another list while we add.
    const QList<XmlElement> languages = strings->LanguageList().value_or(QList<XmlElement>());
    for (const XmlElement& language : languages) {
        const QString key = language.attributeText(QStringLiteral("Key"));
        const QString label = language.attributeText(QStringLiteral("Label"));
        // With current language 2 and the ids 1, 2 and 3 in the list, entries for 1 and 3 are
        // added. The whole element travels as the entry's data, since onLanguageClick needs it to
        // switch.
        const double id = Core::Utils::NumberText::toNumber(language.attributeText(QStringLiteral("LanguageId")));
        // NaN fails the first test.
        if (id >= 0 && !label.isEmpty() && !key.isEmpty() && id != current)
            addEntry(label, &TitleMenu::onLanguageClick, QVariant::fromValue(language));
    }
}

void TitleMenu::addLoginEntry()
{
    const BL::SettingManager& settings = BL::SettingManager::instance();
    if (settings.isRoleSystemEnabled() && !settings.isLoginButtonDisabled() && !hasRolePassword())
        addEntry(AppStringTableManager::Instance()->GetString(QStringLiteral("Menu_Login")), &TitleMenu::onLoginClick);
}

void TitleMenu::addLogoffEntry()
{
    const BL::SettingManager& settings = BL::SettingManager::instance();
    if (!settings.isRoleSystemEnabled() || settings.isLogoffButtonDisabled())
        return;
    // Without a viewer, hardcoded is false and the entry is added. Login and logoff can both show:
    // with no role password and no built-in credentials, each passes its own test.
    const Interface::ITitleMenuViewer* running = viewer();
    const bool hardcoded = running && running->hasHardcodedCredentials();
    if (hasRolePassword() || !hardcoded)
        addEntry(AppStringTableManager::Instance()->GetString(QStringLiteral("Menu_Logoff")),
                 &TitleMenu::onLogoffClick);
}

void TitleMenu::addUserProfileEntry()
{
    const Interface::ITitleMenuViewer* running = viewer();
    if (running && running->hasUserProfile())
        addEntry(AppStringTableManager::Instance()->GetString(QStringLiteral("Menu_UserProfile")),
                 &TitleMenu::onUserProfileClick);
}

DataButton* TitleMenu::addEntry(const QString& label, MemberClickHandler clickHandler, const QVariant& data)
{
    // Wrapping in ClickHandler selects the other overload. A call through a pointer to a virtual
    // member still reaches a subclass's override, so replacing onLoginClick takes effect here. A
    // null member pointer gives an entry that does nothing.
    return addEntry(label, ClickHandler([this, clickHandler](DataButton* button) {
                        if (clickHandler)
                            (this->*clickHandler)(button);
                    }),
                    data);
}

DataButton* TitleMenu::addEntry(const QString& label, ClickHandler clickHandler, const QVariant& data)
{
    // Without a button the throw comes before the list is touched, so a failed call leaves the
    // entries as they were.
    auto* skin = qobject_cast<Skins::TitleMenuSkin*>(this->skin());
    DataButton* button = skin ? skin->fctButton() : nullptr;
    if (!button)
        throw Core::Error(QStringLiteral("TitleMenu: the skin offers no fctButton"));
    // Until it is placed, the entry belongs to the menu.
    button->setParent(this);
    button->hide();
    // The guarded pointer becomes null when the button is deleted, so the handler is never given a
    // dead one. With the menu as context, the connection also ends with the menu.
    QPointer<DataButton> pressed(button);
    connect(button, &DataButton::clicked, this, [pressed, clickHandler] {
        if (pressed && clickHandler)
            clickHandler(pressed);
    });
    // Label and data are set before the entry is listed and announced, so listeners of
    // entriesChanged see a complete entry.
    button->setLabel(label);
    button->setData(data);
    _Entries.append(button);
    place(button);
    Q_EMIT entriesChanged();
    return button;
}

void TitleMenu::place(DataButton* button)
{
    Core::Components::Skin* s = skin();
    QWidget* container = s ? s->part(QStringLiteral("cntButton")) : nullptr;
    // Without a container the entry stays hidden in the menu, until partsAttached() places it.
    if (!container)
        return;
    if (auto* column = qobject_cast<QBoxLayout*>(container->layout())) {
        // Removing and adding again moves the button to the end of the column. Placing all entries
        // in turn therefore leaves the column in list order.
        column->removeWidget(button);
        column->addWidget(button);
    } else {
        button->setParent(container);
    }
    // Needed after hide() in addEntry, and because Qt hides a widget whose parent changes.
    button->show();
}

void TitleMenu::placeAll()
{
    for (DataButton* entry : entries())
        place(entry);
}

void TitleMenu::partsAttached()
{
    placeAll();
}

// --- the actions -------------------------------------------------------------

void TitleMenu::onLanguageClick(DataButton* button)
{
    // Only the language entries carry a language element.
    if (!button || button->data().metaType() != QMetaType::fromType<XmlElement>())
        return;
    AppStringTableManager::Instance()->setCurrentLanguage(button->data().value<XmlElement>());
}

void TitleMenu::onLoginClick(DataButton*)
{
    // The viewer is looked up at the press, not when the entry was made.
    if (Interface::ITitleMenuViewer* running = viewer())
        running->showLogin();
}

void TitleMenu::onLogoffClick(DataButton*)
{
    if (Interface::ITitleMenuViewer* running = viewer())
        running->logoff();
}

void TitleMenu::onUserProfileClick(DataButton*)
{
    if (Interface::ITitleMenuViewer* running = viewer())
        running->showUserProfile();
}

} // namespace Vantel::Pagora::Viewer::Component
