#pragma once

#include <QStringList>
#include <optional>

namespace Vantel::Pagora::ServiceAccess::Transfer::Objects {
class Content;
}

namespace Vantel::Pagora::Viewer::Interface {

// Navigation requests of controls, views and components; the view container
// carries them out.
class IContentEventHandler
{
public:
    virtual ~IContentEventHandler() = default;

    // Switch to another app of the platform; keys travel on unchanged.
    virtual void navigateToApp(double appId, const std::optional<QStringList>& keys = std::nullopt) = 0;
    // Go to the page with that content id; NaN stands for the root page.
    virtual void navigateToContent(double contentId, const std::optional<QStringList>& keys = std::nullopt) = 0;
    // Show a temporary page: the frame of `page` holding one control made from `control`.
    virtual void navigateToTemp(ServiceAccess::Transfer::Objects::Content* page,
                                ServiceAccess::Transfer::Objects::Content* control) = 0;
};

} // namespace Vantel::Pagora::Viewer::Interface
