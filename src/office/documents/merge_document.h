#pragma once

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace quendral {

/// The records of a mail merge: their field names and, per record, the text of each field.
struct MergeData {
    QStringList fields;
    std::vector<QStringList> rows;

    /// The text of a field of a row; empty for a field that the data lacks, as for a name typed wrong.
    QString value(size_t row, const QString& field) const;
};

/// A form letter is one letter per record, each on its own pages with its own headers; a catalogue puts all records
/// one after the other in one document.
enum class MergeKind { Letters = 1, Catalogue = 4 };

/// Fills the merge fields of a Word document (.docx) with the records: simple and complex fields, in the text, the
/// headers and the footers. Raises Error for a document that cannot be read, or when there is no record.
QByteArray mergeDocx(const QByteArray& docx, const MergeData& data, MergeKind kind);

} // namespace quendral
