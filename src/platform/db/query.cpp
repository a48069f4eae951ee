#include "platform/db/query.h"

#include "platform/db/engine/connection.h"
#include "platform/db/engine/stretch.h"
#include "platform/db/engine/transactions.h"
#include "platform/db/errors.h"
#include "platform/db/schema/layout.h"

#include <map>
#include <span>

namespace quendral {
namespace {

Segment segmentNamed(const Table& table, QString name)
{
    name = name.trimmed().toLower();
    if (name.endsWith(" desc"))
        return descending(segmentNamed(table, name.chopped(5)));
    if (name.startsWith("upper(") && name.endsWith(u')'))
        return upper(table.field(name.mid(6).chopped(1)));
    return col(table.field(name));
}

Ordering orderingOf(const Table& table, const Query::Names& names)
{
    Ordering ordering;
    for (const QString& name : names)
        ordering.push_back(segmentNamed(table, name));
    return ordering;
}

/// An empty table for places in this order. Its index sorts them one by one as they come, so that a long list needs
/// neither its keys in memory nor one long wait.
MemoryTable indexedPlaces(const Ordering& ordering)
{
    std::vector<Field> fields;
    for (const Segment& segment : ordering) {
        const Field& field = *segment.field;
        fields.push_back({QString("key%1").arg(fields.size()), field.type, field.width, field.decimals});
    }
    Table places("places", QString(), fields);
    Index sorted{.names = {"sorted"}};
    for (const Field& field : places.fields()) {
        const bool descends = ordering[sorted.segments.size()].descending;
        sorted.segments.push_back(descends ? descending(field) : Segment(field));
    }
    places.add(sorted);
    return MemoryTable::like(places);
}

/// The columns of a query's rows, gathered step by step.
struct ColumnList {
    /// Nothing when the name is taken, or else the column's number.
    std::optional<std::size_t> add(Field field, const QString& name)
    {
        field.name = name.trimmed().toLower();
        if (std::any_of(fields.begin(), fields.end(), [&](const Field& other) { return other.name == field.name; }))
            return std::nullopt;
        field.initial = {};
        fields.push_back(std::move(field));
        return fields.size() - 1;
    }

    std::size_t addNew(const Field& field, const QString& name)
    {
        if (const auto number = add(field, name))
            return *number;
        throw DbError("De veldnaam is al in gebruik\n" + name);
    }

    std::vector<Field> fields;
};

} // namespace

/// One run of a query. A single wide row passes through all steps.
class Query::Run {
public:
    Run(const Query& query, const QString& name)
        : m_query(query),
          m_wide(name, QString(), wideFields()),
          m_row(m_wide),
          m_result(m_query.m_selected.empty() ? MemoryTable::like(m_wide, name) : MemoryTable(name, resultFields())),
          m_grouping(orderingOf(m_wide, query.m_groups)),
          m_ordering(query.m_order.empty() ? m_grouping : orderingOf(m_wide, query.m_order)),
          m_sortsAtSource(sortsAtSource())
    {
        // Without a selection the wide row is a row of the result, and is stored as it stands.
        if (m_query.m_selected.empty())
            m_row = Row(m_result.table());
    }

    MemoryTable result(const std::function<void()>& onRow, bool aside)
    {
        m_aside = aside;
        m_joinsInDatabase = aside && joinsInDatabase();
        m_result.table().database().transactions().run([&] {
            if (m_ordering.empty() || m_sortsAtSource)
                return gather(onRow);
            m_places = indexedPlaces(m_ordering);
            m_places->table().database().transactions().run([&] { gather(onRow); });
            putInOrder(onRow);
        });
        return m_result;
    }

private:
    /// What a join copies, and the matches that it has found for each key.
    struct Joining {
        std::vector<std::pair<const Field*, std::size_t>> copied;
        std::map<KeyPlace, std::vector<std::vector<Value>>> matches;
    };

    const Field& column(std::size_t number) const { return m_wide.fields()[number]; }

    /// Where a column of the wide row comes from: the first table (step 0) or a join (step 1 and on), and its field.
    struct Origin {
        std::size_t step;
        const Field* field;
    };
    std::vector<std::optional<Origin>> origins() const
    {
        std::vector<std::optional<Origin>> found(m_wide.fields().size());
        const std::vector<Field>& own = m_query.m_rows.table().fields();
        for (std::size_t number = 0; number < own.size(); ++number)
            found[number] = Origin{0, &own[number]};
        for (std::size_t step = 0; step < m_joinings.size(); ++step) {
            for (const auto& [field, number] : m_joinings[step].copied)
                found[number] = Origin{step + 1, field};
        }
        return found;
    }

    /// Whether the database can make the joins as the query would look them up: each one in the first table's database,
    /// on the first segment of an index without a condition over fields of its own, with a text field of the first
    /// table or of an earlier join as its key that is no wider than that segment, and typed in capitals where the
    /// segment is. The database then gives each row with its matches in the order of their indexes.
    bool joinsInDatabase() const
    {
        if (m_joinings.empty())
            return false;
        const auto from = origins();
        for (std::size_t step = 0; step < m_joinings.size(); ++step) {
            const Join& join = m_query.m_joins[step];
            const Index& index = *join.index;
            if (join.key.size() != 1 || !index.condition.isAlways() || index.table == &m_query.m_rows.table() ||
                &index.table->database() != &m_query.m_rows.table().database())
                return false;
            const Field* key = m_wide.findField(join.key.front());
            const auto origin = key ? from[std::size_t(key - m_wide.fields().data())] : std::nullopt;
            const Field& segment = *index.segments.front().field;
            if (!origin || origin->step > step || origin->field->type != FieldType::Text ||
                segment.type != FieldType::Text || origin->field->width > segment.width ||
                (segment.upper && !origin->field->upper))
                return false;
            if (std::ranges::any_of(index.segments, [](const Segment& each) { return each.folded; }))
                return false;
        }
        return true;
    }

    /// The text of joinedSelect() before and after its ids, the same for every page.
    std::pair<std::string, std::string> joinedText(Dialect dialect) const
    {
        const auto alias = [](std::size_t step) { return "t" + std::to_string(step); };
        const auto columnOf = [&](std::size_t step, const Field& field) {
            return alias(step) + '.' + sqlName(field.name);
        };
        const auto from = origins();
        Sql select(dialect);
        select << "SELECT ";
        for (const std::optional<Origin>& origin : from)
            select << (origin ? columnOf(origin->step, *origin->field) : std::string("NULL")) << ",";
        select << alias(0) << "." << idColumn << "," << alias(0) << "." << deletedColumn << " FROM "
               << m_query.m_rows.table() << " " << alias(0);
        for (std::size_t step = 0; step < m_joinings.size(); ++step) {
            const Join& join = m_query.m_joins[step];
            const Origin& key = *from[std::size_t(m_wide.findField(join.key.front()) - m_wide.fields().data())];
            select << (join.keepsUnmatched ? " LEFT JOIN " : " JOIN ") << *join.index->table << " " << alias(step + 1)
                   << " ON " << columnOf(step + 1, *join.index->segments.front().field) << "="
                   << columnOf(key.step, *key.field) << " AND " << alias(step + 1) << "." << deletedColumn << "=";
            select.literal(Value(false));
        }
        select << " WHERE " << alias(0) << "." << idColumn << " IN (";
        Sql order(dialect);
        order << ") ORDER BY " << alias(0) << "." << idColumn;
        for (std::size_t step = 0; step < m_joinings.size(); ++step) {
            for (const Segment& segment : m_query.m_joins[step].index->segments)
                order << "," << columnOf(step + 1, *segment.field) << (segment.descending ? " DESC" : "");
            order << "," << alias(step + 1) << "." << idColumn;
        }
        return {select.text(), order.text()};
    }

    /// The rows of these ids of the first table, each with its matches, as wide rows: by id, and then in the order of
    /// the joins' indexes.
    Sql joinedSelect(const Connection& connection, std::span<const RowId> ids)
    {
        if (m_joinedText.first.empty())
            m_joinedText = joinedText(connection.dialect());
        Sql select = connection.sql();
        select.reserve(ids.size(), m_joinedText.first.size() + m_joinedText.second.size() + 4 * ids.size());
        select << m_joinedText.first;
        for (std::size_t at = 0; at < ids.size(); ++at)
            (at == 0 ? select : select << ",").bind(ids[at]);
        return select << m_joinedText.second;
    }

    /// Copies the first table's fields of a wide row into a row of that table, member by member, since they are of the
    /// same types.
    void copyOwnFields(const Record& wide, Record& own) const
    {
        const Table::Layout& theirs = m_wide.layout();
        const Table::Layout& ours = own.table().layout();
        const std::byte* from = RecordAccess::values(wide);
        std::byte* to = RecordAccess::values(own);
        for (std::size_t number = 0; number < ours.members.size(); ++number) {
            const Table::Layout::Member& member = ours.members[number];
            if (member.type != theirs.members[number].type) {
                own.set(ours.fields[number], wide.get(column(number)));
                continue;
            }
            withType(member.type, [&]<typename T>(T*) {
                *reinterpret_cast<T*>(to + member.offset) =
                    *reinterpret_cast<const T*>(from + theirs.members[number].offset);
            });
        }
    }

    /// gather() with the joins made by the database: the ids of the first table's rows are selected beside the lanes,
    /// and each page of them is read with its matches in one statement. A row that has gone meanwhile, or that the
    /// cursor no longer shows, is passed over.
    void gatherJoined(const std::function<void()>& onRow)
    {
        Cursor<Row> rows = sourceRows();
        const std::optional<std::vector<RowId>> ids = rows.orderedIds([&onRow] { return onRow(), true; });
        if (!ids)
            return;
        Connection& connection = rows.table().database().connection();
        Row source(rows.table());
        constexpr std::size_t page = 64;
        // The rows of a page are read into those of the page before, which none but this loop holds.
        std::vector<std::unique_ptr<StoredRow>> read;
        std::size_t rowsRead = 0;
        std::map<RowId, std::pair<std::size_t, std::size_t>> byId; // the first and past the last of its rows
        for (std::size_t start = 0; start < ids->size(); start += page) {
            const std::span<const RowId> part = std::span(*ids).subspan(start, std::min(page, ids->size() - start));
            rowsRead = 0;
            byId.clear();
            connection.run(joinedSelect(connection, part), [&](const ResultRow& result) {
                if (rowsRead == read.size())
                    read.push_back(std::make_unique<StoredRow>(m_wide));
                result.readInto(*read[rowsRead++], nullptr);
            });
            for (std::size_t at = 0; at < rowsRead; ++at) {
                auto [place, isNew] = byId.try_emplace(read[at]->id, at, at + 1);
                place->second.second = at + 1;
            }
            for (const RowId id : part) {
                const auto found = byId.find(id);
                if (found == byId.end())
                    continue;
                const auto [first, end] = found->second;
                if (read[first]->deleted && !rows.showsDeleted())
                    continue;
                copyOwnFields(read[first]->values, source);
                if (!rows.shows(source))
                    continue;
                onRow();
                // The rows read are finished as they stand.
                for (std::size_t at = first; at < end; ++at)
                    finishRow(read[at]->values);
            }
        }
        storeGroups(onRow);
    }

    void storeGroups(const std::function<void()>& onRow)
    {
        for (const auto& [key, group] : m_groups) {
            onRow();
            store(group);
        }
    }

    /// An order on fields of the first table alone is the database's work: the rows then come in order, the rows of
    /// a join after the row that they join, as they would after sorting.
    bool sortsAtSource() const
    {
        if (m_ordering.empty() || !m_query.m_groups.empty() || !m_query.m_totals.empty())
            return false;
        const Table& source = m_query.m_rows.table();
        return std::ranges::all_of(m_ordering, [&](const Segment& segment) {
            const auto own = std::ranges::find(m_wide.fields(), segment.field->name, &Field::name);
            return own - m_wide.fields().begin() < std::ssize(source.fields());
        });
    }

    std::vector<Field> wideFields()
    {
        ColumnList columns;
        for (const Field& field : m_query.m_rows.table().fields())
            columns.add(field, field.name);
        for (const Join& join : m_query.m_joins)
            m_joinings.push_back(addJoined(columns, join));
        for (const Computed& computed : m_query.m_computed)
            columns.addNew(computed.column, computed.column.name);
        const Table beforeTotals(QString(), QString(), columns.fields);
        for (const Total& total : m_query.m_totals) {
            Field field =
                total.kind == Total::Kind::Count ? Field{.type = FieldType::Integer} : beforeTotals.field(total.column);
            if (total.kind == Total::Kind::Sum)
                field.width = 0;
            columns.addNew(field, total.name);
        }
        return columns.fields;
    }

    static Joining addJoined(ColumnList& columns, const Join& join)
    {
        const Table& table = *join.index->table;
        Names names = join.fields;
        if (names.empty()) {
            for (const Field& field : table.fields())
                names.push_back(field.name);
        }
        Joining joining;
        for (const QString& name : names) {
            const QStringList parts = name.split(" as ");
            const Field& field = table.field(parts.first().trimmed());
            if (const auto number = columns.add(field, parts.last()))
                joining.copied.emplace_back(&field, *number);
        }
        return joining;
    }

    std::vector<Field> resultFields() const
    {
        std::vector<Field> fields;
        for (const QString& name : m_query.m_selected)
            fields.push_back(m_wide.field(name));
        return fields.empty() ? m_wide.fields() : fields;
    }

    void gather(const std::function<void()>& onRow)
    {
        if (m_joinsInDatabase)
            return gatherJoined(onRow);
        // Rows are taken a batch at a time, so that a join can look up the keys of a whole batch at once.
        constexpr std::size_t batchSize = 64;
        std::vector<Row> batch;
        const auto joinBatch = [&] {
            lookUpAhead(batch);
            for (const Row& source : batch) {
                onRow();
                const std::vector<Field>& fields = source.table().fields();
                for (std::size_t number = 0; number < fields.size(); ++number)
                    m_row.set(column(number), source.get(fields[number]));
                joinFrom(0);
            }
            batch.clear();
        };
        const auto take = [&](const Row& source) {
            batch.push_back(source);
            if (batch.size() == batchSize)
                joinBatch();
        };
        Cursor<Row> rows = sourceRows();
        if (m_aside)
            rows.walkAside([&onRow] { return onRow(), true; }, take);
        else
            for (const Row& source : rows)
                take(source);
        joinBatch();
        storeGroups(onRow);
    }

    /// Gives the cursor the clauses that it can test, and keeps the others.
    Cursor<Row> sourceRows()
    {
        Cursor<Row> rows = m_query.m_rows;
        if (m_sortsAtSource) {
            // Ties keep the cursor's own order, as they would in a stable sort.
            Ordering ordering = orderingOf(rows.table(), m_query.m_order);
            ordering.insert(ordering.end(), rows.ordering().begin(), rows.ordering().end());
            const Condition shown = rows.selection();
            rows.setOrder(std::move(ordering));
            rows.where(shown);
        }
        for (const Condition& clause : m_query.m_condition.clauses()) {
            const auto fields = clause.fields();
            if (std::all_of(fields.begin(), fields.end(),
                            [&](const Field* read) { return rows.table().findField(read->name); }))
                rows.where(clause);
            else
                m_condition = m_condition && clause;
        }
        return rows;
    }

    /// For each join whose key lies in the first table, finds the matches of the batch's keys that are not known yet,
    /// in one statement. Keys that are not one text of a field go on being looked up one by one.
    void lookUpAhead(const std::vector<Row>& batch)
    {
        if (batch.empty())
            return;
        const Table& source = batch.front().table();
        for (std::size_t step = 0; step < m_joinings.size(); ++step) {
            const Join& join = m_query.m_joins[step];
            Joining& joining = m_joinings[step];
            const Segment& segment = join.index->segments.front();
            if (join.key.size() != 1 || !source.findField(join.key.front()) || segment.field->type != FieldType::Text)
                continue;
            const Field& keyField = source.field(join.key.front());
            std::map<Value, std::vector<KeyPlace>> wanted; // by the value as the index holds it
            for (const Row& row : batch) {
                KeyPlace key{row.get(keyField)};
                if (key.front().type() != ValueType::Text || joining.matches.contains(key))
                    continue;
                const KeyPlace place = placeOf(join.index->segments, Key(key));
                if (place.size() == 1 && place.front().type() == ValueType::Text)
                    wanted[place.front()].push_back(std::move(key));
            }
            if (wanted.empty())
                continue;
            forgetMatchesFor(joining, wanted.size());
            std::vector<Value> values;
            for (const auto& [value, keys] : wanted)
                values.push_back(value);
            std::map<Value, std::vector<std::vector<Value>>> found;
            const Ordering first{segment};
            for (const Row& match : Cursor(*join.index).where(static_cast<const Operand&>(segment).in(values))) {
                auto& copied = found[placeOf(first, match).front()].emplace_back();
                for (const auto& [field, number] : joining.copied)
                    copied.push_back(match.get(*field));
            }
            for (auto& [value, keys] : wanted) {
                std::vector<std::vector<Value>>& matches = found[value];
                if (matches.empty() && join.keepsUnmatched)
                    matches.emplace_back(joining.copied.size());
                for (std::size_t place = 0; place + 1 < keys.size(); ++place)
                    joining.matches[keys[place]] = matches;
                joining.matches[keys.back()] = std::move(matches);
            }
        }
    }

    /// The matches that are kept are those of at most so many keys.
    static void forgetMatchesFor(Joining& joining, std::size_t newKeys)
    {
        constexpr std::size_t mostKeys = 20'000;
        if (joining.matches.size() + newKeys > mostKeys)
            joining.matches.clear();
    }

    const std::vector<std::vector<Value>>& matchesOf(const Join& join, Joining& joining) const
    {
        Key key;
        for (const QString& name : join.key)
            key.values.push_back(m_row.get(name));
        if (const auto known = joining.matches.find(key.values); known != joining.matches.end())
            return known->second;
        forgetMatchesFor(joining, 1);

        auto& matches = joining.matches[key.values];
        for (const Row& match : Cursor(*join.index).range(key)) {
            auto& values = matches.emplace_back();
            for (const auto& [field, number] : joining.copied)
                values.push_back(match.get(*field));
        }
        if (matches.empty() && join.keepsUnmatched)
            matches.emplace_back(joining.copied.size());
        return matches;
    }

    void joinFrom(std::size_t step)
    {
        if (step == m_joinings.size())
            return finishRow();
        Joining& joining = m_joinings[step];
        for (const std::vector<Value>& values : matchesOf(m_query.m_joins[step], joining)) {
            for (std::size_t place = 0; place < values.size(); ++place)
                m_row.set(column(joining.copied[place].second), values[place]);
            joinFrom(step + 1);
        }
    }

    void finishRow() { finishRow(m_row); }

    void finishRow(Row& wide)
    {
        for (const auto& [field, value] : m_query.m_computed)
            wide.set(field, field.fit(value(wide)));
        // Where the joins are looked up, the next match of the same row starts from this one's values, which a
        // filter that changes rows must then leave as they are.
        std::optional<Row> changed;
        if (m_query.m_changesRows && !m_joinsInDatabase)
            changed.emplace(wide);
        Row& row = changed ? *changed : wide;
        const auto& filters = m_query.m_filters;
        if (!m_condition.matches(row) ||
            !std::all_of(filters.begin(), filters.end(), [&](const auto& passes) { return passes(row); }))
            return;
        if (m_grouping.empty() && m_query.m_totals.empty())
            return store(row);
        const auto [group, isNew] = m_groups.try_emplace(placeOf(m_grouping, row), row);
        for (const Total& total : m_query.m_totals)
            group->second.set(total.name, added(total, row, group->second.get(total.name), isNew));
    }

    Value added(const Total& total, const Record& row, const Value& soFar, bool isFirst) const
    {
        if (total.kind == Total::Kind::Count)
            return soFar.number() + 1;
        const Value value = row.get(total.column);
        if (total.kind == Total::Kind::Sum)
            return m_wide.field(total.name).fit(soFar.number() + value.number());
        return isFirst || (total.kind == Total::Kind::Minimum ? value < soFar : value > soFar) ? value : soFar;
    }

    /// Rows are stored as they come. Until they are put in order, each has the negative of the id of its place.
    void store(const Row& row)
    {
        const RowId id = m_places ? -notePlace(row) : 0;
        if (!m_writer)
            m_writer = m_result.table().database().connection().rowWriter(m_result.table());
        if (row.table().isLike(m_result.table()))
            return void(m_writer->insert(row, id));
        Row kept(m_result);
        kept.copyFrom(row);
        m_writer->insert(kept, id);
    }

    RowId notePlace(const Row& row)
    {
        const Table& table = *m_places;
        Row place(table);
        for (std::size_t level = 0; const Value& value : placeOf(m_ordering, row))
            place.set(table.fields()[level++], value);
        return table.database().connection().insertRow(place);
    }

    void putInOrder(const std::function<void()>& onRow)
    {
        Connection& connection = m_result.table().database().connection();
        for (RowId id = 0; const Row& place : Cursor(m_places->table().indexes().front())) {
            onRow();
            Sql update = connection.sql();
            (update << "UPDATE " << m_result.table() << " SET " << idColumn << "=").bind(++id);
            connection.run((update << " WHERE " << idColumn << "=").bind(-place.rowId()));
        }
    }

    const Query& m_query;
    std::vector<Joining> m_joinings;
    Table m_wide;
    Row m_row;
    MemoryTable m_result;
    Ordering m_grouping, m_ordering;
    bool m_sortsAtSource;
    bool m_aside = false;
    bool m_joinsInDatabase = false;
    Condition m_condition;
    std::map<KeyPlace, Row> m_groups;
    std::optional<MemoryTable> m_places;
    std::unique_ptr<RowWriter> m_writer; ///< Of the result, which outlives it.
    std::pair<std::string, std::string> m_joinedText;
};

Query::Query(const TableCursor& rows) : m_rows(rows) {}

Query& Query::join(const Index& index, Names key, Names fields)
{
    m_joins.push_back({&index, std::move(key), std::move(fields), false});
    return *this;
}

Query& Query::leftJoin(const Index& index, Names key, Names fields)
{
    m_joins.push_back({&index, std::move(key), std::move(fields), true});
    return *this;
}

Query& Query::compute(Field column, std::function<Value(const Record&)> value)
{
    m_computed.push_back({std::move(column), std::move(value)});
    return *this;
}

Query& Query::where(const Condition& condition)
{
    m_condition = m_condition && condition;
    return *this;
}

Query& Query::where(RowFilter filter)
{
    if (filter)
        m_filters.push_back([filter = std::move(filter)](const Record& row) { return filter(row); });
    return *this;
}

Query& Query::whereChanging(std::function<bool(Record&)> change)
{
    if (change) {
        m_filters.push_back(std::move(change));
        m_changesRows = true;
    }
    return *this;
}

Query& Query::total(Total total)
{
    m_totals.push_back(std::move(total));
    return *this;
}

MemoryTable Query::run(const QString& name, const std::function<void()>& onRow) const
{
    return Run(*this, name)
        .result(
            onRow ? onRow : [] {}, false);
}

MemoryTable Query::runAside(const QString& name, const std::function<void()>& onRow) const
{
    return Run(*this, name).result(onRow, true);
}

} // namespace quendral
