/*
 * Turns a tree of conditions into SQL text for SQLite or PostgreSQL, with its values kept apart.
 * Streaming a condition recurses through its groups down to single tests, which writeTest() builds
 * from operands and values. Those values pass through write(), which appends a placeholder and
 * stores the value, or spells it out while a condition is written as a literal. Text and values
 * grow in step, so pieces must be streamed in the order in which they stand in the statement.
 */
#include "platform/db/engine/sql.h"

#include "platform/db/schema/layout.h"

#include <algorithm>

namespace quendral {
namespace {

using Kind = Condition::Kind;

// Doubling the quotes keeps the text inside its literal: O'Neil becomes 'O''Neil'.
std::string sqlText(QString text)
{
    return "'" + text.replace(u'\'', "''").toStdString() + "'";
}

/// What goes before and after a column to fold its case.
const std::pair<std::string, std::string>& foldingCall(Dialect dialect)
{
    static const std::pair<std::string, std::string> server{"translate(upper(",
                                                            ")," + sqlText(foldedLetters.toString()) + "," +
                                                                sqlText(foldedLetters.toString().toUpper()) + ")"};
    static const auto embedded = [] {
        std::pair<std::string, std::string> call{"upper(", ")"};
        // Each letter wraps one more call around the last: after à the column reads
        // replace(upper(column),'à','À'), and the next letter encloses that whole expression.
        for (const QChar letter : foldedLetters) {
            call.first.insert(0, "replace(");
            call.second += "," + sqlText(letter) + "," + sqlText(letter.toUpper()) + ")";
        }
        return call;
    }();
    return dialect == Dialect::SQLite ? embedded : server;
}

/// A LIKE pattern that passes at least the texts which contain `part` in any case. Folding a column costs SQLite many
/// times more than this test, which knows the case of ASCII letters only.
QString roughPattern(const QString& part)
{
    // Cutting the part only loosens the pattern, since a text that contains the whole part
    // contains its beginning too.
    constexpr int longest = 100;
    QString pattern = part.left(longest);
    // "café 1" gives "%caf% 1%". A % or _ in the part itself stays a wildcard, which lets more
    // texts through but loses none.
    std::ranges::replace_if(
        pattern, [](QChar letter) { return letter.unicode() >= 0x80; }, QChar(u'%'));
    return u'%' + pattern + u'%';
}

/// A number with more digits than a double has could end up equal to a stored one. The point halfway between its two
/// neighbours in the field compares with all of them as it does.
Decimal distinguishable(Decimal number, int decimals)
{
    const Decimal rounded = number.rounded(decimals);
    if (rounded == number || Decimal::fromDouble(number.toDouble()) == number)
        return number;
    // With two decimals, a number just above 2.00 that no double holds becomes 2.005: still above
    // 2.00, below 2.01 and equal to neither.
    return rounded + Decimal::fromScaled(rounded < number ? 5 : -5, decimals + 1);
}

struct Budget {
    int nodes = 400;
    int values = 10'000;
};

bool fits(const Condition& condition, int depth, Budget& budget)
{
    const Condition::Node* node = condition.node();
    if (!node)
        return true;
    // The budget is shared by the whole tree, while depth counts down separately along each
    // branch. Both limits must stay above zero, so 399 nodes pass and the 400th fails.
    budget.values -= static_cast<int>(node->values.size());
    return depth > 0 && --budget.nodes > 0 && budget.values > 0 &&
           std::all_of(node->children.begin(), node->children.end(),
                       [&](const Condition& child) { return fits(child, depth - 1, budget); });
}

} // namespace

QString endOfPrefix(const QString& prefix)
{
    return prefix + QStringView(u"\U0010FFFF").toString();
}

std::string sqlName(const QString& name)
{
    // Each statement names its table and columns as it is built, and their names are ASCII without quotes.
    if (std::ranges::all_of(name, [](QChar letter) { return letter.unicode() < 0x80 && letter != u'"'; })) {
        // The string starts out as quotes only; the letters then overwrite all but the first and
        // the last.
        std::string quoted(std::size_t(name.size()) + 2, '"');
        std::transform(name.begin(), name.end(), quoted.begin() + 1,
                       [](QChar letter) { return char(letter.unicode()); });
        return quoted;
    }
    return '"' + QString(name).replace(u'"', QLatin1String("\"\"")).toStdString() + '"';
}

bool fitsInSql(const Condition& condition)
{
    // The root counts as the first level, so a node on the ninth is refused.
    constexpr int deepest = 8;
    Budget budget;
    return fits(condition, deepest, budget);
}

Sql& Sql::operator<<(const Operand& operand)
{
    // Declared outside the lambda because the reference below may point to it until the column is
    // written.
    std::string named;
    const std::string& column = [&]() -> const std::string& {
        if (!m_table)
            return named = sqlName(operand.field->name);
        const Table::Layout& layout = m_table->layout();
        // The names run parallel to the layout's fields, so the distance of the table's own field
        // from the first one is the index of its name.
        return layout.columnNames[std::size_t(&m_table->own(*operand.field) - layout.fields.data())];
    }();
    if (!operand.folded)
        return *this << column;
    const auto& [before, after] = foldingCall(m_dialect);
    return *this << before << column << after;
}

Sql& Sql::operator<<(const Condition& condition)
{
    const Condition::Node* node = condition.node();
    // An empty condition holds for every row, and this keeps it valid inside AND, OR and NOT.
    if (!node)
        return *this << "1=1";
    *this << (node->kind == Kind::Not ? "(NOT " : "(");
    if (node->children.empty())
        writeTest(*node);
    // The first exchange gives the empty string and later ones the joint, so two tests become
    // ((a=?) AND (b=?)).
    const char* joint = "";
    for (const Condition& child : node->children)
        *this << std::exchange(joint, node->kind == Kind::And ? " AND " : " OR ") << child;
    return *this << ")";
}

void Sql::writeTest(const Condition::Node& test)
{
    // Indexed by the comparison's numeric value, so the order must follow that enumeration.
    static const char* const signs[] = {"=", "<>", "<", "<=", ">", ">="};
    // Values are written as they stand: beside a folded column they must have been folded already,
    // or they match nothing.
    const Operand& left = test.operands[0];
    const Field& field = *left.field;
    switch (test.kind) {
    case Kind::Compare:
        *this << left << signs[static_cast<int>(test.comparison)];
        // Without a value the test compares two columns.
        test.values.empty() ? *this << test.operands[1] : write(test.values[0], field);
        break;
    case Kind::BeginsWith:
        (*this << left << ">=").write(test.values[0], field);
        (*this << " AND " << left << "<=").write(endOfPrefix(test.values[0].text()), field);
        break;
    case Kind::Contains:
        // The rough test reads the bare column, and the exact one after it still decides. The
        // parentheses around each node keep this AND together within an OR.
        if (left.folded && isFor(Dialect::SQLite))
            (*this << col(field) << " LIKE ").write(roughPattern(test.values[0].text()), field) << " AND ";
        (*this << (isFor(Dialect::SQLite) ? "instr(" : "strpos(") << left << ",").write(test.values[0], field) << ")>0";
        break;
    default:
        *this << left;
        for (const char* joint = " IN ("; const Value& value : test.values)
            (*this << std::exchange(joint, ",")).write(value, field);
        *this << ")";
    }
}

Sql& Sql::write(const Value& value, const Field& field)
{
    if (m_writesLiterals)
        return literal(value);
    // SQLite gets fractions as doubles, hence the adjustment. It is made for tests only: a direct
    // bind() leaves the number as it is.
    const bool asDouble = isFor(Dialect::SQLite) && value.type() == ValueType::Number;
    return bind(asDouble ? Value(distinguishable(value.number(), field.decimals)) : value);
}

Sql& Sql::bind(const Value& value)
{
    // Stored first, so that the new size is the placeholder's number: the first value is $1.
    // SQLite's ? goes by position alone.
    m_values.push_back(value);
    return *this << (isFor(Dialect::SQLite) ? "?" : "$" + std::to_string(m_values.size()));
}

Sql& Sql::literal(const Value& value)
{
    const bool embedded = isFor(Dialect::SQLite);
    // Both sort before every real date, and '' is also what the SQLite connection binds for an
    // empty one.
    const char* noDate = embedded ? "''" : "'-infinity'";
    switch (value.type()) {
    case ValueType::Null: return *this << "NULL";
    case ValueType::Logical: return *this << (value.logical() ? (embedded ? "1" : "true") : (embedded ? "0" : "false"));
    case ValueType::Number: return *this << value.toString().toStdString();
    case ValueType::Text: return *this << sqlText(value.text());
    case ValueType::Date: return *this << (value.isEmpty() ? noDate : sqlText(value.date().toIso()));
    case ValueType::DateTime: return *this << (value.isEmpty() ? noDate : sqlText(value.dateTime().toIso()));
    case ValueType::Bytes: break;
    }
    return *this << (embedded ? "x'" : "'\\x") << value.bytes().toHex().toStdString() << "'";
}

Sql& Sql::literal(const Condition& condition)
{
    // A flag, because the values are reached only through the recursion over the condition's
    // nodes. Once it is cleared, later values are bound again.
    m_writesLiterals = true;
    *this << condition;
    m_writesLiterals = false;
    return *this;
}

Sql& Sql::selectRows(const FieldList* only)
{
    m_text.reserve(m_table->layout().columnList.size() + 256);
    *this << "SELECT ";
    // Every field is followed by a comma, as in the ready-made column list, because the row's id
    // and deleted mark always come last.
    if (only) {
        for (const Field* field : *only)
            *this << sqlName(field->name) << ",";
    } else {
        *this << m_table->layout().columnList;
    }
    return *this << idColumn << "," << deletedColumn << " FROM " << *m_table;
}

Sql& Sql::returnRows()
{
    return *this << " RETURNING " << m_table->layout().columnList << idColumn << "," << deletedColumn;
}

Sql& Sql::live()
{
    return *this << deletedColumn << (isFor(Dialect::SQLite) ? "=0" : "=false");
}

} // namespace quendral
