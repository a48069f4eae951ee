/*
 * Stores weighings and checks what ends up in the database: the record, its numbers, the silo
 * stock and the truck's tare. Each test runs on both database engines. The usual path is arrival,
 * storeWeighing, weighOut and storeWeighing again, where weighOut changes only the record in
 * memory and the second store books the completion. Many tests hold two copies of one weighing, as
 * two workstations would, to show which stale copy may still be stored.
 */
#include "weighing/rules/passage/storing.h"

#include "lib/appl/services.h"
#include "lib/exchange/exports.h"
#include "lib/settings/sysvar.h"
#include "platform/base/files.h"
#include "support/lib/dossier_test.h"
#include "support/weighing/sample_site.h"
#include "weighing/rules/passage/completion.h"
#include "weighing/rules/passage/defaults.h"
#include "weighing/rules/passage/finishing.h"
#include "weighing/rules/passage/weights.h"

namespace quendral {
namespace {

struct StoringTest : BothEnginesTest {
    StoringTest() { addSampleSite(); }

    static Weeg arrival()
    {
        Weeg wg;
        startWeighing(wg);
        wg.wg_soort = Soort::Aanvoer;
        wg.wg_nrplaat = "1-ABC-123";
        wg.wg_prod = "PUIN";
        recordWeight(wg, WeegType::First, WeightPart::A, Weight::takenNow(32'000));
        return wg;
    }

    // Storing fills the code and numbers into the record passed in, so the copy returned here can
    // be completed and stored again.
    static Weeg storedArrival()
    {
        Weeg wg = arrival();
        storeWeighing(wg);
        return wg;
    }

    // The type is set to Second before the weight is recorded and the results are calculated.
    // Nothing is stored yet, so the caller decides which copy is stored first.
    static void weighOut(Weeg& wg, Decimal kg = 12'000)
    {
        wg.wg_type = WeegType::Second;
        recordWeight(wg, WeegType::Second, WeightPart::A, Weight::takenNow(kg));
        completeWeighing(wg);
    }
};
ON_BOTH_ENGINES(StoringTest);

TEST_P(StoringTest, ASecondCompletionIsRefusedAndBooksNothing)
{
    Weeg here = storedArrival();
    Weeg there = lastWeighing();
    // With this flag the completion also keeps the second weight as the tare of the truck, checked
    // at the end as 12,000.
    here.wg_opntar = true;
    weighOut(here);
    weighOut(there);
    storeWeighing(here);

    // Both the stale copy and the copy that has just been completed are refused. The stock of
    // 20,000 is one booking of 32,000 - 12,000.
    EXPECT_THROW(storeWeighing(there), Error);
    EXPECT_THROW(storeWeighing(here), Error);
    EXPECT_EQ(siloStock(), 20'000);
    EXPECT_EQ(find(Tarra::code, "1-ABC-123")->tar_gewicht, 12'000);
}

TEST_P(StoringTest, ATruckWeighedTwiceAddsOneLineWithItsNet)
{
    applServices.exportRecord = exportRecord;
    Definition definition = loadDefinition("weeg", "WEEG2");
    definition.exports.kind = FileKind::Fixed;
    definition.exports.append = true;
    // The lines are fixed in width and appended. The plate fills columns 1 to 12 and the net is
    // right-aligned in 13 to 20, which puts six blanks between 1-ABC-123 and 20000.
    definition.exports.file = dossier.homePath("Export/wegingen.txt");
    definition.exports.lines = {{.expression = "wg_nrplaat", .from = 1, .to = 12},
                                {.expression = "wg_netto", .from = 13, .to = 20}};
    saveDefinition(definition);
    sysvar.weeg_exportN[2] = true;

    Weeg wg = storedArrival();
    // Only the switch for type 2 is on, so this export after the first weight adds nothing to the
    // file.
    bewaren_export(wg);
    weighOut(wg);
    storeWeighing(wg);
    bewaren_export(wg);
    EXPECT_EQ(readFile(dossier.homePath("Export/wegingen.txt")), "1-ABC-123      20000\r\n");
    applServices.exportRecord = {};
}

TEST_P(StoringTest, ResultsFromAWeightOrProductThatWasCorrectedMeanwhileAreRefused)
{
    // The other copy saves a correction after this one was read. Each call starts with a new
    // weighing, so the refused ones do not influence the last.
    const auto completeAfter = [](const char* field, const Value& corrected) {
        Weeg here = storedArrival();
        Weeg there = lastWeighing();
        there.set(field, corrected);
        update(there);
        weighOut(here);
        storeWeighing(here);
    };
    EXPECT_THROW(completeAfter("wg_wg1a", 31'000), ConflictError);
    EXPECT_THROW(completeAfter("wg_prod", "ZAND"), ConflictError);
    EXPECT_EQ(siloStock(), 0);

    // This field has no part in the results, so the completion goes through and keeps the
    // correction made by the other copy.
    completeAfter("wg_info1", "poort 2");
    EXPECT_EQ(lastWeighing().wg_info1, "poort 2");
    EXPECT_EQ(siloStock(), 20'000);
}

TEST_P(StoringTest, AVolumeForgetsASecondWeightThatWasNeverStored)
{
    Weeg wg = storedArrival();
    wg.wg_opntar = wg.wg_wgm3 = true;
    // Read before the completion, because the flag above would let the discarded 12,000 replace
    // the stored tare.
    const Decimal tare = find(Tarra::code, wg.wg_nrplaat)->tar_gewicht;
    recordWeight(wg, WeegType::Second, WeightPart::A, Weight::takenNow(12'000));
    completeWithoutWeight(wg, today(), "08:00");
    storeWeighing(wg);
    EXPECT_EQ(lastWeighing().wg_wg2a, 0);
    EXPECT_EQ(find(Tarra::code, wg.wg_nrplaat)->tar_gewicht, tare);
    EXPECT_EQ(Cursor(tableNamed("weeg_beton")).count(), 1);
}

TEST_P(StoringTest, AFailureStoresNothingAndTheNextTryEverything)
{
    Row quality(tableNamed("olvaq_weeg_orders"));
    Weeg wg = arrival();
    weighOut(wg);
    // The failure comes after the stock has been booked, so the expectations below hold only if
    // booking and record are undone together.
    const auto bookThenFail = [](const Weeg& complete) {
        bookCompletion(complete);
        throw StorageError("disk full");
    };
    EXPECT_THROW(storeWeighing(wg, {&quality, bookThenFail}), StorageError);
    EXPECT_EQ(weighingCount(), 0);
    EXPECT_EQ(siloStock(), 0);
    // The record in memory must lose its number and code as well; otherwise the retry would treat
    // it as already stored.
    EXPECT_EQ(wg.wg_nr + wg.wg_code, "");

    // Without a booking function of its own the call still books the stock. The number 000001
    // shows that the failed attempt used none up, and the extra row receives the code of the
    // weighing.
    storeWeighing(wg, {&quality});
    EXPECT_EQ(lastWeighing().wg_nr, "000001");
    EXPECT_EQ(siloStock(), 20'000);
    EXPECT_EQ(Cursor(quality.table()).count(), 1);
    EXPECT_EQ(quality.get("wg_code"), wg.wg_code);
}

TEST_P(StoringTest, NumbersComeFromThePrintSettingThenTheFirmAndSkipThoseTaken)
{
    addRow("firma", {{"fi_code", "000002"}, {"fi_weeg_code", "WF2"}});
    addRow("prttkt", {{"pt_code", "000001"}, {"pt_wgcode", "WPT"}});
    dossier.rebuildTables();
    RegisterKey("WPT", 700);
    const auto numberFor = [](int firm, const QString& setting) {
        Weeg wg = arrival();
        wg.wg_firma = firm;
        wg.wg_instprt = setting;
        storeWeighing(wg);
        return wg.wg_nr;
    };
    EXPECT_EQ(numberFor(0, ""), "000001");
    // Firm 2 counts in its own register, where 1 would come first, but the first weighing already
    // has that number. The register moves on to 2 as well.
    EXPECT_EQ(numberFor(2, ""), "000002");
    EXPECT_EQ(lastNumber("WF2"), 2);
    // The print setting goes before the firm, and its register continues from 700.
    EXPECT_EQ(numberFor(2, "000001"), "000701");
}

TEST_P(StoringTest, ThePostponedNumberComesWithTheCompletionAndALogoGivesItsOwn)
{
    sysvar.instellingen_weegnr_bij_volledige_weging = true;
    changeRow("praanv", {{"av_logo1", true}});
    RegisterKey("WCE", 40);
    Weeg wg = storedArrival();
    EXPECT_EQ(wg.wg_nr, "");
    // The final number waits for the completion, but the first weight is numbered at once. The
    // product's logo takes it from the WCE register, where 40 was the last number used. Later
    // steps must leave it unchanged.
    EXPECT_EQ(wg.wg_wg1anr, "000041");
    takeKnownTare(wg, 32'000);
    weighOut(wg);
    storeWeighing(wg);
    EXPECT_EQ(lastWeighing().wg_wg1anr, "000041");
    EXPECT_EQ(lastWeighing().wg_nr, "000001");
}

TEST_P(StoringTest, TheMillionthWeightStopsNoWeighing)
{
    // The next number no longer fits in six digits, so the count shows 000001 again instead of
    // refusing the weighing.
    RegisterKey("WGI", 1'000'000);
    EXPECT_EQ(storedArrival().wg_wg1anr, "000001");
}

TEST_P(StoringTest, StoringInputsUndoesNoCompletionAndKeepsNoWeight)
{
    Weeg here = storedArrival();
    Weeg there = lastWeighing();
    weighOut(there);
    storeWeighing(there);

    here.wg_info1 = "poort 2";
    // This weight is never stored: storeInputs writes the entered fields and leaves the weights
    // and status that the other copy completed.
    recordWeight(here, WeegType::Second, WeightPart::A, Weight::takenNow(5'000));
    storeInputs(here);
    const Weeg stored = lastWeighing();
    EXPECT_EQ(stored.wg_info1, "poort 2");
    EXPECT_TRUE(isComplete(stored));
    EXPECT_EQ(stored.wg_wg2a, 12'000);

    // The results and the stock were calculated for PUIN, so changing the product afterwards is a
    // conflict and not a plain input.
    here.wg_prod = "ZAND";
    EXPECT_THROW(storeInputs(here), ConflictError);
    EXPECT_EQ(lastWeighing().wg_prod, "PUIN");
}

TEST_P(StoringTest, AFollowUpHasTheLegalMemoryEntryOfItsOwnWeight)
{
    Weeg wg = arrival();
    wg.wg_wg1aalibinr = 71;
    weighOut(wg, 40'000);
    wg.wg_wg2aalibinr = 72;
    storeWeighing(wg);
    // The second weight becomes the first weight of the next weighing, and its memory entry 72 has
    // to move along with it, not the 71 of the old first weight.
    const Weeg next = storeFollowUp(wg);
    EXPECT_EQ(std::tuple(next.wg_wg1a, next.wg_wg1aalibinr), std::tuple(40'000, 72));
}

TEST_P(StoringTest, ADeletedWeighingIsNotBroughtBack)
{
    Weeg wg = storedArrival();
    Weeg other = wg;
    remove(other);
    weighOut(wg);
    // The stale copy must neither be inserted again nor book any stock; the message carries the
    // code of the deleted record.
    EXPECT_THAT([&] { storeWeighing(wg); }, testing::ThrowsMessage<Error>("#Error : record not found 00000001"));
    EXPECT_EQ(siloStock(), 0);
}

} // namespace
} // namespace quendral
