/*
 * Gives a table a private in-memory database and creates it there, so that ordinary cursors and
 * writes work on it. Each way of making one ends in the constructor that takes a Table; add() and
 * addMany() then write through that table's database.
 */
#include "platform/db/memory_table.h"

#include "platform/db/data.h"
#include "platform/db/engine/connection.h"
#include "platform/db/engine/transactions.h"
#include "platform/db/schema/declaration.h"
#include "platform/db/upkeep/migration.h"

namespace quendral {

MemoryTable::MemoryTable(std::shared_ptr<Table> table) : m_table(table)
{
    // createTable() reaches the connection through the table, which must therefore have its
    // database first.
    table->keepIn(std::make_shared<Database>(DatabaseLocation::embedded(inMemory), Schema()));
    createTable(table->database().connection(), *table);
}

MemoryTable::MemoryTable(const QString& name, const QString& declaration)
    : MemoryTable(parseTable("table " + name + '\n' + declaration))
{
}

MemoryTable::MemoryTable(const QString& name, std::vector<Field> fields)
    : MemoryTable(std::make_shared<Table>(name, QString(), std::move(fields)))
{
}

MemoryTable MemoryTable::like(const Table& original, const QString& name)
{
    auto table = std::make_shared<Table>(name.isEmpty() ? original.name() : name, original.description(), original);
    for (Index index : original.indexes()) {
        // Rows gathered here may repeat a key, which a unique index would refuse.
        index.unique = false;
        table->add(std::move(index));
    }
    return MemoryTable(std::move(table));
}

Row MemoryTable::add(const Record& values) const
{
    Row row(*m_table);
    row.copyFrom(values);
    insert(row);
    return row;
}

Row MemoryTable::add(std::initializer_list<Value> values) const
{
    // With fewer values than fields, the rest stay as in a new row; one too many makes at() throw
    // before anything is inserted.
    Row row(*m_table);
    for (std::size_t place = 0; const Value& value : values)
        row.set(m_table->fields().at(place++), value);
    insert(row);
    return row;
}

void MemoryTable::addMany(const std::function<void()>& adding) const
{
    m_table->database().transactions().run(adding);
}

} // namespace quendral
