#pragma once

#include "platform/db/data.h"

#include <functional>
#include <optional>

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

/// A field that addEach() adds to, and the logical field that must be set in a row for it to change there, if any.
struct Addend {
    Operand field;
    std::optional<Operand> onlyWhere = std::nullopt;
};

/// What addEach() adds to the row of one key: an amount for each of its fields.
struct KeyedAmounts {
    Key key;
    std::vector<Decimal> amounts;
};

/// increment() for the live rows that the keys name in a unique index, without reading them first: a few hundred rows
/// are added to by one statement, which gives them back as it leaves them. Each key names all the segments of the
/// index. Loads into `buffer` the `returned` fields of each row written, with those added to and those of the key, and
/// calls `written` with the place of its key; a key that names no live row is passed over. Not for a table with a rule
/// on one of the fields.
///
/// False, with nothing written, where two keys name one row or an amount has more decimals than its field: the caller
/// then reads the rows and goes by incrementEach(). Raises OverflowError when a sum does not fit its field. Then, as on
/// any failure, the caller's transaction must not go on, and rolls back: inside one, it takes no savepoint of its own.
[[nodiscard]] bool addEach(Record& buffer, const Index& index, const std::vector<Addend>& fields,
                           const std::vector<KeyedAmounts>& rows, const std::vector<Operand>& returned,
                           const std::function<void(std::size_t)>& written);

} // namespace quendral
