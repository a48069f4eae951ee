#pragma once

#include <QStringList>

// LibreOffice as a reader of our files that we did not write. Each call takes a second or two.

namespace quendral {

/// Converts a file to another type ("pdf") beside it, and gives that file's path.
QString convertedByOffice(const QString& path, const QString& type);

/// The lines of a workbook's first sheet: cells between semicolons, texts in quotes and numbers bare (1,234.50).
QStringList csvByOffice(const QString& path);

} // namespace quendral
