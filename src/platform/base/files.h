#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QStringList>

#include <sys/types.h>

class QFile;
class QSaveFile;

#include <utility>
#include <vector>

namespace quendral {

// All of these raise FileError when they fail.

QByteArray readFile(const QString& path);

/// A text file in UTF-8, or in Windows-1252 when it is no valid UTF-8 and has no UTF-8 byte-order mark.
QString readTextFile(const QString& path);

/// The lines of such a file, without their LF or CR LF.
QStringList readLines(const QString& path, Qt::SplitBehavior emptyLines = Qt::KeepEmptyParts);

/// Writes a file so that a reader, or a restart after a power cut, finds either all of the old or all of the new.
void replaceFile(const QString& path, QByteArrayView content);

/// replaceFile() for files that belong together: each is written beside itself and synced, and only when all of them
/// were are they put in their places, after which their folders are synced once. A file that cannot be written leaves
/// them all as they were.
void replaceFiles(const std::vector<std::pair<QString, QByteArray>>& files);

void appendToFile(const QString& path, QByteArrayView content);

/// The files that the program keeps for itself, such as its stores in the user's cache, begin with a mark of their
/// kind and the format of what follows, and are streamed as Qt 6.4 streams. Opens `file` to read one: `in` stands
/// after its beginning. False for a file that is missing or of another kind or format.
bool openStoreToRead(QFile& file, QDataStream& in, quint32 mark, quint32 format);
/// Opens `file` to write one, in its folder, which is made where it is missing: `out` stands after its beginning.
/// False where it cannot be written.
bool openStoreToWrite(QSaveFile& file, QDataStream& out, quint32 mark, quint32 format);

/// Which file a path names, how large it is and when it was last written, which tells one state of it from another: a
/// file that is written, or that another is put in the place of, has another. The same for all paths that name none.
struct FileVersion {
    quint64 identity = 0;
    qint64 size = -1;
    qint64 written = 0; ///< in nanoseconds
    bool operator==(const FileVersion&) const = default;
};
FileVersion fileVersion(const QString& path); ///< Raises nothing.

/// Gives a file another name, under which no file may stand yet, and syncs the folder: after a power cut it is found
/// under one of the two names.
void renameFile(const QString& from, const QString& to);

/// QFile::copy() for what the program writes: the copy is the group's and closed to others, whatever the source
/// allowed, since a copy keeps the mode of its source. False when it fails, as that does.
bool copyForOwnerAndGroup(const QString& source, const QString& target);

/// Makes a folder and those above it.
void makeFolder(const QString& path);

/// makeFolder() for a folder in the program folder that all the site's accounts write in, such as that of an export.
/// One that is there already and that this account made with its own umask, as `mkdir` in a terminal does, gets the
/// modes of what the programs make (shareWithGroupOnly()), so that the others may write in it too. A folder outside
/// the program folder keeps its modes, for whoever else reads it there.
void makeGroupFolder(const QString& path);

/// makeGroupFolder() for the folder of a file that this process writes again and again, such as an export file: the
/// first call for a folder makes it and gives it the group's modes; later ones only see whether it is still there, and
/// make it again when it is gone.
void keepGroupFolder(const QString& path);

/// ::open() of a file in a folder that keepGroupFolder() keeps, without a look at the folder on each call: the first
/// call for the folder makes and shares it, and one that finds it gone makes it again. A descriptor, or -1 with errno.
int openInGroupFolder(const QString& file, int flags, mode_t mode);

/// Puts the folder `fresh` in the place of `folder` in one step, where the file system can. What was there, if
/// anything, is afterwards found at `previous`, in place of what that held.
void replaceFolder(const QString& folder, const QString& fresh, const QString& previous);

/// Whether an existing file can be opened for writing and no program has locked it. Raises nothing.
bool isFreeToWrite(const QString& path);

/// Starts the desktop's program for a file, in the file's folder. False, without raising, when that fails.
bool openOnDesktop(const QString& path);

} // namespace quendral
