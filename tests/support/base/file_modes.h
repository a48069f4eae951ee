#pragma once

#include <QStringList>

namespace quendral {

/// The folder and the files and folders below it, relative to it, that other accounts may read, write or enter.
QStringList openToOthers(const QString& folder);

/// The files below a folder, relative to it, that other accounts may read or write; for a folder that the test made
/// itself, with its own umask. Fails the test when it holds no file.
QStringList filesOpenToOthers(const QString& folder);

/// The paths below a folder, the folder included, that do not have the modes of what the programs make in a program
/// folder (read and write for the group, folders also with their set-group bit, nothing for others), each with its
/// mode, as "DATA/velton.db 0644".
QStringList notSharedWithGroupOnly(const QString& folder);

} // namespace quendral
