#pragma once

#include <QStringList>

namespace quendral {

/// The folder and the files and folders below it, relative to it, that other accounts may read, write or enter.
QStringList openToOthers(const QString& folder);

} // namespace quendral
