/*
 * Prints invoices, credit notes, delivery notes and orders through their dialogs and checks the
 * text, titles, file names and mails that come out. The fixture adds one document of each sort,
 * all numbered 00000701, to the demo data. A test sets the language, opens a dialog, may choose an
 * output and clicks btOk; the scripted desk then holds the result. Two tests replace the desk's
 * print function by the real one and look for the PDF files in the docs folder instead. The kind
 * of an invoice document travels through the global vwpDoc, which must be set before its dialog
 * opens.
 */
#include "invoicing/invoices/document_kind.h"
#include "invoicing/register_invoicing.h"
#include "lib/settings/ms_sys.h"
#include "printing/printers/printer_choice.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_rlpx.h"
#include "schema/klpx.h"
#include "support/db/rows.h"
#include "support/printing/scripted_printing.h"
#include "support/ui/form_test.h"

namespace quendral {
namespace {

using testing::Contains;

// The option group that chooses between "Printer", "Scherm" and "E-mail"; the dialogs of all three
// forms are driven through this one name.
const QString output = "TmqOptionGroup1";

/// The demo, and documents of each kind for a customer with an address to mail to: a weighing of 12,345 t at 9,50 and
/// one of 9,100 t at 65,00 whose amount holds 709,80 of transport.
struct PrintedDocumentsTest : FormTest {
    PrintedDocumentsTest() : FormTest(ShippedRows::Demo)
    {
        registerInvoicing();
        ms_fk2munt = false;
        ms_prtdechoofd = ms_prtdectot = 2;
        // The customer starts in Dutch; tests that need French switch kl_t through setLanguage.
        addRow("klpx", {{"kl_cod", "000090"},
                        {"kl_nam", "AANNEMER DECIMALEN"},
                        {"kl_t", "N"},
                        {"kl_vznpr", "B"},
                        {"kl_email", "boekhouding@decimalen.example"}});
        // A second firm that no document refers to yet; the heading test points the invoice to it.
        addRow("firma", {{"fi_code", "000002"}, {"fi_naam", "Sloopwerken Noord BV"}});
        // Both kinds get the same lines, so the invoice and the credit note come to the same total
        // and differ in their wording.
        for (const char* kind : {"F", "K"}) {
            addRow("f_hfpx", {{"hf_doc", kind},
                              {"hf_nr", "00000701"},
                              {"hf_klt", "000090"},
                              {"hf_mnt", "000001"},
                              {"hf_bvw", "000002"},
                              {"hf_dat", Date(2026, 12, 29)}});
            // Zero transport must give no extra line below the sand, while the 709.8 of the wood
            // prints as a line of its own.
            line(kind, "000020", "Zand", 12.345_d, 9.5_d, 0);
            line(kind, "000040", "Sloophout", 9.1_d, 65, 709.8_d);
        }
        // The note keeps a language of its own in hl_taal, next to the customer's kl_t, so a test
        // that changes the language of a note sets both.
        addRow("f_hlpx", {{"hl_nrl", "00000701"}, {"hl_klt", "000090"}, {"hl_mnt", "000001"}, {"hl_taal", "N"}});
        addRow("f_rlpx", {{"rl_lnr", "00000701"}, {"rl_rnr", "000020"}, {"rl_oms", "Rubriek"}, {"rl_afdpr", true}});
        addRow("f_dlpx", {{"dl_nrl", "00000701"},
                          {"dl_rub", "000020"},
                          {"dl_det", "000020"},
                          {"dl_oms", "Zand"},
                          {"dl_aant", 12.345_d},
                          {"dl_vke", "TON"},
                          {"dl_vkp", 9.5_d},
                          {"dl_btw", "3"}});
        addRow("f_dlpx", {{"dl_nrl", "00000701"},
                          {"dl_rub", "000020"},
                          {"dl_det", "000040"},
                          {"dl_oms", "Sloophout"},
                          {"dl_aant", 9.1_d},
                          {"dl_vke", "TON"},
                          {"dl_vkp", 65},
                          {"dl_transport", 709.8_d},
                          {"dl_btw", "3"}});
        // The order has one line, the sand, so tests that look for wood or transport cannot use
        // it.
        addRow("f_hopx", {{"ho_nr", "00000701"}, {"ho_klt", "000090"}, {"ho_mnt", "000001"}});
        addRow("f_ropx", {{"ro_nr", "00000701"}, {"ro_rnr", "000020"}, {"ro_oms", "Standaardrubriek"}});
        addRow("f_dopx", {{"do_nr", "00000701"},
                          {"do_rnr", "000020"},
                          {"do_det", "000020"},
                          {"do_oms", "Zand"},
                          {"do_aant", 12.345_d},
                          {"do_vke", "TON"},
                          {"do_vkp", 9.5_d},
                          {"do_btw", "3"}});
    }

    // Adds a line to the invoice or credit note 00000701. Number and section are fixed, so det
    // alone keeps the lines of one kind apart.
    static void line(const char* kind, const char* det, const char* text, Decimal quantity, Decimal price,
                     Decimal transport)
    {
        addRow("f_dfpx", {{"df_doc", kind},
                          {"df_nr", "00000701"},
                          {"df_rnr", "000020"},
                          {"df_det", det},
                          {"df_oms", text},
                          {"df_aant", quantity},
                          {"df_vke", "TON"},
                          {"df_vkp", price},
                          {"df_transport", transport},
                          {"df_btw", "3"}});
    }

    FormDriver dialog(const QString& form, const QString& kind = {})
    {
        // An empty kind leaves vwpDoc as the previous call set it. Notes and orders pass none, but
        // a call for prtfak should name its kind and not lean on an earlier one.
        if (!kind.isEmpty())
            vwpDoc = kind;
        return open(form, {"00000701"});
    }

    // Leaves the output as the dialog opens with it and returns the lines of the latest report,
    // with the cells of a line joined by " | ".
    QStringList print(const QString& form, const QString& kind = {})
    {
        dialog(form, kind).click("btOk");
        return desk.lastLines();
    }

    // Affects documents printed afterwards, so it is called before the dialog opens. The customer
    // row must exist.
    static void setLanguage(const QString& language)
    {
        auto customer = find(Klpx::code, "000090");
        customer->kl_t = language;
        update(*customer);
    }

    // Keeps prints, previews and mails in separate lists; the tests read the newest entry of each.
    ScriptedPrinting desk;
};

/// The line that begins with `text`, and the one after it.
std::pair<QString, QString> printedLine(const QStringList& lines, const QString& text)
{
    // The separator is part of the match, so "Zand" finds "Zand | 12,345 | ..." but not a line
    // whose first cell merely begins with that word.
    const auto found = std::ranges::find_if(lines, [&](const QString& l) { return l.startsWith(text + " | "); });
    // A missing line gives two empty strings, so the caller's checks fail with the full text
    // instead of reading past the end.
    if (found == lines.end())
        return {};
    // When the match is the last line there is no next one to read, and the second string stays
    // empty.
    return {*found, found + 1 == lines.end() ? QString() : found[1]};
}

TEST_F(PrintedDocumentsTest, EachLineIsExplainedByWhatItPrints)
{
    // 12,345 x 9,50 = 117,28; 9,100 x 65,00 = 591,50, and the transport of that weighing is an amount of its own.
    for (const auto& [form, kind] : {std::pair("prtfak", "F"), std::pair("prtfak", "K"), std::pair("prtlvb", "")}) {
        SCOPED_TRACE(std::string(form) + " " + kind);
        const QStringList lines = print(form, kind);
        const QString all = lines.join('\n');
        // The line after the sand is not checked here; the total in this test would not change if
        // an empty transport line were printed.
        const auto [sand, afterSand] = printedLine(lines, "Zand");
        EXPECT_TRUE(sand.contains(" | 12,345 | TON | 9,50 | ") && sand.endsWith(" | 117,28")) << all.toStdString();
        const auto [wood, transport] = printedLine(lines, "Sloophout");
        EXPECT_TRUE(wood.contains(" | 9,100 | TON | 65,00 | ") && wood.endsWith(" | 591,50")) << all.toStdString();
        // Compared as a whole: a transport line has a text and an amount, with no quantity, unit
        // or price between them.
        EXPECT_EQ(transport, "Transport | 709,80") << all.toStdString();
        // And the lines add up to the total: 117,28 + 591,50 + 709,80.
        EXPECT_TRUE(all.contains("\nTotaal | 1.418,58 | 1.418,58 | 297,90")) << all.toStdString();
        saveReportInGallery(desk.last(), QString(form) + kind);
    }
    // The list returned by print is a temporary, which is fine because printedLine hands back
    // copies of the two strings.
    const auto [ordered, next] = printedLine(print("prtord"), "Zand");
    EXPECT_TRUE(ordered.contains(" | 12,345 | TON | 9,50 | ") && ordered.endsWith(" | 117,28"))
        << ordered.toStdString();
    saveReportInGallery(desk.last(), "order-decimalen");
}

// The new line gets det 000060, next to 000020 and 000040 of the fixture. Its four decimals set
// the format for the whole document, so the 12,345 of the sand becomes 12,3450.
TEST_F(PrintedDocumentsTest, AQuantityPrintsAllTheDecimalsItHolds)
{
    // 1,2345 hours at 40,00 are 49,38; the other lines of the document print four decimals too.
    addRow("f_dfpx", {{"df_doc", "F"},
                      {"df_nr", "00000701"},
                      {"df_rnr", "000020"},
                      {"df_det", "000060"},
                      {"df_oms", "Kraan"},
                      {"df_aant", 1.2345_d},
                      {"df_vke", "UUR"},
                      {"df_vkp", 40},
                      {"df_btw", "3"}});
    const QStringList lines = print("prtfak", "F");
    const auto [crane, next] = printedLine(lines, "Kraan");
    EXPECT_TRUE(crane.contains(" | 1,2345 | UUR | 40,00 | ") && crane.endsWith(" | 49,38")) << crane.toStdString();
    EXPECT_TRUE(printedLine(lines, "Zand").first.contains(" | 12,3450 | TON | ")) << lines.join('\n').toStdString();
}

// The amount is the same on both documents: 1.418,58 net and 21 % VAT of 297,90 make 1.716,48.
// What must differ is the wording, since a credit note asks for no payment and has no due date.
TEST_F(PrintedDocumentsTest, ACreditNoteSaysWhatTheCustomerIsOwed)
{
    const QStringList invoice = print("prtfak", "F");
    EXPECT_THAT(invoice, Contains("Te betalen | 1.716,48 EUR"));
    // Shows that an invoice does print a due date, so that its absence from the credit notes below
    // means something.
    EXPECT_TRUE(invoice.join('\n').contains("Vervaldatum : ")) << invoice.join('\n').toStdString();

    for (const auto& [language, owed, asked] : {std::tuple("N", "In uw voordeel | 1.716,48 EUR", "Te betalen"),
                                                std::tuple("F", "En votre faveur | 1.716,48 EUR", "À payer")}) {
        SCOPED_TRACE(language);
        setLanguage(language);
        const QStringList credit = print("prtfak", "K");
        EXPECT_THAT(credit, Contains(owed)) << credit.join('\n').toStdString();
        // Both words for the due date are looked for in either language, so a label left in the
        // wrong language fails too.
        for (const QString& asking : {QString(asked), QString("Vervaldatum"), QString("Échéance")})
            EXPECT_FALSE(credit.join('\n').contains(asking)) << asking.toStdString();
        saveReportInGallery(desk.last(), QString("kredietnota-") + language);
    }
}

// The third case shows that the file name follows the customer's language as well as the kind.
// File names begin with a small letter, unlike the titles on the documents.
TEST_F(PrintedDocumentsTest, ADocumentIsMailedToItsCustomerUnderTheNameOfItsKind)
{
    for (const auto& [kind, language, name] :
         {std::tuple("F", "N", "factuur 00000701.pdf"), std::tuple("K", "N", "kredietnota 00000701.pdf"),
          std::tuple("K", "F", "note de crédit 00000701.pdf")}) {
        SCOPED_TRACE(name);
        setLanguage(language);
        dialog("prtfak", kind).choose(output, "E-mail").click("btOk");
        // The list grows with each round, so this guards back(); the name checked below is what
        // ties the mail to this round.
        ASSERT_FALSE(desk.mails.empty());
        EXPECT_EQ(desk.mails.back().recipient.klt, "000090");
        // Drops the folder, which is no part of what is tested, and compares the bare file name.
        EXPECT_EQ(QFileInfo(desk.mails.back().attachment).fileName(), name);
    }
}

TEST_F(PrintedDocumentsTest, ThePdfPrinterNamesItsFileAfterTheDocument)
{
    // The printer must be in the list under exactly this name, as the choice stored below refers
    // to it.
    desk.printers.push_back({pdfPrinterName, {}, {210, 297}, paperA4});
    // The real print function takes the place of the scripted one, so a file is written and the
    // test looks in the docs folder rather than in desk.prints.
    printDesktop.print = [](const ReportDocument& pages, const PrintJob& job, const ReportProgress& progress) {
        return printReport(pages, job, progress);
    };
    // One stored choice, FAK, serves invoices and credit notes alike.
    storePrinterChoice("FAK", {pdfPrinterName});
    for (const auto& [kind, language, name] :
         {std::tuple("F", "N", "factuur 00000701"), std::tuple("K", "N", "kredietnota 00000701"),
          std::tuple("F", "F", "facture 00000701"), std::tuple("K", "F", "note de crédit 00000701")}) {
        SCOPED_TRACE(name);
        setLanguage(language);
        dialog("prtfak", kind).choose(output, "Printer").click("btOk");
        // QDir::Time sorts the newest first, so front() is the file this round has written.
        const QStringList files = QDir(appl.path("docs")).entryList({"*.pdf"}, QDir::Files, QDir::Time);
        ASSERT_FALSE(files.empty());
        const QString file = QDir(appl.path("docs")).filePath(files.front());
        // A date, a time and a number follow the name, as in "factuur 00000701
        // 20261229-101500-1.pdf". MatchesRegex must match the whole name, so nothing may come
        // before or after.
        EXPECT_THAT(files.front().toStdString(),
                    testing::MatchesRegex(std::string(name) + " [0-9]{8}-[0-9]{6}-[0-9]+\\.pdf"));
        EXPECT_TRUE(textOfPdf(file).contains("00000701")) << textOfPdf(file).toStdString();
        // Removed so that the next round cannot find this file again, which could happen when two
        // files carry the same time.
        QFile::remove(file);
    }
}

TEST_F(PrintedDocumentsTest, ThePreviewAndThePrintJobOfADocumentAreTitledAsItsFileIsNamed)
{
    for (const auto& [kind, language, title] :
         {std::tuple("F", "F", "Facture 00000701"), std::tuple("K", "N", "Kredietnota 00000701")}) {
        SCOPED_TRACE(title);
        setLanguage(language);
        // Preview and print are separate runs of the dialog, and both must give the title in the
        // customer's language.
        dialog("prtfak", kind).choose(output, "Scherm").click("btOk");
        ASSERT_FALSE(desk.previews.empty());
        EXPECT_EQ(desk.previews.back().title(), title) << "not the layout's file name";
        dialog("prtfak", kind).choose(output, "Printer").click("btOk");
        ASSERT_FALSE(desk.prints.empty());
        // The title is read from the pages and not from the job, so it belongs to the report
        // itself.
        EXPECT_EQ(desk.prints.back().pages.title(), title);
    }
}

TEST_F(PrintedDocumentsTest, ThePdfPrinterNamesTheFileOfANoteOrAnOrderAfterItsTitle)
{
    desk.printers.push_back({pdfPrinterName, {}, {210, 297}, paperA4});
    printDesktop.print = [](const ReportDocument& pages, const PrintJob& job, const ReportProgress& progress) {
        return printReport(pages, job, progress);
    };
    // Notes and orders each have their own printer choice, so both are pointed to the PDF printer.
    storePrinterChoice("LVB", {pdfPrinterName});
    storePrinterChoice("ORD", {pdfPrinterName});
    for (const auto& [form, language, name] :
         {std::tuple("prtlvb", "N", "leveringsbon 00000701"), std::tuple("prtlvb", "F", "bon de livraison 00000701"),
          std::tuple("prtord", "N", "orderbevestiging 00000701"),
          std::tuple("prtord", "F", "confirmation de commande 00000701")}) {
        SCOPED_TRACE(name);
        // Both the note and the customer are switched in each round, whichever form is printed, so
        // the two never disagree about the language.
        auto note = find(F_hlpx::code, "00000701");
        note->hl_taal = language;
        update(*note);
        setLanguage(language);
        dialog(form).choose(output, "Printer").click("btOk");
        const QStringList files = QDir(appl.path("docs")).entryList({"*.pdf"}, QDir::Files, QDir::Time);
        ASSERT_FALSE(files.empty());
        EXPECT_THAT(files.front().toStdString(),
                    testing::MatchesRegex(std::string(name) + " [0-9]{8}-[0-9]{6}-[0-9]+\\.pdf"));
        QFile::remove(QDir(appl.path("docs")).filePath(files.front()));
    }
}

TEST_F(PrintedDocumentsTest, TheTitleOfAnOrderOrANoteShowsItsNumberInEachLanguage)
{
    for (const auto& [form, language, title] :
         {std::tuple("prtord", "N", "Orderbevestiging 00000701"),
          std::tuple("prtord", "F", "Confirmation de commande 00000701"),
          std::tuple("prtlvb", "N", "Leveringsbon 00000701"), std::tuple("prtlvb", "F", "Bon de livraison 00000701")}) {
        auto note = find(F_hlpx::code, "00000701");
        note->hl_taal = language;
        update(*note);
        setLanguage(language);
        const QString text = print(form).join('\n');
        EXPECT_TRUE(text.contains(title)) << text.toStdString();
        // An ellipsis in the first three lines would mean that a title was cut to fit, which the
        // longest one, "Confirmation de commande 00000701", is the likeliest to suffer.
        EXPECT_FALSE(text.section('\n', 0, 2).contains(u'…')) << text.toStdString();
        saveReportInGallery(desk.last(), QString(form) + '-' + language);
    }
}

TEST_F(PrintedDocumentsTest, AnInvoiceIsHeadedByTheFirmItBelongsTo)
{
    // The invoice names no firm yet, so the own firm heads it.
    const QStringList own = print("prtfak", "F");
    EXPECT_TRUE(own.join('\n').startsWith("RECYCLAGEPARK DE KANAALKOM NV | Factuur 00000701"));
    EXPECT_THAT(own, Contains("BTW 0999.000.129"));

    auto invoice = find(F_hfpx::code, "F", "00000701");
    // The header holds the firm as the number 2, while the firm's row has the code "000002"; the
    // print has to bring the two together.
    invoice->hf_firma = 2;
    update(*invoice);
    const QStringList other = print("prtfak", "F");
    const QString text = other.join('\n');
    EXPECT_TRUE(text.startsWith("Sloopwerken Noord BV | Factuur 00000701")) << text.toStdString();
    // Details of the own firm must not remain beside the other name, so several of them are looked
    // for and not the name alone.
    for (const char* first : {"KANAALKOM", "0999.000.129", "09 000 00 14"})
        EXPECT_FALSE(text.contains(first)) << first << "\n" << text.toStdString();
    saveReportInGallery(desk.last(), "factuur-firma2");
}

// The sections are removed from the list that all() returns, so deleting rows does not disturb the
// loop.
TEST_F(PrintedDocumentsTest, ADeliveryNoteWithoutSectionsPrintsItsPricesWhenAsked)
{
    // A note made of weighings on the invoicing screen has lines and no section: asked for prices, its lines print
    // theirs, as a note of an order does, so that they add up to the total below them.
    for (F_rlpx section : Cursor(F_rlpx::code).prefix({"00000701"}).all())
        remove(section);
    const QStringList lines = print("prtlvb");
    const auto [sand, next] = printedLine(lines, "Zand");
    EXPECT_TRUE(sand.contains(" | 12,345 | TON | 9,50 | ") && sand.endsWith(" | 117,28"))
        << lines.join('\n').toStdString();
    // The transport has to stay as well, or the printed lines would fall 709,80 short of the
    // total.
    EXPECT_EQ(printedLine(lines, "Sloophout").second, "Transport | 709,80") << lines.join('\n').toStdString();
}

} // namespace
} // namespace quendral
