/*
 * Writes table files and workbooks and reads them back, both with the program's own readers and
 * with outside ones: Shapelib for the table, an office program for the workbook. writeTable()
 * supplies the table for two of the tests. Damaged input and rows that do not fit must raise a
 * FileError.
 */
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/io/formats/dbf.h"
#include "platform/io/formats/spreadsheet.h"
#include "support/io/office_reader.h"

#include <shapefil.h>

namespace quendral {
namespace {

using namespace testing;

struct FormatsTest : Test {
    QString writeTable()
    {
        // Names in the file have at most ten characters. The first would be cut to WG_TRANSPO,
        // which the second already bears, so it becomes WG_TRANSP2.
        DbfWriter writer(folder.filePath("expwg.dbf"), {{"wg_transport_naam", FieldType::Text, 8},
                                                        {"wg_transpo", FieldType::Decimal, 8, 2},
                                                        {"foto", FieldType::Blob},
                                                        {"dag", FieldType::Date},
                                                        {"ok", FieldType::Logical},
                                                        {"nota", FieldType::Memo}});
        writer.addRow({"Société Lefèvre", -12.5_d, QByteArray("x"), Date(2026, 3, 1), true, longNote});
        writer.addRow({"", 0, {}, Date(), false, "kort"});
        // With two decimals this number takes nine characters where the field has eight. The
        // refused row must leave no trace: the file counts two records.
        EXPECT_THROW(writer.addRow({"", 123'456, {}, Date(), false, ""}), FileError);
        // Nothing may appear in the folder before finish(), so an abandoned export leaves no
        // half-written file.
        EXPECT_THAT(filesIn(folder.path()), IsEmpty());
        writer.finish();
        return folder.filePath("expwg.dbf");
    }

    QTemporaryDir folder;
    // Longer than one 512-byte block of a memo file, so that reading must go on into the next.
    const QString longNote = QString(600, 'n');
};

TEST_F(FormatsTest, ATableFileIsReadByShapelibAndByUs)
{
    const QString path = writeTable();
    const std::unique_ptr<DBFInfo, decltype(&DBFClose)> file(DBFOpen(qPrintable(path), "rb"), DBFClose);
    ASSERT_TRUE(file);
    EXPECT_EQ(DBFGetRecordCount(file.get()), 2);
    // Shapelib returns a pointer into a buffer that it reuses, so each result is compared before
    // the next read.
    const auto read = [&](const char* name) {
        return DBFReadStringAttribute(file.get(), 0, DBFGetFieldIndex(file.get(), name));
    };
    // The name is cut to the field's eight characters, and each `é` is a single byte, not UTF-8.
    EXPECT_STREQ(read("WG_TRANSP2"), "Soci\xE9t\xE9");
    EXPECT_STREQ(read("WG_TRANSPO"), "-12.50");
    EXPECT_STREQ(read("DAG"), "20260301");
    // The table holds the number of the memo's first block; the text itself is in the .dbt file.
    EXPECT_STREQ(read("NOTA"), "1");

    const DbfTable table = readDbf(path);
    EXPECT_THAT(table.rows, ElementsAre(ElementsAre("Société", -12.5_d, Date(2026, 3, 1), true, longNote),
                                        ElementsAre("", 0, Date(), false, "kort")));
}

TEST_F(FormatsTest, ADamagedTableFileIsRefusedAndADeletedRowSkipped)
{
    QByteArray table = readFile(writeTable());
    const QByteArray memos = readFile(folder.filePath("expwg.dbt"));
    // Tries each shorter length except the one that lacks just the last byte.
    for (qsizetype size = 0; size < table.size() - 1; ++size)
        EXPECT_THROW(parseDbf(table.left(size), memos, "cut"), FileError) << size;
    EXPECT_THROW(parseDbf(table, {}, "no memos"), FileError);
    // The byte before a record's first field is its deletion flag: a blank for a live row, an
    // asterisk for a deleted one. With the first row skipped, row 0 is the second one written.
    table[table.indexOf(" Soci")] = '*';
    EXPECT_EQ(parseDbf(table, memos, "deleted").value(0, "NOTA"), "kort");
}

TEST_F(FormatsTest, AnOlderWorkbookLosesNoRowAndRunsNoText)
{
    const QString path = folder.filePath("lijst.xls");
    SpreadsheetWriter writer(path);
    // The name holds characters that a sheet name may not contain and exceeds the limit of 31, yet
    // it must be accepted.
    writer.addSheet("Van 1/3 [tot] 31/3, met een veel te lange naam");
    writer.addRow({{"=1+1"}, {1.25_d}, {true}});
    // An .xls sheet ends at row 65,536 and column 256. The rows beyond must still turn up in the
    // file, while a row of 257 cells is refused.
    for (int row = 2; row <= 65'540; ++row)
        writer.addRow({{row}});
    EXPECT_THROW(writer.addRow(std::vector<SheetCell>(257)), FileError);
    writer.finish();

    const QString sheets = readTextFile(convertedByOffice(path, "fods"));
    EXPECT_TRUE(sheets.contains(R"(office:value="65540")"));
    EXPECT_TRUE(sheets.contains("<text:p>=1+1</text:p>"));
}

} // namespace
} // namespace quendral
