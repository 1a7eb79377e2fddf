#pragma once

#include <QString>
#include <QtGlobal>

namespace Vantel::Core::Platform {

// A part of the app built as a module of its own (a shared object loaded on
// first use), so that the large Qt libraries it needs are loaded and
// relocated only when it is first wanted, not at every start.
//
// The entry point `entry` of the module `name`: beside the program first (an
// installed app), then at `builtPath`, where this build put it (may be
// empty). Each module is loaded once per run and stays loaded; null when it
// cannot be loaded, with one warning per run that ends in `unavailable`
// (what the app then does without it).
QFunctionPointer moduleEntry(const QString& name, const QString& builtPath, const char* entry,
                             const QString& unavailable);

} // namespace Vantel::Core::Platform
