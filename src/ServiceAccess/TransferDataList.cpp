/*
 * Turns a container element into typed records and back. Reading walks the container's children,
 * looks each element name up in a fixed registry, makes an empty record of that kind and lets it
 * take the child as its element; children without a registered kind are logged and left out.
 * Writing gathers the records' elements under a new `Data` element in list order. Records that
 * were read share the document they came from, so a change to such a record also shows there.
 */
#include "TransferDataList.h"

#include "ServiceAccess/Transfer/AppClientDataPostRequest.h"
#include "ServiceAccess/Transfer/AppLanguageListRequest.h"
#include "ServiceAccess/Transfer/ClearSessionRequest.h"
#include "ServiceAccess/Transfer/DeviceCredentials.h"
#include "ServiceAccess/Transfer/EntireContentViewResponse.h"
#include "ServiceAccess/Transfer/ErrorResponse.h"
#include "ServiceAccess/Transfer/LanguageListResponse.h"
#include "ServiceAccess/Transfer/MapDisplayDataStatusRequest.h"
#include "ServiceAccess/Transfer/MapDisplayDataStatusResponse.h"
#include "ServiceAccess/Transfer/SettingsPostRequest.h"
#include "ServiceAccess/Transfer/SettingsRequest.h"
#include "ServiceAccess/Transfer/SettingsResponse.h"
#include "ServiceAccess/Transfer/StringTableResponse.h"
#include "ServiceAccess/Transfer/SuccessResponse.h"
#include "ServiceAccess/Transfer/TimetableRequest.h"
#include "ServiceAccess/Transfer/TimetableResponse.h"
#include "ServiceAccess/Transfer/WeatherRequest.h"
#include "ServiceAccess/Transfer/WeatherResponse.h"
#include "Core/Logging/Categories.h"

#include <QDebug>
#include <algorithm>
#include <array>

namespace Vantel::Pagora::ServiceAccess {

using Core::Xml::XmlElement;
using namespace Transfer;

namespace {

// One registry entry. The registry's size is written out, so a new kind needs both an entry and a
// higher count; a count set too high would leave a last entry with an empty name and a null
// `make`.
struct Kind
{
    // Views a string literal, which lives as long as the program.
    QLatin1StringView name;
    TransferDataList::Record (*make)();
};

// T needs a constructor callable without arguments; SettingsRequest and TimetableRequest meet this
// through their default arguments.
template <typename T>
TransferDataList::Record make()
{
    return std::make_shared<T>();
}

// The registry of kinds, by element name.
constexpr std::array<Kind, 18> kKinds{{
    {QLatin1StringView("AppClientDataPostRequest"), &make<AppClientDataPostRequest>},
    {QLatin1StringView("AppLanguageListRequest"), &make<AppLanguageListRequest>},
    {QLatin1StringView("ClearSessionRequest"), &make<ClearSessionRequest>},
    {QLatin1StringView("DeviceCredentials"), &make<DeviceCredentials>},
    {QLatin1StringView("EntireContentViewResponse"), &make<EntireContentViewResponse>},
    {QLatin1StringView("ErrorResponse"), &make<ErrorResponse>},
    {QLatin1StringView("LanguageListResponse"), &make<LanguageListResponse>},
    {QLatin1StringView("MapDisplayDataStatusRequest"), &make<MapDisplayDataStatusRequest>},
    {QLatin1StringView("MapDisplayDataStatusResponse"), &make<MapDisplayDataStatusResponse>},
    {QLatin1StringView("SettingsPostRequest"), &make<SettingsPostRequest>},
    {QLatin1StringView("SettingsRequest"), &make<SettingsRequest>},
    {QLatin1StringView("SettingsResponse"), &make<SettingsResponse>},
    {QLatin1StringView("StringTableResponse"), &make<StringTableResponse>},
    {QLatin1StringView("SuccessResponse"), &make<SuccessResponse>},
    {QLatin1StringView("TimetableRequest"), &make<TimetableRequest>},
    {QLatin1StringView("TimetableResponse"), &make<TimetableResponse>},
    {QLatin1StringView("WeatherRequest"), &make<WeatherRequest>},
    {QLatin1StringView("WeatherResponse"), &make<WeatherResponse>},
}};

} // namespace

TransferDataList::TransferDataList(const XmlElement& element)
{
    // The container's own name is not looked at, and a container without children gives an empty
    // list.
    for (pugi::xml_node child = element.node().first_child(); child; child = child.next_sibling()) {
        // A child that is no element (text between elements) has no name and is no kind.
        const bool isElement = child.type() == pugi::node_element;
        const QString name = isElement ? QString::fromUtf8(child.name()) : QString();
        Record record = isElement ? createRecord(name) : Record();
        if (!record) {
            // For a text node the name is empty, so the message ends with the bare namespace
            // prefix.
            qCDebug(lcService).noquote() << QStringLiteral("TransferDataList: TransferData definition not found: ")
                                      + TransferData::qualifiedName(name);
            // Skipping only this child lets the known kinds around it still be read.
            continue;
        }
        // This replaces the empty element the constructor made with the child itself, still inside
        // the document read.
        record->FromXML(element.wrap(child));
        _Records.append(record);
    }
}

XmlElement TransferDataList::toXml() const
{
    XmlElement data = XmlElement::create(QStringLiteral("Data"));
    for (const Record& record : _Records)
        data.appendChild(record->ToXML());
    return data;
}

TransferDataList::Record TransferDataList::createRecord(QStringView elementName)
{
    // The comparison is exact, including case: "SettingsRequest" is found, "settingsrequest" is
    // not.
    const auto it = std::find_if(kKinds.begin(), kKinds.end(),
                                 [elementName](const Kind& kind) { return kind.name == elementName; });
    // The null record for an unknown name is what the constructor tests before it calls FromXML.
    return it == kKinds.end() ? Record() : it->make();
}

QStringList TransferDataList::registeredKinds()
{
    QStringList names;
    // The names come out in registry order.
    for (const Kind& kind : kKinds)
        names.append(kind.name);
    return names;
}

} // namespace Vantel::Pagora::ServiceAccess
