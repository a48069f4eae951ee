#pragma once

#include <QString>
#include <QStringList>

namespace quendral {

/// The folder with the dossiers and the ini files: QUENDRAL_HOME, or else the executable's.
QString programFolder();

/// A file or folder that is shipped with the program: shippedData("reports").
QString shippedData(const QString& name);

/// The absolute path that a setting means. It may use either slash and any letter case: each name is matched with
/// what exists, and kept as written when nothing does. A relative path starts in `base`.
QString resolvePath(const QString& path, const QString& base = programFolder());

/// As resolvePath() for each of several names in one folder, which is listed at most once for them all.
QStringList resolvePathsIn(const QString& folder, const QStringList& names, const QString& base = programFolder());

/// Whether a file's name matches a wildcard in any letter case: `*` stands for any characters, `?` for one.
bool matchesWildcard(QStringView name, QStringView wildcard);

/// The full paths of the files in a folder that match a wildcard (matchesWildcard()), sorted by name.
QStringList filesIn(const QString& folder, const QString& wildcard = "*");

/// A folder, followed by the folders in it.
QStringList withSubfolders(const QString& folder);

/// Makes outside text harmless as one file name: no separators, no control characters, never "." or "..".
QString safeFileName(const QString& text);

/// Whether a code can lead out of the folder whose name it becomes: it holds a path separator or "..".
bool leadsElsewhere(const QString& code);

} // namespace quendral
