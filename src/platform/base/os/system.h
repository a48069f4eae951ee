#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace quendral {

/// The running program's file, as QCoreApplication::applicationFilePath() gives it, but also before Qt has started.
QString executablePath();

/// The program file as it was started: the link by which it was started, not the file that the link resolves to, since
/// a site gives the program another name by a link, and the package's launcher passes the name on. `argument0` is the
/// program's first argument, `startFolder` the folder that it was started in; a bare name is found on the search path.
/// The executable when it names no program file.
QString startedProgram(const char* argument0, const QString& startFolder);

/// The name under which the operating system knows the user.
QString systemUserName();

/// Makes a folder for this user only. False when it cannot be made, or when what is there is a link or someone else's.
bool makePrivateFolder(const QString& path);

/// From now on, whatever the umask, what this process creates is read and written by its owner and group and closed to
/// others: a site's accounts share the program folder through its group, and a dossier, its database and logs hold
/// every weighing and the hashes of badge PINs. For the programs' `main`.
void keepNewFilesToOwnerAndGroup();

/// Gives a file or folder that is there, such as one made by an older version or by a library that sets its own mode,
/// the modes of what this process makes: read and write for the group (a folder also entered, and with its set-group
/// bit, so that what is made in it keeps its group), nothing for others. Only its owner or root may; for anyone else,
/// and for a link, it does nothing.
void shareWithGroupOnly(const QString& path);

/// shareWithGroupOnly() for a folder and all that it holds.
void shareTreeWithGroupOnly(const QString& folder);

/// Whether a file or folder that is there has those modes. True for one that is not there.
bool isSharedWithGroupOnly(const QString& path);

/// Whether the system says at once, without its table of mounts, that the folder is on a file system that no network
/// serves. False where it is one that a network can serve (NFS, SMB, FUSE and the like), which only that table names.
bool isOnLocalFileSystem(const QString& folder);

/// The names of what a folder holds, in the system's order, without "." and "..". None when it cannot be read.
QStringList entryNames(const QString& folder);

/// entryNames(), listed anew only where the folder has changed since it was last listed: for a folder that is looked in
/// again and again for a name that it may hold in another letter case, such as the program folder for each port that
/// a start opens. A folder is kept by what the system says of it, which nobody can set back: which folder the path
/// names and when its entries last changed. Only a folder that is on a local file system and had not changed for
/// `settled` as it was listed is kept: the system stamps a change with a clock that moves by ticks, and FAT by two
/// seconds, so that a change made just after the listing could have the same time as the one before it.
/// `settled` is for tests.
QStringList keptEntryNames(const QString& folder, std::chrono::milliseconds settled = std::chrono::seconds(3));

/// The name of the program that runs as process `pid`, by its file where the system shows it ("minicom"); nothing when
/// no process has that number.
std::optional<QString> runningProgram(qint64 pid);

/// Whether standard input is a terminal, with someone to answer.
bool inputIsTerminal();

/// One line of standard input, without its end. A terminal shows the prompt, and not what is typed.
QString readHiddenLine(const QString& prompt);

} // namespace quendral
