/*
 * Runs reports without a dialog and checks each route: printer, screen, file, viewer, mail and
 * ticket. Routes keeps one ready-made run over the three vehicles, which the tests pass to
 * runReport() or printWithoutWaiting() with a different destination. The results are read from the
 * returned PrintResult, the desk and the user's messages. The last tests check how a printer's
 * paper is found in the printer list or in a stored environment.
 */
#include "printing/printing_test.h"

#include "platform/base/files.h"
#include "printing/printers/printer_list.h"

#include <QTest>

namespace quendral {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Routes : PrintingTest {
    // The plates report prints PV_Copie after the #, so a run without a dialog has to set it
    // itself.
    ReportRun run{"plates", ReportData(Cursor(Tarra::code)).set("PV_Copie", 1)};

    // With no messages the index is -1, for which value() returns an empty string.
    std::string lastMessage() const { return user.messages.value(user.messages.size() - 1).toStdString(); }
};

TEST_F(Routes, AUserReportComesBeforeTheSystems)
{
    // The capitals in the file name do not keep it from being found as plates.
    writeFile("USER/PLATES.report", "band detail 5\n text 0 0 90 5 \"({tar_nrplaat})\"");
    run.letterhead = Letterhead::Header2;
    EXPECT_TRUE(runReport(run, ToPrinter{}));
    EXPECT_THAT(jobs(), ElementsAre("Laser/0 x1: header2, (AAA), (BBB), (CCC)"));
}

TEST_F(Routes, AFileGetsALowerCaseNameInItsFolderAsItIs)
{
    makeFolder(appl.path("Uit"));
    // Only the file name is lowered; the folder Uit keeps its capital. The extension follows the
    // type made, so TXT becomes pdf.
    const PrintResult made = runReport(run, ToFile{appl.path("Uit/LIJST.TXT")});
    ASSERT_EQ(made.file, appl.path("Uit") + "/lijst.pdf");
    EXPECT_THAT(textOfPdf(made.file).toStdString(), HasSubstr("BBB #1"));
    EXPECT_THAT(user.messages, ElementsAre("Bestand aangemaakt : " + made.file));
}

TEST_F(Routes, AFileUnderAnotherNameThanTypedIsNotReplacedUnasked)
{
    writeFile("lijst.pdf", "kept");
    // Lijst.Old turns into lijst.pdf, a file the user did not pick, so replacing it takes a
    // question. No leaves it as it was, Yes overwrites it.
    user.files = {appl.path("") + "/Lijst.Old"};
    user.answers = {Answer::No, Answer::Yes};
    EXPECT_EQ(runReport(run, ToFile{}).outcome, Printed::Cancelled);
    EXPECT_EQ(readFile(appl.path("lijst.pdf")), "kept");
    EXPECT_TRUE(runReport(run, ToFile{}));
    EXPECT_THAT(textOfPdf(appl.path("lijst.pdf")).toStdString(), HasSubstr("BBB #1"));
}

TEST_F(Routes, TheCallerLearnsWhyNothingWasMade)
{
    // No file name is lined up for the user here, which counts as cancelling and gives no message.
    EXPECT_EQ(runReport(run, ToFile{}).outcome, Printed::Cancelled);
    EXPECT_THAT(user.messages, ElementsAre());

    EXPECT_EQ(runReport(run, ToPrinter{{"Weg"}}).outcome, Printed::Failed);
    EXPECT_THAT(lastMessage(), HasSubstr("printer is niet beschikbaar"));
    // An ordinary file stands where the folder should be, so the PDF cannot be created.
    EXPECT_EQ(runReport(run, ToFile{writeFile("plain", "") + "/x.pdf"}).outcome, Printed::Failed);
    EXPECT_THAT(lastMessage(), HasSubstr("Error tijdens aanmaken PDF bestand"));
    EXPECT_EQ(runReport({"nergens", run.data}, ToScreen{}).outcome, Printed::Failed);
    EXPECT_THAT(lastMessage(), HasSubstr("Error tijdens kopieren rapport : nergens.report"));
    // The three rows fit on one page, so starting at page 2 leaves nothing to show. That counts as
    // a failure, whereas a report without rows gives NoData.
    EXPECT_EQ(runReport({.rapport = "plates", .data = run.data, .van = 2}, ToScreen{}).outcome, Printed::Failed);
    EXPECT_EQ(runReport({"plates", Cursor(Tarra::code).range("X")}, ToScreen{}).outcome, Printed::NoData);
    EXPECT_EQ(lastMessage(), "Niets af te drukken");

    // A mail service that returns false means the user gave up; having no service at all is a
    // failure.
    printServices.sendMail = [](const ReportMail&) { return false; };
    EXPECT_EQ(runReport(run, ToMail{"LST"}).outcome, Printed::Cancelled);
    printServices.sendMail = nullptr;
    EXPECT_EQ(runReport(run, ToMail{"LST"}).outcome, Printed::Failed);
    EXPECT_EQ(lastMessage(), "E-mail is niet beschikbaar");
    EXPECT_TRUE(desk.prints.empty() && desk.previews.empty());
}

TEST_F(Routes, TemporaryFilesAreNamedAfterTheReportAndStayInTheirFolder)
{
    runReport(run, ToViewer{FileType::Html});
    runReport(run, ToViewer{FileType::Html});
    ASSERT_EQ(desk.openedFiles.size(), 2);
    EXPECT_NE(desk.openedFiles[0], desk.openedFiles[1]);
    // Eight characters after the report's name keep two files of the same report apart.
    EXPECT_THAT(desk.openedFiles[0].toStdString(), testing::ContainsRegex("/plates_[a-z0-9]{8}\\.html$"));

    runReport(run, ToMail{"FAK"});
    // The "../" is dropped, so the file stays in the temporary folder, and .001 is kept as part of
    // the name instead of being replaced as an extension.
    runReport(run, ToMail{.bestandscode = "FAK", .name = "../Factuur 26.001"});
    ASSERT_EQ(desk.mails.size(), 2);
    EXPECT_EQ(desk.mails[0].attachment, appl.tempdir + "plates.pdf");
    EXPECT_EQ(QFileInfo(desk.mails[1].attachment).path() + '/', appl.tempdir);
    EXPECT_TRUE(desk.mails[1].attachment.endsWith("factuur 26.001.pdf"));
}

TEST_F(Routes, AFlatSpreadsheetIsSavedAndNeverMailed)
{
    // Although the run goes to mail, this type asks for a file name, and the PDF typed becomes
    // xls.
    user.files = {appl.path("RIJEN.PDF")};
    EXPECT_TRUE(runReport(run, ToMail{.bestandscode = "LST", .type = FileType::FlatSheet}));
    EXPECT_TRUE(desk.mails.empty());
    EXPECT_THAT(user.messages, ElementsAre("bestand aangemaakt : " + appl.path("rijen.xls")));
    EXPECT_TRUE(QFile::exists(appl.path("rijen.xls")));
}

TEST_F(Routes, SeveralRunsFillOneFileThatIsMailedOnce)
{
    Continuation file;
    for (const Tarra& vehicle : Cursor(Tarra::code)) {
        // Must be set before each run: while it is true the file stays open for the next one, and
        // CCC, the last plate, closes and mails it.
        file.more = vehicle.tar_nrplaat != "CCC";
        runReport({"plates", ReportData(vehicle).set("PV_Copie", 1)},
                  ToMail{.bestandscode = "FAK", .continuation = &file});
    }
    ASSERT_EQ(desk.mails.size(), 1);
    EXPECT_EQ(textOfPdf(desk.mails[0].attachment).simplified(), "AAA #1 BBB #1 CCC #1");
    // The path is cleared once the file has been mailed.
    EXPECT_EQ(file.path, "");
}

TEST_F(Routes, PagesCanBeCountedFirstAndBandsMoved)
{
    writeFile("USER/count.report", "band title 5\n text 0 0 90 5 \"{PnPages} {appl.totpages}\"\n"
                                   "band detail 5\n text 0 0 90 5 tar_nrplaat\nband summary 5\n text 0 0 9 5 \"!\"");
    // Together these give the title and the summary a page of their own, which with the detail
    // page makes three.
    const auto adjust = [](ReportDefinition& report) { RapSetTitel(report, true), RapSetSlot(report, true, true); };
    // The title stands on page 1 but prints the total, so the pages have to be counted beforehand.
    runReport({.rapport = "count", .data = run.data, .pagbereken = true, .adjust = adjust}, ToScreen{});
    EXPECT_EQ(desk.lastLines().value(0), "3 3");
}

TEST_F(Routes, ATicketNeverOpensADialog)
{
    QList<bool> outcomes;
    // Called once a ticket has finished; an empty exception pointer means success.
    const auto note = [&](std::exception_ptr failure) { outcomes << !failure; };
    printWithoutWaiting(run, {.printer = "Matrix", .copies = 2, .papersize = 11}, note);
    EXPECT_EQ(desk.last().paper(0), QSizeF(148, 210));
    printWithoutWaiting(run, {"Weg"}, note);
    // A report that cannot be found is thrown to the caller at once and never reaches note, so it
    // is not among the outcomes.
    EXPECT_THROW(printWithoutWaiting({"nergens", run.data}, {}, note), ReportError);
    printticket_pdf(run, appl.path("Weging_1.PRN"), note);
    // Outcomes arrive while events are handled. Waiting for three before starting the fourth fixes
    // its place in the list, and outcomes, captured by reference, must still exist when note is
    // called.
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcomes.size() == 3; }));
    printticket_pdf(run, writeFile("plain", "") + "/x", note);
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcomes.size() == 4; }));

    EXPECT_THAT(outcomes, ElementsAre(true, false, true, false));
    EXPECT_TRUE(QFile::exists(appl.path("weging_1.pdf")));
    EXPECT_THAT(user.messages, ElementsAre());
}

TEST_F(Routes, AMachineWithoutPrintersWritesIntoTheDocumentsFolder)
{
    // Takes away the scripted desk, so the printers of the machine itself are used from here on.
    printDesktop = {};
    // With a real printer present the run below would print on paper, so the test is skipped.
    if (installedPrinters().front().name != pdfPrinterName)
        GTEST_SKIP() << "This machine has printers";
    const PrintResult printed = runReport(run, ToPrinter{});
    EXPECT_EQ(QFileInfo(printed.file).path(), appl.path("docs"));
    EXPECT_THAT(QFileInfo(printed.file).fileName().toStdString(),
                testing::MatchesRegex("plates [0-9]{8}-[0-9]{6}-[0-9]+\\.pdf"));
    EXPECT_THAT(textOfPdf(printed.file).toStdString(), HasSubstr("CCC #1"));
}

TEST_F(Routes, ThePaperComesFromThePrinterList)
{
    // After the name and port come the paper number, height and width, the last two in tenths of a
    // millimetre: 3048 and 2400 make 240 by 304.8 mm.
    writeFile(printerListFile(), "Laser 4250 PS;p;9;2970;2100;\r\n\"Laser 4250 PCL6\";p;11;2100;1480;rest\r\n"
                                 "Matrix;LPT1:;256;3048;2400;\r\n\\\\srv\\lab;p;8;0;0;\r\n");
    loadPrinters();
    // Two lines begin with this name, and the A5 one is used. Case does not matter.
    EXPECT_EQ(RapSetPRT({"laser 4250"}).paper, QSizeF(148, 210));
    EXPECT_EQ(RapSetPRT({"Matrix"}).paper, QSizeF(240, 304.8));
    // Without a height and width the size follows from the paper number, here 8 for A3.
    EXPECT_EQ(RapSetPRT({R"(\\srv\lab)"}).paper, QSizeF(297, 420));
    EXPECT_EQ(RapSetPRT({"Ander"}).paper, std::nullopt);
    // This setting switches paper selection off, even for a paper number given with the choice
    // itself.
    sysvar.papersize = false;
    EXPECT_EQ(RapSetPRT({.printer = "Matrix", .papersize = 11}).paper, std::nullopt);

    // What follows the @ may differ between sessions, so only the part before it has to match.
    desk.printers.push_back({"KANTOOR@pc7", {}, {}});
    EXPECT_EQ(RapSetPRT({"Kantoor@TS"}).job.printer, "KANTOOR@pc7");
    EXPECT_EQ(isPrinter(" matrix"), "Matrix");
    // Unlike the lookup in the printer list, this one needs the whole name.
    EXPECT_EQ(isPrinter("Mat"), "");
}

TEST_F(Routes, ADialogsPaperOnlyReplacesLinesOfAnEnvironment)
{
    const QString stored = "DRIVER=x\r\nPAPERSIZE=11\r\nCOLLATE=1\r\n";
    // A4 leaves the stored paper alone, and without an ORIENTATION line none is added.
    EXPECT_EQ(withReportPaper(stored, paperA4, 1), stored);
    // Here both lines exist and are replaced: 11 becomes 8 and 0 becomes 1.
    EXPECT_EQ(withReportPaper(stored + "ORIENTATION=0", 8, 1),
              "DRIVER=x\r\nPAPERSIZE=8\r\nCOLLATE=1\r\nORIENTATION=1\r\n");
    const ReadiedPrinter readied = RapSetPRT({.environment = stored + "ORIENTATION=1"});
    // The size stays upright; landscape is reported separately.
    EXPECT_EQ(readied.paper, QSizeF(148, 210));
    EXPECT_EQ(readied.orientation, PageOrientation::Landscape);
    EXPECT_TRUE(readied.job.collate);
}

} // namespace
} // namespace quendral
