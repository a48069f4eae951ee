/*
 * Opens the forms of lots and soil projects on their Word and file pages and checks what each
 * action leaves in the database and in the archive folder. The fixture supplies two projects, two
 * lots and a fixed user and clock, so that stamped values can be compared exactly. A document
 * exists twice, as a log row and as a file in its owner's folder, and the tests put both in place
 * before opening a form. Answers to prompts are queued in `user` before the click that asks for
 * them. Remarks follow the edit, save and undo of the form, while the deletion of a file does not
 * wait for the save.
 */
#include "editions/routines/register_routines.h"
#include "editions/soil/register_soil.h"
#include "lib/appl/appl.h"
#include "lib/editions/edition.h"
#include "lib/files/files.h"
#include "lib/settings/sysvar.h"
#include "masterdata/masterdata.h"
#include "office/register_office.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/db/data.h"
#include "schema/grond_lot_documenten_log.h"
#include "schema/grond_lot_office_log.h"
#include "schema/grond_loten_office_log.h"
#include "schema/grond_office_log.h"
#include "stations/register_stations.h"
#include "support/db/rows.h"
#include "support/ui/form_test.h"
#include "support/ui/grid_driver.h"
#include "weighing/register_weighing.h"

#include <QDir>
#include <QFileInfo>
#include <QTableView>

namespace quendral {
namespace {

/// The Word pages of soil projects, lots and project-lots: remarks, copies and deletions.
struct SoilWordPagesTest : FormTest {
    // The user ANN and the moment of 10 March 2026 differ from the PIT and 1 March that
    // `lotLetter` writes, so a copied row shows whether its stamp is new or taken over from the
    // source. The codes end in 1 and 2, which gives the names "Project 1" and "Project 2".
    SoilWordPagesTest()
    {
        registerWeighing();
        registerMasterdata();
        registerStations();
        registerOffice();
        registerRoutines();
        registerSoil();
        sysvar.weeg_versie = "grondrecyclage";
        appl.user = "ANN";
        clock.setNow(DateTime(Date(2026, 3, 10), 9, 30));
        for (const QString code : {"00000001", "00000002"})
            addRow("grond", {{"gr_code", code}, {"gr_oms", "Project " + code.right(1)}});
        for (const QString code : {"A12", "B7"})
            addRow("grond_lot", {{"gl_code", code}, {"gl_omschrijving", "Lot " + code}});
    }
    ~SoilWordPagesTest() override { clearEditions(); }

    // Paths are relative to the archive under the program folder and begin with the owner's own
    // folder, such as `lot_A12/` or `project_00000001/`.
    static QString archive(const QString& path) { return QDir(programFolder()).filePath("@DocumentArchief/" + path); }
    static void put(const QString& path, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(archive(path)).path());
        replaceFile(archive(path), content);
    }

    // Writes the file and its row together. The row holds only the bare file name; the folder
    // follows from the lot's code, which is why a copy to B7 can keep the same name.
    static Grond_lot_office_log lotLetter(const QString& content = "brief A12")
    {
        put("lot_A12/Brief_20260301_0800.doc", content.toUtf8());
        Grond_lot_office_log row;
        row.gll_code = "A12";
        row.gll_type = 1;
        row.gll_datasource = "Lot";
        row.gll_document = "Brief_20260301_0800.doc";
        row.gll_opmerking = "Eerste";
        row.gll_aanmaak = DateTime(Date(2026, 3, 1), 8, 0);
        row.gll_user = "PIT";
        insert(row);
        return row;
    }

    // The click goes to the viewport, since in a Qt item view it is the viewport and not the view
    // itself that receives the mouse.
    static void rightClick(const FormDriver& form, const QString& list)
    {
        form.click(GridDriver(form, list).grid().view()->viewport(), Qt::RightButton);
    }
};

TEST_F(SoilWordPagesTest, ALotsDocumentIsCopiedToAnotherLotWithItsOwnRemark)
{
    const Grond_lot_office_log source = lotLetter();
    const FormDriver lot = open("grondrecyclage_lot", {"A12"});
    lot.click("Word").click("btnKopieren");
    const FormDriver copy = opened("grondrecyclage_weeg_grond_lot_document_kopieren");
    ASSERT_TRUE(copy.isOpen());
    EXPECT_EQ(copy.text("edtOpmerking"), "Eerste");

    // Nothing chosen, or the document's own lot: refused, and the dialog stays.
    for (const QString target : {"", "A12"}) {
        copy.enter("sel_lot", target).click("btOk");
        EXPECT_EQ(user.messages.last(), "Het gekozen lot is dat van het document zelf");
        EXPECT_TRUE(copy.isOpen());
    }
    // Only the target and the remark come from the dialog. The expected row below takes its file
    // name, type and datasource from the source, and its moment and user from the fixture's clock
    // and `appl.user`.
    copy.enter("sel_lot", "B7").enter("edtOpmerking", "Voor B7").click("btOk");
    EXPECT_FALSE(copy.isOpen());
    EXPECT_EQ(readFile(archive("lot_B7/Brief_20260301_0800.doc")), "brief A12");
    const auto copied = Cursor(Grond_lot_office_log::code).range("B7").all();
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(std::tie(copied[0].gll_document, copied[0].gll_opmerking, copied[0].gll_aanmaak, copied[0].gll_user,
                       copied[0].gll_type, copied[0].gll_datasource),
              std::tuple("Brief_20260301_0800.doc", "Voor B7", DateTime(Date(2026, 3, 10), 9, 30), "ANN", 1, "Lot"));
    EXPECT_EQ(find(Grond_lot_office_log::code, "A12")->gll_opmerking, "Eerste") << "the source row stays";

    // Again: a second row for the same file. Another document under that name is kept, and the copy named apart.
    lot.click("btnKopieren");
    opened("grondrecyclage_weeg_grond_lot_document_kopieren").enter("sel_lot", "B7").click("btOk");
    // The content decides whether a name can be shared. On the second copy B7's file still holds
    // "brief A12", so the new row points to it; now that it differs, the third copy must become
    // `Brief_20260301_0800_2.doc` and leave this file alone.
    replaceFile(archive("lot_B7/Brief_20260301_0800.doc"), "een andere brief");
    lot.click("btnKopieren");
    opened("grondrecyclage_weeg_grond_lot_document_kopieren").enter("sel_lot", "B7").click("btOk");
    QStringList names;
    for (const Grond_lot_office_log& row : Cursor(Grond_lot_office_log::code).range("B7"))
        names << row.gll_document;
    EXPECT_EQ(names, (QStringList{"Brief_20260301_0800.doc", "Brief_20260301_0800.doc", "Brief_20260301_0800_2.doc"}));
    EXPECT_EQ(readFile(archive("lot_B7/Brief_20260301_0800.doc")), "een andere brief");

    // A document whose file is gone: the error is shown, no row is added, and the dialog closes.
    QFile::remove(archive("lot_A12/Brief_20260301_0800.doc"));
    lot.click("btnKopieren");
    const FormDriver failing = opened("grondrecyclage_weeg_grond_lot_document_kopieren");
    failing.enter("sel_lot", "B7").click("btOk");
    EXPECT_FALSE(failing.isOpen());
    // The three rows are those of the earlier copies, so the failed one has added none.
    EXPECT_EQ(Cursor(Grond_lot_office_log::code).range("B7").count(), 3);
    EXPECT_EQ(user.kinds.last(), MessageKind::Error);
}

TEST_F(SoilWordPagesTest, ASoilProjectsDocumentIsCopiedToAnotherProject)
{
    put("project_00000001/Offerte_20260301_0800.doc", "offerte");
    Grond_office_log row;
    row.gol_grond = "00000001";
    row.gol_klt = "000004";
    row.gol_datasource = "Grond";
    row.gol_document = "Offerte_20260301_0800.doc";
    insert(row);
    const FormDriver project = open("grondrecyclage_weeg_grond", {"00000001"});
    project.click("Word").click("btnKopieren");
    const FormDriver copy = opened("grondrecyclage_weeg_grond_document_kopieren");
    // A short number is enough: "1" is recognised as 00000001, the document's own project, and is
    // refused, while "2" further on leads to the folder `project_00000002`.
    copy.enter("sel_grond", "1").click("btOk");
    EXPECT_EQ(user.messages.last(), "Het gekozen grondproject is dat van het document zelf");
    copy.enter("sel_grond", "2").click("btOk");
    EXPECT_EQ(readFile(archive("project_00000002/Offerte_20260301_0800.doc")), "offerte");
    const auto copied = Cursor(Grond_office_log::code).range("00000002").all();
    ASSERT_EQ(copied.size(), 1u);
    // The source row has its customer filled in but no user, so 000004 must have been taken over
    // and ANN must have been stamped by the copy.
    EXPECT_EQ(std::tie(copied[0].gol_klt, copied[0].gol_user), std::tuple("000004", "ANN"));
}

TEST_F(SoilWordPagesTest, ADoubleClickOpensTheLetterOfALotOrAProjectAndARightClickEditsItsRemark)
{
    lotLetter();
    put("project_00000001/Offerte_20260301_0800.doc", "offerte");
    Grond_office_log offer;
    offer.gol_grond = "00000001";
    offer.gol_document = "Offerte_20260301_0800.doc";
    insert(offer);
    QStringList shown;
    // Records the path instead of starting a program. The lambda refers to the local `shown`, so
    // `openOnDesktop` has to be put back before the test ends.
    desktopOpener = [&](const QString& path) {
        shown << path;
        return true;
    };
    // Both owners go through the same steps. `remark` is a function because it must read the row
    // again after the save; a value taken here would be the old one.
    const struct {
        QString form, code, list, file;
        std::function<QString()> remark;
    } owners[] = {
        {"grondrecyclage_lot", "A12", "grond_lot_office_log_BrowseList", "lot_A12/Brief_20260301_0800.doc",
         [] { return find(Grond_lot_office_log::code, "A12")->gll_opmerking; }},
        {"grondrecyclage_weeg_grond", "00000001", "grond_office_log_BrowseList",
         "project_00000001/Offerte_20260301_0800.doc",
         [] { return find(Grond_office_log::code, "00000001")->gol_opmerking; }},
    };
    for (const auto& [form, code, list, file, remark] : owners) {
        SCOPED_TRACE(form.toStdString());
        shown.clear();
        const FormDriver owner = open(form, {code});
        owner.click("Word");
        owner.snapshot("word-" + form);
        GridDriver(owner, list).doubleClick(0);
        EXPECT_EQ(shown, QStringList{archive(file)});
        // The form must be in edit before the right click, or no remark is asked for. The queued
        // "Gezien" answers the prompt, and the save comes before the row is read back.
        owner.press(keys::edit);
        user.inputs = {"Gezien"};
        rightClick(owner, list);
        owner.press(keys::save);
        EXPECT_EQ(remark(), "Gezien");
        owner.close();
    }
    desktopOpener = openOnDesktop;
}

TEST_F(SoilWordPagesTest, ARightClickChangesTheRemarkWhileEditingAndTheSaveKeepsIt)
{
    lotLetter();
    const FormDriver lot = open("grondrecyclage_lot", {"A12"});
    lot.click("Word");
    // This answer is a probe: a prompt would take it from the queue and leave 0 instead of 1.
    user.inputs = {"Niet gebruikt"};
    rightClick(lot, "grond_lot_office_log_BrowseList");
    EXPECT_EQ(user.inputs.size(), 1) << "nothing is asked while the lot is browsed";

    // The cases run in order on one row within a single edit, so each starts from the remark the
    // previous one left. That is why "Tweede versie" is expected three times. An empty list means
    // that no answer is given, which differs from a list holding one empty answer.
    const struct {
        QStringList answer;
        QString remark;
    } cases[] = {
        {{"Tweede versie"}, "Tweede versie"},
        {{}, "Tweede versie"},               // cancelled
        {{"-1 toch niet"}, "Tweede versie"}, // counts as a cancel
        {{""}, ""},                          // an empty answer clears it
    };
    lot.press(keys::edit);
    user.inputs.clear();
    for (const auto& [answer, remark] : cases) {
        user.inputs = answer;
        rightClick(lot, "grond_lot_office_log_BrowseList");
        // Reads the grid, not the table: the new remark must be visible before anything is saved.
        // The database is checked only after the save below.
        EXPECT_EQ(GridDriver(lot, "grond_lot_office_log_BrowseList").texts(1), QStringList{remark});
    }
    user.inputs = {"Definitief"};
    rightClick(lot, "grond_lot_office_log_BrowseList");
    lot.press(keys::save);
    EXPECT_EQ(find(Grond_lot_office_log::code, "A12")->gll_opmerking, "Definitief");

    // A second edit, now abandoned: the Yes answers the question on undo, and the stored remark
    // must still be the one from the last save.
    lot.press(keys::edit);
    user.inputs = {"Weer weg"};
    rightClick(lot, "grond_lot_office_log_BrowseList");
    user.answers = {Answer::Yes};
    lot.press(keys::undo);
    EXPECT_EQ(find(Grond_lot_office_log::code, "A12")->gll_opmerking, "Definitief");
}

TEST_F(SoilWordPagesTest, ALotsFileIsDeletedAtOnceWhileTheLotIsEdited)
{
    put("lot_A12/keuring_20260301_080000.pdf", "%PDF");
    // `gld_document` holds the name in the archive, which must match the file put there, while
    // `gld_oms` holds a different, shorter name.
    addRow("grond_lot_documenten_log", {{"gld_lot", "A12"},
                                        {"gld_soort", "D"},
                                        {"gld_type", "F"},
                                        {"gld_oms", "keuring.pdf"},
                                        {"gld_document", "keuring_20260301_080000.pdf"}});
    const FormDriver lot = open("grondrecyclage_lot", {"A12"});
    lot.click("Bestanden");
    EXPECT_FALSE(lot.isEditable("btnSchrappenBestanden")) << "only while the lot is edited";
    lot.press(keys::edit);
    // No comes first because the row must still be there for the Yes that follows; each click
    // takes its own answer.
    user.answers = {Answer::No};
    lot.click("btnSchrappenBestanden");
    EXPECT_EQ(Cursor(Grond_lot_documenten_log::code).range("A12").count(), 1);
    user.answers = {Answer::Yes};
    lot.click("btnSchrappenBestanden");
    EXPECT_EQ(user.messages.last(), "Wenst u dit record zeker te schrappen ?");
    EXPECT_FALSE(QFileInfo::exists(archive("lot_A12/keuring_20260301_080000.pdf")));
    EXPECT_EQ(Cursor(Grond_lot_documenten_log::code).range("A12").count(), 0);
    // The row and the file went while the form was still in edit, without a save, so leaving the
    // edit by undo must find the row still gone.
    user.answers = {Answer::Yes};
    lot.press(keys::undo);
    EXPECT_EQ(Cursor(Grond_lot_documenten_log::code).range("A12").count(), 0) << "the undo brings nothing back";
}

} // namespace
} // namespace quendral
