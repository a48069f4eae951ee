/*
 * Drives the soil windows for project lots, product replacement, mail addresses and new projects
 * on rows the tests add themselves. The fixture registers the modules, selects the soil variant
 * and swaps desktopOpener for a recorder. Handlers for dialogs and answers to questions are set
 * before the click that needs them, and results are read from the windows, the tables, the archive
 * folder and user.messages.
 */
#include "editions/routines/register_routines.h"
#include "editions/soil/register_soil.h"
#include "lib/appl/appl.h"
#include "lib/editions/edition.h"
#include "lib/files/files.h"
#include "lib/numbering/counters.h"
#include "lib/settings/sysvar.h"
#include "masterdata/masterdata.h"
#include "office/register_office.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/afdelingen_boek.h"
#include "schema/codes/weighing.h"
#include "schema/grond.h"
#include "schema/grond_loten_documenten_log.h"
#include "schema/weeg.h"
#include "stations/register_stations.h"
#include "support/db/rows.h"
#include "support/ui/form_test.h"
#include "support/ui/grid_driver.h"
#include "weighing/register_weighing.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTableView>

namespace quendral {
namespace {

struct SoilWindowsTest : FormTest {
    SoilWindowsTest()
    {
        registerWeighing();
        registerMasterdata();
        registerStations();
        registerOffice();
        registerRoutines();
        registerSoil();
        sysvar.weeg_versie = "grondrecyclage";
        // desktopOpener outlives the fixture and this lambda captures this, so the destructor has
        // to put openOnDesktop back.
        desktopOpener = [this](const QString& path) {
            openedFiles << path;
            return true;
        };
    }
    ~SoilWindowsTest() override
    {
        clearEditions();
        desktopOpener = openOnDesktop;
    }

    QStringList openedFiles;
};

TEST_F(SoilWindowsTest, AProjectLotKeepsItsOwnFilesAndWeighings)
{
    addRow("grond", {{"gr_code", "00001234"}, {"gr_oms", "Sanering"}});
    addRow("grond_lot", {{"gl_code", "A12"}, {"gl_omschrijving", "Zeefzand"}});
    addRow("grond_loten",
           {{"glt_grond", "00001234"}, {"glt_lot", "A12"}, {"glt_volgnummer", 1}, {"glt_code", "A12.01"}});
    addRow("weeg", {{"wg_code", "1"}, {"wg_grond", "00001234"}, {"wg_grond_lot", "A12"}, {"wg_netto", 7'000}});
    // Same lot, other project: counted in, it would make the total 12.000 kg instead of 7.000.
    addRow("weeg", {{"wg_code", "2"}, {"wg_grond", "00009999"}, {"wg_grond_lot", "A12"}, {"wg_netto", 5'000}});
    const FormDriver soil = open("grondrecyclage_weeg_grond", {"00001234"});
    soil.click("Loten");
    GridDriver(soil, "grond_loten_BrowseList").doubleClick(0);
    const FormDriver window = opened("grondrecyclage_weeg_grond_lot");
    ASSERT_TRUE(window.isOpen());
    EXPECT_EQ(window.title(), "Grond 00001234 Lot A12");
    EXPECT_EQ(window.text("lblTotaal"), "Totaal : 7.000 kg") << "the lot's weighing of another project is not listed";

    QTemporaryDir desktop;
    replaceFile(desktop.filePath("keuring.pdf"), "%PDF");
    window.click("Bestanden");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(desktop.filePath("keuring.pdf"))});
    // A scrolling view takes drops on its viewport, so the events go there. The drag enter comes
    // first, as in a real drag.
    QWidget* target = GridDriver(window, "lstBestanden").grid().view()->viewport();
    QDragEnterEvent enter({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QDropEvent release({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    QApplication::sendEvent(target, &release);
    // Runs what the drop left in the event queue before the log is read.
    QApplication::processEvents();
    const auto logged = Cursor(Grond_loten_documenten_log::code).range("00001234A12").all();
    ASSERT_EQ(logged.size(), 1u);
    // The log holds the file name alone; the folder follows from project and lot under the program
    // folder.
    const QString stored =
        QDir(programFolder()).filePath("@DocumentArchief/grond_00001234/lot_A12/" + logged[0].gld_document);
    EXPECT_TRUE(QFileInfo(stored).isFile());

    // btnSchrappen asks for confirmation. No save follows, so the file and its row must be gone
    // after this click.
    user.answers = {Answer::Yes};
    window.click("btnSchrappen");
    EXPECT_FALSE(QFileInfo(stored).exists()) << "the file goes with its row, at once";
    EXPECT_EQ(Cursor(Grond_loten_documenten_log::code).range("00001234A12").count(), 0);
}

TEST_F(SoilWindowsTest, TheProductOfIncomingWeighingsIsReplacedExceptWhereTheyAreHeld)
{
    addRow("praanv", {{"av_code", "GROND"}, {"av_oms", "Grond"}});
    addRow("praanv", {{"av_code", "ZAND"}, {"av_oms", "Zand"}, {"av_prijs", 4.5_d}, {"av_eh", "TON"}});
    // One weighing per reason: 1 is incoming and complete, 2 is outgoing, 3 has no second weighing
    // date and 4 will be locked. Number 1 alone should change.
    const struct {
        const char *code, *nr;
        int soort;
        Date second;
    } weighings[] = {{"1", "000001", Soort::Aanvoer, Date(2026, 3, 2)},
                     {"2", "000002", Soort::Afvoer, Date(2026, 3, 2)},
                     {"3", "000003", Soort::Aanvoer, Date()},
                     {"4", "000004", Soort::Aanvoer, Date(2026, 3, 3)}};
    for (const auto& w : weighings) {
        addRow("weeg", {{"wg_code", w.code},
                        {"wg_nr", w.nr},
                        {"wg_soort", w.soort},
                        {"wg_prod", "GROND"},
                        {"wg_wg2adat", w.second}});
    }
    const Weeg held = find(Weeg::code, "4").value();
    // The lock lasts until the end of the test, so the update finds weighing 4 held.
    const Lock elsewhere(held);

    const FormDriver form = open("grondrecyclage_weeg_update");
    // The first click comes with empty fields and yields message 0; the real run adds 1 and 2 to
    // the same list.
    form.click("btOk");
    EXPECT_EQ(user.messages.value(0), "Niet alle parameters ingevuld");
    // Dates are typed as day, month, year: 010326 to 310326 spans March 2026, so both 2 and 3
    // March fall inside.
    form.enter("sel_datumvan", "010326").enter("sel_datumtot", "310326");
    form.enter("sel_produkt_oud", "grond").enter("sel_produkt_nieuw", "zand").click("btOk");
    EXPECT_EQ(user.messages.value(1), "Weging is in gebruik 000004");
    EXPECT_EQ(user.messages.value(2), "Updates : 1 / Locked : 1");
    const Weeg replaced = find(Weeg::code, "1").value();
    EXPECT_EQ(std::tuple(replaced.wg_prod, replaced.wg_prnam, replaced.wg_prijs, replaced.wg_eh),
              std::tuple("ZAND", "Zand", 4.5_d, "TON"));
    for (const char* untouched : {"2", "3", "4"})
        EXPECT_EQ(find(Weeg::code, untouched)->wg_prod, "GROND") << untouched;
    EXPECT_EQ(form.text("sel_produkt_oud"), "") << "the selection is emptied for the next run";
}

TEST_F(SoilWindowsTest, TheMailDataOfAProjectArePickedFromItsCustomer)
{
    // One customer field holds two addresses split by a semicolon; the picker lists them as
    // separate rows, followed by the contact's.
    addRow("klpx", {{"kl_cod", "000001"}, {"kl_nam", "BOUW NV"}, {"kl_email", "info@bouw.be;boekhouding@bouw.be"}});
    addRow("f_kppx",
           {{"kp_ref", "000001"}, {"kp_cod", "000020"}, {"kp_nam", "Jan Peeters"}, {"kp_email", "jan@bouw.be"}});
    addRow("grond", {{"gr_code", "00000001"}, {"gr_klt", "000001"}, {"gr_email_to", "oud@bouw.be"}});
    addRow("grond", {{"gr_code", "00000002"}});
    const FormDriver form = open("grondrecyclage_weeg_grond", {"00000001"});
    form.press(keys::edit);
    onDialog("tmqklant_email_select", [](const FormDriver& picker) {
        EXPECT_EQ(GridDriver(picker).texts(2), (QStringList{"info@bouw.be", "boekhouding@bouw.be", "jan@bouw.be"}));
        picker.click("btCancel");
    });
    form.click("btnPickAan");
    EXPECT_EQ(form.text("gr_email_to"), "oud@bouw.be") << "nothing ticked keeps the addresses";
    // The second and third rows are ticked. Their addresses replace the old one, joined by a
    // semicolon.
    onDialog("tmqklant_email_select", [](const FormDriver& picker) {
        GridDriver(picker).click(1, 0).click(2, 0);
        picker.click("btOk");
    });
    form.click("btnPickAan");
    EXPECT_EQ(form.text("gr_email_to"), "boekhouding@bouw.be;jan@bouw.be");
    // The next project has no gr_klt, so a message takes the place of the picker and no dialog
    // handler is needed.
    form.press(keys::save).press(keys::next).press(keys::edit).click("btnPickAan");
    EXPECT_EQ(user.messages.value(0), "Geen klant ingevuld");
}

TEST_F(SoilWindowsTest, ANewProjectIsNumberedByTheChosenFirmAndDirectionAndBookedWithIt)
{
    // Each firm has a counter for each direction, so two firms give four choices.
    appl.tFirma = {{.name = "Noord", .number = 1, .grondav_code = "GA1", .grondaf_code = "GF1"},
                   {.name = "Zuid", .number = 3, .grondav_code = "GA3", .grondaf_code = "GF3"}};
    // The counter stands at 500; the choice Zuid (Afvoer) leads to GF3, and the next number 501
    // becomes code 00000501.
    RegisterKey("GF3", 500);
    addRow("grond_status", {{"gs_code", "OPEN"}, {"gs_omschrijving", "Lopend"}});
    onDialog("grond_firma_kies", [](const FormDriver& firms) {
        EXPECT_EQ(firms.choices("lstFirmas"),
                  (QStringList{"Noord (Aanvoer)", "Noord (Afvoer)", "Zuid (Aanvoer)", "Zuid (Afvoer)"}));
        firms.choose("lstFirmas", "Zuid (Afvoer)").click("btOk");
    });
    const FormDriver form = open("grondrecyclage_weeg_grond");
    form.press(keys::create).type("\n").enter("gr_oms", "Uitgraving").click("Grondverwerking");
    form.choose("cbxStatus", "Lopend").press(keys::save);
    // gr_firma holds the firm's number 3, not its place in the list, and the status its code OPEN,
    // not the chosen text Lopend. Picking a status also stamps the day.
    const Grond stored = find(Grond::code, "00000501").value();
    EXPECT_EQ(std::tuple(stored.gr_firma, stored.gr_status, stored.gr_status_aangepast_datum),
              std::tuple(3, "OPEN", today()));
    EXPECT_TRUE(exists(Afdelingen_boek::code, "00000501")) << "the accounting project is written with the project";
}

} // namespace
} // namespace quendral
