/*
 * Drives the accounting forms as a user would, on the demo dossier, and checks what they say,
 * store, write and print. The fixture adds two invoices and a credit note of March 2026; a test
 * then prints them, exports them to a text file, posts them to the journals and reprints them from
 * the history, or stops somewhere along that road. The forms, the tests and the rules share the
 * globals sysvar and appl, so a test sets these before it opens a form. Printing comes before
 * exporting, because the export takes the documents that have been printed.
 */
#include "accounting/demo/demo_book.h"
#include "accounting/register_accounting.h"
#include "invoicing/invoices/document_kind.h"
#include "invoicing/register_invoicing.h"
#include "lib/appl/appl.h"
#include "lib/appl/firms.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/setting.h"
#include "lib/settings/sysvar.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "schema/f_fhhpx.h"
#include "schema/f_hfpx.h"
#include "schema/hipx.h"
#include "schema/hvkd.h"
#include "support/db/rows.h"
#include "support/printing/scripted_printing.h"
#include "support/ui/form_test.h"
#include "support/ui/small_screen.h"
#include "ui/data/tmqnavbar.h"

#include <QDir>
#include <QFile>

namespace quendral {
namespace {

using testing::Contains;
using testing::IsSupersetOf;

/// The demo, with three documents of its customers made in March and its book year in periods.
struct AccountingScenarioTest : FormTest {
    AccountingScenarioTest() : FormTest(ShippedRows::Demo)
    {
        registerInvoicing();
        // Taken between the two registrations, so that the list holds the invoicing forms and none
        // of the accounting forms registered next.
        earlierForms = registeredForms();
        registerAccounting();
        addDemoBookYear();
        sysvar.factuur_export_path = QDir(programFolder()).filePath("EXPORT");
        QDir(programFolder()).mkpath("EXPORT");
        // Invoice 1 is 12.5 x 14 = 175.00 at 21 % and 45.00 at 6 %, so 220.00 with 39.45 VAT makes
        // 259.45. Its two accounts give it two rows in the export. Invoice 2 is 196.00 and the
        // credit note 28.00, both at 21 %.
        document("F", "00000001", "000001",
                 {{"Zeefzand 0/2", 12.5_d, 14, "3", "700000"}, {"Huur container", 1, 45, "1", "702000"}});
        document("F", "00000002", "000002", {{"Betongranulaat", 20, 9.8_d, "3", "700000"}});
        document("K", "00000001", "000001", {{"Zeefzand 0/2 teruggenomen", 2, 14, "3", "700000"}});
    }

    struct Line {
        const char* text;
        Decimal quantity, price;
        const char* vat;
        const char* account;
    };

    static void document(const QString& kind, const QString& number, const QString& customer, QList<Line> lines,
                         int firm = 1)
    {
        addRow("f_hfpx", {{"hf_doc", kind},
                          {"hf_nr", number},
                          {"hf_klt", customer},
                          {"hf_naam", customer},
                          {"hf_mnt", "000001"},
                          {"hf_firma", firm},
                          {"hf_dat", Date(2026, 3, 9)},
                          {"hf_detail", true}});
        int det = 0;
        for (const Line& line : lines) {
            // The line codes go up by 20 from "000020", so the second line of a document is
            // "000040". Being zero-padded to six digits, they sort as text in the order of the
            // list.
            const QString code = QString::number(det += 20).rightJustified(6, '0');
            addRow("f_dfpx", {{"df_doc", kind},
                              {"df_nr", number},
                              {"df_rnr", "000020"},
                              {"df_det", code},
                              {"df_oms", line.text},
                              {"df_aant", line.quantity},
                              {"df_vkp", line.price},
                              {"df_btw", line.vat},
                              {"df_imp", line.account}});
        }
    }

    /// Prints a range of documents of a kind on paper, as the user does.
    void print(const QString& kind, const QString& from, const QString& to)
    {
        // The form is opened for the kind that this global holds, so it has to be set first.
        vwpDoc = kind;
        const FormDriver form = open("prtfak", {from});
        // The tab goes on to the last number, and Ctrl+A selects what stands there so that typing
        // replaces it. The tab typed after the number leaves the field before the button is
        // clicked.
        form.press(Qt::Key_Tab).press(Qt::CTRL | Qt::Key_A).type(to + "\t").click("btOk");
    }

    std::vector<FormEntry> earlierForms;
    ScriptedPrinting desk;
};

TEST_F(AccountingScenarioTest, Gallery)
{
    sysvar.facturatie_periode = "2603";
    showGallery(earlierForms);
}

TEST_F(AccountingScenarioTest, APeriodBeingAddedBesideTheDockShowsItsHintAndActionsWhole)
{
    // In the program the main window's toolbar drives the form: its bar has the hint for the key in its place.
    const SmallScreen screen;
    // Has to exist and be shown before the form opens, since the hint that is checked below
    // depends on it.
    tmqnavbar toolbar;
    toolbar.show();
    // Texts differ in length per language, so the layout is checked in both. The language is set
    // before the form opens, and translated() below then gives the hint in that same language.
    for (const char* taal : {"N", "F"}) {
        SCOPED_TRACE(taal);
        appl.taal = taal;
        const FormDriver form = open("pepx");
        EXPECT_EQ(SmallScreen::cutOff(form.form()), QStringList());
        form.press(keys::create);
        EXPECT_EQ(form.text("lblKeyHint"), translated("Bevestig de code met Enter"));
        EXPECT_EQ(SmallScreen::cutOff(form.form()), QStringList());
        EXPECT_EQ(screen.outOfReach(form.form()), QStringList());
        form.press(keys::undo);
        closeAllForms();
    }
    // The language is a global, so it is put back after the French round.
    appl.taal = "N";
}

TEST_F(AccountingScenarioTest, TheReprintOpenedOnAnUnknownDocumentSaysSoAndStartsEmpty)
{
    // The kind asked for is a credit note, yet the form falls back to "Factuur" with no number.
    // That is why the OK further on meets an empty range and gives the second message.
    const FormDriver form = open("PRTHERFK", {"K", "00000099"});
    EXPECT_EQ(user.messages.value(0), "Onbekende factuur");
    EXPECT_EQ(form.text("cbxSoort"), "Factuur");
    EXPECT_EQ(form.text("keyVan"), "");
    form.click("btOk");
    EXPECT_EQ(user.messages.value(1), "Gelieve eerst de nummers in te geven!");
}

TEST_F(AccountingScenarioTest, TheExportFolderIsChosenUnderItsOwnTitle)
{
    const QString chosen = QDir(programFolder()).filePath("PROACC");
    // The answer to the folder dialog is laid ready before the click that opens it. The chosen
    // path is in the setting at once, without an OK on the form.
    user.files = {chosen};
    open("factuur_export").click("btnPath");
    EXPECT_EQ(user.fileTitle, "Select Path Export");
    EXPECT_EQ(sysvar.factuur_export_path, chosen);
}

TEST_F(AccountingScenarioTest, WithoutAFirmTheRunAsksForOneAndShowsNoFormerFirmsJournals)
{
    // The settings hold the journals of the last run, the firm has journals of its own.
    sysvar.facturatie_dagboek_fak = "3";
    sysvar.facturatie_dagboek_kn = "4";
    sysvar.facturatie_periode = "2603";
    // These differ from the 3 and 4 of the settings, so the test can tell which source the form
    // took its journals from.
    appl.tFirma[0].dagboek_fak = "7";
    appl.tFirma[0].dagboek_kn = "8";
    const FormDriver exporting = open("factuur_export");
    EXPECT_EQ(exporting.text("txtDagboekFak"), "");
    EXPECT_EQ(exporting.text("txtDagboekKn"), "");
    exporting.click("btOk");
    // The whole list is compared, so a second message would fail the test too. The form has to
    // stay open, because the firm is chosen in it next.
    EXPECT_EQ(user.messages, QStringList{"Selecteer eerst een firma"});
    EXPECT_TRUE(exporting.isOpen());

    exporting.choose("cbxFirma", "Recyclagepark De Kanaalkom NV");
    EXPECT_EQ(exporting.text("txtDagboekFak"), "7");
    EXPECT_EQ(exporting.text("txtDagboekKn"), "8");
    exporting.click("btCancel");
    EXPECT_EQ(sysvar.facturatie_dagboek_fak, "3") << "cancelled, the window changes no setting";
}

TEST_F(AccountingScenarioTest, EachFirmExportsIntoItsOwnJournalsAndTheDossiersStayTheDossiers)
{
    // The dossier's journals are 7 and 8; a second firm has 20 and 21 of its own, the first none. Whichever firm
    // runs first, the first firm's documents go into 7 and 8 and the second's into 20 and 21, and the dossier keeps
    // 7 and 8 for the next run.
    const QString first = "Recyclagepark De Kanaalkom NV", second = "Kanaalkom Logistiek BV";
    addRow("firma", {{"fi_code", "000002"}, {"fi_naam", second}, {"fi_dagboek_fak", "20"}, {"fi_dagboek_kn", "21"}});
    // The firms are held in appl, so the added row counts only after they are read again.
    readFirms();
    ASSERT_EQ(appl.firma_count, 2);
    // The second firm gets an invoice and a credit note, so both of its journals are put to use.
    // The numbers run on from those of the first firm, which lets one print range cover both.
    document("F", "00000003", "000002", {{"Betongranulaat", 5, 9.8_d, "3", "700000"}}, 2);
    document("K", "00000002", "000002", {{"Betongranulaat teruggenomen", 1, 9.8_d, "3", "700000"}}, 2);
    print("F", "00000001", "00000003");
    print("K", "00000001", "00000002");
    const QDir folder(sysvar.factuur_export_path);
    // The journal (field 3) of each exported line, after its kind and number.
    const auto journals = [&folder](const QString& firm) {
        // An entry such as "3 1: 7" is a row that starts with 3, for document 1, in journal 7. The
        // closing "99" row has a single field and is left out by the size check.
        QStringList found;
        for (const QString& line : QString(readFile(folder.filePath("facturen_" + firm + ".txt"))).split("\r\n")) {
            const QStringList fields = line.split('\t');
            if (fields.size() > 4)
                found << fields[0] + " " + fields[3] + ": " + fields[2];
        }
        return found;
    };
    // Invoice 1 appears twice for the first firm because its rent is booked on another account
    // than its sand: first as a row 1, then as a row 3.
    const std::map<QString, QStringList> expected{{first, {"1 1: 7", "3 1: 7", "1 2: 7", "2 1: 8"}},
                                                  {second, {"1 3: 20", "2 2: 21"}}};
    const std::map<QString, std::pair<QString, QString>> shown{{first, {"7", "8"}}, {second, {"20", "21"}}};

    for (const QStringList& order : {QStringList{second, first}, QStringList{first, second}}) {
        SCOPED_TRACE(order.join(" then ").toStdString());
        // Each order starts from the same state: the dossier's journals stored, no document marked
        // as exported and no file in the folder. A mark left over would keep its document out of
        // the next run, and a file left over would have the run refused.
        sysvar.facturatie_dagboek_fak = "7";
        sysvar.facturatie_dagboek_kn = "8";
        sysvar.save();
        for (F_hfpx header : Cursor<F_hfpx>().all()) {
            header.hf_overgeboekt = false;
            update(header);
        }
        for (const QString& file : folder.entryList(QDir::Files))
            QFile::remove(folder.filePath(file));

        for (const QString& firm : order) {
            SCOPED_TRACE(firm.toStdString());
            user.forget();
            const FormDriver exporting = open("factuur_export");
            exporting.choose("cbxFirma", firm).enter("txtPeriode", "2603");
            // The first firm has no journals of its own and shows the dossier's 7 and 8, also
            // right after the second firm has run with 20 and 21.
            EXPECT_EQ(std::pair(exporting.text("txtDagboekFak"), exporting.text("txtDagboekKn")), shown.at(firm));
            exporting.click("btOk");
            // The message counts documents where the list counts rows. The first firm has 4 rows
            // for 3 documents, so 1 is taken off; the second has 2 rows for 2 documents.
            EXPECT_THAT(user.messages, Contains("Facturen overgeboekt : " +
                                                QString::number(expected.at(firm).size() - (firm == first))));
            EXPECT_EQ(journals(firm), expected.at(firm));
            EXPECT_EQ(std::tuple(sysvar.facturatie_dagboek_fak, sysvar.facturatie_dagboek_kn), std::tuple("7", "8"));
        }
        // What the next opening finds: the dossier's journals, also as stored.
        sysvar.reload(*settingAt(&sysvar.facturatie_dagboek_fak));
        // Reloading replaces the values in memory by the stored ones, so a journal of the second
        // firm that had been saved would show up here.
        sysvar.reload(*settingAt(&sysvar.facturatie_dagboek_kn));
        const FormDriver again = open("factuur_export");
        again.choose("cbxFirma", first);
        EXPECT_EQ(std::pair(again.text("txtDagboekFak"), again.text("txtDagboekKn")), shown.at(first));
        again.click("btCancel");
    }
}

TEST_F(AccountingScenarioTest, ThePeriodTakesTheFirstClickAfterTheFirmIsChosen)
{
    // A fresh dossier has no period yet: choosing the firm must not answer with a box that takes the next click.
    print("F", "00000001", "00000001");
    // One of the three documents is printed, which is why the label below counts 1 as ready.
    const FormDriver exporting = open("factuur_export");
    exporting.choose("cbxFirma", "Recyclagepark De Kanaalkom NV");
    exporting.click("txtPeriode");
    EXPECT_EQ(exporting.focus(), "txtPeriode");
    // The tab leaves the field, and with that the period is checked and stored in the setting. No
    // OK is needed for it.
    exporting.type("2603\t");
    EXPECT_EQ(user.messages, QStringList{});
    EXPECT_EQ(sysvar.facturatie_periode, "2603");
    EXPECT_EQ(exporting.text("lblNietGeexporteerd"), "Klaar om over te boeken : 1");

    // A period typed wrong is still refused as it is typed.
    exporting.enter("txtPeriode", "2613");
    // 2613 would be month 13 of 2026.
    EXPECT_EQ(user.messages, QStringList{"Periode is ongeldig"});
}

TEST_F(AccountingScenarioTest, AnExportFolderThatIsNotThereIsNamedBeforeAnythingIsWritten)
{
    print("F", "00000001", "00000001");
    sysvar.factuur_export_path = "PROACC"; // as a fresh dossier holds it, beside the program
    sysvar.facturatie_periode = "2603";
    // The relative path of the setting is taken from the program's folder, and the message names
    // it in full. The fixture makes only EXPORT, so this folder is missing.
    const QString folder = QDir(programFolder()).filePath("PROACC");
    const FormDriver exporting = open("factuur_export");
    exporting.choose("cbxFirma", "Recyclagepark De Kanaalkom NV").click("btOk");
    EXPECT_EQ(user.messages, QStringList{"Bestandslocatie " + QDir::toNativeSeparators(folder) + " bestaat niet !"});
    EXPECT_TRUE(exporting.isOpen()) << "so that another folder can be chosen";
    // The mark is checked as well as the message: a document marked without a file would be
    // skipped by the next run.
    EXPECT_FALSE(find(F_hfpx::code, "F", "00000001")->hf_overgeboekt);

    QDir().mkpath(folder);
    user.forget();
    // The same form goes on with the firm already chosen, once the folder exists.
    exporting.click("btOk");
    EXPECT_THAT(user.messages, Contains("Facturen overgeboekt : 1"));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath("facturen_Recyclagepark De Kanaalkom NV.txt")));
}

TEST_F(AccountingScenarioTest, PrintedDocumentsAreExportedPostedAndReprintedAsFirstPrinted)
{
    print("F", "00000001", "00000002");
    print("K", "00000001", "00000001");
    // Stops the test here if a print is missing, since the prints are picked by index from now on.
    // Index 0 is invoice 1, the one that is reprinted later.
    ASSERT_EQ(desk.prints.size(), 3u);
    const QStringList firstPrint = printedLines(desk.prints[0].pages);
    EXPECT_THAT(firstPrint, Contains("Te betalen | 259,45 EUR"));

    // The export of March writes both files of the firm and marks the three documents.
    const FormDriver exporting = open("factuur_export");
    exporting.choose("cbxFirma", "Recyclagepark De Kanaalkom NV").enter("txtPeriode", "2603").click("btOk");
    EXPECT_THAT(user.messages, Contains("Facturen overgeboekt : 3"));
    const QDir folder(sysvar.factuur_export_path);
    const QByteArray invoices = readFile(folder.filePath("facturen_Recyclagepark De Kanaalkom NV.txt"));
    // Each account of a document has its own row, and each row repeats the totals of the whole
    // document: both rows of invoice 1 carry 259.45, 220 and 39.45, and then their own 175 at 21
    // or 45 at 6. The credit note has positive amounts and is told apart by the 2 in front. A row
    // "99" closes the file.
    const QByteArray expectedInvoices =
        "1\t000001\t1\t1\t09/03/26\t2603\t\t09/03/26\tEUR\t\t259.45\t259.45\t220\t39.45\t0\t0\t0\t\t0\t0\t0\t45\t0\t175"
        "\t0\t\t700000\t\t175\t175\t21\t\tVERKOPEN GRANULATEN\t0\t\t\t\t\t\r\n"
        "3\t000001\t1\t1\t09/03/26\t2603\t\t09/03/26\tEUR\t\t259.45\t259.45\t220\t39.45\t0\t0\t0\t\t0\t0\t0\t45\t0\t175"
        "\t0\t\t702000\t\t45\t45\t6\t\tSTORTVERGOEDINGEN\t0\t\t\t\t\t\r\n"
        "1\t000002\t1\t2\t09/03/26\t2603\t\t09/03/26\tEUR\t\t237.16\t237.16\t196\t41.16\t0\t0\t0\t\t0\t0\t0\t0\t0\t196"
        "\t0\t\t700000\t\t196\t196\t21\t\tVERKOPEN GRANULATEN\t0\t\t\t\t\t\r\n"
        "2\t000001\t2\t1\t09/03/26\t2603\t\t09/03/26\tEUR\t\t33.88\t33.88\t28\t5.88\t0\t0\t0\t\t0\t0\t0\t0\t0\t28"
        "\t0\t\t700000\t\t28\t28\t21\t\tVERKOPEN GRANULATEN\t0\t\t\t\t\t\r\n"
        "99\r\n";
    EXPECT_EQ(invoices.toStdString(), expectedInvoices.toStdString());
    const QByteArray customers = readFile(folder.filePath("klanten_Recyclagepark De Kanaalkom NV.txt"));
    EXPECT_TRUE(customers.startsWith("1\t000001\tVERHELST\t\tBOUWWERKEN VERHELST NV\t\t\tNIJVERHEIDSKAAI 14\t8500\t"
                                     "KORTRIJK\t\t\t056 00 11 20\t\tinfo@verhelst.example\tBE 0999.100.097\tN\t"));
    EXPECT_TRUE(customers.endsWith("\t\r\n99\r\n"));
    EXPECT_TRUE(find(F_hfpx::code, "K", "00000001")->hf_overgeboekt);

    // While the package has not read the file, a second run is refused and changes nothing.
    user.forget();
    // The period is not entered again, as the setting still holds it from the first run. The bytes
    // of the file are compared below, so that a refused run that still wrote to it would be
    // noticed.
    open("factuur_export").choose("cbxFirma", "Recyclagepark De Kanaalkom NV").click("btOk");
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages[0].startsWith("Export kan niet worden uitgevoerd omdat het bestand reeds bestaat."));
    EXPECT_EQ(readFile(folder.filePath("facturen_Recyclagepark De Kanaalkom NV.txt")), invoices);

    // Posting leaves a header and journal lines that add up to 0 per document, and moves them to the history.
    open("updboek")
        .enter("keyVanFactuur", "1")
        .enter("keyTotFactuur", "2")
        .enter("keyVanKredietnota", "1")
        .click("btOk");
    EXPECT_EQ(Cursor<Hvkd>().count(), 3);
    // Invoices are posted in journal VKF and the credit note in VKN, so number 1 exists in both
    // and the journal has to be part of the key.
    for (const auto& [journal, number] : {std::pair("VKF", 1), std::pair("VKF", 2), std::pair("VKN", 1)}) {
        Decimal sum;
        int lines = 0;
        for (const Hipx& hi : Cursor(Hipx::hi_i4).prefix({2026, journal, number}))
            sum += hi.hi_bbf, ++lines;
        // An empty journal would add up to 0 as well, so the number of lines is checked first.
        EXPECT_GT(lines, 1) << journal << number;
        EXPECT_EQ(sum, 0) << journal << number;
    }
    // Posting moves the documents: none is left among the current ones and all three are in the
    // history.
    EXPECT_TRUE(Cursor<F_hfpx>().isEmpty());
    EXPECT_EQ(Cursor<F_fhhpx>().count(), 3);

    // The reprint shows what the first print showed.
    open("prtherfk").enter("keyVan", "1").click("btOk");
    ASSERT_EQ(desk.prints.size(), 4u);
    const QStringList reprint = printedLines(desk.prints[3].pages);
    // A superset and not an equal list, because the reprint adds the line that calls it a copy.
    EXPECT_THAT(reprint, IsSupersetOf(firstPrint));
    EXPECT_THAT(reprint, Contains("Kopie op aanvraag van de klant"));
    EXPECT_EQ(find(F_fhhpx::code, "F", "00000001")->fhh_afd, "*");
    saveReportInGallery(desk.prints[3].pages, "factuur2");

    // The history lists the customer's lines.
    open("prthist").enter("keyKlant", "1").choose("TmqOptionGroup1", "Scherm").click("btOk");
    const QStringList history = printedLines(desk.last());
    const auto rent = std::ranges::find_if(history, [](const QString& l) { return l.contains("Huur container"); });
    // The row is dereferenced next, so the test has to stop here when it was not found.
    ASSERT_NE(rent, history.end());
    // One container at 45.00: price and amount are the same.
    EXPECT_TRUE(rent->contains("| 45,00 | 45,00 |")) << rent->toStdString();
    saveReportInGallery(desk.last(), "histor");
}

} // namespace
} // namespace quendral
