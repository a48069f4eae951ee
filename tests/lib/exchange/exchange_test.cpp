/*
 * Runs exports and imports from stored definition to file or table and compares the outcome
 * exactly. A test loads a Definition, changes it and saves it; exportfile, exportRecord,
 * importfile and importRun then find it by table and name. Exports are checked by their bytes and
 * by the marks left on the rows, imports by the records stored and the notes per line number. The
 * order matters throughout: a row is marked after its file is written, and a refused line may
 * leave neither a record nor a used number.
 */
#include "lib/appl/appl.h"
#include "lib/appl/services.h"
#include "lib/exchange/export_marks.h"
#include "lib/exchange/exports.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/database.h"
#include "platform/db/engine/connection.h"
#include "platform/db/errors.h"
#include "platform/db/lock.h"
#include "platform/expr/script.h"
#include "platform/io/formats/dbf.h"
#include "schema/badges.h"
#include "schema/codes/weighing.h"
#include "schema/expimp.h"
#include "schema/firma.h"
#include "schema/klant_korting.h"
#include "schema/klpx.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"
#include "schema/produkt.h"
#include "schema/tarra.h"
#include "schema/weeg.h"
#include "support/lib/dossier_test.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <set>

namespace quendral {

// Found by argument-dependent lookup, so in the namespace of the note.
void PrintTo(const ImportLineNote& note, std::ostream* out)
{
    *out << "{" << note.line << ", \"" << note.text.toStdString() << "\"}";
}

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// Base of the export and import tests. Its helpers work on the table klpx and the definition
// STANDAARD, so successive calls within one test change the same stored definition.
struct ExchangeTest : DossierTest {
    QString out(const QString& name) const { return dossier.homePath(name); }

    // Inserts straight into the table with the code as given, drawing no number from the counter.
    // The last argument presets the export mark.
    void addCustomer(const QString& code, const QString& name, Decimal discount = {}, bool exported = false)
    {
        Klpx kl;
        kl.kl_cod = code;
        kl.kl_nam = name;
        kl.kl_kort = discount;
        kl.kl_export = exported;
        insert(kl);
    }

    /// A customer export of this kind, with lines "description;expression[;from;to]".
    ExportDefinition exportOf(FileKind kind, const QString& file, std::vector<ExportLine> lines)
    {
        // Starts from what is stored, so settings not named here, such as the separator or the
        // filter, survive from an earlier call in the same test.
        Definition definition = loadDefinition("klpx", "STANDAARD");
        definition.exports.kind = kind;
        definition.exports.file = file;
        definition.exports.lines = std::move(lines);
        definition.imports.keyReference = "m.kl_cod";
        definition.imports.counter = "KLT";
        saveDefinition(definition);
        // Reads the definition back, so the caller gets what was stored rather than what was
        // passed in. The lower-case name finds it because names are matched without regard to
        // case.
        return *findExportDefinition("klpx", "standaard");
    }

    // Runs an export and returns the file's text decoded from Windows-1252. When no file is
    // written it records a failure and returns an empty text, so the empty optional is not
    // dereferenced and the test goes on.
    QString exported(const ExportRequest& request = {.table = "klpx", .definition = "STANDAARD"})
    {
        const auto file = exportfile(request);
        EXPECT_TRUE(file);
        return file ? fromWindows1252(readFile(*file)) : QString();
    }

    // Reads the table anew on each call, ordered by code. Tests rely on that order when they
    // index: element 0 is the customer with the lowest code.
    std::vector<Klpx> customers() { return Cursor(Klpx::code).all(); }
};

TEST_F(ExchangeTest, ADefinitionIsSavedAndReadInCapitalsWithItsLinesInOrder)
{
    // Loading a name that was not saved yet gives defaults instead of failing: separator ";" and
    // no file kind.
    Definition definition = loadDefinition("klpx", "mijn export");
    EXPECT_EQ(definition.exports.separator, ";");
    EXPECT_EQ(definition.exports.kind, FileKind::None);
    definition.exports.kind = FileKind::Separated;
    // The first line has the higher position and the later letter, so sorting by either position
    // or description would swap the two and show up below.
    definition.exports.lines = {{.description = "B", .expression = "kl_nam", .from = 7},
                                {.description = "A", .expression = "kl_cod", .from = 3}};
    definition.imports.keyReference = "m.kl_cod";
    definition.imports.lines = {{.description = "Naam", .field = "kl_nam", .from = 2}};
    saveDefinition(definition);

    const auto saved = findExportDefinition("KLPX", "Mijn Export");
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->lines.size(), 2u);
    EXPECT_EQ(saved->lines[0].description, "B");
    EXPECT_EQ(saved->lines[1].from, 2);
    const auto imports = findImportDefinition("klpx", "MIJN EXPORT");
    ASSERT_TRUE(imports);
    EXPECT_EQ(imports->keyReference, "m.kl_cod");
    // Import lines belong to the table: every definition sees them.
    EXPECT_EQ(loadDefinition("klpx", "ANDERE").imports.lines.size(), 1u);
    // The field was saved as kl_nam and comes back in capitals, like the names of the definition
    // itself.
    EXPECT_EQ(loadDefinition("klpx", "ANDERE").imports.lines[0].field, "KL_NAM");
}

TEST_F(ExchangeTest, RowsWithoutADefinitionNameBecomeTheStandardOne)
{
    // The row is inserted directly, past saveDefinition, so that its definition name stays unset.
    // A lookup by name finds it once fillStandardDefinition has given it the standard name.
    Expimp row;
    row.ei_type = DefinitionRow::exportSettings;
    row.ei_table = "KLPX";
    row.ei_filetype = 2;
    insert(row);
    fillStandardDefinition();
    EXPECT_TRUE(findExportDefinition("klpx", standardDefinition));
}

TEST_F(ExchangeTest, AListOfExportLinesSkipsCommentsAndLinesWithoutExpression)
{
    // Three lines give one: the first starts with "*" and is a comment, the third has nothing
    // between its first two semicolons and so no expression. The quotes around Naam are taken off.
    const QString path = TestDossier::writeFile("lines.txt", "* comment\r\n\"Naam\";kl_nam;1;30\r\nLeeg;;1;2\r\n");
    const auto lines = readExportLineList(path);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].description, "Naam");
    EXPECT_EQ(lines[0].to, 30);
}

TEST_F(ExchangeTest, SeparatedLinesHaveHeadingsBlanksAndTheNumbersOfTheirField)
{
    addCustomer("000001", "JANSSENS", 12.5_d);
    addCustomer("000002", "PEETERS");
    Definition definition = loadDefinition("klpx", "STANDAARD");
    definition.exports.kind = FileKind::Separated;
    definition.exports.file = out("Export/klanten");
    definition.exports.headings = true;
    // Four cases in one row: a field, a line without expression, a field with decimals and a
    // computed number. The field kl_kort keeps its own two decimals, 12.50, while kl_kort * 2 is
    // no field and gets four, 25.0000. The empty line is written as one blank, so the columns keep
    // their places.
    definition.exports.lines = {{.description = "Code", .expression = "kl_cod"},
                                {.description = "Leeg"},
                                {.description = "Korting", .expression = "kl_kort"},
                                {.description = "Maal", .expression = "kl_kort * 2"}};
    saveDefinition(definition);

    EXPECT_EQ(exported(), "Code;Leeg;Korting;Maal\r\n"
                          "000001; ;12.50;25.0000\r\n"
                          "000002; ;0.00;0.0000\r\n");
    // The file was named without an extension; the separated kind adds .csv.
    EXPECT_TRUE(QFileInfo::exists(out("Export/klanten.csv")));
}

TEST_F(ExchangeTest, OneValueALineWithSeparatorCAndFixedColumnsCutOrPad)
{
    addCustomer("000001", "ABCDEF", 12.5_d, true);
    exportOf(FileKind::Separated, out("c.csv"), {{.expression = "kl_cod"}, {.expression = "kl_nam"}});
    Definition definition = loadDefinition("klpx", "STANDAARD");
    // The letter C is no literal separator here: it puts each value on a line of its own.
    definition.exports.separator = "C";
    saveDefinition(definition);
    EXPECT_EQ(exported(), "000001\r\nABCDEF\r\n");

    // Columns count from 1 and include both ends. The name has columns 5 to 8, so ABCDEF is cut to
    // ABCD after four blanks. The number is set to the right of its ten columns, and the mark is a
    // Y padded to three. The separator C left from the step before plays no part in the fixed
    // kind.
    exportOf(FileKind::Fixed, out("f.txt"),
             {{.expression = "kl_nam", .from = 5, .to = 8},
              {.expression = "kl_kort", .from = 9, .to = 18},
              {.expression = "kl_export", .from = 19, .to = 21}});
    EXPECT_EQ(exported(), "    ABCD     12.50Y  \r\n");
}

TEST_F(ExchangeTest, AFilterChoosesTheRowsAndTheMarkFollowsTheWrite)
{
    addCustomer("000001", "JANSSENS");
    addCustomer("000002", "PEETERS");
    // The filter comes with the request, not from the definition, and the mark goes by the same
    // choice: JANSSENS is not in the file and so stays unmarked.
    exportOf(FileKind::Separated, out("x.csv"), {{.expression = "kl_cod"}});
    EXPECT_EQ(
        exported(
            {.table = "klpx", .definition = "STANDAARD", .filter = "kl_nam = 'PEETERS'", .flagField = "kl_export"}),
        "000002\r\n");
    EXPECT_FALSE(customers()[0].kl_export);
    EXPECT_TRUE(customers()[1].kl_export);
}

TEST_F(ExchangeTest, AFilterThatAsksTakesTheAnswerAndACancelStopsTheRun)
{
    addCustomer("000001", "JANSSENS");
    addCustomer("000002", "PEETERS");
    Definition definition = loadDefinition("klpx", "STANDAARD");
    definition.exports.kind = FileKind::Separated;
    definition.exports.file = out("x.csv");
    // The leading "?" has the filter asked of the user on each run. What the user answers takes
    // the place of the text behind it.
    definition.exports.filter = "?kl_nam = 'PEETERS'";
    definition.exports.lines = {{.expression = "kl_cod"}};
    saveDefinition(definition);

    // Two answers for three runs. The first replaces PEETERS by JANSSENS, the empty second one
    // filters nothing out, and with the list used up the third question counts as cancelled, which
    // gives no file.
    user.inputs = {"kl_nam = 'JANSSENS'", ""};
    EXPECT_EQ(exported(), "000001\r\n");
    EXPECT_EQ(exported(), "000001\r\n000002\r\n") << "an empty answer passes every row";
    EXPECT_FALSE(exportfile({.table = "klpx", .definition = "STANDAARD"})) << "cancelled";
    // An answer that is no valid expression ends the run with a message and without a file. The
    // cancelled run before it left no message, so the list holds one entry.
    user.inputs = {"kl_nam ="};
    EXPECT_FALSE(exportfile({.table = "klpx", .definition = "STANDAARD"}));
    EXPECT_EQ(user.messages, QStringList{"Error in Filter"});
}

TEST_F(ExchangeTest, ARowChangedOrDeletedSinceItWasWrittenStaysUnmarked)
{
    addCustomer("000001", "JANSSENS");
    addCustomer("000002", "PEETERS");
    addCustomer("000003", "MAES");
    exportOf(FileKind::Separated, out("x.csv"), {{.expression = "kl_cod"}});
    // With a deliver function, exportfile does not mark the rows itself: it writes the file and
    // hands over the marking, to be called once the file has arrived. The test keeps the function
    // and calls it at a moment of its choosing.
    std::function<void()> mark;
    const auto file = exportfile({.table = "klpx",
                                  .definition = "STANDAARD",
                                  .flagField = "kl_export",
                                  .deliver = [&](const QString&, std::function<void()> marking) { mark = marking; }});
    ASSERT_TRUE(file && mark);
    EXPECT_EQ(fromWindows1252(readFile(*file)), "000001\r\n000002\r\n000003\r\n");

    // Between the writing and the marking, as while the file is being mailed, one is changed and one deleted.
    std::vector<Klpx> rows = customers();
    rows[0].kl_nam = "JANSSENS EN ZONEN";
    update(rows[0]);
    remove(rows[2]);
    // Marking compares the rows with what was written. The changed first row is passed over, the
    // deleted third does not come back or raise an error, and the untouched second gets its mark.
    mark();
    rows = customers();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(rows[0].kl_export);
    EXPECT_TRUE(rows[1].kl_export);
    // Because the changed row stayed unmarked, a next run over unmarked rows sends its new
    // contents.
    EXPECT_EQ(exported({.table = "klpx", .definition = "STANDAARD", .filter = "not kl_export"}), "000001\r\n");
}

TEST_F(ExchangeTest, AMarkThatFailsLeavesEveryRowUnmarked)
{
    addCustomer("000001", "JANSSENS");
    addCustomer("000002", "PEETERS");
    addCustomer("000003", "MAES");
    exportOf(FileKind::Separated, out("x.csv"), {{.expression = "kl_cod"}});
    std::function<void()> mark;
    ASSERT_TRUE(exportfile({.table = "klpx",
                            .definition = "STANDAARD",
                            .flagField = "kl_export",
                            .deliver = [&](const QString&, std::function<void()> marking) { mark = marking; }}));
    // The second row cannot be written: the first one's mark must go with it.
    currentDatabase().connection().execute("CREATE TRIGGER refused BEFORE UPDATE ON klpx WHEN new.kl_cod = '000002' "
                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // In SQLite RAISE(ABORT) undoes just the statement that hit the trigger. The mark already set
    // on 000001 disappears only when the whole marking is one transaction that is rolled back,
    // which is why the rows are checked afterwards.
    EXPECT_THROW(mark(), DbError);
    // The failure must also close the transaction, or later writes on this connection would fall
    // into it.
    EXPECT_FALSE(inTransaction());
    for (const Klpx& row : customers())
        EXPECT_FALSE(row.kl_export) << row.kl_cod.toStdString();
}

TEST_F(ExchangeTest, TheAfterExportCommandRunsBeforeTheMarkingAndARunawayOneMarksNothing)
{
    addCustomer("000001", "JANSSENS");
    addCustomer("000002", "PEETERS");
    exportOf(FileKind::Separated, out("x.csv"), {{.expression = "kl_cod"}});
    // Stores a new after-export command in the same definition and runs the export with marking
    // on. True means that a file was written.
    const auto runWith = [&](const QString& command) {
        Definition definition = loadDefinition("klpx", "STANDAARD");
        definition.exports.afterExport = command;
        saveDefinition(definition);
        return exportfile({.table = "klpx", .definition = "STANDAARD", .flagField = "kl_export"}).has_value();
    };
    // Folds three fields into one text per customer, so that a single comparison shows the name,
    // the changed discount and the mark.
    const auto names = [&] {
        QStringList all;
        for (const Klpx& kl : customers())
            all << kl.kl_nam + (kl.kl_kort == 2.5_d ? " 2.5" : "") + (kl.kl_export ? " marked" : "");
        return all;
    };
    // Fixed values, applied by the program itself.
    EXPECT_TRUE(runWith("klpx.kl_nam = 'VAST'; klpx.kl_kort = 2.5\nklpx.kl_export = false"));
    // The command itself sets kl_export to false, yet both rows end up marked: the mark is set
    // after the command has run.
    EXPECT_THAT(names(), ElementsAre("VAST 2.5 marked", "VAST 2.5 marked"));
    // One that computes, in the script worker; its globals last from one row to the next.
    EXPECT_TRUE(runWith("n = (n or 0) + 1; klpx.kl_nam = klpx.kl_cod .. '-' .. n; klpx.kl_export = false"));
    // The global n counts 1 and 2 over the two rows. The 2.5 is left from the previous command, as
    // this one does not touch the discount.
    EXPECT_THAT(names(), ElementsAre("000001-1 2.5 marked", "000002-2 2.5 marked"));

    // One that runs away inside a library call is ended there, and no row is changed or marked.
    removeAll(Cursor<Klpx>());
    addCustomer("000003", "MAES");
    // The pattern has three lazy repeats and the text holds no b, so the matcher tries a huge
    // number of splits inside one call to find. The limit must therefore work within a library
    // call and not just between Lua statements. The name set before it, WEG, may not be stored
    // either.
    EXPECT_THROW(runWith("klpx.kl_nam = 'WEG'; local x = string.rep('a', 20000):find('.-.-.-b')"), ScriptError);
    EXPECT_THAT(names(), ElementsAre("MAES"));
}

TEST_F(ExchangeTest, AnExportScriptThatRunsAwayIsEndedAndWritesAndMarksNothing)
{
    addCustomer("000001", "JANSSENS");
    exportOf(FileKind::Separated, out("x.csv"), {{.expression = "kl_cod"}});
    // The script is picked up from its path, without a setting in the definition. Its first line
    // reads klpx and file; were the two equal, it would return early and there would be nothing to
    // end.
    TestDossier::writeFile(exportScriptPath("klpx", "STANDAARD"),
                           "if klpx.kl_cod == file then return end\nlocal x = string.rep('a', 20000):find('.-.-.-b')");
    // A try block instead of EXPECT_THROW, because the error's contents are checked too: overLimit
    // tells a script that was stopped from one that failed by itself, and the message names the
    // script file.
    try {
        exportfile({.table = "klpx", .definition = "STANDAARD", .flagField = "kl_export"});
        ADD_FAILURE() << "the script was not ended";
    } catch (const ScriptError& error) {
        EXPECT_TRUE(error.overLimit());
        EXPECT_THAT(error.message().toStdString(), HasSubstr("klpx.lua"));
    }
    // No file is left behind by the stopped script, and so no row may count as exported.
    EXPECT_FALSE(QFileInfo::exists(out("x.csv")));
    EXPECT_FALSE(customers()[0].kl_export);
}

TEST_F(ExchangeTest, AFailedWriteMarksNothingAndNamesTheFile)
{
    addCustomer("000001", "JANSSENS");
    // A plain file stands where the path needs a folder, so x.csv cannot be created. This failure
    // does not throw: the export returns nothing, leaves the rows unmarked and tells the user
    // which file it was.
    const QString blocked = TestDossier::writeFile(out("blocked"), "a file where a folder should be");
    exportOf(FileKind::Separated, blocked + "/x.csv", {{.expression = "kl_cod"}});
    EXPECT_FALSE(exportfile({.table = "klpx", .definition = "STANDAARD", .flagField = "kl_export"}));
    EXPECT_FALSE(customers()[0].kl_export);
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_THAT(user.messages[0].toStdString(), HasSubstr("x.csv"));
}

TEST_F(ExchangeTest, ARowLockedElsewhereIsNeitherWrittenNorMarked)
{
    addCustomer("000001", "JANSSENS");
    addCustomer("000002", "PEETERS");
    exportOf(FileKind::Separated, out("x.csv"), {{.expression = "kl_cod"}});
    // The lock has a name so that it lasts until the end of the test; an unnamed object would be
    // gone before the export starts. The locked row is passed over without stopping the run, and
    // stays unmarked so that a later run can take it.
    const Lock held(customers()[0]);
    EXPECT_EQ(exported({.table = "klpx", .definition = "STANDAARD", .flagField = "kl_export"}), "000002\r\n");
    EXPECT_FALSE(customers()[0].kl_export);
}

TEST_F(ExchangeTest, TableFilesAndXmlAreReadBack)
{
    // The ampersand matters for the XML half of the test, where it must be written as an entity;
    // in the table file the code and the discount are compared.
    addCustomer("000001", "JAN & CO", 1.5_d);
    exportOf(FileKind::Table, out("klanten.dbf"),
             {{.description = "CODE", .expression = "kl_cod", .columnType = "C", .width = 6},
              {.description = "KORTING", .expression = "kl_kort", .columnType = "N", .width = 6, .decimals = 2}});
    const auto dbf = exportfile({.table = "klpx", .definition = "STANDAARD"});
    ASSERT_TRUE(dbf);
    const DbfTable table = readDbf(*dbf);
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.value(0, "CODE"), Value("000001"));
    // Columns are found whatever the case of their name: KORTING was written and korting is asked.
    EXPECT_EQ(table.value(0, "korting").number(), 1.5_d);

    Definition definition = loadDefinition("klpx", "STANDAARD");
    definition.exports.kind = FileKind::Xml;
    // The part in square brackets is an expression whose value goes into the file name. The
    // extension .txt is not kept, as the kind decides it: the result ends in .XML.
    definition.exports.file = out("klanten [kl_cod].txt");
    // The details take the place of @XMLDetail@ in the header. Inside a detail, @CODE@ and @NAAM@
    // refer to the descriptions of the export lines, so a renamed description must be renamed in
    // the template too. Each detail is followed by a line break.
    definition.exports.xmlHeader = "<klanten>@XMLDetail@</klanten>";
    definition.exports.xmlDetail = "<klant code=\"@CODE@\">@NAAM@</klant>";
    definition.exports.lines = {{.description = "CODE", .expression = "kl_cod"},
                                {.description = "NAAM", .expression = "kl_nam"}};
    saveDefinition(definition);
    const auto xml = exportfile({.table = "klpx", .definition = "STANDAARD"});
    ASSERT_TRUE(xml);
    EXPECT_TRUE(xml->endsWith(".XML"));
    EXPECT_EQ(fromWindows1252(readFile(*xml)), "<klanten><klant code=\"000001\">JAN &amp; CO</klant>\r\n</klanten>");
}

TEST_F(ExchangeTest, LibreOfficeReadsTheSpreadsheetInItsColumns)
{
    if (QStandardPaths::findExecutable("soffice").isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    addCustomer("000001", "JANSSENS", 2.5_d);
    exportOf(FileKind::Spreadsheet, out("klanten.csv"),
             {{.description = "Code", .expression = "kl_cod", .columnType = "C", .width = 6},
              {.description = "Korting", .expression = "kl_kort", .columnType = "N", .width = 6, .decimals = 2}});
    const auto file = exportfile({.table = "klpx", .definition = "STANDAARD"});
    ASSERT_TRUE(file);
    // As with XML, the kind overrules the extension given: klanten.csv becomes klanten.xls.
    EXPECT_TRUE(file->endsWith("klanten.xls"));
    QProcess soffice;
    // A user profile of its own, inside the test folder, keeps this run apart from a LibreOffice
    // that is already open, which could otherwise take over the command.
    soffice.start("soffice", {"-env:UserInstallation=file://" + out("lo"), "--headless", "--convert-to", "csv",
                              "--outdir", out("back"), *file});
    // Two minutes at most; a first start with an empty profile can take long.
    ASSERT_TRUE(soffice.waitForFinished(120'000));
    EXPECT_EQ(readFile(out("back/klanten.csv")).trimmed(), "Code,Korting\n000001,2.5");
}

TEST_F(ExchangeTest, ADefinitionWithoutKindOrFileWritesNothing)
{
    addCustomer("000001", "JANSSENS");
    exportOf(FileKind::None, out("x.csv"), {{.expression = "kl_cod"}});
    // A definition of kind None and a name that does not exist, below, end alike: no file, no
    // exception and no marks.
    EXPECT_FALSE(exportfile({.table = "klpx", .definition = "STANDAARD", .flagField = "kl_export"}));
    EXPECT_FALSE(customers()[0].kl_export);
    EXPECT_FALSE(exportfile({.table = "klpx", .definition = "GEEN"}));
}

// Adds the import half to the export helpers, so a test can write a file and read it back through
// one definition.
struct ImportTest : ExchangeTest {
    void defineImport(FileKind kind, const QString& file, std::vector<ImportLine> lines, bool emptyFirst = false,
                      const QString& key = "m.kl_cod")
    {
        // Loads before changing, so the export settings that exportOf stored under the same name
        // are kept. Lines without a key draw their number from the counter KLT, and emptyFirst has
        // the table cleared before the lines are stored.
        Definition definition = loadDefinition("klpx", "STANDAARD");
        definition.imports.kind = kind;
        definition.imports.file = file;
        definition.imports.keyReference = key;
        definition.imports.counter = "KLT";
        definition.imports.emptyFirst = emptyFirst;
        definition.imports.lines = std::move(lines);
        saveDefinition(definition);
    }
};

TEST_F(ImportTest, AnExportReadBackUpdatesByKeyAndAddsTheRest)
{
    addCustomer("000001", "JANSSENS", 1_d);
    addCustomer("000002", "PEETERS");
    exportOf(FileKind::Separated, out("klanten.csv"), {{.expression = "kl_cod"}, {.expression = "kl_nam"}});
    QString text = exported();
    // One name gets quotes, which the import must take off, and one line with an unknown code is
    // added. replace returns the text itself, so the += extends the same string.
    text.replace("PEETERS", "\"PIETERS\"") += "000009;NIEUW\r\n";
    replaceFile(out("klanten.csv"), toWindows1252(text));

    defineImport(FileKind::Separated, out("klanten.csv"),
                 {{.field = "kl_cod", .from = 1}, {.field = "kl_nam", .from = 2, .expression = "lower($) + '!'"}});
    // The second run checks that the key works: it must find the records of the first, 000009
    // included, and update them. Without that there would be more than three customers.
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(importfile("klpx", "STANDAARD"), "");
    const auto all = customers();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].kl_nam, "janssens!");
    EXPECT_EQ(all[0].kl_kort, 1_d); // not imported, so kept
    EXPECT_EQ(all[1].kl_nam, "pieters!");
    EXPECT_EQ(all[2].kl_cod, "000009");
}

TEST_F(ImportTest, AConversionReadsTheFieldsOfTheRecordThatTheLineWrites)
{
    addCustomer("000001", "JANSSENS", 1_d);
    const QString file = TestDossier::writeFile("in.csv", "000001;5;oud\r\n000009;5;nieuw\r\n");
    // The discount adds to the one stored; the name reads the key, which the line has whatever the table's order.
    defineImport(FileKind::Separated, file,
                 {{.field = "kl_cod", .from = 1},
                  {.field = "kl_kort", .from = 2, .expression = "kl_kort + $"},
                  {.field = "kl_nam", .from = 3, .expression = "trim(kl_cod) + ' ' + trim(klpx.kl_nam) + $"}});
    // For 000001 the stored discount 1 plus the 5 of the line gives 6, and its name becomes
    // "000001 " + "JANSSENS" + "oud". Customer 000009 is new: its fields start empty, so the
    // results are 5 and "000009 nieuw".
    const ImportResult result = importRun("klpx", "STANDAARD");
    EXPECT_EQ(result.summary("klpx"), "Import klpx: 2 lijnen gelezen, 2 bewaard (1 nieuw, 1 bijgewerkt), 0 geweigerd");
    const auto all = customers();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(std::tuple(all[0].kl_kort, all[0].kl_nam), std::tuple(6_d, QString("000001 JANSSENSoud")));
    EXPECT_EQ(std::tuple(all[1].kl_kort, all[1].kl_nam), std::tuple(5_d, QString("000009 nieuw")));
}

TEST_F(ImportTest, AConversionThatFailsNamesItsFieldAndWhereInTheTextAsTheUserWroteIt)
{
    addCustomer("000001", "JANSSENS", 1_d);
    const QString file = TestDossier::writeFile("in.csv", "000001;a\r\n000002;b\r\n");
    // Positions count in the text as typed. In iif(empty($), kl_nam, $) the first "$" is character
    // 11 and the second is 23, and in $ + kl_x the unknown name starts at 5. The first two cases
    // fail as a whole, before the table is emptied, although emptyFirst is true; the third gets as
    // far as reading the lines and refuses them one by one.
    const struct {
        ImportLine key, name;
        QString dutch, french;
        bool emptyFirst = true;
    } cases[] = {
        // Only the first "$" is the value: a second one cannot be read, and the run changes nothing.
        {{.field = "kl_cod", .from = 1},
         {.field = "kl_nam", .from = 2, .expression = "iif(empty($), kl_nam, $)"},
         "Importdefinitie STANDAARD (klpx), veld Naam: Waarde of naam verwacht\nPositie 23",
         "Définition d'importation STANDAARD (klpx), champ Nom : Valeur ou nom attendu\nPosition 23"},
        // The key chooses the record, so it cannot read one.
        {{.field = "kl_cod", .from = 1, .expression = "trim(kl_nam) + $"},
         {.field = "kl_nam", .from = 2},
         "Importdefinitie STANDAARD (klpx), veld Klantnummer: de sleutel kan geen veld van het record lezen (kl_nam)",
         "Définition d'importation STANDAARD (klpx), champ N° de client : la clé ne peut lire aucun champ de "
         "l'enregistrement (kl_nam)"},
        // A name that is nothing refuses each line.
        {{.field = "kl_cod", .from = 1},
         {.field = "kl_nam", .from = 2, .expression = "$ + kl_x"},
         "Import klpx: 2 lijnen gelezen, 0 bewaard (0 nieuw, 0 bijgewerkt), 2 geweigerd\n"
         "Lijn 1 geweigerd: Naam: Onbekende naam\nkl_x\nPositie 5\n"
         "Lijn 2 geweigerd: Naam: Onbekende naam\nkl_x\nPositie 5",
         "Importation klpx : 2 lignes lues, 0 enregistrées (0 nouvelles, 0 mises à jour), 2 refusées\n"
         "Ligne 1 refusée : Nom : Nom inconnu\nkl_x\nPosition 5\n"
         "Ligne 2 refusée : Nom : Nom inconnu\nkl_x\nPosition 5",
         false},
    };
    for (const auto& [key, name, dutch, french, emptyFirst] : cases) {
        defineImport(FileKind::Separated, file, {key, name}, emptyFirst);
        // Each case runs once per language, with the setting changed before both the run and its
        // summary.
        for (const auto& [language, expected] : {std::pair("N", dutch), std::pair("F", french)}) {
            appl.taal = language;
            EXPECT_EQ(importRun("klpx", "STANDAARD").summary("klpx"), expected);
        }
        appl.taal = "N";
        // Checked after both runs of a case: the customer is still there with his old name,
        // whether the definition was rejected or its lines were refused.
        ASSERT_EQ(customers().size(), 1u);
        EXPECT_EQ(customers()[0].kl_nam, "JANSSENS");
    }
}

TEST_F(ImportTest, WithoutAKeyEachLineGetsTheNextFreeNumber)
{
    addCustomer("000001", "OUD");
    // The second line is empty and the last has no line break; both count as lines. In "  ALFA  Y"
    // the name has columns 3 to 6 and the mark column 9.
    const QString file = TestDossier::writeFile("in.txt", "  ALFA  Y\r\n\r\n  BETA  n");
    // The definition names kl_cod as key, but none of its lines fills that field, so the numbers
    // come from the counter.
    defineImport(FileKind::Fixed, file,
                 {{.field = "kl_nam", .from = 3, .to = 6}, {.field = "kl_export", .from = 9, .to = 9}});
    EXPECT_EQ(importfile("klpx", "STANDAARD"), "");
    const auto all = customers();
    // One customer that was there plus three lines. The numbers go on after 000001, and the empty
    // line is stored as 000003 with a blank name.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[1].kl_cod, "000002");
    EXPECT_EQ(all[1].kl_nam, "ALFA");
    EXPECT_TRUE(all[1].kl_export);
    EXPECT_EQ(all[2].kl_nam, "");
    EXPECT_EQ(all[3].kl_cod, "000004");
    EXPECT_FALSE(all[3].kl_export);

    // With the table emptied first, the same three lines start again at 000001 and OUD is gone, so
    // three remain and not seven.
    defineImport(FileKind::Fixed, file, {{.field = "kl_nam", .from = 3, .to = 6}}, true);
    EXPECT_EQ(importfile("klpx", "STANDAARD"), "");
    EXPECT_EQ(customers()[0].kl_cod, "000001");
    EXPECT_EQ(customers().size(), 3u);
}

TEST_F(ImportTest, AnImportScriptThatFailsIsSaidAfterWhatTheLinesStored)
{
    const QString file = TestDossier::writeFile("in.csv", "000001;JANSSENS\r\n");
    defineImport(FileKind::Separated, file, {{.field = "kl_cod", .from = 1}, {.field = "kl_nam", .from = 2}});
    // The script is looked for in the Import folder, which the test makes before it can put the
    // file there.
    makeFolder(appl.path("Import"));
    replaceFile(importScriptPath("klpx"), "error('geen verbinding met de boekhouding')");
    // The script runs after the lines have been stored. Its failure is added to the summary below
    // the counts and does not undo the record.
    const ImportResult result = importRun("klpx", "STANDAARD");
    EXPECT_THAT(result.summary("Klanten").toStdString(),
                AllOf(StartsWith("Import Klanten: 1 lijnen gelezen, 1 bewaard (1 nieuw, 0 bijgewerkt), 0 geweigerd\n"
                                 "Het importscript is mislukt: "),
                      HasSubstr("geen verbinding met de boekhouding")));
    EXPECT_EQ(customers().size(), 1u);
}

TEST_F(ImportTest, NothingChangesWhenDefinitionKeyKindOrFileIsMissing)
{
    addCustomer("000001", "OUD");
    EXPECT_EQ(importfile("klpx", "STANDAARD"), "Bestandsdefinitie niet gevonden (klpx)");
    // From here on the definitions ask for the table to be emptied first. The customer that is
    // counted at the end shows that this waits until the run is known to be possible.
    defineImport(FileKind::Separated, out("nergens.csv"), {{.field = "kl_cod", .from = 1}}, true);
    EXPECT_EQ(importfile("klpx", "STANDAARD"), "Import bestand niet gevonden (klpx)");
    // This file does exist, so the refusal is about what it is and not about where it is.
    defineImport(FileKind::Spreadsheet, TestDossier::writeFile("x.xls", "x"), {{.field = "kl_cod", .from = 1}}, true);
    EXPECT_THAT(importfile("klpx", "STANDAARD").toStdString(), HasSubstr("(klpx)"));
    Definition definition = loadDefinition("klpx", "STANDAARD");
    // Neither a line for the key nor a counter is left, so a record could not get a code. The kind
    // is still Spreadsheet from the step before, yet the key is what the message names: it is
    // checked first.
    definition.imports.counter.clear();
    definition.imports.lines = {{.field = "kl_nam", .from = 1}};
    saveDefinition(definition);
    EXPECT_EQ(importfile("klpx", "STANDAARD"), "Geen sleutelveld gedefineerd (klpx)");
    EXPECT_EQ(customers().size(), 1u);
}

TEST_F(ImportTest, ATableFileIsReadByItsColumns)
{
    // The definition is stored before there is a customer; the rows are read when exportfile runs.
    exportOf(FileKind::Table, out("k.dbf"),
             {{.description = "CODE", .expression = "kl_cod", .columnType = "C", .width = 6},
              {.description = "NAAM", .expression = "kl_nam", .columnType = "C", .width = 30}});
    addCustomer("000005", "DBF KLANT");
    const auto file = exportfile({.table = "klpx", .definition = "STANDAARD"});
    ASSERT_TRUE(file);
    // Removed so that the customer at the end can only have come from the file.
    remove(customers()[0]);
    // A table file is read by column name instead of position, and code finds the column CODE.
    defineImport(FileKind::Table, *file,
                 {{.field = "kl_cod", .sourceColumn = "code"}, {.field = "kl_nam", .sourceColumn = "NAAM"}});
    EXPECT_EQ(importfile("klpx", "STANDAARD"), "");
    ASSERT_EQ(customers().size(), 1u);
    EXPECT_EQ(customers()[0].kl_nam, "DBF KLANT");
}

TEST_F(ImportTest, AMalformedFileIsStoredLineByLineAndEveryLineIsAccountedFor)
{
    addCustomer("000009", "BESTAAND", 1);
    // Ten lines, each with its own defect: byte 0x81, which has no character in Windows-1252, an
    // empty key, missing fields, fields too many, a name of 20000 characters and a key used twice.
    QByteArray bytes = "000001;JANSSENS\r\n"
                       "000002;PEE\x81TERS\r\n"
                       ";ZONDER CODE\r\n"
                       "000003\r\n"
                       "000004;VIER;5;te veel;velden\r\n"
                       "000005;" +
                       QByteArray(20000, 'X') +
                       "\r\n"
                       "000001;JANSSENS BIS\r\n";
    // The first piece is given by length and the NUL added as a single character, because a
    // conversion from a C string would stop at the NUL and lose the rest of the line.
    bytes += QByteArray("000006;NUL", 10) + '\0' + "BYTE\r\n";
    bytes += "000007;ZEVEN;123456789\r\n"
             "000009;NIEUWE NAAM\r\n";
    const QString file = TestDossier::writeFile("malformed.csv", bytes);
    defineImport(FileKind::Separated, file,
                 {{.field = "kl_cod", .from = 1}, {.field = "kl_nam", .from = 2}, {.field = "kl_kort", .from = 3}});

    const ImportResult result = importRun("klpx", "STANDAARD");
    EXPECT_EQ(result.failure, "");
    EXPECT_EQ(result.read, 10);
    EXPECT_EQ(std::tie(result.added, result.updated), std::tuple(3, 2));
    // The rule behind the counts: each line read is either stored or refused, here 10 = 5 + 5.
    // Notes on repeated keys and missing fields concern stored lines and stand outside this sum.
    EXPECT_EQ(result.read, result.stored() + int(result.refused.size()));
    // A refused value is quoted in the note, but a long one is cut: 40 of the 20000 characters and
    // an ellipsis.
    EXPECT_THAT(result.refused,
                ElementsAre(ImportLineNote{2, "onleesbare tekens"}, ImportLineNote{3, "lege sleutel"},
                            ImportLineNote{6, "Naam \"" + QString(40, 'X') + "…\" is te lang: ten hoogste 30 tekens"},
                            ImportLineNote{8, "onleesbare tekens"},
                            ImportLineNote{9, "Korting % \"123456789\" is te groot: ten hoogste 99.99"}));
    EXPECT_THAT(result.repeated, ElementsAre(ImportLineNote{7, "sleutel 000001 stond al op lijn 1"}));
    EXPECT_THAT(result.incomplete, ElementsAre(ImportLineNote{1, "te weinig velden, 1 leeg bewaard"},
                                               ImportLineNote{4, "te weinig velden, 2 leeg bewaard"},
                                               ImportLineNote{7, "te weinig velden, 1 leeg bewaard"},
                                               ImportLineNote{10, "te weinig velden, 1 leeg bewaard"}));

    const auto all = customers();
    ASSERT_EQ(all.size(), 4u) << "the refused lines left nothing behind";
    EXPECT_EQ(all[0].kl_nam, "JANSSENS BIS");
    EXPECT_EQ(all[1].kl_cod, "000003");
    EXPECT_EQ(all[1].kl_nam, "") << "a field beyond the line's last is empty";
    EXPECT_EQ(std::tie(all[2].kl_nam, all[2].kl_kort), std::tuple("VIER", Decimal(5)));
    // The discount was 1 before the run and is now 0: a field that the definition reads but the
    // line lacks is stored empty. A field outside the definition would keep its value.
    EXPECT_EQ(std::tie(all[3].kl_cod, all[3].kl_nam, all[3].kl_kort), std::tuple("000009", "NIEUWE NAAM", Decimal(0)))
        << "an existing key is updated";

    const QStringList summary = result.summary("klpx").split('\n');
    EXPECT_EQ(summary.value(0), "Import klpx: 10 lijnen gelezen, 5 bewaard (3 nieuw, 2 bijgewerkt), 5 geweigerd");
    EXPECT_EQ(summary.value(1), "Lijnen met te weinig velden: 4");
    EXPECT_EQ(summary.value(2), "Lijn 2 geweigerd: onleesbare tekens");
    // A limit of 2 shows the first two notes and counts the others. There are 5 refused, 1
    // repeated and 4 incomplete, 10 in all, so 8 are referred to the log. The skipped first two
    // lines are the totals.
    EXPECT_EQ(result.summary("klpx", 2).split('\n').mid(2),
              (QStringList{"Lijn 2 geweigerd: onleesbare tekens", "Lijn 3 geweigerd: lege sleutel",
                           "… en nog 8 opmerkingen in het logboek"}));
}

TEST_F(ImportTest, ALineRefusedAfterItsNumberWasDrawnGivesTheNumberBack)
{
    const QString file = TestDossier::writeFile("in.txt", "EEN;1\r\nTWEE;123456789\r\nDRIE;3\r\n");
    defineImport(FileKind::Separated, file, {{.field = "kl_nam", .from = 1}, {.field = "kl_kort", .from = 2}});
    // TWEE draws 000002 and is then refused, because 123456789 is above the highest discount. DRIE
    // gets 000002 after all, so the numbers have no gap.
    const ImportResult result = importRun("klpx", "STANDAARD");
    EXPECT_EQ(std::tuple(result.added, result.refused.size()), std::tuple(2, size_t(1)));
    const auto all = customers();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(std::tie(all[0].kl_cod, all[1].kl_cod, all[1].kl_nam), std::tuple("000001", "000002", "DRIE"));
}

TEST_F(ImportTest, ALongFileStoresEveryLineWholeOrNotAtAllWhereverItsRefusedLinesLie)
{
    // Lines are stored many together; a refused one among them, after its number was drawn, leaves no trace.
    const std::set<int> refused{1, 40, 41, 300, 600};
    // The refused lines lie at the start, at the end, next to each other and alone in the middle,
    // so that wherever a group of lines begins or ends, some refusal is likely to test its edges.
    QString text;
    for (int line = 1; line <= 600; ++line)
        text += QString("NAAM %1;%2\r\n").arg(line).arg(refused.contains(line) ? "123456789" : "1");
    defineImport(FileKind::Separated, TestDossier::writeFile("in.txt", toWindows1252(text)),
                 {{.field = "kl_nam", .from = 1}, {.field = "kl_kort", .from = 2}});
    const ImportResult result = importRun("klpx", "STANDAARD");
    std::set<int> refusedLines;
    for (const ImportLineNote& note : result.refused)
        refusedLines.insert(note.line);
    // 600 lines less the 5 refused gives 595. The set of refused line numbers must match exactly,
    // so no neighbour may be refused along with them.
    EXPECT_EQ(std::tuple(result.added, result.updated, refusedLines), std::tuple(595, 0, refused));
    const auto all = customers();
    ASSERT_EQ(all.size(), 595u);
    int line = 0;
    for (size_t at = 0; at < all.size(); ++at) {
        while (refused.contains(++line)) {
        }
        EXPECT_EQ(std::tie(all[at].kl_cod, all[at].kl_nam),
                  std::tuple(QString::number(at + 1).rightJustified(6, u'0'), QString("NAAM %1").arg(line)));
    }
}

TEST_F(ImportTest, ALineThatNamesARecordThatDoesNotExistIsRefusedAndTheOthersGetItsName)
{
    addCustomer("000001", "JANSSENS");
    // The heading line is a line as any other: its customer "Klant" does not exist.
    const QString file = TestDossier::writeFile("voertuigen.csv", "Nummerplaat;Gewicht;Klant\r\n"
                                                                  "1-ABC-123;14500;000001\r\n"
                                                                  "1-DEF-456;12000;1\r\n"
                                                                  "1-GHI-789;9000;000077\r\n"
                                                                  "1-JKL-012;8000;\r\n");
    // Sets up the definition by hand, as defineImport works on klpx alone. The key here is the
    // number plate.
    Definition definition = loadDefinition("tarra", "STANDAARD");
    definition.imports.kind = FileKind::Separated;
    definition.imports.file = file;
    definition.imports.keyReference = "m.tar_nrplaat";
    definition.imports.lines = {
        {.field = "tar_nrplaat", .from = 1}, {.field = "tar_gewicht", .from = 2}, {.field = "tar_klt", .from = 3}};
    saveDefinition(definition);

    const ImportResult result = importRun("tarra", "STANDAARD");
    // Two of the five lines are refused, the heading and the unknown 000077. The line without a
    // customer is stored, because an empty reference points at nothing that could be missing.
    EXPECT_EQ(std::tuple(result.read, result.added), std::tuple(5, 3));
    EXPECT_THAT(result.refused, ElementsAre(ImportLineNote{1, "Klant \"Klant\" bestaat niet"},
                                            ImportLineNote{4, "Klant \"000077\" bestaat niet"}));
    const std::vector<Tarra> vehicles = Cursor(Tarra::code).all();
    ASSERT_EQ(vehicles.size(), 3u);
    // The file holds just the customer's number; the name next to it in the vehicle is copied from
    // the customer found.
    EXPECT_EQ(std::tie(vehicles[0].tar_nrplaat, vehicles[0].tar_gewicht, vehicles[0].tar_klt, vehicles[0].tar_klnam),
              std::tuple("1-ABC-123", Decimal(14500), "000001", "JANSSENS"));
    EXPECT_EQ(std::tie(vehicles[1].tar_klt, vehicles[1].tar_klnam), std::tuple("000001", "JANSSENS"))
        << "a number is sought as the key input seeks it, with zeros in front";
    EXPECT_EQ(std::tie(vehicles[2].tar_klt, vehicles[2].tar_klnam), std::tuple("", "")) << "no customer is none";
    EXPECT_EQ(result.summary("tarra").split('\n').value(1), "Lijn 1 geweigerd: Klant \"Klant\" bestaat niet");
}

TEST_F(ImportTest, ACustomerOfAFirmThatDoesNotExistIsRefused)
{
    Firma second;
    second.fi_code = "000002";
    second.fi_naam = "TWEEDE";
    insert(second);
    // The second firm is inserted before the first, so the order of insertion differs from the
    // order of the codes.
    Firma first = second;
    first.fi_code = "000001";
    insert(first);
    QByteArray lines;
    for (int i = 1; i <= 200; ++i)
        lines += QByteArray::number(i) + ";KLANT;" + QByteArray::number(i % 2 + 1) + "\r\n";
    lines += "201;NEGEN;9\r\n202;GEEN;0\r\n203;GEEN;\r\n204;TE GROOT;12345678\r\n";
    const QString file = TestDossier::writeFile("klanten.csv", lines);
    defineImport(FileKind::Separated, file,
                 {{.field = "kl_cod", .from = 1}, {.field = "kl_nam", .from = 2}, {.field = "kl_firma", .from = 3}});

    const ImportResult result = importRun("klpx", "STANDAARD");
    // The 200 lines plus 202 and 203 are stored: both 0 and an empty value mean that the customer
    // has no firm.
    EXPECT_EQ(std::tuple(result.read, result.added), std::tuple(204, 202));
    EXPECT_THAT(result.refused, ElementsAre(ImportLineNote{201, "Firma \"9\" bestaat niet"},
                                            ImportLineNote{204, "Firma \"12345678\" is te groot: ten hoogste 999999"}));
    EXPECT_EQ(result.summary("Klanten").section('\n', 0, 0),
              "Import Klanten: 204 lijnen gelezen, 202 bewaard (202 nieuw, 0 bijgewerkt), 2 geweigerd");
    const auto firmOf = [](const QString& code) { return find(Klpx::code, code).value_or(Klpx()).kl_firma; };
    EXPECT_EQ(std::tuple(firmOf("1"), firmOf("2"), firmOf("202"), firmOf("203")), std::tuple(2, 1, 0, 0));
    EXPECT_FALSE(find(Klpx::code, "201"));

    appl.taal = "F";
    // A second run over the same file, now updating what the first stored. The same two lines are
    // refused, so the French texts can be compared by their place.
    const QStringList french = importRun("klpx", "STANDAARD").summary("Clients").split('\n');
    // French has a blank before the colon, so the part cut off in front of it ends in one.
    EXPECT_EQ(french.value(0).section(u':', 0, 0), "Importation Clients ");
    EXPECT_EQ(french.value(1), "Ligne 201 refusée : Firme « 9 » n'existe pas");
    EXPECT_EQ(french.value(2), "Ligne 204 refusée : Firme : « 12345678 » dépasse le maximum de 999999");
    appl.taal = "N";
}

TEST_F(ImportTest, AWeighingsProductIsSoughtAmongTheProductsOfItsKind)
{
    // Takes a row of any of the three product tables by value and fills its first two fields by
    // position. This relies on each table having its code first and its name second.
    const auto product = [](auto row, const QString& code, const QString& name) {
        row.set(row.table().fields()[0], code);
        row.set(row.table().fields()[1], name);
        insert(row);
    };
    product(Praanv(), "GRIND", "GRIND AANVOER");
    product(Prafvoer(), "ZAND", "ZAND AFVOER");
    product(Produkt(), "WATER", "WATER");
    // A weighing that already has a kind but no product yet, for the second import, whose file
    // does not tell the kind.
    Weeg outgoing;
    outgoing.wg_code = "00000009";
    outgoing.wg_soort = Soort::Afvoer;
    insert(outgoing);
    const auto importWeighings = [](const QByteArray& lines, bool readsKind) {
        Definition definition = loadDefinition("weeg", "STANDAARD");
        definition.imports.kind = FileKind::Separated;
        definition.imports.file = TestDossier::writeFile("wegingen.csv", lines);
        definition.imports.keyReference = "m.wg_code";
        // Replaces the lines of the previous call, so the kind read in the first import does not
        // linger in the second.
        definition.imports.lines = {{.field = "wg_code", .from = 1}, {.field = "wg_prod", .from = 2}};
        if (readsKind)
            definition.imports.lines.push_back({.field = "wg_soort", .from = 3});
        saveDefinition(definition);
        return importRun("weeg", "STANDAARD").refused;
    };
    // Code; product; kind.
    EXPECT_THAT(importWeighings("00000001;GRIND;1\r\n"
                                "00000002;GRIND;2\r\n"
                                "00000003;WATER;3\r\n"
                                "00000004;ZAND;4\r\n"
                                "00000005;zand;2\r\n"
                                "00000006;;1\r\n",
                                true),
                ElementsAre(ImportLineNote{2, "Produkt \"GRIND\" bestaat niet"},
                            ImportLineNote{4, "Produkt \"ZAND\" bestaat niet"}));
    // Without the kind in the file, a weighing's own kind says where its product is; a new one has none.
    EXPECT_THAT(importWeighings("00000009;ZAND\r\n"
                                "00000010;WATER\r\n"
                                "00000001;ZAND\r\n",
                                false),
                ElementsAre(ImportLineNote{3, "Produkt \"ZAND\" bestaat niet"}));
    // Gathers kind, product code and product name of each weighing. The lower-case zand was stored
    // as ZAND with its name. Weighing 00000001 still has GRIND: its kind 1 is stored, ZAND is no
    // product of that kind, and the refused line changed nothing. The new 00000010 has kind 0 and
    // found WATER among the products of the third table.
    QStringList stored;
    for (const Weeg& wg : Cursor(Weeg::code))
        stored << QString("%1 %2 %3 %4").arg(wg.wg_code).arg(wg.wg_soort).arg(wg.wg_prod, wg.wg_prnam).trimmed();
    EXPECT_EQ(stored,
              (QStringList{"00000001 1 GRIND GRIND AANVOER", "00000003 3 WATER WATER", "00000005 2 ZAND ZAND AFVOER",
                           "00000006 1", "00000009 2 ZAND ZAND AFVOER", "00000010 0 WATER WATER"}));
}

TEST_F(ImportTest, ACustomerNamesHisPostalAddressAndDiscountSetAmongWhatTheRunStores)
{
    addCustomer("000010", "BESTAAND");
    Klant_korting set;
    set.kk_code = "K10";
    insert(set);
    // Code; name; postal address; discount set. A postal address may be a customer of a later line, of the same line
    // or of a line that names this one; a line whose customer is refused, or that names none, is refused with it.
    const QString file = TestDossier::writeFile("klanten.csv", "000001;EEN;000003;K10\r\n"
                                                               "000002;TWEE;000009;\r\n"
                                                               "000003;DRIE;000001;\r\n"
                                                               "000004;VIER;000005;\r\n"
                                                               "000005;VIJF;;ZZZ\r\n"
                                                               "000006;ZES;000006;\r\n"
                                                               "000007;ZEVEN;000001;k10\r\n"
                                                               "000001;EEN BIS;000003;\r\n"
                                                               "000011;ELF;000010;\r\n"
                                                               "000012;TWAALF;;\r\n");
    // Both the postal address and the discount set refer to other records. The address refers to
    // the same table that is being filled, so whether it exists cannot be decided from the table
    // alone when the line is read.
    defineImport(FileKind::Separated, file,
                 {{.field = "kl_cod", .from = 1},
                  {.field = "kl_nam", .from = 2},
                  {.field = "kl_postadres", .from = 3},
                  {.field = "kl_korting", .from = 4}});

    const ImportResult result = importRun("klpx", "STANDAARD");
    EXPECT_EQ(std::tuple(result.read, result.added, result.updated), std::tuple(10, 6, 1));
    EXPECT_THAT(result.refused, ElementsAre(ImportLineNote{2, "Postadres \"000009\" bestaat niet"},
                                            ImportLineNote{4, "Postadres \"000005\" bestaat niet"},
                                            ImportLineNote{5, "Kortingscode \"ZZZ\" bestaat niet"}));
    EXPECT_THAT(result.repeated, ElementsAre(ImportLineNote{8, "sleutel 000001 stond al op lijn 1"}));
    QStringList stored;
    for (const Klpx& kl : customers())
        stored << QString("%1 %2 %3 %4").arg(kl.kl_cod, kl.kl_nam, kl.kl_postadres, kl.kl_korting).trimmed();
    EXPECT_EQ(stored,
              (QStringList{"000001 EEN BIS 000003", "000003 DRIE 000001", "000006 ZES 000006",
                           "000007 ZEVEN 000001 K10", "000010 BESTAAND", "000011 ELF 000010", "000012 TWAALF"}));

    appl.taal = "F";
    const QStringList french = importRun("klpx", "STANDAARD").summary("Clients").split('\n');
    EXPECT_EQ(french.value(1), "Ligne 2 refusée : Adresse postale « 000009 » n'existe pas");
    EXPECT_EQ(french.value(3), "Ligne 5 refusée : Code de remise « ZZZ » n'existe pas");
    appl.taal = "N";
}

/// An import of badge cards, on either engine: a refused line says which value and why, in the user's language.
struct BadgeImportTest : BothEnginesTest {};

TEST_P(BadgeImportTest, ALineIsRefusedInTheUsersWordsWhenItsValueIsTakenOrTooLong)
{
    const QString file = TestDossier::writeFile("badges.csv", "000001;123456;1-AAA-001\r\n"
                                                              "000002;123456;1-BBB-002\r\n"
                                                              "000003;1234567;1-CCC-003\r\n"
                                                              "0000004;000444;1-DDD-004\r\n"
                                                              "000005;000555;1-EEE-005-TOT-LANG-XYZ\r\n"
                                                              "000006;000666;1-FFF-006\r\n");
    Definition definition = loadDefinition("badges", "STANDAARD");
    definition.imports.kind = FileKind::Separated;
    definition.imports.file = file;
    definition.imports.keyReference = "m.bd_code";
    definition.imports.lines = {
        {.field = "bd_code", .from = 1}, {.field = "bd_badgenr", .from = 2}, {.field = "bd_nrplaat", .from = 3}};
    saveDefinition(definition);

    const ImportResult result = importRun("badges", "STANDAARD");
    EXPECT_EQ(std::tuple(result.read, result.added), std::tuple(6, 2));
    // The expected texts are the same for both engines, so they cannot be the message of a
    // particular database.
    EXPECT_THAT(
        result.refused,
        ElementsAre(ImportLineNote{2, "Badge \"123456\" bestaat al"},
                    ImportLineNote{3, "Badge \"1234567\" is te lang: ten hoogste 6 tekens"},
                    ImportLineNote{4, "Code \"0000004\" is te lang: ten hoogste 6 tekens"},
                    ImportLineNote{5, "Nummerplaat \"1-EEE-005-TOT-LANG-XYZ\" is te lang: ten hoogste 20 tekens"}));
    QStringList stored;
    for (const Badges& card : Cursor(Badges::code))
        stored << card.bd_code + ' ' + card.bd_badgenr + ' ' + card.bd_nrplaat;
    EXPECT_EQ(stored, (QStringList{"000001 123456 1-AAA-001", "000006 000666 1-FFF-006"}));

    appl.taal = "F";
    const QStringList french = importRun("badges", "STANDAARD").summary("badges").split('\n');
    EXPECT_EQ(french.value(1), "Ligne 2 refusée : Badge « 123456 » existe déjà");
    EXPECT_EQ(french.value(2), "Ligne 3 refusée : Badge : « 1234567 » dépasse 6 caractères");
    appl.taal = "N";
}

ON_BOTH_ENGINES(BadgeImportTest);

// Tests of exportRecord, which writes a single record at a time, by way of the table weeg and the
// definition WEEG2.
struct RecordExportTest : ExchangeTest {
    // Inserts the weighing and returns it, so that the record handed to exportRecord is also in
    // the table, where its mark will be set.
    Weeg weighing(const QString& code, Decimal net, const QString& plate)
    {
        Weeg wg;
        wg.wg_code = code;
        wg.wg_netto = net;
        wg.wg_nrplaat = plate;
        wg.wg_type = 2;
        insert(wg);
        return wg;
    }

    // Stores WEEG2 with a file name that depends on the number plate, so records with different
    // plates go to different files. With append a line is added to the file, without it the file
    // holds the last record alone.
    void define(FileKind kind, bool append, const QString& filter = {})
    {
        Definition definition = loadDefinition("weeg", "WEEG2");
        definition.exports.kind = kind;
        definition.exports.append = append;
        definition.exports.filter = filter;
        definition.exports.file = out("Export/weeg [trim(wg_nrplaat)].txt");
        definition.exports.afterExport = "weeg.wg_transfer = true";
        // The fixed kind needs column positions. The other form has an empty line in the middle,
        // which shows up as a blank between two separators.
        definition.exports.lines =
            kind == FileKind::Fixed
                ? std::vector<ExportLine>{{.expression = "wg_code", .from = 1, .to = 8},
                                          {.expression = "wg_netto", .from = 9, .to = 16}}
                : std::vector<ExportLine>{{.expression = "wg_code"}, {}, {.expression = "wg_netto"}};
        saveDefinition(definition);
    }
};

TEST_F(RecordExportTest, EachSavedRecordAddsItsLineAndIsMarked)
{
    define(FileKind::Fixed, true);
    // The slashes of the plate are left out of the file name and the dots stay: 1ABC/../X becomes
    // 1ABC..X. The code fills columns 1 to 8 and the weight stands to the right in 9 to 16.
    EXPECT_TRUE(exportRecord(weighing("W1", 12000, "1ABC/../X"), "weeg2"));
    EXPECT_TRUE(exportRecord(weighing("W2", 800, "1ABC/../X"), "WEEG2"));
    // A value in the name names a file in the folder, never another folder.
    EXPECT_EQ(fromWindows1252(readFile(out("Export/weeg 1ABC..X.txt"))), "W1         12000\r\nW2           800\r\n");
    // The marks follow in a batch, and before any run over the table.
    applyExportMarks();
    EXPECT_TRUE(Cursor(Weeg::code).firstRecord()->wg_transfer);

    define(FileKind::Separated, false);
    EXPECT_TRUE(exportRecord(weighing("W3", 5, "P"), "WEEG2"));
    // A line written for one record ends with a separator after its last value, unlike the lines
    // that exportfile writes over a whole table.
    EXPECT_EQ(fromWindows1252(readFile(out("Export/weeg P.txt"))), "W3; ;5;\r\n");
    // There is no definition WEEG1, and that counts as a failure.
    EXPECT_FALSE(exportRecord(weighing("W4", 5, "P"), "WEEG1"));
}

TEST_F(RecordExportTest, ASeparatedLineCutsComputedNumbersAndKeepsEachRecordOnOneLine)
{
    Definition definition = loadDefinition("weeg", "WEEG2");
    definition.exports.kind = FileKind::Separated;
    definition.exports.append = true;
    definition.exports.file = out("Export/weeg.txt");
    definition.exports.afterExport = "weeg.wg_transfer = true";
    // An expression that is no field is written with 4 decimals and cut to 12 characters.
    definition.exports.lines = {{.expression = "wg_nrplaat"},
                                {.expression = "wg_netto / 3"},
                                {.expression = "wg_netto * 100000000"},
                                {.expression = "wg_transfer"},
                                {}};
    saveDefinition(definition);
    EXPECT_TRUE(exportRecord(weighing("W1", 5, " A\r\nB "), "WEEG2"));
    // The line break inside the plate becomes two blanks and the blanks around it go. 5 / 3 gives
    // 1.6667; 5 * 100000000 would be 500000000.0000, which is 14 characters and is cut to 12. The
    // transfer mark still reads N, since the after-export command has its effect later than the
    // writing.
    EXPECT_EQ(fromWindows1252(readFile(out("Export/weeg.txt"))), "A  B;1.6667;500000000.00;N; ;\r\n");
}

TEST_F(RecordExportTest, ALinesBytesAreItsTextInWindows1252WhateverTheSeparatorAndTheCharacters)
{
    // A euro sign and letters of the code page, one that it lacks, a pair of surrogates, line breaks, blanks around.
    const QStringList plates = {"1-ABC-123", "€ é Ÿ", "ł\U0001F69A x", "A\r\nB", " \nA\rB\t ", ""};
    // Two kinds, four separators, six plates and two dates give 96 lines. For each, the bytes of
    // encodedLine must equal the encoding of the text that line returns, so a change to one of the
    // two has to be made in the other as well.
    for (const FileKind kind : {FileKind::Separated, FileKind::Fixed}) {
        for (const QString& separator : QStringList{";", "", "€|", "C"}) {
            SCOPED_TRACE(QString("kind %1, separator \"%2\"").arg(int(kind)).arg(separator).toStdString());
            // Built in memory and handed to the LineBuilder directly, without being saved.
            ExportDefinition definition;
            definition.kind = kind;
            definition.separator = separator;
            // A later line takes the place of an earlier one; a line without expression and a place that no line
            // fills; values that are computed, one longer than most lines.
            definition.lines = {{.expression = "wg_nrplaat", .from = 1, .to = 6},
                                {.expression = "wg_netto", .from = 3, .to = 12},
                                {.expression = "wg_datum", .from = 5, .to = 14},
                                {.expression = "wg_transfer", .from = 15, .to = 15},
                                {.expression = "wg_bruto", .from = 5, .to = 6},
                                {.from = 16, .to = 17},
                                {.expression = "wg_netto / 3", .from = 19, .to = 30},
                                {.expression = "' ' + wg_nrplaat", .from = 20, .to = 31},
                                {.expression = "wg_netto > 1000", .from = 21, .to = 21},
                                {.expression = "replicate('é', 1100) + wg_nrplaat", .from = 22, .to = 23}};
            // One builder serves all the records of a combination, so anything left over from a
            // long or odd record would show in the next one.
            const LineBuilder builder(Weeg::staticTable(), definition, LineDialect::OneRecord);
            for (const QString& plate : plates) {
                // The second date is empty, to cover a date field without a value.
                for (const Date date : {Date(2026, 3, 1), Date()}) {
                    Weeg wg;
                    wg.wg_nrplaat = plate;
                    wg.wg_netto = 1250_d;
                    wg.wg_datum = date;
                    EXPECT_EQ(builder.encodedLine(wg), toWindows1252(builder.line(wg) + "\r\n"));
                }
            }
        }
    }
    define(FileKind::Separated, true);
    EXPECT_TRUE(exportRecord(weighing("€ é", 5, "P"), "WEEG2"));
    // Compares the bytes themselves, without decoding: in Windows-1252 the euro sign is 0x80 and é
    // is 0xE9. This takes the text through exportRecord and not just through the builder.
    EXPECT_EQ(readFile(out("Export/weeg P.txt")), "\x80 \xE9; ;5;\r\n");
}

TEST_F(RecordExportTest, ACommandThatComputesIsWrittenOnceTheWorkerHasAnswered)
{
    define(FileKind::Separated, false);
    Definition definition = loadDefinition("weeg", "WEEG2");
    // The value depends on the record, so it has to be computed in the script worker, unlike the
    // fixed value that define sets.
    definition.exports.afterExport = "weeg.wg_info1 = 'NA ' .. weeg.wg_code";
    saveDefinition(definition);
    EXPECT_TRUE(exportRecord(weighing("W1", 500, "P"), "WEEG2"));
    // The file is complete as soon as exportRecord returns; the field that the command fills may
    // follow later.
    EXPECT_EQ(fromWindows1252(readFile(out("Export/weeg P.txt"))), "W1; ;500;\r\n");
    const QDeadlineTimer patience(std::chrono::seconds(10));
    // The answer comes in through the event loop, so the test has to let events be processed while
    // it waits. After ten seconds it stops waiting, and the comparison below then fails instead of
    // the test hanging.
    while (Cursor(Weeg::code).firstRecord()->wg_info1.isEmpty() && !patience.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(Cursor(Weeg::code).firstRecord()->wg_info1, "NA W1");
}

TEST_F(RecordExportTest, AFilteredOutRecordLeavesTheFileAndALockedOneFails)
{
    define(FileKind::Separated, false, "wg_netto > 100");
    EXPECT_TRUE(exportRecord(weighing("W1", 500, "P"), "WEEG2"));
    // A record that the filter rejects counts as done, so the result is true. The file keeps W1
    // although append is off: it is not replaced by an empty one.
    EXPECT_TRUE(exportRecord(weighing("W2", 50, "P"), "WEEG2"));
    EXPECT_EQ(fromWindows1252(readFile(out("Export/weeg P.txt"))), "W1; ;500;\r\n");

    const Weeg locked = weighing("W3", 700, "P");
    const Lock held(locked);
    // A locked record does give false, and the file again stays as it was. A caller can so tell
    // "nothing to write" from "could not write".
    EXPECT_FALSE(exportRecord(locked, "WEEG2"));
    EXPECT_EQ(fromWindows1252(readFile(out("Export/weeg P.txt"))), "W1; ;500;\r\n");
}

TEST_F(RecordExportTest, ATableFileASheetOrXmlHoldsTheNewestRecord)
{
    Definition definition = loadDefinition("weeg", "WEEG2");
    definition.exports.file = out("Export/weeg [trim(wg_nrplaat)].txt");
    // Append is on, yet the table file below has one row, W2: these kinds are written anew for
    // each record.
    definition.exports.append = true;
    definition.exports.afterExport = "weeg.wg_transfer = true";
    definition.exports.lines = {
        {.description = "CODE", .expression = "wg_code", .columnType = "C", .width = 8},
        {.description = "NETTO", .expression = "wg_netto", .columnType = "N", .width = 8, .decimals = 0}};
    definition.exports.kind = FileKind::Table;
    saveDefinition(definition);
    EXPECT_TRUE(exportRecord(weighing("W1", 12000, "P"), "WEEG2"));
    EXPECT_TRUE(exportRecord(weighing("W2", 800, "P"), "WEEG2"));
    const DbfTable table = readDbf(out("Export/weeg P.dbf"));
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.value(0, "code"), Value("W2"));
    EXPECT_EQ(table.value(0, "netto").number(), 800_d);
    EXPECT_TRUE(Cursor(Weeg::code).lastRecord()->wg_transfer);

    definition.exports.kind = FileKind::Spreadsheet;
    saveDefinition(definition);
    EXPECT_TRUE(exportRecord(weighing("W3", 5, "P"), "WEEG2"));
    // Looks at the opening bytes alone; the cells are not compared here.
    EXPECT_TRUE(readFile(out("Export/weeg P.xls")).startsWith("\xD0\xCF\x11\xE0"));

    definition.exports.kind = FileKind::Xml;
    definition.exports.xmlHeader = "<weegingen>@XMLDetail@</weegingen>";
    definition.exports.xmlDetail = "<weging code=\"@CODE@\">@NETTO@</weging>";
    saveDefinition(definition);
    EXPECT_TRUE(exportRecord(weighing("W<4>", 7, "P"), "WEEG2"));
    // Reads the file with an XML parser instead of comparing text. It fails on a "<" that was not
    // escaped in the attribute, and gives back W<4> as it was when the escaping is right.
    QXmlStreamReader xml(readFile(out("Export/weeg P.XML")));
    QStringList read;
    // The first element found is the root, whose name does not match; the next call goes on to the
    // element inside it. The loop also ends on malformed XML, hence the check for an error after
    // it.
    while (xml.readNextStartElement())
        if (xml.name() == u"weging")
            read << xml.attributes().value("code").toString() + "=" + xml.readElementText();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(read, QStringList{"W<4>=7"});

    // A sheet needs the type and width of each column: without them nothing is written.
    definition.exports.kind = FileKind::Spreadsheet;
    // A width of 0 leaves the second column undescribed, which is enough to refuse the whole
    // sheet.
    definition.exports.lines[1].width = 0;
    saveDefinition(definition);
    // The sheet written for W3 is removed first, or its presence would hide whether this export
    // wrote one.
    QFile::remove(out("Export/weeg P.xls"));
    EXPECT_FALSE(exportRecord(weighing("W5", 9, "P"), "WEEG2"));
    EXPECT_FALSE(QFileInfo::exists(out("Export/weeg P.xls")));
}

} // namespace
} // namespace quendral
