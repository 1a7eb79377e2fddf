#include "Categories.h"

// Debug lines are off by default: a normal run's console shows warnings and
// information lines only.
Q_LOGGING_CATEGORY(lcCore, "pagora.core", QtInfoMsg)
Q_LOGGING_CATEGORY(lcService, "pagora.service", QtInfoMsg)
Q_LOGGING_CATEGORY(lcController, "pagora.controller", QtInfoMsg)
Q_LOGGING_CATEGORY(lcCache, "pagora.cache", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStrings, "pagora.strings", QtInfoMsg)
Q_LOGGING_CATEGORY(lcImages, "pagora.images", QtInfoMsg)
Q_LOGGING_CATEGORY(lcViewer, "pagora.viewer", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMap, "pagora.map", QtInfoMsg)
Q_LOGGING_CATEGORY(lcApp, "pagora.app", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLog, "pagora.log", QtInfoMsg)
