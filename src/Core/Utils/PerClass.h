#pragma once

#include <QHash>
#include <QMetaObject>
#include <QString>

namespace Vantel::Core::Utils {

// A text worked out from a class description, kept per class and thread
// (class descriptions live as long as the program): for names asked at every
// measure or style lookup. Each call site, with its own `make`, keeps its own.
template <typename Make>
QString perClass(const QMetaObject& type, Make make)
{
    thread_local QHash<const QMetaObject*, QString> known;
    const auto found = known.constFind(&type);
    if (found != known.cend())
        return *found;
    QString text = make(type);
    known.insert(&type, text);
    return text;
}

} // namespace Vantel::Core::Utils
