/*
 * Breaks the storage beneath a database on purpose and checks which error comes out, what the
 * tables still hold and whether work can go on afterwards. The embedded cases limit or overwrite a
 * SQLite file, or open it ahead and compare what was read or prepared early with what the ordinary
 * route gives. The server cases stop the server, silence a relay in front of it or cut a
 * connection at commit. Helpers such as find, exists and addLoad work on the current database, so
 * the UseDatabase in scope decides which connection a line speaks to.
 */
#include "on_both_engines.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

#include "platform/base/files.h"
#include "platform/db/engine/connection.h"
#include "platform/db/errors.h"
#include "platform/db/lock.h"
#include "platform/db/upkeep/table_upkeep.h"
#include "platform/db/upkeep/upkeep.h"
#include "support/db/server_relay.h"
#include "support/db/test_server.h"

namespace quendral {
namespace {

using testing::HasSubstr;

class EmbeddedFaults : public OnBothEngines {};
INSTANTIATE_TEST_SUITE_P(, EmbeddedFaults, testing::Values(Engine::Embedded));

TEST_P(EmbeddedFaults, AFullDiskKeepsTheLastCommit)
{
    addLoad("A");
    // SQLite does not lower this limit below the pages already in use, so 1 means that the file
    // cannot grow: the next new page fails as on a full disk.
    db->connection().execute("PRAGMA max_page_count=1");
    Load large;
    large.code = "L";
    large.photo = QByteArray(1'000'000, 'x');
    // B comes first and is small, yet it must vanish with the large row, as both belong to one
    // transaction.
    EXPECT_THROW(transaction([&] { addLoad("B"), insert(large); }), StorageError);
    EXPECT_EQ(codes(Cursor(Load::key)), "A");

    // The same connection and the same record are used again, so the failure may not leave a
    // transaction open or the record marked as stored.
    db->connection().execute("PRAGMA max_page_count=100000");
    insert(large);
    EXPECT_EQ(codes(Cursor(Load::key)), "A L");
}

TEST_P(EmbeddedFaults, ADamagedFileIsSaidToBe)
{
    // A row in another table, whose pages stay intact, shows below that damage to one table leaves
    // the others readable.
    addParty("P");
    addLoad("A");
    Connection& connection = db->connection();
    const qint64 page =
        connection.readInteger(connection.sql() << "SELECT rootpage FROM sqlite_schema WHERE name='load'");
    const qint64 pageSize = connection.readInteger(connection.sql() << "PRAGMA page_size");
    // In WAL mode new rows may still be in the file beside the database. The copy below takes the
    // main file alone, so they must be moved into it first.
    connection.execute("PRAGMA wal_checkpoint(TRUNCATE)");
    const QString path = db->location().address + ".copy";
    // Pages count from 1, so page 3 of 4096 bytes starts at byte 8192. The original is only read;
    // the damage goes into the copy.
    replaceFile(path,
                readFile(db->location().address).replace((page - 1) * pageSize, pageSize, QByteArray(pageSize, 'x')));
    {
        // Opening succeeds, because the first page with the schema is whole. The damage shows only
        // once the load table is read.
        Database damaged(DatabaseLocation::embedded(path), sampleTables());
        const UseDatabase use(damaged);
        EXPECT_THROW(find(Load::key, "A"), DamagedError);
        EXPECT_TRUE(exists(Party::code, "P"));
        const QStringList problems = checkIntegrity(damaged);
        // Without this an empty list would pass the next check, which compares the problems that
        // mention load with all problems.
        ASSERT_FALSE(problems.isEmpty());
        EXPECT_EQ(problems.filter("load: "), problems);
    }
    // Here the file header is gone too, so the constructor itself throws instead of a later read.
    replaceFile(path, QByteArray(5000, 'x'));
    EXPECT_THROW(Database(DatabaseLocation::embedded(path), sampleTables()), DamagedError);
}

TEST_P(EmbeddedFaults, AConnectionOpenedAheadServesOnlyItsOwnFile)
{
    addLoad("A");
    const DatabaseLocation location = db->location();
    // The connection is opened before any Database asks for it; the one made next for the same
    // location must behave as if it had opened the file itself.
    openDatabaseAhead(location);
    {
        Database again(location, sampleTables());
        const UseDatabase use(again);
        EXPECT_TRUE(exists(Load::key, "A"));
        addLoad("B");
        Connection& connection = again.connection();
        EXPECT_EQ(connection.readTexts(connection.sql() << "PRAGMA journal_mode"), QStringList{"wal"});
        // SQLite keeps this setting for each connection and not in the file, so it shows that the
        // connection was set up in full: 2 is FULL, 0 is OFF.
        EXPECT_EQ(connection.readInteger(connection.sql() << "PRAGMA synchronous"), location.durable ? 2 : 0);
    }

    // Opening ahead makes no database where there is none, and another file is opened as ever.
    const QString missing = location.address + ".missing";
    openDatabaseAhead(DatabaseLocation::embedded(missing));
    {
        Database again(location, sampleTables());
        const UseDatabase use(again);
        // B was written in the block above, so finding it proves that the connection meant for the
        // missing file was not used for this one.
        EXPECT_TRUE(exists(Load::key, "B"));
    }
    EXPECT_FALSE(QFile::exists(missing));

    // A damaged file is reported by the database, as without it.
    const QString damaged = location.address + ".damaged";
    replaceFile(damaged, QByteArray(5000, 'x'));
    openDatabaseAhead(DatabaseLocation::embedded(damaged));
    EXPECT_THROW(Database(DatabaseLocation::embedded(damaged), sampleTables()), DamagedError);
}

/// Each row as its id and values, in the order given.
template <typename T>
QStringList describe(const std::vector<T>& rows)
{
    QStringList all;
    for (const Record& row : rows) {
        // The row id goes in front, so two lists are equal only if the same rows come in the same
        // order with the same values.
        QStringList values{QString::number(row.rowId())};
        for (const Field& field : row.table().fields())
            values << row.get(field).toString();
        all << values.join(u'|');
    }
    return all;
}

/// What the worker read for `read`, taken on the current database; nothing when there was nothing to take.
std::optional<std::vector<Load>> takenAhead(const OpeningRead& read)
{
    std::vector<Load> rows;
    Load buffer;
    // The callback gets no argument: each row is put in the one buffer, which must be copied
    // before the next row replaces it. False becomes nullopt, which differs from a read that found
    // no rows.
    if (!takeReadAhead(read, buffer, [&] { rows.push_back(buffer); }))
        return std::nullopt;
    return rows;
}

TEST_P(EmbeddedFaults, RowsReadAheadAreThoseOfTheCursorUntilAnyoneWrites)
{
    // Keys that sort apart bytewise and in capitals, days and weights both ways, rows alike in their key, deleted ones.
    for (const auto& [code, name, party, day] : {std::tuple("B", "bert", "P2", Date(2024, 5, 1)),
                                                 {"A", "Anna", "P1", Date(2024, 5, 2)},
                                                 {"D", "\u00e9mile", "P1", Date()},
                                                 {"C", "anna", "P1", Date(2024, 5, 2)},
                                                 {"E", "Zoë", "", Date(2023, 1, 1)}}) {
        // Weight is 2 for all five, so that part of a key ties and the order must come from the
        // other fields or the row itself.
        Load load = addLoad(code, name, party, 2);
        load.day = day;
        update(load);
    }
    for (const char* code : {"F", "G"}) {
        Load gone = addLoad(code, "Anna", "P1");
        remove(gone);
    }
    // Shares its name and party with C but has another weight and no day, so it ties with C in
    // some orders and not in others.
    addLoad("H", "anna", "P1", 1);
    const DatabaseLocation location = db->location();
    for (const Index* index : {&*Load::key, &*Load::naam, &*Load::mixed, &*Load::pending}) {
        SCOPED_TRACE(index->name().toStdString());
        const OpeningRead read = allRowsReadAhead(*index);
        // The read is handed over before the Database exists; the same OpeningRead is then the key
        // by which the rows are claimed.
        openDatabaseAhead(location, read);
        Database again(location, sampleTables());
        const UseDatabase use(again);
        const std::optional<std::vector<Load>> taken = takenAhead(read);
        ASSERT_TRUE(taken);
        // The rows are claimed before the cursor runs, and the cursor's own result is the measure,
        // so no expected order is written out here.
        EXPECT_EQ(describe(*taken), describe(Cursor<Load>(*index).all()));
        // Rows read ahead are handed out one time; a second claim finds nothing and must read for
        // itself.
        EXPECT_FALSE(takenAhead(read)) << "once";
    }

    // Whoever writes after the worker's read, another workstation or this one, leaves them to be read anew.
    const OpeningRead read = allRowsReadAhead(*Load::mixed);
    // The first round changes A through the fixture's own connection, the second adds J through
    // the new one. J stays stored, and the checks further down count on it.
    for (const bool here : {false, true}) {
        openDatabaseAhead(location, read);
        Database again(location, sampleTables());
        const UseDatabase use(again);
        if (here) {
            addLoad("J");
        } else {
            // For this block the fixture's database is the current one, so find and update run on
            // another connection to the same file.
            const UseDatabase other(*db);
            Load changed = *find(Load::key, "A");
            changed.weight = 3;
            update(changed);
        }
        EXPECT_FALSE(takenAhead(read));
    }

    // A statement that fails, or another than the one read, gives nothing, and the database opens as ever.
    for (const std::string& statement :
         {std::string("SELECT nothing FROM load"), allRowsReadAhead(*Load::key).statement}) {
        // The first statement cannot be prepared. The second is valid but follows another index
        // than `read`, so its rows may not be passed off as those asked for.
        openDatabaseAhead(location, OpeningRead{.table = &Load::staticTable(), .statement = statement});
        Database again(location, sampleTables());
        const UseDatabase use(again);
        EXPECT_FALSE(takenAhead(read));
        EXPECT_TRUE(exists(Load::key, "J"));
    }

    // A text that another program stored as anything else is left out where it is to be compared as a text.
    db->connection().execute("UPDATE load SET party = x'5031' WHERE code = 'C'");
    // The blob x'5031' holds the bytes of "P1" but is not a text to SQLite. Naming party as a
    // field to be compared as text therefore drops row C.
    const OpeningRead texts = allRowsReadAhead(*Load::key, {&Load::party});
    openDatabaseAhead(location, texts);
    Database again(location, sampleTables());
    const UseDatabase use(again);
    const std::optional<std::vector<Load>> taken = takenAhead(texts);
    ASSERT_TRUE(taken);
    QStringList codes;
    for (const Load& load : *taken)
        codes << load.code;
    // Of A to H and J, the loads F and G were deleted and C has the blob, which leaves six.
    EXPECT_EQ(codes.join(u' '), "A B D E H J");
}

TEST_P(EmbeddedFaults, StatementsPreparedAheadAreThoseThatTheReadsRun)
{
    addLoad("A", "Anna");
    const DatabaseLocation location = db->location();
    const std::vector<std::string> texts{keyReadStatement(Load::key), keyReadStatement(Load::naam)};
    // One that does not prepare is left to be prepared, and to fail, where it is run.
    openDatabaseAhead(location, {}, [&] {
        // The failing statement goes first, so finding the other two prepared shows that one
        // failure does not stop the rest.
        std::vector<std::string> all{"SELECT nothing FROM load"};
        all.insert(all.end(), texts.begin(), texts.end());
        return all;
    });
    Database again(location, sampleTables());
    const UseDatabase use(again);
    Connection& connection = again.connection();
    // sqlite_stmt lists the prepared statements of the connection that asks, so the question must
    // go through the connection under test. `asked` becomes part of the SQL, while the text to
    // look for is bound.
    const auto statements = [&](const char* asked, const std::string& text) {
        Sql select = connection.sql() << "SELECT " << asked << " FROM sqlite_stmt WHERE sql=";
        return connection.readInteger(select.bind(QString::fromStdString(text)));
    };
    for (const std::string& text : texts)
        EXPECT_EQ(statements("count(*)", text), 1) << "prepared by the worker: " << text;

    // What another workstation wrote after they were prepared is read by them, and each is run where the read is.
    {
        const UseDatabase other(*db);
        addLoad("B", "Bert");
    }
    EXPECT_EQ(find(Load::key, "B")->name, "Bert");
    // The name is stored as "Anna", so this index finds it whatever the capitals.
    EXPECT_EQ(find(Load::naam, "anna")->code, "A");
    for (const std::string& text : texts) {
        // Still one copy, so find took the prepared statement instead of preparing its own, and
        // one run, so it was really used.
        EXPECT_EQ(statements("count(*)", text), 1) << text;
        EXPECT_EQ(statements("sum(run)", text), 1) << text;
    }
    // Asked after the counts, so that whatever it runs cannot change them.
    EXPECT_FALSE(exists(Load::key, "C"));
}

TEST(NetworkFileSystem, IsRefusedWithTheWayOut)
{
    // The kind of file system is passed in as a text, so the refusal can be tried without a
    // network mount. The message must name the "server" setting in quotes.
    EXPECT_THAT([] { refuseNetworkFileSystem("cifs", "/mnt/a.db"); },
                testing::ThrowsMessage<DbError>(HasSubstr("\"server\"")));
    EXPECT_NO_THROW(refuseNetworkFileSystem("ext4", "/srv/a.db"));
}

class ServerFaults : public OnBothEngines {
protected:
    // The server is shared, so a test that stops it must start it again before it ends.
    TestServer& server = TestServer::instance();
};
INSTANTIATE_TEST_SUITE_P(, ServerFaults, testing::Values(Engine::Server));

TEST_P(ServerFaults, ARowWhoseMemoIsLostIsSalvagedWithoutIt)
{
    addLoad("A");
    addLoad("B", "Bert");
    Connection& connection = db->connection();
    // An md5 is 32 characters, so the note has 500 x 32 = 16000, far beyond what PostgreSQL keeps
    // inside a row; it moves to the separate table.
    connection.execute("UPDATE load SET note = (SELECT string_agg(md5(n::text), '') FROM generate_series(1, 500) n)"
                       " WHERE code = 'B'");
    // Long texts are kept in a table of their own, which can only be emptied by making it look like any other.
    const std::string longTexts =
        connection.readTexts(connection.sql() << "SELECT reltoastrelid::regclass FROM pg_class WHERE relname = 'load'")
            .at(0)
            .toStdString();
    connection.execute("UPDATE pg_class SET relkind = 'r' WHERE oid = '" + longTexts + "'::regclass");
    // The row of B now points to pieces of text that no longer exist, so reading its note fails
    // while its other columns are still there.
    connection.execute("DELETE FROM " + longTexts);
    connection.execute("UPDATE pg_class SET relkind = 't' WHERE oid = '" + longTexts + "'::regclass");
    ASSERT_NE(checkIntegrity(*db), QStringList());

    // The view makes the last step of a rebuild fail, which must leave the table as it was.
    connection.execute("CREATE VIEW in_the_way AS SELECT code FROM load");
    EXPECT_THROW(salvageTable(*db, Load::staticTable()), DbError);
    connection.execute("DROP VIEW in_the_way");

    const Salvage rows = salvageTable(*db, Load::staticTable());
    // A is whole, B is kept without its note and nothing is lost. That both are still found also
    // shows that the failed attempt above took nothing away.
    EXPECT_EQ(std::tie(rows.whole, rows.withoutMemos, rows.lost), std::tuple(1, 1, 0));
    EXPECT_EQ(checkIntegrity(*db), QStringList());
    EXPECT_EQ(find(Load::key, "B").value().name, "Bert");
    // A and B had 1 and 2, so the rebuilt table must go on counting instead of starting anew.
    EXPECT_EQ(addLoad("C").rowId(), 3);
}

TEST_P(ServerFaults, ALostServerIsReportedAndFoundAgain)
{
    // Two locks are held when the server goes down. Nobody touches the one on the row, while the
    // one on "export" is taken by another before this workstation is back.
    const Lock kept(addLoad("A"));
    const Lock lost("export");
    Load unsaved;
    unsaved.code = "B";
    // The insert itself succeeds; the server stops before the commit, so B must still count as
    // unsaved for the save below.
    EXPECT_THROW(transaction([&] { insert(unsaved), server.stop(); }), ConnectionLostError);
    EXPECT_THROW(exists(Load::key, "A"), ConnectionLostError);

    server.start();
    std::optional<Lock> theirs;
    // Must come before the next statement on this workstation, which reconnects and would
    // otherwise get "export" back first.
    asOtherWorkstation([&] { theirs = Lock::tryTake("export"); });
    save(unsaved);
    EXPECT_EQ(codes(Cursor(Load::key)), "A B");
    EXPECT_FALSE(lost.isHeld());
    EXPECT_TRUE(kept.isHeld());
    // isHeld tells what this workstation believes; a refusal to another one shows that the server
    // holds the lock too.
    asOtherWorkstation([&] { EXPECT_FALSE(Lock::tryTake(*find(Load::key, "A"))); });
}

TEST_P(ServerFaults, AServerThatAnswersNothingHoldsAStatementOnlyAMomentAndIsFoundAgain)
{
    ServerRelay relay(db->location());
    // Only this workstation goes through the relay. The fixture's database reaches the server
    // directly and is not silenced.
    Database workstation(relay.location(), sampleTables());
    const UseDatabase use(workstation);
    const Lock kept(addLoad("A"));
    relay.silence();
    // Such a host holds the making of a connection for the whole of its time-out, seconds.
    for (int statement = 0; statement < 3; ++statement) {
        QElapsedTimer held;
        held.start();
        EXPECT_THAT([] { exists(Load::key, "A"); },
                    testing::ThrowsMessage<ConnectionLostError>(HasSubstr("Geen verbinding")));
        EXPECT_LT(held.elapsed(), 1'000);
    }

    relay.restore();
    std::optional<bool> found;
    for (const QDeadlineTimer patience(10'000); !found && !patience.hasExpired(); QThread::msleep(20)) {
        try {
            found = exists(Load::key, "A");
        } catch (const ConnectionLostError&) {
        }
    }
    // If patience runs out `found` is still empty, which does not equal true, so the test fails
    // instead of passing unanswered.
    EXPECT_EQ(found, true);
    EXPECT_TRUE(kept.isHeld());
    asOtherWorkstation([&] { EXPECT_FALSE(Lock::tryTake(*find(Load::key, "A"))); });
}

TEST_P(ServerFaults, TheRestOfABrokenTransactionIsNotWritten)
{
    // The error on B is swallowed and the server is back by then. Were C accepted on a new
    // connection, it would be stored without A, so the whole transaction must fail.
    EXPECT_THROW(transaction([&] {
                     addLoad("A");
                     server.stop();
                     server.start();
                     EXPECT_THROW(addLoad("B"), ConnectionLostError);
                     addLoad("C");
                 }),
                 DbError);
    // PostgreSQL ends a transaction with a failed statement by undoing it, even when told to
    // commit. The caller must hear of that although the error itself was caught.
    EXPECT_THROW(transaction([&] {
                     addLoad("D");
                     EXPECT_THROW(db->connection().execute("SELECT 1/0"), DbError);
                 }),
                 DbError);
    EXPECT_TRUE(Cursor<Load>().isEmpty());
}

TEST_P(ServerFaults, ACommitThatIsCutOffIsLookedUp)
{
    // The function ends its own server process; the sleep gives the signal time to arrive before
    // the function can return.
    db->connection().execute("CREATE FUNCTION hang_up() RETURNS trigger LANGUAGE plpgsql AS "
                             "'BEGIN PERFORM pg_terminate_backend(pg_backend_pid()), pg_sleep(5); RETURN NULL; END'");
    // Being deferred, the trigger fires at commit and not at the insert, so the connection breaks
    // while the commit is under way.
    db->connection().execute("CREATE CONSTRAINT TRIGGER at_commit AFTER INSERT ON party INITIALLY DEFERRED "
                             "FOR EACH ROW EXECUTE FUNCTION hang_up()");
    // The server itself still runs and can say that the transaction was undone, so this is a plain
    // lost connection and not a commit in doubt.
    EXPECT_THAT([] { addParty("P"); }, testing::ThrowsMessage<ConnectionLostError>(HasSubstr("Geen verbinding")));
    EXPECT_FALSE(exists(Party::code, "P"));
}

TEST_P(ServerFaults, ACommitWhoseAnswerIsLostIsInDoubtUntilTheServerSays)
{
    // To the workstation both cuts look alike; only the server knows whether the row was stored.
    for (const auto cut : {ServerRelay::Cut::AfterCommit, ServerRelay::Cut::BeforeCommit}) {
        const bool isCommitted = cut == ServerRelay::Cut::AfterCommit;
        SCOPED_TRACE(isCommitted ? "committed" : "never committed");
        ServerRelay relay(db->location());
        Database workstation(relay.location(), sampleTables());
        const UseDatabase use(workstation);
        const QString code = isCommitted ? "A" : "B";
        relay.cutAtCommit(cut, "load");
        int followed = 0;
        std::optional<CommitInDoubtError> doubt;
        Load load;
        try {
            transaction([&] {
                load = addLoad(code);
                afterCommit([&] { ++followed; });
            });
        } catch (const CommitInDoubtError& error) {
            // Copied out of the handler, because the outcome is asked for later with this same
            // error object.
            doubt = error;
        }
        ASSERT_TRUE(doubt);
        EXPECT_EQ(followed, 0);
        // The relay is still cut, so there is nobody to ask, and empty means unknown rather than
        // undone.
        EXPECT_EQ(commitOutcome(*doubt), std::nullopt);
        EXPECT_TRUE(load.isNew()) << "until the server says, the record takes its write for undone";

        relay.restore();
        // The server undoes a transaction once it notices that its workstation has gone.
        std::optional<bool> outcome;
        // Empty is asked again for up to five seconds, while true or false ends the loop at once.
        for (const QDeadlineTimer patience(5'000); !outcome && !patience.hasExpired(); QThread::msleep(10))
            outcome = commitOutcome(*doubt);
        EXPECT_EQ(outcome, isCommitted);
        EXPECT_EQ(exists(Load::key, code), isCommitted);
        // A record that proves stored is its row, and its next write is compared with what it wrote.
        EXPECT_EQ(load.isNew(), !isCommitted);
        if (isCommitted) {
            load.name = "LATER";
            update(load);
            EXPECT_EQ(find(Load::key, code).value().name, "LATER");
        }
        // What was to follow the commit is handed over with the error and has not been run by
        // asking for the outcome: `followed` is still 0 and becomes 1 by this call.
        ASSERT_EQ(doubt->afterwards().size(), 1u);
        doubt->afterwards().front()();
        EXPECT_EQ(followed, 1);
    }
}

} // namespace
} // namespace quendral
