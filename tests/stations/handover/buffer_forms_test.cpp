/*
 * Drives the forms that work on the weighing buffer Weeg2: bulk import, consultation with its
 * badge dialog, short list and print. Each test starts from the same three rows, one already
 * transferred, one complete and one still open, and checks which of them a form shows, copies to
 * Weeg, changes or deletes. Row locks and changes made behind an open form stand for another user
 * at work.
 */
#include "platform/db/lock.h"
#include "schema/weeg2.h"
#include "support/printing/scripted_printing.h"
#include "support/stations/site_test.h"
#include "support/ui/grid_driver.h"
#include "weighing/form_names.h"

namespace quendral {
namespace {

struct Buffer : SiteFormTest {
    Buffer() : SiteFormTest(ShippedRows::Demo)
    {
        // The demo rows would mix with the expected lists, so both tables are emptied before the
        // three rows are added.
        eraseTable(Weeg::staticTable());
        eraseTable(Weeg2::staticTable());
        add("000001", "V", "ZAND", true);
        add("000002", "V", "PUIN");
        add("000003", "G", "KLEI");
    }

    // Everything that the forms show follows from the number: 000002 gets code 00000002 and a
    // first weighing of 30002, so a test can tell from the weight alone which row is on screen.
    static void add(const QString& nr, const char* status, const char* product, bool transferred = false)
    {
        Weeg2 wg;
        wg.wg_code = "00" + nr;
        wg.wg_nr = nr;
        wg.wg_status = status;
        wg.wg_prod = wg.wg_prnam = product;
        wg.wg_transfer = transferred;
        wg.wg_badge = "000001";
        wg.wg_nrplaat = "1-KDR-482";
        wg.wg_datum = wg.wg_wg1adat = today();
        wg.wg_wg1auur = "08:15:00";
        wg.wg_wg1a = 30000 + nr.toInt();
        insert(wg);
    }

    // Reads the row afresh from the table. The value call throws when the number is absent, which
    // fails the test at that point.
    static Weeg2 buffered(const QString& nr) { return find(Weeg2::nr, nr).value(); }

    static QStringList imported()
    {
        QStringList numbers;
        for (const Weeg& wg : Cursor<Weeg>())
            numbers << wg.wg_nr;
        return numbers;
    }

    ScriptedPrinting desk;
};

// Of the three rows only 000002 qualifies: 000001 is already transferred and 000003 is still open.
// The second run finds it marked as transferred and adds nothing.
TEST_F(Buffer, TheBulkImportTakesCompleteWeighingsOnce)
{
    open("readbadgewg").click("btOk");
    open("readbadgewg").click("btOk");
    EXPECT_EQ(imported(), QStringList{"000002"});
}

TEST_F(Buffer, ARowKeepsItsNumberWhenItsCopyNeedsAnother)
{
    // Occupies the number and code of 000002 in Weeg beforehand, so the import has to give its
    // copy other ones. The buffer row keeps 00000002 and is only marked.
    Weeg taken;
    taken.copyFrom(buffered("000002"));
    insert(taken);
    open("readbadgewg").click("btOk");
    EXPECT_THAT(imported(), testing::ElementsAre("000002", testing::Ne("000002")));
    EXPECT_EQ(std::tuple(buffered("000002").wg_code, buffered("000002").wg_transfer), std::tuple("00000002", true));
}

TEST_F(Buffer, TheConsultationSortsWhatItReadAndImportsOrDeletesARow)
{
    const FormDriver form = open("weeg_badge_consultatie");
    const GridDriver grid(form);
    EXPECT_EQ(grid.texts(), (QStringList{"000003", "000002"}));
    EXPECT_EQ(grid.current(11), "Bart Vermeulen");
    form.snapshot("weeg_badge_consultatie-filled");

    // Added behind the open form. Sorting by product must work on the rows already read, so ASFALT
    // stays out until Refresh.
    add("000004", "V", "ASFALT");
    grid.clickHeader(3, Qt::RightButton).click(0);
    EXPECT_EQ(grid.texts(3), (QStringList{"PUIN", "KLEI"}));
    EXPECT_EQ(form.text("wg_wg1a"), "30002");
    form.click("Refresh");
    EXPECT_EQ(grid.texts(), (QStringList{"000004", "000003", "000002"}));

    {
        // While the row is locked its import must leave no copy. The braces end the lock before
        // the next row is tried, and the list of imports then holds 000003 only, an open weighing
        // that was picked by hand.
        const Lock elsewhere(buffered("000004"));
        form.click("Importeren");
    }
    grid.click(1);
    form.click("Importeren");
    EXPECT_EQ(imported(), QStringList{"000003"});
    // One answer for each click: the first deletion is declined, the second goes through, so just
    // one row disappears.
    user.answers = {Answer::No, Answer::Yes};
    form.click("Schrappen").click("Schrappen");
    EXPECT_EQ(grid.texts(), QStringList{"000002"});
}

TEST_F(Buffer, TheConsultationTakesAFilterAndSearchesInAColumn)
{
    // Stands in for the real filter form and returns a fixed condition, so the test covers what
    // the consultation does with a filter and not how one is composed.
    struct Filter : tmqform {
        Layout layout() override
        {
            return okButton([this] { setResult("wg_prod = 'PUIN'"); });
        }
    };
    standIn<Filter>(forms::fltweegqerna);
    sysvar.qerna_consultatie_wegingen_zoeken = true;
    const FormDriver form = open("weeg_badge_consultatie");
    // The clicked column is the one searched: column 3 holds the product, and "pu" finds PUIN. The
    // title shows the typed text in capitals.
    GridDriver(form).click(0, 3);
    form.type("pu");
    EXPECT_EQ(form.title() + GridDriver(form).current(), "Consultatie badgewegingen <PU>000002");

    onDialog("fltweegqerna", [](const FormDriver& filter) { filter.click("btOk"); });
    form.press(keys::filter);
    EXPECT_EQ(GridDriver(form).texts(), QStringList{"000002"});
}

TEST_F(Buffer, TheShortListDoesNotCopyWhatWasTransferredMeanwhile)
{
    const FormDriver form = open("conbdweeg");
    form.snapshot("conbdweeg-filled");
    Weeg2 first = buffered("000002");
    // Transfers the row while the short list still shows it. The import button must notice this:
    // Weeg keeps a single copy and the row leaves the list.
    appl.insert_weeg(first);
    form.click("Weging importeren");
    EXPECT_EQ(imported(), QStringList{"000002"});
    EXPECT_EQ(GridDriver(form).texts(1), QStringList{"000003"});
}

TEST_F(Buffer, AnotherBadgeIsOkOnlyOnceItIsStored)
{
    // Optional, so that the lock can be dropped halfway through the dialog. The first btOk then
    // meets a locked row and must leave the dialog open; the second one stores the badge.
    std::optional<Lock> elsewhere(buffered("000003"));
    const FormDriver form = open("weeg_badge_consultatie");
    onDialog("weeg_badge_consultatie_update", [&](const FormDriver& dialog) {
        dialog.enter("sel_badgecode", "7").click("btOk");
        EXPECT_EQ(user.messages, QStringList{"Record in gebruik !"});
        elsewhere.reset();
        dialog.click("btOk");
    });
    GridDriver(form).doubleClick(0);
    EXPECT_EQ(GridDriver(form).current(10), "000007");

    // A code that no row has. After the message the form can still be left, and its result is
    // Cancel, not OK.
    const FormDriver missing = open("weeg_badge_consultatie_update", {"99999999"});
    missing.click("btOk").click("btCancel");
    EXPECT_EQ(user.messages.last(), "De weging staat niet meer in de lijst");
    EXPECT_EQ(missing.form().result(), "Cancel");
}

TEST_F(Buffer, ThePrintListsTodaysOpenWeighingsUnlessToldOtherwise)
{
    // Puts each product found in the last print at its own place and a dash for a missing one, so
    // "-PUINKLEI" means that only the transferred ZAND was left out.
    const auto printed = [this] {
        QString products;
        for (const char* product : {"ZAND", "PUIN", "KLEI"})
            products += desk.lastLines().join(u' ').contains(product) ? product : "-";
        return products;
    };
    open("prtweegbadge").click("btOk");
    EXPECT_EQ(printed(), "--KLEI");
    // Each print opens a new form with its default ticks, so the click on openstaand has to be
    // repeated in the third case.
    open("prtweegbadge").click("openstaand").click("btOk");
    EXPECT_EQ(printed(), "-PUINKLEI");
    open("prtweegbadge").click("openstaand").click("import").click("btOk");
    EXPECT_EQ(printed(), "ZANDPUINKLEI");
    saveReportInGallery(desk.last(), "weeg_lijst_badgewegingen");
}

} // namespace
} // namespace quendral
