#pragma once

#include <QStringList>

namespace quendral {

/// The folder and the files and folders below it, relative to it, that other accounts may read, write or enter.
QStringList openToOthers(const QString& folder);

/// The files below a folder, relative to it, that other accounts may read or write; for a folder that the test made
/// itself, with its own umask. Fails the test when it holds no file.
QStringList filesOpenToOthers(const QString& folder);

} // namespace quendral
