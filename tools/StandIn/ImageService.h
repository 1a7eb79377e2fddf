#pragma once

#include "HttpAnswer.h"

#include <QUrlQuery>

namespace Vantel::Tools::StandIn {

class ContentFolder;

// The image service: GET ?id=N[&original=true] or
// ?id=N[&cropX=&cropY=&cropWidth=&cropHeight=][&width=][&height=][&type=].
//
// With original=true the stored file of the media item is sent as it is
// (pictures, videos, sounds alike). Otherwise the stored picture is cut to
// the crop rectangle (when all four values are numbers and the width and
// height are above 0; the rectangle is clipped to the picture) and then
// scaled, proportions kept, to fit the width and height asked for (either
// one alone fixes that side); a picture is never enlarged. `type` chooses
// the encoding ("png", "jpg" or "jpeg"); without it the stored file's.
class ImageService
{
public:
    ImageService() = delete;

    static HttpAnswer answer(const QUrlQuery& query, const ContentFolder& folder);
};

} // namespace Vantel::Tools::StandIn
