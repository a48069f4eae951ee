/*
 * Answers questions about one table's fields, indexes and lookups, and counts the changes made to
 * its rows. The fields live in a `Layout` that tables for the same struct share, so a pointer to
 * one stays good as long as one of them lives. Change counts come from one process-wide counter
 * that only rises: `noteChange()` stamps a table with the next number, `noteOtherDatabase()`
 * stamps them all at once, and a cache compares `changeCount()` with the number it kept.
 */
#include "platform/db/schema/table.h"

#include "platform/db/database.h"
#include "platform/db/engine/sql.h"
#include "platform/db/errors.h"
#include "platform/db/record.h"
#include "platform/db/schema/layout.h"

#include <algorithm>

namespace quendral {
namespace {

/// Changes are numbered across all tables, so that a count never comes back.
quint64 lastChange = 1;
// Starts above zero, so `changeCount()` is at least 1 even for a table without any change.
quint64 lastChangeOfDatabase = 1;

} // namespace

Segment descending(Operand operand)
{
    Segment segment(operand);
    segment.descending = true;
    return segment;
}

Key Index::keyOf(const Record& record) const
{
    Key key;
    for (const Segment& segment : segments)
        key.values.push_back(segment.of(record));
    return key;
}

Table::Table(QString name, QString description, std::vector<Field> fields, const std::vector<int>& offsets)
    : m_name(name.toLower()),
      m_quotedName(sqlName(m_name)),
      m_description(std::move(description)),
      m_layout(std::make_shared<Layout>(std::move(fields), offsets))
{
}

// Sharing the layout, not copying it, is what makes `isLike()` true for the two tables.
Table::Table(QString name, QString description, const Table& like)
    : m_name(name.toLower()),
      m_quotedName(sqlName(m_name)),
      m_description(std::move(description)),
      m_layout(like.m_layout)
{
}

Table::~Table() = default;

const std::vector<Field>& Table::fields() const
{
    return m_layout->fields;
}

const Field* Table::findField(const QString& name) const
{
    // Names are mostly asked for as they are declared, in lower case letters, digits and underscores, and lowering
    // each would cost more than the look-up.
    const bool lower = std::ranges::all_of(name, [](QChar c) { return c.unicode() < 0x80 && !c.isUpper(); });
    return m_layout->byName.value(lower ? name : name.toLower());
}

const std::array<const Field*, 6>& Table::auditFields() const
{
    return m_layout->auditFields;
}

const Field& Table::field(const QString& name) const
{
    if (const Field* found = findField(name))
        return *found;
    throw DbError(QString("Onbekend veld\n%1.%2").arg(m_name, name));
}

const Field& Table::own(const Field& other) const
{
    // `std::less` orders pointers into different arrays too, where a plain `<` promises nothing.
    const Field* first = fields().data();
    const std::less<const Field*> before;
    return before(&other, first) || !before(&other, first + fields().size()) ? field(other.name) : other;
}

const Field* Table::fieldAt(std::ptrdiff_t offset) const
{
    // The binary search relies on fields that lie in ascending order of offset; an offset inside a
    // field, not at its start, gives null.
    const auto found = std::lower_bound(fields().begin(), fields().end(), offset,
                                        [](const Field& field, std::ptrdiff_t at) { return field.offset < at; });
    return found != fields().end() && found->offset == offset ? &*found : nullptr;
}

const DeclaredLookup* Table::namedLookup(const QString& name) const
{
    const auto found = std::ranges::find_if(m_namedLookups, [&](const DeclaredLookup& lookup) {
        return lookup.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == m_namedLookups.end() ? nullptr : &*found;
}

void Table::declare(DeclaredLookup lookup)
{
    if (lookup.name.isEmpty())
        m_lookup = std::move(lookup);
    else
        m_namedLookups.push_back(std::move(lookup));
}

const Index* Table::findIndex(const QString& name) const
{
    for (const Index& index : m_indexes) {
        if (index.names.contains(name, Qt::CaseInsensitive))
            return &index;
    }
    return nullptr;
}

const Index& Table::index(const QString& name) const
{
    if (const Index* found = findIndex(name))
        return *found;
    throw DbError(QString("Onbekende index\n%1.%2").arg(m_name, name));
}

const Index* Table::primaryIndex() const
{
    const auto found = std::find_if(m_indexes.begin(), m_indexes.end(), std::mem_fn(&Index::primary));
    return found == m_indexes.end() ? nullptr : &*found;
}

void Table::add(Index index)
{
    // The index points back at this table, which therefore can be neither copied nor moved.
    index.table = this;
    m_indexes.push_back(std::move(index));
}

Database& Table::database() const
{
    return m_home ? *m_home : currentDatabase();
}

std::shared_ptr<const Table> Table::share() const
{
    // A table without a home gets a pointer that owns nothing, so its holder does not prolong its
    // life.
    return m_home ? shared_from_this() : std::shared_ptr<const Table>(std::shared_ptr<void>(), this);
}

quint64 Table::changeCount() const
{
    return std::max(m_changes, lastChangeOfDatabase);
}

void Table::noteChange(qint64 rowId) const
{
    // A run of changes to one row keeps the count from before the run. With the table at 5,
    // changes to row 7 numbered 8 and 9 leave 5 here and 9 in `m_changes`.
    if (rowId != m_lastChangedRow) {
        m_lastChangedRow = rowId;
        m_countBeforeThatRow = m_changes;
    }
    m_changes = ++lastChange;
}

void Table::noteOtherDatabase()
{
    lastChangeOfDatabase = ++lastChange;
}

bool Table::changedBesides(qint64 rowId, quint64 count) const
{
    // After that run, `changedBesides(7, 5)` is false, since 5 is not above 5, while
    // `changedBesides(8, 5)` is true, since 9 is.
    return lastChangeOfDatabase > count || (m_lastChangedRow == rowId ? m_countBeforeThatRow : m_changes) > count;
}

} // namespace quendral
