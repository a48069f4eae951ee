#include "invoicing/register_invoicing.h"
#include "masterdata/masterdata.h"
#include "support/db/rows.h"
#include "support/ui/form_test.h"
#include "support/ui/list_check.h"
#include "support/ui/small_screen.h"
#include "weighing/demo/demo_weighings.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTableView>

namespace quendral {
namespace {

/// The office's forms of invoicing on the smallest screen, beside the stations' dock, with the forms of the master
/// data that give their keys a button to open them.
struct BesideTheDockTest : FormTest {
    BesideTheDockTest() : FormTest(ShippedRows::Demo)
    {
        registerMasterdata();
        registerInvoicing();
    }

    /// A week of the demo: every customer weighs, one brings soil of its own from its longest-named site, and the
    /// first of the list has more weighings than its grid shows at once.
    void addWeighings()
    {
        int number = 900000;
        const auto weigh = [&](const QString& customer, const QString& site, int net) {
            ++number;
            addRow("weeg", {{"wg_code", QString("T%1").arg(number)},
                            {"wg_nr", QString::number(number)},
                            {"wg_status", "V"},
                            {"wg_soort", site.isEmpty() ? 2 : 1},
                            {"wg_klt", customer},
                            {"wg_trsp", site.isEmpty() ? "DEWULF" : "EIGEN"},
                            {"wg_trnam", site.isEmpty() ? "Transport Dewulf en Zonen" : "Eigen vervoer"},
                            {"wg_datum", Date(2026, 12, 28)},
                            {"wg_herkomst", site},
                            {"wg_prod", site.isEmpty() ? "GROENAFVAL" : "101"},
                            {"wg_eh", "TON"},
                            {"wg_prijs", 42},
                            {"wg_netto", net},
                            {"wg_netres", net},
                            {"wg_wg1adat", Date(2026, 12, 28)}});
        };
        for (int weighing = 0; weighing < 12; ++weighing)
            weigh("000001", {}, 26'420 + weighing * 1'000);
        for (const char* customer : {"000002", "000003", "000004", "000005", "000006", "000007", "000008"}) {
            weigh(customer, {}, 9'560);
            weigh(customer, "000002", 9'560);
        }
    }

    const SmallScreen screen;
};

TEST_F(BesideTheDockTest, AnInvoiceAndACreditNoteShowAllTheirFieldsAndColumns)
{
    for (const char* taal : {"N", "F"}) {
        appl.taal = taal;
        for (const char* kind : {"F", "K"}) {
            SCOPED_TRACE(std::string(kind) + " in " + taal);
            const FormDriver form = open("factuur", {kind});
            form.press(keys::create).enter("keyKlant", "1").click("Detail");
            form.enter("txtOms", "Zeefzand").enter("txtAantal", "12.345").enter("txtPrijs", "9.5");
            EXPECT_EQ(screen.outOfReach(form.form()), QStringList());
            EXPECT_EQ(SmallScreen::cutOnEveryPage(form), QStringList());
            user.answers = {Answer::Yes};
            form.press(keys::undo);
            closeAllForms();
        }
    }
    appl.taal = "N";
}

TEST_F(BesideTheDockTest, TheOfficesOtherDocumentsShowAllTheirFieldsAndColumns)
{
    // Each is made for the demo's first customer, with a line of its own.
    const char* const documents[] = {"levbon", "retour", "order"};
    for (const char* taal : {"N", "F"}) {
        appl.taal = taal;
        for (const char* document : documents) {
            SCOPED_TRACE(std::string(document) + " in " + taal);
            const FormDriver form = open(document);
            form.press(keys::create).enter("keyKlant", "1").click("Detail");
            form.enter("txtOms", "Zeefzand").enter("txtAantal", "12.345").enter("txtPrijs", "9.5");
            EXPECT_EQ(screen.outOfReach(form.form()), QStringList());
            EXPECT_EQ(SmallScreen::cutOnEveryPage(form), QStringList());
            user.answers = {Answer::Yes};
            form.press(keys::undo);
            closeAllForms();
        }
        // The print of warehouse notes asks only for their range.
        const FormDriver print = open("prtmag");
        EXPECT_EQ(screen.outOfReach(print.form()), QStringList());
        EXPECT_EQ(SmallScreen::cutOff(print.form()), QStringList());
        print.snapshot("prtmag-" + appl.taal);
        closeAllForms();
    }
    appl.taal = "N";
}

TEST_F(BesideTheDockTest, TheInvoicingScreenShowsAllItsColumnsWithTheDemosCustomers)
{
    for (const char* taal : {"N", "F"}) {
        appl.taal = taal;
        SCOPED_TRACE(taal);
        const FormDriver form = open("tmqweegfacturatie");
        if (std::string(taal) == "N")
            addWeighings();
        form.enter("txtPeriodeVan", "01/01/2000").enter("txtPeriodeTot", "31/12/2099");
        form.click("btnSelecteren");
        EXPECT_EQ(screen.outOfReach(form.form()), QStringList());
        EXPECT_EQ(SmallScreen::cutOnEveryPage(form), QStringList());
        // Its window takes the room that the weighings need, as far as the desk goes: only beyond that does their
        // list scroll sideways.
        const auto& weighings = dynamic_cast<const QAbstractScrollArea&>(*form.control("browseWegingen").widget());
        if (weighings.horizontalScrollBar()->maximum() > 0)
            EXPECT_GE(form.form().outerWindow()->frameGeometry().width(), screen.desk().width() - 4);
        // The dialog that asks before an invoice is made shows the same columns.
        onDialog("tmqweegfacturatie_factuur", [&](const FormDriver& dialog) {
            EXPECT_EQ(screen.outOfReach(dialog.form()), QStringList());
            EXPECT_EQ(SmallScreen::cutOff(dialog.form()), QStringList());
            dialog.snapshot("tmqweegfacturatie_factuur-" + appl.taal);
            dialog.click("btCancel");
        });
        form.click("Klanten").click("btnFactuur");
        EXPECT_EQ(user.messages, QStringList());
        closeAllForms();
    }
    appl.taal = "N";
}

TEST_F(BesideTheDockTest, OnTheDemosOwnWeighingsTheInvoicingScreenShowsAllTheirColumnsWithoutScrolling)
{
    // The guide's days: a soil project's weighing of short values, which fit beside each other.
    addDemoWeighings(3);
    for (const char* taal : {"N", "F"}) {
        appl.taal = taal;
        SCOPED_TRACE(taal);
        const FormDriver form = open("tmqweegfacturatie");
        form.enter("txtPeriodeVan", "01032026").enter("txtPeriodeTot", "10032026").click("btnSelecteren");
        const auto& weighings = dynamic_cast<const QTableView&>(*form.control("browseWegingen").widget());
        ASSERT_GT(weighings.model()->rowCount(), 0);
        EXPECT_EQ(cutInList(weighings), QStringList());
        EXPECT_EQ(weighings.horizontalScrollBar()->maximum(), 0);
        closeAllForms();
    }
    appl.taal = "N";
}

/// On the smallest screen that the program serves, the dialog before an invoice keeps its fields in its width, in
/// either language: the customer's name gives up room, and only its lists scroll sideways.
TEST_F(BesideTheDockTest, OnTheSmallestScreenTheDialogBeforeAnInvoiceDoesNotScrollSideways)
{
    const SmallScreen narrow({1024, 768});
    addWeighings();
    for (const char* taal : {"N", "F"}) {
        appl.taal = taal;
        SCOPED_TRACE(taal);
        const FormDriver form = open("tmqweegfacturatie");
        form.enter("txtPeriodeVan", "01/01/2000").enter("txtPeriodeTot", "31/12/2099").click("btnSelecteren");
        bool asked = false;
        onDialog("tmqweegfacturatie_factuur", [&](const FormDriver& dialog) {
            asked = true;
            EXPECT_EQ(SmallScreen::scrollsSideways(dialog.form()), QStringList());
            EXPECT_EQ(narrow.outOfReach(dialog.form()), QStringList());
            dialog.click("btCancel");
        });
        form.click("Klanten").click("btnFactuur");
        EXPECT_TRUE(asked);
        closeAllForms();
    }
    appl.taal = "N";
}

} // namespace
} // namespace quendral
