/*
 * Answers one envelope of request records from the XML documents and media files of the content
 * folder. process() reads app.xml, checks the first record as the sign-in and lets respond() turn
 * the remaining ones, in order, into one response apiece under a Data element. respond() picks a
 * builder by the record's element name, and the builders start their response from answer(), which
 * carries the RequestId over. A refused sign-in ends the whole call, whereas an error in one
 * record leaves the others answered. Nothing is kept here between calls; what clients post is
 * handed to the ContentFolder.
 */
#include "RequestProcessor.h"

#include "ContentFolder.h"

#include "Core/Utils/NumberText.h"

#include <QDebug>
#include <QFileInfo>
#include <cmath>
#include <optional>

using Vantel::Core::Utils::NumberText;
using Vantel::Core::Xml::XmlElement;

namespace Vantel::Tools::StandIn {

namespace {

const QString kAppId = QStringLiteral("AppId");
const QString kRequestId = QStringLiteral("RequestId");

// The app described by app.xml, against which the sign-in and the AppId of the requests are
// compared. rolePassword is optional so that an app without a password differs from one whose
// password is empty.
struct App
{
    // NaN is unequal to every number, itself included, so an id left unset matches no AppId.
    double appId = std::nan("");
    QString appIdentifier;
    std::optional<QString> rolePassword;
};

// A new response record of that kind, answering `request`.
XmlElement answer(const QString& kind, const XmlElement& request)
{
    XmlElement response = XmlElement::create(kind);
    // A request without a RequestId gets a response without one, not with an empty one.
    if (const auto requestId = request.attribute(kRequestId))
        response.setAttribute(kRequestId, *requestId);
    return response;
}

// The refusal of a single request; it keeps the RequestId, so the client can tell which record of
// the call failed.
XmlElement errorResponse(const XmlElement& request, const QString& code)
{
    XmlElement response = answer(QStringLiteral("ErrorResponse"), request);
    response.setAttribute(QStringLiteral("Code"), code);
    return response;
}

// A document of the folder missing or broken: the request gets
// "ContentNotFound" and the stand-in's log says why.
XmlElement folderError(const XmlElement& request, const QString& error)
{
    qWarning().noquote() << "StandIn: cannot answer" << request.name() << "-" << error;
    return errorResponse(request, QStringLiteral("ContentNotFound"));
}

// A response made from a document that has the response's own shape: its
// attributes after the RequestId, then copies of its children.
XmlElement fromDocument(const QString& kind, const XmlElement& request, const XmlElement& document)
{
    XmlElement response = answer(kind, request);
    // A RequestId stored in the document is skipped, as it would overwrite the one answer() took
    // from the request.
    for (const auto& [name, value] : document.attributes())
        if (name != kRequestId)
            response.setAttribute(name, value);
    for (const XmlElement& child : document.children())
        response.appendChild(child);
    return response;
}

// The answer to a call whose sign-in failed: a complete Data element with a lone ErrorResponse. It
// carries no RequestId because it stands for the whole envelope, not for one record.
XmlElement refusal(const QString& code)
{
    XmlElement data = XmlElement::create(QStringLiteral("Data"));
    XmlElement error = data.appendElement(QStringLiteral("ErrorResponse"));
    error.setAttribute(QStringLiteral("Code"), code);
    return data;
}

// The code of the refusal of this sign-in, none when it is accepted.
std::optional<QString> checkSignIn(const XmlElement& credentials, const App& app)
{
    // An envelope without records arrives here as a null element and is refused like a wrong first
    // record.
    if (credentials.isNull() || credentials.name() != QStringLiteral("DeviceCredentials"))
        return QStringLiteral("LoginInvalid");
    // AppId takes precedence: when it is present, AppIdentifier is not looked at, even if the
    // AppId does not match. Credentials with neither are refused.
    if (const auto appId = credentials.attribute(kAppId)) {
        if (NumberText::toNumber(*appId) != app.appId)
            return QStringLiteral("ContentNotFound");
    } else if (const auto identifier = credentials.attribute(QStringLiteral("AppIdentifier"))) {
        // Without the isEmpty test, an empty AppIdentifier would match an app.xml that defines
        // none.
        if (app.appIdentifier.isEmpty() || *identifier != app.appIdentifier)
            return QStringLiteral("ContentNotFound");
    } else {
        return QStringLiteral("ContentNotFound");
    }
    // Compares two optionals: absent on both sides is equal, but absent on one side and empty on
    // the other is not. The app is checked first, so a wrong app with a wrong password yields
    // ContentNotFound.
    if (credentials.attribute(QStringLiteral("RolePassword")) != app.rolePassword)
        return QStringLiteral("LoginInvalid");
    return std::nullopt;
}

// A request without an AppId counts as meant for the app signed in to; one that names an AppId
// must match it as a number, not as text.
bool forOtherApp(const XmlElement& request, const App& app)
{
    const auto appId = request.attribute(kAppId);
    return appId && NumberText::toNumber(*appId) != app.appId;
}

// Builds the settings in three steps: the document's own, then the posted ones over them, then the
// placeholder replaced by the address of this service. Posted values are merged before the
// replacement, so a placeholder in them is replaced too.
XmlElement settings(const XmlElement& request, ContentFolder& folder, const QString& serviceRoot)
{
    QString error;
    const XmlElement document = folder.document(QStringLiteral("settings.xml"), &error);
    if (document.isNull())
        return folderError(request, error);
    XmlElement response = fromDocument(QStringLiteral("SettingsResponse"), request, document);
    for (const auto& [key, value] : folder.postedSettings()) {
        XmlElement setting;
        // The element found refers into the response, so setting its value below changes the
        // response itself. There is no break: of several settings with the same key, the last one
        // is changed.
        for (const XmlElement& child : response.children())
            if (child.attributeText(QStringLiteral("key")) == key)
                setting = child;
        if (setting.isNull()) {
            setting = response.appendElement(QStringLiteral("Setting"));
            setting.setAttribute(QStringLiteral("key"), key);
        }
        setting.setAttribute(QStringLiteral("value"), value);
    }
    for (XmlElement child : response.children()) {
        const QString value = child.attributeText(QStringLiteral("value"));
        // A value such as "{serviceRoot}/image" becomes the root followed by "/image". This lets
        // settings.xml work with whatever port was picked for the run.
        if (value.contains(QStringLiteral("{serviceRoot}")))
            child.setAttribute(QStringLiteral("value"), QString(value).replace(QStringLiteral("{serviceRoot}"), serviceRoot));
    }
    return response;
}

// Hands the pairs to the folder, whose postedSettings() is what settings() merges in. A
// SettingsRequest placed after the post in the same envelope is therefore built after the values
// were handed over.
XmlElement postSettings(const XmlElement& request, ContentFolder& folder)
{
    for (const XmlElement& setting : request.children(QStringLiteral("Setting")))
        folder.postSetting(setting.attributeText(QStringLiteral("key")), setting.attributeText(QStringLiteral("value")));
    return answer(QStringLiteral("SuccessResponse"), request);
}

// For the kinds whose file already has the shape of the response, so that nothing but the element
// name and the RequestId has to be supplied.
XmlElement plainDocument(const QString& kind, const QString& fileName, const XmlElement& request,
                         const ContentFolder& folder)
{
    QString error;
    const XmlElement document = folder.document(fileName, &error);
    if (document.isNull())
        return folderError(request, error);
    return fromDocument(kind, request, document);
}

// Looks the language up first because its element determines the name of the strings file. An
// unknown LanguageId is answered without a log entry; a strings document that cannot be had goes
// through folderError() and is logged.
XmlElement stringTable(const XmlElement& request, const ContentFolder& folder)
{
    const double languageId = NumberText::toNumber(request.attributeText(QStringLiteral("LanguageId")));
    const XmlElement language = folder.language(languageId);
    if (language.isNull())
        return errorResponse(request, QStringLiteral("ContentNotFound"));
    QString error;
    const XmlElement document = folder.document(ContentFolder::languageFile(QStringLiteral("strings"), language), &error);
    if (document.isNull())
        return folderError(request, error);
    XmlElement response = fromDocument(QStringLiteral("StringTableResponse"), request, document);
    // Set after the document's attributes were copied, so the language asked for wins over a
    // LoadedLanguageId stored in the file.
    response.setAttribute(QStringLiteral("LoadedLanguageId"), NumberText::toText(languageId));
    return response;
}

// Joins two sources in one response: the content document of the language, and a list of media
// items that is the same for all languages.
XmlElement entireContentView(const XmlElement& request, const ContentFolder& folder)
{
    const double languageId = NumberText::toNumber(request.attributeText(QStringLiteral("LanguageId")));
    const XmlElement language = folder.language(languageId);
    if (language.isNull())
        return errorResponse(request, QStringLiteral("ContentNotFound"));
    QString error;
    const XmlElement contents = folder.document(ContentFolder::languageFile(QStringLiteral("content"), language), &error);
    if (contents.isNull())
        return folderError(request, error);

    XmlElement response = answer(QStringLiteral("EntireContentViewResponse"), request);
    response.setAttribute(QStringLiteral("LanguageId"), NumberText::toText(languageId));
    // appendChild returns the element now in the response; the renaming goes through it, so the
    // client sees "Contents" whatever the root of the file is called.
    XmlElement contentsCopy = response.appendChild(contents);
    contentsCopy.setName(QStringLiteral("Contents"));

    XmlElement mediaItems = response.appendElement(QStringLiteral("MediaItems"));
    for (const XmlElement& item : folder.document(QStringLiteral("media.xml")).children()) {
        const double id = NumberText::toNumber(item.attributeText(QStringLiteral("MediaItemId")));
        const auto file = folder.mediaFile(id);
        // The same lookup serves ImageService, which would answer 404 for this id, so the item is
        // not announced to the client. The other items are still listed.
        if (!file) {
            qWarning().noquote() << "StandIn: media item" << item.attributeText(QStringLiteral("MediaItemId"))
                                 << "has no file in the folder; left out";
            continue;
        }
        XmlElement entry = mediaItems.appendElement(QStringLiteral("MediaItem"));
        entry.setAttribute(QStringLiteral("MediaItemId"), NumberText::toText(id));
        entry.setAttribute(QStringLiteral("MediaItemTypeId"), item.attributeText(QStringLiteral("MediaItemTypeId")));
        // The size is measured on the stored file and not taken from media.xml, so it agrees with
        // what original=true sends.
        entry.setAttribute(QStringLiteral("Size"), QString::number(QFileInfo(*file).size()));
    }
    return response;
}

// All timetables lie in one document, and the first whose Type equals the one asked for, case
// included, is the answer. An empty Type matches none, not even a stored timetable without a Type.
XmlElement timetable(const XmlElement& request, const ContentFolder& folder)
{
    const QString type = request.attributeText(QStringLiteral("Type"));
    QString error;
    const XmlElement timetables = folder.document(QStringLiteral("timetables.xml"), &error);
    if (timetables.isNull())
        return folderError(request, error);
    for (const XmlElement& stored : timetables.children(QStringLiteral("TimetableResponse")))
        if (!type.isEmpty() && stored.attributeText(QStringLiteral("Type")) == type)
            return fromDocument(QStringLiteral("TimetableResponse"), request, stored);
    // A type the folder has no timetable of: the answer names the type and
    // carries no timetable.
    XmlElement response = answer(QStringLiteral("TimetableResponse"), request);
    if (!type.isEmpty())
        response.setAttribute(QStringLiteral("Type"), type);
    return response;
}

// Checks the post completely before anything is stored, so a rejected one leaves no trace in the
// client data.
XmlElement clientDataPost(const XmlElement& request, ContentFolder& folder)
{
    const double contentId = NumberText::toNumber(request.attributeText(QStringLiteral("ContentId")));
    const XmlElement data = request.firstChild(QStringLiteral("Data"));
    // The ContentId must be above 0, the FeatureKey not empty, and Data must hold exactly one
    // child: an empty Data, or one with two children, is answered with InvalidClientData.
    const bool valid = request.hasAttribute(QStringLiteral("ContentId")) && contentId > 0
        && !request.attributeText(QStringLiteral("FeatureKey")).isEmpty() && !data.isNull()
        && data.childCount() == 1;
    if (!valid)
        return errorResponse(request, QStringLiteral("InvalidClientData"));
    QString error;
    // The whole request record is stored as text, its attributes included, not just the Data
    // element. When storing fails, the client gets the same ContentNotFound as for an unreadable
    // document.
    if (!folder.appendClientData(request.toString(), &error))
        return folderError(request, error);
    return answer(QStringLiteral("SuccessResponse"), request);
}

// The Name element itself is returned, not its text, because weather() both compares it and
// rewrites it.
XmlElement placeName(const XmlElement& content)
{
    return content.firstChild(QStringLiteral("Weather")).firstChild(QStringLiteral("City")).firstChild(QStringLiteral("Name"));
}

// The weather of the place asked for: the Content of weather.xml whose
// City/Name is the Location (without regard to case), else the first one
// with the Location as its name. A <Refuse Location Code/> of the file
// answers its place with an ErrorResponse of that code instead.
XmlElement weather(const XmlElement& request, const ContentFolder& folder)
{
    QString error;
    const XmlElement document = folder.document(QStringLiteral("weather.xml"), &error);
    if (document.isNull())
        return folderError(request, error);
    const QString location = request.attributeText(QStringLiteral("Location"));
    // Refusals are looked at before the places, so a place that has both a Refuse and a Content is
    // refused.
    for (const XmlElement& refused : document.children(QStringLiteral("Refuse")))
        if (refused.attributeText(QStringLiteral("Location")).compare(location, Qt::CaseInsensitive) == 0)
            return errorResponse(request, refused.attributeText(QStringLiteral("Code")));
    const QList<XmlElement> places = document.children(QStringLiteral("Content"));
    // The fallback is the first place, or a null element when the document has none; value()
    // tolerates the empty list where an index would not.
    XmlElement chosen = places.value(0);
    bool known = false;
    for (const XmlElement& place : places) {
        // Once known is set, later places of the same name are passed over, so the first match
        // stays chosen.
        if (!known && !location.isEmpty() && placeName(place).text().compare(location, Qt::CaseInsensitive) == 0) {
            chosen = place;
            known = true;
        }
    }
    XmlElement response = answer(QStringLiteral("WeatherResponse"), request);
    // What belongs to no single place is passed on; Refuse elements are instructions to this
    // function and stay out of the answer.
    for (const XmlElement& child : document.children())
        if (child.name() != QStringLiteral("Content") && child.name() != QStringLiteral("Refuse"))
            response.appendChild(child);
    if (chosen.isNull())
        return response;
    XmlElement content = response.appendChild(chosen);
    XmlElement name = placeName(content);
    // With Oslo and Rome stored in that order, a request for "Paris" gets Oslo's weather under the
    // name "Paris", while "ROME" finds Rome and keeps the stored spelling. The name is changed on
    // the element appended to the response.
    if (!known && !location.isEmpty() && !name.isNull())
        name.setText(location);
    return response;
}

// Picks the builder by the element name of the record. Every path returns a response, so the
// client gets as many as it sent requests. A new kind needs its branch before the final
// UnknownRequest.
XmlElement respond(const XmlElement& request, ContentFolder& folder, const App& app, const QString& serviceRoot)
{
    const QString kind = request.name();
    // Tested ahead of the kind: an unknown kind of request for another app gets ContentNotFound,
    // not UnknownRequest.
    if (forOtherApp(request, app))
        return errorResponse(request, QStringLiteral("ContentNotFound"));
    // No session is held here, so there is nothing to clear and success is reported right away.
    if (kind == QStringLiteral("ClearSessionRequest"))
        return answer(QStringLiteral("SuccessResponse"), request);
    if (kind == QStringLiteral("SettingsRequest"))
        return settings(request, folder, serviceRoot);
    if (kind == QStringLiteral("SettingsPostRequest"))
        return postSettings(request, folder);
    if (kind == QStringLiteral("AppLanguageListRequest"))
        return plainDocument(QStringLiteral("LanguageListResponse"), QStringLiteral("languages.xml"), request, folder);
    if (kind == QStringLiteral("AppStringTableRequest"))
        return stringTable(request, folder);
    if (kind == QStringLiteral("EntireContentViewRequest"))
        return entireContentView(request, folder);
    if (kind == QStringLiteral("MapDisplayDataStatusRequest"))
        return plainDocument(QStringLiteral("MapDisplayDataStatusResponse"), QStringLiteral("map-status.xml"), request, folder);
    if (kind == QStringLiteral("TimetableRequest"))
        return timetable(request, folder);
    if (kind == QStringLiteral("AppClientDataPostRequest"))
        return clientDataPost(request, folder);
    if (kind == QStringLiteral("WeatherRequest"))
        return weather(request, folder);
    return errorResponse(request, QStringLiteral("UnknownRequest"));
}

} // namespace

// Expects the credentials as the first child of the envelope and the requests after them.
// Credentials followed by a SettingsRequest and a WeatherRequest yield a Data element with two
// responses in that order.
XmlElement RequestProcessor::process(const XmlElement& envelope, ContentFolder& folder, const QString& serviceRoot)
{
    QString error;
    const XmlElement appDocument = folder.document(QStringLiteral("app.xml"), &error);
    if (appDocument.isNull()) {
        qWarning().noquote() << "StandIn: no app to sign in to -" << error;
        return refusal(QStringLiteral("ContentNotFound"));
    }
    App app;
    app.appId = NumberText::toNumber(appDocument.attributeText(QStringLiteral("appId")));
    app.appIdentifier = appDocument.attributeText(QStringLiteral("appIdentifier"));
    // Read with attribute(), not attributeText(), to keep an absent password apart from an empty
    // one for checkSignIn().
    app.rolePassword = appDocument.attribute(QStringLiteral("rolePassword"));

    const QList<XmlElement> records = envelope.children();
    // Must come before the loop below, since requests can change the folder: a refused sign-in
    // posts no settings and stores no client data.
    if (const auto code = checkSignIn(records.value(0), app))
        return refusal(*code);

    XmlElement data = XmlElement::create(QStringLiteral("Data"));
    // mid(1) skips the credentials; an envelope with nothing else gets an empty Data element.
    for (const XmlElement& request : records.mid(1))
        data.appendChild(respond(request, folder, app, serviceRoot));
    return data;
}

} // namespace Vantel::Tools::StandIn
