/*
 * Drives the screen that turns a customer's weighings, container rent and fixed lines into an
 * invoice or a delivery note, and compares the amounts on it with what is billed. The fixture
 * gives the demo's first customer two weighings in December 2026; a test selects that period,
 * answers the dialog and then reads the form, the database or the PDF. Handlers for dialogs and
 * answers to questions must be ready before the click or key that needs them. The tests with half
 * cents reprice the same two weighings and run on both engines.
 */
#include "invoicing/print/invoice_print.h"
#include "invoicing/register_invoicing.h"
#include "lib/register_lib.h"
#include "lib/settings/sysvar.h"
#include "schema/codes/weighing.h"
#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/klpx.h"
#include "schema/weeg.h"
#include "support/db/rows.h"
#include "support/printing/scripted_printing.h"
#include "support/report/printed.h"
#include "support/ui/form_test.h"
#include "support/ui/grid_driver.h"
#include "support/ui/small_screen.h"

#include <QTableView>

namespace quendral {
namespace {

struct InvoicingScreenTest : FormTest {
    explicit InvoicingScreenTest(Engine engine = Engine::Embedded) : FormTest(ShippedRows::Demo, engine)
    {
        // Later than the weighings of 3 December, and in the month that the tests select.
        clock.setNow(DateTime(Date(2026, 12, 28), 9, 0));
        // Two weighings of sand for the demo's first customer, which also rents a container and has a fixed line.
        for (const auto& [code, nr, net] : {std::tuple("T1", "900001", 12'345), {"T2", "900002", 8'000}}) {
            // Status V, price 20 and no mark of invoicing: both weighings qualify for the
            // selection until a test changes them.
            addRow("weeg", {{"wg_code", code},
                            {"wg_nr", nr},
                            {"wg_status", "V"},
                            {"wg_soort", 2},
                            {"wg_klt", "000001"},
                            {"wg_klnam", "BOUWWERKEN VERHELST NV"},
                            {"wg_prod", "ZEEFZAND"},
                            {"wg_eh", "TON"},
                            {"wg_prijs", 20},
                            {"wg_netto", net},
                            {"wg_netres", net},
                            {"wg_wg1adat", Date(2026, 12, 3)},
                            {"wg_wg2adat", Date(2026, 12, 3)},
                            {"wg_datum", Date(2026, 12, 3)}});
        }
    }

    // Members are initialized in the order of their declaration, so this list is taken before the
    // next member registers the invoicing forms. Swapped, it would contain those forms too.
    const std::vector<FormEntry> frameworkForms = registeredForms();
    // The comma expression registers the forms during construction; the value itself is of no
    // interest.
    const bool registered = (registerInvoicing(), true);
    ScriptedPrinting desk;
};

TEST_F(InvoicingScreenTest, AnInvoiceOfACustomerWithOneWeighingTakenOut)
{
    const FormDriver screen = open("tmqweegfacturatie");
    screen.enter("txtPeriodeVan", "01/12/2026").enter("txtPeriodeTot", "31/12/2026").click("btnSelecteren");
    const GridDriver customers(screen, "browseKlanten");
    ASSERT_FALSE(customers.texts().isEmpty());
    // The list opens on this customer, so the other grids and the total are already those of the
    // customer without a click.
    EXPECT_EQ(customers.current(), "BOUWWERKEN VERHELST NV");
    EXPECT_EQ(GridDriver(screen, "browseWegingen").texts(), (QStringList{"900001", "900002"}));
    EXPECT_EQ(GridDriver(screen, "browseContainers").texts(), QStringList{"C30-01"});
    EXPECT_EQ(GridDriver(screen, "browseFactuurlijnen").texts(), QStringList{"BIGBAG"});
    // 12.35 t and 8 t of sand at 20.00, 85.00 rent and 6 bigbags at 9.00: what the invoice of it all would bill
    EXPECT_EQ(screen.text("lblTotaal"), "Totaal : 546,00 €");

    onDialog("tmqweegfacturatie_factuur", [&](const FormDriver& dialog) {
        EXPECT_EQ(GridDriver(dialog, "browseWegingen").headings().mid(0, 3),
                  (QStringList{"Weging", "Selecteer", "Transporteur"}));
        // The second row, weighing 900002, becomes current, so that Delete takes out that one.
        GridDriver(dialog, "browseWegingen").click(1);
        user.answers = {Answer::Yes};
        dialog.press(Qt::Key_Delete);
        EXPECT_EQ(GridDriver(dialog, "browseWegingen").texts(), QStringList{"900001"});
        dialog.enter("txtKlantReferentie", "BESTELBON 2026/12 WERF ZEEBRUGGE-NOORD");
        dialog.click("btOk");
    });
    screen.click("btnFactuur");

    const FormDriver invoice = opened("factuur");
    ASSERT_TRUE(invoice.isOpen());
    EXPECT_EQ(invoice.text("keyNummer"), "00000001");
    // The reference is cut at 30 characters and not refused.
    EXPECT_EQ(find(F_hfpx::code, "F", "00000001")->hf_ref, "BESTELBON 2026/12 WERF ZEEBRUG") << "30 characters";
    QStringList lines;
    for (const F_dfpx& line : Cursor(F_dfpx::code).prefix({"F", "00000001"}))
        lines << line.df_oms;
    // The sand is on one line under its heading, with empty lines between sand, fixed line and
    // rent.
    EXPECT_EQ(lines,
              (QStringList{"[AFVOER]", "Zeefzand 0/6", "", "Bigbag 1 m³", "", "Huur Afzetcontainer 30 m³, gesloten"}));
    EXPECT_TRUE(find(Weeg::code, "T1")->wg_transfer);
    // Taken out in the dialog, the weighing is only left off this invoice. It stays unmarked, so a
    // new selection offers it again.
    EXPECT_FALSE(find(Weeg::code, "T2")->wg_transfer);

    const QString pdf = dossier.homePath("factuur.pdf");
    // The print goes to a file, whose text can then be searched for the amounts.
    ASSERT_TRUE(printInvoice("F", "00000001", ToFile{.path = pdf, .silent = true}));
    const QString text = textOfPdf(pdf);
    // 12.35 t at 20.00 is 247.00, with 54.00 of bigbags and 85.00 of rent at 21 %.
    for (const char* expected : {"Factuur 00000001", "21.00 %", "386,00", "81,06", "Te betalen", "467,06"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();

    screen.click("btnSelecteren");
    // T1 is gone because the invoice marked it.
    EXPECT_EQ(GridDriver(screen, "browseWegingen").texts(), QStringList{"900002"});
}

TEST_F(InvoicingScreenTest, TheInvoiceDialogOpensBesideTheStationsDock)
{
    const SmallScreen screen;
    // The small screen exists before the form is opened, so the window is placed with the dock
    // already there.
    const FormDriver form = open("tmqweegfacturatie");
    form.enter("txtPeriodeVan", "01/12/2026").enter("txtPeriodeTot", "31/12/2026").click("btnSelecteren");
    onDialog("tmqweegfacturatie_factuur", [&](const FormDriver& dialog) {
        const QRect place = dialog.form().outerWindow()->frameGeometry();
        EXPECT_FALSE(place.intersects(screen.dock()));
        // Staying off the dock is not enough: the dialog must also lie wholly on the desk, or part
        // of it could fall outside the screen.
        EXPECT_TRUE(screen.desk().contains(place)) << place.width() << 'x' << place.height();
        dialog.click("btCancel");
    });
    form.click("btnFactuur");
}

TEST_F(InvoicingScreenTest, TheScreensAmountOfAWeighingIsWhatItsInvoiceBills)
{
    // A transport in hours is one unit, whatever it weighed.
    Weeg hours = *find(Weeg::code, "T1");
    // At 17,420 a quantity taken from the weight would bill 17.42 hours instead of 1.
    std::tie(hours.wg_eh, hours.wg_prijs, hours.wg_netto) = std::tuple("UUR", 78, 17'420);
    update(hours);
    const FormDriver screen = open("tmqweegfacturatie");
    screen.enter("txtPeriodeVan", "01/12/2026").enter("txtPeriodeTot", "31/12/2026").click("btnSelecteren");
    const GridDriver weighings(screen, "browseWegingen");
    const auto amounts = [&](int row) {
        QStringList texts;
        for (int column = 4; column <= 8; ++column) // quantity, unit, price, transport, total
            texts << weighings.texts(column).value(row);
        return texts;
    };
    EXPECT_EQ(amounts(0), (QStringList{"1.00", "UUR", "78.00", "0.00", "78.00"}));
    EXPECT_EQ(amounts(1), (QStringList{"8.00", "TON", "20.00", "0.00", "160.00"}));
    // 78.00 and 160.00 for the weighings, with 85.00 rent and 54.00 of bigbags.
    EXPECT_EQ(screen.text("lblTotaal"), "Totaal : 377,00 €");

    onDialog("tmqweegfacturatie_factuur", [](const FormDriver& dialog) { dialog.click("btOk"); });
    screen.click("btnFactuur");
    Decimal billed;
    // Each line is rounded to the cent before it is added, with its transport on top, so the sum
    // follows the invoice and not an unrounded total.
    for (const F_dfpx& line : Cursor(F_dfpx::code).prefix({"F", "00000001"}))
        billed += (line.df_aant * line.df_vkp).rounded(2) + line.df_transport;
    EXPECT_EQ(billed, 377);
}

/// Sand at 3.75 in loads of 13.34 t, each 50.025 to the tenth of a cent.
struct HalfCentTest : testing::WithParamInterface<Engine>, InvoicingScreenTest {
    // The base class has already added T1 and T2, so here they only get another price and weight.
    // 13.34 x 3.75 = 50.025, exactly between two cents.
    HalfCentTest() : InvoicingScreenTest(GetParam())
    {
        for (const char* code : {"T1", "T2"}) {
            Weeg sand = *find(Weeg::code, code);
            std::tie(sand.wg_prijs, sand.wg_netto, sand.wg_netres) = std::tuple(3.75_d, 13'340, 13'340);
            update(sand);
        }
    }

    static void layout(const QString& code)
    {
        // The invoice layout is a property of the customer, so it has to be stored before the
        // screen is opened.
        Klpx verhelst = *find(Klpx::code, "000001");
        verhelst.kl_facturatietype = code;
        update(verhelst);
    }

    // Opens the screen with December 2026 selected. Changes to weighings, customer or settings
    // must come before this call to count in the amounts.
    FormDriver selected()
    {
        FormDriver screen = open("tmqweegfacturatie");
        screen.enter("txtPeriodeVan", "01/12/2026").enter("txtPeriodeTot", "31/12/2026").click("btnSelecteren");
        return screen;
    }

    /// Makes the invoice from the screen as its dialog proposes it; the total of its form.
    QString invoiced(const FormDriver& screen)
    {
        // Set before the click, since the dialog opens within it. OK without changes accepts the
        // proposal.
        onDialog("tmqweegfacturatie_factuur", [](const FormDriver& dialog) { dialog.click("btOk"); });
        screen.click("btnFactuur");
        const FormDriver invoice = opened("factuur");
        // The total is read from the detail page of the invoice form.
        invoice.click("Detail");
        return invoice.text("lblTotaal");
    }
};
ON_BOTH_ENGINES(HalfCentTest);

TEST_P(HalfCentTest, OneWeighingShowsBillsAndTotalsItsAmountRoundedUp)
{
    Weeg open = *find(Weeg::code, "T2");
    // A weighing that is still open is not selected, which leaves one load of 50.025.
    open.wg_status = WeegStatus::Open;
    update(open);
    const FormDriver screen = selected();
    // The half cent goes up, and the same 50.03 has to return in the total, on the invoice and in
    // its PDF.
    EXPECT_EQ(GridDriver(screen, "browseWegingen").texts(8), QStringList{"50.03"});
    // with 85.00 rent and 54.00 of bigbags
    EXPECT_EQ(screen.text("lblTotaal"), "Totaal : 189,03 €");
    EXPECT_EQ(invoiced(screen), "Total document excl. : 189.03");

    const QString pdf = dossier.homePath("factuur.pdf");
    ASSERT_TRUE(printInvoice("F", "00000001", ToFile{.path = pdf, .silent = true}));
    const QString text = textOfPdf(pdf);
    for (const char* expected : {"50,03", "189,03"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
}

TEST_P(HalfCentTest, TheMinimumChargeTopsTheInvoiceUpToTheMinimumItself)
{
    Weeg open = *find(Weeg::code, "T2");
    open.wg_status = WeegStatus::Open;
    update(open);
    // The screen shows 189.03 without the minimum, so 110.97 is added. A top-up worked out from
    // the unrounded 189.025 could end a cent beside 300.00.
    sysvar.factmin = 300;
    // 50.03 of sand, 85.00 rent and 54.00 of bigbags leave 110.97 short, not the 110.975 of 50.025.
    const FormDriver screen = selected();
    EXPECT_EQ(screen.text("lblTotaal"), "Totaal : 300,00 € (minimum 110,97 €)");
    EXPECT_EQ(invoiced(screen), "Total document excl. : 300.00");
}

TEST_P(HalfCentTest, TheRowsAddUpToWhatTheInvoiceBillsInEachLayout)
{
    // One layout with the row amounts and totals that belong to it, before and after the first row
    // is deleted.
    struct Case {
        const char* layout;
        QStringList rows;
        const char* total;
        const char* afterDel; ///< what is left of the one row, and the total
    };
    // By weighing each line rounds its half cent up; by site and product one line bills 26.68 t for 100.05, which
    // the two rows share.
    for (const Case& c : {Case{"X", {"50.03", "50.03"}, "239,06", "189,03"}, //
                          Case{"W", {"50.03", "50.02"}, "239,05", "189,03"}}) {
        SCOPED_TRACE(c.layout);
        // X gives 2 x 50.03 = 100.06 and W gives 100.05; the 85.00 rent and 54.00 of bigbags bring
        // them to 239.06 and 239.05.
        layout(c.layout);
        const FormDriver screen = selected();
        const GridDriver weighings(screen, "browseWegingen");
        EXPECT_EQ(weighings.texts(8), c.rows);
        EXPECT_EQ(screen.text("lblTotaal"), QString("Totaal : %1 €").arg(c.total));
        onDialog("tmqweegfacturatie_factuur", [&](const FormDriver& dialog) {
            // The dialog has a column more than the screen, so the amount moves from column 8 to
            // 9.
            EXPECT_EQ(GridDriver(dialog, "browseWegingen").texts(9), c.rows) << "its mark comes second";
            EXPECT_EQ(dialog.text("lblTotaal"), screen.text("lblTotaal"));
            dialog.click("btCancel");
        });
        screen.click("btnFactuur");

        weighings.click(0);
        user.answers = {Answer::Yes};
        screen.press(Qt::Key_Delete);
        // Under W this row showed 50.02 as its share of 100.05. Alone it is 50.03, so the amounts
        // must be worked out again after a row is deleted.
        EXPECT_EQ(weighings.texts(8), QStringList{"50.03"});
        EXPECT_EQ(screen.text("lblTotaal"), QString("Totaal : %1 €").arg(c.afterDel));
        screen.close();
        for (const char* code : {"T1", "T2"}) {
            // Deleting marked the weighing as invoiced. Without taking that mark off, the next
            // layout would find only one row.
            Weeg again = *find(Weeg::code, code);
            again.wg_gefact = false;
            update(again);
        }
    }

    // The grouped invoice bills what the screen showed.
    const FormDriver screen = selected();
    // The customer still has layout W from the last case, so one line bills 26.68 at 3.75.
    EXPECT_EQ(invoiced(screen), "Total document excl. : 239.05");
    const QString pdf = dossier.homePath("factuur.pdf");
    ASSERT_TRUE(printInvoice("F", "00000001", ToFile{.path = pdf, .silent = true}));
    const QString text = textOfPdf(pdf);
    for (const char* expected : {"26,68", "100,05", "239,05"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
}

TEST_P(HalfCentTest, ADialogOfAnotherLayoutShowsWhatThatLayoutBills)
{
    const FormDriver screen = selected();
    // The customer's own layout in the demo data groups the loads, so the second row gets the
    // smaller share.
    EXPECT_EQ(GridDriver(screen, "browseWegingen").texts(8), (QStringList{"50.03", "50.02"}));
    onDialog("tmqweegfacturatie_factuur", [&](const FormDriver& dialog) {
        // The choice recalculates the rows and total in the dialog at once: two rounded lines
        // instead of one, a cent more.
        dialog.choose("cbxFacturatietype", "Produkt / Weging");
        EXPECT_EQ(GridDriver(dialog, "browseWegingen").texts(9), (QStringList{"50.03", "50.03"}));
        EXPECT_EQ(dialog.text("lblTotaal"), "Totaal : 239,06 €");
        dialog.click("btCancel");
    });
    screen.click("btnFactuur");
    // The layout was chosen for this dialog only. After Cancel the screen still shows the amounts
    // of the customer's own layout.
    EXPECT_EQ(GridDriver(screen, "browseWegingen").texts(8), (QStringList{"50.03", "50.02"}));
    EXPECT_EQ(screen.text("lblTotaal"), "Totaal : 239,05 €");
}

TEST_P(HalfCentTest, TheRowsShowTheirDiscountAndTheTotalItsMinimumCharge)
{
    Klpx verhelst = *find(Klpx::code, "000001");
    // The discount applies to the sand; rent and bigbags keep their 85.00 and 54.00.
    verhelst.kl_korting = "AANNEMER"; // 5 %
    update(verhelst);
    sysvar.factmin = 300;
    sysvar.factadmintekst = "Administratiekost";
    // 100.05 less 5 % is 95.05, shared by the two rows; the minimum charge tops the 239.05 before discount up to 300.
    const FormDriver screen = selected();
    // 95 % of 100.05 is 95.0475, rounded to 95.05. Its half is 47.525, so one row takes the odd
    // cent and the two still add up.
    EXPECT_EQ(GridDriver(screen, "browseWegingen").texts(8), (QStringList{"47.53", "47.52"}));
    // 300 less 239.05 is 60.95. With 95.05 + 139.00 that makes 295.00, so the discount still comes
    // off and the total may end below the minimum.
    EXPECT_EQ(screen.text("lblTotaal"), "Totaal : 295,00 € (minimum 60,95 €)");
    EXPECT_EQ(invoiced(screen), "Total document excl. : 295.00");
}

TEST_F(InvoicingScreenTest, ADeliveryNoteOfACustomerOpensInTheNoteForm)
{
    // The setting is switched on before the screen opens and off again at the end, since other
    // tests share it.
    sysvar.facturatie_levering = true;
    const FormDriver screen = open("tmqweegfacturatie");
    screen.enter("txtPeriodeVan", "01/12/2026").enter("txtPeriodeTot", "31/12/2026").click("btnSelecteren");
    onDialog("tmqweegfacturatie_levering", [&](const FormDriver& dialog) {
        EXPECT_EQ(dialog.title(), "Aanmaken levering");
        dialog.click("btOk");
    });
    screen.click("btnLevering");

    const FormDriver note = opened("levbon");
    ASSERT_TRUE(note.isOpen());
    EXPECT_EQ(note.text("keyNummer"), "00000001");
    EXPECT_EQ(note.text("lblNaam"), "BOUWWERKEN VERHELST NV");
    QStringList lines;
    for (const F_dlpx& line : Cursor(F_dlpx::code).prefix({"00000001"}))
        lines << line.dl_oms;
    // The same lines as on an invoice of these goods, but stored as lines of a note.
    EXPECT_EQ(lines,
              (QStringList{"[AFVOER]", "Zeefzand 0/6", "", "Bigbag 1 m³", "", "Huur Afzetcontainer 30 m³, gesloten"}));
    // A note marks the weighings just as an invoice does, but no invoice comes into being.
    EXPECT_TRUE(Cursor<F_hfpx>().isEmpty());
    EXPECT_TRUE(find(Weeg::code, "T2")->wg_transfer);
    screen.click("btnSelecteren");
    EXPECT_TRUE(GridDriver(screen, "browseWegingen").texts().isEmpty());
    sysvar.facturatie_levering = false;
}

TEST_F(InvoicingScreenTest, ANoteOfWeighingsKeepsItsQuantitiesWhenItsLinesAreTabbedThrough)
{
    sysvar.facturatie_levering = true;
    Klpx customer = *find(Klpx::code, "000001");
    // Layout X gives each weighing a line of its own, so there are two quantities to follow.
    customer.kl_facturatietype = "X";
    update(customer);
    const FormDriver screen = open("tmqweegfacturatie");
    screen.enter("txtPeriodeVan", "01/12/2026").enter("txtPeriodeTot", "31/12/2026").click("btnSelecteren");
    onDialog("tmqweegfacturatie_levering", [](const FormDriver& dialog) { dialog.click("btOk"); });
    screen.click("btnLevering");
    // Reads the stored lines afresh at each call, so the same function serves before and after the
    // edit.
    const auto quantities = [] {
        QStringList written;
        for (const F_dlpx& line : Cursor(F_dlpx::code).prefix({"00000001"}))
            written << line.dl_inhoud.toString(3) + "|" + line.dl_aant.toString(3);
        return written;
    };
    const QStringList made = quantities();
    ASSERT_GE(made.size(), 4);
    // The first two lines come before the weighings. The 12,345 of T1 is stored as 12.350, rounded
    // to two decimals, in both fields.
    EXPECT_EQ(made.mid(2, 2), (QStringList{"12.350|12.350", "8.000|8.000"})) << made.join(' ').toStdString();

    const FormDriver note = opened("levbon");
    note.press(keys::edit).click("Detail");
    const QString total = note.text("lblTotaal");
    const GridDriver lines(note, "lijnen_BrowseList");
    for (int row = 0; row < made.size(); ++row) {
        lines.click(row);
        // Leaving the quantity field with Tab is an entry like any other, even though nothing was
        // typed. It must not work out the quantity anew.
        note.click("txtAantal").press(Qt::Key_Tab);
    }
    EXPECT_EQ(note.text("lblTotaal"), total);
    note.press(keys::save);
    // Compared after saving, so a change that the total on the form does not show would still be
    // found.
    EXPECT_EQ(quantities(), made);
    sysvar.facturatie_levering = false;
}

TEST_F(InvoicingScreenTest, TheSelectionFieldsTheSiteColumnAndANoteFromTheSoilPage)
{
    addRow("grond", {{"gr_code", "00000007"}, {"gr_oms", "SANERING KAAI"}, {"gr_klt", "000001"}});
    Weeg soil = *find(Weeg::code, "T2");
    // Only T2 belongs to the soil project; T1 remains an ordinary weighing of the same customer.
    soil.wg_grond = "00000007";
    update(soil);
    addRow("grond_samenvoegproject", {{"gs_code", "SV1"}, {"gs_omschrijving", "HAVEN"}});
    addRow("grond_samenvoegproject_stockageplaatsen",
           {{"gss_samenvoegproject", "SV1"}, {"gss_det", "000020"}, {"gss_stockageplaats", "VAK A"}});
    addRow("grond_samenvoegproject_stockageplaatsen",
           {{"gss_samenvoegproject", "SV1"}, {"gss_det", "000040"}, {"gss_stockageplaats", "VAK B"}});
    sysvar.facturatie_levering = true;
    const FormDriver screen = open("tmqweegfacturatie");

    // The merge project is a code of its table, with its description; its storage places follow it, last first.
    screen.enter("keySamenvoegproject", "sv1");
    // The code is typed in small letters and comes back as it is stored.
    EXPECT_EQ(screen.text("keySamenvoegproject"), "SV1");
    const QStringList places = screen.choices("cbxStockageplaats");
    // Only the last two choices are compared, as others may stand before them.
    EXPECT_EQ(places.mid(places.size() - 2), (QStringList{"VAK B", "VAK A"}));
    // Emptied again, so that the selection below is made without a merge project.
    screen.enter("keySamenvoegproject", "");

    screen.enter("txtPeriodeVan", "01/12/2026").enter("txtPeriodeTot", "31/12/2026").click("btnSelecteren");
    // No row has an own-transport origin: the name has all the room.
    EXPECT_TRUE(GridDriver(screen, "browseKlanten").grid().view()->isColumnHidden(1));

    // The one soil project is shown; the note is still for the customer list's row.
    ASSERT_EQ(GridDriver(screen, "browseGronden").texts(), QStringList{"00000007"});
    // The weighings follow the soil project that is shown, so T1 is not in this grid.
    EXPECT_EQ(GridDriver(screen, "browseWegingen").texts(), QStringList{"900002"});
    onDialog("tmqweegfacturatie_levering", [&](const FormDriver& dialog) { dialog.click("btOk"); });
    screen.click("btnLevering");
    const FormDriver note = opened("levbon");
    ASSERT_TRUE(note.isOpen());
    EXPECT_EQ(find(F_hlpx::code, "00000001").value_or(F_hlpx()).hl_klt, "000001");
    // T1 was not in the grid but is marked all the same: the note covers the customer's weighings,
    // not just those of the project on display.
    EXPECT_TRUE(find(Weeg::code, "T1")->wg_transfer);
    sysvar.facturatie_levering = false;
}

TEST_F(InvoicingScreenTest, DelTakesAWeighingOutOfInvoicingAndTheStatusButtonsMarkWhatIsMarked)
{
    const FormDriver screen = open("tmqweegfacturatie");
    screen.enter("txtPeriodeVan", "01/12/2026").enter("txtPeriodeTot", "31/12/2026").click("btnSelecteren");
    const GridDriver weighings(screen, "browseWegingen");
    ASSERT_EQ(weighings.texts(), (QStringList{"900001", "900002"}));

    // Answered no, nothing changes; yes marks it invoiced and takes it out.
    weighings.click(0);
    // Each answer is prepared for the question that the next Delete asks.
    user.answers = {Answer::No};
    screen.press(Qt::Key_Delete);
    EXPECT_EQ(weighings.texts().size(), 2);
    user.answers = {Answer::Yes};
    screen.press(Qt::Key_Delete);
    EXPECT_EQ(weighings.texts(), QStringList{"900002"});
    // Delete on the screen marks the weighing itself as invoiced, unlike Delete in the dialog
    // before an invoice, which only leaves it off.
    EXPECT_TRUE(find(Weeg::code, "T1")->wg_gefact);
    EXPECT_EQ(screen.text("lblTotaal"), "Totaal : 299,00 €") << "160.00 of sand, 85.00 rent and 54.00 of bigbags";

    // The mark of a row is a tick; the button marks those exported and selects again.
    weighings.click(0, 11);
    user.answers = {Answer::Yes};
    screen.click("btnStatusGeexporteerd");
    EXPECT_TRUE(find(Weeg::code, "T2")->wg_transfer);
    // Exported and invoiced are separate marks. Either one is enough to keep a weighing out of the
    // selection, which is why the list is empty now.
    EXPECT_FALSE(find(Weeg::code, "T2")->wg_gefact);
    EXPECT_TRUE(weighings.texts().isEmpty());
}

TEST_F(InvoicingScreenTest, Gallery)
{
    // Passes the forms that were registered before those of invoicing, so the gallery can tell the
    // two groups apart.
    showGallery(frameworkForms);
}

} // namespace
} // namespace quendral
