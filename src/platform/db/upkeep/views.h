#pragma once

#include "platform/db/schema/table.h"

#include <QStringList>

namespace quendral {

struct ViewColumn {
    /// How the field is read: as it is, a date as a date and time, or the number that a text begins with.
    enum class As { Stored, DateTime, Number };

    Operand field;
    As as = As::Stored;
};

/// The live rows of one table, in the columns of a view.
struct ViewPart {
    const Table& table;
    std::vector<ViewColumn> columns;
};

/// Makes an SQL view in the open dossier, for outside programs, in place of an earlier one: the union of the parts.
void replaceView(const QString& name, const QStringList& columnNames, const std::vector<ViewPart>& parts);

} // namespace quendral
