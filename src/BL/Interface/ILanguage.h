#pragma once

#include <QHash>
#include <QString>

namespace Vantel::Pagora::BL::Interface {

// A built-in string table. The viewer layer holds the built-in languages
// (Viewer::Language::German) and hands them to the string-table managers of
// this layer through this interface, so that BL never includes Viewer.
class ILanguage
{
public:
    virtual ~ILanguage() = default;

    // A new map from key to text.
    virtual QHash<QString, QString> GetStringTables() const = 0;
};

} // namespace Vantel::Pagora::BL::Interface
