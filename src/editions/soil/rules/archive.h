#pragma once

#include "platform/base/date.h"

#include <QString>

namespace quendral {

/// The documents of soil projects, merge projects and lots, as files in one folder tree with a log row for each.

/// "@DocumentArchief" in the program folder, made when it is missing.
QString archiveRoot();
/// The folders of the owners, made when they are missing. A code is always one folder of its own, whatever it holds.
QString soilProjectFolder(const QString& root, const QString& project);
/// Without a storage place, the merge project's own folder.
QString mergeProjectFolder(const QString& root, const QString& mergeProject, const QString& storagePlace = {});
QString lotFolder(const QString& root, const QString& lot);
QString projectLotFolder(const QString& root, const QString& project, const QString& lot);

/// What a document was stored as.
struct StoredDocument {
    QString name;        ///< the file's name in its folder
    QString description; ///< the dropped file's own name, or a mail's subject and parties
    DateTime when;       ///< now, or when a mail was sent
    QString type;        ///< "E" a mail, "F" a file
};

/// The name under which a file is stored: its name without the last extension, "_", the date and time as
/// "20240131_142501", and its extension. A second file that comes to the same name in the same second gets "_2" after
/// the time, and so on, so that nothing is overwritten.
QString archiveName(const QString& folder, const QString& stem, const QString& suffix, DateTime when);

/// Copies a dropped file into the folder. A saved mail (.eml) is a mail: it is named by its subject and described by
/// its subject, sender and recipients (" -> " between them, or `sentWord`); an Outlook message (.msg) is a mail under
/// its own name. Raises FileError for a folder or a file that cannot be read or written, and then stores nothing.
StoredDocument storeDocument(const QString& folder, const QString& path);

/// Copies a document of one owner's folder into another's under its own name, and gives the name that it got there.
/// An earlier copy of the same document is replaced; another document of that name stays, and the copy gets "_2"
/// and so on. Raises FileError for a file that cannot be read or written.
QString copyDocument(const QString& fromFolder, const QString& name, const QString& toFolder);

/// Whether the Excel page takes these files: each one's extension begins with "xls".
bool areSpreadsheets(const QStringList& paths);

} // namespace quendral
