#pragma once

#include "platform/db/schema/table.h"

#include <string>

namespace quendral {

enum class Dialect { SQLite, PostgreSQL };

/// The two columns that each table has besides its fields.
inline constexpr char idColumn[] = "row_id";
inline constexpr char deletedColumn[] = "row_deleted";

/// The letters beyond a to z that foldCase() knows. In SQLite each costs a nested call, and its parser allows few.
inline constexpr QStringView foldedLetters = u"àâäçéèêëîïóôöùûü";

/// The last text that begins with `prefix`.
QString endOfPrefix(const QString& prefix);

/// A name in quotes.
std::string sqlName(const QString& name);

/// Whether both engines' parsers can take a condition of this depth and size.
bool fitsInSql(const Condition& condition);

/// A statement and its values, built from left to right. Only literals of the program go into its text as they are.
class Sql {
public:
    /// With a table, operands stand for their namesakes in it.
    explicit Sql(Dialect dialect, const Table* table = nullptr) : m_dialect(dialect), m_table(table) {}

    const std::string& text() const { return m_text; }
    const std::vector<Value>& values() const { return m_values; }
    bool isFor(Dialect dialect) const { return m_dialect == dialect; }

    Sql& operator<<(const char* text) { return m_text += text, *this; }
    Sql& operator<<(const std::string& text) { return m_text += text, *this; }
    Sql& operator<<(const Table& table) { return *this << table.quotedName(); }
    Sql& operator<<(const Operand& operand);
    Sql& operator<<(const Condition& condition);
    Sql& bind(const Value& value);
    /// Room for a statement of about this many values and characters, such as an insert of a wide row.
    void reserve(std::size_t values, std::size_t characters)
    {
        m_values.reserve(values);
        m_text.reserve(characters);
    }

    /// For what comes from a declaration and cannot be bound: defaults, and the condition of an index.
    Sql& literal(const Value& value);
    Sql& literal(const Condition& condition);

    /// Selects what Connection::readRows() expects: all fields, or `only` those of the table.
    Sql& selectRows(const FieldList* only = nullptr);
    /// Makes an INSERT or UPDATE of the table give what Connection::readRows() expects of the rows it wrote.
    Sql& returnRows();
    /// The test that a row is not deleted.
    Sql& live();

private:
    void writeTest(const Condition::Node& test);
    Sql& write(const Value& value, const Field& field);

    Dialect m_dialect;
    const Table* m_table;
    std::string m_text;
    std::vector<Value> m_values;
    bool m_writesLiterals = false;
};

} // namespace quendral
