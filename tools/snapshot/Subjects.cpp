// The table of the snapshot tool's subjects. A new subject is a file of its
// own with its render function, declared in Subjects.h and named here.

#include "Subjects.h"

#include <array>

namespace Vantel::Tools::Snapshot {

namespace {

// "all" draws them in this order. The subjects share the app's singletons
// (settings, strings, the cache manager), so what one leaves there can show
// in a later one's pictures.
constexpr std::array kSubjects = {
    Subject{"symbols", renderSymbols},
    Subject{"buttons", renderButtons},
    Subject{"iconbuttons", renderIconButtons},
    Subject{"messagebox", renderMessageBoxes},
    Subject{"titlebar", renderTitleBars},
    Subject{"imagecontrol", renderImageControls},
    Subject{"pictures", renderPictures},
    Subject{"textcontrol", renderTextControls},
    Subject{"wrappers", renderWrappers},
    Subject{"loadingbox", renderLoadingBoxes},
    Subject{"titlemenu", renderTitleMenus},
    Subject{"menubuttons", renderMenuButtons},
    Subject{"app", renderApp},
    Subject{"view", renderViews},
    Subject{"viewcontainer", renderViewContainer},
    Subject{"pagetiles", renderPageTiles},
    Subject{"forms", renderForms},
    Subject{"timetable", renderTimetables},
    Subject{"weather", renderWeather},
    Subject{"edition", renderEdition},
    Subject{"sound", renderSoundControls},
    Subject{"slideshow", renderSlideshows},
    Subject{"video", renderVideoControls},
    Subject{"fullscreenvideo", renderFullscreenVideos},
    Subject{"map", renderMaps},
    Subject{"mappage", renderMapPage},
};

} // namespace

std::span<const Subject> subjects()
{
    return kSubjects;
}

} // namespace Vantel::Tools::Snapshot
