/*
 * Works the ready-made dialogs with keys and clicks and compares what each gives back. A dialog is
 * opened by its name or as an object, with its starting values as parameters; the outcome is then
 * read from the form's result, from application state or from the form that it opened. Replies to
 * a nested dialog, and the form that a list is to open, are set up before the step that needs
 * them.
 */
#include "schema/tarra.h"
#include "support/ui/ad_hoc_form.h"
#include "support/ui/form_test.h"
#include "ui/dialogs/selection_dialogs.h"

namespace quendral {
namespace {

struct DialogsTest : FormTest {};

TEST_F(DialogsTest, InputAndFileNameGiveNothingWhenCancelled)
{
    EXPECT_EQ(open("tmqinputbox", {"Titel", "Vraag", "zand"}).press(Qt::Key_Escape).form().result(), Value(""));
    EXPECT_EQ(open("tmqinputbox", {"Titel", "Vraag", "zand"}).type("\n").form().result(), Value("zand"));

    const FormDriver file = open("tmqfilename");
    EXPECT_TRUE(file.type("a b\n").isOpen());
    EXPECT_EQ(user.messages.size(), 1);
    EXPECT_EQ(file.enter("file", " ab").type("\n").form().result(), Value(" ab"));
}

TEST_F(DialogsTest, TheCalendarIsWorkedByKeys)
{
    const FormDriver calendar = open("tmqcalendar", {Date(2026, 3, 10)});
    // Down adds a week and Right a day: 10 + 7 + 1 = 18 March.
    EXPECT_EQ(calendar.press(Qt::Key_Down).press(Qt::Key_Right).type("\n").form().result(), Value(Date(2026, 3, 18)));
}

TEST_F(DialogsTest, TickedCodesAreJoinedOrQuotedSafely)
{
    using Format = tmqmultiselect::Format;
    const auto tickFirst = [&](Format format, const QString& selection) {
        const Choices choices{{"A'", "Aarde"}, {"B", "Beton"}, {"BC", "Cement"}};
        const FormDriver form = open(std::make_unique<tmqmultiselect>("Keuze", "Naam", choices, format), {selection});
        return form.press(Qt::Key_Home).type(" \n").form().result();
    };
    EXPECT_EQ(tickFirst(Format::Joined, "B"), Value("A'B"));
    // Home and the space tick A' beside the code already selected. Quoted, the quote inside A' is
    // doubled, giving 'A''', and the selection 'BC' ticks BC without ticking B.
    EXPECT_EQ(tickFirst(Format::Quoted, "'BC'"), Value("'A''','BC'"));
}

TEST_F(DialogsTest, InterestsKeepTheirPositions)
{
    appl.tIntresses[1] = "Zand";
    appl.tIntresses[3] = "Beton";
    const FormDriver unchanged = open("tmqintresses", {"11"});
    unchanged.press(Qt::Key_Escape);
    EXPECT_EQ(unchanged.form().result(), Value("11"));
    const FormDriver ticked = open("tmqintresses", {"11"});
    ticked.press(Qt::Key_Home).type(" \n");
    // Entry 2 is not set here, so the ticks for entries 1 and 3 stand at the first and third place
    // with a 0 between them.
    EXPECT_EQ(ticked.form().result(), Value(QString("101").leftJustified(128, '0')));
}

TEST_F(DialogsTest, TheFormattingButtonEditsItsFlags)
{
    QString flags = "1001000000";
    const FormDriver form = open(adHoc([&](tmqform& f) -> Layout { return f.make<tmqdocumentopmaak>(flags); }));
    onDialog("tmqdocumentopmaak_keuze",
             [](const FormDriver& dialog) { dialog.click("Vet").click("Cursief").click("btOk"); });
    form.click("opmaak");
    // The two clicks flip the first and third flags; the 1 in fourth place stays.
    EXPECT_EQ(flags, "0011000000");
    EXPECT_TRUE(form.control("opmaak").widget()->font().italic());
}

TEST_F(DialogsTest, TheDocumentListOpensTheRowChosen)
{
    for (const auto& [plate, klant] : {std::pair{"A", "X"}, {"B", "O'K"}, {"C", "O'K"}}) {
        Tarra row;
        row.tar_nrplaat = plate;
        row.tar_klt = klant;
        insert(row);
    }
    registerForm(FormRef{u"fiche"}, [] { return adHoc([](tmqform& f) { return f.okCancel(); }); });
    const tmqdocbrowse::Setup setup{"tarra", {"tar_nrplaat", "tar_gewicht"}, "tar_klt", "fiche", "tar_nrplaat"};
    open(std::make_unique<tmqdocbrowse>(setup), {"niemand"}).type("\n");
    EXPECT_FALSE(opened("fiche").isOpen());
    const FormDriver list = open(std::make_unique<tmqdocbrowse>(setup), {"O'K"});
    // Two rows belong to O'K, so Down moves from B to C.
    list.press(Qt::Key_Down).snapshot("tmqdocbrowse");
    list.type("\n");
    EXPECT_EQ(opened("fiche").form().parameter(1), Value("C"));
}

TEST_F(DialogsTest, ThePrinterCountsOnlyAfterOk)
{
    for (const auto& [button, printer] : {std::pair{"btOk", "Balie"}, {"btCancel", ""}}) {
        const FormDriver form = open(std::make_unique<tmqkiesprinter>([] { return PrinterAndTray{"Balie", 2}; }));
        form.snapshot("tmqkiesprinter");
        form.click(button);
        // The first round leaves Balie behind, so the empty text in the second shows that the
        // earlier choice does not survive a cancelled dialog.
        EXPECT_EQ(appl.printer, printer);
    }
}

} // namespace
} // namespace quendral
