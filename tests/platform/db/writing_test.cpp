#include "on_both_engines.h"

#include "platform/db/engine/connection.h"
#include "platform/db/increments.h"
#include "platform/db/known_changes.h"
#include "platform/db/transaction.h"
#include "sample/load2.h"
#include "sample/party.h"

#include <sqlite3.h>

#include <deque>

namespace quendral {
namespace {

class Writing : public OnBothEngines {
protected:
    /// The columns of a load but its code, as the database holds them: with their type on SQLite, whose columns take
    /// any.
    QStringList stored(const QString& code)
    {
        Sql select = db->connection().sql();
        const char* joint = "SELECT ";
        for (const Field& field : Load().table().fields()) {
            select << std::exchange(joint, ",");
            if (select.isFor(Dialect::SQLite))
                select << "quote(" << sqlName(field.name) << ")";
            else
                select << "CAST(" << sqlName(field.name) << " AS text)";
        }
        (select << " FROM load WHERE code=").bind(code);
        QStringList columns;
        db->connection().run(select, [&](const ResultRow& row) {
            for (int column = 0; column < int(Load().table().fields().size()); ++column)
                columns << QString::fromUtf8(row.text(column));
        });
        return columns.mid(1);
    }
};
ON_BOTH_ENGINES(Writing);

TEST_P(Writing, EveryTypeComesBackAsItWent)
{
    Load full;
    full.code = "A'; --";
    full.name = QString("é€") + QChar::Null + "\"x";
    full.serial = -99'999'999'999;
    full.weight = 99999.99_d;
    full.open = false;
    full.day = Date(1, 1, 1);
    full.moment = DateTime(Date(2026, 12, 26), 23, 59, 58);
    full.note = "two\r\nlines  ";
    full.photo = QByteArray("\0\xff\\", 3);
    const Load given = full;
    insert(full);
    addLoad("");

    const Load read = find(Load::key, given.code).value();
    const Load blank = find(Load::sleutel, "").value();
    for (const Field& field : read.table().fields()) {
        EXPECT_EQ(read.get(field), given.get(field)) << qPrintable(field.name);
        EXPECT_EQ(blank.get(field), Load().get(field)) << qPrintable(field.name);
    }
    EXPECT_EQ(blank.kind, 1);
    EXPECT_TRUE(blank.open);

    // An update binds its days and moments in a way of its own.
    Load changed = read;
    changed.day = Date(9999, 12, 31);
    changed.moment = DateTime(Date(987, 6, 5), 4, 3, 2);
    update(changed);
    const Load reread = find(Load::key, given.code).value();
    EXPECT_EQ(reread.day, changed.day);
    EXPECT_EQ(reread.moment, changed.moment);
    changed.moment = DateTime();
    update(changed);
    EXPECT_EQ(find(Load::key, given.code).value().moment, DateTime());
}

TEST_P(Writing, AnInsertOfSomeFieldsStoresWhatAnInsertOfEveryFieldDoes)
{
    const auto loadOf = [](const QString& code) {
        Load load;
        load.code = code;
        load.name = "x";
        load.weight = 2.5_d;
        return load;
    };
    Load every = loadOf("A");
    insert(every);
    Load some = loadOf("B");
    insertFields(some, {some.fieldOf(&some.code), some.fieldOf(&some.name), some.fieldOf(&some.weight)});
    EXPECT_EQ(stored("B"), stored("A"));
    // A field that holds something other than a new record's value is written, named or not.
    Load more = loadOf("C");
    more.open = false;
    more.day = Date(2026, 12, 31);
    insertFields(more, {more.fieldOf(&more.code)});
    const Load read = find(Load::key, "C").value();
    EXPECT_EQ(read.name, "x");
    EXPECT_EQ(read.weight, 2.5_d);
    EXPECT_FALSE(read.open);
    EXPECT_EQ(read.day, Date(2026, 12, 31));
    EXPECT_EQ(read.kind, 1);
    // The record knows its row as an insert of every field leaves it.
    some.weight = 3;
    update(some);
    EXPECT_EQ(find(Load::key, "B")->weight, 3);
    EXPECT_THROW(insertFields(some, {some.fieldOf(&some.code)}), DuplicateError);
}

TEST_P(Writing, RowsWrittenOneAfterAnotherAreStoredAsInsertsOneByOne)
{
    // Fields that change from one row to the next, stay, and come back, as those of a list do.
    const auto loadOf = [](int number) {
        Load load;
        load.name = QString(number % 3 == 0 ? "" : number % 3 == 1 ? "é€ x" : "x");
        load.serial = number / 2;
        load.weight = number % 2 ? 2.5_d : Decimal(number / 2);
        load.open = number % 4 != 0;
        load.day = number % 3 ? Date(2026, 12, number) : Date();
        load.moment = number % 4 == 1 ? DateTime(Date(2026, 1, 2), 3, 4, 5) : DateTime();
        load.note = number < 3 ? QString(300, u'n') : QString();
        load.photo = number % 2 ? QByteArray("\0\xff", 2) : QByteArray();
        return load;
    };
    Connection& connection = db->connection();
    const std::unique_ptr<RowWriter> writer = connection.rowWriter(Load().table());
    std::vector<RowId> written;
    for (int number = 1; number <= 9; ++number) {
        Load load = loadOf(number);
        load.code = QString("W%1").arg(number);
        written.push_back(writer->insert(load));
        load.code = QString("I%1").arg(number);
        connection.insertRow(load);
    }
    for (int number = 1; number <= 9; ++number)
        EXPECT_EQ(stored(QString("W%1").arg(number)), stored(QString("I%1").arg(number))) << number;
    EXPECT_EQ(written.back(), written.front() + 16);
    EXPECT_EQ(find(Load::key, "W2")->rowId(), written[1]);

    Load given = loadOf(1);
    given.code = "G";
    EXPECT_EQ(writer->insert(given, 1'000), 1'000);
    EXPECT_EQ(find(Load::key, "G")->rowId(), 1'000);
    EXPECT_THROW(writer->insert(Party()), std::logic_error);
}

TEST_P(Writing, ValuesAreMadeToFitAndLargeNumbersRefused)
{
    Load load = addLoad("ABCDE FG", "x  ", "", 1.005_d);
    EXPECT_EQ(load.code, "ABCDE");
    EXPECT_EQ(load.getPadded("NAME").text(), "x           ");
    EXPECT_EQ(find(Load::key, "ABCDE   ")->weight, 1.01_d);

    load.kind = 9;
    for (const Decimal tooLarge : {99999.995_d, -10000.0_d, Decimal::fromScaled(1, -30)}) {
        load.weight = tooLarge;
        EXPECT_THROW(update(load), OverflowError);
    }
    EXPECT_THROW(load.set("kind", 5'000'000'000), OverflowError);
    EXPECT_THROW(load.set("weight", "heavy"), TypeError);
    EXPECT_EQ(find(Load::key, "ABCDE")->kind, 1);
}

TEST_P(Writing, EachFieldThatDiffersFromWhatWasReadIsFoundAndACopyTakesEachValue)
{
    Load given;
    given.code = "A";
    given.name = "name";
    given.party = "P";
    given.kind = 2;
    given.serial = 12;
    given.weight = 3.5_d;
    given.open = false;
    given.day = Date(2026, 1, 2);
    given.moment = DateTime(Date(2026, 1, 2), 3, 4, 5);
    given.note = "note";
    given.photo = QByteArray("\x01\x02", 2);
    insert(given);
    const Load read = find(Load::key, "A").value();
    const Value other[] = {"B",
                           "other",
                           "Q",
                           3,
                           13,
                           4.5_d,
                           true,
                           Date(2026, 1, 3),
                           DateTime(Date(2026, 1, 3)),
                           "n",
                           QByteArray("\x03", 1)};
    const std::vector<Field>& fields = read.table().fields();
    ASSERT_EQ(std::size(other), fields.size());
    for (std::size_t at = 0; at < fields.size(); ++at) {
        // A struct and a row, each against the row that was read; and a copy of either takes every value.
        Load load = read;
        Row row(read);
        load.set(fields[at], other[at]);
        row.set(fields[at], other[at]);
        for (const Record* changed : {static_cast<const Record*>(&load), static_cast<const Record*>(&row)})
            EXPECT_EQ(changed->changedFields(), std::vector{&fields[at]}) << qPrintable(fields[at].name);
        Load copy = read;
        copy.copyFrom(row);
        Row rowCopy(read);
        rowCopy.assignFrom(load);
        for (const Field& field : fields) {
            EXPECT_EQ(copy.get(field), row.get(field)) << qPrintable(field.name);
            EXPECT_EQ(rowCopy.get(field), load.get(field)) << qPrintable(field.name);
        }
    }
    // Trailing blanks make no difference, and an amount is compared by its value.
    Load same = read;
    same.name = "name  ";
    same.weight = 3.50_d;
    EXPECT_TRUE(same.changedFields().empty());
}

TEST_P(Writing, AnUpdateGivesTheRecordWhatItWroteOfTheChangedFieldsAndKeepsItsTrailingBlanks)
{
    Load load = addLoad("A", "name");
    load.name = "x  ";
    load.party = "ABCDEFGH";
    update(load);
    EXPECT_EQ(load.name, "x  ");
    EXPECT_EQ(load.party, "ABCDEF");
    EXPECT_FALSE(load.isChanged());
    EXPECT_EQ(find(Load::key, "A")->name, "x");

    // A rule reads the weight, so that the row is read and written again.
    load.weight = 1.005_d;
    update(load);
    EXPECT_EQ(load.weight, 1.01_d);
    EXPECT_EQ(load.name, "x  ");
    EXPECT_FALSE(load.isChanged());
    EXPECT_EQ(find(Load::key, "A")->weight, 1.01_d);
}

TEST_P(Writing, KeysAreUniqueAmongLiveRows)
{
    Load first = addLoad("A");
    Load second = addLoad("B");
    EXPECT_THROW(addLoad("A"), DuplicateError);
    second.code = "A";
    EXPECT_THROW(update(second), DuplicateError);

    first.name = "gone";
    remove(first);
    EXPECT_FALSE(exists(Load::key, "A"));
    EXPECT_FALSE(reread(first));
    update(second);
    EXPECT_EQ(find(Load::key, "A")->rowId(), second.rowId());

    const Load deleted = Cursor(Load::key).withDeleted().range("A").firstRecord().value();
    EXPECT_TRUE(deleted.isDeleted());
    EXPECT_EQ(deleted.name, "gone");
}

TEST_P(Writing, RulesAndReferencesAreKept)
{
    EXPECT_THAT([] { addLoad("A", "", "", -1); },
                testing::ThrowsMessage<RuleError>(testing::StrEq("Het gewicht mag niet negatief zijn")));
    addParty("P0");
    Party used = addParty("P1");
    Load load = addLoad("A", "", "P1");
    EXPECT_THROW(increment(load, &Load::weight, -1), RuleError);
    EXPECT_THROW(remove(used), ReferencedError);
    EXPECT_THROW(removeAll(Cursor(Party::code)), ReferencedError);
    EXPECT_TRUE(exists(Party::code, "P0"));

    remove(load);
    EXPECT_EQ(removeAll(Cursor(Party::code)), 2);
}

TEST_P(Writing, OnlyTheSameFieldConflicts)
{
    Load mine = addLoad("A");
    Load theirs = mine;
    asOtherWorkstation([&] {
        theirs.name = "theirs";
        update(theirs);
    });
    mine.weight = 5;
    update(mine);
    EXPECT_EQ(find(Load::key, "A")->name, "theirs");

    mine.name = "mine";
    EXPECT_THROW(update(mine), ConflictError);
    update(mine, OnConflict::Overwrite);
    EXPECT_EQ(find(Load::key, "A")->name, "mine");

    // Asked to, any field that changed meanwhile refuses the update.
    Load again = *find(Load::key, "A");
    asOtherWorkstation([&] {
        Load other = again;
        other.name = "other";
        update(other);
    });
    again.weight = 7;
    EXPECT_THROW(update(again, OnConflict::RaiseOnAnyField), ConflictError);
    EXPECT_EQ(find(Load::key, "A")->weight, 5_d);

    asOtherWorkstation([&] { remove(theirs); });
    mine.weight = 6;
    EXPECT_THROW(update(mine, OnConflict::Overwrite), ConflictError);
}

TEST_P(Writing, AnotherWritersChangeOfAnyKindOfFieldIsSeen)
{
    const Load full = [] {
        Load load;
        load.name = "mine";
        load.serial = -99'999'999'999;
        load.weight = 0.1_d;
        load.day = Date(2026, 12, 26);
        load.moment = DateTime(Date(2026, 12, 26), 23, 59, 58);
        load.note = QString("é€") + QChar::Null + "\r\n";
        load.photo = QByteArray("\0\xff\\", 3);
        return load;
    }();
    const std::pair<const char*, Value> changes[] = {{"code", "Z"},        {"party", "P"},
                                                     {"kind", 2},          {"serial", 1},
                                                     {"weight", 0.11_d},   {"open", false},
                                                     {"day", Date()},      {"moment", DateTime()},
                                                     {"note", "é€\r\n\r"}, {"photo", QByteArray("\0\xfe", 2)}};
    for (int round = 0; const auto& [field, value] : changes) {
        Load mine = full;
        mine.code = QString::number(++round);
        insert(mine);
        mine.name = "same";
        update(mine, OnConflict::RaiseOnAnyField); // nothing changed meanwhile
        asOtherWorkstation([&] {
            Load theirs = *find(Load::key, mine.code);
            theirs.set(field, value);
            update(theirs);
        });
        mine.name = "changed";
        EXPECT_THROW(update(mine, OnConflict::RaiseOnAnyField), ConflictError) << field;
        update(mine); // that field is not written
        Load read = *findById<Load>(mine.rowId());
        EXPECT_EQ(read.name, "changed") << field;
        EXPECT_EQ(read.get(field), value) << field;

        asOtherWorkstation([&] { remove(read); });
        mine.name = "gone";
        EXPECT_THROW(update(mine, OnConflict::Overwrite), ConflictError) << field;
    }
}

// On PostgreSQL the row comes back with the write of a name. It is read after the write on SQLite, and after that of
// the weight, which a rule reads as it is stored.
TEST_P(Writing, ASaveThatRereadsGivesWhatTheRowHoldsOnceWritten)
{
    Load mine;
    mine.code = "A";
    mine.weight = 1.005_d;
    saveAndReread(mine);
    EXPECT_EQ(mine.rowId(), find(Load::key, "A")->rowId());
    EXPECT_EQ(mine.weight, 1.01_d);
    EXPECT_FALSE(mine.isChanged());

    Load theirs = mine;
    const auto theyWrite = [&](const QString& note) {
        asOtherWorkstation([&] {
            reread(theirs);
            theirs.note = note;
            update(theirs);
        });
    };
    const std::pair<QString, Value> changes[] = {{"name", "seven"}, {"weight", 7}, {"", {}}};
    for (const auto& [field, value] : changes) {
        SCOPED_TRACE(qPrintable(field));
        theyWrite("after " + field);
        if (!field.isEmpty())
            mine.set(field, value);
        saveAndReread(mine);
        EXPECT_EQ(mine.note, "after " + field);
        EXPECT_FALSE(mine.isChanged());
    }
    EXPECT_EQ(find(Load::key, "A")->name, "seven");
    EXPECT_EQ(find(Load::key, "A")->weight, 7_d);

    // Read when nobody wrote since, it is what was written.
    mine = *find(Load::key, "A");
    mine.name = "quiet";
    saveAndReread(mine);
    for (const Field& field : mine.table().fields())
        EXPECT_EQ(mine.get(field), find(Load::key, "A")->get(field)) << qPrintable(field.name);
    EXPECT_FALSE(mine.isChanged());

    // Saved after another row in one transaction, it is what was written, and what another wrote after it was read
    // still comes back.
    Load other = addLoad("Z");
    for (const QString& between : {"", "between"}) {
        mine = *find(Load::key, "A");
        if (!between.isEmpty())
            theyWrite(between);
        other.name = mine.name = "together";
        transaction([&] {
            saveAndReread(other);
            saveAndReread(mine);
        });
        for (const Field& field : mine.table().fields())
            EXPECT_EQ(mine.get(field), find(Load::key, "A")->get(field)) << qPrintable(field.name);
        EXPECT_FALSE(mine.isChanged());
    }
    EXPECT_EQ(mine.note, "between");
    mine.name = "quiet";
    saveAndReread(mine);

    theyWrite("theirs");
    mine.note = "mine";
    EXPECT_THROW(saveAndReread(mine), ConflictError);
    reread(mine);

    // A rollback leaves the record changed, as it was before, and the row as it was.
    mine.name = "undone";
    EXPECT_THROW(transaction([&] { saveAndReread(mine), throw Error("no"); }), Error);
    EXPECT_EQ(mine.getStored(mine.table().field("name")).text(), "quiet");
    EXPECT_TRUE(mine.isChanged());
    saveAndReread(mine);
    EXPECT_EQ(find(Load::key, "A")->name, "undone");
    Load added;
    added.code = "B";
    EXPECT_THROW(transaction([&] { saveAndReread(added), throw Error("no"); }), Error);
    EXPECT_TRUE(added.isNew());
    saveAndReread(added);
    EXPECT_EQ(added.rowId(), find(Load::key, "B")->rowId());
}

TEST_P(Writing, ManyUpdatesConflictAsOneByOne)
{
    for (const QString& code : {"A", "B", "C", "D"})
        addLoad(code);
    // Each round reads all rows, lets something happen before or inside its transaction, and marks them.
    const auto round = [&](const QString& mark, const std::function<void(std::vector<Load>&)>& meanwhile,
                           bool inside = false) {
        std::vector<Load> read = Cursor(Load::key).all();
        QStringList conflicts;
        if (!inside)
            meanwhile(read);
        transaction([&] {
            if (inside)
                meanwhile(read);
            std::vector<Record*> records;
            for (Load& load : read) {
                load.name = mark;
                records.push_back(&load);
            }
            updateEach(records, OnConflict::RaiseOnAnyField,
                       [&](Record& record, const ConflictError&) { conflicts << record.get("code").text(); });
        });
        return conflicts.join(u' ') + " | " + codes(Cursor(Load::key).where(col(&Load::name) == mark));
    };
    EXPECT_EQ(round("1", [](std::vector<Load>&) {}), " | A B C D");
    EXPECT_EQ(round("2", [](std::vector<Load>& read) { read.push_back(read[3]); }), "D | A B C D");
    EXPECT_EQ(round("3",
                    [&](std::vector<Load>&) {
                        asOtherWorkstation([] {
                            Load theirs = *find(Load::key, "B");
                            theirs.note = "theirs";
                            update(theirs);
                        });
                    }),
              "B | A C D");
    EXPECT_EQ(round(
                  "4",
                  [](std::vector<Load>&) {
                      Load mine = *find(Load::key, "C");
                      mine.note = "mine";
                      update(mine);
                  },
                  true),
              "C | A B D");
}

// Rows updated together get each their own changed fields, guarded as an update guards them: a row that another writer
// changed in one of those, or deleted, since it was read refuses them all.
TEST_P(Writing, RowsUpdatedTogetherGetEachTheirOwnValuesOrNoneWhenOneChangedMeanwhile)
{
    for (const QString& code : {"A", "B", "C", "D"})
        addLoad(code);
    std::vector<Load> read = Cursor(Load::key).all();
    std::vector<Record*> records;
    for (Load& load : read)
        records.push_back(&load);
    const auto stored = [] {
        QStringList all;
        for (const Load& load : Cursor(Load::key).all())
            all << load.code + ":" + load.name + "," + QString::number(load.serial) + "," + load.note + "," +
                       load.weight.toString();
        return all.join(u' ');
    };
    read[0].name = "first";
    read[0].serial = 1;
    read[1].name = "second";
    read[1].serial = 2;
    read[1].weight = 2.5_d; // which a rule reads: written on its own
    read[2].note = "third";
    read[3].name = "fourth";
    read[3].serial = 4;
    transaction([&] { updateTogether(records); });
    EXPECT_EQ(stored(), "A:first,1,,0 B:second,2,,2.5 C:,0,third,0 D:fourth,4,,0");
    EXPECT_FALSE(std::ranges::any_of(read, [](const Load& load) { return load.isChanged(); }));

    // Another writer's change of a field that these do not write is kept.
    asOtherWorkstation([] {
        Load theirs = *find(Load::key, "B");
        theirs.note = "theirs";
        update(theirs);
    });
    read[0].name = "again";
    read[1].serial = 20;
    read[3].name = "more";
    transaction([&] { updateTogether(records); });
    EXPECT_EQ(stored(), "A:again,1,,0 B:second,20,theirs,2.5 C:,0,third,0 D:more,4,,0");

    // One of the same field refuses the others too, and they can be written again once it is read anew.
    asOtherWorkstation([] {
        Load theirs = *find(Load::key, "C");
        theirs.note = "theirs";
        update(theirs);
    });
    read[0].name = "refused";
    read[2].note = "mine";
    EXPECT_THROW(transaction([&] { updateTogether(records); }), ConflictError);
    EXPECT_EQ(stored(), "A:again,1,,0 B:second,20,theirs,2.5 C:,0,theirs,0 D:more,4,,0");
    read[2] = *find(Load::key, "C");
    read[2].note = "mine";
    transaction([&] { updateTogether(records); });
    EXPECT_EQ(stored(), "A:refused,1,,0 B:second,20,theirs,2.5 C:,0,mine,0 D:more,4,,0");

    // A row deleted meanwhile, also outside a transaction of the caller's.
    asOtherWorkstation([] {
        Load theirs = *find(Load::key, "D");
        remove(theirs);
    });
    read[0].name = "last";
    read[3].name = "gone";
    EXPECT_THROW(updateTogether(records), ConflictError);
    EXPECT_EQ(find(Load::key, "A")->name, "refused");
    EXPECT_THROW(updateTogether({&read[0], &read[0]}), std::logic_error);
}

TEST_P(Writing, ManyRemovalsMarkEveryRowOrNoneWhenOneIsGone)
{
    for (const QString& code : {"A", "B", "C", "D"})
        addLoad(code);
    const auto records = [](std::vector<Load>& loads) {
        std::vector<Record*> pointers;
        for (Load& load : loads)
            pointers.push_back(&load);
        return pointers;
    };
    // One of them is removed by another workstation meanwhile: the others stay, also inside a transaction that goes
    // on after the refusal.
    std::vector<Load> read = Cursor(Load::key).range("A", "C").all();
    asOtherWorkstation([] {
        Load theirs = *find(Load::key, "B");
        remove(theirs);
    });
    transaction([&] {
        EXPECT_THROW(removeEach(records(read)), ConflictError);
        addLoad("E");
    });
    EXPECT_EQ(codes(Cursor<Load>()), "A C D E");

    read = Cursor(Load::key).range("A", "D").all();
    removeEach(records(read));
    EXPECT_EQ(codes(Cursor<Load>()), "E");
    EXPECT_FALSE(reread(read.front()));
    EXPECT_TRUE(Cursor(Load::key).withDeleted().range("A").firstRecord()->isDeleted());
    // A rollback gives them back.
    std::vector<Load> last = Cursor(Load::key).all();
    EXPECT_THROW(transaction([&] {
                     removeEach(records(last));
                     throw std::runtime_error("undone");
                 }),
                 std::runtime_error);
    EXPECT_EQ(codes(Cursor<Load>()), "E");
    // Rows that something refers to are asked one by one.
    addParty("P1");
    addLoad("F", "", "P1");
    std::vector<Party> parties = Cursor(Party::code).all();
    std::vector<Record*> partyRecords{&parties.front()};
    EXPECT_THROW(removeEach(partyRecords), ReferencedError);
}

TEST_P(Writing, RowsReadBeforeATransactionHoldAsReadUntilSomeoneWritesTheirTable)
{
    addLoad("A");
    addLoad("B");
    const std::vector<Load> seen = Cursor<Load>().all();
    const std::vector<const Record*> rows{&seen[0], &seen[1]};
    const bool embedded = GetParam() == Engine::Embedded; // a server cannot tell
    EXPECT_FALSE(holdAsRead(rows)) << "outside a transaction";
    transaction([&] {
        Party party;
        party.pa_code = "P";
        insert(party);
        EXPECT_EQ(holdAsRead(rows), embedded) << "another table was written";
        addLoad("C");
        EXPECT_FALSE(holdAsRead(rows)) << "their table was written";
    });
    asOtherWorkstation([] { addLoad("D"); });
    transaction([&] { EXPECT_FALSE(holdAsRead(rows)) << "another workstation wrote"; });
    const std::vector<Load> again = Cursor<Load>().all();
    transaction([&] { EXPECT_EQ(holdAsRead({&again[0], &again[3]}), embedded); });
}

TEST_P(Writing, ARowReadBeforeATransactionStillConflictsWhereItWasChangedMeanwhile)
{
    // Such a row is written without comparing where nobody can have changed it: every other case still compares.
    Load mine = addLoad("A");
    Load theirs = mine;
    asOtherWorkstation([&] {
        theirs.name = "theirs";
        update(theirs);
    });
    transaction([&] {
        mine.name = "mine";
        EXPECT_THROW(update(mine), ConflictError) << "another workstation wrote it";
    });
    mine = *find(Load::key, "A");
    Load same = mine;
    transaction([&] {
        same.name = "same";
        update(same);
        mine.name = "mine";
        EXPECT_THROW(update(mine), ConflictError) << "this transaction wrote it";
    });
    mine = *find(Load::key, "A");
    transaction([&] {
        addLoad("B");
        mine.name = "mine";
        update(mine);
    });
    EXPECT_EQ(find(Load::key, "A")->name, "mine");
}

TEST_P(Writing, MarksOfManyRowsInsideATransactionAreKept)
{
    if (GetParam() == Engine::Server)
        GTEST_SKIP() << "what SQLite keeps of a savepoint only";
    // Far more than SQLite keeps in memory of what a savepoint may have to undo.
    std::vector<RowId> ids;
    transaction([&] {
        for (int n = 0; n < 20'000; ++n)
            ids.push_back(addLoad(QString::number(n), QString(30, u'x')).rowId());
    });
    const Load load;
    const Field& weight = *load.fieldOf(&load.weight);
    transaction([&] { transaction([&] { assignEach(load.table(), ids, {{&weight, Value(Decimal(7))}}); }); });
    EXPECT_EQ(Cursor<Load>().where(col(&Load::weight) == 7).count(), 20'000);
    // In a transaction of its own, in statements of a few hundred rows each.
    assignEach(load.table(), ids, {{&weight, Value(Decimal(8))}});
    EXPECT_EQ(Cursor<Load>().where(col(&Load::weight) == 8).count(), 20'000);
}

// A mark set only where it is not set yet: of two workstations that set it at once on one row, the second finds it set.
TEST_P(Writing, AConditionalMarkCountsOnlyTheRowsThatStillMeetItsCondition)
{
    const std::vector<RowId> ids{addLoad("A").rowId(), addLoad("B").rowId(), addLoad("C").rowId()};
    const Load load;
    const Field& weight = *load.fieldOf(&load.weight);
    const Condition unmarked = col(&Load::weight) == 0;
    asOtherWorkstation([&] {
        EXPECT_EQ(assignEach(load.table(), {ids[1]}, {{&weight, Value(Decimal(5))}}, unmarked), 1);
    });
    Load gone = *find(Load::key, "C");
    remove(gone);
    qint64 written = 0;
    transaction([&] { written = assignEach(load.table(), ids, {{&weight, Value(Decimal(7))}}, unmarked); });
    EXPECT_EQ(written, 1);
    EXPECT_EQ(find(Load::key, "A")->weight, 7);
    EXPECT_EQ(find(Load::key, "B")->weight, 5) << "the other workstation's mark stays";
    // Outside a transaction too, and a row that no longer meets it is left alone.
    EXPECT_EQ(assignEach(load.table(), ids, {{&weight, Value(Decimal(9))}}, unmarked), 0);
    EXPECT_EQ(find(Load::key, "A")->weight, 7);
}

// Rows written by the hundred, each with other fields filled: each holds what it would hold when inserted alone.
TEST_P(Writing, RowsInsertedTogetherHoldWhatEachWouldHoldAlone)
{
    std::deque<Load> rows(3);
    rows[0].code = "a";
    rows[1].code = "B";
    rows[1].name = QString(20, u'n');
    rows[1].weight = 2.5_d;
    rows[2].code = "C";
    rows[2].open = false;
    transaction([&] { insertEach({&rows[0], &rows[1], &rows[2]}); });
    const Load first = *find(Load::key, "A"), second = *find(Load::key, "B"), third = *find(Load::key, "C");
    EXPECT_EQ(first.kind, 1) << "a field that none of them fills keeps its initial value";
    EXPECT_TRUE(first.open);
    EXPECT_EQ(second.name, QString(12, u'n')) << "cut to its width";
    EXPECT_EQ(second.weight, 2.5_d);
    EXPECT_FALSE(third.open);
    EXPECT_EQ(Cursor<Load>().count(), 3);
    // A row that breaks its table's rule writes none of them.
    std::deque<Load> broken(2);
    broken[0].code = "D";
    broken[1].code = "E";
    broken[1].weight = -1;
    EXPECT_THROW(insertEach({&broken[0], &broken[1]}), RuleError);
    EXPECT_EQ(Cursor<Load>().count(), 3);
}

TEST_P(Writing, IncrementsAddUpWhateverWasRead)
{
    Load mine = addLoad("A", "", "", 0.1_d);
    Load theirs = mine;
    asOtherWorkstation([&] { increment(theirs, &Load::weight, 0.2_d); });
    EXPECT_EQ(increment(mine, &Load::weight, 0.3_d), 0.6_d);
    EXPECT_FALSE(mine.isChanged());
    EXPECT_THROW(increment(mine, &Load::kind, 99), OverflowError);
    EXPECT_EQ(Cursor<Load>().where(col(&Load::weight) == 0.6_d).count(), 1);
    // Refused inside a transaction that goes on and is kept: the row holds what it held.
    transaction([&] { EXPECT_THROW(increment(mine, &Load::kind, 99), OverflowError); });
    EXPECT_EQ(Cursor<Load>().where(col(&Load::kind) == mine.kind).count(), 1);
}

// Each row adds to what it holds by then, and the rows of one call are kept together or not at all.
TEST_P(Writing, IncrementsOfManyRowsAreKeptTogetherOrNotAtAll)
{
    Load first = addLoad("A");
    Load second = addLoad("B", "", "", 1);
    Load theirs = first;
    asOtherWorkstation([&] { increment(theirs, &Load::serial, 10); });
    incrementEach({{&first, {{&Load::serial, 1}}}, {&second, {{&Load::serial, 2}, {&Load::weight, 0.5_d}}}});
    EXPECT_EQ(first.serial, 11);
    EXPECT_EQ(second.serial, 2);
    EXPECT_EQ(second.weight, 1.5_d);
    EXPECT_FALSE(first.isChanged() || second.isChanged());

    Load gone = addLoad("C");
    Load removed = gone;
    remove(removed);
    EXPECT_THROW(incrementEach({{&first, {{&Load::serial, 1}}}, {&gone, {{&Load::serial, 1}}}}), ConflictError);
    // The rule on the weight refuses the second sum.
    EXPECT_THROW(incrementEach({{&first, {{&Load::serial, 1}}}, {&second, {{&Load::weight, -5}}}}), RuleError);
    EXPECT_THROW(incrementEach({{&first, {{&Load::serial, 1}}}, {&first, {{&Load::serial, 1}}}}), std::logic_error);
    EXPECT_EQ(find(Load::key, "A")->serial, 11);
    EXPECT_EQ(find(Load::key, "B")->weight, 1.5_d);
}

// Rows found by their key add to what they hold when they are written, and give back what they then hold.
TEST_P(Writing, RowsAddedToByTheirKeyAddWhereTheyStandAndGiveThemselvesBack)
{
    Load first = addLoad("A", "Eerste");
    Load second = addLoad("B", "Tweede");
    second.open = false;
    update(second);
    asOtherWorkstation([&] { increment(first, &Load::serial, 10); });
    const auto serials = [] {
        QStringList all;
        for (const Load& load : Cursor<Load>().all())
            all << load.code + "=" + QString::number(load.serial);
        return all.join(u' ');
    };
    const auto add = [](const std::vector<KeyedAmounts>& rows, QStringList* given = nullptr) {
        Load buffer;
        return addEach(
            buffer, Load::key, {{&Load::serial, Operand(&Load::open)}}, rows, {&Load::name}, [&](std::size_t at) {
                if (given)
                    *given << QString("%1 %2 %3 %4").arg(at).arg(buffer.code, buffer.name).arg(buffer.serial);
            });
    };

    // Keys as find() takes them; one that names no row is passed over, a row that is not open keeps its serial.
    QStringList given;
    EXPECT_TRUE(add({{Key("B "), {7}}, {Key("Z"), {1}}, {Key("A"), {5}}}, &given));
    given.sort();
    EXPECT_EQ(given, QStringList({"0 B Tweede 0", "2 A Eerste 15"}));
    EXPECT_EQ(serials(), "A=15 B=0");
    // Two keys of one row, or an amount that its field cannot hold exactly, write nothing.
    EXPECT_FALSE(add({{Key("A"), {1}}, {Key("A "), {1}}}));
    EXPECT_FALSE(add({{Key("A"), {0.5_d}}}));
    EXPECT_EQ(serials(), "A=15 B=0");
    // A sum too large for its field leaves every row as it was, and so does a transaction that rolls back.
    EXPECT_THROW(add({{Key("B"), {1}}, {Key("A"), {999'999'999'999}}}), OverflowError);
    EXPECT_THROW(transaction([&] {
                     EXPECT_TRUE(add({{Key("A"), {1}}}));
                     throw Error("undone");
                 }),
                 Error);
    EXPECT_EQ(serials(), "A=15 B=0");
    // Another workstation that held the row sees the sum.
    asOtherWorkstation([&] { EXPECT_EQ(reread(first) ? first.serial : -1, 15); });
    Load buffer;
    EXPECT_THROW((void)addEach(buffer, Load::key, {{&Load::weight}}, {{Key("A"), {1}}}, {}, [](std::size_t) {}),
                 std::logic_error);
}

// Rows read inside a transaction count from what was read only while nothing can have written them since.
TEST_P(Writing, IncrementsOfRowsReadInATransactionAddToWhatTheyHoldByThen)
{
    for (const QString code : {"A", "B", "C", "D"})
        addLoad(code);
    const auto serials = [] {
        QStringList all;
        for (const Load& load : Cursor<Load>().all())
            all << QString::number(load.serial);
        return all.join(u' ');
    };
    const auto addOne = [](std::vector<Load>& rows, const ReadMark& read) {
        std::vector<Increment> increments;
        for (Load& row : rows)
            increments.push_back({&row, {{&Load::serial, 1}}});
        incrementEach(increments, read);
    };
    transaction([&] {
        const ReadMark read = markRead();
        std::vector<Load> read3;
        for (const std::optional<Load>& row : findEach(Load::key, {Key("A"), Key("B"), Key("C")}, {&Load::serial}))
            read3.push_back(*row);
        addLoad("E"); // another row
        Load other = read3[1];
        increment(other, &Load::serial, 10); // by another record
        addOne(read3, read);
        EXPECT_EQ(read3[0].serial, 1);
        EXPECT_EQ(read3[1].serial, 11);
        addOne(read3, read); // each has been written since
    });
    EXPECT_EQ(serials(), "2 12 2 0 0");

    // A change that the transaction made without naming its rows, and one that it undid.
    transaction([&] {
        const ReadMark read = markRead();
        std::vector<Load> rows = Cursor<Load>().all();
        db->connection().execute("UPDATE load SET serial = serial + 100 WHERE code = 'D'");
        addOne(rows, read);
    });
    EXPECT_EQ(serials(), "3 13 3 101 1");
    transaction([&] {
        const ReadMark read = markRead();
        std::vector<Load> rows = Cursor<Load>().all();
        try {
            transaction([&] {
                Load first = rows[0];
                increment(first, &Load::serial, 1000);
                throw DbError("undone");
            });
        } catch (const DbError&) {
        }
        addOne(rows, read);
    });
    EXPECT_EQ(serials(), "4 14 4 102 2");
    EXPECT_FALSE(markRead().transaction) << "outside a transaction";
}

// Inside a transaction they are part of it: a failure of one row undoes the caller's work with the sums before it,
// and they take no savepoint of their own, for which SQLite would keep a copy of every page that they change.
TEST_P(Writing, IncrementsInsideATransactionGoWithIt)
{
    if (GetParam() == Engine::Server)
        GTEST_SKIP() << "SQLite's savepoints and triggers";
    for (const QString code : {"A", "B", "C"})
        addLoad(code);
    const auto addTo = [](std::vector<Load>& loads, const ReadMark& read) {
        std::vector<Increment> increments;
        for (Load& load : loads)
            increments.push_back({&load, {{&Load::serial, 1}}});
        incrementEach(increments, read);
    };
    const auto serials = [] {
        QStringList all;
        for (const Load& load : Cursor<Load>().all())
            all << QString::number(load.serial);
        return all.join(u' ');
    };

    static int savepoints;
    const auto watch = +[](sqlite3* connection, char**, const sqlite3_api_routines*) {
        return sqlite3_trace_v2(
            connection, SQLITE_TRACE_STMT,
            [](unsigned, void*, void*, void* sql) {
                savepoints += QByteArray(static_cast<const char*>(sql)).startsWith("SAVEPOINT");
                return 0;
            },
            nullptr);
    };
    const auto asVoid = reinterpret_cast<void (*)()>(reinterpret_cast<void*>(watch));
    sqlite3_auto_extension(asVoid);
    other = db.connectAgain();
    sqlite3_cancel_auto_extension(asVoid);
    const UseDatabase use(*other);
    savepoints = 0;
    transaction([&] {
        const ReadMark read = markRead();
        std::vector<Load> read3 = Cursor<Load>().all();
        addTo(read3, read);
        incrementEach({{&read3[0], {{&Load::serial, 1}}}, {&read3[2], {{&Load::serial, -1}}}});
    });
    EXPECT_EQ(savepoints, 0);
    EXPECT_EQ(serials(), "2 1 0");

    other->connection().execute(
        "CREATE TRIGGER refused BEFORE UPDATE ON load WHEN new.code = 'B' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(transaction([&] {
                     addLoad("D");
                     const ReadMark read = markRead();
                     std::vector<Load> read3 = Cursor<Load>().where(col(&Load::code) < "D").all();
                     addTo(read3, read);
                 }),
                 DbError);
    EXPECT_FALSE(inTransaction());
    EXPECT_EQ(serials(), "2 1 0");
    // Outside a transaction they still have one of their own.
    std::vector<Load> all = Cursor<Load>().all();
    EXPECT_THROW(addTo(all, {}), DbError);
    EXPECT_EQ(serials(), "2 1 0");
}

TEST_P(Writing, ARecordCanBeSavedAgainAfterARollback)
{
    Load changed = addLoad("A");
    Load added;
    added.code = "B";
    changed.name = "changed";
    const auto saveAll = [&] {
        save(added);
        added.name = "twice";
        transaction([&] { save(added); });
        save(changed);
        increment(changed, &Load::weight, 10);
    };
    EXPECT_THROW(transaction([&] { saveAll(), throw Error("no"); }), Error);
    EXPECT_TRUE(added.isNew());
    EXPECT_EQ(codes(Cursor<Load>()), "A");

    transaction(saveAll);
    EXPECT_EQ(find(Load::key, "B")->name, "twice");
    EXPECT_EQ(find(Load::key, "A")->name, "changed");
    EXPECT_EQ(find(Load::key, "A")->weight, 10);
}

TEST_P(Writing, AnInnerTransactionFailsOnItsOwn)
{
    QString done;
    transaction([&] {
        EXPECT_THROW(assertNoTransaction(), std::logic_error);
        addLoad("A");
        afterCommit([&] { done += inTransaction() ? "early" : "outer"; });
        EXPECT_THROW(transaction([&] {
                         addLoad("B");
                         afterCommit([&] { done += "inner"; });
                         addLoad("A");
                     }),
                     DuplicateError);
        addLoad("C");
        asOtherWorkstation([] { EXPECT_TRUE(Cursor<Load>().isEmpty()); });
    });
    EXPECT_EQ(codes(Cursor<Load>()), "A C");
    EXPECT_EQ(done, "outer");
}

// What means nothing once the program stops is committed without waiting for the disk; it is kept or undone as any
// transaction, and the commits after it wait for the disk again.
TEST_P(Writing, AFleetingTransactionIsKeptOrUndoneWholeAndTheCommitsAfterItWaitForTheDisk)
{
    EXPECT_THROW(runFleetingTransaction([] {
                     addLoad("A");
                     addLoad("A");
                 }),
                 DuplicateError);
    transaction([] {
        addLoad("B");
        runFleetingTransaction([] { addLoad("C"); });
    });
    runFleetingTransaction([] { addLoad("D"); });
    asOtherWorkstation([] { EXPECT_EQ(codes(Cursor<Load>()), "B C D"); });
    if (GetParam() != Engine::Embedded)
        return;
    const QTemporaryDir folder;
    DatabaseLocation lasting = makeTestDatabase(sampleTables(), folder.filePath("lasting.db"));
    lasting.durable = true;
    Database dossier(lasting, sampleTables());
    const UseDatabase use(dossier);
    runFleetingTransaction([] { addLoad("E"); });
    EXPECT_THROW(runFleetingTransaction([] {
                     addLoad("F");
                     addLoad("E");
                 }),
                 DuplicateError);
    EXPECT_EQ(codes(Cursor<Load>()), "E");
    constexpr int full = 2;
    EXPECT_EQ(dossier.connection().readInteger(dossier.connection().sql() << "PRAGMA synchronous"), full);
}

// A single write that fails inside a transaction undoes itself and nothing else, also without a transaction of its own.
TEST_P(Writing, AFailedWriteInATransactionUndoesOnlyItself)
{
    transaction([&] {
        addLoad("A");
        Load second = addLoad("B", "first");
        EXPECT_THROW(addLoad("A", "twice"), DuplicateError);
        second.code = "A";
        second.name = "renamed";
        EXPECT_THROW(update(second), DuplicateError);
        Load stale = *find(Load::key, "B");
        second = *find(Load::key, "B");
        second.weight = 5;
        update(second);
        stale.name = "stale";
        EXPECT_THROW(update(stale, OnConflict::RaiseOnAnyField), ConflictError);
        increment(second, &Load::weight, 2);
        addLoad("C");
    });
    EXPECT_EQ(codes(Cursor<Load>()), "A B C");
    const Load second = *find(Load::key, "B");
    EXPECT_EQ(second.name, "first");
    EXPECT_EQ(second.weight, 7);
}

TEST_P(Writing, TheChangeCountFollowsWritesAndRollbacks)
{
    const Table& table = Load::staticTable();
    quint64 count = table.changeCount();
    addParty("P");
    EXPECT_EQ(table.changeCount(), count);
    EXPECT_THROW(transaction([&] {
                     addLoad("A");
                     EXPECT_NE(std::exchange(count, table.changeCount()), table.changeCount());
                     throw Error("no");
                 }),
                 Error);
    EXPECT_NE(table.changeCount(), count);
}

TEST_P(Writing, ARecordStaysWithItsOwnTable)
{
    Load2 buffered;
    buffered.code = "A";
    insert(buffered);
    Load sameRow = buffered;
    sameRow.name = "buffer";
    update(sameRow);
    EXPECT_EQ(codes(Cursor(Load2::key).where(col(&Load2::name) == "buffer")), "A");
    EXPECT_FALSE(exists(Load::key, "A"));

    Load moved;
    moved.copyFrom(sameRow);
    insert(moved);
    Row byName = find(tableNamed("LOAD").index("Key"), "A").value();
    byName.set("weight", "12,5");
    update(byName);
    EXPECT_EQ(find(Load::key, "A")->weight, 12.5_d);
    EXPECT_EQ(byName.as<Load>().name, "buffer");
}

} // namespace
} // namespace quendral
