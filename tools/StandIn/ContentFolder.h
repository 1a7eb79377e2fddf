#pragma once

#include "Core/Xml/XmlElement.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace Vantel::Tools::StandIn {

// The folder that the stand-in answers from. Its documents are read afresh
// for every request, so a folder edited while the stand-in runs is served as
// it now is:
//
//   app.xml            <App appId appIdentifier rolePassword/>: the one app and its sign-in
//   apps/<id>/         another app of the platform (a folder of the same shape), answered to a
//                      sign-in with that AppId
//   settings.xml       <SettingsResponse> with <Setting key value/> children;
//                      "{serviceRoot}" in a value becomes http://127.0.0.1:PORT
//   languages.xml      <LanguageListResponse> with <Language LanguageId Alpha2 Key Label/>
//   strings-<key>.xml  <StringTableResponse> of a language, <key> its Key in lower case
//   content-<key>.xml  <Contents> of a language: <ContentItem> elements
//   media.xml          <MediaItems> with <MediaItem MediaItemId MediaItemTypeId file/>
//   timetables.xml     <Timetables> holding one <TimetableResponse Type Timestamp> per type
//   map-status.xml     <MapDisplayDataStatusResponse>
//   weather.xml        <WeatherResponse>: one <Content> per place (the first answers unknown
//                      places, named as asked), <Refuse Location Code/> for places refused
//   client-data.log    written by the stand-in: one posted record per line
class ContentFolder
{
public:
    explicit ContentFolder(const QString& path);

    // Copies a content folder with its subfolders to `target` (made when
    // missing). With a role password, the copy's app answers to it instead
    // of the one in app.xml (the demo school and this build's password).
    // False when a file cannot be copied or app.xml cannot be rewritten.
    static bool copy(const QString& source, const QString& target,
                     const std::optional<QString>& rolePassword = std::nullopt);

    QString path() const { return _Path; }

    // The root element of a document of the folder; null when the file is
    // missing or not well-formed, with the reason in `error`.
    Core::Xml::XmlElement document(const QString& fileName, QString* error = nullptr) const;

    // The language of languages.xml whose LanguageId is `languageId`; null when none.
    Core::Xml::XmlElement language(double languageId) const;
    // The file name of a language's document ("strings" gives strings-de.xml).
    static QString languageFile(const QString& stem, const Core::Xml::XmlElement& language);

    // The file of a media item, inside the folder; none when media.xml does
    // not list the id or names a file outside the folder.
    std::optional<QString> mediaFile(double mediaItemId) const;

    QString clientDataFile() const;
    bool appendClientData(const QString& line, QString* error = nullptr);

    // Settings posted during this run; they are laid over settings.xml.
    void postSetting(const QString& key, const QString& value);
    QList<std::pair<QString, QString>> postedSettings() const { return _PostedSettings; }

private:
    QString _Path;
    QList<std::pair<QString, QString>> _PostedSettings;
};

} // namespace Vantel::Tools::StandIn
