/*
 * Fills the table with one INSERT whose rows the database generates itself, each column's
 * expression coming from filling. The codes from codeOf and anyCode match those rows as long as
 * the caller passes no more rows than it filled. ByHand then reads them through the plain SQLite
 * interface, and require stops a figure that got other rows.
 */
#pragma once

// The wide sample table, filled in bulk, and the same rows read as one would by hand: what the figures of the database
// and of filters compare with.

#include "platform/db/data.h"
#include "platform/db/engine/connection.h"
#include "sample/wide.h"

#include <QRandomGenerator>

#include <sqlite3.h>

namespace quendral {

inline constexpr int manyRows = 500'000;
inline constexpr int fewRows = 5'000;

// Eight digits up to number 89,999,999, so that text order is numeric order. Must agree with the
// expression for code in filling.
inline QString codeOf(int number)
{
    return QString::number(10'000'000 + number);
}

// The upper end of bounded is exclusive, so the + 1 lets the last row be drawn too; rows must be
// at least 1.
inline QString anyCode(int rows)
{
    return codeOf(QRandomGenerator::global()->bounded(1, rows + 1));
}

/// SQL for the field's value in row `n`. Every other field is filled; there are 250 rows a day.
inline std::string filling(const Field& field, bool filled, bool embedded)
{
    // An integer division: rows 1 to 249 fall on 2020-01-01 and row 250 opens 2020-01-02, so the
    // first day is one row short.
    const std::string day = embedded ? "date('2020-01-01', (n / 250) || ' days')" : "date '2020-01-01' + n / 250";
    if (field.name == "code")
        return "CAST(10000000 + n AS text)";
    if (field.name == "day")
        return day;
    // Comes after code and day, which the figures search on and which must have a value whatever
    // their turn.
    if (!filled)
        return Sql(embedded ? Dialect::SQLite : Dialect::PostgreSQL).literal(field.blank()).text();
    switch (field.type) {
    case FieldType::Decimal: return "round((n % 100000) / 100.0, 2)";
    case FieldType::Integer: return "n % 1000";
    case FieldType::Logical: return "n % 2 = 0";
    case FieldType::Date: return day;
    case FieldType::DateTime: return embedded ? day + " || ' 12:00:00'" : day + " + time '12:00'";
    default: return "'Tekst ' || (n % 5000)";
    }
}

inline void fill(Database& database, int rows)
{
    Connection& connection = database.connection();
    const bool embedded = connection.dialect() == Dialect::SQLite;
    std::string names, values;
    // The flag flips within the call, so the first field is filled, the second blank, and so on;
    // code and day use up a turn as well.
    for (bool filled = false; const Field& field : Wide::staticTable().fields()) {
        names += (names.empty() ? "" : ",") + sqlName(field.name);
        values += (values.empty() ? "" : ",") + filling(field, filled = !filled, embedded);
    }
    connection.execute("WITH RECURSIVE numbers(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM numbers WHERE n < " +
                       std::to_string(rows) + ") INSERT INTO wide(" + names + ") SELECT " + values + " FROM numbers");
    // Empties the write-ahead log into the database file, or gives PostgreSQL's planner statistics
    // on the new rows.
    connection.execute(embedded ? "PRAGMA wal_checkpoint(TRUNCATE)" : "ANALYZE");
}

/// What one would write by hand: a prepared statement, and each column read into a variable of the program's.
class ByHand {
public:
    ByHand(const Database& database, const char* select)
    {
        sqlite3_open_v2(qPrintable(database.location().address), &m_handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        sqlite3_exec(m_handle, "PRAGMA cache_size=-4096", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(m_handle, select, -1, &m_statement, nullptr);
        m_texts.resize(sqlite3_column_count(m_statement));
        m_numbers.resize(m_texts.size());
    }
    // The statement goes first, since sqlite3_close refuses a connection that still has one.
    ~ByHand()
    {
        sqlite3_finalize(m_statement);
        sqlite3_close(m_handle);
    }

    // Binds the code to the first parameter, reads every column of every row and returns the
    // number of rows; each row overwrites the values of the last.
    int read(const QString& code)
    {
        const QByteArray key = code.toUtf8();
        sqlite3_bind_text(m_statement, 1, key.constData(), -1, SQLITE_TRANSIENT);
        int rows = 0;
        for (; sqlite3_step(m_statement) == SQLITE_ROW; ++rows) {
            for (int column = 0; column < m_texts.size(); ++column) {
                if (sqlite3_column_type(m_statement, column) != SQLITE_TEXT) {
                    m_numbers[column] = sqlite3_column_double(m_statement, column);
                    continue;
                }
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
                m_texts[column] = QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column));
            }
        }
        // Without the reset, the next call could not bind its key.
        sqlite3_reset(m_statement);
        return rows;
    }

private:
    sqlite3* m_handle = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    QStringList m_texts;
    QList<double> m_numbers;
};

inline void require(bool found)
{
    if (!found)
        throw Error("The benchmark did not get the rows that it asked for");
}

} // namespace quendral
