#pragma once

#include <QString>

namespace quendral {

// A version of the program is a folder with bin, lib and share; the installed one is `Ruza` in the program folder.
// An update package is such a folder as the archive ruza.zip, with its signature in ruza.zip.sig. It waits in
// `Download`, and is trusted when it was signed with the key whose public half is the program folder's `update.pub`.

/// Makes the package of a version's folder in `outputFolder`, and returns the archive's path. Raises Error.
QString buildUpdatePackage(const QString& versionFolder, const QByteArray& secretKey, const QString& outputFolder);

bool updatePackageWaits();

/// Makes the waiting package the installed version, and keeps the one before as `Ruza.old`. Raises Error, and changes
/// nothing, when the package is unsigned or altered, lacks the program, or holds a path that leads elsewhere.
void installUpdatePackage();

/// The program of the installed version, which is started once an update package has been installed: the one that
/// ran may be another, such as that of a Debian package.
QString installedProgram();

} // namespace quendral
