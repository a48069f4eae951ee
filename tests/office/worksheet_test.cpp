/*
 * Builds small worksheets through tmqexcel and checks the XML inside the resulting file.
 * PriceSheet supplies the cells, excel_create makes the workbook and hands its path to
 * officeDesktop.openFile, and the fixture's replacement for that hook unpacks it into parts, keyed
 * by path in the archive.
 */
#include "office/documents/mail_merge.h"
#include "office/documents/worksheet.h"
#include "platform/base/files.h"
#include "platform/io/formats/zip_archive.h"
#include "support/lib/dossier_test.h"

#include <gmock/gmock.h>

namespace quendral {
namespace {

using testing::HasSubstr;
using testing::Not;

class PriceSheet final : public tmqexcel {
    void excel_detail() override
    {
        // Row 2 leaves the first row free for the titles.
        cell(2, 1, "Zand");
        cell(2, 2, Decimal(125));
    }
};

struct WorksheetTest : DossierTest {
    WorksheetTest()
    {
        officeDesktop.openFile = [this](const QString& path) {
            for (const ArchiveFile& file : readZip(readFile(path)))
                parts[file.path] = QString::fromUtf8(file.content);
            return true;
        };
    }
    // The hook holds this fixture's address and officeDesktop outlives it, so it must be reset
    // before the next test.
    ~WorksheetTest() override { officeDesktop = OfficeDesktop(); }

    std::map<QString, QString> parts;
};

TEST_F(WorksheetTest, TheTitlesAreBoldInTheirRowAndTheWidthsGoToTheFirstColumns)
{
    PriceSheet sheet;
    sheet.kolom_titels = "Product,Prijs,Eenheid,";
    sheet.kolom_titels_rij_nr = 1;
    // Two widths for four title cells: they go to columns A and B, and 30 is written as
    // 30.7109375.
    sheet.kolom_breedtes = "30,12";
    sheet.page_orientation = 2;
    sheet.xlsheet_name = "Prijzen";
    ASSERT_TRUE(sheet.excel_create());
    const std::string cells = parts["xl/worksheets/sheet1.xml"].toStdString();
    EXPECT_THAT(cells, HasSubstr(R"(<c r="A1" s="2" t="s">)"));
    EXPECT_THAT(cells, HasSubstr(R"(<c r="C1" s="2" t="s">)"));
    EXPECT_THAT(cells, HasSubstr(R"(<c r="D1" s="2"/>)")) << "a comma at the end gives an empty title";
    EXPECT_THAT(cells, HasSubstr(R"(<col min="1" max="1" width="30.7109375")"));
    EXPECT_THAT(cells, HasSubstr(R"(<col min="2" max="2" width="12.7109375")"));
    EXPECT_THAT(cells, HasSubstr(R"(orientation="landscape")"));
    // A number stands in the cell itself, whereas titles are marked t="s" and have their text in
    // sharedStrings.xml.
    EXPECT_THAT(cells, HasSubstr(R"(<c r="B2" s="1"><v>125</v></c>)"));
    EXPECT_THAT(parts["xl/sharedStrings.xml"].toStdString(), HasSubstr("<t>Eenheid</t>"));
    EXPECT_THAT(parts["xl/styles.xml"].toStdString(), HasSubstr(R"(<name val="VERDANA"/>)"));
    EXPECT_THAT(parts["xl/workbook.xml"].toStdString(), HasSubstr(R"(name="Prijzen")"));
}

TEST_F(WorksheetTest, WithoutTitlesThereIsNoTitleRow)
{
    PriceSheet sheet;
    ASSERT_TRUE(sheet.excel_create());
    EXPECT_THAT(parts["xl/worksheets/sheet1.xml"].toStdString(), Not(HasSubstr(R"(r="A1")")));
}

} // namespace
} // namespace quendral
