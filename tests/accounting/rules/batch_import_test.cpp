/*
 * Reads customers, invoices and journal lines from text files in the folder Import and checks the
 * rows they become. A test leaves a file there, runs one import and then looks at both the tables
 * and the folder. A file that was taken in leaves the folder, while one that fails stays and books
 * nothing, so whether the file still lies there tells the next start if there is work to do.
 */
#include "accounting/rules/batch_import.h"
#include "lib/appl/appl.h"
#include "platform/base/files.h"
#include "schema/f_dfpx.h"
#include "schema/f_hfpx.h"
#include "schema/hipx.h"
#include "schema/hvkd.h"
#include "schema/klpx.h"
#include "support/accounting/book_fixture.h"

#include <QDir>
#include <QFile>

namespace quendral {
namespace {

struct BatchImportTest : BookFixture {
    BatchImportTest() { QDir().mkpath(folder()); }

    // Worked out anew at each call from appl.progdir, which has to be set before the constructor
    // makes the folder.
    static QString folder() { return QDir(appl.progdir).filePath("Import"); }
    static void leave(const QString& name, const QByteArray& text) { replaceFile(QDir(folder()).filePath(name), text); }
    static bool lies(const QString& name) { return QFile::exists(QDir(folder()).filePath(name)); }
};

TEST_F(BatchImportTest, DatesOfTwoDigitsLieWithinACenturyAroundToday)
{
    EXPECT_EQ(importedDate("10/03/26"), Date(2026, 3, 10));
    EXPECT_EQ(importedDate("1/12/19"), Date(2019, 12, 1));
    // A year of two digits falls between 1977 and 2076 here: 76 is still ahead, while 77 goes back
    // a century.
    EXPECT_EQ(importedDate("01/01/76"), Date(2076, 1, 1));
    EXPECT_EQ(importedDate("01/01/77"), Date(1977, 1, 1));
    // A year of four digits is taken as it stands. A day that does not exist, or an empty text,
    // gives the empty date and no error.
    EXPECT_EQ(importedDate("31/12/1999"), Date(1999, 12, 31));
    EXPECT_EQ(importedDate("31/02/26"), Date());
    EXPECT_EQ(importedDate(""), Date());
    EXPECT_EQ(importedFields("T;\"000001\"  ;F"), (QStringList{"T", "000001", "F"}));
}

TEST_F(BatchImportTest, CustomersAreMadeOrUpdatedAndTheFileIsKeptAside)
{
    ms_munt = "000001";
    // The currency differs from ms_munt, so the test can tell whether the import overwrites it.
    addRow("klpx", {{"kl_cod", "000123"}, {"kl_nam", "OUD"}, {"kl_tel", "09 111"}, {"kl_mnt", "000002"}});
    // The first line stops after the name and the second is longer, so both lengths are covered.
    // The numbers 123 and 77 are filled up with zeros to six digits.
    leave("klanten.txt",
          "123;ZAND;Zand en grind nv\r\n77;PIETERS;Pieters;Dorp 1;9000;Gent;000020;BE;0999111222;N;B\r\n");
    import_klanten();
    const Klpx updated = *find(Klpx::code, "000123");
    // The missing telephone field empties the old one, but the currency is kept. For the new
    // customer below, ms_munt supplies the currency.
    EXPECT_EQ(std::tie(updated.kl_opv, updated.kl_nam, updated.kl_tel, updated.kl_mnt, updated.kl_klstatus),
              std::tuple("ZAND", "Zand en grind nv", "", "000002", "G"));
    const Klpx made = *find(Klpx::code, "000077");
    EXPECT_EQ(std::tie(made.kl_wpl, made.kl_nbtw, made.kl_srt, made.kl_mnt),
              std::tuple("Gent", "0999111222", "B", "000001"));
    EXPECT_FALSE(lies("klanten.txt"));
    EXPECT_TRUE(lies("hist/klanten_copy.txt"));
}

TEST_F(BatchImportTest, ADocumentsLinesAreBookedWithTheirSignsAndItsHeader)
{
    // The B lines carry a VAT code and no account. The account of the VAT comes from this row, by
    // code 21.
    addRow("btwvk", {{"btwv_cod", "21"}, {"btwv_rf1", "451000"}});
    // The file holds amounts without signs. On an invoice K is booked as positive and B and T as
    // negative, and on a credit note the other way round. The last K line leaves out its row
    // number and still lands on row 1.
    leave("facturen.txt", "B;;F;1234;10/03/26;09/04/26;21;2;21\r\n"
                          "T;;F;1234;10/03/26;09/04/26;60;21;21;700000\r\n"
                          "T;;F;1234;10/03/26;09/04/26;40;22;21;702000\r\n"
                          "K;000001;F;1234;10/03/26;09/04/26;121;1;2.42\r\n"
                          "B;;K;55;10/03/26;09/04/26;21;2;21\r\n"
                          "T;;K;55;10/03/26;09/04/26;100;21;21;700000\r\n"
                          "K;000001;K;55;10/03/26;09/04/26;121\r\n");
    import_facturen();
    std::map<int, std::pair<QString, Decimal>> invoice;
    for (const Hipx& hi : Cursor(Hipx::hi_i4).prefix({2026, "VKF", 1234}))
        invoice[hi.hi_lnr] = {hi.hi_ark, hi.hi_bbf};
    EXPECT_EQ(invoice, (std::map<int, std::pair<QString, Decimal>>{
                           {1, {"400000", 121}}, {2, {"451000", -21}}, {21, {"700000", -60}}, {22, {"702000", -40}}}));
    // The customer's row shows the base of 100, from 60 + 40, and the VAT of 21, though its own
    // line in the file gives just the total of 121.
    const Hipx customer = *find(Hipx::hi_i4, 2026, "VKF", 1234, 1);
    EXPECT_EQ(std::tie(customer.hi_drk, customer.hi_zcf, customer.hi_btw, customer.hi_rvn2, customer.hi_per),
              std::tuple("000001", Decimal(100), Decimal(21), 2.42_d, 3));
    EXPECT_EQ(find(Hipx::hi_i4, 2026, "VKN", 55, 1)->hi_bbf, -121);
    EXPECT_EQ(find(Hipx::hi_i4, 2026, "VKN", 55, 21)->hi_bbf, 100);
    // The header keeps the number as text of six digits, and takes the name from the customer, as
    // the file holds none.
    const Hvkd header = *find(Hvkd::code, 2026, "VKF", "001234");
    EXPECT_EQ(std::tie(header.hv_naam, header.hv_totaal, header.hv_vvdat),
              std::tuple("JANSSENS", Decimal(121), Date(2026, 4, 9)));
    EXPECT_FALSE(lies("facturen.txt"));
    EXPECT_TRUE(lies("hist/facturen.txt"));
}

TEST_F(BatchImportTest, AFileThatFailsHalfWayBooksNothingAndStaysForTheNextStart)
{
    // This number is taken already, so the file fails on its second document, after the first was
    // read whole.
    addRow("hvkd", {{"hv_bkj", 2026}, {"hv_afk", "VKF"}, {"hv_nr", "000002"}});
    leave("facturen.txt", "T;;F;1;10/03/26;;60;21;21;700000\r\nK;000001;F;1;10/03/26;;60\r\n"
                          "T;;F;2;10/03/26;;50;21;21;700000\r\nK;000001;F;2;10/03/26;;50\r\n");
    EXPECT_ANY_THROW(import_facturen());
    // The first document is undone as well: a file is booked in full or not at all, so it can be
    // offered again without doubling anything.
    EXPECT_TRUE(Cursor<Hipx>().isEmpty());
    EXPECT_TRUE(lies("facturen.txt"));
}

TEST_F(BatchImportTest, TheReinvoicingToFranceBecomesAnInvoiceAndJournalLines)
{
    sysvar.doorfact_db_vkf_frankrijk1 = "FR1";
    sysvar.kldoorfact_frankrijk = "1";
    // Ten per cent goes on top of the article price: 12.34 x 1.10 = 13.574, rounded to 13.57.
    sysvar.perdoorfact_fr = 10;
    sysvar.doorfact_db_vkf_frankrijk2 = "VFR";
    addRow("f_arpx",
           {{"ar_grc", "GR"}, {"ar_cod", "ZAND"}, {"ar_omn", "Zand"}, {"ar_nve", "TON"}, {"ar_akp", 12.34_d}});
    // An invoice with number 1 exists already, so the new one has to become 00000002.
    addRow("f_hfpx", {{"hf_doc", "F"}, {"hf_nr", "00000001"}});
    // An L line counts as positive and a K line as negative, so the 5 comes out as -5. Article WEG
    // does not exist; its line is dropped and leaves no gap in the numbering, which goes from
    // 000020 to 000040.
    leave("facturen_france1.txt", "L;;GR;ZAND;;3\r\nL;;GR;WEG;;1\r\nK;;GR;ZAND;;5\r\n");
    leave("facturen_france2.txt",
          "B;000001;F;9;10/03/26;;20\r\nT;000001;F;9;10/03/26;;100\r\nK;000001;F;9;10/03/26;;120\r\n");
    import_facturen_france();
    const F_hfpx invoice = *find(F_hfpx::code, "F", "00000002");
    EXPECT_EQ(std::tie(invoice.hf_klt, invoice.hf_naam, invoice.hf_dagboek, invoice.hf_stbtw),
              std::tuple("000001", "JANSSENS", "FR1", "E"));
    const auto lines = Cursor(F_dfpx::code).prefix({"F", "00000002"}).all();
    ASSERT_EQ(lines.size(), 2u) << "the missing article is left out";
    EXPECT_EQ(std::tie(lines[0].df_det, lines[0].df_aant, lines[0].df_vkp), std::tuple("000020", Decimal(3), 13.57_d));
    EXPECT_EQ(std::tie(lines[1].df_det, lines[1].df_aant), std::tuple("000040", Decimal(-5)));
    // The file names no accounts for the VAT and the revenue, so both come from the import itself.
    EXPECT_EQ(find(Hipx::hi_i4, 2026, "VFR", 9, 2)->hi_ark, "498008");
    EXPECT_EQ(find(Hipx::hi_i4, 2026, "VFR", 9, 21)->hi_ark, "700008");
    EXPECT_EQ(find(Hipx::hi_i4, 2026, "VFR", 9, 1)->hi_btw, 20);
    EXPECT_FALSE(lies("facturen_france1.txt"));
    EXPECT_FALSE(lies("facturen_france2.txt"));
}

} // namespace
} // namespace quendral
