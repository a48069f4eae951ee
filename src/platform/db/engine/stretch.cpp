/*
 * Turns the bounds, condition and ordering of a stretch into SQL that reads its rows in order, and
 * runs it. A key or a record first becomes a place, one stored value for each segment reached;
 * narrowStart and narrowEnd tighten the bounds with such places. pieces() then splits the stretch
 * into queries whose rows follow one another, and the reading, counting and statement methods go
 * through these, each with writeWhere. findShortcut looks at the end and sets what writeWhere
 * adds, so it belongs after the bounds are set and before statements are written.
 */
#include "platform/db/engine/stretch.h"

#include "platform/base/text.h"
#include "platform/db/engine/connection.h"
#include "platform/db/errors.h"

namespace quendral {
namespace {

/// The characters that a segment takes in a key that is written as one text.
qsizetype widthInKey(const Field& field)
{
    switch (field.type) {
    case FieldType::Logical: return 1;
    case FieldType::Date: return 8;
    case FieldType::DateTime: return 14;
    default: return field.width;
    }
}

// A DateTime's 14 characters are cut by position: "20240131093005" gives the date 20240131 and the
// numbers 9, 30 and 5. Where the text is too short, toInt gives 0 for the missing part.
Value partOfKey(const Field& field, const QString& text)
{
    if (field.type == FieldType::Date)
        return Date::fromIso(text);
    if (field.type == FieldType::DateTime)
        return DateTime(Date::fromIso(text.left(8)), text.mid(8, 2).toInt(), text.mid(10, 2).toInt(),
                        text.mid(12).toInt());
    return text;
}

bool isCompactDate(const Field& field, const QString& text)
{
    return field.type == FieldType::Date && !Date::fromIso(text).isEmpty();
}

/// One value for each segment that the key reaches, with its blanks.
std::vector<Value> partsOf(const Ordering& ordering, const Key& key)
{
    // placeOf takes the segment at each part's level, so there may be no more parts than segments.
    if (key.values.size() > ordering.size())
        throw DbError("De sleutel heeft meer delen dan de index");
    if (key.values.size() != 1 || key.values[0].type() != ValueType::Text)
        return key.values;
    QString rest = key.values[0].text();
    const Field& first = *ordering[0].field;
    // A text that fits in the first segment is that segment's value already. A date of eight
    // characters fits too, but must still go through partOfKey to become a Date.
    if (rest.size() <= widthInKey(first) && !isCompactDate(first, rest))
        return key.values;

    std::vector<Value> parts;
    for (const Segment& segment : ordering) {
        const qsizetype width = widthInKey(*segment.field);
        // The last segment takes all that is left, and so does one without a width, which would
        // otherwise take nothing. With widths 3 and 5, "ABC12" gives "ABC" and "12".
        const qsizetype taken = &segment == &ordering.back() || width == 0 ? rest.size() : width;
        parts.push_back(partOfKey(*segment.field, rest.left(taken)));
        rest = rest.mid(taken);
        // Segments that the text does not reach get no part, so that a short key stands for all
        // rows that begin with it.
        if (rest.isEmpty())
            break;
    }
    return parts;
}

// Brings a part into the form that the index compares: converted to the field's type, without
// trailing blanks in a Text field, and with its case folded where the segment is folded.
Value asStored(const Segment& segment, const Value& part)
{
    const Value value = segment.field->convert(part);
    if (value.type() != ValueType::Text)
        return value;
    const QString text = segment.field->type == FieldType::Text ? trimRight(value.text()) : value.text();
    return segment.folded ? foldCase(text) : text;
}

/// The clauses of a condition that an index beginning with this segment can answer.
Condition clausesOn(const Segment& segment, const Condition& condition)
{
    Condition all;
    for (const Condition& clause : condition.clauses()) {
        const Condition::Node& test = *clause.node();
        // Contains and NotEqual leave no single range to seek in an index. The folding must match
        // as well, since a folded index does not hold the order of the text as written.
        const bool seeks = test.kind != Condition::Kind::Contains && test.comparison != Comparison::NotEqual;
        if (seeks && test.operands.size() == 1 && test.operands[0].field->name == segment.field->name &&
            test.operands[0].folded == segment.folded)
            all = all && clause;
    }
    return all;
}

} // namespace

KeyPlace placeOf(const Ordering& ordering, const Key& key)
{
    KeyPlace place = partsOf(ordering, key);
    for (std::size_t level = 0; level < place.size(); ++level)
        place[level] = asStored(ordering[level], place[level]);
    return place;
}

// Fills the segments that the key does not reach with blanks: one part for three segments gets two
// blanks after it.
Key wholeKey(const Ordering& ordering, const Key& key)
{
    KeyPlace place = placeOf(ordering, key);
    while (place.size() < ordering.size())
        place.push_back(ordering[place.size()].field->blank());
    return Key(std::move(place));
}

// The two places differ in their last part only, and not at all when the key is empty or that part
// is no text. The end is made from the part as given, since placeOf has already trimmed and folded
// its own. On a descending segment the end of the prefix comes first, so the two change places.
std::pair<KeyPlace, KeyPlace> placesOfPrefix(const Ordering& ordering, const Key& key)
{
    KeyPlace first = placeOf(ordering, key);
    KeyPlace last = first;
    if (first.empty() || first.back().type() != ValueType::Text)
        return {first, last};
    const Segment& segment = ordering[first.size() - 1];
    last.back() = asStored(segment, endOfPrefix(partsOf(ordering, key).back().toString()));
    return segment.descending ? std::pair(last, first) : std::pair(first, last);
}

KeyPlace placeOf(const Ordering& ordering, const Record& record)
{
    KeyPlace place;
    for (const Segment& segment : ordering) {
        const Value value = record.get(*segment.field);
        place.push_back(segment.folded ? Value(foldCase(value.text())) : value);
    }
    return place;
}

// Compares only the levels that both have, so {A} equals both {A, 1} and {A, 2}, which differ from
// each other: this is no order to sort by. A level past the ordering is the row id, which ascends.
std::strong_ordering comparePlaces(const Ordering& ordering, const KeyPlace& a, const KeyPlace& b)
{
    for (std::size_t level = 0; level < std::min(a.size(), b.size()); ++level) {
        const bool reversed = level < ordering.size() && ordering[level].descending;
        if (const auto order = reversed ? b[level] <=> a[level] : a[level] <=> b[level]; order != 0)
            return order;
    }
    return std::strong_ordering::equal;
}

// Less means read earlier, so reading backward swaps the two.
std::strong_ordering Stretch::compare(const KeyPlace& a, const KeyPlace& b) const
{
    return forward ? comparePlaces(ordering, a, b) : comparePlaces(ordering, b, a);
}

void Stretch::narrowStart(const KeyPlace& place, bool after)
{
    const auto order = compare(place, start);
    // Of two places that compare equal, the longer is the narrower: {A, 5} replaces {A}. An empty
    // start equals every place and so gives way to the first.
    if (order > 0 || (order == 0 && place.size() >= start.size())) {
        start = place;
        startsAfter = after;
    }
}

void Stretch::narrowEnd(const KeyPlace& place)
{
    const auto order = compare(place, end);
    if (order < 0 || (order == 0 && place.size() >= end.size()))
        end = place;
}

void Stretch::findShortcut()
{
    Connection& connection = table.database().connection();
    // An end already limits the rows, and an index that answers a clause itself needs no help.
    if (connection.dialect() != Dialect::SQLite || condition.isAlways() || !end.empty() ||
        (index && !clausesOn(ordering.front(), condition).isAlways()))
        return;
    qint64 fewest = 20'000;
    for (const Index& other : table.indexes()) {
        const Condition clauses = clausesOn(other.segments.front(), condition);
        // An index with a condition of its own may lack rows that meet these clauses.
        if (clauses.isAlways() || !other.condition.isAlways())
            continue;
        Sql count = connection.sql(table);
        count << "SELECT count(*) FROM (SELECT 1 FROM " << table << " WHERE " << clauses << " LIMIT ";
        // The inner LIMIT stops each count at the best so far, which bounds its cost: after an
        // index with 300 rows, the next is counted no further than 300, and reaching that means it
        // is no better.
        if (const qint64 rows = connection.readInteger(count.bind(fewest) << ")"); rows < fewest) {
            fewest = rows;
            shortcut = clauses;
        }
    }
}

std::vector<Stretch::Piece> Stretch::pieces() const
{
    // Without a start, writeWhere writes no clause for it, and only the end, if there is one,
    // bounds this piece.
    if (start.empty())
        return {{0, true, false, !end.empty()}};
    if (compare(start, end) > 0)
        return {};
    const std::size_t shared = std::mismatch(start.begin(), start.end(), end.begin(), end.end()).first - start.begin();
    std::vector<Piece> all;
    // From the deepest level outward, which is the reading order. For a start of {A, 5} on
    // ascending x and y, the first piece is x=A AND y>=5 and the second x>A. With an end of {A,
    // 9}, the first gets y<=9 as well and the second is left out, since x cannot pass A. A piece
    // meets the end only if the levels that it fixes agree with it; otherwise it lies wholly
    // before the end.
    for (std::size_t level = start.size(); level-- > 0;) {
        const bool included = level + 1 == start.size() && !startsAfter;
        const bool exact = level < shared;
        if (included || !exact)
            all.push_back({level, included, exact, level + exact <= shared && level + exact < end.size()});
    }
    return all;
}

// A descending segment read backward ascends again.
bool Stretch::ascends(std::size_t level) const
{
    return forward != (level < ordering.size() && ordering[level].descending);
}

void Stretch::writeSegment(Sql& sql, std::size_t level) const
{
    level < ordering.size() ? sql << ordering[level] : sql << idColumn;
}

// For an end of {A, 9} on ascending segments this writes x<=A AND (x<>A OR y<=9): the second level
// counts only where the first equals its bound. The level must lie within the end, as meetsEnd
// ensures.
void Stretch::writeEnd(Sql& sql, std::size_t level) const
{
    writeSegment(sql, level);
    (sql << (ascends(level) ? "<=" : ">=")).bind(end[level]);
    if (level + 1 == end.size())
        return;
    writeSegment(sql << " AND (", level);
    (sql << "<>").bind(end[level]) << " OR ";
    writeEnd(sql, level + 1);
    sql << ")";
}

void Stretch::writeWhere(Sql& sql, const Piece& piece) const
{
    const char* joint = " WHERE ";
    // The first clause gets WHERE and the later ones AND, whichever of them turn out to be needed.
    const auto clause = [&]() -> Sql& { return sql << std::exchange(joint, " AND "); };
    for (std::size_t level = 0; level <= piece.level && level < start.size(); ++level) {
        writeSegment(clause(), level);
        if (level < piece.level || piece.exact)
            sql << "=";
        else
            sql << (ascends(level) ? ">" : "<") << (piece.included ? "=" : "");
        sql.bind(start[level]);
    }
    // An exact level already equals the end's value there, so the end is written from the next
    // level on.
    if (piece.meetsEnd)
        writeEnd(clause(), piece.level + piece.exact);
    // Written out instead of bound, because a planner uses a partial index only when it can see
    // that the index's condition holds.
    if (index && !index->condition.isAlways())
        clause().literal(index->condition);
    // The shortcut's clauses come from the condition, which still follows in full, so this changes
    // the way to the rows and not which rows are found.
    if (!shortcut.isAlways())
        clause() << idColumn << " IN (SELECT " << idColumn << " FROM " << table << " WHERE " << shortcut << ")";
    if (!condition.isAlways())
        clause() << condition;
    if (!withDeleted)
        clause().live();
}

void Stretch::writeOrder(Sql& sql, const Piece& piece) const
{
    // Among the live rows of a unique index the key alone gives the order, and a whole key has at most one row. SQLite
    // would sort by the row id as well, in a table that it makes for each statement.
    const bool keyIsEnough = index && index->unique && !withDeleted && !ordering.empty();
    const std::size_t last = keyIsEnough ? ordering.size() - 1 : ordering.size();
    const char* joint = " ORDER BY ";
    // The levels before this one have a single value throughout the piece and need no sorting. For
    // x=A AND y>=5 the order is y, then the row id unless the key is enough.
    for (std::size_t level = piece.level + piece.exact; level <= last; ++level) {
        writeSegment(sql << std::exchange(joint, ","), level);
        sql << (ascends(level) ? "" : " DESC");
    }
}

std::vector<Stored> Stretch::read(std::size_t most) const
{
    std::vector<Stored> none;
    return read(most, none);
}

std::vector<Stored> Stretch::read(std::size_t most, std::vector<Stored>& spent) const
{
    Connection& connection = table.database().connection();
    std::vector<Stored> rows;
    for (const Piece& piece : pieces()) {
        // Each piece may add only what the earlier ones left of the limit, so the rows never
        // exceed it and the test for equality below suffices.
        connection.readRows(table, select(connection.dialect(), piece, most - rows.size()), rows, only, spent);
        if (rows.size() == most)
            break;
    }
    return rows;
}

std::vector<std::string> Stretch::readStatements(Dialect dialect) const
{
    std::vector<std::string> texts;
    for (const Piece& piece : pieces())
        texts.push_back(select(dialect, piece, 1).text());
    return texts;
}

Sql Stretch::select(Dialect dialect, const Piece& piece, std::size_t most) const
{
    Sql select(dialect, &table);
    select.selectRows(only);
    // SQLite sorts whole rows; when a page needs sorting, it chooses the rows by their ids first.
    const bool byIds = select.isFor(Dialect::SQLite) && !ordering.empty() && (!index || !shortcut.isAlways());
    if (byIds)
        select << " WHERE " << idColumn << " IN (SELECT " << idColumn << " FROM " << table;
    writeWhere(select, piece);
    writeOrder(select, piece);
    (select << " LIMIT ").bind(most);
    // IN gives a set without order, so the chosen rows are sorted once more outside it.
    if (byIds)
        writeOrder(select << ")", piece);
    return select;
}

// Run one after another, these give the ids of the whole stretch in reading order, without a
// limit.
std::vector<Sql> Stretch::idStatements() const
{
    std::vector<Sql> statements;
    for (const Piece& piece : pieces()) {
        Sql& select = statements.emplace_back(table.database().connection().sql(table));
        select << "SELECT " << idColumn << " FROM " << table;
        writeWhere(select, piece);
        writeOrder(select, piece);
    }
    return statements;
}

bool Stretch::hasRows() const
{
    Connection& connection = table.database().connection();
    const auto all = pieces();
    return std::any_of(all.begin(), all.end(), [&](const Piece& piece) {
        Sql select = connection.sql(table);
        writeWhere(select << "SELECT 1 FROM " << table, piece);
        if (index) // Or the server might hope for an early hit in a scan of the table.
            writeOrder(select, piece);
        return connection.readInteger(select << " LIMIT 1") != 0;
    });
}

// No row lies in two pieces, so their counts add up.
qint64 Stretch::count() const
{
    Connection& connection = table.database().connection();
    qint64 rows = 0;
    for (const Piece& piece : pieces()) {
        Sql select = connection.sql(table);
        writeWhere(select << "SELECT count(*) FROM " << table, piece);
        rows += connection.readInteger(select);
    }
    return rows;
}

} // namespace quendral
