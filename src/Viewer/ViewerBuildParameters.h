#pragma once

#include <QString>
#include <cmath>
#include <limits>
#include <optional>
#include "Core/Utils/Values.h"

namespace Vantel::Pagora::Viewer {

// What a build of the viewer fixes about its sign-in and its pages: the app
// to sign in to and how, the page an invocation names, and which of the
// root contents it offers. The app layer fills one in initializeParameters()
// (or later, before initializeData()) and hands it to the viewer with
// setBuildParameters(); the viewer reads it at each sign-in.
struct ViewerBuildParameters
{

    // The app id to sign in with; NaN for none.
    double _AppId = NaN;
    // The app identifier, used when there is no app id.
    std::optional<QString> _AppIdentifier;
    // The role password of the sign-in.
    std::optional<QString> _RolePassword;
    // A sign-in needs a role password.
    bool _IsRolePasswordObligatory = false;
    // The page shown in place of the root page (an invocation link's); NaN for none.
    double _InitialContentId = NaN;
    // A login page may be offered.
    bool _AllowLogin = true;
    // A screensaver content may be used.
    bool _AllowScreensaver = true;
    // A user-profile content may be used.
    bool _AllowUserProfile = true;

    // The build signs in by itself: it names an app (id or identifier) and,
    // when the password is obligatory, has one.
    bool hasHardcodedCredentials() const
    {
        if (std::isnan(_AppId) && !_AppIdentifier)
            return false;
        return !_IsRolePasswordObligatory || _RolePassword.has_value();
    }
};

} // namespace Vantel::Pagora::Viewer
