#pragma once

#include "platform/db/errors.h"
#include "platform/db/schema/table.h"

#include <functional>

namespace quendral {

/// A mistake in the declaration of a table. The message begins with the number of the line.
class DeclarationError : public DbError {
public:
    DeclarationError(int line, const QString& reason) : DbError(QString("%1: %2").arg(line).arg(reason)) {}
};

/// Gives the table that another is `like`, or null when there is none of that name.
using TableFinder = std::function<const Table*(const QString& name)>;

/// Reads the text of a .table file, as docs/development/data.md describes it.
std::unique_ptr<Table> parseTable(const QString& text, const std::vector<int>& offsets = {},
                                  const TableFinder& findLike = {});

/// For generated code: the same, kept for the life of the process.
const Table& declareTable(const char* text, std::initializer_list<std::size_t> offsets);
const Table& declareTable(const char* text, const Table& like);

} // namespace quendral
