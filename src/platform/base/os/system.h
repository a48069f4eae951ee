#pragma once

#include <QString>

namespace quendral {

/// The running program's file, as QCoreApplication::applicationFilePath() gives it, but also before Qt has started.
QString executablePath();

/// The name under which the operating system knows the user.
QString systemUserName();

/// Makes a folder for this user only. False when it cannot be made, or when what is there is a link or someone else's.
bool makePrivateFolder(const QString& path);

/// From now on, whatever the umask, what this process creates is for its owner and group only: a dossier, its
/// database and logs hold every weighing and the hashes of badge PINs. For the programs' `main`.
void keepNewFilesToOwnerAndGroup();

/// Takes away what other accounts may do with a file or folder that is there, such as one made by an older version.
void closeToOthers(const QString& path);

/// Whether standard input is a terminal, with someone to answer.
bool inputIsTerminal();

/// One line of standard input, without its end. A terminal shows the prompt, and not what is typed.
QString readHiddenLine(const QString& prompt);

} // namespace quendral
