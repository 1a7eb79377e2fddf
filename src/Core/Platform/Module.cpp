#include "Module.h"

#include "Core/Logging/Categories.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibrary>
#include <list>
#include <mutex>

namespace Vantel::Core::Platform {

QFunctionPointer moduleEntry(const QString& name, const QString& builtPath, const char* entry,
                             const QString& unavailable)
{
    static std::mutex mutex;
    // What each module and entry gave, failures included.
    static QHash<QString, QFunctionPointer> known;
    // The modules loaded. Going at the end of the process does not unload
    // them: what they made lives as long as the app.
    static std::list<QLibrary> modules;
    const std::lock_guard<std::mutex> lock(mutex);
    const QString key = name + QLatin1Char('/') + QLatin1String(entry);
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;

    QStringList places{QDir(QCoreApplication::applicationDirPath()).filePath(name)};
    if (!builtPath.isEmpty())
        places << builtPath;
    QString errors;
    QFunctionPointer resolved = nullptr;
    for (const QString& place : places) {
        QLibrary& module = modules.emplace_back(place);
        if (module.load()) {
            resolved = module.resolve(entry);
            if (resolved)
                break;
            errors += QStringLiteral("\n  %1: no entry point %2").arg(place, QLatin1String(entry));
            module.unload();
        } else {
            errors += QStringLiteral("\n  ") + module.errorString();
        }
        modules.pop_back();
    }
    if (!resolved)
        qCWarning(lcViewer).noquote() << QStringLiteral("The module %1 cannot be loaded; %2:").arg(name, unavailable)
                                             + errors;
    known.insert(key, resolved);
    return resolved;
}

} // namespace Vantel::Core::Platform
