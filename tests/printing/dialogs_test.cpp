/*
 * Drives print dialogs as a user would and checks what reaches the scripted printers, previews,
 * mails and files. A test opens a registered form, fills in controls and clicks btOk; the outcome
 * is then read back through jobs(), desk and user.messages. The PrintDialogs tests use the
 * vehicles and cards forms with three vehicles, while RangePrint registers its own form over three
 * weighings. Dialogs that open during a click are answered by handlers given to onDialog, which
 * must be in place before that click. Some tests change sysvar, appl or printServices halfway, so
 * the order of their steps matters.
 */
#include "printing/printing_test.h"
#include "schema/tarra.h"

#include "platform/base/files.h"
#include "printing/dialogs/tmqdocprint.h"
#include "printing/printers/document_flow.h"
#include "schema/nrpx.h"
#include "schema/weeg.h"
#include "support/ui/grid_driver.h"
#include "ui/data/tmqdataform.h"

namespace quendral {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Name of the control that picks the destination in the vehicles and cards dialogs; the range
// dialog calls it "output".
const QString output = "TmqOptionGroup1";

struct PrintDialogs : PrintingTest {
    // The member pointer lets the caller name the one flag to switch on besides nr_master.
    static void addCounter(const QString& code, bool Nrpx::*flag)
    {
        Nrpx counter;
        counter.nr_cod = code;
        counter.nr_master = counter.*flag = true;
        insert(counter);
    }

    /// White with the letterhead, one that has no printer here, and yellow: two copies each.
    static void addFlow(const QString& code)
    {
        sysvar.prtdocflow = true;
        // Type 2 gets no printer, so its share of a flow cannot be printed on this workstation.
        storePaperTypes({{"1", "wit", "Laser", 1}, {"2", "roze"}, {"3", "geel", "Matrix", 2}});
        storeDocumentFlow(code, {{"1", {}, 2, true}, {"2", {}, 2}, {"3", {}, 2}});
    }
};

TEST_F(PrintDialogs, AListFollowsItsKindOrderAndSelection)
{
    const FormDriver form = open("vehicles");
    EXPECT_EQ(form.title(), "Afdrukken");
    // The list "Geen" is registered with offered = false and therefore must not show up here.
    EXPECT_THAT(form.choices("lijst"), ElementsAre("Nummerplaat", "Gewicht"));
    EXPECT_FALSE(form.isVisible("from"));
    // From 150 upwards drops BBB (100) and leaves 200 and 300; the report prints the limit after
    // the slash.
    form.choose("lijst", "Gewicht").choose("Volgorde", "Gewicht").enter("from", "150").click("btOk");
    EXPECT_THAT(jobs(), ElementsAre("Laser/0 x1: 200/150, 300/150"));
    EXPECT_FALSE(form.isOpen());
}

TEST_F(PrintDialogs, ADataFormsFilterLimitsOneListOnly)
{
    // A data form whose afdform points at the vehicles dialog, which is how nvprint knows what to
    // open.
    struct Vehicles : tmqdataform {
        Vehicles() : tmqdataform("Voertuigen", Tarra::lookup, {.printing = {.afdform = FormRef(u"vehicles")}}) {}
        Tarra& r = bind<Tarra>();
        Layout layout() override { return masterKey("Nummerplaat", r.tar_nrplaat); }
    };
    const FormDriver data = open(std::make_unique<Vehicles>());
    // Under 250 leaves BBB (100) and CCC (200); AAA weighs 300.
    data.as<Vehicles>().nvprint("tar_gewicht < 250");
    opened("vehicles").click("btOk");
    EXPECT_THAT(desk.lastLines(), ElementsAre("BBB #1", "CCC #1"));

    // A filter handed over but cancelled must not linger: the dialog opened next on its own prints
    // all three rows.
    data.as<Vehicles>().nvprint("tar_gewicht < 250");
    opened("vehicles").click("btCancel");
    open("vehicles").click("btOk");
    EXPECT_EQ(desk.lastLines().size(), 3);
}

TEST_F(PrintDialogs, WithoutDetailOnlyOneRowIsPrinted)
{
    const FormDriver form = open("vehicles");
    form.as<VehicleList>().nodetail = true;
    form.click("btOk");
    EXPECT_EQ(desk.lastLines().size(), 1);
}

TEST_F(PrintDialogs, NoRowsAndCancellingCloseItButAFailureDoesNot)
{
    FormDriver form = open("vehicles");
    // The heaviest vehicle weighs 300, so nothing is left to print.
    form.choose("lijst", "Gewicht").enter("from", "999").click("btOk");
    EXPECT_THAT(user.messages, ElementsAre("Niets af te drukken"));
    EXPECT_FALSE(form.isOpen());

    user.cancelAtStep = 2;
    form = open("vehicles");
    form.click("btOk");
    EXPECT_EQ(form.as<VehicleList>().lastResult()->outcome, Printed::Cancelled);
    // Without this reset the next run could end as cancelled instead of reaching the printer that
    // fails.
    user.cancelAtStep = 0;

    // The vehicles dialog looks up its printer under LST, and the desk has no printer called Weg.
    storePrinterChoice("LST", {"Weg"});
    form = open("vehicles");
    form.click("btOk");
    EXPECT_TRUE(form.isOpen());
    // Covers all three runs: no rows, cancelled and failed.
    EXPECT_TRUE(desk.prints.empty());
}

TEST_F(PrintDialogs, SavedChoicesComeBackOnAnyWorkstation)
{
    // 3 makes the third destination, Bestand, the default as long as no choice has been saved.
    sysvar.stafdruk = 3;
    EXPECT_EQ(open("vehicles").text(output), "Bestand");
    open("vehicles")
        .choose("lijst", "Gewicht")
        .choose("Volgorde", "Gewicht")
        .choose(output, "E-mail")
        .click("btnSaveChoices");
    // Another workstation still sees the saved choices, so they are not kept per machine.
    appl.machine = "ANDER";
    const FormDriver form = open("vehicles");
    EXPECT_THAT((QStringList{form.text("lijst"), form.text("Volgorde"), form.text(output)}),
                ElementsAre("Gewicht", "Gewicht", "E-mail"));

    // Without a mail service the saved E-mail is no longer offered, and the dialog falls back to
    // Scherm, not to the Bestand that stafdruk still asks for.
    printServices.sendMail = nullptr;
    EXPECT_THAT(open("vehicles").choices(output), ElementsAre("Printer", "Scherm", "Bestand"));
    EXPECT_EQ(open("vehicles").text(output), "Scherm");
}

TEST_F(PrintDialogs, TheSetUpHoldsForOneDialogUntilItIsSaved)
{
    const FormDriver form = open("vehicles");
    EXPECT_FALSE(form.isVisible("btnSavePrinter"));
    // The printer chooser opens from within the set-up dialog, so its handler is registered there,
    // just before the click that needs it.
    onDialog("prsetup", [&](const FormDriver& setup) {
        onDialog("printer_setup", [](const FormDriver& chooser) {
            chooser.choose("printer", "Matrix").choose("lade", "Onderste").choose("paper", "A5").click("btOk");
        });
        setup.click("btnSetupPrinter").enter("copies", "3").enter("van", "2").click("btOk");
    });
    form.choose("lijst", "Gewicht").click("btnSetupPrinter");
    // The set-up so far lives in the open dialog only; the stored choice is still the default.
    EXPECT_EQ(storedPrinterChoice("LST"), PrinterChoice());
    form.click("btnSavePrinter").click("btOk");
    EXPECT_THAT(user.messages, ElementsAre("Instelling bewaard"));

    // A set-up that is cancelled leaves the count in effect to be saved.
    onDialog("prsetup", [](const FormDriver& setup) { setup.enter("copies", "9").click("btCancel"); });
    // Saving after the cancelled set-up must store 3 copies again, not the 9 that were typed.
    open("vehicles").click("btnSetupPrinter").click("btnSavePrinter");
    open("vehicles").click("btOk");
    // In plate order the weights are 300, 100 and 200, one to a page, so starting at page 2 leaves
    // 100 and 200. The start page is not saved with the printer: the second job prints its list
    // from AAA on.
    EXPECT_THAT(jobs(), ElementsAre("Matrix/2 x3: 100/0, 200/0", "Matrix/2 x3: AAA #1, BBB #1, CCC #1"));
    EXPECT_EQ(desk.last().paper(0), QSizeF(148, 210));
}

TEST_F(PrintDialogs, CopyByCopyIsForThePrinterOnly)
{
    // Neither the stored choice nor the dialog gives a count in the first round, and one copy is
    // printed all the same.
    storePrinterChoice("FAK", {.copies = 0});
    // The rounds yield one job, two numbered jobs and, on screen, a single preview that ignores
    // the count.
    for (const auto& [copies, to] : {std::pair{0, "Printer"}, {2, "Printer"}, {2, "Scherm"}}) {
        const FormDriver form = open("cards");
        form.as<VehicleCards>().printCopies = true;
        form.as<VehicleCards>().Copies = copies;
        form.choose(output, to).click("btOk");
    }
    EXPECT_THAT(jobs(), ElementsAre("Laser/0 x1: AAA #1", "Laser/0 x1: AAA #1", "Laser/0 x1: AAA #2"));
    EXPECT_EQ(desk.previews.size(), 1);
}

TEST_F(PrintDialogs, AFlowSpreadsTheCopiesOverThePaperTypesOfThisWorkstation)
{
    addFlow("FAK");
    // Clears the earlier prints first, so that the jobs returned belong to this call alone.
    const auto printed = [&](int copies, bool copyByCopy, bool flow = true) {
        desk.prints.clear();
        const FormDriver form = open("cards");
        form.as<VehicleCards>().Copies = copies;
        form.as<VehicleCards>().printCopies = copyByCopy;
        if (!flow)
            form.click("docflow");
        form.click("btOk");
        return jobs();
    };
    // Three copies fill the two of white first; yellow gets the one that remains. Only white
    // carries the letterhead.
    EXPECT_THAT(printed(3, true),
                ElementsAre("Laser/1 x1: header, AAA #1", "Laser/1 x1: header, AAA #2", "Matrix/2 x1: AAA #3"));
    // Nine are asked for, but the flow has room for two white and two yellow copies, so four are
    // printed. Not copy by copy, each paper type is one job of two.
    EXPECT_THAT(printed(9, false), ElementsAre("Laser/1 x2: header, AAA #1", "Matrix/2 x2: AAA #2"));
    EXPECT_THAT(printed(3, false, false), ElementsAre("Laser/0 x3: AAA #1"));

    // The printers of the paper types belong to the first workstation. Here none of them has one,
    // so the dialog reports an error and prints nothing.
    appl.machine = "ANDER";
    EXPECT_THAT(printed(1, false), ElementsAre());
    EXPECT_THAT(user.kinds, ElementsAre(MessageKind::Error));
    sysvar.prtdocflow = false;
    EXPECT_FALSE(open("cards").isVisible("docflow"));
}

TEST_F(PrintDialogs, EachDocumentIsMailedWithTheLetterheadOfItsCode)
{
    addCounter("FAK", &Nrpx::nr_emailheader);
    const auto lastMail = [&] { return textOfPdf(desk.mails.back().attachment).simplified(); };
    sysvar.email_cdo_server = "smtp.example.be";
    // Cards run from A up to the plate given, so BBB makes two documents and therefore two mails.
    const FormDriver mailing = open("cards").enter("Nummerplaat", "BBB").choose(output, "E-mail");
    // It goes by mail, not to the printer of the printer's row.
    EXPECT_FALSE(mailing.isVisible("txtPrinter"));
    EXPECT_EQ(mailing.text("txtMailRoute"), "als PDF-bijlage via smtp.example.be");
    mailing.click("btOk");
    ASSERT_EQ(desk.mails.size(), 2);
    // One string checks both recipients and the code of the second mail: AAA, BBB and FAK.
    EXPECT_EQ(desk.mails[0].recipient.klt + desk.mails[1].recipient.klt + desk.mails[1].bestandscode, "AAABBBFAK");
    EXPECT_EQ(lastMail(), "header BBB #1");

    const FormDriver form = open("cards");
    // The dialog's own setting wins over the counter's flag, which is still on.
    form.as<VehicleCards>().Email_printheader = false;
    form.choose(output, "E-mail").click("btOk");
    EXPECT_EQ(lastMail(), "AAA #1");
}

TEST_F(PrintDialogs, ASecondArgumentPrintsUnseen)
{
    // The type of the second argument picks the route: true prints, 2 previews and a path writes a
    // file.
    EXPECT_FALSE(open("vehicles", {"", true}).isOpen());
    EXPECT_FALSE(open("vehicles", {"", 2}).isOpen());
    EXPECT_FALSE(open("vehicles", {"", appl.path("Lijst.HTML")}).isOpen());
    EXPECT_EQ(desk.prints.size(), 1);
    EXPECT_EQ(desk.previews.size(), 1);
    // The file is written under a lower-case name, although Lijst.HTML was asked for.
    EXPECT_THAT(readFile(appl.path("lijst.html")).toStdString(), HasSubstr("AAA #1"));
    EXPECT_THAT(user.messages, ElementsAre());

    // The extension decides the file type, and exe is not one that can be made.
    open("vehicles", {"", appl.path("lijst.exe")});
    EXPECT_THAT(user.kinds, ElementsAre(MessageKind::Error));
}

TEST_F(PrintDialogs, TheArchiveGetsOneCopyOrTheUserHearsThatItDidNot)
{
    addCounter("LST", &Nrpx::nr_pelidor_output);
    const auto print = [&] {
        const FormDriver form = open("vehicles");
        auto& list = form.as<VehicleList>();
        list.archiveName = "A17.pdf";
        list.pdf_autosave_directory = appl.path("Export");
        // Copy by copy gives two jobs for one document, which is what could lead to two archive
        // drops.
        list.printCopies = true;
        list.Copies = 2;
        form.click("btOk");
    };
    print();
    // The message comes once, not once for each copy, and printing goes on regardless.
    EXPECT_THAT(user.messages, ElementsAre("Het digitaal archief is niet beschikbaar"));
    EXPECT_EQ(desk.prints.size(), 2);
    EXPECT_TRUE(QFile::exists(appl.path("Export") + "/a17.pdf"));

    int drops = 0;
    // Counts the drops whose PDF could be written; the name comes from archiveName through
    // pelidor_logging().
    printServices.archive = [&](const ArchiveDrop& drop) { drops += drop.writePdf(appl.path(drop.fileName)); };
    print();
    EXPECT_EQ(drops, 1);
    EXPECT_THAT(textOfPdf(appl.path("a17.pdf")).toStdString(), HasSubstr("AAA #1"));
}

TEST_F(PrintDialogs, TheEditingModeOpensAUserCopyAndKeepsTheDialog)
{
    const FormDriver form = open("vehicles");
    // The control appears in the form that is already open as soon as ModifyReport() has been
    // called.
    EXPECT_FALSE(form.isVisible("MR"));
    ModifyReport();
    form.click("MR").click("btOk");
    ASSERT_THAT(desk.designedFiles, ElementsAre(appl.path("USER/plates.report")));
    EXPECT_EQ(form.title(), "Afdrukken R : plates.report");

    writeFile("USER/plates.report", "band summary 5\n text 0 0 90 5 ('eigen')");
    // The mode lasts for one btOk: the first click opens the designer again, the second prints.
    // That is why there is one job, made with the user's copy of the report.
    form.click("MR").click("btOk").click("btOk");
    EXPECT_THAT(jobs(), ElementsAre("Laser/0 x1: eigen"));
    EXPECT_TRUE(form.isOpen());
}

struct RangePrint : PrintingTest {
    struct Weighings : tmqdocprint {
        Weighings() : tmqdocprint({Weeg::code, &Weeg::wg_klnam}, &Weeg::wg_datum) { rapport = "numbers"; }
        // Supplies the data for a single document; the dialog calls it with a number.
        std::optional<ReportData> Afdruk(const QString& number) override { return find(Weeg::code, number); }
    };

    RangePrint()
    {
        registerForm<Weighings>(FormRef{u"range"});
        // Prints the last two digits only, so 00000012 appears as 12 in the expected jobs.
        writeFile("REPORTS/numbers.report", "band detail 5\n text 0 0 90 5 (right(trim(wg_code), 2))");
        // 13 is left out, so a range that runs across it shows how a gap is handled.
        for (const char* code : {"00000011", "00000012", "00000014"}) {
            Weeg weighing;
            weighing.wg_code = code;
            insert(weighing);
        }
    }
};

TEST_F(RangePrint, PrintsARangeOrElseTheCollectedList)
{
    open("range", {"00000012"}).click("btOk");
    // A range that runs backwards matches nothing and adds no job.
    open("range", {"00000014", "00000011"}).click("btOk");
    EXPECT_THAT(jobs(), ElementsAre("Laser/0 x1: 12"));

    const FormDriver form = open("range", {"00000012", "00000014"});
    // The first click adds 12 and 14 from the arguments. The second range, typed without leading
    // zeros, adds only 11, because 12 is in the list already.
    form.click("btnAdd").enter("vannr", "11").enter("totnr", "12").click("btnAdd");
    EXPECT_THAT(GridDriver(form).texts(), ElementsAre("00000012", "00000014", "00000011"));
    form.snapshot("tmqdocprint");
    GridDriver(form).click(0);
    onDialog("prsetup", [](const FormDriver& setup) { setup.enter("copies", "2").click("btOk"); });
    // Once the list has entries, the range in vannr and totnr is ignored. With 12 deleted, 14 and
    // 11 are printed in list order, two copies each.
    form.press(Qt::Key_Delete).enter("vannr", "12").click("btnSetupPrinter").click("btOk");
    EXPECT_THAT(jobs(), ElementsAre("Laser/0 x1: 12", "Laser/0 x2: 14", "Laser/0 x2: 11"));
}

TEST_F(RangePrint, TheFilesNameDecidesItsKind)
{
    sysvar.filepath = appl.path("Export");
    // No name is typed, so the file is called Output, and all three documents end up in it as
    // text.
    open("range", {"00000011", "00000014"}).choose("output", "Bestand").click("btOk");
    EXPECT_EQ(readTextFile(appl.path("Export/Output")).simplified(), "11 12 14");
    open("range", {"00000011"}).choose("output", "Bestand").enter("file", "lijst.dbf").click("btOk");
    EXPECT_TRUE(QFile::exists(appl.path("Export/lijst.dbf")));
    EXPECT_THAT(user.messages, ElementsAre());
}

} // namespace
} // namespace quendral
