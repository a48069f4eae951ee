/*
 * Posts sales invoices (F) and credit notes (K) into an in-test bookkeeping and compares the rows
 * that come out with amounts worked by hand. A test sets the global switches and seeds tables
 * through the fixture, calls postDocument for one document or postDocuments for a range, then
 * reads back journal lines, the sale header and the history. Success moves a document from the
 * open tables to the history; a refusal or failure has to leave it open with nothing booked. The
 * last two tests cover the search for the book period of a date.
 */
#include "accounting/rules/periods.h"
#include "accounting/rules/posting.h"
#include "platform/db/lock.h"
#include "schema/dbpx.h"
#include "schema/f_dfpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_hfpx.h"
#include "schema/hfid.h"
#include "schema/hipx.h"
#include "schema/hvkd.h"
#include "schema/klpx.h"
#include "support/accounting/book_fixture.h"

namespace quendral {
namespace {

struct PostingTest : BookFixture {
    /// The journal lines of a document by line number: account, VAT code and amount.
    static std::map<int, std::tuple<QString, QString, Decimal>> linesOf(const QString& journal, int number)
    {
        // Keyed on the line number, so lines.at(n) throws and fails the test when a line is
        // absent. The book year is fixed at 2026: lines booked in another year are not seen here.
        std::map<int, std::tuple<QString, QString, Decimal>> lines;
        for (const Hipx& hi : Cursor(Hipx::hi_i4).prefix({2026, journal, number}))
            lines[hi.hi_lnr] = {hi.hi_ark, hi.hi_cbtw, hi.hi_bbf};
        return lines;
    }

    static Decimal sumOf(const std::map<int, std::tuple<QString, QString, Decimal>>& lines)
    {
        // An empty map also sums to zero, so a balance check proves something only beside a check
        // that the lines exist. The callers therefore read at least the customer line as well.
        Decimal sum;
        for (const auto& [number, line] : lines)
            sum += std::get<2>(line);
        return sum;
    }

    static bool isOpen(const QString& kind, const QString& number)
    {
        // True only while both the header and at least one detail line are in the open tables; the
        // second lookup gives just the first two parts of the line key.
        return exists(F_hfpx::code, kind, number) && exists(F_dfpx::code, kind, number);
    }
};

// Works one invoice through by hand: 1000 less 2 % cash discount gives a VAT base of 980, and 21 %
// of that is 205.80. The customer owes 1000 + 205.80 = 1205.80, because the discount lowers the
// VAT but not the goods amount.
TEST_F(PostingTest, AnInvoiceBooksItsVatRevenueCashDiscountAndCustomerAndMovesToTheHistory)
{
    // With this switch on, VAT is reckoned after the cash discount. With it off the same invoice
    // carries 210 of VAT and no discount line, as the first case of the discount table further
    // down shows.
    ms_btwber = true;
    document("F", "00000001", 1000, "3", {{"hf_kkon", 2}, {"hf_ref", "REF 7"}});

    const PostingOutcome outcome = postDocument("F", "00000001");
    ASSERT_TRUE(outcome.posted) << outcome.reason.toStdString();
    const auto lines = linesOf("VKF", 1);
    using Line = std::tuple<QString, QString, Decimal>;
    EXPECT_EQ(lines.at(1), Line("400000", "", 1205.80_d));
    EXPECT_EQ(lines.at(2), Line("451000", "21", -205.80_d));
    EXPECT_EQ(lines.at(21), Line("700000", "21", -980));
    // The 1000 of goods is split over two lines, 980 of revenue and 20 on the discount account, so
    // that 1205.80 - 205.80 - 980 - 20 comes to zero.
    EXPECT_EQ(lines.at(22), Line("653000", "G", -20));
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_EQ(sumOf(lines), 0);
    const Hipx customer = *find(Hipx::hi_i4, 2026, "VKF", 1, 1);
    EXPECT_EQ(customer.hi_drk, "000001");
    EXPECT_EQ(customer.hi_zcf, 980);
    EXPECT_EQ(customer.hi_btw, 205.80_d);
    EXPECT_EQ(customer.hi_per, 3);

    // The sale header is keyed on the number as text of six digits, unlike the journal lines,
    // which use a plain number.
    const Hvkd sale = *find(Hvkd::code, 2026, "VKF", "000001");
    EXPECT_EQ(sale.hv_totaal, 1205.80_d);
    EXPECT_EQ(sale.hv_naam, "JANSSENS");
    EXPECT_EQ(sale.hv_ref, "REF 7");
    EXPECT_FALSE(isOpen("F", "00000001"));
    EXPECT_TRUE(exists(F_fhhpx::code, "F", "00000001"));
    EXPECT_EQ(find(F_fhpx::code, "F", "00000001", "000020", "000020")->fh_evv, 1000);
    EXPECT_EQ(find(Klpx::code, "000001")->kl_datv, Date(2026, 3, 10));
}

// The document names its own journal and firm, so its lines must land in FA2 instead of VKF. There
// are three of them: customer, VAT and revenue, with no cash discount to add a fourth.
TEST_F(PostingTest, TheHistoryKeepsTheFirmWhoseCounterNumberedTheDocument)
{
    document("F", "00000001", 100, "3", {{"hf_dagboek", "FA2"}, {"hf_firma", 2}});
    ASSERT_TRUE(postDocument("F", "00000001").posted);
    EXPECT_EQ(linesOf("FA2", 1).size(), 3u);
    const F_fhhpx history = *find(F_fhhpx::code, "F", "00000001");
    EXPECT_EQ(std::tie(history.fhh_dagboek, history.fhh_firma), std::tuple("FA2", 2));
}

TEST_F(PostingTest, TheHistoryKeepsTheTotalsThatThePrintedDocumentShows)
{
    // Both kinds can use number 00000001 because the kind is part of the key. A global discount of
    // 10 % turns 100 into 90, with 18.90 of VAT and 108.90 in total, and the credit note must
    // store the same positive figures.
    for (const char* kind : {"F", "K"}) {
        document(kind, "00000001", 100, "3", {{"hf_glkort", 10}});
        ASSERT_TRUE(postDocument(kind, "00000001").posted) << kind;
        const F_fhhpx history = *find(F_fhhpx::code, kind, "00000001");
        EXPECT_EQ(std::tie(history.fhh_totex, history.fhh_totbtw, history.fhh_totin), std::tuple(90, 18.90_d, 108.90_d))
            << kind << ": no sign, as on the print";
    }
}

// Same figures as the invoice with a cash discount, but in the journal VKN and with the VAT on
// 451010 instead of 451000. Only the journal lines change sign; the total in the sale header stays
// positive.
TEST_F(PostingTest, ACreditNoteBooksTheSameWithTheOppositeSigns)
{
    ms_btwber = true;
    document("K", "00000001", 1000, "3", {{"hf_kkon", 2}});
    ASSERT_TRUE(postDocument("K", "00000001").posted);
    const auto lines = linesOf("VKN", 1);
    EXPECT_EQ(std::get<2>(lines.at(1)), -1205.80_d);
    using Line = std::tuple<QString, QString, Decimal>;
    EXPECT_EQ(lines.at(2), Line("451010", "21", 205.80_d));
    EXPECT_EQ(std::get<2>(lines.at(22)), 20);
    EXPECT_EQ(find(Hvkd::code, 2026, "VKN", "000001")->hv_totaal, 1205.80_d) << "no sign in the header";
}

TEST_F(PostingTest, DiscountsPostageAndVatIncludedPricesAreBookedAsThePrintShowsThem)
{
    struct Case {
        // The expected customer and VAT amounts are written without sign, and the VAT is negated
        // when it is compared. An empty cashDiscountLine means that there may be no line on 653000
        // at all.
        const char* name;
        bool btwber, fakinc;
        Decimal price, glkort, port;
        Decimal customer, vat;
        std::optional<Decimal> cashDiscountLine;
    };
    // The second case strips the VAT first: 121 becomes 100, less 2 % is 98, and 21 % of that is
    // 20.58, so the customer owes 120.58. In the last case the postage escapes the global
    // discount: 900 + 10 = 910, plus 191.10 of VAT, is 1101.10.
    const Case cases[] = {
        {"VAT on the whole amount", false, false, 1000, 0, 0, 1210, 210, std::nullopt},
        {"prices with VAT, cash discount on the base", true, true, 121, 0, 0, 120.58_d, 20.58_d, -2},
        {"global discount", false, false, 1000, 10, 0, 1089, 189, std::nullopt},
        {"postage after the global discount", false, false, 1000, 10, 10, 1101.10_d, 191.10_d, std::nullopt},
    };
    int number = 0;
    for (const Case& c : cases) {
        // Both switches are set on every pass, since they are global and would otherwise keep the
        // value of the case before.
        ms_btwber = c.btwber;
        ms_fakinc = c.fakinc;
        // The counter serves twice: padded to eight digits it is the document number, and as it
        // stands it is the number under which the journal lines are read back.
        const QString nr = QString::number(++number).rightJustified(8, '0');
        // Every case has a cash discount of 2 %, so it is ms_btwber alone that decides whether a
        // discount line is expected.
        document("F", nr, c.price, "3", {{"hf_kkon", 2}, {"hf_glkort", c.glkort}, {"hf_port", c.port}});
        ASSERT_TRUE(postDocument("F", nr).posted) << c.name;
        const auto lines = linesOf("VKF", number);
        EXPECT_EQ(std::get<2>(lines.at(1)), c.customer) << c.name;
        EXPECT_EQ(std::get<2>(lines.at(2)), -c.vat) << c.name;
        EXPECT_EQ(sumOf(lines), 0) << c.name;
        const auto discount = std::ranges::find_if(lines, [](auto& l) { return std::get<0>(l.second) == "653000"; });
        EXPECT_EQ(discount == lines.end() ? std::nullopt : std::optional(std::get<2>(discount->second)),
                  c.cashDiscountLine)
            << c.name;
    }
    EXPECT_EQ(std::get<2>(linesOf("VKF", 4).at(22)), -10) << "the postage on its own account";
    EXPECT_EQ(std::get<0>(linesOf("VKF", 4).at(22)), "746000");
}

TEST_F(PostingTest, ALinesTransportIsBookedAtTheRateThatThePrintBillsWhateverTheHeaderProposes)
{
    // 10 at 10.00 less 10 % with 50.00 of transport, at 21 %: the print bills 90.00 + 50.00 and 29.40 of VAT. A
    // document typed on its form may leave its proposed VAT code empty, or hold another than its lines.
    struct Case {
        const char* name;
        const char* kind;
        const char* proposed;
    };
    // The lines keep their own codes, 3 for 21 % and 1 for 6 %, while the proposed code of the
    // header is empty or differs from the first line. The expected amounts are the same for all
    // cases, apart from the sign.
    const Case cases[] = {{"invoice, nothing proposed", "F", ""},
                          {"credit note, nothing proposed", "K", ""},
                          {"invoice, 6 % proposed", "F", "1"}};
    // One counter runs over both kinds, so the credit note is number 2 in VKN and the last invoice
    // number 3 in VKF.
    int number = 0;
    for (const Case& c : cases) {
        const QString nr = QString::number(++number).rightJustified(8, '0');
        document(c.kind, nr, 10, "3", {{"hf_stbtw", c.proposed}});
        // Only one line exists at this point, so the kind and number are enough to find it. It has
        // to be changed before the second line is added.
        F_dfpx line = *find(F_dfpx::code, c.kind, nr);
        line.df_aant = line.df_kort = 10;
        line.df_transport = 50;
        update(line);
        // A second line at 6 %, with a transport of its own.
        addRow("f_dfpx", {{"df_doc", c.kind},
                          {"df_nr", nr},
                          {"df_rnr", "000020"},
                          {"df_det", "000040"},
                          {"df_oms", "Grind"},
                          {"df_aant", 1},
                          {"df_vkp", 20},
                          {"df_transport", 5},
                          {"df_btw", "1"},
                          {"df_imp", "701000"}});
        ASSERT_TRUE(postDocument(c.kind, nr).posted) << c.name;
        const Decimal sign = QString(c.kind) == "K" ? -1 : 1;
        const auto lines = linesOf(QString(c.kind) == "K" ? "VKN" : "VKF", number);
        using Line = std::tuple<QString, QString, Decimal>;
        const QString vatAccount = QString(c.kind) == "K" ? "451010" : "451000";
        // 140.00 at 21 % and 25.00 at 6 %: 169.40 and 26.50, as printed.
        EXPECT_EQ(lines.at(1), Line("400000", "", sign * 195.90_d)) << c.name;
        std::map<QString, Decimal> vat, revenue;
        for (const auto& [nr, l] : lines) {
            const auto& [account, code, amount] = l;
            if (account == vatAccount)
                vat[code] += amount;
            else if (nr > 1)
                revenue[account + " " + code] += amount;
        }
        // Transport shares the rate of its own line: 21 % of 90 + 50 is 29.40, and 6 % of 20 + 5
        // is 1.50. Had the 50 followed the proposed 6 %, both sums would differ.
        EXPECT_EQ(vat, (std::map<QString, Decimal>{{"21", sign * -29.40_d}, {"6", sign * -1.50_d}})) << c.name;
        EXPECT_EQ(revenue, (std::map<QString, Decimal>{{"700000 21", sign * -90},
                                                       {"706000 21", sign * -50},
                                                       {"701000 6", sign * -20},
                                                       {"706000 6", sign * -5}}))
            << c.name;
        EXPECT_EQ(sumOf(lines), 0) << c.name;
        // Here nr is the document number again; the loop above used the same name for a line
        // number. The history totals have no sign, also for the credit note: 165 + 30.90 = 195.90.
        const F_fhhpx history = *find(F_fhhpx::code, c.kind, nr);
        EXPECT_EQ(std::tie(history.fhh_totex, history.fhh_totbtw, history.fhh_totin),
                  std::tuple(165, 30.90_d, 195.90_d))
            << c.name;
    }
}

TEST_F(PostingTest, ARefusedDocumentStaysOpenWithNothingWrittenAndSaysWhy)
{
    // Each case starts from a document that could be posted and lets arrange spoil one thing, so
    // the reason found must come from that one change.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* reason;
    };
    const Case cases[] = {
        {"already posted in its own journal",
         [] {
             addRow("hipx", {{"hi_bkj", 2026}, {"hi_afk", "FA2"}, {"hi_bnr", 1}, {"hi_lnr", 1}});
             auto header = *find(F_hfpx::code, "F", "00000001");
             header.hf_dagboek = "FA2";
             update(header);
         },
         "komt reeds voor in de boekhouding"},
        {"outside the book year", [] { ms_lbj = "2025"; }, "Datum valt niet in huidig boekjaar"},
        {"a line without an account",
         [] {
             auto line = *find(F_dfpx::code, "F", "00000001");
             line.df_imp = "";
             update(line);
         },
         "Btw tarief en rekeningnr bh op elke detaillijn ingeven voor F00000001"},
        {"no rate of its currency",
         [] {
             auto header = *find(F_hfpx::code, "F", "00000001");
             header.hf_mnt = "000009";
             update(header);
         },
         "Geen koers voor munt 000009"},
        {"unprinted",
         [] {
             auto header = *find(F_hfpx::code, "F", "00000001");
             header.hf_afd = "";
             update(header);
         },
         "niet afgedrukt"},
    };
    for (const Case& c : cases) {
        // The cases reuse number 00000001, so the rows of the case before are cleared first. The
        // book year is set back too, because one case moves it to 2025.
        eraseTable(tableNamed("hipx"));
        eraseTable(tableNamed("f_hfpx"));
        eraseTable(tableNamed("f_dfpx"));
        ms_lbj = "2026";
        document("F", "00000001", 100);
        c.arrange();
        // Counted after arrange, because the first case puts a journal line there itself; an
        // expected count of zero would be wrong for it.
        const qint64 before = Cursor<Hipx>().count();
        const PostingOutcome outcome = postDocument("F", "00000001");
        EXPECT_FALSE(outcome.posted) << c.name;
        EXPECT_TRUE(outcome.reason.contains(c.reason)) << c.name << ": " << outcome.reason.toStdString();
        EXPECT_TRUE(isOpen("F", "00000001")) << c.name;
        EXPECT_EQ(Cursor<Hipx>().count(), before) << c.name;
        EXPECT_TRUE(Cursor<Hvkd>().isEmpty()) << c.name;
    }
}

// Three documents fail in different ways, by an error during writing, a lock and a block, and the
// fourth must still be posted. This shows that each document is rolled back on its own and that
// the run does not stop at the first failure.
TEST_F(PostingTest, AFailureHalfWayRollsTheDocumentBackAndTheRunGoesOnAndReportsIt)
{
    document("F", "00000001", 100);
    document("F", "00000002", 200);
    document("F", "00000003", 300, "3", {{"hf_blockeer", true}});
    // The header of the bookkeeping is written last: one that stands there already makes the first one fail.
    addRow("hvkd", {{"hv_bkj", 2026}, {"hv_afk", "VKF"}, {"hv_nr", "000001"}});
    // The lock belongs to the test and must last until after the run, so the result is kept in a
    // variable; the posting then finds document 2 in use.
    const auto held = Lock::tryTake(*find(F_hfpx::code, "F", "00000002"));
    ASSERT_TRUE(held);
    document("F", "00000004", 400);

    const PostingReport report = postDocuments({.fromInvoice = "1", .toInvoice = "4"});
    ASSERT_EQ(report.documents.size(), 4);
    EXPECT_FALSE(report.documents[0].posted);
    EXPECT_FALSE(report.documents[1].posted);
    EXPECT_EQ(report.documents[2].reason, "geblokkeerd");
    EXPECT_TRUE(report.documents[3].posted);
    for (const char* number : {"00000001", "00000002", "00000003"})
        EXPECT_TRUE(isOpen("F", number)) << number;
    // The failure comes after the journal lines were written, so finding none here proves that
    // they were rolled back.
    EXPECT_TRUE(linesOf("VKF", 1).empty()) << "no journal line of the failed one";
    EXPECT_FALSE(linesOf("VKF", 4).empty());
    const QString summary = postingSummary(report);
    EXPECT_TRUE(summary.contains("Overgeboekt: F00000004")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("F00000002: in gebruik op een andere werkpost")) << summary.toStdString();
}

// The move to the history comes after the bookkeeping, so its failure must also undo the journal
// lines, the sale header and the date on the customer.
TEST_F(PostingTest, AMoveToTheHistoryThatFailsLeavesNothingOfTheDocumentBooked)
{
    document("F", "00000001", 100);
    // A line of it in the history without its header: the move refuses to write it twice.
    addRow("f_fhpx", {{"fh_dok", "F"}, {"fh_nrf", "00000001"}, {"fh_rnr", "000020"}, {"fh_det", "000020"}});

    const PostingOutcome outcome = postDocument("F", "00000001");
    EXPECT_FALSE(outcome.posted);
    EXPECT_TRUE(isOpen("F", "00000001"));
    EXPECT_TRUE(linesOf("VKF", 1).empty());
    EXPECT_TRUE(Cursor<Hvkd>().isEmpty());
    EXPECT_FALSE(exists(F_fhhpx::code, "F", "00000001"));
    EXPECT_TRUE(find(Klpx::code, "000001")->kl_datv.isEmpty());

    // With the stray history line gone the same document posts normally, which shows that the
    // failed attempt left nothing behind that blocks a second one.
    eraseTable(tableNamed("f_fhpx"));
    ASSERT_TRUE(postDocument("F", "00000001").posted);
    EXPECT_FALSE(isOpen("F", "00000001"));
    EXPECT_EQ(find(Klpx::code, "000001")->kl_datv, Date(2026, 3, 10));
}

// The difference with a refused move is the history header: when it is there, the lines already
// present are taken as done and only the missing ones are added.
TEST_F(PostingTest, AMoveThatWasCutShortIsFinishedWithoutWritingTwiceWhatTheHistoryHolds)
{
    for (const char* kind : {"F", "K"}) {
        document(kind, "00000001", 100);
        addRow("f_dfpx", {{"df_doc", kind},
                          {"df_nr", "00000001"},
                          {"df_rnr", "000020"},
                          {"df_det", "000040"},
                          {"df_oms", "Grind"},
                          {"df_aant", 1},
                          {"df_vkp", 50},
                          {"df_btw", "3"},
                          {"df_imp", "700000"}});
        // The header and the first line, as a move broken off in between left them.
        addRow("f_fhhpx", {{"fhh_doc", kind}, {"fhh_nr", "00000001"}, {"fhh_klt", "000001"}, {"fhh_totin", 1}});
        addRow("f_fhpx", {{"fh_dok", kind},
                          {"fh_nrf", "00000001"},
                          {"fh_rnr", "000020"},
                          {"fh_det", "000020"},
                          {"fh_oms", "Eerder"}});

        ASSERT_TRUE(postDocument(kind, "00000001").posted) << kind;
        EXPECT_FALSE(isOpen(kind, "00000001")) << kind;
        EXPECT_EQ(Cursor(F_fhhpx::code).prefix({kind, "00000001"}).count(), 1) << kind;
        EXPECT_EQ(find(F_fhhpx::code, kind, "00000001")->fhh_totin, 1) << kind;
        EXPECT_EQ(find(F_fhpx::code, kind, "00000001", "000020", "000020")->fh_oms, "Eerder") << kind;
        EXPECT_EQ(find(F_fhpx::code, kind, "00000001", "000020", "000040")->fh_oms, "Grind") << kind;
    }
}

// A range from 120 to 110 is read as 120 alone, neither as empty nor as turned round. The credit
// note with the same number stays open because the range names invoices only.
TEST_F(PostingTest, ARangeEndingBeforeItsStartPostsTheFirstNumberAlone)
{
    document("F", "00000110", 10);
    document("F", "00000120", 10);
    document("K", "00000120", 10);
    const PostingReport report = postDocuments({.fromInvoice = "00000120", .toInvoice = "00000110"});
    ASSERT_EQ(report.documents.size(), 1);
    EXPECT_EQ(report.documents[0].number, "00000120");
    EXPECT_TRUE(isOpen("F", "00000110"));
    EXPECT_TRUE(isOpen("K", "00000120"));

    // A standard currency other than the euro refuses the whole run: the reason is in the report
    // itself, not with a document.
    ms_muntafk = "GBP";
    EXPECT_EQ(postDocuments({.fromInvoice = "110"}).refused,
              "Standaardmunt niet gelijk aan Euro, geen overboeking mogelijk !!!");
    EXPECT_TRUE(isOpen("F", "00000110"));
}

// A paid invoice of 100 is 121 with VAT, and that amount is booked a second time as a receipt in
// the journal KAS. The journal stands at number 6 with a balance of 50, so the receipt gets number
// 7 and the balance becomes 50 + 121 = 171.
TEST_F(PostingTest, APaidInvoiceIsSettledInTheFinancialJournal)
{
    sysvar.autboek = true;
    sysvar.findb = "KAS";
    addRow("dbpx", {{"db_typ", "F"},
                    {"db_afk", "KAS"},
                    {"db_ark", "570000"},
                    {"db_lnr", 6},
                    {"db_sal", 50},
                    {"db_mnt", "000001"}});
    document("F", "00000001", 100, "3", {{"hf_voldaan", true}});
    ASSERT_TRUE(postDocument("F", "00000001").posted);

    const Hipx customer = *find(Hipx::hi_i4, 2026, "VKF", 1, 1);
    EXPECT_EQ(customer.hi_aaz, "1");
    EXPECT_EQ(customer.hi_afp, "0000001");
    std::map<int, Decimal> payment;
    for (const Hipx& hi : Cursor(Hipx::hi_i4).prefix({2026, "KAS", 7}))
        payment[hi.hi_lnr] = hi.hi_bbf;
    // The receipt balances by itself, 121 against -121, apart from the sales journal.
    EXPECT_EQ(payment, (std::map<int, Decimal>{{1, 121}, {10, -121}}));
    const Hfid financial = *find(Hfid::code, 2026, "KAS", "000007");
    EXPECT_EQ(financial.hfi_begsal, 50);
    EXPECT_EQ(financial.hfi_einsal, 171);
    const Dbpx journal = *find(Dbpx::code, "F", "KAS");
    EXPECT_EQ(journal.db_lnr, 7);
    EXPECT_EQ(journal.db_sal, 171);
}

TEST_F(PostingTest, ThePeriodIsSoughtFromTheNextBookYearDown)
{
    for (int month = 1; month <= 12; ++month) {
        // The end of a period is the first day of the next month less one day, which gives the
        // right last day for months of any length. The period number is padded with a space to two
        // characters.
        const Date first(2027, month, 1);
        addRow("pepx", {{"pe_jaar", "2027"},
                        {"pe_periode", QString::number(month).rightJustified(2)},
                        {"pe_bda", first},
                        {"pe_eda", Date(first.toQDate().addMonths(1).addDays(-1))}});
    }
    EXPECT_EQ(bookPeriodOf(Date(2026, 3, 15)).year, 2026);
    EXPECT_EQ(bookPeriodOf(Date(2026, 3, 15)).period, 3);
    EXPECT_EQ(bookPeriodOf(Date(2027, 12, 31)).period, 12);
    // A date outside all periods gives period 0, and the year is then 2027, the latest one made,
    // so callers must test the period and not the year.
    const BookPeriod none = bookPeriodOf(Date(2030, 1, 1));
    EXPECT_EQ(none.period, 0);
    EXPECT_EQ(none.year, 2027);
}

TEST_F(PostingTest, ABookYearWithoutItsFirstPeriodHasNoPeriodForADocument)
{
    // Only December was made: counted from there, it would be the year's first period.
    addRow("pepx",
           {{"pe_jaar", "2031"}, {"pe_periode", "12"}, {"pe_bda", Date(2031, 12, 1)}, {"pe_eda", Date(2031, 12, 31)}});
    // The row does cover this date, so a match on dates alone is not enough to get a period.
    EXPECT_EQ(bookPeriodOf(Date(2031, 12, 15)).period, 0);
}

} // namespace
} // namespace quendral
