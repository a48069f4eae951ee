/*
 * Checks how numbers are drawn from counters, given back and used for new documents and their
 * lines. NumberingTest runs on both database engines and works on the counters alone, also with
 * eight processes at once. DocumentNumbersTest opens the dossier's database a second time with a
 * schema of four memory tables, so that NewDoc, CleanDoc and NrRGPX find small tables under the
 * names they expect. A test there sets a counter, adds rows and compares what is left of them.
 */
#include "lib/numbering/counters.h"
#include "lib/numbering/documents.h"
#include "platform/base/files.h"
#include "platform/db/memory_table.h"
#include "schema/tables.h"
#include "support/lib/dossier_test.h"
#include "sys/wait.h"
#include "unistd.h"

#include <QTemporaryDir>

namespace quendral {
namespace {

struct NumberingTest : BothEnginesTest {};
ON_BOTH_ENGINES(NumberingTest);

TEST_P(NumberingTest, OnlyTheLastNumberComesBack)
{
    // Returning 1, the number last drawn, sets the counter back, while returning 0 changes
    // nothing. The name is found in small letters too. Once 2 has been drawn, 1 is no longer the
    // last number, so returning it has no effect and 3 follows.
    EXPECT_EQ(NieuwNummer("WEG"), 1);
    NieuwReturn("WEG", 1);
    NieuwReturn("WEG", 0);
    EXPECT_EQ(NieuwNummer("weg"), 1);
    EXPECT_EQ(NieuwNummer("WEG"), 2);
    NieuwReturn("WEG", 1);
    EXPECT_EQ(NieuwNummer("WEG"), 3);
    EXPECT_EQ(lastNumber("WGN"), 0);
}

TEST_P(NumberingTest, ReleasedNumbersComeFirstAndOnce)
{
    // Releasing 3 twice must offer it once. After it the counter goes on from 10, the value
    // registered last, although 250 was registered before: the next number is 11.
    DeleteKey("KLT", 3);
    DeleteKey("KLT", 3);
    RegisterKey("KLT", 250);
    RegisterKey("KLT", 10);
    EXPECT_EQ(NieuwNummer("KLT"), 3);
    EXPECT_EQ(NieuwNummer("KLT"), 11);
    ResetNummer("KLT");
    EXPECT_EQ(NieuwNummer("KLT"), 1);
}

TEST_P(NumberingTest, AFullCounterFailsAndDrawsNothing)
{
    // The function tells whether a code is taken. 01 to 06 are, so 07 is the first free one.
    EXPECT_EQ(drawCode("SIL", 2, [](const QString& code) { return code < "07"; }), "07");
    EXPECT_THAT([] { drawCode("SIL", 2, [](const QString&) { return true; }); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("SIL is vol")));
    // The failed search tried further codes, but the counter still stands at the last code handed
    // out.
    EXPECT_EQ(lastNumber("SIL"), 7);
    // The highest number of eight digits, so there is none left to draw.
    RegisterKey("WGN", 99'999'999);
    EXPECT_THROW(NieuwNummer("WGN"), Error);
}

/// One workstation's day, in a process of its own: it keeps two numbers out of three and writes those to a file.
[[noreturn]] void drawAndGiveBack(const DatabaseLocation& location, const QString& keptFile)
{
    const bool done = guarded([&] {
        // A connection must not be carried across a fork, so the child opens its own to the same
        // location.
        Database database(location, schemaTables());
        const UseDatabase use(database);
        for (int i = 0; i < 60; ++i) {
            const qint64 number = NieuwNummer("WEG");
            // i is a multiple of 3 in 20 of the 60 rounds; the other 40 numbers go to the file.
            i % 3 == 0 ? NieuwReturn("WEG", number) : appendToFile(keptFile, QByteArray::number(number) + '\n');
        }
    });
    ::_exit(done ? 0 : 1);
}

TEST_P(NumberingTest, EightProcessesNeverHoldTheSameNumber)
{
    const QTemporaryDir folder;
    std::array<pid_t, 8> workstations;
    for (pid_t& process : workstations) {
        // The child never returns from drawAndGiveBack, so it cannot go on with this loop and fork
        // workstations of its own.
        if ((process = ::fork()) == 0)
            drawAndGiveBack(currentDatabase().location(), folder.filePath("kept"));
    }
    for (const pid_t process : workstations) {
        int status = -1;
        ::waitpid(process, &status, 0);
        EXPECT_EQ(status, 0);
    }
    QStringList kept = readTextFile(folder.filePath("kept")).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(kept.size(), 8 * 40);
    // removeDuplicates returns how many it took out, so 0 means that the 320 numbers all differ.
    EXPECT_EQ(kept.removeDuplicates(), 0);
}

/// Stand-ins for the tables that the helpers reach by name.
const Table& invoices()
{
    // Static, so the table and its rows outlive a test; the destructor of DocumentNumbersTest
    // empties it.
    static const MemoryTable table("f_hfpx", "hf_nr text(8) \n index factnr (hf_nr)");
    return table;
}

const Table& sections()
{
    static const MemoryTable table(
        "f_rfpx", "rf_doc text(1) \n rf_nr text(8) \n rf_rnr text(6) \n index code (rf_doc, rf_nr, rf_rnr)");
    return table;
}

const Table& lines()
{
    static const MemoryTable table("f_dfpx", "df_doc text(1) \n df_nr text(8) \n df_afdeling text(2)");
    return table;
}

const Table& dayLines()
{
    static const MemoryTable table("f_rgpx", "rg_dat date \n rg_cod text(6) \n index datum (rg_dat)");
    return table;
}

struct DocumentNumbersTest : DossierTest {
    ~DocumentNumbersTest() override
    {
        for (const Schema::Entry& entry : entries)
            eraseTable(entry.table());
    }

    static void add(const Table& table, std::initializer_list<Value> values)
    {
        // Values fill the fields in the order in which the table declares them. Fields beyond the
        // last value are not set, as with the missing rf_rnr below.
        Row row(table);
        auto field = table.fields().begin();
        for (const Value& value : values)
            row.set(*field++, value);
        insert(row);
    }

    static QStringList column(const Table& table, const QString& field)
    {
        QStringList values;
        for (const Row& row : Cursor(table))
            values << row.get(field).text();
        return values;
    }

    static constexpr Schema::Entry entries[] = {
        {"f_dfpx", lines}, {"f_hfpx", invoices}, {"f_rfpx", sections}, {"f_rgpx", dayLines}};
    Database database{currentDatabase().location(), Schema{.entries = entries}};
    // Declared after the database that it refers to, so it is destroyed first.
    UseDatabase use{database};
};

TEST_F(DocumentNumbersTest, ANewDocumentSkipsUsedNumbersAndClearsLeftoverLines)
{
    // The next number, 12, has an invoice and is skipped. 13 has none, so it is taken, and the
    // section and line that F still has under it are removed. The lines of K under 13 stay, until
    // CleanDoc takes out the one of section D.
    RegisterKey("FAK", 11);
    add(invoices(), {"00000012"});
    add(sections(), {"F", "00000013"});
    add(lines(), {"F", "00000012", "A"});
    add(lines(), {"F", "00000013", "B"});
    add(lines(), {"K", "00000013", "C"});
    add(lines(), {"K", "00000013", "D"});

    EXPECT_EQ(NewDoc("fak"), "00000013");
    EXPECT_TRUE(Cursor(sections()).isEmpty());
    CleanDoc("K", "00000013", "D");
    EXPECT_EQ(column(lines(), "df_afdeling"), (QStringList{"A", "C"}));

    EXPECT_EQ(NewDoc("XYZ"), "");
    EXPECT_THROW(NewDoc("ORD"), DbError);
    // Neither the unknown kind, which gives an empty text, nor the one that throws may use up a
    // number.
    EXPECT_EQ(lastNumber("XYZ") + lastNumber("ORD"), 0);
}

TEST_F(DocumentNumbersTest, LinesAreNumberedInStepsOfTwenty)
{
    add(sections(), {"F", "00000001", "000040"});
    add(sections(), {"F", "00000001", "000020"});
    // 999990 + 20 has seven digits and does not fit the six of rf_rnr.
    add(sections(), {"F", "00000003", "999990"});
    const Index& index = sections().index("code");
    EXPECT_EQ(newDetail(index, {"F", "00000001"}), "000060");
    EXPECT_EQ(newDetail(index, {"F", "00000002"}), "000020");
    EXPECT_THROW(newDetail(index, {"F", "00000003"}), Error);

    // Numbering starts again for each day: the two lines of today get 20 and 40, the one of
    // yesterday gets 20.
    for (const Date day : {today(), today() - 1, today()})
        add(dayLines(), {day});
    NrRGPX();
    EXPECT_EQ(column(dayLines(), "rg_cod"), (QStringList{"000020", "000020", "000040"}));
}

} // namespace
} // namespace quendral
