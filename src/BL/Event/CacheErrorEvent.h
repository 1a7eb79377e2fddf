#pragma once

#include <QMetaType>
#include <QString>
#include <optional>

namespace Vantel::Pagora::BL::Event {

// A download of the cache manager failed, or the application found the
// downloaded cache unusable. The code is the service's error code when
// there is one.
class CacheErrorEvent
{
public:
    static inline const QString CACHE_ERROR = QStringLiteral("cacheError");

    // The settings group was refused (code: the service's error code).
    static inline const QString CacheError_Settings = QStringLiteral("CacheError_Settings");
    // The content could not be loaded (code "ContentNotLoaded").
    static inline const QString CacheError_Content = QStringLiteral("CacheError_Content");

    // The code that goes with CacheError_Content.
    static inline const QString CONTENT_NOT_LOADED = QStringLiteral("ContentNotLoaded");

    CacheErrorEvent() = default;
    explicit CacheErrorEvent(QString error, std::optional<QString> code = std::nullopt)
        : _Error(std::move(error)), _Code(std::move(code))
    {
    }

    QString type() const { return CACHE_ERROR; }
    const QString& error() const { return _Error; }
    const std::optional<QString>& code() const { return _Code; }

private:
    QString _Error;
    std::optional<QString> _Code;
};

} // namespace Vantel::Pagora::BL::Event

Q_DECLARE_METATYPE(Vantel::Pagora::BL::Event::CacheErrorEvent)
