/*
 * Finds out which tables a definition was probably written for, and takes rows from them.
 * membersReadBy() collects the field names in its texts and expressions, tablesReadBy() picks
 * tables until no table has a name that is still unfound, and trialData() builds on that choice:
 * rows of the first table, the others as relations.
 */
#include "platform/report/designer/trial_data.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/definition/text_template.h"

namespace quendral {
namespace {

// The largest number of rows that is copied, which bounds the work on a long table.
constexpr int trialRows = 100;

QSet<QString> membersReadBy(const ReportDefinition& definition)
{
    QStringList templates{definition.title, definition.selection};
    for (const ReportVariable& variable : definition.variables)
        templates << templateOf(variable.expression);
    for (const ReportGroup& group : definition.groups)
        templates << templateOf(group.key);
    for (const ReportColumn& column : definition.columns)
        templates << column.cell.content;
    for (const ReportBand& band : definition.bands) {
        for (const ReportItem& item : band.items)
            templates << item.content << templateOf(item.when);
    }
    QSet<QString> members;
    for (const QString& text : templates) {
        for (const Name& name : TextTemplate::parse(text).names()) {
            // The qualifier is dropped, so `client.city` counts as `city`. Names of the report
            // itself and of registered objects are left out, as no table has to supply them.
            if (name.qualifier != "report" && (name.qualifier.isEmpty() || !isRegisteredObject(name.qualifier)))
                members << name.member;
        }
    }
    return members;
}

MemoryTable lastRowsOf(const Table& table, const std::vector<ReportGroup>& groups)
{
    const MemoryTable rows = MemoryTable::like(table);
    Cursor<Row> cursor(table);
    // Walks back from the end, so the copy starts with the last row. With three rows, count 0 adds
    // the third without moving, counts 1 and 2 add the second and first, and then previous()
    // fails.
    cursor.last();
    // An empty table still gives its blank row, so that the bands show.
    for (int count = 0; count == 0 || (count < trialRows && cursor.previous()); ++count)
        rows.add(*cursor);

    Query::Names order;
    for (const ReportGroup& group : groups) {
        // Only a key that is just a field of this table can be sorted on; a calculated key is
        // passed over.
        if (const auto name = Expression::parse(group.key).soleName(); name && fieldNamed(table, *name))
            order.emplace_back(name->member);
    }
    return Query(Cursor<Row>(rows.table())).orderBy(order).run(table.name());
}

} // namespace

std::vector<const Table*> tablesReadBy(const ReportDefinition& definition)
{
    if (!hasCurrentDatabase())
        return {};
    const std::vector<const Table*> all = currentDatabase().schema().tables();
    QSet<QString> unfound = membersReadBy(definition);
    // Counts against what is still unfound, so the counts drop after each choice. Take `code`,
    // `name` and `date`, with `client` having the first two and `invoice` having `code` and
    // `date`: both score 2, the earlier one in the schema wins, and if that is `client`, `invoice`
    // follows with 1 for `date`. Each round removes at least one name, so the loop ends.
    const auto matches = [&](const Table* table) {
        return std::ranges::count_if(unfound, [&](const QString& name) { return table->findField(name); });
    };
    std::vector<const Table*> tables;
    for (auto best = all.end();
         (best = std::ranges::max_element(all, {}, matches)) != all.end() && matches(*best) > 0;) {
        tables.push_back(*best);
        unfound.removeIf([&](const QString& name) { return (*best)->findField(name) != nullptr; });
    }
    return tables;
}

ReportData trialData(const ReportDefinition& definition)
{
    const std::vector<const Table*> tables = tablesReadBy(definition);
    // Without a table there is still one row, of a table made up here, for the report to stand on.
    if (tables.empty())
        return Row(MemoryTable("blank", "blank logical").table());
    ReportData data(lastRowsOf(*tables.front(), definition.groups));
    for (const Table* table : std::span(tables).subspan(1))
        data.relate(table->name(), Cursor<Row>(*table));
    return data;
}

} // namespace quendral
