/*
 * Runs migration, integrity checks, reindexing, packing and copying on both engines, then checks
 * the parser of table declarations and the lookups made from them. The engine tests look at one
 * database through two schemas: `db` has the sample tables, while openWith() opens the same
 * location under another declaration, so that what one side migrates shows in the schemaState() of
 * the other. The last two tests take no engine parameter.
 */
#include "on_both_engines.h"

#include "platform/db/engine/connection.h"
#include "platform/db/lookup.h"
#include "platform/db/schema/declaration.h"
#include "platform/db/upkeep/migration.h"
#include "platform/db/upkeep/upkeep.h"

namespace quendral {
namespace {

class Upkeep : public OnBothEngines {
protected:
    /// Opens the database as a program that declares only this one table.
    static std::unique_ptr<Database> openWith(const DatabaseLocation& location, int version, const char* declaration)
    {
        // Static, because the entry's lambda captures nothing and may be called after this
        // function has returned. A further call replaces the table that an earlier result still
        // refers to, so only one database opened this way can be in use at a time.
        static std::unique_ptr<Table> table;
        static const Schema::Entry entries[] = {{"party", []() -> const Table& { return *table; }}};
        table = parseTable(declaration);
        return std::make_unique<Database>(location, Schema{version, declaration, entries});
    }

    // Opening with this same version and another declaration gives Outdated; migrating with one
    // higher makes `db` see a Newer database.
    const int version = sampleTables().version;
};
ON_BOTH_ENGINES(Upkeep);

TEST_P(Upkeep, MigrationAddsAndConvertsButDropsNothing)
{
    addLoad("A");
    addParty("12", "twelve");
    addParty("x", "ex");
    EXPECT_EQ(db->schemaState(), SchemaState::Current);

    // Here pa_code becomes a number, while pa_name and the whole load table are left out. The
    // version is unchanged, so the declaration alone makes the database Outdated.
    other = openWith(db->location(), version, R"(table party
        pa_code integer(4)
        pa_since date default "2026-01-02"
        index code (pa_code))");
    EXPECT_EQ(other->schemaState(), SchemaState::Outdated);
    other->migrate();
    EXPECT_EQ(other->schemaState(), SchemaState::Current);
    EXPECT_THAT(checkIntegrity(*other), testing::IsEmpty());
    asOtherWorkstation([] {
        const Table& party = tableNamed("party");
        EXPECT_EQ(find(party.index("code"), 12).value().get("pa_since"), Date(2026, 1, 2));
        // Two blank rows can be inserted because the index on the code is not unique here. The
        // columns that this declaration leaves out must also accept a row that gives them no
        // value.
        insert(Row(party));
        insert(Row(party));
    });
    Connection& connection = db->connection();
    // The text from before the conversion stays in pa_code_old, both for 12, which is also found
    // as a number above, and for x, which is no number. The last two texts come from the blank
    // rows.
    EXPECT_EQ(connection.readTexts(connection.sql() << "SELECT pa_code_old || pa_name FROM party ORDER BY row_id"),
              QStringList({"12twelve", "xex", "", ""}));
    EXPECT_TRUE(exists(Load::key, "A"));
}

TEST_P(Upkeep, AFailedMigrationChangesNothing)
{
    // Two equal names make the unique index of the migration below impossible. The pa_new column
    // that the same migration asks for must then not stay behind either.
    addParty("1", "same");
    addParty("2", "same");
    other = openWith(db->location(), version,
                     "table party \n pa_name text(20) \n pa_new memo \n index name unique (pa_name)");
    EXPECT_THROW(other->migrate(), DuplicateError);
    EXPECT_EQ(db->schemaState(), SchemaState::Current);
    EXPECT_FALSE(readColumns(db->connection(), Party::staticTable()).contains("pa_new"));
    EXPECT_THAT(checkIntegrity(*db), testing::IsEmpty());
}

TEST_P(Upkeep, ANewerDatabaseIsLeftAlone)
{
    // The program that is one version ahead is a temporary, gone again before `db` looks at what
    // it left.
    openWith(db->location(), version + 1, "table party \n pa_code text(8)")->migrate();
    EXPECT_EQ(db->schemaState(), SchemaState::Newer);
    EXPECT_THROW(db->migrate(), NewerDatabaseError);
}

TEST_P(Upkeep, ChecksReindexesAndPacks)
{
    // A becomes row 1 and B row 2; removeAll() only marks B as deleted, so its row is still there
    // for pack().
    addLoad("A");
    addLoad("B");
    removeAll(Cursor(Load::key).range("B"));
    db->connection().execute("DROP INDEX " + sqlName(readIndexNames(db->connection(), Load::staticTable()).first()));
    db->connection().execute("DROP TABLE party");
    // One finding for the dropped index and one for the dropped table; reindex() has to bring back
    // both.
    EXPECT_EQ(checkIntegrity(*db).size(), 2);
    reindex(*db);
    EXPECT_THAT(checkIntegrity(*db), testing::IsEmpty());

    ASSERT_TRUE(db->tryExclusiveUse());
    // The count is that of the rows really dropped: only B. Reading with the deleted rows included
    // then shows A alone.
    EXPECT_EQ(pack(*db), 1);
    EXPECT_EQ(codes(Cursor<Load>().withDeleted()), "A");
    // Row 2 is free after packing, but its number is not given out again.
    EXPECT_EQ(addLoad("C").rowId(), 3);
}

TEST_P(Upkeep, CopiesToTheOtherEngine)
{
    // The accented name and 0.1, which has no exact binary form, have to compare equal after going
    // from one engine to the other.
    for (const char* code : {"A", "B", "C"})
        addLoad(code, "é", "", 0.1_d);
    // A is packed away before the copy and B is only marked as deleted, so the copy must hold B,
    // still marked, and C.
    removeAll(Cursor(Load::key).range("A"));
    pack(*db);
    removeAll(Cursor(Load::key).range("B"));

    TestDatabase target(sampleTables(), GetParam() == Engine::Server ? Engine::Embedded : Engine::Server);
    copyDatabase(*db, *target);
    EXPECT_EQ(codes(Cursor<Load>().withDeleted()), "B C");
    // B has the same name and weight but is deleted, so C alone is found. The capital É finds the
    // stored é.
    EXPECT_EQ(codes(Cursor(Load::naam).range("É").where(col(&Load::weight) == 0.1_d)), "C");
    EXPECT_EQ(differingTables(*db, *target), QStringList());
    // One changed value in load and one extra row in party: each is enough to have its table
    // named.
    target->connection().execute("UPDATE load SET weight = 0.11 WHERE code = 'C'");
    addParty("EXTRA");
    EXPECT_EQ(differingTables(*db, *target), (QStringList{"load", "party"}));
    EXPECT_EQ(addLoad("D").rowId(), 4);
    // The target was new at the first copy and holds rows now, so a second copy is refused.
    EXPECT_THROW(copyDatabase(*db, *target), DbError);
    // With a second connection to the source open, the same call fails with LockedError instead.
    other = db.connectAgain();
    EXPECT_THROW(copyDatabase(*db, *target), LockedError);
}

TEST(Declarations, AMistakeIsReportedWithItsLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"table t \n a txt(3)", "2: expected a type"},
        {"table t \n a text(3) \"open", "2: the text does not end"},
        {"table t \n a integer(1) default 10", "2: Het getal is te groot"},
        {"table t \n a date \n # note \n index i (b)", "4: Onbekend veld\nt.b"},
        {"table t \n a date \n index i (upper(a))", "3: Het veld is geen tekst\na"},
        {"table t \n a date \n index i, i (a)", "3: there already is an index i"},
        {"table t \n a date \n rule a \"text\"", "3: expected a comparison"},
        {"table t \n a date \n A memo", "1: De veldnaam is al in gebruik\na"},
        {"table t like u", "1: there is no table"},
        {"table t \n a date \n index i (a) \n lookup j", "4: Onbekende index\nt.j"},
        {"table t \n a date \n index i (a) \n lookup i describe b", "4: Onbekend veld\nt.b"},
        {"table t \n a date \n index i (a) \n lookup i form", "4: expected a name"},
        {"table t \n a date \n index i (a) \n lookup i find x", "4: expected describe, search"},
        {"table t \n a date \n index i (a) \n lookup i \n lookup i", "5: there already is a lookup"},
        {"table t \n a date \n index i (a) \n lookup i named a", "4: the name a is taken"},
        {"table t \n a date \n index i (a) \n lookup i named i", "4: the name i is taken"},
        {"table t \n a date \n index i (a) \n lookup i named x \n lookup i named X", "5: the name x is taken"},
        {"table t \n a date \n reference b u", "3: Onbekend veld\nt.b"},
        {"table t \n a date \n reference a u describe c", "3: Onbekend veld\nt.c"},
        {"table t \n a date \n reference a u \n reference a v", "4: there already is a reference of a"}};
    for (const auto& mistake : cases)
        EXPECT_THAT([&] { parseTable(mistake.first); },
                    testing::ThrowsMessage<DeclarationError>(testing::StartsWith(mistake.second)));
}

TEST(Declarations, ATableDeclaresHowItsCodesAreLookedUp)
{
    const Lookup& parties = Party::lookup;
    // Compares addresses: the lookup must refer to the table's own index, not to an equal one.
    EXPECT_EQ(&*parties.mainindex, &*Party::code);
    EXPECT_EQ(parties.updatefield.field, &fieldOf(&Party::pa_name));
    EXPECT_EQ(parties.opzform.name(), "party_search");
    EXPECT_EQ(parties.dataform.name(), "Party");
    EXPECT_TRUE(parties.filtform.isEmpty() && parties.nulllead_searchform.isEmpty());
    EXPECT_EQ(parties.bestandscode, "PTY");
    EXPECT_TRUE(parties.nulllead);
    EXPECT_EQ(lookupFor(Party::staticTable()).opzform, parties.opzform);

    // Load gets a lookup on its primary index, without a search form, an updatefield or a
    // nulllead.
    const Lookup plain = lookupFor(Load::staticTable());
    EXPECT_EQ(&*plain.mainindex, Load::staticTable().primaryIndex());
    EXPECT_TRUE(plain.opzform.isEmpty() && !plain.updatefield.field && !plain.nulllead);
    // A further lookup is named, and has only what its line declares.
    const Lookup& named = Party::plain_lookup;
    EXPECT_EQ(&*named.mainindex, &*Party::code);
    EXPECT_TRUE(named.opzform.isEmpty() && !named.updatefield.field && !named.nulllead && named.bestandscode.isEmpty());
    // An unknown name throws; it does not fall back on the table's unnamed lookup.
    EXPECT_THROW(lookupFor(Party::staticTable(), "other_lookup"), DbError);

    // A module registers its forms under these names before the declaration is read.
    for (const auto& [declaredOf, made] :
         {std::pair<DeclaredLookupOf, const Lookup*>{Party::lookup, &parties}, {Party::plain_lookup, &named}}) {
        EXPECT_EQ(declaredOf.opzform(), made->opzform);
        EXPECT_EQ(declaredOf.dataform(), made->dataform);
        EXPECT_EQ(declaredOf.filtform(), made->filtform);
    }
    EXPECT_EQ(Party::lookup.dataform().name(), "Party");

    const std::vector<Lookup> declared = declaredLookups(sampleTables());
    ASSERT_EQ(declared.size(), 2u);
    EXPECT_EQ(&declared.front().table(), &Party::staticTable());
    EXPECT_EQ(declared.back().opzform, named.opzform);
}

} // namespace
} // namespace quendral
