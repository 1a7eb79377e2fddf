/*
 * Finds the multimedia module's entry function by name and calls it for the engine; a failed
 * lookup gives null.
 */
#include "MediaEngine.h"

#include "Core/Platform/Module.h"

namespace Vantel::Pagora::Util::Lib {

MediaEngine* MediaEngine::instance()
{
#ifdef VANTEL_MULTIMEDIA_MODULE
    const QString built = QStringLiteral(VANTEL_MULTIMEDIA_MODULE);
#else
    const QString built;
#endif
    // The cast is unchecked, so the module's function must match GetMediaEngine exactly.
    const auto get = reinterpret_cast<GetMediaEngine>(Core::Platform::moduleEntry(
        QStringLiteral("pagora_multimedia"), built, MEDIA_ENGINE_ENTRY, QStringLiteral("sounds and videos do not play")));
    return get ? get() : nullptr;
}

} // namespace Vantel::Pagora::Util::Lib
