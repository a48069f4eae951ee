#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace quendral {

class Record;

/// The marks that the export of a single record leaves on it, through its after-export command of fixed values.
///
/// A lane exports each weighing that it saves, and a transaction of its own for each mark would cost more than the
/// line. So the mark goes into a journal beside the dossier's database, and from there into the database with others
/// in one transaction. The journal says what is about to be written before the line is, and that it was written after,
/// so that whatever moment the program is killed at, a record ends up marked exactly when its line is in the file:
/// - killed before the line was written: the entry is dropped, and the record is neither written nor marked;
/// - killed after it was written: the mark is applied by whoever finds the journal (the next export, run or start),
///   once it has found the line in the file where the entry says;
/// - killed during the transaction that applies marks: the journal is applied again, which changes nothing twice.
/// A file that an outside program took away in the moment between the line and the journal's word of it cannot be
/// looked into: such a record stays unmarked. The journal is one per process and is read by all: a run over the
/// table first applies every mark that is known to have been written.
///
/// Only an embedded database has a journal: on a server, other workstations could not read it, and a mark is written
/// at once.
class ExportMark {
public:
    /// Nothing when the current database keeps no journal. `command` is the after-export command, `offset` where the
    /// line will stand in `file`.
    static std::optional<ExportMark> begin(const Record& record, const QString& command, const QString& file,
                                           qint64 offset, const QByteArray& line);

    /// The line is in the file: the mark is applied with the next batch.
    void written();

private:
    explicit ExportMark(qint64 sequence) : m_sequence(sequence) {}
    qint64 m_sequence;
};

/// Applies the marks that the journals of the current database hold for lines known to be written: all of this
/// process, and those of others. Before a run over a table, so that it does not export a record twice.
void applyExportMarks();

/// Where an export of a single record has got to; tests kill the program there.
enum class ExportStep { Announced, LineWritten, Journalled };
/// Called at each step when set.
extern void (*exportStepReached)(ExportStep step);

} // namespace quendral
