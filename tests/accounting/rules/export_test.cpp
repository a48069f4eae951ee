/*
 * Exports the documents of one month to a text file for another bookkeeping program, together with
 * a file of customers, and marks the documents that it took. A test sets up documents with the
 * fixture, runs exportToAccounting with a choice of folder, period, journals and firm, and
 * compares the written fields and the marks. The mark keeps a document out of later exports, and
 * an existing file stops a run, so tests that export twice have to reckon with both.
 */
#include "accounting/rules/accounting_export.h"
#include "lib/appl/appl.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "schema/f_dfpx.h"
#include "schema/f_hfpx.h"
#include "schema/klpx.h"
#include "support/accounting/book_fixture.h"

#include <QDir>
#include <QFile>

namespace quendral {
namespace {

struct ExportTest : BookFixture {
    ExportTest()
    {
        ms_prtdechoofd = ms_prtdechoofd2 = 2;
        QDir(programFolder()).mkpath("EXPORT");
        // Account 700000 has a description and 702000 has none, so the export shows both a filled
        // and an empty name.
        addRow("rkpx", {{"rk_cod", "700000"}, {"rk_oms", "VERKOPEN"}});
    }

    // Period 2603 is March 2026. The two journals come back as the third field of the rows, 1 for
    // invoices and 2 for credit notes.
    ExportChoice choice{.folder = "export", .period = "2603", .invoiceJournal = "1", .creditNoteJournal = "2"};

    QString fileText(const QString& path) const { return fromWindows1252(readFile(path)); }
};

/// The fields of a line, without the tab that ends the last one.
QStringList fieldsOf(const QString& line)
{
    // Takes off the line end and splits at the tabs. A line closes with a tab, so the split leaves
    // an empty piece at the end, which is dropped. Without that closing tab a real field would be
    // lost. Field n of the layout is at index n - 1.
    QStringList fields = line.chopped(2).split('\t');
    fields.removeLast();
    return fields;
}

TEST_F(ExportTest, ACustomersVatNumberIsWrittenAsItsCountryKeepsIt)
{
    struct Case {
        const char* country;
        const char* number;
        const char* field16;
        const char* field33;
        const char* field49;
    };
    // A Belgian number of nine digits gets its leading zero and its dots, and one already written
    // that way stays the same. Another country's number is kept as typed behind the country code,
    // and field 49 is then empty. Field 33 is 1 with a number and 2 without.
    const Case cases[] = {
        {"BE", "123456789", "BE 0123.456.789", "1", "0123.456.789"},
        {"BE", "0123.456.789", "BE 0123.456.789", "1", "0123.456.789"},
        {"NL", "NL123B01", "NL NL123B01", "1", ""},
        {"BE", "", "", "2", ""},
    };
    for (const Case& c : cases) {
        const Klpx customer = recordOf<Klpx>({{"kl_cod", "000007"},
                                              {"kl_opv", "JANSSENS EN ZONEN"},
                                              {"kl_nam", "Janssens\ten zonen"},
                                              {"kl_eeg", c.country},
                                              {"kl_nbtw", c.number}});
        const QString line = customerLine(customer);
        // Checked before splitting, because fieldsOf relies on this ending.
        ASSERT_TRUE(line.endsWith("\t\r\n"));
        const QStringList fields = fieldsOf(line);
        // Has to stop the test on a shorter line, as the checks below read up to index 48.
        ASSERT_EQ(fields.size(), 49) << c.number;
        EXPECT_EQ(fields[15], c.field16) << c.number;
        EXPECT_EQ(fields[32], c.field33) << c.number;
        EXPECT_EQ(fields[48], c.field49) << c.number;
        EXPECT_EQ(fields[2], "JANSSENS EN") << "twelve characters of the search name, trimmed";
        EXPECT_EQ(fields[4], "Janssens en zonen") << "a tab in a text is a blank";
    }
}

TEST_F(ExportTest, TheMonthsPrintedDocumentsAreWrittenRowByRowAndMarked)
{
    ms_btwber = true; // the VAT is on what is left after the cash discount
    // The cash discount of 2 % turns 1,000 into 980 and, for the second row, 100 into 98. The
    // header carries it, so it holds for both rows.
    document("F", "00000007", 1000, "3", {{"hf_kkon", 2}, {"hf_oms", "Zand maart"}});
    addRow("f_dfpx", {{"df_doc", "F"},
                      {"df_nr", "00000007"},
                      {"df_rnr", "000020"},
                      {"df_det", "000040"},
                      {"df_aant", 2},
                      {"df_vkp", 50},
                      {"df_btw", "1"},
                      {"df_imp", "702000"}});
    document("K", "00000002", 100);
    document("F", "00000008", 0); // all its rows are zero
    // Documents 9 and 10 each miss one condition, the month or the printing, so each shows that
    // its condition alone keeps a document out.
    document("F", "00000009", 500, "3", {{"hf_dat", Date(2026, 4, 1)}});
    document("F", "00000010", 500, "3", {{"hf_afd", ""}});

    const ExportOutcome outcome = exportToAccounting(choice);
    ASSERT_TRUE(outcome.written) << outcome.message.toStdString();
    // Invoice 7, credit note 2 and invoice 8. The last counts although it has no row in the file.
    EXPECT_EQ(outcome.marked, 3);
    EXPECT_EQ(outcome.message, "Facturen overgeboekt : 3");
    const QString invoices = invoicesFileName(choice);
    // 1,000 at 21 % and 100 at 6 %, each less 2 % before the VAT: 205.80 + 5.88.
    const QString expected = "1\t000001\t1\t7\t10/03/26\t2603\t\t10/03/"
                             "26\tEUR\t\t1311.68\t1311.68\t1100\t211.68\t0\t0\t0\t\t0\t0\t0\t98\t0\t980"
                             "\t0\tZand maart\t700000\t\t1000\t980\t21\t\tVERKOPEN\t0\t\t\t\t\t\r\n"
                             "3\t000001\t1\t7\t10/03/26\t2603\t\t10/03/"
                             "26\tEUR\t\t1311.68\t1311.68\t1100\t211.68\t0\t0\t0\t\t0\t0\t0\t98\t0\t980"
                             "\t0\tZand maart\t702000\t\t100\t98\t6\t\t\t0\t\t\t\t\t\r\n"
                             "2\t000001\t2\t2\t10/03/26\t2603\t\t10/03/"
                             "26\tEUR\t\t121\t121\t100\t21\t0\t0\t0\t\t0\t0\t0\t0\t0\t100\t0\t\t700000"
                             "\t\t100\t100\t21\t\tVERKOPEN\t0\t\t\t\t\t\r\n"
                             "99\r\n";
    EXPECT_EQ(fileText(invoices).toStdString(), expected.toStdString());
    EXPECT_TRUE(find(F_hfpx::code, "F", "00000008")->hf_overgeboekt) << "marked, though it wrote no row";
    EXPECT_FALSE(find(F_hfpx::code, "F", "00000009")->hf_overgeboekt) << "another month";
    EXPECT_FALSE(find(F_hfpx::code, "F", "00000010")->hf_overgeboekt) << "not printed";
    EXPECT_TRUE(fileText(customersFileName(choice)).startsWith("1\t000001\t\t\tJANSSENS\t"));

    // Nothing new is written while the file of the first run is still there, so an export that has
    // not been read in yet is not lost.
    const ExportOutcome again = exportToAccounting(choice);
    EXPECT_FALSE(again.written);
    EXPECT_TRUE(again.message.startsWith("Export kan niet worden uitgevoerd omdat het bestand reeds bestaat."));
    // With the file gone the run goes through, and it is then the marks that keep the documents
    // out.
    QFile::remove(invoices);
    EXPECT_EQ(exportToAccounting(choice).marked, 0) << "what is marked is never exported again";
}

TEST_F(ExportTest, EachRowIsWhatThePrintedDocumentBillsWithTheDiscountOnTheGoodsAlone)
{
    // 10 at 10.00 less 10 %, with 50.00 of transport: the print bills 90.00 and the transport, 140.00 and 29.40 of
    // VAT, on an invoice and on a credit note alike. The discount is not taken off the transport, and the cash
    // discount of 2 % not off the VAT's base, since the dossier taxes the whole amount.
    for (const QString kind : {"F", "K"}) {
        // The fixture makes a document with a single line, which is then rewritten, as it needs a
        // line discount and transport as well.
        document(kind, "50000001", 0, "3", {{"hf_kkon", 2}});
        F_dfpx line = Cursor(F_dfpx::code).prefix({kind, "50000001"}).all().at(0);
        line.df_aant = line.df_vkp = line.df_kort = 10;
        line.df_transport = 50;
        update(line);
    }
    const ExportOutcome outcome = exportToAccounting(choice);
    ASSERT_TRUE(outcome.written) << outcome.message.toStdString();
    const QStringList lines = fileText(invoicesFileName(choice)).split("\r\n", Qt::SkipEmptyParts);
    // Two rows and the closing 99; the loop below leaves the last one out.
    ASSERT_EQ(lines.size(), 3);
    for (const QString& line : lines.mid(0, 2)) {
        const QStringList fields = fieldsOf(line + "\r\n");
        SCOPED_TRACE(line.toStdString());
        // The total stands twice, then the base and the VAT: 140 + 29.4 = 169.4. If the cash
        // discount had lowered the base to 137.20, the VAT would have been 28.81.
        EXPECT_EQ(fields.mid(10, 4), (QStringList{"169.4", "169.4", "140", "29.4"}));
        EXPECT_EQ(fields[23], "140") << "the base of code 3";
        // The cash discount does count here: 140 less 2 % is 137.20.
        EXPECT_EQ(fields.mid(28, 2), (QStringList{"140", "137.2"})) << "the row, and the row less the cash discount";
    }
}

TEST_F(ExportTest, WithPricesIncludingVatTheRowsAndTotalsAreThoseThatThePrintBills)
{
    // 121.00 of sand and 60.50 of gravel at 21 %, VAT included, on two accounts: the print bills 181.50, of which
    // 31.50 is VAT on a base of 150.00. Each row loses its share of that VAT; nothing is added on top.
    ms_fakinc = true;
    document("F", "50000002", 121, "3");
    addRow("f_dfpx", {{"df_doc", "F"},
                      {"df_nr", "50000002"},
                      {"df_rnr", "000020"},
                      {"df_det", "000040"},
                      {"df_oms", "Grind"},
                      {"df_aant", 1},
                      {"df_vkp", 60.50_d},
                      {"df_btw", "3"},
                      {"df_imp", "701000"}});
    const ExportOutcome outcome = exportToAccounting(choice);
    ASSERT_TRUE(outcome.written) << outcome.message.toStdString();
    const QString text = fileText(invoicesFileName(choice));
    const QStringList lines = text.split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << text.toStdString();
    QStringList rows;
    for (const QString& line : lines.mid(0, 2)) {
        const QStringList fields = fieldsOf(line + "\r\n");
        SCOPED_TRACE(line.toStdString());
        // 181.50 / 1.21 = 150, which leaves 31.50 of VAT. Adding the VAT on top would have made
        // the total 219.62.
        EXPECT_EQ(fields.mid(10, 4), (QStringList{"181.5", "181.5", "150", "31.5"}));
        EXPECT_EQ(fields[23], "150") << "the base of code 3";
        rows << fields[26] + " " + fields[28] + " " + fields[29];
    }
    // Each row is written net on its own account: 121 / 1.21 = 100 and 60.50 / 1.21 = 50. Together
    // they make the base of 150.
    EXPECT_EQ(rows, (QStringList{"700000 100 100", "701000 50 50"}));
}

TEST_F(ExportTest, AFirmsExportNamesTheDocumentsOfNoFirmThatItLeavesOut)
{
    // The list of firms and its count are kept apart, so a test that changes one has to change the
    // other.
    appl.tFirma = {{.name = "Noord", .number = 1}, {.name = "Zuid", .number = 2}};
    appl.firma_count = 2;
    document("F", "00000007", 100, "3", {{"hf_firma", 1}});
    document("F", "00000008", 100, "3", {{"hf_firma", 2}});
    document("F", "00000009", 100);
    // Firm 5 is not in the list, so the credit note is reported like a document without any firm.
    // Otherwise it would be missing from every firm's export without a word.
    document("K", "00000002", 100, "3", {{"hf_firma", 5}}); // a firm that is no longer there
    document("F", "00000010", 100, "3", {{"hf_afd", ""}});  // not printed: no export would take it yet

    choice.firm = 1;
    const ExportOutcome outcome = exportToAccounting(choice);
    ASSERT_TRUE(outcome.written) << outcome.message.toStdString();
    // Invoice 8 is not named, since the export of firm 2 will take it. Invoice 10 is not named
    // either, as it has not been printed.
    EXPECT_EQ(outcome.message, "Facturen overgeboekt : 1\nNiet overgeboekt, zonder firma : F00000009, K00000002");
    EXPECT_FALSE(find(F_hfpx::code, "F", "00000009")->hf_overgeboekt);
    // Being left out must not mark a document, or the export that it belongs to would pass it by.
    EXPECT_FALSE(find(F_hfpx::code, "F", "00000008")->hf_overgeboekt) << "the other firm's";
}

TEST_F(ExportTest, AFirmsCustomerFileHoldsTheCustomersWhoseDocumentsItsFileTakes)
{
    // 000001 and 000004 name no firm; 000001 has an invoice that was made under firm 1, as the chooser of the invoice
    // form makes it. In a dossier of one firm every customer is hers; with two, a customer is the firm's that he names
    // or whose documents he has.
    document("F", "00000007", 100, "3", {{"hf_firma", 1}});
    addRow("klpx", {{"kl_cod", "000002"}, {"kl_nam", "PEETERS"}, {"kl_firma", 1}});
    addRow("klpx", {{"kl_cod", "000003"}, {"kl_nam", "MAES"}, {"kl_firma", 2}});
    addRow("klpx", {{"kl_cod", "000004"}, {"kl_nam", "WOUTERS"}});
    struct Case {
        int firms;
        int firm;
        QStringList customers;
    };
    // The same four customers are judged each time. Customer 000004 names no firm and has no
    // document, so he is in the file of a dossier with one firm and in neither file when there are
    // two.
    const Case cases[] = {
        {1, 1, {"000001", "000002", "000003", "000004"}},
        {2, 1, {"000001", "000002"}},
        {2, 2, {"000003"}},
    };
    for (const Case& c : cases) {
        appl.tFirma = {{.name = "Noord", .number = 1}, {.name = "Zuid", .number = 2}};
        // Keeps the first firms of the list, so with one firm just Noord remains.
        appl.tFirma.resize(c.firms);
        appl.firma_count = c.firms;
        choice.firm = c.firm;
        // Firm numbers start at 1 and the list at 0.
        choice.firmName = appl.tFirma[c.firm - 1].name;
        exportToAccounting(choice);
        QStringList written;
        // The closing 99 has to be skipped: it holds no tab, so fieldsOf would return an empty
        // list and there would be no customer number to read at index 1.
        for (const QString& line : fileText(customersFileName(choice)).split("\r\n", Qt::SkipEmptyParts))
            if (line != "99")
                written << fieldsOf(line + "\r\n")[1];
        EXPECT_EQ(written, c.customers) << c.firms << " firms, firm " << c.firm;
    }
}

TEST_F(ExportTest, APeriodIsAMonthOfTwoDigitYears)
{
    // Year first, then month. 2024 is a leap year, so the last day of 2402 is the 29th.
    EXPECT_EQ(exportMonth("2402")->last, Date(2024, 2, 29));
    EXPECT_EQ(exportMonth("2401")->first, Date(2024, 1, 1));
    // A thirteenth month, a text that is too short and one with a letter in it each give no month
    // at all, instead of a date nearby.
    EXPECT_FALSE(exportMonth("2413"));
    EXPECT_FALSE(exportMonth("24"));
    EXPECT_FALSE(exportMonth("2A01"));
    choice.period = "2613";
    // The period is checked before any file is made, so a typing error leaves nothing behind that
    // would stop the next run.
    EXPECT_EQ(exportToAccounting(choice).message, "Periode ongeldig");
    EXPECT_FALSE(QFile::exists(invoicesFileName(choice)));
}

} // namespace
} // namespace quendral
