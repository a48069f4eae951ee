/*
 * Builds the statements that read and insert whole rows, and turns results into stored rows. Reads
 * of rows, also the row that an insert gives back, come together in the longest readRows(), which
 * decides whether a row's memory is used again and stamps what was read outside a transaction.
 * Inserts end in runInsert(), except the one that returns its row.
 */
#include "platform/db/engine/connection.h"

#include "platform/db/schema/layout.h"

namespace quendral {

// Gives 0 when the statement yields no row, and the last row's number when it yields several.
qint64 Connection::readInteger(const Sql& statement)
{
    qint64 number = 0;
    run(statement, [&](const ResultRow& row) { number = row.integer(0); });
    return number;
}

QStringList Connection::readTexts(const Sql& statement)
{
    QStringList texts;
    run(statement, [&](const ResultRow& row) { texts << row.string(0); });
    return texts;
}

void Connection::readRows(const Table& table, const Sql& statement, std::vector<Stored>& rows, const FieldList* only)
{
    std::vector<Stored> none;
    readRows(table, statement, rows, only, none);
}

void Connection::readRows(const Table& table, const Sql& statement, std::vector<Stored>& rows, const FieldList* only,
                          std::vector<Stored>& spent)
{
    // `rows` is appended to, so only the rows from here on get this read's stamp.
    const std::size_t first = rows.size();
    // A row that only the walk still holds can be read into again; one that is read in part keeps the values of its
    // other fields, so only whole rows are.
    const auto reusable = [&](const Stored& row) {
        // Tables are compared by address, not with isLike(): a row made for another Table object
        // is not reused, even if its fields are the same.
        return row.use_count() == 1 && &row->values.table() == &table && !row->outcome;
    };
    std::size_t taken = 0;
    run(statement, [&](const ResultRow& result) {
        // `taken` only moves forward. With three spent rows of which the second is still held
        // elsewhere, the first result reuses spent[0], the next skips to spent[2], and a third
        // gets a new row.
        while (!only && taken < spent.size() && !reusable(spent[taken]))
            ++taken;
        std::shared_ptr<StoredRow> row;
        if (!only && taken < spent.size()) {
            // Casting away const is sound because nobody else holds the row. Its marks from the
            // former read must go, or they would be taken for those of the new values. The move
            // leaves a null in `spent`, whose use count of 0 keeps it from being reused.
            row = std::const_pointer_cast<StoredRow>(std::move(spent[taken++]));
            row->partial = false;
            row->readStamp = {};
            row->before.reset();
        } else {
            row = std::make_shared<StoredRow>(table);
        }
        result.readInto(*row, only);
        rows.push_back(std::move(row));
    });
    // Inside a transaction a row may show what that transaction wrote and may yet undo.
    if (const WriteStamp stamp = isInTransaction() ? WriteStamp() : writeStamp(); stamp.known) {
        for (std::size_t at = first; at < rows.size(); ++at)
            std::const_pointer_cast<StoredRow>(rows[at])->readStamp = stamp;
    }
}

Stored Connection::readRow(const Table& table, RowId id, bool toChange)
{
    Sql select = sql(table);
    (select.selectRows() << " WHERE " << idColumn << "=").bind(id);
    // On PostgreSQL this locks the row until the transaction ends, so that nobody changes it
    // between this read and the write.
    if (toChange && select.isFor(Dialect::PostgreSQL))
        select << " FOR UPDATE";
    std::vector<Stored> rows;
    readRows(table, select, rows);
    return rows.empty() ? nullptr : rows.front();
}

// The rows come in the order the database gives them, not that of `ids`; an id without a row is
// missing and a repeated one gives a single row.
std::vector<Stored> Connection::readRows(const Table& table, std::span<const RowId> ids)
{
    std::vector<Stored> rows;
    if (ids.empty())
        return rows;
    Sql select = sql(table);
    select.selectRows() << " WHERE " << idColumn << " IN (";
    for (std::size_t at = 0; at < ids.size(); ++at)
        (at == 0 ? select : select << ",").bind(ids[at]);
    readRows(table, select << ")", rows);
    return rows;
}

namespace {

// The values are bound in the order of table.fields(), which columnList must share. For fields a
// and b the columns are a, b, the deleted mark and, unless `id` is 0, the id.
Sql insertStatement(const Connection& connection, const Record& values, RowId id, bool deleted)
{
    const Table& table = values.table();
    Sql insert = connection.sql(table);
    insert.reserve(table.fields().size() + 2, table.layout().columnList.size() + 5 * table.fields().size() + 64);
    insert << "INSERT INTO " << table << "(" << table.layout().columnList << deletedColumn;
    if (id != 0)
        insert << "," << idColumn;
    insert << ") VALUES(";
    for (const Field& field : table.fields())
        insert.bind(values.get(field)) << ",";
    insert.bind(deleted);
    if (id != 0)
        (insert << ",").bind(id);
    insert << ")";
    return insert;
}

} // namespace

RowId Connection::insertRow(const Record& values, RowId id, bool deleted)
{
    return runInsert(insertStatement(*this, values, id, deleted));
}

RowId Connection::insertRow(const Record& values, const FieldList& fields)
{
    const Table& table = values.table();
    Sql insert = sql(table);
    // SQL has no insert with an empty column list, so a row of nothing but defaults needs its own
    // form.
    if (fields.empty())
        return runInsert(insert << "INSERT INTO " << table << " DEFAULT VALUES");
    const Table::Layout& layout = table.layout();
    insert.reserve(fields.size(), 32 * fields.size() + 64);
    insert << "INSERT INTO " << table;
    // The first turn writes "(" and the later ones ",". A field's place in the layout picks its
    // column name: the third field gives index 2.
    for (const char* joint = "("; const Field* field : fields)
        insert << std::exchange(joint, ",") << layout.columnNames[&table.own(*field) - layout.fields.data()];
    insert << ") VALUES(";
    for (const char* joint = ""; const Field* field : fields)
        (insert << std::exchange(joint, ",")).bind(values.get(*field));
    insert << ")";
    return runInsert(insert);
}

void RowWriter::refuseOtherTables(const Record& values) const
{
    // Raised as a logic_error, since only a mistake in the calling code can lead here.
    if (!values.table().isLike(m_table))
        throw std::logic_error("A row of " + values.table().name().toStdString() + " written as one of " +
                               m_table.name().toStdString());
}

std::unique_ptr<RowWriter> Connection::rowWriter(const Table& table)
{
    class OneByOne final : public RowWriter {
    public:
        OneByOne(Connection& connection, const Table& table) : RowWriter(table), m_connection(connection) {}
        RowId insert(const Record& values, RowId id) override
        {
            refuseOtherTables(values);
            return m_connection.insertRow(values, id);
        }

    private:
        // Held by reference, so the writer must not outlive its connection.
        Connection& m_connection;
    };
    return std::make_unique<OneByOne>(*this, table);
}

Stored Connection::insertReturning(const Record& values)
{
    Sql insert = insertStatement(*this, values, 0, false);
    std::vector<Stored> rows;
    // readRows() runs the insert itself, and reads the returned row like that of a select.
    readRows(values.table(), insert.returnRows(), rows);
    if (rows.size() != 1)
        throw std::logic_error("An insert into " + values.table().name().toStdString() + " gave no row back");
    return rows.front();
}

} // namespace quendral
