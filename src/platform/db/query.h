#pragma once

#include "platform/db/cursor.h"
#include "platform/db/memory_table.h"

namespace quendral {

/// Gathers the rows of a list in a MemoryTable. It joins, computes, filters, groups and orders, in that order.
///
///     const MemoryTable list = Query(Cursor(Weeg::datum).range(from, to))
///                                  .leftJoin(Klpx::code, {"wg_klt"}, {"kl_nam"})
///                                  .groupBy({"kl_nam", "wg_klt"}).sum("netto", "wg_netto").count("aantal")
///                                  .orderBy({"netto desc"}).run("sqlWeeg");
///
/// A column is named by a text or a member pointer. A joined field whose name is taken is left out.
class Query {
public:
    struct Name : QString {
        Name(const QString& name) : QString(name) {}
        Name(const char* name) : QString(name) {}
        template <typename T, typename Member>
        Name(Member T::*member) : QString(fieldOf(member).name)
        {
        }
    };
    using Names = std::vector<Name>;

    /// Starts from the rows that the cursor shows, in its order, with all their fields.
    explicit Query(const TableCursor& rows);

    /// Repeats each row for every row of the index whose first segments equal the columns `key`, and adds `fields` of
    /// that row, or all of them; "kl_nam as naam" renames one. A row without a match is left out by join(), and gets
    /// blanks from leftJoin().
    Query& join(const Index& index, Names key, Names fields = {});
    Query& leftJoin(const Index& index, Names key, Names fields = {});
    /// Adds a column, `{"prod_sort", FieldType::Text, 20}`, that is computed from those before it.
    Query& compute(Field column, std::function<Value(const Record&)> value);
    /// On any column. The database tests the clauses that read the first table only.
    Query& where(const Condition& condition);
    Query& where(RowFilter filter);
    /// Passes the rows for which `change` returns true, as a filter does, with the values that it gave them.
    Query& whereChanging(std::function<bool(Record&)> change);

    /// Leaves one row for each combination; its other columns are those of the group's first row. Totals without
    /// groupBy() leave one row in all, or none when there are no rows.
    Query& groupBy(Names columns) { return m_groups = std::move(columns), *this; }
    Query& sum(const QString& name, const Name& column) { return total({Total::Kind::Sum, name, column}); }
    Query& minimum(const QString& name, const Name& column) { return total({Total::Kind::Minimum, name, column}); }
    Query& maximum(const QString& name, const Name& column) { return total({Total::Kind::Maximum, name, column}); }
    Query& count(const QString& name) { return total({Total::Kind::Count, name}); }

    /// Each is "column", "upper(column)" or either with " desc". Without it, groups come in the order of groupBy().
    Query& orderBy(Names columns) { return m_order = std::move(columns), *this; }
    /// Keeps only these columns in the result, in this order.
    Query& select(Names columns) { return m_selected = std::move(columns), *this; }

    /// The result, to be walked in insertion order. `onRow` is called for each row read, and may raise to cancel.
    MemoryTable run(const QString& name, const std::function<void()>& onRow = {}) const;
    /// The same for a list of the screen, not for a tick: the first table's rows are selected beside the lanes, as
    /// TableCursor::walkAside() does, and `onRow` is also called now and then while the database selects them.
    MemoryTable runAside(const QString& name, const std::function<void()>& onRow) const;

private:
    struct Join {
        const Index* index;
        Names key, fields;
        bool keepsUnmatched;
    };
    struct Computed {
        Field column;
        std::function<Value(const Record&)> value;
    };
    struct Total {
        enum class Kind { Sum, Minimum, Maximum, Count } kind;
        QString name, column;
    };
    class Run;

    Query& total(Total total);

    Cursor<Row> m_rows;
    std::vector<Join> m_joins;
    std::vector<Computed> m_computed;
    Condition m_condition;
    std::vector<std::function<bool(Record&)>> m_filters;
    bool m_changesRows = false;
    std::vector<Total> m_totals;
    Names m_groups, m_order, m_selected;
};

} // namespace quendral
