#pragma once

#include <QPointingDevice>
#include <QTest>

namespace Vantel::Tests {

// The one touch screen of a test run. Qt registers every device a test
// makes for the rest of the run, so the tests share one instead of making
// (and losing) one each.
inline QPointingDevice* touchScreen()
{
    static QPointingDevice* const device = QTest::createTouchDevice();
    return device;
}

} // namespace Vantel::Tests
