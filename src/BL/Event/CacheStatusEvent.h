#pragma once

#include <QMetaType>
#include <QString>
#include <limits>
#include "Core/Utils/Values.h"

namespace Vantel::Pagora::BL::Event {

// A step of a download of the cache manager: which step (the status) and,
// in the media step, how many items and bytes have left the queue so far.
// Numbers that are not given are NaN.
class CacheStatusEvent
{
public:
    static inline const QString CACHE_STATUS_CHANGED = QStringLiteral("cacheStatusChanged");

    // The statuses; each one's text is its name and, but for the last, the
    // string-table key of the text shown for it.
    static inline const QString CacheStatus_Settings = QStringLiteral("CacheStatus_Settings");
    static inline const QString CacheStatus_LanguageList = QStringLiteral("CacheStatus_LanguageList");
    static inline const QString CacheStatus_Content = QStringLiteral("CacheStatus_Content");
    static inline const QString CacheStatus_MediaItems = QStringLiteral("CacheStatus_MediaItems");
    static inline const QString CacheStatus_Complete = QStringLiteral("CacheStatus_Complete");


    CacheStatusEvent() = default;
    explicit CacheStatusEvent(QString status, double loaded = NaN, double total = NaN, double loadedSize = NaN,
                              double totalSize = NaN);

    QString type() const { return CACHE_STATUS_CHANGED; }

    const QString& status() const { return _Status; }
    // "" for an empty status and for CacheStatus_Complete; otherwise the
    // text of the status looked up in the string table in force.
    QString statusText() const;
    double loaded() const { return _Loaded; }
    double total() const { return _Total; }
    // loaded × 100 / total; NaN when either is NaN or total is 0.
    double percentage() const;
    double loadedSize() const { return _LoadedSize; }
    double totalSize() const { return _TotalSize; }

private:
    QString _Status;
    double _Loaded = NaN;
    double _Total = NaN;
    double _LoadedSize = NaN;
    double _TotalSize = NaN;
};

} // namespace Vantel::Pagora::BL::Event

Q_DECLARE_METATYPE(Vantel::Pagora::BL::Event::CacheStatusEvent)
