#pragma once

// The subjects of the snapshot tool: each draws one kind of thing into PNG
// files in the output folder, writes their paths to the standard output
// and tells whether every picture was written.

#include <span>

class QDir;

namespace Vantel::Tools::Snapshot {

// A subject as the command line names it.
struct Subject
{
    const char* name;
    bool (*render)(const QDir& out);
};

// Every subject, in the order "all" draws them.
std::span<const Subject> subjects();

bool renderSymbols(const QDir& out);
bool renderButtons(const QDir& out);
bool renderIconButtons(const QDir& out);
bool renderMessageBoxes(const QDir& out);
bool renderTitleBars(const QDir& out);
bool renderImageControls(const QDir& out);
bool renderPictures(const QDir& out);
bool renderTextControls(const QDir& out);
bool renderWrappers(const QDir& out);
bool renderLoadingBoxes(const QDir& out);
bool renderTitleMenus(const QDir& out);
bool renderMenuButtons(const QDir& out);
bool renderApp(const QDir& out);
bool renderViews(const QDir& out);
bool renderViewContainer(const QDir& out);
bool renderPageTiles(const QDir& out);
bool renderForms(const QDir& out);
bool renderTimetables(const QDir& out);
bool renderWeather(const QDir& out);
bool renderEdition(const QDir& out);
bool renderSoundControls(const QDir& out);
bool renderSlideshows(const QDir& out);
bool renderVideoControls(const QDir& out);
bool renderFullscreenVideos(const QDir& out);
bool renderMaps(const QDir& out);
bool renderMapPage(const QDir& out);

} // namespace Vantel::Tools::Snapshot
