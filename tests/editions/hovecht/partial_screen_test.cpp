#include "editions/hovecht/partial_weighing.h"
#include "editions/hovecht/register_hovecht.h"
#include "lib/appl/appl.h"
#include "lib/editions/edition.h"
#include "lib/numbering/counters.h"
#include "lib/settings/sysvar.h"
#include "masterdata/masterdata.h"
#include "platform/db/data.h"
#include "schema/aanduid.h"
#include "schema/codes/weighing.h"
#include "schema/tarra.h"
#include "schema/tktspool.h"
#include "schema/weeg2.h"
#include "support/db/rows.h"
#include "support/stations/site_test.h"
#include "ui/form/form_registry.h"
#include "weighing/register_weighing.h"

namespace quendral {
namespace {

using namespace hovecht;

Weeg2 onlyRow()
{
    const std::vector<Weeg2> rows = Cursor(Weeg2::code).all();
    EXPECT_EQ(rows.size(), 1u);
    return rows.empty() ? Weeg2() : rows.front();
}

struct PartialScreenTest : SiteFormTest {
    PartialScreenTest()
    {
        registerWeighing();
        registerMasterdata();
        registerHovecht();
        sysvar.weeg_versie = "Hovecht";
        sysvar.deelweeg = true;
        addRow("tarra", {{"tar_nrplaat", "1-ABC-123"}});
        addRow("tarra", {{"tar_nrplaat", "2-DEF-456"}, {"tar_gewicht", 12'000}});
        Aanduid& map = site.addLane(1).Regs;
        map.ad_lichtia = true;
        entryLight = map.ad_ilichtia;
        site.start();
    }
    ~PartialScreenTest() override { clearEditions(); }

    int entryLight = 0;

    /// Reads the weight on the bridge with one of the weighing buttons.
    void read(const FormDriver& screen, const char* button, int kg)
    {
        site.standOn(1, kg);
        screen.click(button);
        clock.advance(3s);
    }
};

TEST_F(PartialScreenTest, TwoPartsOfEachWeighingCompleteTheRowInWeeg2)
{
    sysvar.tick1 = true;
    opened("aanduider").click("weeg1");
    const FormDriver first = opened("weeg_hovecht");
    first.choose("optionWeegsoort", "Aanvoer").enter("keyNummerplaat1", "1-abc-123");
    first.click("chkOpnameTarra");
    read(first, "btnDeel1", 6'000);
    EXPECT_TRUE(first.isEditable("btnDeel2")) << "part a alone is not saved";
    read(first, "btnDeel2", 5'000);
    Weeg2 row = onlyRow();
    EXPECT_EQ(std::tuple(row.wg_status, row.wg_wg1a, row.wg_wg1b, row.wg_wgstatus, row.wg_nr),
              std::tuple("G", 6'000, 5'000, 1, "000001"));
    EXPECT_FALSE(row.wg_wg1anr.isEmpty() || row.wg_wg1bnr.isEmpty());
    EXPECT_TRUE(!Cursor(Tktspool::status).all().empty()) << "the first ticket is owed with the weighing";
    first.close();

    onDialog("weeg_hovecht_search", [](const FormDriver& search) { search.press(Qt::Key_Return); });
    opened("aanduider").click("weeg2");
    const FormDriver second = opened("weeg_hovecht");
    read(second, "btnDeel1", 20'000);
    read(second, "btnDeel2", 18'000);
    row = onlyRow();
    EXPECT_EQ(std::tuple(row.wg_status, row.wg_tarra, row.wg_bruto, row.wg_netto, row.wg_wgstatus),
              std::tuple("V", 11'000, 38'000, 27'000, 2));
    EXPECT_EQ(find(Tarra::code, "1-ABC-123")->tar_gewicht, 11'000) << "the tare is kept with the vehicle";

    // A complete row is weighed no more: its results would no longer follow its weights.
    second.press(Qt::Key_F6);
    read(second, "btnWeeg", 25'000);
    EXPECT_TRUE(user.messages.contains("Deze weging is al afgewerkt"));
    EXPECT_EQ(onlyRow().wg_wg2a, 20'000);
}

TEST_F(PartialScreenTest, AnEmptyBridgeIsNoPart)
{
    opened("aanduider").click("weeg1");
    const FormDriver screen = opened("weeg_hovecht");
    screen.choose("optionWeegsoort", "Aanvoer").enter("keyNummerplaat1", "1-abc-123");
    read(screen, "btnDeel1", 0);
    EXPECT_TRUE(user.notices.contains("Weegbrug leeg: weeg opnieuw"));
    site.standOn(1, 6'000);
    clock.advance(3s);
    EXPECT_TRUE(Cursor(Weeg2::code).all().empty()) << "the truck that drove on is weighed only at a press";
    read(screen, "btnDeel1", 6'000);
    read(screen, "btnDeel2", 0);
    EXPECT_TRUE(Cursor(Weeg2::code).all().empty());
    site.standOn(1, 5'000);
    clock.advance(3s);
    EXPECT_TRUE(Cursor(Weeg2::code).all().empty());
    read(screen, "btnDeel2", 5'000);
    const Weeg2 row = onlyRow();
    EXPECT_EQ(std::tuple(row.wg_wg1a, row.wg_wg1b, row.wg_status), std::tuple(6'000, 5'000, "G"));
}

TEST_F(PartialScreenTest, TheStationOpensTheWeighingThatItsSearchChose)
{
    for (const char* plate : {"1-abc-123", "3-ghi-789"}) {
        const FormDriver first = open("weeg_hovecht", {true, 1});
        first.choose("optionWeegsoort", "Aanvoer").enter("keyNummerplaat1", plate);
        read(first, "btnWeeg", 9'000);
        first.close();
    }
    const std::vector<Weeg2> rows = Cursor(Weeg2::code).all();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.back().wg_code, "00000002") << "the code is drawn as eight digits";

    // The search stands on the newest weighing.
    onDialog("weeg_hovecht_search", [](const FormDriver& search) { search.press(Qt::Key_Return); });
    opened("aanduider").click("weeg2");
    const FormDriver second = opened("weeg_hovecht");
    EXPECT_EQ(second.text("keyNummerplaat1"), "3-GHI-789");
    EXPECT_TRUE(second.title().endsWith(")")) << qPrintable(second.title());
    read(second, "btnWeeg", 25'000);
    EXPECT_EQ(find(Weeg2::code, rows.back().wg_code)->wg_wg2a, 25'000);
    EXPECT_EQ(find(Weeg2::code, rows.front().wg_code)->wg_wg2a, 0) << "the other weighing is left alone";
}

TEST_F(PartialScreenTest, AKnownTareStartsTheRowAndCancellingAfterOnePartCompletesIt)
{
    const FormDriver known = open("weeg_hovecht", {true, 1, 1, "2-def-456"});
    EXPECT_EQ(known.text("optWeegtype"), "Tweede weging");
    known.choose("optionWeegsoort", "Afvoer");
    read(known, "btnWeeg", 30'000);
    Weeg2 row = onlyRow();
    EXPECT_EQ(std::tuple(row.wg_vasttar, row.wg_wg1a, row.wg_wg2a, row.wg_status, row.wg_netto),
              std::tuple(true, 12'000, 30'000, "V", 18'000));
    clock.advance(1s);
    EXPECT_TRUE(site.indicator(1).coil(entryLight)) << "the rear entry light lets the next vehicle on";
    known.close();
    remove(row);

    const FormDriver first = open("weeg_hovecht", {true, 1});
    first.choose("optionWeegsoort", "Derden").enter("keyNummerplaat4", "1-abc-123");
    read(first, "btnWeeg", 8'000);
    first.close();
    // Opened again, the row is due for its second weighing; cancelling keeps what was read, and so completes it.
    const FormDriver second = open("weeg_hovecht", {false, 1, onlyRow().wg_code});
    read(second, "btnDeel1", 20'000);
    second.click("btnAnnuleren");
    row = onlyRow();
    EXPECT_EQ(std::tuple(row.wg_vasttar, row.wg_wg1a, row.wg_wg2a, row.wg_status, row.wg_netto),
              std::tuple(false, 8'000, 20'000, "V", 12'000));
}

TEST_F(PartialScreenTest, PageDownWeighsAndClosesTheScreenAndUndoGivesTheNumbersBack)
{
    sysvar.weegsluit = true;
    const FormDriver kept = open("weeg_hovecht", {true, 1});
    kept.choose("optionWeegsoort", "Intern").enter("keyNummerplaat3", "1-abc-123");
    site.standOn(1, 9'000);
    kept.press(Qt::Key_PageDown);
    clock.advance(3s);
    EXPECT_EQ(onlyRow().wg_wg1a, 9'000);
    EXPECT_FALSE(kept.form().isOpen()) << "the screen closes after the weighing";

    const qint64 numberBefore = lastNumber("WN2");
    const FormDriver undone = open("weeg_hovecht", {true, 1});
    EXPECT_EQ(lastNumber("WN2"), numberBefore + 1);
    user.answers = {Answer::Yes};
    undone.click("btnAnnuleren");
    EXPECT_EQ(lastNumber("WN2"), numberBefore);
    EXPECT_EQ(onlyRow().wg_wg1a, 9'000);
}

TEST_F(PartialScreenTest, FitsBesideTheStationsOnTheSmallestScreen)
{
    // 1366 pixels less the column of station windows and the frame of a window beside them.
    constexpr int room = 1366 - 412 - 20;
    for (const char* taal : {"N", "F"}) {
        appl.taal = taal;
        // The pages of a frame stand in one stack, which is as wide as the widest.
        const FormDriver screen = open("weeg_hovecht", {true, 1});
        EXPECT_LE(screen.form().window()->sizeHint().width(), room) << taal;
        closeAllForms();
    }
}

TEST(PartialWeighing, CompletesOnceAndTakesTheLighterAsTare)
{
    struct Case {
        Decimal first, second;
        Decimal tare, gross;
        const char* status;
    };
    for (const Case& c : {Case{11'000, 38'000, 11'000, 38'000, "V"}, Case{30'000, 12'000, 12'000, 30'000, "V"},
                          Case{0, 20'000, 0, 0, "G"}, Case{15'000, 15'000, 15'000, 15'000, "V"}}) {
        Weeg wg;
        wg.wg_status = WeegStatus::Open;
        wg.wg_wg1a = c.first;
        wg.wg_wg2a = c.second;
        completeParts(wg);
        EXPECT_EQ(std::tuple(wg.wg_status, wg.wg_tarra, wg.wg_bruto), std::tuple(c.status, c.tare, c.gross));
    }
    Weeg complete;
    complete.wg_status = WeegStatus::Complete;
    complete.wg_wg1a = 1'000;
    complete.wg_wg2a = 5'000;
    complete.wg_netto = 3'000;
    EXPECT_FALSE(completeParts(complete));
    EXPECT_EQ(complete.wg_netto, 3'000) << "a complete weighing keeps its results";
}

} // namespace
} // namespace quendral
