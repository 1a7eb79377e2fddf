/*
 * Declares one snapshot function, with forward declarations in place of includes.
 */
#pragma once

class QDir;
namespace Vantel::Core::Time {
class ManualFrameClock;
}

bool renderApp(const QDir& out, Vantel::Core::Time::ManualFrameClock& frames);
