#pragma once

#include <QString>

#include <functional>

namespace quendral {

// Paths may use either slash and any letter case. What cannot be done raises FileError.

/// Copies a folder with all below it, overwriting files of the same name. Nothing when the source does not exist.
void XCopy(const QString& source, const QString& target);

/// Deletes a folder with all below it, or only its contents. Links are removed, never followed.
void XDel(const QString& folder, bool contentsOnly = false);

/// Whether a folder holds no files, hidden ones and folders aside; with `deleteFiles` it is made so.
bool EmptyDir(const QString& folder, bool deleteFiles = false);

/// Makes a folder when it does not exist, and returns its argument.
QString CreateDir(const QString& folder);

/// Whether a file exists but is read-only or locked by a program.
/// Not for an open dossier's database: closing the file again would drop the locks that SQLite holds on it.
bool isInUse(const QString& path);

/// The prefix, "_" and eight letters and digits that this run of the program never gives again.
QString UniqueFileName(const QString& prefix = "tmp");

/// Opens a file with the program that the desktop has for it. False when that could not be started.
bool FileOpen(const QString& path);
/// What FileOpen hands the file to, and the mail button its "mailto:" address: the desktop, or in tests a recorder.
extern std::function<bool(const QString& path)> desktopOpener;

} // namespace quendral
