/*
 * Plays the page's side by running the first callback registered under a name; a later duplicate
 * never runs.
 */
#include "FakePlatform.h"

namespace Vantel::Core::Platform {

bool FakeHostPageBridge::callBack(const QString& name, const QVariantList& arguments)
{
    for (const auto& [key, callback] : callbacks)
        if (key == name) {
            callback(arguments);
            return true;
        }
    return false;
}

} // namespace Vantel::Core::Platform
