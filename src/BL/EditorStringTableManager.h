#pragma once

#include "BL/StringTableManager.h"
#include "Core/Xml/XmlElement.h"
#include "Core/Single.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace Vantel::Pagora::BL {

// The string tables of an editing front end, with two formatting operations
// for a content's validity and restriction. No part of the viewer calls it.
//
// One instance, made on first use through Instance(); making one in any
// other way throws.
class EditorStringTableManager : public StringTableManager, public Core::Single<EditorStringTableManager>
{
    Q_OBJECT
    friend class Core::Single<EditorStringTableManager>;

public:
    // instance() under the name the system gives it.
    static EditorStringTableManager* Instance() { return instance(); }
    // Making one past Instance() fails with this.
    static constexpr const char* INSTANTIATION_REFUSAL =
        "No Instantiation allowed. Use 'EditorStringTableManager.Instance' instead of 'new EditorStringTableManager()'.";
    ~EditorStringTableManager() override;

    // The empty text when both are none; otherwise GetString("Label_ValidPeriod")
    // with its first "{0}" replaced by the start and its first "{1}" by the
    // end, each as "DD.MM.YYYY" in local time, "∞" for a missing one (an
    // invalid date counts as missing).
    QString GetValidPeriodString(const std::optional<QDateTime>& from, const std::optional<QDateTime>& to) const;

    // The empty text when either is none; otherwise, for each piece of
    // `restrictTo` split at ";" and each role element whose attribute
    // `AppRoleId` is that piece, the role's `Label`, joined with ", ", put in
    // place of the first "{0}" of GetString("Label_Restriction"). A role
    // without an `AppRoleId` matches no piece.
    QString GetRestrictionString(const std::optional<QString>& restrictTo,
                                 const std::optional<QList<Core::Xml::XmlElement>>& roles) const;

protected:
    // Only Instance() makes the manager; any other making throws
    // "No Instantiation allowed. Use 'EditorStringTableManager.Instance' instead of
    // 'new EditorStringTableManager()'.".
    EditorStringTableManager();

private:
};

} // namespace Vantel::Pagora::BL
