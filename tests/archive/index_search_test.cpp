/*
 * Seeds an archive with three documents and their index values, then drives the search form and
 * checks which names the result grid lists. The fixture writes the index definitions, one customer
 * and the documents before a test opens the form. A test then enters criteria, and found presses
 * the search button and reads the grid afresh. Dialog scripts and message answers are queued
 * before the click that needs them.
 */
#include "archive/client/archive_client.h"
#include "archive/form_names.h"
#include "platform/base/files.h"
#include "platform/db/data.h"
#include "schema/klpx.h"
#include "schema/pelidor.h"
#include "support/archive/archive_test.h"
#include "support/ui/grid_driver.h"

#include <QTableView>

namespace quendral {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct IndexSearch : ArchiveTest {
    IndexSearch()
    {
        // Key and caption differ for Klantnr and derde, so the tests can tell which of the two the
        // form shows. Ordernr is the one inactive name, although c.pdf has a value for it.
        for (const auto& [name, caption, active] :
             std::vector<std::tuple<QString, QString, bool>>{{"Datum", "Datum", true},
                                                             {"Maatschappij", "Maatschappij", true},
                                                             {"Klantnr", "Klantnummer", true},
                                                             {"derde", "Relatie", true},
                                                             {"Ordernr", "Order", false}}) {
            Pelidor row;
            row.indexkey = name;
            row.indexcaption = caption;
            row.active = active;
            insert(row);
        }
        Klpx customer;
        customer.kl_cod = "000001";
        customer.kl_nam = "JANSSENS";
        insert(customer);
        sysvar.__pelidorderden = true;
        sysvar.__pelidordirectory = folder.filePath("documents");
        QDir().mkpath(sysvar.__pelidordirectory);
        file(1, "a.pdf",
             {{"Datum", "03/03/2026"}, {"Maatschappij", appl.dossier}, {"Klantnr", "000123"}, {"derde", "000001"}});
        file(2, "b.pdf",
             {{"Datum", "05/03/2026"}, {"Maatschappij", appl.dossier}, {"Klantnr", "990123"}, {"derde", "000002"}});
        // Without a Datum value, a search by index passes this document over even though its
        // Klantnr equals that of a.pdf, while the free search still finds it.
        file(3, "c.pdf", {{"Maatschappij", appl.dossier}, {"Klantnr", "000123"}, {"Ordernr", "7"}});
    }

    void file(int id, const QString& name, const std::vector<std::pair<QString, QString>>& values)
    {
        fileDocument(id, name, "tekst van " + name, DateTime(Date(2026, 3, 1), 8), "%PDF-" + name.toUtf8());
        // The counter is raised inside the first braced pair, which is evaluated before the later
        // ones, so row id, sequence and day agree: the first value of file 1 gets row 12, sequence
        // 2 and 2 March. Up to ten values per file keep the row ids apart, as file 1 then ends at
        // 21 and file 2 begins at 22.
        int sequence = 1;
        for (const auto& [index, value] : values)
            runOdbc(archive, "insert into fileindex values (:id, :file, :name, :data, :sequence, :changed)",
                    {{"id", id * 10 + ++sequence},
                     {"file", id},
                     {"name", index},
                     {"data", value},
                     {"sequence", sequence},
                     {"changed", DateTime(Date(2026, 3, sequence), 9)}});
    }

    /// A right click on a cell of a grid.
    static void rightClick(const FormDriver& form, const GridDriver& grid, int row, int column)
    {
        // visualRect answers in viewport coordinates, so the click goes to the viewport and not to
        // the view.
        QTableView* view = grid.grid().view();
        form.click(view->viewport(), Qt::RightButton, view->visualRect(view->model()->index(row, column)).center());
    }

    QStringList found(const FormDriver& form) const
    {
        form.click("btGo");
        return GridDriver(form, "grdDocuments").texts();
    }
};

TEST_F(IndexSearch, OnlyCaptionedIndexNamesAreOfferedAndOnlyFilesWithADateAreFound)
{
    // With this switched off, derde is offered among the index names, under its caption Relatie.
    sysvar.__pelidorderden = false;
    const FormDriver form = open(forms::old_tmqpelidor.name());
    EXPECT_THAT(form.choices("cboIndex1"), ElementsAre("Klantnummer", "Relatie")) << "derde without its criterion";
    EXPECT_TRUE(form.isVisible("cboIndex2"));
    EXPECT_FALSE(form.isVisible("cboIndex3"));
    EXPECT_TRUE(form.isVisible("sel_firma"));
    EXPECT_FALSE(form.isVisible("sel_document"));
    EXPECT_THAT(found(form), ElementsAre("b.pdf", "a.pdf"));

    form.choose("cboIndex1", "Klantnummer").choose("cboExact1", "Begint met").enter("txtValue1", "000");
    EXPECT_THAT(GridDriver(form, "grdDocuments").texts(), IsEmpty()) << "a changed criterion empties the results";
    // 000123 begins with 000 and 990123 does not; c.pdf has the same number but no date.
    EXPECT_THAT(found(form), ElementsAre("a.pdf"));
    form.choose("cboExact1", "Eindigt met").enter("txtValue1", "0123");
    EXPECT_THAT(found(form), ElementsAre("b.pdf", "a.pdf"));

    // A value without an index finds nothing.
    form.click("btReset").enter("txtValue2", "000001");
    // 000001 is the derde value of a.pdf, so the value does exist and only the choice of an index
    // is lacking.
    EXPECT_THAT(found(form), IsEmpty());

    // The year is typed in two digits and stored in four: 05/03/2026 passes and 03/03/2026 does
    // not.
    form.click("btReset").choose("cboDatum", ">=").enter("sel_datumvan", "04/03/26");
    EXPECT_THAT(found(form), ElementsAre("b.pdf"));
}

TEST_F(IndexSearch, TheFreeTextIsOfferedAlsoWithoutACaptionedIndexName)
{
    for (Pelidor row : Cursor<Pelidor>().all())
        remove(row);
    const FormDriver form = open(forms::old_tmqpelidor.name());
    EXPECT_FALSE(form.isVisible("cboIndex1"));
    EXPECT_FALSE(form.isVisible("sel_firma"));
    ASSERT_TRUE(form.isVisible("sel_KeySearchValue"));
    // Matches the text "tekst van b.pdf"; the name b.pdf alone does not contain it.
    form.enter("sel_KeySearchValue", "van b");
    EXPECT_THAT(found(form), ElementsAre("b.pdf"));
}

TEST_F(IndexSearch, TheRelationMatchesItsCodeAlsoWhenNoRelationHasIt)
{
    sysvar.__pelidorderden = true;
    const FormDriver form = open(forms::old_tmqpelidor.name());
    ASSERT_TRUE(form.isVisible("klant"));
    form.enter("klant", "000001");
    EXPECT_THAT(found(form), ElementsAre("a.pdf"));
    // No customer and no document has this code; the search runs all the same and matches nothing.
    form.enter("klant", "000077");
    EXPECT_THAT(found(form), IsEmpty());
}

TEST_F(IndexSearch, TheIndexPanelShowsTheValuesAndChangesOne)
{
    const FormDriver form = open(forms::old_tmqpelidor.name());
    form.choose("cboIndex1", "Klantnummer").choose("cboExact1", "Exact match").enter("txtValue1", "000123");
    ASSERT_THAT(found(form), ElementsAre("a.pdf"));
    const GridDriver panel(form, "grdIndex");
    // The first and last rows frame the four index values, which puts Klantnr at row 3, the row
    // used below.
    EXPECT_THAT(panel.texts(),
                ElementsAre("indexkey", "Datum", "Maatschappij", "Klantnr", "derde", "Laatste wijziging"));
    EXPECT_EQ(panel.texts(1).value(3), "000123");
    form.snapshot("index_search");

    panel.click(3);
    onDialog("tmqdigitaalarchiefkeychange", [](const FormDriver& change) {
        EXPECT_EQ(change.text("txtKeyValue"), "000123");
        // The blanks around the number are dropped before it is stored, as the query below shows.
        change.enter("txtKeyValue", " 000124 ").click("btOk");
    });
    user.answers = {Answer::Yes, Answer::Yes};
    rightClick(form, panel, 3, 1);
    EXPECT_EQ(runOdbc(archive, "select data from fileindex where fileid = 1 and name = 'Klantnr'")[0]["data"],
              Value("000124"));
    EXPECT_THAT(GridDriver(form, "grdDocuments").texts(), IsEmpty()) << "searched again for 000123";
}

TEST_F(IndexSearch, TheFreeTextFindsAFileThatARightClickOpens)
{
    const FormDriver form = open(forms::old_tmqpelidor.name());
    form.choose("mode", "Vrij opzoeken");
    form.enter("sel_zoekterm1", "van c.pdf").click("btGo");
    const GridDriver files(form, "grdFree");
    ASSERT_THAT(files.texts(), ElementsAre("c.pdf"));
    rightClick(form, files, 0, 0);
    ASSERT_FALSE(desk.openedFiles.isEmpty());
    // The fixture gave each document its own name as content, so this proves that the right one
    // was opened.
    EXPECT_EQ(readFile(desk.openedFiles.last()), "%PDF-c.pdf");
}

} // namespace
} // namespace quendral
