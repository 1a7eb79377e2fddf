#pragma once

#include <QLoggingCategory>

// The logging categories of the system, one per layer or area. Warnings and
// information lines of every category reach the console; the debug lines
// (the traces: whole request envelopes and answers, the steps of a download,
// picture loads, page changes) are off unless switched on, e.g.
//     QT_LOGGING_RULES="pagora.*.debug=true"
// or for one area "pagora.service.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcCore)       // pagora.core: events, links, the platform
Q_DECLARE_LOGGING_CATEGORY(lcService)    // pagora.service: the content service's calls and answers
Q_DECLARE_LOGGING_CATEGORY(lcController) // pagora.controller: the request groups
Q_DECLARE_LOGGING_CATEGORY(lcCache)      // pagora.cache: the cache manager, the device cache, downloads
Q_DECLARE_LOGGING_CATEGORY(lcStrings)    // pagora.strings: string tables and settings
Q_DECLARE_LOGGING_CATEGORY(lcImages)     // pagora.images: picture loads
Q_DECLARE_LOGGING_CATEGORY(lcViewer)     // pagora.viewer: the viewer, pages and controls
Q_DECLARE_LOGGING_CATEGORY(lcMap)        // pagora.map: map data, routes and their files
Q_DECLARE_LOGGING_CATEGORY(lcApp)        // pagora.app: start-up, invocation, the network
Q_DECLARE_LOGGING_CATEGORY(lcLog)        // pagora.log: the records of AppLog
