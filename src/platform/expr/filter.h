#pragma once

#include "platform/db/cursor.h"
#include "platform/expr/expression.h"

namespace quendral {

/// A filter text, split in what the database can select and what must be asked of each row that it returns.
struct Filter {
    Condition condition;
    /// Empty when the condition says it all.
    RowFilter rest;

    void applyTo(TableCursor& cursor) const;
};

/// Reads a filter over the rows of a table; a blank one selects all. What does not depend on the row, such as `DATE()`
/// or a setting, is evaluated now. Raises ExpressionError, also for an unknown name.
Filter compileFilter(const Table& table, const QString& text, Scope scope = {});

/// Narrows a cursor to the rows that a filter text selects.
void applyFilter(TableCursor& cursor, const QString& text, Scope scope = {});

} // namespace quendral
