#pragma once

#include "BL/Interface/ICache.h"
#include "Util/Data/ServiceImageData.h"

#include <QPointer>
#include <QString>

namespace Vantel::Pagora::BL {

// One picture request of the device cache: the stored full-size picture,
// the file of its scaled picture, the image data and the callback (with its
// context: the answer is dropped when the context has gone).
struct DeviceImageLoader
{
    QString originalFile;
    QString requestedFile;
    Util::Data::ServiceImageData imageData;
    Interface::ICache::ImageCallback callback;
    QPointer<QObject> context;
    bool hasContext = false;
};

} // namespace Vantel::Pagora::BL
