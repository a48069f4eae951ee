#pragma once

#include "platform/db/cursor.h"
#include "platform/db/memory_table.h"
#include "platform/expr/scope.h"

namespace quendral {

/// All that a report reads. It holds copies, so it can be kept and printed again.
///
///     ReportData(lines).with("f_hfpx", invoice).relate("klpx", Cursor(Klpx::code), {"hf_klt"}).set("Taal", "F")
struct ReportData {
    /// Rows of another table that belong to each printed row.
    struct Relation {
        QString alias;
        Cursor<Row> rows;
        QStringList key;
    };

    /// The rows that a cursor shows, from its first, in its order. They are read while they print.
    ReportData(const TableCursor& cursor) : record(cursor.table()), rows(Cursor<Row>(cursor)) {}
    /// A query's result, or rows that were put together for the report.
    ReportData(const MemoryTable& table) : ReportData(Cursor<Row>(table.table())) {}
    /// One row, as for a ticket. It need not be stored.
    ReportData(const Record& only) : record(only) {}

    /// A record that is the same for all rows, read as `alias.field` or `field`.
    ReportData& with(const QString& alias, const Record& other);
    /// For each printed row, the rows of `related` whose key begins with the values of these expressions; without a
    /// key, all its rows. `alias.field` and `field` read the first, or blanks; a band with `over=alias` prints for
    /// each.
    ReportData& relate(const QString& alias, const TableCursor& related, const QStringList& key = {});
    /// Names are case-blind, as in the expressions that read them.
    ReportData& set(const QString& variable, Value value);
    /// What `set` gave a name, in any letter case; else empty.
    Value variable(const QString& name) const;

    /// The declaration of the field that a name reads, or null.
    const Field* fieldNamed(const Name& name) const;
    /// The number of rows when the database can count them; else 0.
    qint64 quickCount() const;

    QString firm;
    /// These replace the definition's when they are not empty.
    QString title;
    QString selection;
    /// What the pages are called where neither gives a title: the preview's, the print job's and the PDF's title.
    /// Empty: the report's file name.
    QString name;
    /// Asked for the names that nothing else has, such as `printForm.m3`.
    Scope::Resolver resolver;

    Row record; ///< The only row, or a blank one of `rows`.
    std::optional<Cursor<Row>> rows;
    std::vector<std::pair<QString, Row>> records;
    std::vector<Relation> relations;
    QHash<QString, Value> variables; ///< by lower-case name: read them with `variable`
};

} // namespace quendral
