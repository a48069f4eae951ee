#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quendral {

/// The table that a main document's merge fields are bound to: a dBase file, which the word processor reads as a
/// table of a database over the file's folder.
struct AttachedSource {
    QString name;        ///< under which the word processor knows the data source while the document is open
    QString dbf;         ///< the table's file
    QStringList columns; ///< its field names, as the file has them
};

/// Writes to `target` a main document (.odt) whose merge fields are bound to the table of `source` and which carries
/// the definition of that data source itself, so that the word processor it is opened in shows and merges the records
/// without any setting of its own. A field that names a column in another case takes the column's spelling. Raises
/// Error for a document that cannot be read, FileError for a target that cannot be written.
void attachDataSource(const QByteArray& odt, const AttachedSource& source, const QString& target);

} // namespace quendral
