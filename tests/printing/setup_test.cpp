/*
 * Checks the forms with which printers, paper types, document flows, report files and ticket
 * printers are set up. The tests fill in a form, save it and then read the stored rows or files,
 * or open the form again to see what it shows. Several switch appl.machine to find out what
 * belongs to one workstation and what is shared. The gallery tests at the end show the forms,
 * lists and letterheads with the demo rows.
 */
#include "printing/printing_test.h"

#include "lib/files/files.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/db/lock.h"
#include "printing/printers/document_flow.h"
#include "printing/printers/printer_list.h"
#include "printing/setup/printer_setup.h"
#include "schema/f_usset.h"
#include "schema/prcodes.h"
#include "schema/printers.h"
#include "schema/tickets.h"

#include <QListWidget>

namespace quendral {
namespace {

using testing::ElementsAre;

struct PrinterSetup : PrintingTest {
    PrinterSetup() : PrintingTest(ShippedRows::Starter) {}

    void choosesMatrix()
    {
        // Answers the printer chooser, so it has to be called before the click that opens it. The
        // tray Kettingpapier is stored as number 8.
        onDialog("printer_setup", [](const FormDriver& chooser) {
            chooser.choose("printer", "Matrix").choose("lade", "Kettingpapier").click("btOk");
        });
    }
};

TEST_F(PrinterSetup, AChoiceIsStoredAlsoWhenItsRowIsMissingOrLocked)
{
    struct Settings : tmqform {
        // The code is trimmed and put in capitals: " weg" gives controls whose names end in WEG.
        tmqprtbstcode printer{*this, " weg"};
        Layout layout() override { return printer.layout(); }
    };
    const FormDriver form = open(std::make_unique<Settings>());
    form.enter("uss_copiesWEG", "2");
    // Holds the row of this workstation until the test ends, so the choice made below has to be
    // stored while another has it locked. value() also requires that the row exists by now.
    const Lock other(find(F_usset::code, "TESTPC", "WEG").value());
    choosesMatrix();
    form.click("btnSetupPrinterWEG");

    const PrinterChoice stored = storedPrinterChoice("WEG");
    EXPECT_EQ(std::tuple(stored.printer, stored.lade, stored.copies), std::tuple("Matrix", 8, 2));
    EXPECT_EQ(open(std::make_unique<Settings>()).text("txtPrinterWEG"), "Matrix");
    EXPECT_FALSE(form.isVisible("btSetupPrintFlowWEG"));
}

TEST_F(PrinterSetup, TheFirstLoadAsksWhichPrintersAreListed)
{
    // Space changes the mark of the current printer, after which Matrix is the only one listed.
    onDialog("tmqloadprinters", [](const FormDriver& list) { list.press(Qt::Key_Space).click("btOk"); });
    loadPrinters();
    EXPECT_EQ(readFile(printerListFile()), "Matrix;LPT1:;256;3048;2400;\r\n");
    // The file exists now, so this load reads it and needs no dialog.
    loadPrinters();
    EXPECT_THAT(tPrinters(), ElementsAre(ListedPrinter{"Matrix", "LPT1:", 256, 3048, 2400}));
}

TEST_F(PrinterSetup, PaperTypesAreSharedAndTheirPrintersAreNot)
{
    // Used in order: the first names the new type, the second renames it on the other workstation.
    user.inputs = {"wit", "blanco"};
    choosesMatrix();
    open("tmqprtdef").click("Toevoegen").click("btOk");
    EXPECT_THAT(open("tmqprtdef").choices("types"), ElementsAre("wit op Matrix, lade 8"));

    appl.machine = "ANDER";
    open("tmqprtdef").click("Hernoem").click("btOk");
    // The type is known here too, but it has no printer on this machine.
    EXPECT_THAT(open("tmqprtdef").choices("types"), ElementsAre("blanco (niet gedefineerd)"));
    appl.machine = "TESTPC";
    // The new name given on the other workstation does not reach this one.
    EXPECT_EQ(paperTypes().at(0).name, "wit");

    storeDocumentFlow("FAK", {{paperTypes().at(0).id}});
    // A removal takes effect only with btOk, so after cancelling the flow still yields its copy.
    open("tmqprtdef").click("Verwijderen").click("btCancel");
    EXPECT_EQ(spreadCopies("FAK", 1).size(), 1);
    open("tmqprtdef").click("Verwijderen").click("btOk");
    EXPECT_EQ(spreadCopies("FAK", 1).size(), 0);
    // The flow keeps its line for the removed type and marks it, though that line no longer yields
    // copies.
    EXPECT_THAT(open("tmqprinterdocsetup", {"FAK"}).choices("flow"), ElementsAre(" (verwijderd!)"));
}

TEST_F(PrinterSetup, AFlowIsPutTogetherAndReordered)
{
    storePaperTypes({{"", "A4 wit"}, {"", "geel"}});
    const FormDriver form = open("tmqprinterdocsetup", {"FAK"});
    // Two handlers for the same dialog are used in turn: the first entry gets two copies and the
    // letterhead, the second keeps the defaults.
    onDialog("tmqprinterdocinstel",
             [](const FormDriver& entry) { entry.enter("copies", "2").click("printHeader").click("btOk"); });
    onDialog("tmqprinterdocinstel", [](const FormDriver& entry) { entry.click("btOk"); });
    // The first go-next adds the type already selected, A4 wit; go-up then lifts geel, the line
    // just added, above it.
    form.click("go-next").choose("types", "geel").click("go-next").click("go-up");
    EXPECT_THAT(form.choices("flow"), ElementsAre("geel (1 copies)", "A4 wit (2 copies, hoofd)"));
    form.snapshot("tmqprinterdocsetup-filled");

    // What a drop does.
    static_cast<QListWidget*>(form.control("flow").widget())->model()->moveRow({}, 0, {}, 2);
    // Lets the form handle the move before btOk stores the order.
    QCoreApplication::processEvents();
    form.click("btOk");
    EXPECT_THAT(open("tmqprinterdocsetup", {"FAK"}).choices("flow"),
                ElementsAre("A4 wit (2 copies, hoofd)", "geel (1 copies)"));
}

TEST_F(PrinterSetup, TheReportEditorKeepsAnEditedCopyAndNeverTouchesWhatIsShipped)
{
    writeFile("USER/plates.report", "# eigen");
    const FormDriver form = open("editrap");
    // Yes lets the shipped plates report replace the user's copy; No, for header, opens the file
    // in REPORTS.
    user.answers = {Answer::Yes, Answer::No};
    form.choose("selrapsys", "plates.report").click("btnselrapsys");
    EXPECT_EQ(readFile(appl.path("USER/plates.report")), readFile(appl.path("REPORTS/plates.report")));
    // The replaced copy is not lost: it is kept beside the new one as a .bak file.
    EXPECT_EQ(readFile(filesIn(appl.path("USER"), "*.bak").value(0)), "# eigen");
    form.choose("selrapsys", "header.report").click("btnselrapsys");

    form.click("Aanmaken");
    EXPECT_EQ(user.messages.last(), "Vul eerst een bestandsnaam in !");
    // The folder part of the name is ignored, so the new report still ends up in USER.
    form.enter("selrapnew", "../bon").click("Aanmaken");
    ASSERT_EQ(desk.designedFiles.size(), 3);
    EXPECT_EQ(desk.designedFiles[0], appl.path("USER/plates.report"));
    EXPECT_EQ(desk.designedFiles[1], appl.path("REPORTS/header.report"));
    EXPECT_EQ(QFileInfo(desk.designedFiles[2]).path(), appl.path("USER"));
}

TEST_F(PrinterSetup, ATicketPrinterKeepsTheFieldsOfBothKinds)
{
    const FormDriver form = open("printers", {"000002"});
    form.press(Qt::Key_F6).click("prt_winprt");
    // The port is only hidden for a desktop printer. Its value COM3 must survive the save, as
    // checked below.
    EXPECT_FALSE(form.isVisible("prt_poort"));
    choosesMatrix();
    form.click("btnSetupPrinter").snapshot("printers-desktop");
    form.press(Qt::Key_PageDown);
    const Printers saved = find(Printers::code, "000002").value();
    EXPECT_EQ(std::tuple(saved.prt_winprtnam, saved.prt_winprtlade, saved.prt_poort), std::tuple("Matrix", 8, "COM3"));
    EXPECT_FALSE(form.isEditable("btnSetupPrinter"));
}

TEST_F(PrinterSetup, ANewDriverGetsItsCodesAndALayoutItsReport)
{
    const FormDriver driver = open("prdriver");
    driver.press(Qt::Key_F5)
        .type("\nStar\t")
        .press(Qt::CTRL | Qt::Key_PageUp)
        .type("NUL\t-1\t")
        .press(Qt::Key_PageDown);
    // The new driver is stored as 000002, and its code line is found under that number.
    const Prcodes code = find(Prcodes::printcode, "000002", "NUL").value();
    EXPECT_EQ(std::tuple(code.pr_det, code.pr_code1), std::tuple("000020", -1));

    const FormDriver layout = open("tickets");
    layout.press(Qt::Key_F5)
        .type("\nBon\t")
        .click("tk_tkrap2")
        .choose("tk_tkrapnam2", "header2.report")
        .press(Qt::Key_PageDown);
    EXPECT_EQ(find(Tickets::oms, "Bon").value().tk_tkrapnam2, "header2.report");
}

struct PrintingGallery : PrintingTest {
    PrintingGallery() : PrintingTest(ShippedRows::Demo) {}
};

TEST_F(PrintingGallery, ShowsEveryFormAndList)
{
    // Passes the forms that were registered before those of lib and printing.
    showGallery(frameworkForms);
    EXPECT_THAT(showListsInGallery(), ElementsAre());
}

TEST_F(PrintingGallery, ShowsTheLetterheads)
{
    // Removes the plain letterheads that PrintingTest wrote, so that they do not come before the
    // shipped ones. The list report goes into the same folder and must therefore be written
    // afterwards.
    XDel(appl.path("USER"), true);
    writeFile("USER/list.report", "title \"Voertuigen\"\ncolumn tar_nrplaat\ncolumn tar_gewicht sum");
    sysvar.firma_email = "INFO@KANAALKOM.EXAMPLE";
    sysvar.firma_bank1_iban = "BE00 0000 0000 0000";
    for (const auto& [letterhead, name] :
         {std::pair{Letterhead::Header, "header"}, {Letterhead::Header2, "header2"}, {Letterhead::List, "headlst"}}) {
        // Language F is what makes the letterhead print TVA before the number.
        ASSERT_TRUE(runReport({.rapport = "list", .data = Cursor(Tarra::code), .letterhead = letterhead, .taal = "F"},
                              ToScreen{}))
            << qPrintable(user.messages.join('\n'));
        EXPECT_THAT(printedText(desk.last()), testing::HasSubstr("TVA BE 0999.000.129"));
        saveReportInGallery(desk.last(), name);
    }
}

} // namespace
} // namespace quendral
