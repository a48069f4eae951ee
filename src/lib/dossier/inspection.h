#pragma once

#include <QString>

namespace quendral {

/// Whether a table, or what is open under that alias, has this field. A blank name is reported to the user.
bool CheckFieldExist(const QString& table, const QString& field);

/// Runs a line of script, but only in debug mode. Raises ScriptError.
void DBCmd(const QString& command);

} // namespace quendral
