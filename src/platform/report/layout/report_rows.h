#pragma once

#include "platform/expr/expression.h"
#include "platform/report/layout/layout.h"

namespace quendral {

/// Walks a report's rows, one ahead so that a group's footer still sees the group's last row, keeps the totals, and
/// gives expressions their values. It starts on the first row, or on a blank one when there is none.
class ReportRows {
public:
    /// All three must outlive it.
    ReportRows(const ReportDefinition& definition, const ReportData& data, const ReportOptions& options);
    ~ReportRows();

    /// Parses an expression, and keeps the totals that it reads. Only before the first row is counted.
    Expression compile(const QString& text);
    void keepTotalsOf(const std::vector<Name>& names);
    void declare(const ReportVariable& variable) { m_variables.insert(variable.name, compile(variable.expression)); }
    /// The field behind a name, also through a total or a named expression; or null.
    const Field* fieldBehind(const Name& name) const;

    /// These raise ReportError.
    Value evaluate(const Expression& expression) const;
    bool holds(const Expression& condition) const;
    bool holdsNow(const QString& condition) { return holds(compile(condition)); }
    const Record& record() const;
    /// Calls `visit` while the alias stands on each of its rows in turn.
    void forEachRelated(const QString& alias, const std::function<void()>& visit);
    /// Says which band the next expressions are in, which decides what a total covers.
    void enter(const ReportBand& band) { m_band = &band; }
    /// Gives `report.name` a value.
    void publish(const QString& name, Value value) { m_published[name] = std::move(value); }

    bool hasRows() const { return m_hasRows; }
    bool printsDetail() const { return m_printsDetail; }
    bool isGroupOn(int group) const { return !m_groupKeys[group].isEmpty(); }

    /// The detail sees its own row in the totals. The page's footer only does once the row has found its page.
    void beginDetail();
    void endDetail();
    void resetPageTotals();
    /// Reads the next row. Gives the outermost group that ends before it, or the number of groups when none does;
    /// nothing after the last row.
    std::optional<int> lookAhead();
    /// Moves to that row, and starts the totals of the groups from this one on afresh.
    void advance(int firstNewGroup);

private:
    struct Position;
    struct Total {
        Decimal sum;
        Value least, most;

        void add(const Value& value);
    };
    struct Totals {
        qint64 count = 0;
        std::vector<Total> of;
    };

    std::unique_ptr<Position> newPosition();
    void moveOnto(Position& position, const Record& row);
    std::optional<Value> resolve(const Name& name) const;
    Value readVariable(const Expression& expression) const;
    Value readTotal(const Name& name) const;
    const Totals& totalsInView() const;
    bool viewsOpenRow() const { return m_rowIsOpen && m_band->kind == BandKind::Detail; }
    [[noreturn]] void fail(const QString& field, const QString& reason) const;

    const ReportDefinition& m_definition;
    const ReportData& m_data;
    const ReportOptions& m_options;
    std::optional<Cursor<Row>> m_cursor;
    QHash<QString, Expression> m_variables;
    QHash<QString, Value> m_published;
    std::vector<Expression> m_groupKeys; ///< Empty for a group that is off.
    std::vector<std::vector<Expression>> m_relationKeys;
    std::unique_ptr<Position> m_current, m_next;
    const Position* m_inView = nullptr;
    const ReportBand* m_band = nullptr;
    mutable int m_variableDepth = 0;
    bool m_hasRows = true;
    bool m_printsDetail = true;

    std::vector<Expression> m_totalled;
    std::vector<Value> m_rowValues;
    bool m_rowIsOpen = false;
    qint64 m_rowNumber = 1;
    std::vector<Totals> m_totals; ///< Of each group, then of the page, then of the report.
};

} // namespace quendral
