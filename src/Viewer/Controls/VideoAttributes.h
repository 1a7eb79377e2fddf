#pragma once

#include "Core/Utils/NumberText.h"
#include "ServiceAccess/Transfer/Objects/Content.h"

#include <QString>
#include <cmath>
#include <limits>

namespace Vantel::Pagora::Viewer::Controls {

// What a video element's attributes ask for, read the same way by both
// video controls (the desktop's and the one of the system with a hardware
// video plane). `content` may be null.
struct VideoAttributes
{
    using Content = ServiceAccess::Transfer::Objects::Content;

    static QString text(const Content* content, const QString& name)
    {
        return content ? content->data().attributeText(name) : QString();
    }
    // The media item of the video; NaN without one.
    static double videoId(const Content* content)
    {
        if (!content || !content->data().hasAttribute(QStringLiteral("id")))
            return std::numeric_limits<double>::quiet_NaN();
        return Core::Utils::NumberText::toNumber(text(content, QStringLiteral("id")));
    }
    // "autoplay" exactly "true"; without the attribute, full screen plays at once.
    static bool autoplay(const Content* content, bool fullscreen)
    {
        if (!content || !content->data().hasAttribute(QStringLiteral("autoplay")))
            return fullscreen;
        return text(content, QStringLiteral("autoplay")) == QLatin1String("true");
    }
    // Milliseconds before the start; 0 for none, negative or no number.
    static double delay(const Content* content)
    {
        const double value = Core::Utils::NumberText::toNumber(text(content, QStringLiteral("delay")));
        return std::isnan(value) || value < 0 ? 0 : value;
    }
    static bool loop(const Content* content) { return text(content, QStringLiteral("loop")) == QLatin1String("true"); }
};

} // namespace Vantel::Pagora::Viewer::Controls
