#pragma once

#include <QLoggingCategory>

// pagora.account: the edition's account service, its sign-in and settings.
// Debug lines are off by default. No line carries a password or the
// address of a token.
Q_DECLARE_LOGGING_CATEGORY(lcAccount)
