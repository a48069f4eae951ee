#pragma once

#include "platform/db/engine/sql.h"

#include <map>

namespace quendral {

/// Widths are left to the program, so that changing one changes nothing in the database.
const char* columnType(Dialect dialect, FieldType type);
std::string columnDefinition(Dialect dialect, const Field& field);
std::string tableDefinition(Dialect dialect, const Table& table);

/// The statements that make a table's indexes, by name. A name holds a digest of its statement, so that comparing
/// names is comparing indexes.
std::map<QString, std::string> indexDefinitions(Dialect dialect, const Table& table);
/// Indexes without it are the site's own.
inline constexpr char indexPrefix[] = "qx_";

/// The stamp of a Schema with these tables.
QString stampOf(const std::vector<const Table*>& tables);

} // namespace quendral
