/*
 * Checks that a posted invoice prints again with the amounts of its first print. The tests lay a
 * document in the tables, take its figures with invoiceReport, post it with postDocument and build
 * it anew with reprintReport, so the first print has to be taken before the posting. Reports are
 * compared through their rows, their named totals and, for VAT, the groups in the first relation.
 * The last test skips the posting and writes the history rows itself, which is enough for
 * reprintReport.
 */
#include "accounting/rules/history_list.h"
#include "accounting/rules/posting.h"
#include "accounting/rules/reprint.h"
#include "invoicing/rules/invoice_report.h"
#include "platform/base/error.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_hfpx.h"
#include "schema/hipx.h"
#include "schema/hvkd.h"
#include "support/accounting/book_fixture.h"

namespace quendral {
namespace {

// Every test starts with invoice 00000001: 100 at VAT code 3, and 3 sets at 20 with 4 of transport
// at code 1. A discount of 5 % and 10 of postage apply to it, so the totals expected below depend
// on each of these numbers.
struct ReprintTest : BookFixture {
    ReprintTest()
    {
        ms_prtdechoofd = ms_prtdectot = 2;
        // ar_link leads to the component rows whose sar_cod is S1. ar_intra and ar_gew feed the
        // Intrastat summary: 3 sets of 2 kg give its 6 kg.
        addRow("f_arpx",
               {{"ar_grc", "GR"}, {"ar_cod", "SET"}, {"ar_link", "S1"}, {"ar_intra", "25051000"}, {"ar_gew", 2}});
        addRow("f_sarpx", {{"sar_cod", "S1"},
                           {"sar_lnr", "1"},
                           {"sar_grc", "GR"},
                           {"sar_art", "BAK"},
                           {"sar_omn", "Bak"},
                           {"sar_aant", 2},
                           {"sar_vke", "ST"}});
        document("F", "00000001", 100, "3", {{"hf_glkort", 5}, {"hf_port", 10}});
        // The transport counts once for the line, not per piece: 3 x 20 + 4 = 64.
        addRow("f_dfpx", {{"df_doc", "F"},
                          {"df_nr", "00000001"},
                          {"df_rnr", "000020"},
                          {"df_det", "000040"},
                          {"df_grc", "GR"},
                          {"df_art", "SET"},
                          {"df_oms", "Set"},
                          {"df_aant", 3},
                          {"df_vkp", 20},
                          {"df_btw", "1"},
                          {"df_imp", "700000"},
                          {"df_afddet", true},
                          {"df_transport", 4}});
    }

    // Summary rows have no detail number, so their text begins with the separating space, as in "
    // INTRASTAT".
    static QStringList texts(const ReportData& data)
    {
        QStringList lines;
        for (const Row& row : Cursor<Row>(*data.rows))
            lines << row.get("fk_det").toString() + " " + row.get("fk_doms").toString().replace('\t', ' ');
        return lines;
    }
};

TEST_F(ReprintTest, APostedDocumentShowsTheTotalsOfItsFirstPrintWithItsComponents)
{
    const ReportData first = *invoiceReport("F", "00000001");
    ASSERT_TRUE(postDocument("F", "00000001").posted);
    // With each line's transport in its amount, as the print takes it.
    const ReportData again = *reprintReport("F", "00000001", {.withTransport = true});
    for (const char* total : {"totbedrag", "totbasis", "totbtw", "totkort", "tebetalen"})
        EXPECT_EQ(again.variables.value(total).number(), first.variables.value(total).number()) << total;
    EXPECT_EQ(again.variables.value("totbedrag").number(), 165.80_d) << "95 and 10 postage at 21 %, 64 less 5 % at 6 %";
    // A component's number is that of its line with its own sar_lnr behind it: 000040 and 1 give
    // 0000401.
    EXPECT_THAT(texts(again), testing::Contains("0000401 Bak")) << texts(again).join('|').toStdString();
    EXPECT_EQ(find(F_fhhpx::code, "F", "00000001")->fhh_omr, 1);

    // Without it, that line costs 4 less.
    const ReportData without = *reprintReport("F", "00000001", {});
    EXPECT_EQ(again.variables.value("totbedrag").number() - without.variables.value("totbedrag").number(), 3.80_d)
        << "4 less the global discount";
}

TEST_F(ReprintTest, ThePostingAndTheReprintBillEachLineAsThePrintDid)
{
    // Besides 100.00 of sand, a line of quantity 0 at 30.00 and 2 at 8.00 "per 100 ST", where prices are per quantity
    // unit: the print bills 0.00 and 16.00 for them, 116.00 and 24.36 of VAT, and so must the posting and the reprint.
    ms_aant = true;
    document("F", "00000002", 100, "3");
    // A wrong reading would show in the amounts: a lump sum would bill 30.00 for quantity 0, and a
    // price per hundred would bill 0.16 for the 2 at 8.00.
    for (const auto& [det, quantity, price, unit] :
         {std::tuple("000040", 0, 30, "ST"), std::tuple("000060", 2, 8, "100 ST")}) {
        addRow("f_dfpx", {{"df_doc", "F"},
                          {"df_nr", "00000002"},
                          {"df_rnr", "000020"},
                          {"df_det", det},
                          {"df_oms", "Forfait"},
                          {"df_aant", quantity},
                          {"df_vkp", price},
                          {"df_vke", unit},
                          {"df_btw", "3"},
                          {"df_imp", "700000"}});
    }
    // Pairs number and amount in row order, so comparing two results also compares the order and
    // the count of the lines.
    const auto amountsOf = [](const ReportData& data) {
        QStringList amounts;
        for (const Row& row : Cursor<Row>(*data.rows))
            amounts << row.get("fk_det").toString() + "=" + row.get("fk_totprijs").number().toString(2);
        return amounts.join(' ');
    };
    const ReportData first = *invoiceReport("F", "00000002");
    EXPECT_EQ(amountsOf(first), "000020=100.00 000040=0.00 000060=16.00");
    EXPECT_EQ(first.variables.value("tebetalen").number(), 140.36_d);

    ASSERT_TRUE(postDocument("F", "00000002").posted);
    EXPECT_EQ(find(Hvkd::code, 2026, "VKF", "000002")->hv_totaal, 140.36_d);
    // Revenue and VAT are booked negative. A row on 700000 must hold the full 116, so the revenue
    // of the three lines has to come together in one booking row.
    for (const Hipx& hi : Cursor(Hipx::hi_i4).prefix({2026, "VKF", 2})) {
        if (hi.hi_lnr == 2)
            EXPECT_EQ(hi.hi_bbf, -24.36_d) << "the VAT";
        if (hi.hi_ark == "700000")
            EXPECT_EQ(hi.hi_bbf, -116) << "the revenue";
    }

    const ReportData again = *reprintReport("F", "00000002", {});
    EXPECT_EQ(amountsOf(again), amountsOf(first));
    for (const char* total : {"totbedrag", "totbasis", "totbtw", "tebetalen"})
        EXPECT_EQ(again.variables.value(total).number(), first.variables.value(total).number()) << total;

    // The history list shows each line's amount so too.
    QStringList listed;
    for (const Row& row : Cursor<Row>(*historyList({.customer = "000001"}).rows)) {
        if (row.get("fh_nrf").toString() == "00000002")
            listed << row.get("fh_det").toString() + "=" + row.get("bedrag").number().toString(2);
    }
    EXPECT_EQ(listed.join(' '), amountsOf(first));
}

TEST_F(ReprintTest, ACustomerAbroadGetsAnIntrastatSummaryAndAGoneAddressRefusesIt)
{
    addRow("klpx", {{"kl_cod", "000009"}, {"kl_nam", "DUBOIS"}, {"kl_srt", "U"}, {"kl_eeg", "FR"}});
    auto header = *find(F_hfpx::code, "F", "00000001");
    // The customer has to change before the posting, because the reprint reads the history that
    // the posting writes.
    header.hf_klt = "000009";
    update(header);
    ASSERT_TRUE(postDocument("F", "00000001").posted);
    const ReportData data = *reprintReport("F", "00000001", {});
    const QStringList lines = texts(data);
    const auto at = lines.indexOf(" INTRASTAT");
    ASSERT_NE(at, -1) << lines.join('|').toStdString();
    EXPECT_EQ(lines[at + 1], " ------------------");
    // 3 x 20 = 60.00: the transport stays out without withTransport, and the global discount is
    // not taken off, which would leave 57.00.
    EXPECT_EQ(lines[at + 2], " 25051000 €60.00          6 kg");
    // Components print without a price, and the summary apart from the lines.
    QStringList kinds;
    for (const Row& row : Cursor<Row>(*data.rows))
        kinds << QString(row.get("fk_afddet").logical() ? "line" : "summary") +
                     (row.get("fk_afdpr").logical() ? "" : " without price");
    // kinds and lines run over the same rows, so one index fits both: at - 1 is the set's
    // component, at the heading and at + 1 the dashes.
    EXPECT_EQ(kinds.mid(at - 1, 3), QStringList({"line without price", "summary", "summary"}))
        << lines.join('|').toStdString();

    auto history = *find(F_fhhpx::code, "F", "00000001");
    history.fhh_levad = "000003";
    update(history);
    // A delivery address that cannot be found raises an Error, while a document that is not in the
    // history gives an empty result.
    EXPECT_THROW(reprintReport("F", "00000001", {}), Error);
    EXPECT_FALSE(reprintReport("K", "00000001", {})) << "a credit note of that number";
}

TEST_F(ReprintTest, EveryVatCodeKeepsItsGroupAndAContributionHasOneEvenAtNothing)
{
    // Six codes, more than a summary of five rows would hold; and a contribution that rounds to nothing.
    lists::tbtw << Code{"12.00 %", "2"} << Code{"Vrij", "Z"};
    // The contribution is grouped under this code. None of the six lines uses it, so a group G can
    // come only from the contribution.
    ms_btw = "G";
    addRow("f_fhhpx", {{"fhh_doc", "F"},
                       {"fhh_nr", "00000007"},
                       {"fhh_klt", "000001"},
                       {"fhh_mnt", "000001"},
                       {"fhh_dat", Date(2026, 3, 10)}});
    int det = 0;
    for (const char* vat : {"1", "2", "3", "B", "L", "Z"}) {
        det += 20;
        addRow("f_fhpx", {{"fh_dok", "F"},
                          {"fh_nrf", "00000007"},
                          {"fh_rnr", "000020"},
                          {"fh_det", QString::number(det).rightJustified(6, '0')},
                          {"fh_oms", QString("Code ") + vat},
                          {"fh_aan", 1},
                          {"fh_evv", 10},
                          {"fh_btw", vat},
                          {"fh_recupel", QString(vat) == "Z" ? 0.004_d : Decimal()}});
    }
    const ReportData data = *reprintReport("F", "00000007", {});
    QStringList codes;
    for (const Row& group : Cursor<Row>(data.relations[0].rows))
        codes << group.get("btw_code").toString() + "=" + group.get("btw_bedrag").toString();
    // The groups stand in the order in which their codes turn up, not sorted: G follows Z, because
    // only the last line has a contribution.
    EXPECT_EQ(codes.join(' '), "1=10 2=10 3=10 B=10 L=10 Z=10 G=0");
    EXPECT_EQ(data.variable("TotBedrag").number(), 60);

    EXPECT_THAT(texts(data), testing::Contains("000120 Recupel-bijdrage")) << texts(data).join('|').toStdString();
}

} // namespace
} // namespace quendral
