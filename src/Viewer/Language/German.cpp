/*
 * Supplies a fixed table of German interface texts by key, so that messages can be worded before
 * any text has been loaded. The single method reads no member and no outside state: it builds the
 * same map at each call and returns it by value, so a caller may change its map without affecting
 * the next one. The texts are compiled in as string literals, so a new wording takes a new build.
 */
#include "German.h"

namespace Vantel::Pagora::Viewer::Language {

// Keys are matched exactly, including case, so a key must be spelt here as it is where it is
// looked up: PushDisplay asks for "PushNotification_Title", and after a renaming on one side only,
// this table would hold no text under that name. A QHash keeps no order; the grouping by prefix
// below helps the reader, and callers cannot count on getting the entries in this sequence.
QHash<QString, QString> German::GetStringTables() const
{
    // The pairs are inserted in turn, so if a key were listed twice the later text would win
    // without a warning. Different keys may hold equal texts: Login_RolePassword and
    // Login_LexoServicePassword both give "Passwort", so a text does not lead back to one key. No
    // text has a placeholder such as %1 to be filled in. The umlauts come out right only if the
    // compiler reads this source in the encoding it is saved in.
    return {
        {QStringLiteral("Dialog_Yes"), QStringLiteral("Ja")},
        {QStringLiteral("Dialog_No"), QStringLiteral("Nein")},
        {QStringLiteral("Dialog_OK"), QStringLiteral("OK")},
        {QStringLiteral("Dialog_Retry"), QStringLiteral("Wiederholen")},
        {QStringLiteral("Dialog_Exit"), QStringLiteral("Beenden")},
        {QStringLiteral("Dialog_Close"), QStringLiteral("Schließen")},
        {QStringLiteral("Dialog_Update"), QStringLiteral("Update")},
        {QStringLiteral("Dialog_More"), QStringLiteral("Mehr")},
        {QStringLiteral("Dialog_Save"), QStringLiteral("Speichern")},
        {QStringLiteral("Dialog_Skip"), QStringLiteral("Überspringen")},
        {QStringLiteral("Content_NotAvailable"), QStringLiteral("Der Inhalt kann leider nicht angezeigt werden!")},
        {QStringLiteral("Login_Title"), QStringLiteral("INFO")},
        {QStringLiteral("Login_AppIdentifier"), QStringLiteral("App-Kennung")},
        {QStringLiteral("Login_RolePassword"), QStringLiteral("Passwort")},
        {QStringLiteral("Login_LexoServiceLogin"), QStringLiteral("Login")},
        {QStringLiteral("Login_LexoServicePassword"), QStringLiteral("Passwort")},
        {QStringLiteral("Login_Submit"), QStringLiteral("Anmelden")},
        {QStringLiteral("Error"), QStringLiteral("Fehler")},
        {QStringLiteral("Error_LoginInvalid"), QStringLiteral("Ungültige Zugangsdaten!")},
        {QStringLiteral("Error_RetryRequest"), QStringLiteral("Verbindung ist fehlgeschlagen. Anfrage wiederholen?")},
        {QStringLiteral("Error_OldVersion"), QStringLiteral("Ein Update ist verfügbar.")},
        {QStringLiteral("Error_ContentNotFound"), QStringLiteral("Inhalt wurde nicht gefunden!")},
        {QStringLiteral("Error_ContentInactive"), QStringLiteral("Inhalt ist nicht freigegeben!")},
        {QStringLiteral("Error_ContentNotLoaded"), QStringLiteral("Inhalt konnte nicht geladen werden!")},
        {QStringLiteral("Error_UrlNotOpened"), QStringLiteral("Der Link konnte nicht geöffnet werden!")},
        {QStringLiteral("Error_LexoServiceLoginAndPasswordMissing"), QStringLiteral("Bitte tragen Sie Login und Passwort ein!")},
        {QStringLiteral("Error_LexoServiceLoginMissing"), QStringLiteral("Bitte tragen Sie Ihren Login ein!")},
        {QStringLiteral("Error_LexoServicePasswordMissing"), QStringLiteral("Bitte tragen Sie Ihr Passwort ein!")},
        {QStringLiteral("Error_LexoServiceLoginInvalid"), QStringLiteral("Login oder Passwort ungültig!")},
        {QStringLiteral("Error_LexoServiceLoginExpired"), QStringLiteral("Ihr Login ist abgelaufen!")},
        {QStringLiteral("Error_LexoServiceLoginLocked"), QStringLiteral("Ihr Login ist gesperrt!")},
        {QStringLiteral("Error_LexoServiceLoginFailed"), QStringLiteral("Die Anmeldung ist fehlgeschlagen! Bitte versuchen Sie es später erneut.")},
        {QStringLiteral("Error_LexoServiceGetTandorTokenFailed"), QStringLiteral("Tandor Online konnte nicht geöffnet werden! Bitte versuchen Sie es später erneut.")},
        {QStringLiteral("CacheStatus_LanguageList"), QStringLiteral("Lade Sprachen")},
        {QStringLiteral("CacheStatus_StringTable"), QStringLiteral("Lade Texte")},
        {QStringLiteral("CacheStatus_Content"), QStringLiteral("Lade Inhalt")},
        {QStringLiteral("CacheStatus_Settings"), QStringLiteral("Lade Einstellungen")},
        {QStringLiteral("CacheStatus_MediaItems"), QStringLiteral("Lade Mediendateien")},
        {QStringLiteral("CacheStatus_MapDisplayDataStatus"), QStringLiteral("Lade Karteninformationen")},
        {QStringLiteral("PushNotification_Title"), QStringLiteral("Benachrichtigung")},
        {QStringLiteral("UserProfile_Title"), QStringLiteral("Profil")},
        {QStringLiteral("UserProfile_SaveSuccess"), QStringLiteral("Erfolgreich gespeichert!")},
        {QStringLiteral("UserProfile_SaveRemainingFields"), QStringLiteral("Sie müssen noch folgende Felder eingeben:")},
        {QStringLiteral("UserProfile_PreviewModeSaveInfo"), QStringLiteral("In der Vorschau kann nicht gespeichert werden!")},
        {QStringLiteral("UserProfile_PreviewModeSkipInfo"), QStringLiteral("In der Vorschau kann nicht übersprungen werden!")},
    };
}

} // namespace Vantel::Pagora::Viewer::Language
