/*
 * Moves through the rows of a report with two positions, the current row and the one after it, and
 * evaluates expressions against the one in view. The constructor compiles the definition's
 * expressions and settles on the first row. For each row the caller then runs beginDetail() and
 * endDetail(), asks lookAhead() which groups end, prints their footers from the current row, and
 * calls advance(). Totals are kept for each group, the page and the report, and the band that was
 * entered last decides which of them a name reads.
 */
#include "platform/report/layout/report_rows.h"

#include "platform/base/clock.h"
#include "platform/base/text.h"

namespace quendral {
namespace {

constexpr int deepestVariable = 20;

bool isTotal(const Name& name)
{
    static const QStringList kinds{"sum", "avg", "min", "max", "total"};
    return !name.qualifier.isEmpty() && kinds.contains(name.qualifier);
}

Value unpadded(const Value& value)
{
    return value.type() == ValueType::Text ? trimRight(value.text()) : value;
}

} // namespace

/// A row with its related rows and the keys of its groups.
struct ReportRows::Position {
    struct Related {
        Cursor<Row> rows;
        // Without a value until the first row, which differs from an empty key. So a relation
        // without a key is still put on its first row once.
        std::optional<std::vector<Value>> key;
    };

    Row row;
    std::vector<Related> related;
    std::vector<Value> groupKeys;
    // Refers to the row and the related rows above, so a position must stay at its address once
    // the scope is filled. This is why advance() swaps pointers and not contents.
    Scope scope;
};

void ReportRows::Total::add(const Value& value)
{
    if (value.type() == ValueType::Number)
        sum += value.number();
    else if (value.isEmpty())
        return;
    if (least.isNull() || value < least)
        least = value;
    if (most.isNull() || value > most)
        most = value;
}

ReportRows::ReportRows(const ReportDefinition& definition, const ReportData& data, const ReportOptions& options)
    : m_definition(definition),
      m_data(data),
      m_options(options),
      m_cursor(data.rows),
      m_totals(definition.groups.size() + 2)
{
    // These come first because the conditions evaluated further down may already read them.
    m_published = {{"firm", data.firm}, {"printed", now()}, {"letterhead", options.letterhead.has_value()},
                   {"title", ""},       {"selection", ""},  {"page", 1},
                   {"pages", 1},        {"last", false}};
    for (const ReportVariable& variable : definition.variables)
        declare(variable);
    // The keys must be compiled before moveOnto() runs, which takes them by the place of their
    // relation.
    for (const ReportData::Relation& relation : data.relations) {
        auto& key = m_relationKeys.emplace_back();
        for (const QString& part : relation.key)
            key.push_back(compile(part));
    }
    m_current = newPosition();
    m_next = newPosition();
    m_hasRows = !m_cursor || m_cursor->first();
    moveOnto(*m_current, m_cursor ? **m_cursor : data.record);

    m_printsDetail = !options.summaryOnly && holdsNow(definition.detailWhen);
    publish("detail", m_printsDetail);
    // moveOnto() ran while there were no group keys yet, so those of the first row are worked out
    // here. Whether a group is on is decided once, on that row. A group that is off keeps its
    // place, so that numbers of groups stay valid as indexes.
    for (const ReportGroup& group : definition.groups) {
        m_groupKeys.push_back(holdsNow(group.when) ? compile(group.key) : Expression());
        m_current->groupKeys.push_back(unpadded(evaluate(m_groupKeys.back())));
    }
}

ReportRows::~ReportRows() = default;

std::unique_ptr<ReportRows::Position> ReportRows::newPosition()
{
    auto position = std::make_unique<Position>(Position{m_data.record});
    Scope& scope = position->scope;
    scope.setRecord(position->row).cacheLookups().setResolver([this](const Name& name) { return resolve(name); });
    for (const auto& [name, value] : m_data.variables.asKeyValueRange())
        scope.setVariable(name, value);
    for (const auto& [alias, record] : m_data.records)
        scope.addRecord(alias, record);
    position->related.reserve(m_data.relations.size()); // The scope refers to them.
    for (const ReportData::Relation& relation : m_data.relations)
        scope.addRecord(relation.alias, position->related.emplace_back(Position::Related{relation.rows}).rows.record());
    return position;
}

void ReportRows::moveOnto(Position& position, const Record& row)
{
    // Expressions must read the position being filled, also when it is the next row. The view goes
    // back to the current row at the end.
    m_inView = &position;
    position.row.assignFrom(row);
    for (size_t place = 0; Position::Related & related : position.related) {
        std::vector<Value> key;
        for (const Expression& part : m_relationKeys[place++])
            key.push_back(unpadded(evaluate(part)));
        // Skips reading the related rows again when the key is the same. It compares with the row
        // that this position held before, and as the two positions take turns, that is two rows
        // back: for the keys 7, 7, 7, 8 the first two rows read, the third does not and the fourth
        // does.
        if (std::exchange(related.key, key) == key)
            continue;
        if (!key.empty())
            related.rows.range(Key(key));
        related.rows.first();
    }
    // Comes after the related rows are in place, since a group's key may read them.
    position.groupKeys.clear();
    for (const Expression& key : m_groupKeys)
        position.groupKeys.push_back(unpadded(evaluate(key)));
    m_inView = m_current.get();
}

void ReportRows::fail(const QString& field, const QString& reason) const
{
    throw ReportError(reportText("Rapport %1, veld %2: %3").arg(m_definition.name, field, reason));
}

Expression ReportRows::compile(const QString& text)
{
    try {
        const Expression expression = Expression::parse(text);
        keepTotalsOf(expression.names());
        return expression;
    } catch (const ExpressionError& error) {
        fail(text, error.message());
    }
}

void ReportRows::keepTotalsOf(const std::vector<Name>& names)
{
    for (const Name& name : names) {
        // sum.x and avg.x share one entry, as each Total holds all that is needed for both. Every
        // set of totals gets a slot at the same place as the expression has in m_totalled, and
        // readTotal() relies on that.
        if (!isTotal(name) || std::ranges::find(m_totalled, name.member, &Expression::text) != m_totalled.end())
            continue;
        m_totalled.push_back(Expression::parse(name.member));
        for (Totals& totals : m_totals)
            totals.of.emplace_back();
    }
}

const Field* ReportRows::fieldBehind(const Name& name) const
{
    const Name own = isTotal(name) ? Name{{}, name.member} : name;
    if (const Field* field = m_data.fieldNamed(own); field || !own.qualifier.isEmpty())
        return field;
    // Follows a named expression one step, and only when it is nothing but a name.
    const auto standsFor = m_variables.value(own.member).soleName();
    return standsFor ? m_data.fieldNamed(*standsFor) : nullptr;
}

Value ReportRows::evaluate(const Expression& expression) const
{
    // An error in readVariable() leaves the depth raised, so each evaluation starts again from
    // zero.
    m_variableDepth = 0;
    try {
        return expression.evaluate(m_inView->scope);
    } catch (const Error& error) {
        if (!m_options.lenient)
            fail(expression.text(), error.message());
        return {};
    }
}

bool ReportRows::holds(const Expression& condition) const
{
    if (condition.isEmpty())
        return true;
    const Value value = evaluate(condition);
    if (value.type() == ValueType::Logical)
        return value.logical();
    if (!m_options.lenient)
        fail(condition.text(), reportText("Dit is geen voorwaarde"));
    // When lenient, a condition that fails or gives something else than a logical value counts as
    // met.
    return true;
}

const Record& ReportRows::record() const
{
    return m_current->row;
}

void ReportRows::forEachRelated(const QString& alias, const std::function<void()>& visit)
{
    const auto relation = std::ranges::find(m_data.relations, alias.toLower(), &ReportData::Relation::alias);
    // When lenient, an unknown alias still gets one visit, as if there were a single row.
    if (relation == m_data.relations.end())
        return m_options.lenient ? visit() : fail(alias, reportText("Het rapport krijgt geen rijen met deze naam"));
    Cursor<Row>& rows = m_current->related[relation - m_data.relations.begin()].rows;
    for (rows.first(); rows.isOnRow(); rows.next())
        visit();
    // moveOnto() may keep these rows for a later row without going to the first again, and names
    // with this alias read whichever row the cursor is on.
    rows.first();
}

std::optional<Value> ReportRows::resolve(const Name& name) const
{
    if (isTotal(name))
        return readTotal(name);
    if (name.qualifier.isEmpty() && m_variables.contains(name.member))
        return readVariable(m_variables[name.member]);
    if (name.qualifier != u"report")
        return m_data.resolver ? m_data.resolver(name) : std::nullopt;
    if (name.member == u"row")
        return m_rowNumber;
    // The open row is not in the count until endDetail(), so the detail band adds it here as 0 or
    // 1.
    if (name.member == u"count")
        return totalsInView().count + viewsOpenRow();
    return m_published.contains(name.member) ? std::optional(m_published[name.member]) : std::nullopt;
}

Value ReportRows::readVariable(const Expression& expression) const
{
    // Ends names that refer to each other in a circle. The depth goes down again after each name,
    // so it measures nesting and not how many names an expression reads.
    if (++m_variableDepth > deepestVariable)
        throw Error(reportText("De naam verwijst naar zichzelf"));
    const Value value = expression.evaluate(m_inView->scope);
    --m_variableDepth;
    return value;
}

const ReportRows::Totals& ReportRows::totalsInView() const
{
    if (m_band && m_band->kind == BandKind::GroupFooter)
        return m_totals[m_band->group];
    // Counted from the back: with two groups the places are 0 and 1 for the groups, 2 for the page
    // and 3 for the report. Bands other than group and page footers read the report's totals.
    return m_totals.rbegin()[m_band && m_band->kind == BandKind::PageFooter ? 1 : 0];
}

Value ReportRows::readTotal(const Name& name) const
{
    // The name must have passed through keepTotalsOf(), or it has no place here.
    const size_t place = std::ranges::find(m_totalled, name.member, &Expression::text) - m_totalled.begin();
    const Totals& totals = name.qualifier == u"total" ? m_totals.back() : totalsInView();
    // A copy, so that the open row can be added for this one reading without being counted twice.
    Total total = totals.of[place];
    if (viewsOpenRow())
        total.add(m_rowValues[place]);
    if (name.qualifier == u"min")
        return total.least;
    if (name.qualifier == u"max")
        return total.most;
    // Texts and dates do have a least and a most, but no sum or average.
    if (!total.least.isNull() && total.least.type() != ValueType::Number)
        throw Error(reportText("Alleen getallen kunnen opgeteld worden"));
    const qint64 count = totals.count + viewsOpenRow();
    // The average is over all rows counted, also those with an empty value: 10, empty and 20 give
    // 30 / 3 = 10. Without rows it gives the sum and does not divide.
    return name.qualifier == u"avg" && count > 0 ? total.sum / count : total.sum;
}

void ReportRows::beginDetail()
{
    static const ReportBand detail;
    enter(detail);
    m_rowValues.clear();
    for (const Expression& totalled : m_totalled)
        m_rowValues.push_back(evaluate(totalled));
    // Set only after the values are evaluated, because from here on totals in the detail band read
    // m_rowValues.
    m_rowIsOpen = true;
}

void ReportRows::endDetail()
{
    m_rowIsOpen = false;
    for (Totals& totals : m_totals) {
        ++totals.count;
        for (size_t place = 0; place < m_rowValues.size(); ++place)
            totals.of[place].add(m_rowValues[place]);
    }
}

void ReportRows::resetPageTotals()
{
    m_totals.rbegin()[1] = {0, std::vector<Total>(m_totalled.size())};
}

std::optional<int> ReportRows::lookAhead()
{
    if (!m_cursor || !m_cursor->next())
        return std::nullopt;
    moveOnto(*m_next, m_cursor->record());
    const auto& keys = m_current->groupKeys;
    // The first key that differs decides, whatever the inner keys do. From (A, 1) to (A, 2) gives
    // 1, from (A, 1) to (B, 1) gives 0, and equal keys give 2, the number of groups.
    return int(std::ranges::mismatch(keys, m_next->groupKeys).in1 - keys.begin());
}

void ReportRows::advance(int firstNewGroup)
{
    std::swap(m_current, m_next);
    m_inView = m_current.get();
    ++m_rowNumber;
    // Clears the totals that the group footers print, so those must be done by now. When no group
    // ended, the loop does nothing.
    for (size_t group = firstNewGroup; group < m_groupKeys.size(); ++group)
        m_totals[group] = {0, std::vector<Total>(m_totalled.size())};
}

} // namespace quendral
