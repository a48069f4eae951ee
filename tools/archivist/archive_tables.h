#pragma once

#include <QString>

namespace quendral {

/// Makes the archive database's tables "file" and fileindex when they are missing, as the outside archive service
/// keeps them: a row per stored file with its text and contents, and its index values beside it.
void createArchiveTables(const QString& connectionString);

} // namespace quendral
