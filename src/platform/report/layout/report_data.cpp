/*
 * Gathers what a report reads through calls that can be chained, and finds the declaration behind
 * a name. Aliases and variable names are stored in lower case, which is what later lookups compare
 * with.
 */
#include "platform/report/layout/report_data.h"

namespace quendral {

ReportData& ReportData::with(const QString& alias, const Record& other)
{
    records.emplace_back(alias.toLower(), other);
    return *this;
}

ReportData& ReportData::relate(const QString& alias, const TableCursor& related, const QStringList& key)
{
    relations.push_back({alias.toLower(), Cursor<Row>(related), key});
    return *this;
}

ReportData& ReportData::set(const QString& variable, Value value)
{
    variables.insert(variable.toLower(), std::move(value));
    return *this;
}

Value ReportData::variable(const QString& name) const
{
    return variables.value(name.toLower());
}

const Field* ReportData::fieldNamed(const Name& name) const
{
    const Field* field = quendral::fieldNamed(record.table(), name);
    // A variable hides fields of the same bare name in the other records and relations, but not
    // one in the printed row's own table. It has no declaration, so the result is then null.
    if (field || (name.qualifier.isEmpty() && variables.contains(name.member)))
        return field;
    const auto lookIn = [&](const QString& alias, const Table& table) {
        if (!field && (name.qualifier.isEmpty() || name.qualifier == alias))
            field = table.findField(name.member);
    };
    for (const auto& [alias, other] : records)
        lookIn(alias, other.table());
    for (const Relation& relation : relations)
        lookIn(relation.alias, relation.rows.table());
    return field;
}

qint64 ReportData::quickCount() const
{
    // A lone record counts as one row. With row filters the count is left at 0, meaning unknown.
    return !rows ? 1 : rows->hasRowFilters() ? 0 : rows->count();
}

} // namespace quendral
