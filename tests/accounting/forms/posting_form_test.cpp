// "Overdracht naar boekhouding" as the clerk uses it on the demo dossier: every amount of a posted document stands on
// an account, and a document that would need an account that the settings leave empty stays open and says which.

#include "accounting/demo/demo_book.h"
#include "accounting/register_accounting.h"
#include "accounting/rules/periods.h"
#include "invoicing/register_invoicing.h"
#include "lib/appl/appl.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "schema/f_dfpx.h"
#include "schema/f_hfpx.h"
#include "schema/hipx.h"
#include "schema/hvkd.h"
#include "schema/pepx.h"
#include "support/db/rows.h"
#include "support/db/server_relay.h"
#include "support/ui/form_test.h"

#include <map>

namespace quendral {
namespace {

// Runs the posting form on the demo rows, once for the engine that the suite's parameter names.
// GetParam() is static in WithParamInterface, so it can already be called while the FormTest base
// is being built. The invoice is put in place directly as a header and one line, so these tests do
// not depend on the invoice form.
struct PostingFormTest : testing::WithParamInterface<Engine>, FormTest {
    PostingFormTest() : FormTest(ShippedRows::Demo, GetParam())
    {
        clock.setNow(DateTime(Date(2026, 3, 20), 9, 0));
        registerInvoicing();
        registerAccounting();
        addDemoBookYear();
        // Demolition wood with the transport that came with it: 9.10 t at 65.00, and 709.80 of transport.
        addRow("f_hfpx", {{"hf_doc", "F"},
                          {"hf_nr", "00000001"},
                          {"hf_klt", "000001"},
                          {"hf_naam", "BOUWWERKEN VERHELST NV"},
                          {"hf_mnt", "000001"},
                          {"hf_firma", 1},
                          {"hf_stbtw", "3"},
                          {"hf_dat", Date(2026, 3, 9)},
                          {"hf_afd", "*"}});
        // The goods come to 9.10 x 65.00 = 591.50 and the transport adds 709.80, which makes a
        // base of 1,301.30. VAT at 21 % is 273.273, rounded to 273.27, so the customer owes
        // 1,574.57.
        addRow("f_dfpx", {{"df_doc", "F"},
                          {"df_nr", "00000001"},
                          {"df_rnr", "000020"},
                          {"df_det", "000020"},
                          {"df_oms", "Sloophout"},
                          {"df_aant", 9.1_d},
                          {"df_vkp", 65},
                          {"df_transport", 709.8_d},
                          {"df_btw", "3"},
                          {"df_imp", "700000"}});
    }

    // The numbers go in as a clerk types them, without leading zeros, so 1 has to reach document
    // 00000001. The messages of earlier runs stay in place: a test that posts more than once calls
    // user.forget() first if it compares them.
    void post(int from = 1, int to = 1)
    {
        open("updboek")
            .enter("keyVanFactuur", QString::number(from))
            .enter("keyTotFactuur", QString::number(to))
            .click("btOk");
    }

    /// The journal lines of the invoice: account and amount by line number.
    static std::map<int, std::pair<QString, Decimal>> journal()
    {
        std::map<int, std::pair<QString, Decimal>> lines;
        // The index runs by book year, journal, document number and line, so this prefix takes the
        // rows of invoice 1 in journal VKF of 2026 and nothing else. No rows give an empty map,
        // which the tests read as "nothing was booked".
        for (const Hipx& hi : Cursor(Hipx::hi_i4).prefix({2026, "VKF", 1}))
            lines[hi.hi_lnr] = {hi.hi_ark, hi.hi_bbf};
        return lines;
    }
};
// A TEST_P suite runs for the values it is instantiated with. The derived PostingOutageTest has
// its own instantiation below and does not repeat the tests of this one.
ON_BOTH_ENGINES(PostingFormTest);

TEST_P(PostingFormTest, TheTransportOfAnInvoiceIsBookedOnTheDemosTransportAccount)
{
    post();
    EXPECT_EQ(user.messages, QStringList{"Overgeboekt: F00000001"});
    using Line = std::pair<QString, Decimal>;
    // What the customer owes is positive and what stands against it negative, so the four amounts
    // add up to zero: 1,574.57 - 273.27 - 591.50 - 709.80. The customer is on 1, the VAT on 2 and
    // the revenue from 21 on. The transport was typed on the line of the wood, yet gets a row and
    // an account of its own.
    EXPECT_EQ(journal(), (std::map<int, Line>{{1, {"400000", 1574.57_d}},
                                              {2, {"451000", -273.27_d}},
                                              {21, {"700000", -591.50_d}},
                                              {22, {"706000", -709.80_d}}}));
    // Posting takes the document out of the open ones, so a later run over the same numbers does
    // not find it again.
    EXPECT_FALSE(exists(F_hfpx::code, "F", "00000001"));
}

TEST_P(PostingFormTest, ADocumentNeedingAnAccountThatNoSettingGivesStaysOpenAndNamesTheSetting)
{
    struct Case {
        // Points at the live setting itself, so the loop can empty it and put it back without
        // knowing which one it is.
        QString* setting;
        const char* language;
        const char* message;
    };
    // The label in the message follows the clerk's language, while the name of the setting between
    // brackets stays the same in both, so that it can be looked up.
    const Case cases[] = {
        {&sysvar.facturatie_rekening_transport, "N",
         "Geen rekening \"Transport\" in de instellingen (facturatie_rekening_transport)"},
        {&sysvar.facturatie_rekening_transport, "F",
         "Pas de compte \"Transport\" dans les paramètres (facturatie_rekening_transport)"},
        {&ms_impklt, "N", "Geen rekening \"Klanten\" in de instellingen (ms_impklt)"},
        {&ms_impvkf, "F", "Pas de compte \"TVA sur factures vente\" dans les paramètres (ms_impvkf)"},
    };
    // The cases share one invoice. That works because a refused posting leaves it open, so the
    // next case starts from the same rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Empties the setting and keeps its value in one step. A single setting is empty at a
        // time, so the message can name no other.
        const QString kept = std::exchange(*c.setting, QString());
        appl.taal = c.language;
        user.forget();
        post();
        // The language and the setting are put back before the first assertion, since a failing
        // ASSERT leaves the function at once and would skip the restoring.
        appl.taal = "N";
        *c.setting = kept;
        // Has to be an ASSERT: the next line reads the first message and would run past the end of
        // an empty list.
        ASSERT_EQ(user.messages.size(), 1);
        // Just the tail is compared, because the words before the document number are not what
        // this test is about.
        EXPECT_TRUE(user.messages[0].endsWith(QString("F00000001: ") + c.message)) << user.messages[0].toStdString();
        EXPECT_TRUE(exists(F_hfpx::code, "F", "00000001")) << "the invoice stays open";
        // The refusal must come before anything is kept: neither journal rows nor a sales header
        // may remain of a document that stays open.
        EXPECT_TRUE(journal().empty());
        EXPECT_TRUE(Cursor<Hvkd>().isEmpty());
    }
    // With the settings back, the same invoice posts in full, which shows that the four refusals
    // left nothing behind that stands in its way.
    post();
    EXPECT_EQ(journal().size(), 4u) << "posted once the settings are whole";
}

/// The server goes away during a run, as its first document commits or just after.
struct PostingOutageTest : PostingFormTest {
    PostingOutageTest()
    {
        // A second invoice like the first.
        auto second = *find(F_hfpx::code, "F", "00000001");
        second.hf_nr = "00000002";
        insert(second);
        // all() collects the rows first, so the loop does not insert into a table that it is still
        // reading.
        for (auto line : Cursor(F_dfpx::code).prefix({"F", "00000001"}).all()) {
            line.df_nr = "00000002";
            // The copy must not carry the key of the line it was taken from.
            line.df_key.clear();
            insert(line);
        }
    }

    // Members are built in the order they are declared, and the workstation connects to the
    // address of the relay, so the relay has to come first. The dossier keeps its own direct
    // connection, which goes on working when the relay is cut.
    ServerRelay relay{dossier.database().location()};
    Database workstation{relay.location(), dossier.database().schema()};
};
// Runs on the server engine alone, as there has to be a connection between program and database
// that can be cut.
INSTANTIATE_TEST_SUITE_P(, PostingOutageTest, testing::Values(Engine::Server));

TEST_P(PostingOutageTest, TheClerkIsToldWhatWasPostedBeforeTheServerWentAwayAndTheRerunPostsTheRest)
{
    {
        // Within this block the form works through the relay. The block ends before the checks, so
        // that these read over the direct connection what the database really holds.
        const UseDatabase use(workstation);
        // The cut falls after the answer to the commit that wrote hipx has come back. The first
        // document is therefore known to be posted, and the second is the one that meets a dead
        // connection.
        relay.cutAtCommit(ServerRelay::Cut::AfterAnswer, "hipx");
        post(1, 2);
        // Without this, a run in which the cut never came would be judged by the messages of an
        // outage.
        ASSERT_TRUE(relay.isDown());
    }
    EXPECT_EQ(user.messages, QStringList{"Overgeboekt: F00000001\n\nNiet overgeboekt:\n"
                                         "F00000002: Geen verbinding met de databankserver"});
    EXPECT_FALSE(exists(F_hfpx::code, "F", "00000001"));
    EXPECT_TRUE(exists(F_hfpx::code, "F", "00000002"));

    relay.restore();
    user.forget();
    {
        // The first is posted: the clerk finds only the second open.
        const UseDatabase use(workstation);
        post(2, 2);
    }
    EXPECT_EQ(user.messages, QStringList{"Overgeboekt: F00000002"});
    // One header for each invoice: the rerun added the second and did not repeat the first.
    EXPECT_EQ(Cursor<Hvkd>().count(), 2);
}

TEST_P(PostingOutageTest, ADocumentWhoseCommitIsInDoubtIsToldSoAndTheRerunDoublesNothing)
{
    {
        const UseDatabase use(workstation);
        // Here the server commits but its answer is lost. The program cannot tell this from a
        // commit that failed, so it may neither report the document as posted nor as surely not
        // posted.
        relay.cutAtCommit(ServerRelay::Cut::AfterCommit, "hipx");
        post(1, 2);
        ASSERT_TRUE(relay.isDown());
    }
    EXPECT_EQ(user.messages,
              QStringList{"Overgeboekt: -\n\nNiet overgeboekt:\n"
                          "F00000001: de verbinding viel weg tijdens het boeken: kijk in de historiek na of ze geboekt "
                          "is\nF00000002: Geen verbinding met de databankserver"});

    relay.restore();
    user.forget();
    // Read over the direct connection: the commit did take place, although the clerk was told that
    // it was in doubt.
    EXPECT_FALSE(exists(F_hfpx::code, "F", "00000001")) << "posted as the server went";
    {
        const UseDatabase use(workstation);
        post(2, 2);
    }
    EXPECT_EQ(user.messages, QStringList{"Overgeboekt: F00000002"});
    EXPECT_EQ(Cursor<Hvkd>().count(), 2);
}

/// A new dossier has no periods: the clerk makes the one of the invoice's month, and the invoice then posts.
struct NewDossierPostingTest : FormTest {
    NewDossierPostingTest() : FormTest(ShippedRows::Starter)
    {
        clock.setNow(DateTime(Date(2026, 12, 30), 9, 0));
        registerInvoicing();
        registerAccounting();
        addRow("f_hfpx", {{"hf_doc", "F"},
                          {"hf_nr", "00500001"},
                          {"hf_klt", "000200"},
                          {"hf_mnt", "000001"},
                          {"hf_firma", 2},
                          {"hf_dagboek", "FA2"},
                          {"hf_stbtw", "3"},
                          {"hf_dat", Date(2026, 12, 30)},
                          {"hf_afd", "*"}});
        // 10 x 10.00 less 10 % leaves 90.00 of goods. The transport of 50.00 is added after that
        // discount and is not reduced by it.
        addRow("f_dfpx", {{"df_doc", "F"},
                          {"df_nr", "00500001"},
                          {"df_rnr", "000020"},
                          {"df_det", "000020"},
                          {"df_oms", "Zeefzand"},
                          {"df_aant", 10},
                          {"df_vkp", 10},
                          {"df_kort", 10},
                          {"df_transport", 50},
                          {"df_btw", "3"},
                          {"df_imp", "700000"}});
    }
};

TEST_F(NewDossierPostingTest, ThePeriodOfANewBookYearIsMadeWithItsYearAndTheInvoiceThenPosts)
{
    const FormDriver periods = open("pepx");
    for (int month = 1; month <= 12; ++month) {
        const QDate first(2026, month, 1);
        periods.press(keys::create);
        EXPECT_EQ(periods.text("txtJaar"), "2026") << "the year of today, as the dossier has no book year yet";
        periods.enter("Tmqkeyinput1", QString::number(month));
        // The last day is the first of the next month less one day, which gives 28 February and 31
        // December without a table of month lengths.
        periods.enter("pe_bda", Date(first).toString())
            .enter("pe_eda", Date(first.addMonths(1).addDays(-1)).toString());
        periods.press(keys::save);
        // Back in Browse means that the period was saved. The loop stops here otherwise, as the
        // next month would be typed into a form that still holds this one.
        ASSERT_EQ(periods.status(), FormStatus::Browse) << user.messages.join("|").toStdString();
    }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("|").toStdString();
    EXPECT_TRUE(exists(Pepx::code, "2026", " 1")) << "right-aligned, before period 10";
    EXPECT_EQ(bookPeriodOf(Date(2026, 2, 10)).period, 2);
    periods.close();

    // The accounts that a new dossier leaves empty, as the site fills them in the settings.
    sysvar.facturatie_rekening_transport = "706000";
    ms_impklt = "400000";
    ms_impvkf = "451000";
    // Only the first number is filled in, and the run then takes that single document.
    open("updboek").enter("keyVanFactuur", "00500001").click("btOk");
    EXPECT_EQ(user.messages, QStringList{"Overgeboekt: F00500001"});
    const auto rows = Cursor<Hipx>().all();
    ASSERT_FALSE(rows.empty());
    std::map<QString, Decimal> byAccount;
    for (const Hipx& row : rows) {
        EXPECT_EQ(row.hi_afk, "FA2") << "the journal of the firm's own counter";
        EXPECT_EQ(row.hi_per, 12);
        // Customer rows are gathered under one word instead of their account, and rows on the same
        // account are added up, so the comparison does not depend on how many rows the posting
        // makes.
        byAccount[row.hi_cde == "K" ? QString("klant") : row.hi_ark] += row.hi_bbf;
    }
    // As printed: 90.00 of goods and 50.00 of transport, 29.40 of VAT, 169.40 to pay.
    const std::map<QString, Decimal> printed{
        {"klant", 169.4_d}, {"700000", -90_d}, {"706000", -50_d}, {"451000", -29.4_d}};
    EXPECT_EQ(byAccount, printed);
}

TEST_F(NewDossierPostingTest, ACreditNoteWithoutAJournalStaysOpenAndNamesTheSetting)
{
    // Periods and accounts are all in place, which leaves the journal of credit notes as the one
    // thing that the first run can miss.
    addDemoBookYear();
    sysvar.facturatie_rekening_transport = "706000";
    ms_impklt = "400000";
    ms_impvkn = "451000";
    addRow("f_hfpx", {{"hf_doc", "K"},
                      {"hf_nr", "00000001"},
                      {"hf_klt", "000100"},
                      {"hf_mnt", "000001"},
                      {"hf_firma", 1},
                      {"hf_stbtw", "3"},
                      {"hf_dat", Date(2026, 12, 30)},
                      {"hf_afd", "*"}});
    addRow("f_dfpx", {{"df_doc", "K"},
                      {"df_nr", "00000001"},
                      {"df_rnr", "000020"},
                      {"df_det", "000020"},
                      {"df_aant", 3.333_d},
                      {"df_vkp", 7.77_d},
                      {"df_kort", 10},
                      {"df_btw", "3"},
                      {"df_imp", "700000"}});
    // Forgets the messages of the run before, so each run is judged by its own. The range names
    // credit notes alone, so the open invoice of the fixture is left out of both runs.
    const auto postCreditNote = [this] {
        user.forget();
        open("updboek").enter("keyVanKredietnota", "00000001").click("btOk");
    };

    postCreditNote();
    EXPECT_EQ(user.messages,
              QStringList{"Overgeboekt: -\n\nNiet overgeboekt:\nK00000001: Geen dagboek \"Code DB VKN\" in "
                          "de instellingen (ms_dbvkn)"});
    EXPECT_EQ(Cursor<Hipx>().count(), 0);
    EXPECT_TRUE(exists(F_hfpx::code, "K", "00000001"));

    // Nothing else changes between the two runs, so it is this setting that lets the credit note
    // post.
    ms_dbvkn = "VKN";
    postCreditNote();
    EXPECT_EQ(user.messages, QStringList{"Overgeboekt: K00000001"});
    for (const Hipx& row : Cursor<Hipx>().all())
        EXPECT_EQ(row.hi_afk, "VKN");
}

} // namespace
} // namespace quendral
