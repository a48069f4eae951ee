#pragma once

#include "ui/grid/grid_column.h"

namespace quendral {

inline constexpr auto updateWaitsText =
    "Er wacht een updatepakket. Het wordt geïnstalleerd bij de volgende start, als niemand ingelogd is.";

class Database;

/// Brings a database to this program's version, in one transaction, behind the window that shows its progress.
void updateDatabase(Database& database);

/// Shows the rows that a repair suspects, and returns those that the user wants deleted.
std::vector<Row> askRowsToDelete(const std::vector<Row>& suspects);

/// The row number and the first fields of a table, for a grid whose items `rowOf` turns into its rows.
GridColumns columnsOf(const Table& table, const std::function<const Record&(const GridRow&)>& rowOf);

/// Shows the end of a log or another text file.
void showTextFile(const QString& path);

/// `repair`, the repair of a dossier that nobody has open. Argument: the dossier's name.
void registerRepairForm();

/// `dossiers`, which updates all dossiers and checks whether one is in step.
void registerDossiersForm();

} // namespace quendral
