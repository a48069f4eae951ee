#pragma once

#include <QString>

namespace quendral {

/// Whether a user (by initials) may use a module, or with `edit` change data in it.
/// The service log-in, and a user without a row for the module, may do everything.
bool PerUser(const QString& user, const QString& module, bool edit = false);

} // namespace quendral
