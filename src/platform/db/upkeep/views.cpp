/*
 * Writes a CREATE VIEW statement piece by piece, converting fields as each dialect needs, and puts
 * the new view in place of the old one in a single transaction, so that other connections do not
 * find it missing in between.
 */
#include "platform/db/upkeep/views.h"

#include "platform/db/engine/connection.h"
#include "platform/db/transaction.h"

namespace quendral {
namespace {

// For a number, SQLite's CAST reads the start of a text, where PostgreSQL's raises an error on
// other characters. There the pattern first cuts the number out: '12.5 kg' gives 12.5, and 'abc'
// gives null, which becomes 0.
void writeColumn(Sql& sql, const ViewColumn& column)
{
    const bool embedded = sql.isFor(Dialect::SQLite);
    const Operand& field = column.field;
    if (column.as == ViewColumn::As::Stored)
        sql << field;
    else if (column.as == ViewColumn::As::DateTime)
        sql << (embedded ? "datetime(" : "CAST(") << field << (embedded ? ")" : " AS timestamp)");
    else if (embedded)
        sql << "CAST(" << field << " AS numeric)";
    else
        sql << "COALESCE(CAST(substring(" << field << " FROM '^ *(-{0,1}[0-9]+[.]{0,1}[0-9]*)') AS numeric), 0)";
}

} // namespace

void replaceView(const QString& name, const QStringList& columnNames, const std::vector<ViewPart>& parts)
{
    Connection& connection = currentDatabase().connection();
    Sql create = connection.sql() << "CREATE VIEW " << sqlName(name);
    for (const char* joint = "("; const QString& column : columnNames)
        create << std::exchange(joint, ",") << sqlName(column);
    // The first part closes the column list, and later ones are joined by UNION, which also drops
    // duplicate rows.
    for (const char* opening = ") AS SELECT "; const ViewPart& part : parts) {
        for (const char* joint = std::exchange(opening, " UNION SELECT "); const ViewColumn& column : part.columns)
            writeColumn(create << std::exchange(joint, ","), column);
        (create << " FROM " << part.table << " WHERE ").live();
    }
    transaction([&] {
        connection.execute("DROP VIEW IF EXISTS " + sqlName(name));
        connection.run(create);
    });
}

} // namespace quendral
