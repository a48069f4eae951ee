/*
 * Drives the invoice and credit note form, its search, its print dialog and its totals as a clerk
 * would, by keys and typed text, and then reads the stored rows to see what a save left behind.
 * The tests build on the demo rows plus one customer, so an expected number follows from the
 * counters and rows that the test itself sets. Answers to questions are queued in user.answers,
 * and handlers of modal dialogs set with onDialog, before the key that brings them up, because the
 * press returns once they have been dealt with. Globals such as appl, sysvar and vwpDoc steer what
 * a form shows, so they are filled before the form is opened.
 */
#include "invoicing/invoices/document_kind.h"
#include "invoicing/register_invoicing.h"
#include "invoicing/rules/printed_invoice.h"
#include "lib/appl/appl.h"
#include "lib/appl/code_lists.h"
#include "lib/numbering/counters.h"
#include "lib/settings/sysvar.h"
#include "masterdata/firms/firms.h"
#include "masterdata/form_names.h"
#include "masterdata/parties/firm_chooser.h"
#include "schema/f_dfpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_hfpx.h"
#include "schema/firma.h"
#include "support/db/rows.h"
#include "support/printing/scripted_printing.h"
#include "support/ui/form_test.h"
#include "support/ui/grid_driver.h"
#include "ui/data/tmqnavbar.h"

namespace quendral {
namespace {

struct InvoiceFormTest : FormTest {
    InvoiceFormTest() : FormTest(ShippedRows::Demo)
    {
        registerInvoicing();
        // The short name EXPORT is what a document takes over as its customer's name, not EXPORT
        // BV. The tests below expect VAT code E for this customer: it has a kl_srt but no
        // kl_wgbtw, the rate that the weighing customers of a later test carry.
        addRow("klpx", {{"kl_cod", "000042"},
                        {"kl_nam", "EXPORT BV"},
                        {"kl_opv", "EXPORT"},
                        {"kl_srt", "U"},
                        {"kl_t", "N"},
                        {"kl_mnt", "000001"}});
    }
};

TEST_F(InvoiceFormTest, ANewInvoiceTakesItsCustomersDefaultsAndShowsTheTotalThatItsPrintBills)
{
    const FormDriver form = open("factuur", {"F"});
    form.press(keys::create);
    // The number is on the form as soon as the document is created, before anything is saved.
    EXPECT_EQ(form.text("keyNummer"), "00000001");
    // A short number is filled up with zeros to the six digits of the key, so the rows are found
    // under 000042.
    form.enter("keyKlant", "42");
    EXPECT_EQ(form.text("keyKlant"), "000042");
    EXPECT_EQ(form.as<tmqform>().control("hf_stbtw")->isVisible(), true);
    form.click("Detail");
    form.enter("txtOms", "Zeefzand").enter("txtAantal", "3").enter("txtPrijs", "3.33").enter("txtKorting", "10");
    // 3 times 3.33 is 9.99; less 10 % it is 8.991, shown as 8.99. The label follows the fields
    // while the line is still being typed, before any save.
    EXPECT_EQ(form.text("lblTotaal"), "Total document excl. : 8.99") << "9.99 less 10 %, as printed";
    user.answers = {Answer::No}; // no print right away
    form.press(keys::save);
    ASSERT_EQ(form.status(), FormStatus::Browse);

    // The find is dereferenced at once, which is why the form's return to browsing is asserted
    // first: a refused save would leave no row to read.
    const F_hfpx invoice = *find(F_hfpx::code, "F", "00000001");
    EXPECT_EQ(std::tie(invoice.hf_klt, invoice.hf_naam, invoice.hf_stbtw, invoice.hf_detail),
              std::tuple("000042", "EXPORT", "E", true));
    const auto lines = Cursor(F_dfpx::code).prefix({"F", "00000001"}).all();
    ASSERT_EQ(lines.size(), 1u);
    // The first line of a document gets number 000020. Its key is the kind, the document number
    // and the two line numbers joined: F, 00000001, 000020 and 000020.
    EXPECT_EQ(std::tie(lines[0].df_det, lines[0].df_rnr, lines[0].df_btw, lines[0].df_key),
              std::tuple("000020", "000020", "E", "F00000001000020000020"));
    // Creating and saving one invoice has moved its counter by one.
    EXPECT_EQ(lastNumber("FAK"), 1);
}

TEST_F(InvoiceFormTest, TheTotalIsTheOneThatThePrintBillsWithItsDiscountAndPostage)
{
    // 3.333 at 7.77 less 10 % is 23.31; with 25.00 of postage the print's total is 48.31.
    addRow("f_hfpx",
           {{"hf_doc", "F"}, {"hf_nr", "00000002"}, {"hf_klt", "000042"}, {"hf_mnt", "000001"}, {"hf_port", 25}});
    // The three decimals of the quantity matter here. Cut to 3.33 it would give 23.29 for the line
    // and 48.29 for the document, two cents away from what is expected.
    addRow("f_dfpx", {{"df_doc", "F"},
                      {"df_nr", "00000002"},
                      {"df_rnr", "000020"},
                      {"df_det", "000020"},
                      {"df_oms", "Zeefzand"},
                      {"df_aant", 3.333_d},
                      {"df_vkp", 7.77_d},
                      {"df_kort", 10},
                      {"df_btw", "3"}});
    const FormDriver form = open("factuur", {"F", "00000002"});
    form.click("Detail");
    EXPECT_EQ(form.text("lblTotaal"), "Total document excl. : 48.31");
    const F_hfpx header = *find(F_hfpx::code, "F", "00000002");
    // The same stored header goes through the calculation of the print itself, so the label is
    // tied to the figure that the customer gets on paper and not merely to a constant in this
    // test.
    EXPECT_EQ(printedInvoice(documentSource(header), printRulesFor(header.hf_mnt, header.hf_taal)).totals.amount,
              48.31_d);

    // A global discount of 10 % takes 2.33 off the lines, not off the postage.
    form.press(keys::edit).click("Klant").enter("hf_glkort", "10").click("Detail");
    // Taken off the postage as well, the discount would be 4.83 and the label 43.48. The label
    // already counts the discount while the edit is unsaved.
    EXPECT_EQ(form.text("lblTotaal"), "Total document excl. : 45.98");
    form.press(keys::undo);
}

TEST_F(InvoiceFormTest, ANewDocumentTakesItsCustomersVatRateAndStoresNoEmptyLine)
{
    // As in a dossier of its own: no standard VAT code of invoicing, and customers of the weighing program, who have
    // no VAT kind but a VAT rate of invoicing.
    sysvar.stfactbtw = "";
    addRow("klpx", {{"kl_cod", "000050"}, {"kl_nam", "BOUW NV"}, {"kl_wgbtw", "3"}, {"kl_mnt", "000001"}});
    addRow("klpx", {{"kl_cod", "000051"}, {"kl_nam", "TUIN NV"}, {"kl_wgbtw", "1"}, {"kl_mnt", "000001"}});
    // The kind is varied beside the customer, to show that invoices and credit notes take the rate
    // alike. The last case sets a customer with a VAT kind against the others: it gets E, although
    // the standard code shown before it is 3.
    const struct {
        const char* kind;
        const char* customer;
        const char* code;
    } cases[] = {{"F", "50", "3"}, {"K", "50", "3"}, {"K", "51", "1"}, {"F", "42", "E"}};
    for (const auto& [kind, customer, code] : cases) {
        SCOPED_TRACE(std::string(kind) + customer);
        const FormDriver form = open("factuur", {kind});
        form.press(keys::create);
        EXPECT_EQ(form.text("hf_stbtw"), textOf(lists::tbtw, "3")) << "the standard code before any customer";
        form.enter("keyKlant", customer);
        EXPECT_EQ(form.text("hf_stbtw"), textOf(lists::tbtw, code));
        form.click("Detail");
        // The code goes from the customer to the header and from there to the new line, so both
        // fields are checked before anything is typed on the line.
        EXPECT_EQ(form.text("cbxBtw"), textOf(lists::tbtw, code));
        form.enter("txtOms", "Zeefzand").enter("txtAantal", "2").enter("txtPrijs", "10").click("detail_2_Ok");
        form.enter("txtOms", "Grind").enter("txtAantal", "1").enter("txtPrijs", "5").click("detail_2_Ok");
        // After Grind is confirmed an empty line stands ready. Confirming that one twice must not
        // turn it into a stored line, which the count of two below proves.
        form.click("detail_2_Ok").click("detail_2_Ok");
        user.answers = {Answer::No};
        form.press(keys::save);
        ASSERT_EQ(form.status(), FormStatus::Browse);
        // The cases share one database and their numbers go up, so the number is read from the
        // form instead of being written here.
        const auto lines = Cursor(F_dfpx::code).prefix({kind, form.text("keyNummer")}).all();
        ASSERT_EQ(lines.size(), 2u) << "no empty line";
        for (const F_dfpx& line : lines)
            EXPECT_EQ(line.df_btw, code) << line.df_oms.toStdString();
        EXPECT_EQ(find(F_hfpx::code, kind, form.text("keyNummer"))->hf_stbtw, code);
        form.close();
    }
}

TEST_F(InvoiceFormTest, TheFrenchLinesAndTotalSpeakFrench)
{
    // Set before the form is opened, for its captions are then made in this language. That is why
    // the page is clicked below by its French caption, Détail.
    appl.taal = "F";
    const FormDriver form = open("factuur", {"F"});
    form.press(keys::create).enter("keyKlant", "42").click("Détail");
    form.enter("txtOms", "Zeefzand").enter("txtAantal", "3").enter("txtPrijs", "3");
    EXPECT_EQ(form.text("lblTotaal"), "Total document hors TVA : 9.00");
    EXPECT_THAT(GridDriver(form).headings(), testing::Contains("Par"));
    // The line's discount has one name, in the grid and on its field.
    EXPECT_THAT(GridDriver(form).headings(), testing::Contains("Réduction"));
    // A control can be looked up by its caption or by its name. Comparing the addresses shows that
    // both lead to the same field, not to two fields that happen to look alike.
    EXPECT_EQ(&form.control("Réduction"), &form.control("txtKorting"));
    form.press(keys::undo);
}

TEST_F(InvoiceFormTest, ALinesUnitIsANameInTheDocumentsLanguageAndStarTakesTheVatOut)
{
    // The language comes from the customer's kl_t, while the user's own language is left as it
    // was. So the unit names turn French and the page is still called Detail.
    addRow("klpx", {{"kl_cod", "000043"}, {"kl_nam", "CARRIERES SA"}, {"kl_t", "F"}, {"kl_mnt", "000001"}});
    const FormDriver form = open("factuur", {"F"});
    form.press(keys::create).enter("keyKlant", "43").click("Detail");
    EXPECT_TRUE(form.choices("cbxEenheid").contains("T"));
    EXPECT_FALSE(form.choices("cbxEenheid").contains("TON"));
    form.enter("txtOms", "Pierres").enter("txtAantal", "2").choose("cbxEenheid", "T");
    // The VAT code is chosen before the amounts, because a star after an amount divides it by the
    // rate of the line: 121 / 1.21 is 100, and 60.5 / 1.21 is 50.
    form.choose("cbxBtw", textOf(lists::tbtw, "3"));
    // Amounts typed with 21 % VAT.
    EXPECT_EQ(form.enter("txtPrijs", "121*").text("txtPrijs"), "100.0000");
    form.enter("txtTransport", "60.5*");
    user.answers = {Answer::No};
    form.press(keys::save);
    const auto lines = Cursor(F_dfpx::code).prefix({"F", "00000001"}).all();
    ASSERT_EQ(lines.size(), 1u);
    // The row holds the amounts without VAT, as the form showed them after the star, and the unit
    // under its French name.
    EXPECT_EQ(std::tie(lines[0].df_vke, lines[0].df_vkp, lines[0].df_transport),
              std::tuple("T", Decimal(100), Decimal(50)));
}

TEST_F(InvoiceFormTest, FitsBesideTheStationsOnTheSmallestScreen)
{
    // 1366 pixels less a column of station windows and the frame of a window beside them.
    constexpr int room = 1366 - 412 - 20;
    // The form's buttons are then on the main window's toolbar.
    tmqnavbar toolbar;
    toolbar.show();
    for (const char* taal : {"N", "F"}) {
        appl.taal = taal;
        const FormDriver form = open("factuur", {"F"});
        // The size hint is the width that the window asks for by its contents, so the outcome does
        // not hang on the screen that the test runs on. French captions differ in length from
        // Dutch ones, hence both languages.
        EXPECT_LE(form.form().window()->sizeHint().width(), room) << taal;
        // The next language needs a form that is built anew; one left open would keep the captions
        // it has.
        closeAllForms();
    }
    appl.taal = "N";
}

TEST_F(InvoiceFormTest, ACreditNoteHasItsOwnCounterAndEditingUnmarksAPrint)
{
    // The star in hf_afd marks the invoice as printed.
    addRow("f_hfpx",
           {{"hf_doc", "F"}, {"hf_nr", "00000005"}, {"hf_klt", "000042"}, {"hf_mnt", "000001"}, {"hf_afd", "*"}});
    // The counter of credit notes is set to 4 given, so the next is 5. That is the number of the
    // invoice above: the two kinds count apart and may share a number.
    RegisterKey("KDN", 4);
    const FormDriver credit = open("factuur", {"K"});
    credit.press(keys::create);
    EXPECT_EQ(credit.text("keyNummer"), "00000005") << "credit note 5 beside invoice 5";
    credit.press(keys::undo);
    credit.close();

    const FormDriver invoice = open("factuur", {"F", "00000005"});
    user.answers = {Answer::Yes};
    invoice.press(keys::edit).press(keys::undo);
    EXPECT_EQ(find(F_hfpx::code, "F", "00000005")->hf_afd, "*") << "undone";
    // A saved change makes the paper out of date, so the mark goes and the invoice counts as
    // unprinted again. The undone edit before it changed nothing and had to leave the mark alone.
    invoice.press(keys::edit).enter("hf_ref", "ORDER 12").press(keys::save);
    EXPECT_EQ(find(F_hfpx::code, "F", "00000005")->hf_afd, "");
}

TEST_F(InvoiceFormTest, OpenedWithAKindAndANumberItShowsThatDocument)
{
    // Number 14 exists in both kinds, so the number alone does not point to one document. Invoice
    // 11 comes before invoice 14, so a form that merely showed the first one would fail the first
    // case.
    for (const auto& [kind, number] : {std::pair{"F", "00000011"}, {"F", "00000014"}, {"K", "00000014"}})
        addRow("f_hfpx", {{"hf_doc", kind}, {"hf_nr", number}, {"hf_klt", "000042"}, {"hf_mnt", "000001"}});
    const struct {
        QString kind, number, title;
    } cases[] = {{"F", "00000014", "Facturen"}, {"K", "00000014", "Kredietnota's"}, {"F", "00000011", "Facturen"}};
    for (const auto& [kind, number, title] : cases) {
        const FormDriver form = open("factuur", {kind, number});
        EXPECT_EQ(form.text("keyNummer") + ' ' + form.title(), number + ' ' + title);
        form.close();
    }
}

TEST_F(InvoiceFormTest, TheSearchOfCreditNotesListsThemAlone)
{
    for (const auto& [kind, number] : {std::pair{"F", "00000003"}, {"K", "00000004"}})
        addRow("f_hfpx", {{"hf_doc", kind}, {"hf_nr", number}, {"hf_klt", "000042"}, {"hf_mnt", "000001"}});
    const FormDriver credit = open("factuur", {"K"});
    // The handler is set before the search key, since the dialog runs inside that press. Return
    // takes the selected row, and its number must come back to the form that asked.
    onDialog("serfact", [](const FormDriver& search) {
        EXPECT_TRUE(search.title().startsWith("Opzoeken kredietnota's")) << search.title().toStdString();
        EXPECT_EQ(GridDriver(search).texts(), QStringList{"00000004"});
        search.press(Qt::Key_Return);
    });
    credit.press(keys::search);
    EXPECT_EQ(credit.text("keyNummer"), "00000004");
}

TEST_F(InvoiceFormTest, ThePrintTakesARangeOfTheKindAndMarksWhatWentToPaper)
{
    ScriptedPrinting desk;
    for (const char* number : {"00000005", "00000010"}) {
        addRow("f_hfpx", {{"hf_doc", "F"}, {"hf_nr", number}, {"hf_klt", "000042"}, {"hf_mnt", "000001"}});
        addRow("f_dfpx", {{"df_doc", "F"},
                          {"df_nr", number},
                          {"df_rnr", "000020"},
                          {"df_det", "000020"},
                          {"df_oms", "Zeefzand"},
                          {"df_aant", 1},
                          {"df_vkp", 10},
                          {"df_btw", "3"}});
    }
    addRow("f_hfpx", {{"hf_doc", "K"}, {"hf_nr", "00000007"}, {"hf_klt", "000042"}});
    // The dialog receives a number but no kind. It takes the kind from this global, which
    // therefore has to be set before the dialog is opened.
    vwpDoc = "F";
    const FormDriver print = open("prtfak", {"00000010"});
    // Goes on to the end of the range and types 5 over what stands there. The tab leaves the
    // field, so that the number is taken in before the button is clicked.
    print.press(Qt::Key_Tab).press(Qt::CTRL | Qt::Key_A).type("5\t").click("btOk");
    EXPECT_EQ(desk.prints.size(), 1u) << "from 10 to 5 is 10 alone";
    EXPECT_EQ(find(F_hfpx::code, "F", "00000010")->hf_afd, "*");
    EXPECT_EQ(find(F_hfpx::code, "F", "00000005")->hf_afd, "");

    // The totals of invoices 5 to 10 leave out the credit note between them.
    const FormDriver totals = open("factuur_totfact");
    totals.type("5\t10\t").click("btnBereken");
    // Two invoices of 1 at 10 make 20.00, and 21 % VAT on that is 4.20.
    EXPECT_EQ(totals.text("txtExclusief"), "20.00");
    EXPECT_EQ(totals.text("txtInclusief"), "24.20");
}

TEST_F(InvoiceFormTest, ACreditNoteIsPrintedFromItsOwnDialogWithoutAnInvoiceOfItsNumber)
{
    for (const char* kind : {"K", "F"}) {
        // The numbers differ by kind: 1 exists only as a credit note and 2 only as an invoice. A
        // dialog that mixed up the kinds would find the wrong one of them or none at all.
        const char* number = *kind == 'K' ? "00000001" : "00000002";
        addRow("f_hfpx", {{"hf_doc", kind}, {"hf_nr", number}, {"hf_klt", "000042"}, {"hf_mnt", "000001"}});
        addRow("f_dfpx", {{"df_doc", kind},
                          {"df_nr", number},
                          {"df_rnr", "000020"},
                          {"df_det", "000020"},
                          {"df_oms", "Zeefzand teruggenomen"},
                          {"df_aant", 2},
                          {"df_vkp", 10},
                          {"df_btw", "3"}});
    }
    ScriptedPrinting desk;
    vwpDoc = "K";
    const FormDriver print = open("prtfak", {"00000001"});
    EXPECT_EQ(print.title(), "Afdrukken kredietnota's");
    EXPECT_EQ(print.control("keyVan").caption(), "Van kredietnota");
    EXPECT_EQ(print.control("keyTot").caption(), "Tot kredietnota");
    print.enter("keyVan", "1").enter("keyTot", "1").click("btOk");
    EXPECT_EQ(user.messages, QStringList());
    ASSERT_EQ(desk.prints.size(), 1u);
    EXPECT_EQ(find(F_hfpx::code, "K", "00000001")->hf_afd, "*");

    // The invoice 00000002 is no credit note: its number is refused, and nothing more is printed.
    vwpDoc = "K";
    const FormDriver again = open("prtfak", {"00000001"});
    again.enter("keyVan", "2");
    EXPECT_EQ(user.messages.value(0), "Ongeldige invoer !");
    user.forget();
    EXPECT_EQ(find(F_hfpx::code, "F", "00000002")->hf_afd, "");
}

TEST_F(InvoiceFormTest, AFirmNeverDrawsANumberThatAnotherFirmsDocumentHolds)
{
    registerFirmChooser(forms::factuur_nummering_facturen);
    // Both firms count from zero in a series of their own, so the first number that Zuid would
    // draw is the one that Noord has just used. Invoice numbers must be unique over the firms, as
    // the number carries no firm in its key.
    appl.tFirma = {{.name = "Noord", .number = 1, .factuur_code = "FA1"},
                   {.name = "Zuid", .number = 2, .factuur_code = "FA2"}};
    // Runs after the firms are filled in, so that the lists built here can offer them.
    lists::buildForDossier();
    // Choosing the firm is part of creating the invoice, because the firm decides which counter
    // gives the number. Callers close the form they get before they ask for another.
    const auto newInvoice = [&](const char* firm) {
        onDialog("factuur_nummering_facturen",
                 [firm](const FormDriver& firms) { firms.choose("lstFirma", firm).click("btOk"); });
        const FormDriver form = open("factuur", {"F"});
        form.press(keys::create);
        return form;
    };
    const FormDriver first = newInvoice("Noord");
    ASSERT_EQ(first.text("keyNummer"), "00000001");
    EXPECT_EQ(first.text("cbxFirma"), "Noord") << "the firm whose counter numbers it";
    first.enter("keyKlant", "42");
    user.answers = {Answer::No};
    first.press(keys::save);
    ASSERT_EQ(find(F_hfpx::code, "F", "00000001")->hf_dagboek, "FA1");
    first.close();

    // Open, then posted: the open header deleted and the history holding it, as the posting leaves them; a history
    // written before it kept the firm, as here, has the firm of that header.
    for (const bool posted : {false, true}) {
        if (posted) {
            F_fhhpx history;
            history.fhh_doc = "F";
            history.fhh_nr = "00000001";
            insert(history);
            F_hfpx open = *find(F_hfpx::code, "F", "00000001");
            remove(open);
        }
        user.forget();
        const FormDriver second = newInvoice("Zuid");
        EXPECT_EQ(second.status(), FormStatus::Browse) << posted;
        EXPECT_EQ(user.messages.value(0).section('\n', 0, 0),
                  posted ? "Nummer 00000001 is al gegeven aan de geboekte factuur 00000001 van firma Noord."
                         : "Nummer 00000001 is al gegeven aan factuur 00000001 van firma Noord.");
        EXPECT_EQ(lastNumber("FA2"), 0) << "nothing drawn for a document that was not made";
        // Deleted headers are counted too. So the one row is Noord's in both passes, and a header
        // made for Zuid and then dropped again would show up here.
        EXPECT_EQ(Cursor<F_hfpx>(F_hfpx::code).withDeleted().all().size(), 1u);
        second.close();
    }

    // Moved past the other firm's number, the counter goes on from there.
    RegisterKey("FA2", 1);
    const FormDriver third = newInvoice("Zuid");
    EXPECT_EQ(third.text("keyNummer"), "00000002");
    third.enter("keyKlant", "42");
    user.answers = {Answer::No};
    third.press(keys::save);
    EXPECT_EQ(find(F_hfpx::code, "F", "00000002")->hf_dagboek, "FA2");
    EXPECT_EQ(find(F_hfpx::code, "F", "00000002")->hf_firma, 2);
    EXPECT_EQ(lastNumber("FA2"), 2);
}

TEST_F(InvoiceFormTest, ASecondFirmNumbersFromItsOwnCounterAsSoonAsItIsSaved)
{
    registerFirms();
    registerFirmChooser(forms::factuur_nummering_facturen);
    addRow("klpx", {{"kl_cod", "000051"}, {"kl_nam", "ZUID EEN"}, {"kl_firma", 2}, {"kl_mnt", "000001"}});
    const FormDriver invoices = open("factuur", {"F"});
    // Works on the one form that stays open throughout. An empty firm means that no chooser is
    // expected, so no handler is set for it.
    const auto newInvoice = [&](const QString& firm) {
        if (!firm.isEmpty())
            onDialog("factuur_nummering_facturen",
                     [firm](const FormDriver& firms) { firms.choose("lstFirma", firm).click("btOk"); });
        invoices.press(keys::create);
        const QString number = invoices.text("keyNummer");
        invoices.enter("keyKlant", "51");
        user.answers = {Answer::No};
        invoices.press(keys::save);
        return number;
    };
    EXPECT_EQ(newInvoice({}), "00000001") << "without a firm's own counter, no firm is asked for";

    // As the guide has it: the second firm gets its own counter, moved on at once, and is saved. The invoices that
    // were open already number from it.
    const FormDriver firms = open("firma").press(keys::create).type("\nZuid\n").enter("fi_factuur_code", "FA2");
    // The field holds the last number given, not the next one: 500000 makes the first invoice
    // 00500001.
    firms.enter("fi_factuur_code_laatste", "500000");
    // The counter has a save button of its own inside the field's widget. It is clicked before the
    // firm itself is saved.
    firms.click(firms.control("fi_factuur_code_laatste").widget()->findChild<QWidget*>("btSave"));
    firms.press(keys::save);
    ASSERT_EQ(firms.status(), FormStatus::Browse);
    EXPECT_EQ(newInvoice("Zuid"), "00500001");
    const F_hfpx invoice = *find(F_hfpx::code, "F", "00500001");
    EXPECT_EQ(std::tie(invoice.hf_dagboek, invoice.hf_firma), std::tuple("FA2", 2));
    EXPECT_EQ(lastNumber("FA2"), 500001);
    // The first firm has no counter of its own and goes on with the general one, which stood at 1,
    // so the big numbers of the other firm do not touch it.
    EXPECT_EQ(newInvoice(appl.tFirma.first().name), "00000002") << "the first firm's own series";
    EXPECT_EQ(lastNumber("FAK"), 2);
    EXPECT_EQ(find(F_hfpx::code, "F", "00000002")->hf_firma, 1)
        << "the firm chosen, without a counter of its own, over the customer's: its export takes the invoice";

    // Renamed on another workstation, the firm is offered so by the forms opened since.
    auto renamed = *find(Firma::code, "000002");
    renamed.fi_naam = "Zuid NV";
    // Written straight to the table, past the firm form, as a change from elsewhere would arrive.
    // The invoice form is closed and opened again because it reads the names on opening.
    update(renamed);
    invoices.close();
    EXPECT_THAT(open("factuur", {"F"}).choices("cbxFirma"), testing::Contains("Zuid NV"));
}

TEST_F(InvoiceFormTest, ADocumentIsItsCustomersFirmsUnlessTheClerkChoosesAnother)
{
    // Neither firm has a counter code here, so creating an invoice asks for no firm and the field
    // starts empty.
    appl.tFirma = {{.name = "Noord", .number = 1}, {.name = "Zuid", .number = 2}};
    appl.firma_count = 2;
    lists::buildForDossier();
    addRow("klpx", {{"kl_cod", "000051"}, {"kl_nam", "ZUID EEN"}, {"kl_firma", 2}, {"kl_mnt", "000001"}});
    addRow("klpx", {{"kl_cod", "000052"}, {"kl_nam", "ZUID TWEE"}, {"kl_firma", 2}, {"kl_mnt", "000001"}});

    const FormDriver form = open("factuur", {"F"});
    form.press(keys::create);
    EXPECT_EQ(form.text("cbxFirma"), "");
    form.enter("keyKlant", "1");
    EXPECT_EQ(form.text("cbxFirma"), "Noord");
    form.enter("keyKlant", "51");
    EXPECT_EQ(form.text("cbxFirma"), "Zuid") << "another customer, another firm";
    form.enter("keyKlant", "42");
    EXPECT_EQ(form.text("cbxFirma"), "") << "a customer of no firm proposes none while there are several";
    // From here on the firm is the clerk's choice. Customer 52 belongs to Zuid, yet the field
    // stays on Noord and the invoice is stored for firm 1.
    form.choose("cbxFirma", "Noord").enter("keyKlant", "52");
    EXPECT_EQ(form.text("cbxFirma"), "Noord") << "chosen by the clerk";
    user.answers = {Answer::No};
    form.press(keys::save);
    ASSERT_EQ(form.status(), FormStatus::Browse) << user.messages.join('|').toStdString();
    EXPECT_EQ(find(F_hfpx::code, "F", "00000001")->hf_firma, 1);

    // The stored firm is the customer's: it follows the next one.
    form.press(keys::create);
    form.enter("keyKlant", "51");
    user.answers = {Answer::No};
    form.press(keys::save);
    // Nobody chose this firm by hand, it came with customer 51. The form has to see that
    // difference again when the stored invoice is edited, or the field would stay on Zuid below.
    ASSERT_EQ(find(F_hfpx::code, "F", "00000002")->hf_firma, 2);
    form.press(keys::edit).enter("keyKlant", "1");
    EXPECT_EQ(form.text("cbxFirma"), "Noord");
}

} // namespace
} // namespace quendral
