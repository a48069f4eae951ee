#pragma once

#include "platform/base/value.h"

namespace quendral {

// The properties of `appl` by name, in any letter case.

/// Nothing for a name that is unknown or holds a secret.
std::optional<Value> applProperty(const QString& name);

/// Applies one line of tmq.ini: a text, or YES or NO for a flag. Keys that are unknown, that hold a number, or that
/// would log someone in or grant a right are ignored.
void configureAppl(const QString& key, const QString& value);

/// Lets expressions read `appl.x`, `sysvar.x` and `ms_x`, but never a secret.
void registerSettingObjects();

} // namespace quendral
