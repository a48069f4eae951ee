#pragma once

#include "platform/db/data.h"

namespace quendral {

/// How far the open transaction had written when some rows were read inside it. Only an embedded database, which a
/// transaction holds for itself from its start, can tell later that nothing has written such a row since; elsewhere
/// the mark is unknown.
struct ReadMark {
    quint64 transaction = 0; ///< which transaction; 0: unknown
    quint64 commits = 0;
    qint64 changes = 0; ///< the connection's changes
    qint64 noted = 0;   ///< the rows that the transaction noted as changed
    qint64 manyRows = 0;
    qint64 undone = 0;
};

/// Inside a transaction: the mark of rows about to be read.
ReadMark markRead();

/// incrementEach() for records read inside the open transaction at `read`, each with at least the fields that it adds
/// to: a row that nothing can have written since is not read again, and its sums start from what was read. The others
/// are read as incrementEach() reads them.
void incrementEach(const std::vector<Increment>& increments, const ReadMark& read);

} // namespace quendral
