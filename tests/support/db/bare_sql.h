#pragma once

#include "platform/base/error.h"
#include "platform/db/database.h"
#include "platform/db/engine/sql.h"
#include "platform/db/record.h"

#include <sqlite3.h>

#include <string>
#include <variant>
#include <vector>

namespace quendral::bench {

/// The values of a row as a bare statement binds them.
using Cells = std::vector<std::variant<double, std::string>>;

inline Cells cellsOf(const Record& row)
{
    Cells cells;
    for (const Field& field : row.table().fields()) {
        switch (const Value value = row.get(field); value.type()) {
        case ValueType::Number: cells.emplace_back(value.number().toDouble()); break;
        case ValueType::Logical: cells.emplace_back(value.logical() ? 1.0 : 0.0); break;
        case ValueType::Date: cells.emplace_back(value.date().toIso().toStdString()); break;
        case ValueType::Text: cells.emplace_back(value.text().toStdString()); break;
        default: cells.emplace_back(value.toString().toStdString());
        }
    }
    return cells;
}

/// An insert of every declared field of the table.
inline std::string insertInto(const Table& table)
{
    std::string names;
    std::string places;
    for (const Field& field : table.fields()) {
        names += (names.empty() ? "" : ",") + sqlName(field.name);
        places += places.empty() ? "?" : ",?";
    }
    return "INSERT INTO " + sqlName(table.name()) + "(" + names + ") VALUES(" + places + ")";
}

/// A connection of its own to an embedded database, for the statements that a figure measures against: prepared once,
/// stepped with values that are ready to bind, each checked to change one row.
class BareSql {
public:
    explicit BareSql(const Database& database)
    {
        sqlite3_open(qPrintable(database.location().address), &m_handle);
        sqlite3_exec(m_handle, database.location().durable ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF", {},
                     {}, {});
    }
    ~BareSql()
    {
        for (sqlite3_stmt* statement : m_statements)
            sqlite3_finalize(statement);
        sqlite3_close(m_handle);
    }
    BareSql(const BareSql&) = delete;
    BareSql& operator=(const BareSql&) = delete;

    sqlite3_stmt* prepare(const std::string& text)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_handle, text.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw Error(sqlite3_errmsg(m_handle));
        m_statements.push_back(statement);
        return statement;
    }

    /// Raises unless a statement with values changed exactly one row.
    void run(sqlite3_stmt* statement, const Cells& cells = {})
    {
        for (int place = 0; const auto& cell : cells) {
            if (const auto* text = std::get_if<std::string>(&cell))
                sqlite3_bind_text(statement, ++place, text->c_str(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_double(statement, ++place, std::get<double>(cell));
        }
        if (sqlite3_step(statement) != SQLITE_DONE || (!cells.empty() && sqlite3_changes(m_handle) != 1))
            throw Error(sqlite3_errmsg(m_handle));
        sqlite3_reset(statement);
    }

private:
    sqlite3* m_handle = nullptr;
    std::vector<sqlite3_stmt*> m_statements;
};

} // namespace quendral::bench
