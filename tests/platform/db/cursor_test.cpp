/*
 * Checks how cursors seek, walk, sort and filter records, how many keys are looked up at once, and
 * what happens when rows are written during a walk. Each test runs once per parameter of its
 * fixture and fills the table itself through addLoad() or insert(). The first tests use small
 * tables with known answers. The last one draws random rows and cursors, keeps its own copy of the
 * rows in memory, and compares what the database returns with what the program works out from that
 * copy.
 */
#include "on_both_engines.h"

#include "platform/db/memory_table.h"

#include <random>

namespace quendral {
namespace {

class Cursors : public OnBothEngines {};
ON_BOTH_ENGINES(Cursors);

TEST_P(Cursors, SeeksExactlyByPrefixAndNear)
{
    addLoad("3", "AB C");
    addLoad("1", "ab");
    addLoad("4", "Abc");
    addLoad("2", "café");
    Cursor loads(Load::naam);
    // The index ignores case, so the order is ab, AB C, Abc, café, whatever the order of
    // insertion.
    EXPECT_EQ(codes(loads), "1 3 4 2");
    EXPECT_TRUE(loads.seek("CAFÉ "));
    // An exact seek does not settle for a prefix. When it fails, the cursor stands after the last
    // row on a new record, from where previous() reaches the last row.
    EXPECT_FALSE(loads.seek("caf"));
    EXPECT_TRUE(loads.isAfterLast() && loads->isNew());
    EXPECT_TRUE(loads.previous() && loads->code == "2");
    EXPECT_TRUE(loads.seekPrefix("abc") && loads.next() && loads->code == "2");
    // No name starts with B, so the cursor lands on the first one after it, café.
    EXPECT_TRUE(loads.seekNear("B") && loads->code == "2");
    EXPECT_FALSE(loads.hasNext());
    EXPECT_TRUE(loads.hasPrevious());
    // The blank counts against Abc, but the shorter ab matches as if it were padded with blanks.
    EXPECT_EQ(codes(loads.prefix("ab ")), "1 3");
    // The prefix set just before still limits the cursor, so a name that was found earlier is now
    // out of reach.
    EXPECT_FALSE(loads.seek("café"));
}

TEST_P(Cursors, AKeyMayBeOnePaddedText)
{
    Load load = addLoad("A", "", "P", 7);
    load.day = Date(2026, 12, 26);
    update(load);
    // One text is cut into the parts of the index: party, day as eight digits, and weight aligned
    // to the right. Leaving out the last part makes it a prefix, as with separate values.
    EXPECT_TRUE(exists(Load::mixed, "P     20261226    7.00"));
    EXPECT_TRUE(exists(Load::mixed, "P     20261226"));
    EXPECT_FALSE(exists(Load::mixed, "P     20261225"));
    EXPECT_TRUE(exists(Load::pending, " 1A"));
}

TEST_P(Cursors, ManyKeysAreLookedUpAsOneByOne)
{
    transaction([] {
        // The remainders give many rows the same name, party and day, so a key often fits several
        // rows and both ways of looking up must choose the same one.
        for (int n = 0; n < 700; ++n) {
            Load load;
            load.code = QString::number(n);
            load.name = n % 2 ? "ab" : "Ab c";
            load.party = QString("P%1").arg(n % 3);
            load.day = Date(2026, 1, 1) + n % 5;
            load.weight = n % 7;
            insert(load);
        }
    });
    // The deleted row must be reported as absent by the lookups below, not returned.
    Load gone = *find(Load::key, "7");
    remove(gone);

    const std::pair<const Index*, std::vector<Key>> cases[] = {
        // More codes than one statement asks for, twice one, a deleted one and one that is not there.
        {&*Load::key,
         [] {
             std::vector<Key> keys;
             // Counting down makes the keys arrive in another order than that of the index, so an
             // answer filed by arrival instead of by key position would show up.
             for (int n = 699; n >= 0; n -= 1)
                 keys.emplace_back(QString::number(n));
             keys.insert(keys.end(), {Key("5"), Key("5 "), Key("7"), Key("X")});
             return keys;
         }()},
        // Folded texts; whole keys and prefixes over several parts, with a descending one.
        {&*Load::naam, {Key("AB"), Key("ab c"), Key("abc")}},
        {&*Load::mixed,
         {Key("P1", Date(2026, 1, 3)), Key("P2", Date(2026, 1, 9)), Key("P0"), Key("P2", Date(2026, 1, 2), 3),
          Key("P1     20260104"), Key(), Key("Q")}},
    };
    for (const auto& [index, keys] : cases) {
        const std::vector<std::optional<Row>> found = [&] {
            std::vector<std::optional<Row>> rows(keys.size());
            // readEach() reuses this one buffer for every row and passes the position of the key,
            // so the row has to be copied inside the callback. A key without a row gets no call
            // and its entry stays empty.
            Row buffer(*index->table);
            readEach(buffer, *index, keys, [&](std::size_t at) { rows[at] = buffer; });
            return rows;
        }();
        ASSERT_EQ(found.size(), keys.size());
        for (std::size_t at = 0; at < keys.size(); ++at) {
            // The single lookup is the reference. Comparing row ids, and not only codes, proves
            // that the very same row was chosen.
            const std::optional<Row> one = find(*index, keys[at]);
            EXPECT_EQ(found[at].has_value(), one.has_value()) << qPrintable(index->names.front()) << " " << at;
            if (one && found[at]) {
                EXPECT_EQ(found[at]->rowId(), one->rowId()) << qPrintable(index->names.front()) << " " << at;
                EXPECT_EQ(found[at]->get("code"), one->get("code"));
            }
        }
    }
    const auto typed = findEach(Load::key, {Key("3"), Key("7")});
    EXPECT_EQ(typed[0]->code, "3");
    EXPECT_FALSE(typed[1]);

    // Some fields only: the others keep their initial values, and such a record is not written.
    const std::vector<Key> some{Key("P1", Date(2026, 1, 3)), Key("P2")};
    // Only the name is read. The code stays empty and the kind stays 1, its initial value, even
    // though the stored rows have a code.
    std::vector<std::optional<Load>> part = findEach(Load::mixed, some, {&Load::name});
    for (std::size_t at = 0; at < some.size(); ++at) {
        const Load whole = *find(Load::mixed, some[at]);
        EXPECT_EQ(part[at]->rowId(), whole.rowId());
        EXPECT_EQ(part[at]->name, whole.name);
        EXPECT_EQ(part[at]->code, "");
        EXPECT_EQ(part[at]->kind, 1);
    }
    // A buffer that held a whole row before holds the initial values again beside the fields read.
    Load buffer = *find(Load::key, "3");
    // The buffer comes in filled from row 3, so a code left over from it would fail the checks in
    // the callback.
    readEach(buffer, *Load::mixed, some,
             [&](std::size_t at) {
                 EXPECT_EQ(buffer.rowId(), part[at]->rowId());
                 EXPECT_EQ(buffer.name, part[at]->name);
                 EXPECT_EQ(buffer.code, "");
                 EXPECT_EQ(buffer.kind, 1);
             },
             {&Load::name});
    part[0]->name = "changed";
    // Writing a partly read record would put initial values over the fields that were not read, so
    // both update() and remove() throw.
    EXPECT_THROW(update(*part[0]), std::logic_error);
    EXPECT_THROW(remove(*part[0]), std::logic_error);
}

TEST_P(Cursors, SeesWhatIsWrittenWhileItWalks)
{
    for (const char* code : {"A", "B", "C", "E", "F"})
        addLoad(code);
    QString seen;
    // The loop removes the row it stands on at each step, and the walk must still find its way to
    // the next one.
    for (Load& load : Cursor(Load::key)) {
        seen += load.code;
        // While the walk stands on B, C disappears and D is added ahead of it. The walk has to
        // skip the first and meet the second, hence ABDEF.
        if (load.code == "B") {
            removeAll(Cursor(Load::key).range("C"));
            addLoad("D");
        }
        remove(load);
    }
    EXPECT_EQ(seen, "ABDEF");
}

TEST_P(Cursors, AWalkReadsPageAfterPageIntoTheRowsThatNobodyHoldsAnyMore)
{
    // Texts grow and shrink from row to row, some are not ASCII or empty, and so are the other fields' values.
    const auto made = [](int n) {
        // The record depends on n alone, so any row can be built again later for comparison. For n
        // = 5 the name is ffffff: 5 % 11 + 1 = 6 characters, each a + 5.
        Load load;
        load.code = QString::number(n);
        load.name = n % 4 == 0 ? QString() : QString(n % 11 + 1, QChar(n % 3 ? u'a' + n % 26 : u'é'));
        load.party = n % 2 ? "P" : "";
        load.serial = n;
        load.weight = Decimal::fromScaled(n * 3701 % 99999, 2);
        load.open = n % 3 != 0;
        load.day = n % 5 ? Date(2026, 1, 1) + n : Date();
        load.moment = n % 7 ? DateTime(Date(2026, 2, 3), n % 24, n % 60, 0) : DateTime();
        load.note = QString(n % 50, u'x') + "ü";
        load.photo = n % 2 ? QByteArray(n % 9, char(n)) : QByteArray();
        return load;
    };
    // Row ids are left out, since a record from made() has not been stored and has none to
    // compare.
    const auto same = [](const Load& a, const Load& b) {
        return a.code == b.code && a.name == b.name && a.party == b.party && a.serial == b.serial &&
               a.weight == b.weight && a.open == b.open && a.day == b.day && a.moment == b.moment && a.note == b.note &&
               a.photo == b.photo;
    };
    constexpr int rows = 500;
    transaction([&] {
        for (int n = 0; n < rows; ++n) {
            Load load = made(n);
            insert(load);
        }
    });
    // What the loop keeps, whole records and single texts, must stay as it was read while later pages come in.
    std::vector<Load> kept;
    QStringList names;
    int walked = 0;
    // Without an index the rows come in the order of insertion, so the row at position walked must
    // equal made(walked).
    for (const Load& load : Cursor<Load>()) {
        EXPECT_TRUE(same(load, made(walked))) << walked;
        if (walked % 7 == 0)
            kept.push_back(load);
        // Copies of a QString share their characters, so a reader that reused a row's memory in
        // place would change the names collected here.
        if (walked % 5 == 0)
            names << load.name;
        ++walked;
    }
    EXPECT_EQ(walked, rows);
    for (const Load& load : kept)
        EXPECT_TRUE(same(load, made(load.serial))) << load.serial;
    // Every fifth name was kept, so entry 3 belongs to row 15.
    for (int at = 0; at < names.size(); ++at)
        EXPECT_EQ(names[at], made(at * 5).name) << at;
    // A record kept from the walk is still the row that it read.
    Load changed = kept[3];
    changed.name = "changed";
    update(changed);
    EXPECT_EQ(find(Load::key, kept[3].code)->name, "changed");
}

TEST_P(Cursors, GivesTheIdsOfASortWithoutIndexAsItsWalkDoes)
{
    for (const auto& [code, party, weight] : {std::tuple{"A", "X", 5}, {"B", "Y", 9}, {"C", "X", 9}, {"D", "X", 1}})
        addLoad(code, {}, party, weight);
    // With weight 7 this row would fall between C and A, so a sort that overlooks deletion would
    // give four ids.
    Load gone = addLoad("E", {}, "X", 7);
    remove(gone);
    Cursor<Load> sorted;
    sorted.orderBy({descending(&Load::weight)}).where(col(&Load::party) == "X");
    std::vector<RowId> walked;
    // Walks a copy, so that the cursor under test does not move. The expected order is C, A, D,
    // with weights 9, 5 and 1.
    for (const Load& load : Cursor<Load>(sorted))
        walked.push_back(load.rowId());
    ASSERT_EQ(walked.size(), 3);

    int asked = 0;
    const auto goOn = [&asked] { return ++asked > 0; };
    EXPECT_EQ(sorted.orderedIds(goOn), walked) << "on a connection of its own";
    // The added function would drop C, yet orderedIds() still returns it: a caller has to apply
    // shows() to the ids itself.
    sorted.where([](const Load& load) { return load.code != "C"; });
    EXPECT_EQ(sorted.orderedIds(goOn), walked) << "its row filters are left to shows()";
    // The row F is not committed yet, so it is seen only if the ids are read within the same
    // transaction. The exception then undoes it.
    EXPECT_THROW(transaction([&] {
                     addLoad("F", {}, "X", 3);
                     EXPECT_EQ(sorted.orderedIds(goOn)->size(), 4) << "inside a transaction, on the transaction's own";
                     throw std::runtime_error("undone");
                 }),
                 std::runtime_error);
}

TEST_P(Cursors, WalksASortAsideInItsOrderWithItsFilters)
{
    // More than a page, so that the rows are read by id in several statements.
    transaction([] {
        // Two thirds of the rows, 100, belong to X. Weights repeat after 101 numbers, so 2 and 103
        // both weigh 74 and the order of ties is tested as well.
        for (int number = 0; number < 150; ++number)
            addLoad(QString::number(number), {}, number % 3 ? "X" : "Y", (number * 37) % 101);
    });
    Cursor<Load> sorted;
    sorted.orderBy({descending(&Load::weight)}).where(col(&Load::party) == "X").where([](const Load& load) {
        return load.weight != 50;
    });
    std::vector<QString> walked, aside;
    for (const Load& load : Cursor<Load>(sorted))
        walked.push_back(load.code);
    // Of the X rows only number 116 weighs 50, as 116 * 37 % 101 = 50, so the filter leaves 99 of
    // 100.
    ASSERT_EQ(walked.size(), 99);

    EXPECT_TRUE(sorted.walkAside([] { return true; }, [&](const Load& load) { aside.push_back(load.code); }));
    EXPECT_EQ(aside, walked);
    // The walk aside must not place the cursor itself on a row.
    EXPECT_FALSE(sorted.isOnRow());

    int rows = 0;
    // The question is asked before each row is handed over: after ten rows the answer is no and
    // the eleventh is not delivered. The result is false because the walk did not reach its end.
    EXPECT_FALSE(sorted.walkAside([&rows] { return rows < 10; }, [&rows](const Load&) { ++rows; }));
    EXPECT_EQ(rows, 10) << "a no ends the walk";
    // A cancel that raises, as a list's progress does, comes out after the read on the worker has ended.
    EXPECT_THROW(sorted.walkAside([]() -> bool { throw Error("cancelled"); }, [](const Load&) {}), Error);
}

TEST_P(Cursors, AMemoryTableWorksAlikeOutsideTheTransaction)
{
    const Load stored = addLoad("B");
    auto lines = std::optional(MemoryTable::like(Load::staticTable()));
    // The exception rolls back the database, but the memory table keeps its three rows, including
    // the two with equal keys.
    EXPECT_THROW(transaction([&] { lines->add(stored), lines->add(stored), lines->add({"A"}), throw Error("no"); }),
                 Error);
    Cursor<Load> cursor(lines->index("key"));
    // The cursor must go on working after the table object it came from is destroyed.
    lines.reset();
    ASSERT_TRUE(cursor.last());
    remove(*cursor);
    // Of A, B and B the last was removed. The stored row B is unaffected, as the next check shows.
    EXPECT_EQ(codes(cursor), "A B");
    EXPECT_EQ(codes(Cursor<Load>()), "B");
}

/// Random rows with many equal keys, and random ways to look at them.
class RandomCursors : public OnBothEngines {
protected:
    // Gives 0 up to limit - 1. The limit must not be zero, as it is the divisor.
    int below(std::size_t limit) { return static_cast<int>(random() % limit); }
    Value anyValue(const Field& field)
    {
        // Pairs that differ only in case or accent, and the characters % and _, which are
        // wildcards in SQL patterns and must be matched literally.
        static const QStringList texts{"", "a", "A", "A b", "Ab", "é", "É", "z%", "€", "_"};
        switch (field.valueType()) {
        case ValueType::Text: return texts[below(texts.size())];
        case ValueType::Number: return Decimal::fromScaled(below(4), field.decimals);
        case ValueType::Logical: return below(4) > 0;
        default: return field.convert(below(4) ? Date(2026, 1, 1 + below(3)) : Date());
        }
    }
    Operand anyOperand()
    {
        const Operand operand = fields[below(fields.size())];
        return operand.field->valueType() == ValueType::Text && below(2) ? upper(operand) : operand;
    }
    Condition anyCondition(int depth)
    {
        if (depth > 0 && below(4)) {
            // Only the left side goes deeper, so a condition grows as a chain with at most depth
            // joins. When it is negated, b is drawn but not used.
            const Condition a = anyCondition(depth - 1), b = anyCondition(0);
            return below(3) == 0 ? !a : below(2) ? a && b : a || b;
        }
        const Operand operand = anyOperand();
        Value value = anyValue(*operand.field);
        if (value.type() == ValueType::Text && below(2))
            return below(2) ? operand.beginsWith(value.text() + QString(below(2), u' '))
                            : operand.contains(value.text());
        // Moves the number by -1, 0 or 1 times 10^-25, so that comparisons also meet limits lying
        // just beside a value the rows can hold.
        if (value.type() == ValueType::Number && below(3) == 0)
            value = value.number() + Decimal::fromScaled(below(3) - 1, 25);
        if (below(5) == 0)
            return operand.in({value, anyValue(*operand.field)});
        return Condition::compare(operand, static_cast<Comparison>(below(6)), value);
    }
    Key anyKey(const Ordering& ordering)
    {
        Key key;
        // Takes from none up to all of the ordering's parts, so empty and partial keys occur too.
        for (const Segment& segment : std::span(ordering).first(below(ordering.size() + 1)))
            key.values.push_back(anyValue(*segment.field));
        return key;
    }
    Cursor<Load> anyCursor()
    {
        Cursor<Load> cursor(Load::staticTable().indexes()[below(4)]);
        if (below(3) == 0)
            cursor.orderBy({anyOperand(), descending(anyOperand()), anyOperand()});
        // The keys are built from the cursor's ordering, so the ordering has to be settled before
        // them. The upper key may sort before the lower one.
        const Key from = anyKey(cursor.ordering());
        if (below(3))
            cursor.setRange(from, below(2) ? from : anyKey(cursor.ordering()), below(2));
        if (below(2))
            cursor.where(anyCondition(below(16)));
        // A function on the record can run only in the program, so these cursors mix its filtering
        // with that of the database.
        if (below(4) == 0)
            cursor.where([](const Load& load) { return load.rowId() % 3 != 0; });
        cursor.showDeleted(below(4) == 0);
        return cursor;
    }

    void addRows(int count)
    {
        for (int number = 0; number < count; ++number) {
            // The reference holds only until the next emplace_back(), which may move the vector.
            // Filling in the stored element lets it carry its row id, and deleted rows stay in the
            // list for cursors that show them.
            Load& load = loads.emplace_back();
            load.code = QString::number(number);
            for (const Operand& operand : fields)
                load.set(*operand.field, anyValue(*operand.field));
            insert(load);
            if (below(8) == 0)
                remove(load);
        }
    }

    /// What the cursor should show, worked out without the database.
    std::vector<RowId> expectedOf(const TableCursor& cursor) const
    {
        std::vector<const Load*> shown;
        for (const Load& load : loads) {
            if (cursor.shows(load))
                shown.push_back(&load);
        }
        // Rows with equal sort values keep the order in which they were added, so the database has
        // to break ties the same way, also under descending parts.
        std::stable_sort(shown.begin(), shown.end(), [&](const Load* a, const Load* b) {
            for (const Segment& segment : cursor.ordering()) {
                // For 3 and 5 the order is less, so 3 goes first; a descending part turns the
                // answer around and 5 goes first.
                if (const auto order = segment.of(*a) <=> segment.of(*b); order != 0)
                    return (order < 0) != segment.descending;
            }
            return false;
        });
        std::vector<RowId> ids;
        for (const Load* load : shown)
            ids.push_back(load->rowId());
        return ids;
    }

    // Takes the cursor by value, so the caller's cursor keeps its position. Walking backward
    // inserts at the front, so both directions return ids in forward order.
    static std::vector<RowId> walk(Cursor<Load> cursor, bool forward)
    {
        std::vector<RowId> ids;
        while (forward ? cursor.next() : cursor.previous())
            ids.insert(forward ? ids.end() : ids.begin(), cursor->rowId());
        return ids;
    }

    // The fixed seed makes each run draw the same rows and cursors, so a failing round can be
    // repeated.
    std::mt19937 random{7};
    std::vector<Load> loads;
    const std::vector<Operand> fields{&Load::name, &Load::party, &Load::kind,   &Load::weight,
                                      &Load::open, &Load::day,   &Load::moment, &Load::note};
};
ON_BOTH_ENGINES(RandomCursors);

TEST_P(RandomCursors, TheDatabaseSelectsAndOrdersAsTheProgramDoes)
{
    transaction([&] { addRows(120); });
    int withRows = 0;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        Cursor<Load> cursor = anyCursor();
        const std::vector<RowId> expected = expectedOf(cursor);
        ASSERT_EQ(walk(cursor, true), expected);
        ASSERT_EQ(cursor.count(), std::ssize(expected));
        ASSERT_EQ(cursor.isEmpty(), expected.empty());
        withRows += !expected.empty();

        // From any row, shown or not, the two directions together give all the others.
        const Load& anchor = loads[below(loads.size())];
        // The anchor may be a row that the cursor does not show. Neither walk returns the anchor
        // itself, so it is added between them only if it is shown.
        cursor.standOn(anchor);
        std::vector<RowId> around = walk(cursor, false);
        if (cursor.shows(anchor))
            around.push_back(anchor.rowId());
        for (const RowId id : walk(cursor, true))
            around.push_back(id);
        ASSERT_EQ(around, expected);

        // The selection is taken before orderBy({}) changes the cursor. With the sort gone the
        // order is left open, but each id must still appear exactly as often as expected.
        const Condition selection = cursor.selection();
        cursor.orderBy({}).where(selection).goBeforeFirst();
        ASSERT_THAT(walk(cursor, true), testing::UnorderedElementsAreArray(expected));
    }
    // Guards the test itself: if most of the 400 rounds selected nothing, comparing empty lists
    // would prove little.
    EXPECT_GT(withRows, 150);
}

} // namespace
} // namespace quendral
