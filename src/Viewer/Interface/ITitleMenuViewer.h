#pragma once

#include <limits>
#include "Core/Utils/Values.h"

namespace Vantel::Pagora::Viewer::Interface {

// What the title menu asks of the running viewer: whether the build signs in
// with credentials of its own and whether there is a user-profile page, and
// the actions of its login, logoff and user-profile entries. The title menu
// takes the running application as an ITitleMenuViewer; when it is not one,
// there is no viewer.
class ITitleMenuViewer
{
public:

    virtual ~ITitleMenuViewer() = default;

    // The build signs in with credentials of its own.
    virtual bool hasHardcodedCredentials() const = 0;
    // A user-profile page exists (NaN: the current language).
    virtual bool hasUserProfile(double languageId = NaN) const = 0;
    // Shows the login page.
    virtual void showLogin(double languageId = NaN, double parentId = NaN) = 0;
    // Signs off and starts again.
    virtual void logoff() = 0;
    // Shows the user-profile page.
    virtual void showUserProfile(double languageId = NaN, double parentId = NaN) = 0;
};

} // namespace Vantel::Pagora::Viewer::Interface
