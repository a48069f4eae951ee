/*
 * Checks two things that follow from the articles on an invoice: passing on lines whose article
 * belongs to another firm, and recording goods sold to a customer elsewhere in the Union. The
 * first goes through reinvoice, which writes a text file in the folder of the other firm and marks
 * the invoice; the second happens while postDocument posts. Both rest on the articles that the
 * fixture's constructor adds, so a change of price, firm or weight there changes the expected
 * values below.
 */
#include "accounting/rules/posting.h"
#include "accounting/rules/reinvoicing.h"
#include "lib/appl/appl.h"
#include "platform/base/files.h"
#include "schema/f_hfpx.h"
#include "schema/intra.h"
#include "support/accounting/book_fixture.h"

#include <QDir>
#include <QFile>

namespace quendral {
namespace {

struct ReinvoicingTest : BookFixture {
    ReinvoicingTest()
    {
        // The three articles differ in their firm: ZAND belongs to another one, EIGEN to the
        // current dossier and KEI to none. Only the goods code of KEI gets a unit, which later
        // decides whether a quantity in that unit is recorded.
        sysvar.doorfact = true;
        sysvar.kldoorfact = 42;
        addRow("f_arpx", {{"ar_grc", "GR"},
                          {"ar_cod", "ZAND"},
                          {"ar_akp", 12},
                          {"ar_btw", "3"},
                          {"ar_firma", "ZUID.DOS"},
                          {"ar_intra", "25051000"},
                          {"ar_gew", 0.2_d}});
        addRow("f_arpx", {{"ar_grc", "GR"},
                          {"ar_cod", "EIGEN"},
                          {"ar_firma", appl.dossier},
                          {"ar_intra", "25051000"},
                          {"ar_gew", 1000}});
        addRow("f_arpx", {{"ar_grc", "GR"}, {"ar_cod", "KEI"}, {"ar_intra", "25171000"}, {"ar_gew", 1}});
        addRow("stnc", {{"st_code", "25171000"}, {"st_eenh", "m3"}});
    }

    // The caller chooses det, which must differ for each line of a document; 000020 is already
    // used by the line that document() writes.
    static void line(const QString& kind, const QString& number, const QString& det, const QString& article,
                     Decimal quantity, Decimal price)
    {
        addRow("f_dfpx", {{"df_doc", kind},
                          {"df_nr", number},
                          {"df_rnr", "000020"},
                          {"df_det", det},
                          {"df_grc", "GR"},
                          {"df_art", article},
                          {"df_oms", "Zand"},
                          {"df_aant", quantity},
                          {"df_vkp", price},
                          {"df_btw", "3"},
                          {"df_imp", "700000"}});
    }

    static QString file() { return QDir(appl.exedir).filePath("ZUID.DOS/import/vznotas.txt"); }
};

TEST_F(ReinvoicingTest, AnotherFirmsArticleIsPassedOnOnceAndTheInvoiceMarked)
{
    document("F", "00000001", 10);
    line("F", "00000001", "000040", "ZAND", 2.5_d, 10);
    line("F", "00000001", "000060", "EIGEN", 1, 10);
    document("F", "00000002", 10);
    EXPECT_TRUE(reinvoice("00000001", "00000002").isEmpty());
    // The price passed on is the 12 of the article, not the 10 on the invoice line. The customer
    // number 42 is padded to six digits, and the line with EIGEN is absent because that article is
    // the dossier's own.
    const QByteArray expected = "000042;GR ;ZAND                     ;Zand;2.5000;12.0000;700000;3;\x04\x05";
    EXPECT_EQ(readFile(file()), expected);
    EXPECT_TRUE(find(F_hfpx::code, "F", "00000001")->hf_doorfact);
    EXPECT_TRUE(find(F_hfpx::code, "F", "00000002")->hf_doorfact) << "also without lines of another firm";
    // The mark set by the first run makes the second one pass over both invoices.
    reinvoice("00000001", "00000002");
    EXPECT_EQ(readFile(file()), expected) << "a second run writes nothing more";
}

TEST_F(ReinvoicingTest, AFirmThatIsNoFolderNameLeavesTheInvoiceUnmarked)
{
    addRow("f_arpx", {{"ar_grc", "GR"}, {"ar_cod", "VREEMD"}, {"ar_firma", "../../etc"}});
    document("F", "00000001", 10);
    line("F", "00000001", "000040", "VREEMD", 1, 10);
    // A problem is returned as a pair that starts with the invoice number. The invoice stays
    // unmarked, so it does not count as passed on.
    const auto problems = reinvoice("00000001", "00000001");
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0].first, "00000001");
    EXPECT_FALSE(find(F_hfpx::code, "F", "00000001")->hf_doorfact);
    EXPECT_FALSE(QFile::exists(QDir(appl.exedir).filePath("../etc/import/vznotas.txt")));
}

TEST_F(ReinvoicingTest, AnExportWithinTheUnionWritesARecordPerGoodsCode)
{
    addRow("klpx", {{"kl_cod", "000009"}, {"kl_nam", "DUBOIS"}, {"kl_srt", "U"}, {"kl_eeg", "FR"}});
    document("F", "00000001", 0, "3", {{"hf_klt", "000009"}});
    // The two ZAND lines share one record. The line with quantity 0 counts as one piece at 30, so
    // the value is 2 x 10 + 30 = 50 and the weight 3 x 0.2 = 0.6, raised to 1.
    line("F", "00000001", "000040", "ZAND", 2, 10);
    line("F", "00000001", "000060", "KEI", 3, 5);
    line("F", "00000001", "000080", "ZAND", 0, 30);
    ASSERT_TRUE(postDocument("F", "00000001").posted);
    const auto records = Cursor<Intra>(Intra::code).all();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(std::tie(records[0].in_code, records[0].in_lnr, records[0].in_nett, records[0].in_eenh,
                       records[0].in_fakw, records[0].in_typ, records[0].in_herk),
              std::tuple("25051000", "000020", Decimal(1), Decimal(), Decimal(50), "V", "FR"))
        << "0.6 kg is at least 1";
    // KEI weighs 1 a piece, so 3 pieces give a weight of 3, and its unit m3 makes the quantity 3
    // appear as well.
    EXPECT_EQ(std::tie(records[1].in_code, records[1].in_lnr, records[1].in_nett, records[1].in_eenh),
              std::tuple("25171000", "000040", Decimal(3), Decimal(3)));
}

} // namespace
} // namespace quendral
