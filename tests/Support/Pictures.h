#pragma once

#include "Core/Components/PictureDecoder.h"

#include <QCoreApplication>
#include <QWidget>

namespace Vantel::Tests {

// Lets every picture decode that drawing `widget` asks for finish and reach
// the GUI thread: the widget is drawn (which asks for the decodes at the
// sizes it shows), the decodes are waited for, and this repeats until a
// drawing asks for none. False when the decodes did not end in time.
inline bool settlePictures(QWidget* widget, int rounds = 10)
{
    auto& decoder = Core::Components::PictureDecoder::instance();
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        if (widget)
            widget->grab();
        if (decoder.pendingCount() == 0)
            return true;
        if (!decoder.waitForIdle(10000))
            return false;
        QCoreApplication::processEvents();
    }
    return decoder.pendingCount() == 0;
}

} // namespace Vantel::Tests
