/*
 * Exercises the screens that list weighings: filtering, sorting, deleting, changing in bulk,
 * mailing and printing, with each test run on every engine the suite is given. The fixture stores
 * three weighings, and a screen opens on those of today. A filter set by its dialog or by
 * loaddata() decides which rows the later actions touch, so most tests first narrow the list and
 * then check both the grid and the stored records. Locks held by a test play the part of another
 * user.
 */
#include "../records_test.h"
#include "lib/appl/services.h"
#include "platform/db/lock.h"
#include "platform/io/formats/dbf.h"
#include "printing/dialogs/tmqmultiprint.h"
#include "schema/weeg2.h"
#include "support/printing/scripted_printing.h"
#include "support/ui/ad_hoc_form.h"
#include "support/ui/grid_driver.h"
#include "weighing/consultation/tmqweeg_consultatie.h"
#include "weighing/form_names.h"

#include <QScopeGuard>
#include <QThread>
#include <QTimer>

namespace quendral {
namespace {

using testing::ElementsAre;

// Gives each test the same three weighings, numbered in order of insertion: 1 is from yesterday
// and falls outside the list of today, 2 has plate B and 3 has plate A. The expected numbers in
// the tests rest on that order.
struct ConsultationTest : testing::WithParamInterface<Engine>, RecordsTest {
    ConsultationTest() : RecordsTest(GetParam())
    {
        // The right has to be set before a screen opens, because the screen leaves out its delete
        // and change buttons without it.
        appl.allowdelconweeg = true;
        addWeighing({{"wg_wg1adat", today() - 1}});
        // The name stored here differs from the one in the customer table, which shows where the
        // grid takes its names from.
        addWeighing({{"wg_nrplaat", "B"}, {"wg_klnam", "OLD NAME"}});
        // No customer has code 999999, so this row tests a name that cannot be found.
        addWeighing({{"wg_nrplaat", "A"}, {"wg_klt", "999999"}, {"wg_netto", 700}});
    }

    // Reads the first column of the grid, which holds the weighing numbers in the order shown.
    static QStringList numbers(const FormDriver& form) { return GridDriver(form).texts(); }

    // Registers the handler before the click that opens the dialog, then lets fill make its
    // choices and confirms them. A fill that clicks btOk itself can provoke a refusal and go on,
    // since the dialog then stays open.
    void changeInBulk(const FormDriver& form, const Script& fill)
    {
        onDialog("tmqweeg_consultatie_aanpassen", [fill](const FormDriver& dialog) {
            fill(dialog);
            dialog.click("btOk");
        });
        form.click("Lijnen Aanpassen");
    }
};
ON_BOTH_ENGINES(ConsultationTest);

TEST_P(ConsultationTest, ListsTodayNewestFirstAndOpensTheCard)
{
    const FormDriver form = open("weeg_consultatie");
    const GridDriver grid(form);
    EXPECT_THAT(numbers(form), ElementsAre("000003", "000002"));
    // The unknown customer gives an empty name, and the other row shows the current name of its
    // customer instead of the OLD NAME stored with the weighing.
    EXPECT_THAT(grid.texts(2), ElementsAre("", "JANSSENS"));
    EXPECT_EQ(form.text("wg_netto"), "700");

    // A right click on the plate column sorts it downwards, so B comes before A and weighing 2
    // before 3.
    grid.clickHeader(1, Qt::RightButton);
    EXPECT_THAT(numbers(form), ElementsAre("000002", "000003"));
    onDialog("qerna_weeg_consultatie_filter",
             [](const FormDriver& filter) { filter.enter("selectie_vandatum", "01/01/2000").click("btOk"); });
    form.click("Filter instellen");
    // Setting a filter searches again and returns to newest first; the plate order of the header
    // click is gone.
    EXPECT_THAT(numbers(form), ElementsAre("000003", "000002", "000001"));

    grid.doubleClick(1);
    const FormDriver card = opened("qerna_weeg_fiche");
    EXPECT_EQ(card.text("wg_nr"), "000002");

    // The record changes behind the open card. Closing the card must make the grid read the row
    // again, or it would go on showing plate B.
    Weeg corrected = stored(2);
    corrected.wg_nrplaat = "C";
    update(corrected);
    card.close();
    EXPECT_EQ(grid.texts(1).at(1), "C");
}

TEST_P(ConsultationTest, AFilterThatFailsIsReportedAndSelectsNothing)
{
    const FormDriver form = open("weeg_consultatie");
    // These filters fail in different ways: one does not parse, one names an unknown field and one
    // adds a number to a text. Each must give a single message and an empty list.
    for (const char* filter : {"wg_nr = (", "wg_unknown", "UT(wg_nr) + 1 > 0"}) {
        user.messages.clear();
        form.as<tmqweeg_consultatie>().loaddata(filter);
        EXPECT_EQ(user.messages.size(), 1) << filter;
        EXPECT_THAT(numbers(form), ElementsAre());
        // Both questions would be answered with Yes, so the empty selection is all that protects
        // the rows. If a failed filter counted as no filter, the three weighings would be gone.
        user.answers = {Answer::Yes, Answer::Yes};
        form.click("Lijnen Schrappen");
        EXPECT_EQ(weighingCount(), 3);
    }
    EXPECT_EQ(form.text("lblSelectie"), "Geen wegingen in deze selectie");
}

TEST_P(ConsultationTest, AnEmptyResultSaysWhereAnOpenBadgeWeighingIs)
{
    // A row in this table is a badge weighing that is not finished yet. It cannot appear in the
    // list, but it adds the second line to the text for an empty result.
    Weeg2 buffered;
    buffered.wg_code = "B1";
    buffered.wg_wg1adat = today();
    insert(buffered);
    const FormDriver form = open("weeg_consultatie");
    form.as<tmqweeg_consultatie>().loaddata("wg_nrplaat = \"NIEMAND\"");
    form.as<tmqweeg_consultatie>().refreshform();
    EXPECT_EQ(form.text("lblSelectie"),
              "Geen wegingen in deze selectie\nEen badgeweging staat hier pas als ze afgewerkt "
              "is (Openstaande badgewegingen)");
}

TEST_P(ConsultationTest, DeletesTheSelectionButNothingLockedAndNeverWithoutAFilter)
{
    // Replaces the print dialog by a form with just a label, so the test can look at the
    // parameters it gets without building the real one.
    standIn(forms::prtweeglsmzx, [] { return adHoc([](tmqform& list) { return Layout(list.label("Lijst")); }); });
    const Lock elsewhere(stored(2));
    const FormDriver form = open("conweegmzx");
    // Deleting asks two questions, and a No to the second one leaves everything in place.
    user.answers = {Answer::Yes, Answer::No};
    form.click("Lijnen Schrappen");
    EXPECT_EQ(weighingCount(), 3);
    user.answers = {Answer::Yes, Answer::Yes};
    form.click("Lijnen Schrappen");
    // Weighing 3 is deleted and 2 stays because it is locked. Weighing 1 was not in the list and
    // so was not touched, as the last check of this test shows.
    EXPECT_THAT(numbers(form), ElementsAre("000002"));
    EXPECT_FALSE(form.isEditable("Verwijder filter"));

    user.answers = {Answer::Yes, Answer::Yes};
    user.messages.clear();
    form.click("Lijnen Schrappen").click("buttonAfdrukken");
    // With no filter set the list still needs a condition and gets .T., which holds for every row.
    // Printing may run that way; deleting may not.
    EXPECT_EQ(opened("prtweeglsmzx").form().parameter(1), Value(".T."));
    opened("prtweeglsmzx").close();
    form.click("Lijnen Schrappen").click("Verwijder filter");
    // Both clicks on delete since the messages were cleared are refused for lack of a filter, even
    // with two Yes answers waiting.
    EXPECT_EQ(user.messages, QStringList(2, "Er is geen selectie. Stel eerst een filter in."));
    EXPECT_THAT(numbers(form), ElementsAre("000002", "000001"));
}

TEST_P(ConsultationTest, ABulkChangeTakesTheListedRowsWholeAndNamesTheLockedOnes)
{
    addPrintSetting();
    const FormDriver form = open("weeg_consultatie");
    // Added after the screen opened, so weighing 4 is of today but not in the list, and the bulk
    // change must pass it by.
    addWeighing();
    const Lock elsewhere(stored(2));
    user.answers = {Answer::Yes};
    changeInBulk(form, [](const FormDriver& dialog) {
        // The first btOk comes without a customer code and is refused, which leaves the dialog
        // open for the rest of the input.
        dialog.choose("sel_status_gefactureerd", "Aanzetten").choose("sel_klant", "Aanpassen").click("btOk");
        dialog.enter("sel_klantcode", "2").click("sel_afdrukken").choose("sel_printersetup", "Bon");
    });
    EXPECT_THAT(user.messages, ElementsAre("Nieuwe klant niet ingevuld", "2 wegingen herafdrukken ?",
                                           "1 weging is in gebruik en werd niet aangepast:\n000002"));
    EXPECT_FALSE(user.notices.contains("aanpassing voltooid"));
    // Weighing 3 gets both changes, while the reprint leaves its printer field empty. The locked
    // weighing 2 gets neither change, so a row is changed as a whole or not at all.
    EXPECT_TRUE(stored(3).wg_gefact && stored(3).wg_klnam == "PEETERS" && stored(3).wg_printer.isEmpty());
    EXPECT_FALSE(stored(1).wg_gefact || stored(2).wg_gefact || stored(4).wg_gefact);
    // Both listed weighings are reprinted, including the locked one, which goes out with its old
    // customer 000001.
    EXPECT_THAT(printed(), ElementsAre("000003 000002 700", "000002 000001 10000"));
}

TEST_P(ConsultationTest, ProductAndSiteChangeOnlyWithinAKind)
{
    addRow("praanv", {{"av_code", "GROND"}, {"av_oms", "Teelaarde"}});
    addRow("herkomst", {{"hk_code", "000004"}, {"hk_werf", "Kaai"}});
    const FormDriver form = open("weeg_consultatie");
    user.answers = {Answer::Yes, Answer::Yes};
    changeInBulk(form, [](const FormDriver& dialog) { dialog.enter("sel_produkt", "BETON"); });
    // BETON is not among the products of the kind in the list, so it is reported as not found. The
    // next try finds GROND although it is typed in lower case.
    EXPECT_EQ(user.messages.last(), "Produkt niet gevonden");
    changeInBulk(form, [](const FormDriver& dialog) { dialog.enter("sel_produkt", "grond"); });
    EXPECT_EQ(stored(2).wg_prnam, "Teelaarde");

    addWeighing({{"wg_soort", 2}});
    // Without the filter the list holds weighings of two kinds, and a product code belongs to one
    // kind.
    form.click("Verwijder filter");
    changeInBulk(form, [](const FormDriver& dialog) {
        dialog.enter("sel_produkt", "PUIN").choose("sel_herkomst", "Aanpassen").enter("sel_herkomstcode", "4");
    });
    EXPECT_EQ(user.messages.last(), "Meerdere weegsoorten geselecteerd, kan produkt niet aanpassen");
    // Only the product is refused; the rest of the change goes through. Weighing 2 keeps GROND and
    // gets the new origin, while weighing 4 of the other kind gets no origin.
    EXPECT_TRUE(stored(2).wg_prod == "GROND" && stored(2).wg_hkwerf == "Kaai" && stored(4).wg_herkomst.isEmpty());
}

TEST_P(ConsultationTest, TheQernaScreenSearchesAndNarrowsItsList)
{
    sysvar.qerna_consultatie_wegingen_zoeken = true;
    const FormDriver form = open("conweegqerna");
    EXPECT_THAT(numbers(form), ElementsAre("000003", "000002"));
    // Typing digits moves the cursor to the matching number, and the title follows the current
    // row.
    EXPECT_EQ(GridDriver(form.type("2")).current(), "000002");
    EXPECT_EQ(form.title(), "Raadplegen wegingen <000002>");

    onDialog("fltweegqerna", [](const FormDriver& filter) { filter.enter("wg_nrplaat", "a").click("btOk"); });
    EXPECT_THAT(numbers(form.press(Qt::CTRL | Qt::Key_F2)), ElementsAre("000003"));
    onDialog("fltweegqerna", [](const FormDriver& filter) { filter.click("btCancel"); });
    // Typing an underscore and cancelling the filter brings the list back from one row to the two
    // of today.
    EXPECT_EQ(numbers(form.type("_")).size(), 2);
}

TEST_P(ConsultationTest, MailsTheSelectionAsATableAndAdmitsAFailure)
{
    const FormDriver form = open("conweegqerna");
    // Without an address nothing is sent and no notice appears. With an address but no mail
    // function set, the next click must admit the failure.
    form.click("e-mail");
    EXPECT_THAT(user.notices, ElementsAre());
    sysvar.mailto = "kantoor@example.org";
    form.click("e-mail");

    size_t rows = 0;
    // The mail function is global and the replacement below refers to the local rows, so it has to
    // be removed however the test ends. The guard is declared after rows and therefore runs before
    // rows goes away.
    const auto restore = qScopeGuard([] { applServices.mailWeighingTable = {}; });
    applServices.mailWeighingTable = [&rows](const FileMail& mail) { rows = readDbf(mail.attachment).rows.size(); };
    form.click("e-mail");
    EXPECT_EQ(rows, 2);
    EXPECT_THAT(user.notices, ElementsAre("Mail couldn't be sent !", "Mail is sent !"));
    // Mailing does not mark the weighing as transferred.
    EXPECT_FALSE(stored(2).wg_transfer);
    appl.taal = "F";
    form.click("e-mail");
    EXPECT_EQ(user.notices.last(), "Le courriel est envoyé !");
    appl.taal = "N";
}

TEST_P(ConsultationTest, TheListsPrintWhatTheFilterSelected)
{
    ScriptedPrinting desk;
    // The plate holds every sign that can delimit a text in a filter expression, so no choice of
    // quotes can simply enclose it. Its date keeps it out of the list of today.
    addWeighing({{"wg_nrplaat", "O'B\"]["}, {"wg_wg1adat", today() - 3}});
    // Prints to the screen and returns the detail lines. The previews are cleared first, so a
    // print that produces nothing gives an empty list and not the lines of the run before.
    const auto list = [&](const FormDriver& form, const QString& name) {
        desk.previews.clear();
        form.click("buttonAfdrukken");
        const FormDriver dialog = opened(name);
        dialog.as<tmqmultiprint>().output_type = Output::Screen;
        dialog.form().refreshform();
        dialog.click("btOk");
        return desk.previews.empty() ? QStringList() : printedLines(desk.last(), BandKind::Detail);
    };
    for (const auto& [screen, filter, lists] :
         {std::tuple("weeg_consultatie", "qerna_weeg_consultatie_filter", "weeg_lijsten_wegingen_print"),
          std::tuple("conweegqerna", "fltweegqerna", "prtweeglsqerna"),
          std::tuple("conweegmzx", "fltweegqernamzx", "prtweeglsmzx")}) {
        SCOPED_TRACE(screen);
        const FormDriver form = open(screen);
        // The name is copied into a variable of its own because a structured binding cannot be
        // captured by a lambda before C++20.
        const auto select = [&form, name = filter, this](const QString& plate) {
            onDialog(name, [plate](const FormDriver& dialog) {
                dialog.enter("selectie_vandatum", "01/01/2000").enter("wg_nrplaat", plate).click("btOk");
            });
            form.click("Filter instellen");
        };
        EXPECT_EQ(list(form, lists).size(), 2);

        select("o'b\"][");
        EXPECT_THAT(numbers(form), ElementsAre("000004"));
        const QStringList lines = list(form, lists);
        EXPECT_TRUE(lines.size() == 1 && lines[0].contains("000004"));

        user.messages.clear();
        // Pasted into the condition as it stands, this text would close the quote and add a part
        // that is true for every row. Taken as a plate it matches nothing, so the list is empty.
        select("') OR .T. OR ('");
        EXPECT_THAT(list(form, lists), ElementsAre());
        EXPECT_THAT(user.messages, ElementsAre(KiesTaal("_SYSTEEM.NODATA")));

        // A filter that cannot be read must not make the list fall back to all rows: it prints
        // nothing and gives one message.
        form.as<tmqweeg_consultatie>().loaddata("wg_nr = (");
        user.messages.clear();
        EXPECT_THAT(list(form, lists), ElementsAre());
        EXPECT_EQ(user.messages.size(), 1);
        // Each call of list() can leave a dialog behind, so several may be open under the same
        // name.
        while (opened(lists).isOpen())
            opened(lists).close();
        form.close();
    }
}

TEST_P(ConsultationTest, TimersRunWhileAFilterRejectsRowAfterRow)
{
    transaction([] {
        for (int added = 0; added < 300; ++added)
            addWeighing();
    });
    const FormDriver form = open("weeg_consultatie");
    auto& consultation = form.as<tmqweeg_consultatie>();
    int ticks = 0;
    QTimer lane;
    lane.callOnTimeout([&] {
        // The timer adds rows that match the filter and refreshes the screen while loaddata() is
        // still searching.
        ++ticks;
        addWeighing({{"wg_nrplaat", "B"}});
        consultation.refreshform();
    });
    lane.start(0);
    // Makes sure the timer is due before the search starts. It can then fire only if loaddata()
    // handles events on its way through the rows it rejects.
    QThread::msleep(10);
    consultation.loaddata("LK('B', UT(wg_nrplaat))");
    lane.stop();
    EXPECT_GT(ticks, 0);
    // The rows added by the timer are not in the result, and the refresh in the middle has not
    // disturbed it.
    EXPECT_THAT(numbers(form), ElementsAre("000002"));
}

TEST_P(ConsultationTest, ItsRowsFollowAChangeWithoutAnotherSearch)
{
    const FormDriver form = open("weeg_consultatie");
    saveWith(stored(1), {{"wg_wg1adat", today()}});
    saveWith(stored(2), {{"wg_nrplaat", "C"}});
    form.form().refreshform();
    // A refresh reads the listed rows again, so C replaces B. It does not search again: weighing 1
    // now has the date of today but stays out until the next search.
    EXPECT_THAT(GridDriver(form).texts(1), ElementsAre("A", "C"));
}

TEST_P(ConsultationTest, TheListsGetThePeriodOfItsOwnSelection)
{
    const FormDriver form = open("weeg_consultatie");
    // The period is a global that other screens write too. It is overwritten before and after the
    // bulk change, so the print button can only put it right from what this screen kept for
    // itself.
    const QString own = std::exchange(appl.quendral_lijsten_filter_periode, "of another screen");
    changeInBulk(form, [](const FormDriver&) {});
    appl.quendral_lijsten_filter_periode = "of another screen";
    form.click("buttonAfdrukken");
    EXPECT_EQ(appl.quendral_lijsten_filter_periode, own);
}

TEST_P(ConsultationTest, WithoutTheRightNothingCanBeChangedInBulk)
{
    appl.allowdelconweeg = false;
    const FormDriver form = open("weeg_consultatie");
    for (const char* caption : {"Lijnen Schrappen", "Lijnen Aanpassen", "Doorsturen Vedizizu"})
        EXPECT_ANY_THROW(form.control(caption));
}

} // namespace
} // namespace quendral
