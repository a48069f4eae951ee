#pragma once

#include <QStringList>

namespace quendral {

/// Carries out a command line of quendral-admin and returns the exit code. A failure is one line on standard error.
int runAdmin(const QStringList& arguments);

} // namespace quendral
