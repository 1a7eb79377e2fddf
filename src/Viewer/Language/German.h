#pragma once

#include "BL/Interface/ILanguage.h"

#include <QHash>
#include <QString>

namespace Vantel::Pagora::Viewer::Language {

// The built-in German string table: the texts in force from the start of a
// sign-in until the service's table of the current language is loaded. The
// viewer hands it to the managers of BL as an ILanguage:
//   BL::AppStringTableManager::Instance()->InitialStringTable(German());
class German final : public BL::Interface::ILanguage
{
public:
    // A new map of the 45 built-in keys and their German texts.
    QHash<QString, QString> GetStringTables() const override;
};

} // namespace Vantel::Pagora::Viewer::Language
