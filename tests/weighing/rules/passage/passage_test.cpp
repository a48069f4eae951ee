/*
 * Exercises the steps a weighing passes through: the checks, the net and surcharge calculation,
 * reading the indicator, and the declaration and exports afterwards. The fixture supplies one
 * record that already holds both weights, and each test changes the rows, settings or fields that
 * its step depends on. Most steps work directly on that record, so a later expectation in a test
 * builds on what earlier calls left in it. Refusals come back as a text, where empty means
 * accepted, while failing scripts and exports throw an Error.
 */
#include "devices/hubs/gse.h"
#include "lib/appl/appl.h"
#include "lib/appl/services.h"
#include "lib/translation/translation.h"
#include "platform/base/background.h"
#include "platform/base/files.h"
#include "support/devices/devices_test.h"
#include "support/weighing/sample_site.h"
#include "weighing/rules/passage/checks.h"
#include "weighing/rules/passage/completion.h"
#include "weighing/rules/passage/finishing.h"
#include "weighing/rules/passage/pricing.h"
#include "weighing/rules/passage/weight_reader.h"

namespace quendral {
namespace {

// The record is incoming, of type Second, with 32,000 in and 12,000 out, so without deductions or
// containers its net is 20,000.
struct PassageTest : DevicesTest {
    PassageTest()
    {
        addSampleSite();
        wg.wg_soort = Soort::Aanvoer;
        wg.wg_type = WeegType::Second;
        wg.wg_klt = "000001";
        wg.wg_prod = "PUIN";
        wg.wg_wg1a = 32'000;
        wg.wg_wg2a = 12'000;
    }

    Weeg wg;
};

TEST_F(PassageTest, CompletionTakesOffContainersAndDeductionsAndPricesTheSurcharge)
{
    addRow("containers", {{"con_code", "ZWAAR"}, {"con_gewicht", 3'000}});
    addRow("containers", {{"con_code", "LICHT"}, {"con_gewicht", 2'000}});
    addRow("weeg_toeslag", {{"wt_code", "Z1"}, {"wt_startkost", 10}, {"wt_bedrag", 12.5_d}, {"wt_eenheid", "TON"}});
    sysvar.weeg_scherm_infobestand1_toeslag = true;
    wg.wg_info_code1 = "Z1";
    wg.wg_wg1b = 1'000;
    wg.wg_container2 = "ZWAAR";
    wg.wg_container3 = "LICHT";
    wg.wg_netaft = 500;
    wg.wg_netaftp = 2;
    // Gross is 32,000 + 1,000 and tare 12,000, which leaves 21,000. The two containers differ by
    // 1,000, so the net is 20,000. The fixed 500 comes off before the 2 percent: 19,500 - 390 =
    // 19,110. Taking the percentage first would give 19,100. The surcharge uses that last weight:
    // 10 + 19.11 * 12.5 = 248.875, rounded to 248.88.
    completeWeighing(wg);
    EXPECT_EQ(std::tuple(wg.wg_bruto, wg.wg_tarra, wg.wg_netto, wg.wg_netres, wg.wg_toeslag1),
              std::tuple(33'000, 12'000, 20'000, 19'110, 248.88_d));
}

TEST_F(PassageTest, TheNetCalculationChangesTheRecordOrNothing)
{
    changeRow("praanv", {{"av_berekening_netto", "VOCHT"}});
    // The product names a calculation whose script does not exist yet; this call must pass without
    // an error.
    runNetCalculation(wg);

    const QString script = dossier.homePath("berekening_netto/vocht.lua");
    dossier.writeFile(script, "weeg.wg_netres = weeg.wg_netto * 0.9");
    completeWeighing(wg);
    EXPECT_EQ(wg.wg_netres, 18'000);

    // Both scripts assign 1 before they fail, so a record changed in place during the run would
    // show it. The second searches 20,000 letters for a b that is not there, which makes the
    // pattern backtrack through an enormous number of splits inside a single call.
    for (const auto& [source, reason] : {std::pair{"weeg.wg_netres = 1\nerror('geen vochtmeting')", "geen vochtmeting"},
                                         // One library call that runs away is ended for its time.
                                         {"weeg.wg_netres = 1\nreturn string.rep('a', 20000):find('.-.-.-b')",
                                          "VOCHT.lua: het script loopt te lang"}}) {
        dossier.writeFile(script, source);
        try {
            runNetCalculation(wg);
            ADD_FAILURE() << source;
        } catch (const Error& error) {
            EXPECT_THAT(error.message().toStdString(), testing::HasSubstr(reason));
        }
        // The 18,000 of the earlier successful run must still stand: a script's changes reach the
        // record only when the script ends well.
        EXPECT_EQ(wg.wg_netres, 18'000);
    }
}

// Every reason for refusal is set up beforehand. Each cure removes just the reason reported at
// that moment, so the next text shows which check follows.
TEST_F(PassageTest, TheChecksRefuseInTheirOrder)
{
    wg.wg_firma = 1;
    wg.wg_silo = "000001";
    wg.wg_wgm3 = true;
    sysvar.firma_klant_selectie = true;
    changeRow("silo", {{"sl_controle_product", true}, {"sl_prod", "ZAND"}});
    changeRow("klpx", {{"kl_firma", 2}});
    changeRow("praanv", {{"av_firma", 2}, {"av_buiten_gebruik", true}});
    changeRow("tarra", {{"tar_adrcertificaat", true}, {"tar_gebruik", today() - 1}});
    wg.wg_nrplaat = "1-ABC-123";

    // The firm text is expected twice because product and customer both belong to firm 2 while the
    // weighing has firm 1. Correcting the product leaves the customer's mismatch, which ends when
    // the setting is switched off. The ADR refusal ends with a plate that has no certificate on
    // record, and the last one shows that a product without a unit is accepted for a weighing in
    // cubic metres.
    const std::pair<QString, std::function<void()>> refusalsAndCures[] = {
        {KiesTaal("weeg.Produkt niet ok"),
         [] {
             changeRow("silo", {{"sl_prod", "PUIN"}});
         }},
        {KiesTaal("weeg.firma niet correct"),
         [] {
             changeRow("praanv", {{"av_firma", 1}});
         }},
        {KiesTaal("weeg.firma niet correct"), [] { sysvar.firma_klant_selectie = false; }},
        {KiesTaal("weeg.produkt is buiten gebruik"),
         [] {
             changeRow("praanv", {{"av_buiten_gebruik", false}});
         }},
        {KiesTaal("weeg.ADR Trekker vervallen"), [&] { wg.wg_nrplaat = "ONBEKEND"; }},
        {"Eenheid produkt is ongeldig (geen m3)", [] {
             changeRow("praanv", {{"av_eh", ""}});
         }}};
    for (const auto& [refusal, cure] : refusalsAndCures) {
        EXPECT_EQ(checkWeighing(wg), refusal);
        cure();
    }
    EXPECT_EQ(checkWeighing(wg), "");
}

// The lookup runs from destination to postcode, from postcode to transport zone, and from zone to
// surcharge code. Each added row moves the message one link further.
TEST_F(PassageTest, TheTransportSurchargeNamesWhatIsMissing)
{
    EXPECT_EQ(fillTransportSurcharge(wg), "Geen bestemming ingevuld !");
    wg.wg_bestem = "000001";
    // The destination's row is added only after this call, so a code without its row gives the
    // same message as a missing postcode.
    EXPECT_EQ(fillTransportSurcharge(wg), "Geen postcode ingevuld bij bestemming !");
    addRow("bestem", {{"bs_code", "000001"}, {"bs_pnr", "9000"}});
    EXPECT_EQ(fillTransportSurcharge(wg), "Geen transportzone ingevuld bij gemeente!");
    addRow("transportzone_gemeentes", {{"tzg_postcode", "9000"}, {"tzg_transportzone", "B"}});
    addRow("transportzone_gemeentes", {{"tzg_postcode", "9000"}, {"tzg_transportzone", "A"}});
    addRow("transportzone", {{"tz_code", "A"}, {"tz_toeslag", "ZA"}});
    // Zone A already has its surcharge, yet the message remains: the postcode's first added row
    // names zone B, and that is the one followed.
    EXPECT_EQ(fillTransportSurcharge(wg), "Geen toeslagcode ingevuld bij transportzone!");
    addRow("transportzone", {{"tz_code", "B"}, {"tz_toeslag", "ZB"}});
    EXPECT_EQ(fillTransportSurcharge(wg), "");
    EXPECT_EQ(wg.wg_info_code1, "ZB");
}

// Both readers share the request slot of indicator 1, so a reader has to know whether the pending
// request is still its own.
TEST_F(PassageTest, AReaderTakesOnlyTheAnswerToItsOwnRequest)
{
    WeightReader first;
    WeightReader second;
    first.poll(1);
    // While the first reader's request is pending the second gets nothing. Within these four polls
    // it gives up waiting, clears the old request with a notice and places its own.
    for (int tick = 0; tick < 4; ++tick)
        EXPECT_FALSE(second.poll(1));
    EXPECT_TRUE(user.notices.contains("Clearing request (timeout) ..."));

    gse[1].Requests.answerWith(24'000);
    EXPECT_FALSE(first.poll(1));
    // Cancelling must leave the slot alone here, because it now holds the second reader's request
    // and its answer.
    first.cancel();
    EXPECT_EQ(second.poll(1).value().kg, 24'000);

    first.poll(1);
    // This time the request is the first reader's own, so cancelling does empty the slot.
    first.cancel();
    EXPECT_EQ(gse[1].Requests.code, IndicatorRequest::None);
}

TEST_F(PassageTest, IncomingWasteIsDeclaredWhenCompleteAndOutgoingOnceWhileOpen)
{
    sysvar.vedizizu = true;
    changeRow("klpx", {{"kl_vedizizu", "1"}});
    changeRow("praanv", {{"av_vedizizu", "2"}});
    addRow("prafvoer", {{"av_code", "PUIN"}, {"av_vedizizu", "2"}});
    insert(wg);
    // No declaration program is installed, so each attempt ends in a message.
    const auto isAttempted = [this](int soort, const char* status, const char* earlierNumber = "") {
        wg.wg_soort = soort;
        wg.wg_status = status;
        wg.wg_livcolbonnr = earlierNumber;
        bewaren_vedizizu(wg);
        return !std::exchange(user.messages, {}).isEmpty();
    };
    EXPECT_FALSE(isAttempted(Soort::Aanvoer, WeegStatus::Open));
    EXPECT_TRUE(isAttempted(Soort::Aanvoer, WeegStatus::Complete));
    // An earlier number of -1 counts as not yet declared, whereas 4711 below stops a second
    // declaration.
    EXPECT_TRUE(isAttempted(Soort::Afvoer, WeegStatus::Open, "-1"));
    EXPECT_FALSE(isAttempted(Soort::Afvoer, WeegStatus::Open, "4711"));
    EXPECT_FALSE(isAttempted(Soort::Afvoer, WeegStatus::Complete));
}

TEST_F(PassageTest, ExportsGoByTheTypeAndTheScriptStaysInItsFolder)
{
    QStringList exported;
    applServices.exportRecord = [&](const Record&, const QString& definition) { return exported << definition, true; };
    applServices.exportfile = [](const ExportRequest&) { return std::nullopt; };
    sysvar.weeg_exportN[1] = true;
    // The record has type Second, so switch 1 exports nothing and only switch 2 leads to
    // definition WEEG2.
    bewaren_export(wg);
    sysvar.weeg_exportN[2] = true;
    bewaren_export(wg);
    EXPECT_EQ(exported, QStringList{"WEEG2"});
    sysvar.weeg_export_volledig = true;
    EXPECT_THROW(bewaren_export(wg), Error);

    dossier.writeFile("export/expweeg.lua", "append('uit.txt', weeg.wg_prod .. ';') write('../buiten.txt', 'x')");
    runExportScript(wg);
    runExportScript(wg);
    // The scripts run in the background; without this wait the file could be read before both
    // lines are in it.
    finishBackgroundWork();
    EXPECT_EQ(readFile(appl.path("export/uit.txt")), "PUIN;PUIN;");
    // Paths in the script are relative to the export folder, and a path that climbs out of it
    // creates no file.
    EXPECT_FALSE(QFile::exists(appl.path("buiten.txt")));
}

} // namespace
} // namespace quendral
