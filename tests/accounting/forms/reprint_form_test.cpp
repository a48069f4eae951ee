/*
 * Reprints posted invoices and credit notes through the dialog prtherfk and checks the text that
 * comes out. The fixture writes the history rows directly, a header in f_fhhpx and its lines in
 * f_fhpx, and the tests fill in the dialog as a clerk does. Nothing reaches a printer or a
 * mailbox: the desk collects the prints and mails, and the tests read them there. Language, firm
 * and wording are varied by changing the customer or the header before the next reprint.
 */
#include "accounting/register_accounting.h"
#include "invoicing/invoices/document_kind.h"
#include "invoicing/register_invoicing.h"
#include "lib/settings/ms_sys.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/klpx.h"
#include "support/db/rows.h"
#include "support/printing/scripted_printing.h"
#include "support/ui/form_test.h"

#include <QFileInfo>

namespace quendral {
namespace {

// The field of the dialog that chooses where the reprint goes, such as to e-mail.
const QString output = "TmqOptionGroup1";

/// The demo, with a posted invoice and credit note 00000701 of a customer with an address to mail to: a weighing of
/// 12,345 t at 9,50 and one of 9,100 t at 65,00 whose amount holds 709,80 of transport.
struct ReprintFormTest : FormTest {
    ReprintFormTest() : FormTest(ShippedRows::Demo)
    {
        registerInvoicing();
        registerAccounting();
        ms_fk2munt = false;
        ms_prtdechoofd = ms_prtdectot = 2;
        addRow("klpx", {{"kl_cod", "000090"},
                        {"kl_nam", "AANNEMER DECIMALEN"},
                        {"kl_t", "N"},
                        {"kl_email", "boekhouding@decimalen.example"}});
        addRow("firma", {{"fi_code", "000002"}, {"fi_naam", "Sloopwerken Noord BV"}});
        // Invoice and credit note share number 00000701 on purpose, so the kind has to tell them
        // apart.
        for (const char* kind : {"F", "K"}) {
            addRow("f_fhhpx", {{"fhh_doc", kind},
                               {"fhh_nr", "00000701"},
                               {"fhh_klt", "000090"},
                               {"fhh_mnt", "000001"},
                               {"fhh_bvw", "000002"},
                               {"fhh_dat", Date(2026, 12, 29)}});
            line(kind, "000020", "Zand", 12.345_d, 9.5_d, 0);
            line(kind, "000040", "Sloophout", 9.1_d, 65, 709.8_d);
        }
    }

    // Adds one row of document 00000701 of the given kind. Both kinds get the same positive
    // amounts, so what differs on paper comes from the kind. The two rows of a document share
    // fh_rnr and are kept apart by det.
    static void line(const char* kind, const char* det, const char* text, Decimal quantity, Decimal price,
                     Decimal transport)
    {
        addRow("f_fhpx", {{"fh_dok", kind},
                          {"fh_nrf", "00000701"},
                          {"fh_rnr", "000020"},
                          {"fh_det", det},
                          {"fh_oms", text},
                          {"fh_aan", quantity},
                          {"fh_ehc", "TON"},
                          {"fh_evv", price},
                          {"fh_transport", transport},
                          {"fh_btw", "3"}});
    }

    // Opens the dialog with kind and number already given, prints, and returns the last print as
    // one text. The lines are joined by line feeds, so a test can ask for a whole line by putting
    // one on both sides.
    QString reprint(const QString& kind)
    {
        open("prtherfk", {kind, "00000701"}).click("btOk");
        return desk.lastLines().join('\n');
    }

    ScriptedPrinting desk;
};

TEST_F(ReprintFormTest, WithoutNumbersTheDialogAsksForThemAndStaysOpen)
{
    const FormDriver form = open("prtherfk");
    form.click("btOk");
    EXPECT_EQ(user.messages, QStringList{"Gelieve eerst de nummers in te geven!"});
    // The rest of the test goes on with this same dialog, so it has to be open still.
    ASSERT_TRUE(form.isOpen());
    EXPECT_TRUE(desk.prints.empty());

    // A number without zeros and without an end of the range is enough for one document.
    form.enter("keyVan", "701").click("btOk");
    EXPECT_EQ(desk.prints.size(), 1u);
    EXPECT_FALSE(form.isOpen()) << "a document reached the print";
}

TEST_F(ReprintFormTest, ACreditNoteIsChosenByItsOwnNumber)
{
    // Moves the invoice to 702, so that 701 is left as a credit note alone. A dialog that looked
    // the number up among the invoices would find nothing and complain.
    auto invoice = find(F_fhhpx::code, "F", "00000701");
    invoice->fhh_nr = "00000702";
    update(*invoice);
    const FormDriver form = open("prtherfk");
    form.choose("cbxSoort", "Kredietnota").enter("keyVan", "701").click("btOk");
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    ASSERT_EQ(desk.prints.size(), 1u);
    EXPECT_TRUE(desk.lastLines().join('\n').contains("Kredietnota 00000701"));
}

TEST_F(ReprintFormTest, TheReprintIsExplainedByWhatItPrintsAndACreditNoteAsksNoPayment)
{
    const QString invoice = reprint("F");
    // 12.345 x 9.50 = 117.2775 prints as 117,28 and 9.1 x 65.00 as 591,50. With 709,80 of
    // transport on a line of its own the base is 1.418,58, the VAT at 21 % 297,90 and the total
    // 1.716,48.
    for (const char* printed : {"Zand | 12,345 | TON | 9,50 | 3 | 117,28",
                                "Sloophout | 9,100 | TON | 65,00 | 3 | 591,50", "\nTransport | 709,80\n",
                                "Totaal | 1.418,58 | 1.418,58 | 297,90", "Te betalen | 1.716,48 EUR", "Vervaldatum : "})
        EXPECT_TRUE(invoice.contains(printed)) << printed << "\n" << invoice.toStdString();

    // The amount is the same as on the invoice, but a credit note words it as in the customer's
    // favour, and asks for no payment by any date.
    const QString credit = reprint("K");
    EXPECT_TRUE(credit.contains("Kredietnota 00000701")) << credit.toStdString();
    EXPECT_TRUE(credit.contains("In uw voordeel | 1.716,48 EUR")) << credit.toStdString();
    for (const char* asking : {"Te betalen", "Vervaldatum"})
        EXPECT_FALSE(credit.contains(asking)) << asking << "\n" << credit.toStdString();

    // The language is changed on the customer and not on the document, and the same credit note
    // then prints in French.
    auto customer = find(Klpx::code, "000090");
    customer->kl_t = "F";
    update(*customer);
    const QString french = reprint("K");
    EXPECT_TRUE(french.contains("En votre faveur | 1.716,48 EUR")) << french.toStdString();
    EXPECT_FALSE(french.contains("À payer")) << french.toStdString();
    saveReportInGallery(desk.last(), "factuur2-kredietnota");
}

TEST_F(ReprintFormTest, TheReprintIsMailedToTheCustomerUnderTheNameOfItsKind)
{
    for (const auto& [kind, name] :
         {std::pair("F", "factuur 00000701.pdf"), std::pair("K", "kredietnota 00000701.pdf")}) {
        open("prtherfk", {kind, "00000701"}).choose(output, "E-mail").click("btOk");
        // The check has to stop the test, as back() on an empty list is undefined.
        ASSERT_FALSE(desk.mails.empty());
        EXPECT_EQ(desk.mails.back().recipient.klt, "000090");
        // The folder of the attachment is left out of the comparison; the customer sees the file
        // name.
        EXPECT_EQ(QFileInfo(desk.mails.back().attachment).fileName(), name);
    }
}

TEST_F(ReprintFormTest, EachCopyOfARangeAsksForItInItsCustomersLanguageUnlessTheClerkWroteHisOwn)
{
    addRow("klpx", {{"kl_cod", "000091"}, {"kl_nam", "DEMOLITION SUD"}, {"kl_t", "F"}});
    auto french = find(F_fhhpx::code, "F", "00000701").value();
    french.fhh_nr = "00000702";
    french.fhh_klt = "000091";
    insert(french);
    // The copied header needs lines of its own, since lines are found by kind and number.
    for (auto line : Cursor(F_fhpx::code).prefix({"F", "00000701"}).all()) {
        line.fh_nrf = "00000702";
        insert(line);
    }
    // Reduces each print to the copy text found on it, in printing order, and then clears the
    // desk, so the next call sees just the prints made after this one.
    const auto copyTexts = [&] {
        QStringList texts;
        for (const auto& print : desk.prints) {
            const QString text = printedLines(print.pages).join('\n');
            texts << (text.contains("Kopie op aanvraag van de klant") ? "N"
                      : text.contains("Copie sur demande du client")  ? "F"
                      : text.contains("Tweede afdruk")                ? "own"
                                                                      : "none");
        }
        desk.prints.clear();
        return texts;
    };

    // From the French customer's number the proposal is French, and stays each copy's own language.
    for (const char* first : {"701", "702"}) {
        // Keying in 702 first makes the dialog propose its text for a French customer, and 701
        // then replaces that number. The proposal must not count as a text of the clerk's own, or
        // both copies would come out in French.
        open("prtherfk").enter("keyVan", first).enter("keyVan", "701").enter("keyTot", "702").click("btOk");
        EXPECT_EQ(copyTexts(), (QStringList{"N", "F"})) << first;
    }
    // A text that the clerk typed himself goes on both copies as it is, whatever the language of
    // the customer.
    open("prtherfk").enter("keyVan", "701").enter("keyTot", "702").enter("txtTekst", "Tweede afdruk").click("btOk");
    EXPECT_EQ(copyTexts(), (QStringList{"own", "own"}));
}

TEST_F(ReprintFormTest, TheReprintIsHeadedByTheFirmOfTheDocument)
{
    EXPECT_TRUE(reprint("F").startsWith("RECYCLAGEPARK DE KANAALKOM NV | Factuur 00000701"));
    // The header names no firm at first and prints under the demo's own. Firm 2 is the one that
    // the fixture added with code 000002.
    auto history = find(F_fhhpx::code, "F", "00000701");
    history->fhh_firma = 2;
    update(*history);
    const QString text = reprint("F");
    EXPECT_TRUE(text.startsWith("Sloopwerken Noord BV | Factuur 00000701")) << text.toStdString();
    // The heading is replaced as a whole: neither the name nor the number of the first firm may
    // remain beside the new name.
    for (const char* first : {"KANAALKOM", "0999.000.129"})
        EXPECT_FALSE(text.contains(first)) << first << "\n" << text.toStdString();
}

} // namespace
} // namespace quendral
