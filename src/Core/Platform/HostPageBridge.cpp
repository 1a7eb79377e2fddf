/*
 * Keeps only a pointer to the installed bridge, which must therefore stay alive until another
 * install() call.
 */
#include "HostPageBridge.h"

namespace Vantel::Core::Platform {

namespace {
NoHostPageBridge g_desktop;
IHostPageBridge* g_bridge = nullptr;
}

IHostPageBridge& HostPageBridge::instance()
{
    return g_bridge ? *g_bridge : g_desktop;
}

void HostPageBridge::install(IHostPageBridge* bridge)
{
    g_bridge = bridge;
}

} // namespace Vantel::Core::Platform
