// The office's road through the money of a month, as its clerk goes it on a fresh demo dossier: weighings become a
// delivery note, invoices by hand and by the automatic run, and a credit note; these are printed, exported to the
// accounting package and posted. At each step the amounts must be those of the step before.

#include "accounting/demo/demo_book.h"
#include "accounting/register_accounting.h"
#include "invoicing/invoices/document_kind.h"
#include "invoicing/register_invoicing.h"
#include "lib/appl/appl.h"
#include "lib/appl/code_lists.h"
#include "lib/money/prices.h"
#include "lib/numbering/counters.h"
#include "lib/settings/sysvar.h"
#include "masterdata/form_names.h"
#include "masterdata/parties/firm_chooser.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "printing/dialogs/tmqmultiprint.h"
#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_hfpx.h"
#include "schema/hipx.h"
#include "schema/hvkd.h"
#include "schema/klpx.h"
#include "schema/weeg.h"
#include "support/db/rows.h"
#include "support/printing/scripted_printing.h"
#include "support/report/printed.h"
#include "support/ui/form_test.h"
#include "support/ui/grid_driver.h"

#include <QDir>
#include <QRegularExpression>

#include <map>

namespace quendral {
namespace {

using testing::Contains;

struct OfficeRoadTest : testing::WithParamInterface<Engine>, FormTest {
    OfficeRoadTest() : FormTest(ShippedRows::Demo, GetParam())
    {
        clock.setNow(DateTime(Date(2026, 12, 28), 9, 0));
        registerInvoicing();
        registerAccounting();
        addDemoBookYear();
        sysvar.facturatie_levering = true;

        // The sand of BOUWWERKEN VERHELST for a delivery note, an hour of transport and concrete for LEIEMEERS on an
        // invoice by hand, and mixed granulate of GROENHOF for the automatic run.
        weighing("A1", "001001", "000001", 2, "ZEEFZAND", "TON", 20, 12'345, Date(2026, 12, 3));
        weighing("A2", "001002", "000001", 2, "ZEEFZAND", "TON", 20, 8'000, Date(2026, 12, 4));
        weighing("B1", "001003", "000002", 3, "TRANSPORT", "UUR", 78, 17'420, Date(2026, 12, 8));
        weighing("B2", "001004", "000002", 2, "BETON0/40", "TON", 9.25_d, 10'000, Date(2026, 12, 8));
        weighing("C1", "001005", "000003", 2, "MENG0/40", "TON", 5.5_d, 6'000, Date(2026, 12, 10));
        weighing("C2", "001006", "000003", 2, "MENG0/40", "TON", 5.5_d, 4'500, Date(2026, 12, 11));
    }
    ~OfficeRoadTest() override { sysvar.facturatie_levering = false; }

    static void weighing(const QString& code, const QString& nr, const QString& customer, int soort,
                         const QString& product, const QString& unit, Decimal price, Decimal net, Date date)
    {
        addRow("weeg", {{"wg_code", code},
                        {"wg_nr", nr},
                        {"wg_status", "V"},
                        {"wg_soort", soort},
                        {"wg_klt", customer},
                        {"wg_prod", product},
                        {"wg_eh", unit},
                        {"wg_prijs", price},
                        {"wg_netto", net},
                        {"wg_netres", net},
                        {"wg_wg1adat", date},
                        {"wg_wg2adat", date},
                        {"wg_datum", date}});
    }

    /// The invoicing screen on December, for one customer.
    FormDriver selectOnScreen(const QString& customer)
    {
        const FormDriver screen = open("tmqweegfacturatie");
        screen.enter("txtPeriodeVan", "01/12/2026").enter("txtPeriodeTot", "31/12/2026").enter("keyKlant", customer);
        screen.click("btnSelecteren");
        // The customers who rent a container are listed whatever the filter says.
        const GridDriver customers(screen, "browseKlanten");
        const QString name = find(Klpx::code, customer.rightJustified(6, '0'))->kl_nam;
        customers.click(int(customers.texts().indexOf(name)));
        return screen;
    }

    static QStringList noteQuantities(const QString& number)
    {
        QStringList quantities;
        for (const F_dlpx& line : Cursor(F_dlpx::code).prefix({number}))
            quantities << line.dl_inhoud.toString(3) + " " + line.dl_aant.toString(3);
        return quantities;
    }

    /// Prints a range of documents of a kind on paper from their print dialog, by keys; what was printed.
    std::vector<ReportDocument> print(const QString& kind, const QString& from, const QString& to)
    {
        const std::size_t before = desk.prints.size();
        vwpDoc = kind;
        const FormDriver form = open("prtfak");
        form.enter("keyVan", from).enter("keyTot", to).click("btOk");
        std::vector<ReportDocument> printed;
        for (std::size_t at = before; at < desk.prints.size(); ++at)
            printed.push_back(desk.prints[at].pages);
        return printed;
    }

    ScriptedPrinting desk;
    const QString firm = "Recyclagepark De Kanaalkom NV";
};
ON_BOTH_ENGINES(OfficeRoadTest);

// Each weighing billed once, and for one amount, whichever way the clerk bills it.

/// The same road, for the checks that each weighing is billed once and for one amount.
struct BilledOnceRoadTest : OfficeRoadTest {
    /// The invoicing screen on a period, for one customer.
    static const FormDriver& selectPeriodOnScreen(const FormDriver& screen, const QString& from, const QString& to,
                                                  const QString& customer)
    {
        screen.enter("txtPeriodeVan", from).enter("txtPeriodeTot", to).enter("keyKlant", customer);
        screen.click("btnSelecteren");
        const GridDriver customers(screen, "browseKlanten");
        const QString name = find(Klpx::code, customer.rightJustified(6, '0'))->kl_nam;
        customers.click(int(customers.texts().indexOf(name)));
        return screen;
    }

    /// The invoices of each customer, by their numbers.
    static std::map<QString, QStringList> invoicesByCustomer()
    {
        std::map<QString, QStringList> invoices;
        for (const F_hfpx& invoice : Cursor<F_hfpx>())
            invoices[invoice.hf_klt] << invoice.hf_nr;
        return invoices;
    }

    /// The automatic run on a period, for one customer or all, without printing. The list after it, which a run
    /// that invoices nothing does not offer, is printed on screen into `listed`, or else closed.
    void runAutomatically(const QString& from, const QString& to, const QString& customer = {},
                          QStringList* listed = nullptr, bool offersList = true)
    {
        const FormDriver run = open("factuur_facturatie_wegingen");
        run.enter("txtVanDatum", from).enter("txtTotDatum", to).click("chkDirectPrint");
        if (!customer.isEmpty())
            run.enter("keyKlant", customer);
        if (offersList) {
            onDialog("factuur_facturatie_wegingen_print_globaal", [&](const FormDriver& list) {
                if (!listed) {
                    list.click("btCancel");
                    return;
                }
                list.as<tmqmultiprint>().output_type = Output::Screen;
                list.click("btOk");
                for (const QString& line : printedLines(desk.last(), BandKind::Detail))
                    *listed << line;
            });
        }
        run.click("btOk");
    }
};
ON_BOTH_ENGINES(BilledOnceRoadTest);

TEST_P(BilledOnceRoadTest, NoRouteBillsAWeighingThatAnotherRouteBilled)
{
    // The screen invoices LEIEMEERS and makes a delivery note of the sand of VERHELST.
    const FormDriver screen = selectOnScreen("2");
    onDialog("tmqweegfacturatie_factuur", [](const FormDriver& dialog) { dialog.click("btOk"); });
    screen.click("btnFactuur");
    opened("factuur").close();
    selectPeriodOnScreen(screen, "01/12/2026", "31/12/2026", "1");
    onDialog("tmqweegfacturatie_levering", [](const FormDriver& dialog) { dialog.click("btOk"); });
    screen.click("btnLevering");
    const FormDriver note = opened("levbon");
    ASSERT_TRUE(note.isOpen());

    // The run for the same days bills only GROENHOF, whose weighings no document has yet.
    user.forget();
    runAutomatically("01/12/26", "31/12/26");
    EXPECT_THAT(user.messages, Contains("1 factuur aangemaakt"));
    EXPECT_EQ(invoicesByCustomer(),
              (std::map<QString, QStringList>{{"000002", {"00000001"}}, {"000003", {"00000002"}}}));

    // The note becomes the one invoice of its sand, and a second run finds nothing left.
    user.answers = {Answer::Yes, Answer::No};
    note.press(keys::actions).pickFromMenu("Aanmaken factuur");
    opened("factuur").close();
    user.forget();
    runAutomatically("01/12/26", "31/12/26", {}, nullptr, false);
    EXPECT_THAT(user.messages, Contains("0 facturen aangemaakt"));
    EXPECT_EQ(invoicesByCustomer(), (std::map<QString, QStringList>{
                                        {"000001", {"00000003"}}, {"000002", {"00000001"}}, {"000003", {"00000002"}}}));

    // Each weighing keeps the mark of the route that billed it.
    for (const Weeg& wg : Cursor<Weeg>()) {
        SCOPED_TRACE(qPrintable(wg.wg_code));
        EXPECT_EQ(std::pair(wg.wg_transfer, wg.wg_gefact), std::pair(wg.wg_klt != "000003", wg.wg_klt == "000003"));
    }
}

TEST_P(BilledOnceRoadTest, OneWeighingIsBilledOneAmountByEveryRoute)
{
    // The same load of 17,965 kg of concrete granulate at its list price of 9.25 is 17.97 t for 166.22 on every
    // route: by hand for LEIEMEERS, by the run for GROENHOF, and on a note for DELVIGNE that becomes its invoice.
    // GROENHOF's second load, stored at 8.50, is billed at the list price, as the run bills every weighing.
    for (const auto& [code, nr, customer, price] :
         {std::tuple("D2", "002002", "000002", 9.25_d), std::tuple("D3", "002003", "000003", 9.25_d),
          std::tuple("E3", "002013", "000003", 8.5_d), std::tuple("D4", "002004", "000004", 9.25_d)})
        weighing(code, nr, customer, 2, "BETON0/40", "TON", price, 17'965, Date(2026, 12, 20));

    const FormDriver screen = open("tmqweegfacturatie");
    EXPECT_EQ(selectPeriodOnScreen(screen, "20/12/2026", "20/12/2026", "2").text("lblTotaal"), "Totaal : 166,22 €");
    onDialog("tmqweegfacturatie_factuur", [](const FormDriver& dialog) { dialog.click("btOk"); });
    screen.click("btnFactuur");
    const FormDriver byHand = opened("factuur");
    byHand.click("Detail");
    EXPECT_EQ(byHand.text("lblTotaal"), "Total document excl. : 166.22");
    byHand.close();

    EXPECT_EQ(selectPeriodOnScreen(screen, "20/12/2026", "20/12/2026", "4").text("lblTotaal"), "Totaal : 166,22 €");
    onDialog("tmqweegfacturatie_levering", [](const FormDriver& dialog) { dialog.click("btOk"); });
    screen.click("btnLevering");
    const FormDriver note = opened("levbon");
    note.click("Detail");
    EXPECT_EQ(note.text("lblTotaal"), "Totaal zendnota excl. : 166.22");
    user.answers = {Answer::Yes, Answer::No};
    note.press(keys::actions).pickFromMenu("Aanmaken factuur");
    const FormDriver fromNote = opened("factuur");
    fromNote.click("Detail");
    EXPECT_EQ(fromNote.text("lblTotaal"), "Total document excl. : 166.22");
    fromNote.close();

    // The run's list says what its invoice bills for each weighing: tonnes at the price of its line.
    QStringList listed;
    runAutomatically("20/12/26", "20/12/26", "3", &listed);
    const QString run = invoicesByCustomer()["000003"].value(0);
    std::vector<std::tuple<QString, Decimal, Decimal>> billed;
    for (const F_dfpx& line : Cursor(F_dfpx::code).prefix({"F", run}))
        if (line.df_aant != 0)
            billed.emplace_back(line.df_oms.section(' ', 0, 3), line.df_aant, line.df_vkp);
    // GROENHOF's weighings are summed on one line of the period.
    EXPECT_EQ(billed, (std::vector<std::tuple<QString, Decimal, Decimal>>{{"Periode  20/12/26 tot", 35.94_d, 9.25_d}}));
    ASSERT_EQ(listed.size(), 2) << qPrintable(listed.join('\n'));
    for (const QString& line : listed)
        EXPECT_TRUE(line.endsWith("17.965 | 17,97 | TON | 9,2500 | 0,00")) << qPrintable(line);
}

TEST_P(BilledOnceRoadTest, ATransportByTheHourIsBilledOncePerWeighing)
{
    // 9,100 kg of concrete granulate at 9.25 with an hour of transport at 78.00 is 84.18 and 78.00: by hand for
    // LEIEMEERS, on a note for DELVIGNE that becomes its invoice, and by the run for GROENHOF.
    for (const auto& [code, nr, customer] : {std::tuple("T2", "003002", "000002"), std::tuple("T3", "003003", "000003"),
                                             std::tuple("T4", "003004", "000004")}) {
        weighing(code, nr, customer, 2, "BETON0/40", "TON", 9.25_d, 9'100, Date(2026, 12, 21));
        Weeg wg = *find(Weeg::code, code);
        wg.wg_transport_eh = "UUR";
        wg.wg_prijs_transport = 78;
        update(wg);
    }
    const FormDriver screen = open("tmqweegfacturatie");
    EXPECT_EQ(selectPeriodOnScreen(screen, "21/12/2026", "21/12/2026", "2").text("lblTotaal"), "Totaal : 162,18 €");
    onDialog("tmqweegfacturatie_factuur", [](const FormDriver& dialog) { dialog.click("btOk"); });
    screen.click("btnFactuur");
    const FormDriver byHand = opened("factuur");
    byHand.click("Detail");
    EXPECT_EQ(byHand.text("lblTotaal"), "Total document excl. : 162.18");
    byHand.close();

    EXPECT_EQ(selectPeriodOnScreen(screen, "21/12/2026", "21/12/2026", "4").text("lblTotaal"), "Totaal : 162,18 €");
    onDialog("tmqweegfacturatie_levering", [](const FormDriver& dialog) { dialog.click("btOk"); });
    screen.click("btnLevering");
    const FormDriver note = opened("levbon");
    note.click("Detail");
    EXPECT_EQ(note.text("lblTotaal"), "Totaal zendnota excl. : 162.18");
    user.answers = {Answer::Yes, Answer::No};
    note.press(keys::actions).pickFromMenu("Aanmaken factuur");
    const FormDriver fromNote = opened("factuur");
    fromNote.click("Detail");
    EXPECT_EQ(fromNote.text("lblTotaal"), "Total document excl. : 162.18");
    fromNote.close();

    // The run's line carries the hour of transport beside the goods, as the screen's line does, and its list says so.
    QStringList listed;
    runAutomatically("21/12/26", "21/12/26", "3", &listed);
    const QString run = invoicesByCustomer()["000003"].value(0);
    ASSERT_FALSE(run.isEmpty());
    const FormDriver byRun = open("factuur", {"F", run});
    byRun.click("Detail");
    EXPECT_EQ(byRun.text("lblTotaal"), "Total document excl. : 162.18");
    byRun.close();
    ASSERT_EQ(listed.size(), 1) << qPrintable(listed.join('\n'));
    EXPECT_TRUE(listed[0].endsWith("9.100 | 9,10 | TON | 9,2500 | 78,00")) << qPrintable(listed[0]);
}

/// What a document comes to: the amount without VAT, the VAT at 21 % and what is to be paid.
struct Amounts {
    Decimal excluding, vat, payable;
};

/// An amount as the printed documents show it.
std::string asPrinted(Decimal amount)
{
    return amount.toString(2).replace('.', ',').toStdString();
}

/// The amount that a printed document says is to be paid, in whatever decimals it shows.
Decimal payableOn(const ReportDocument& document)
{
    for (const QString& line : printedLines(document)) {
        if (line.startsWith("Te betalen | "))
            return Decimal::leading(line.mid(13).replace('.', "").replace(',', '.'));
    }
    return Decimal(-1);
}

TEST_P(OfficeRoadTest, EachAmountArrivesWholeFromTheWeighingsToTheAccountingFile)
{
    // 1. A delivery note of the sand, in the layout of a line per weighing. The screen's total is what the note
    //    charges: 12.35 t and 8 t at 20.00, the container's rent of 85.00 and six bigbags at 9.00.
    const FormDriver screen = selectOnScreen("1");
    EXPECT_EQ(screen.text("lblTotaal"), "Totaal : 546,00 €");
    onDialog("tmqweegfacturatie_levering",
             [](const FormDriver& dialog) { dialog.choose("cbxFacturatietype", "Produkt / Weging").click("btOk"); });
    screen.click("btnLevering");
    const FormDriver note = opened("levbon");
    ASSERT_TRUE(note.isOpen());
    const QString noteNumber = note.text("keyNummer");
    const QStringList written = noteQuantities(noteNumber);
    EXPECT_THAT(written, Contains("12.350 12.350"));
    EXPECT_THAT(written, Contains("8.000 8.000"));

    // 2. The clerk goes through every line of the note without changing it, and stores it.
    note.press(keys::edit).click("Detail");
    EXPECT_EQ(note.text("lblTotaal"), "Totaal zendnota excl. : 546.00");
    const GridDriver lines(note, "lijnen_BrowseList");
    for (int row = 0; row < written.size(); ++row) {
        lines.click(row);
        note.click("txtAantal").press(Qt::Key_Tab);
    }
    EXPECT_EQ(note.text("lblTotaal"), "Totaal zendnota excl. : 546.00");
    note.press(keys::save);
    ASSERT_EQ(note.status(), FormStatus::Browse) << user.messages.join('|').toStdString();
    EXPECT_EQ(noteQuantities(noteNumber), written);

    // 3. The note becomes the first invoice.
    user.answers = {Answer::Yes, Answer::No};
    note.press(keys::actions).pickFromMenu("Aanmaken factuur");
    const FormDriver fromNote = opened("factuur");
    ASSERT_TRUE(fromNote.isOpen());
    EXPECT_EQ(fromNote.text("keyNummer"), "00000001");
    fromNote.click("Detail");
    EXPECT_EQ(fromNote.text("lblTotaal"), "Total document excl. : 546.00");
    fromNote.close();

    // 4. An invoice by hand: the hour of transport is one hour at 78.00, whatever the truck weighed, and the
    //    concrete 10 t at 9.25.
    const FormDriver second = selectOnScreen("2");
    EXPECT_EQ(second.text("lblTotaal"), "Totaal : 170,50 €");
    onDialog("tmqweegfacturatie_factuur", [](const FormDriver& dialog) { dialog.click("btOk"); });
    second.click("btnFactuur");
    const FormDriver byHand = opened("factuur");
    ASSERT_TRUE(byHand.isOpen());
    EXPECT_EQ(byHand.text("keyNummer"), "00000002");
    byHand.click("Detail");
    EXPECT_EQ(byHand.text("lblTotaal"), "Total document excl. : 170.50");
    byHand.close();

    // 5. The automatic run for GROENHOF prints its invoice at once: 10.5 t at the list price of 5.50.
    const FormDriver run = open("factuur_facturatie_wegingen");
    run.enter("txtVanDatum", "01/12/26").enter("txtTotDatum", "31/12/26").enter("keyKlant", "3");
    onDialog("factuur_facturatie_wegingen_print_globaal", [](const FormDriver& list) { list.click("btCancel"); });
    run.click("btOk");
    EXPECT_THAT(user.messages, Contains("1 factuur aangemaakt"));
    ASSERT_EQ(desk.prints.size(), 1u);
    std::vector<ReportDocument> printed{desk.prints[0].pages};

    // 6. A credit note of 2 t of sand taken back.
    const FormDriver returned = open("retour");
    returned.press(keys::create).enter("keyKlant", "1").click("Detail");
    returned.enter("txtOms", "Zeefzand teruggenomen").enter("txtAantal", "2").enter("txtPrijs", "20");
    returned.press(keys::save);
    ASSERT_EQ(returned.status(), FormStatus::Browse) << user.messages.join('|').toStdString();
    user.answers = {Answer::Yes, Answer::No};
    returned.press(keys::actions).pickFromMenu("Aanmaken kredietnota");
    opened("factuur").close();

    // 7. The invoices and the credit note are printed from their dialog.
    for (ReportDocument& document : print("F", "1", "3"))
        printed.push_back(std::move(document));
    for (ReportDocument& document : print("K", "1", "1"))
        printed.push_back(std::move(document));
    ASSERT_EQ(printed.size(), 5u);

    // The documents by their printed titles.
    const std::map<QString, Amounts> expected{{"Factuur 00000001", {546, 114.66_d, 660.66_d}},
                                              {"Factuur 00000002", {170.5_d, 35.81_d, 206.31_d}},
                                              {"Factuur 00000003", {57.75_d, 12.13_d, 69.88_d}},
                                              {"Kredietnota 00000001", {40, 8.4_d, 48.4_d}}};
    for (const ReportDocument& document : printed) {
        const std::string text = printedText(document);
        SCOPED_TRACE(text);
        const auto matching = std::ranges::find_if(
            expected, [&](const auto& entry) { return text.find(entry.first.toStdString()) != std::string::npos; });
        ASSERT_NE(matching, expected.end());
        const Amounts& amounts = matching->second;
        EXPECT_THAT(text, testing::HasSubstr("Totaal | " + asPrinted(amounts.excluding) + " | " +
                                             asPrinted(amounts.excluding) + " | " + asPrinted(amounts.vat)));
        // A credit note says what the customer is owed.
        const std::string owed = matching->first.startsWith("Kredietnota") ? "In uw voordeel | " : "Te betalen | ";
        EXPECT_THAT(text, testing::HasSubstr(owed + asPrinted(amounts.payable) + " EUR"));
    }

    // 8. The export of December gives the package the same amounts. Each document is its customer's firm's, however
    //    it was made, so the export of that firm takes them all. A fresh dossier's export folder, beside the program,
    //    is not there yet: the export names it, and the clerk makes it.
    user.forget();
    const FormDriver exporting = open("factuur_export");
    exporting.choose("cbxFirma", firm).enter("txtPeriode", "2612").click("btOk");
    const QString folder = QDir(programFolder()).filePath("EXPORT");
    EXPECT_THAT(user.messages, Contains("Bestandslocatie " + QDir::toNativeSeparators(folder) + " bestaat niet !"));
    QDir().mkpath(folder);
    user.forget();
    exporting.click("btOk");
    EXPECT_THAT(user.messages, Contains("Facturen overgeboekt : 4"));
    const QByteArray file = readFile(QDir(folder).filePath("facturen_Recyclagepark De Kanaalkom NV.txt"));
    // Each row of a document, one per account and VAT code, carries its total twice, then its base and its VAT.
    std::map<QString, std::vector<std::vector<Decimal>>> exported;
    for (const QByteArray& line : file.split('\n')) {
        const QStringList fields = QString::fromLatin1(line).trimmed().split('\t');
        if (fields.size() < 14)
            continue;
        std::vector<Decimal> amounts;
        for (int at = 10; at < 14; ++at)
            amounts.push_back(Decimal::leading(fields[at]));
        exported[(fields[2] == "2" ? "Kredietnota " : "Factuur ") + fields[3].rightJustified(8, '0')].push_back(
            amounts);
    }
    for (const auto& [document, amounts] : expected) {
        EXPECT_THAT(exported[document],
                    testing::AllOf(testing::Not(testing::IsEmpty()),
                                   testing::Each(std::vector<Decimal>{amounts.payable, amounts.payable,
                                                                      amounts.excluding, amounts.vat})))
            << qPrintable(document);
    }
    EXPECT_EQ(exported["Factuur 00000001"].size(), 2u) << "the rent has an account of its own";

    // 9. Posting takes all four, each with the total that was printed, and its journal lines in balance.
    user.forget();
    open("updboek")
        .enter("keyVanFactuur", "1")
        .enter("keyTotFactuur", "3")
        .enter("keyVanKredietnota", "1")
        .click("btOk");
    EXPECT_EQ(user.messages, QStringList{"Overgeboekt: F00000001, F00000002, F00000003, K00000001"});
    EXPECT_TRUE(Cursor<F_hfpx>().isEmpty());
    for (const Hvkd& posted : Cursor<Hvkd>()) {
        const QString document =
            (posted.hv_afk == "VKN" ? "Kredietnota " : "Factuur ") + posted.hv_nr.rightJustified(8, '0');
        SCOPED_TRACE(qPrintable(document));
        ASSERT_TRUE(expected.contains(document));
        EXPECT_EQ(posted.hv_totaal, expected.at(document).payable);
        Decimal balance;
        for (const Hipx& line : Cursor(Hipx::hi_i4).prefix({2026, posted.hv_afk, posted.hv_nr.toInt()}))
            balance += line.hi_bbf;
        EXPECT_EQ(balance, 0);
    }
    EXPECT_EQ(Cursor<Hvkd>().count(), 4);

    // 10. A second firm numbers its invoices from a counter of its own. All invoices share one series of numbers, so
    //     its first number is that of the first firm's posted invoice: the form says whose it is before it draws,
    //     and the counter stays where it was. Moved past the first firm's numbers, as the clerk does in the firm
    //     form, the counter numbers the second firm's invoice, which is printed and posted into its own journal.
    registerFirmChooser(forms::factuur_nummering_facturen);
    appl.tFirma = {{.name = firm, .number = 1, .factuur_code = "FAK"},
                   {.name = "Tweede Firma BV", .number = 2, .factuur_code = "FA2"}};
    lists::buildForDossier();
    const auto newInvoiceOfTheSecondFirm = [&] {
        onDialog("factuur_nummering_facturen",
                 [](const FormDriver& firms) { firms.choose("lstFirma", "Tweede Firma BV").click("btOk"); });
        const FormDriver form = open("factuur", {"F"});
        form.press(keys::create);
        return form;
    };
    user.forget();
    const FormDriver refused = newInvoiceOfTheSecondFirm();
    EXPECT_EQ(refused.status(), FormStatus::Browse);
    EXPECT_EQ(user.messages.value(0).section('\n', 0, 0),
              "Nummer 00000001 is al gegeven aan de geboekte factuur 00000001 van firma " + firm + ".");
    EXPECT_EQ(lastNumber("FA2"), 0);
    refused.close();

    RegisterKey("FA2", 3);
    const FormDriver own = newInvoiceOfTheSecondFirm();
    ASSERT_EQ(own.text("keyNummer"), "00000004");
    own.enter("keyKlant", "2");
    EXPECT_EQ(own.text("cbxFirma"), "Tweede Firma BV") << "the firm whose counter numbers it, not its customer's";
    own.click("Detail");
    own.enter("txtOms", "Transport").enter("txtAantal", "1").enter("txtPrijs", "100");
    user.answers = {Answer::No};
    own.press(keys::save);
    ASSERT_EQ(own.status(), FormStatus::Browse) << user.messages.join('|').toStdString();
    own.close();
    const std::vector<ReportDocument> ofTheSecondFirm = print("F", "4", "4");
    ASSERT_EQ(ofTheSecondFirm.size(), 1u);
    EXPECT_EQ(payableOn(ofTheSecondFirm[0]), 121);
    user.forget();
    open("updboek").enter("keyVanFactuur", "4").click("btOk");
    EXPECT_EQ(user.messages, QStringList{"Overgeboekt: F00000004"});
    const auto inItsJournal = find(Hvkd::code, 2026, "FA2", "000004");
    ASSERT_TRUE(inItsJournal.has_value());
    EXPECT_EQ(inItsJournal->hv_totaal, 121);
}

// Every view of a document shows what its print bills: its form, the invoicing screen and its dialog, the print, the
// accounting file and the posting.

/// The amounts of each document in an accounting file, by kind and number: its total twice, its base and its VAT on
/// each row, and then the row's own amount.
std::map<QString, std::vector<std::vector<Decimal>>> exportedRows(const QByteArray& file)
{
    std::map<QString, std::vector<std::vector<Decimal>>> exported;
    for (const QByteArray& line : file.split('\n')) {
        const QStringList fields = QString::fromLatin1(line).trimmed().split('\t');
        if (fields.size() < 29)
            continue;
        std::vector<Decimal> amounts;
        for (const int at : {10, 11, 12, 13, 28})
            amounts.push_back(Decimal::leading(fields[at]));
        exported[(fields[2] == "2" ? "K" : "F") + fields[3].rightJustified(8, '0')].push_back(amounts);
    }
    return exported;
}

TEST_P(OfficeRoadTest, EveryViewOfADocumentShowsTheAmountsThatItsPrintBills)
{
    // 1. Two loads of sand for DELVIGNE at 7.25, of 19.50 t and 17.58 t, and one by the load: the invoice in the
    //    layout by product bills the sand on one line, 37.08 t for 268.83, not the 141.38 and 127.46 of the loads,
    //    which share it as 141.38 and 127.45.
    //    The screen and its dialog count the weight of the load by the load in tonnes too, as the net weight it is.
    Klpx delvigne = *find(Klpx::code, "000004");
    delvigne.kl_facturatietype = "P";
    update(delvigne);
    weighing("G1", "004001", "000004", 2, "ZEEFZAND", "TON", 7.25_d, 19'500, Date(2026, 12, 26));
    weighing("G2", "004002", "000004", 2, "ZEEFZAND", "TON", 7.25_d, 17'580, Date(2026, 12, 26));
    weighing("G3", "004003", "000004", 2, "ZEEFZAND", "VRA", 25, 940, Date(2026, 12, 26));
    const FormDriver screen = selectOnScreen("4");
    EXPECT_EQ(screen.text("lblAantalWegingen"), "Wegingen : 3");
    EXPECT_EQ(screen.text("lblTotaalTon"), "Totaal : 38,02 TON");
    EXPECT_EQ(screen.text("lblTotaal"), "Totaal : 293,83 €");
    // Each row shows its share of what the invoice bills, so that the rows add up to the total.
    EXPECT_EQ(GridDriver(screen, "browseWegingen").texts(8), (QStringList{"141.38", "127.45", "25.00"}));
    onDialog("tmqweegfacturatie_factuur", [](const FormDriver& dialog) {
        EXPECT_EQ(dialog.text("lblAantalWegingen"), "Wegingen : 3    Totaal : 38,02 TON");
        EXPECT_EQ(dialog.text("lblTotaal"), "Totaal : 293,83 €");
        // A line per weighing bills each load on its own.
        dialog.choose("cbxFacturatietype", "Produkt / Weging");
        EXPECT_EQ(dialog.text("lblTotaal"), "Totaal : 293,84 €");
        EXPECT_EQ(GridDriver(dialog, "browseWegingen").texts(9), (QStringList{"141.38", "127.46", "25.00"}));
        dialog.choose("cbxFacturatietype", "Produkt").click("btOk");
    });
    screen.click("btnFactuur");
    const FormDriver fromScreen = opened("factuur");
    ASSERT_TRUE(fromScreen.isOpen());
    EXPECT_EQ(fromScreen.text("keyNummer"), "00000001");
    fromScreen.click("Detail");
    EXPECT_EQ(fromScreen.text("lblTotaal"), "Total document excl. : 293.83");
    fromScreen.close();

    // 2. An invoice by hand of 10 at 10.00 less 10 %, with 50.00 of transport: the discount is on the goods alone. A
    //    line of quantity 0 at 30.00 bills nothing.
    const FormDriver invoice = open("factuur", {"F"});
    invoice.press(keys::create).enter("keyKlant", "1").click("Detail");
    invoice.enter("txtOms", "Zeefzand").enter("txtAantal", "10").enter("txtPrijs", "10").enter("txtKorting", "10");
    invoice.enter("txtTransport", "50");
    invoice.press(keys::newLine);
    invoice.enter("txtOms", "Forfait").enter("txtAantal", "0").enter("txtPrijs", "30");
    EXPECT_EQ(invoice.text("lblTotaal"), "Total document excl. : 140.00");
    user.answers = {Answer::No};
    invoice.press(keys::save);
    ASSERT_EQ(invoice.status(), FormStatus::Browse) << user.messages.join('|').toStdString();
    invoice.close();

    // 3. A credit note of 12.345 at 9.50 with 25.00 of transport, and 3.333 at 7.77 less 10 %: the second line is
    //    23.31 as printed (25.90 less 10 %), not 23.30 of a net price rounded first.
    const FormDriver credit = open("factuur", {"K"});
    credit.press(keys::create).enter("keyKlant", "1").click("Detail");
    credit.enter("txtOms", "Beton").enter("txtAantal", "12.345").enter("txtPrijs", "9.5").enter("txtTransport", "25");
    credit.press(keys::newLine);
    credit.enter("txtOms", "Zand").enter("txtAantal", "3.333").enter("txtPrijs", "7.77").enter("txtKorting", "10");
    EXPECT_EQ(credit.text("lblTotaal"), "Total document excl. : 165.59");
    user.answers = {Answer::No};
    credit.press(keys::save);
    ASSERT_EQ(credit.status(), FormStatus::Browse) << user.messages.join('|').toStdString();
    credit.close();

    const std::map<QString, Amounts> expected{{"F00000001", {293.83_d, 61.70_d, 355.53_d}},
                                              {"F00000002", {140, 29.4_d, 169.4_d}},
                                              {"K00000001", {165.59_d, 34.77_d, 200.36_d}}};

    // The print bills them, for DELVIGNE in French.
    std::vector<ReportDocument> printed = print("F", "1", "2");
    printed.push_back(print("K", "1", "1").at(0));
    ASSERT_EQ(printed.size(), 3u);
    for (const auto& [document, key, total, owed] :
         {std::tuple(&printed[0], "F00000001", "Total | ", "À payer | "),
          std::tuple(&printed[1], "F00000002", "Totaal | ", "Te betalen | "),
          std::tuple(&printed[2], "K00000001", "Totaal | ", "In uw voordeel | ")}) {
        const std::string text = printedText(*document);
        SCOPED_TRACE(text);
        const Amounts& amounts = expected.at(key);
        EXPECT_THAT(text, testing::HasSubstr(total + asPrinted(amounts.excluding) + " | " +
                                             asPrinted(amounts.excluding) + " | " + asPrinted(amounts.vat)));
        EXPECT_THAT(text, testing::HasSubstr(owed + asPrinted(amounts.payable) + " EUR"));
    }

    // The accounting file gives the package the same amounts, row by row.
    const QString folder = QDir(programFolder()).filePath("EXPORT");
    QDir().mkpath(folder);
    user.forget();
    open("factuur_export").choose("cbxFirma", firm).enter("txtPeriode", "2612").click("btOk");
    EXPECT_THAT(user.messages, Contains("Facturen overgeboekt : 3"));
    const auto exported = exportedRows(readFile(QDir(folder).filePath("facturen_" + firm + ".txt")));
    for (const auto& [document, amounts] : expected) {
        SCOPED_TRACE(qPrintable(document));
        ASSERT_EQ(exported.count(document), 1u);
        Decimal rows;
        for (const std::vector<Decimal>& row : exported.at(document)) {
            EXPECT_EQ(row, (std::vector<Decimal>{amounts.payable, amounts.payable, amounts.excluding, amounts.vat,
                                                 row.back()}));
            rows += row.back();
        }
        EXPECT_EQ(rows, amounts.excluding);
    }

    // The posting books them.
    user.forget();
    open("updboek")
        .enter("keyVanFactuur", "1")
        .enter("keyTotFactuur", "2")
        .enter("keyVanKredietnota", "1")
        .click("btOk");
    EXPECT_EQ(user.messages, QStringList{"Overgeboekt: F00000001, F00000002, K00000001"});
    for (const Hvkd& posted : Cursor<Hvkd>()) {
        const QString document = (posted.hv_afk == "VKN" ? "K" : "F") + posted.hv_nr.rightJustified(8, '0');
        SCOPED_TRACE(qPrintable(document));
        ASSERT_TRUE(expected.contains(document));
        EXPECT_EQ(posted.hv_totaal, expected.at(document).payable);
    }
    EXPECT_EQ(Cursor<Hvkd>().count(), 3);

    // And the reprint from the history bills them again.
    for (const auto& [kind, number] : {std::pair("F", "00000002"), std::pair("K", "00000001")}) {
        open("prtherfk", {kind, number}).click("btOk");
        const std::string text = printedText(desk.prints.back().pages);
        SCOPED_TRACE(text);
        const Amounts& amounts = expected.at(QString(kind) + number);
        EXPECT_THAT(text, testing::HasSubstr("Totaal | " + asPrinted(amounts.excluding) + " | " +
                                             asPrinted(amounts.excluding) + " | " + asPrinted(amounts.vat)));
    }
}

// Every printed line explained by its own figures, and the lines adding up to the totals.

/// A printed figure such as "1.234,50"; nothing for any other text, such as a unit or a VAT code.
std::optional<Decimal> figureOf(const QString& text)
{
    static const QRegularExpression figure(R"(^-?\d{1,3}(\.\d{3})*,\d+$)");
    if (!figure.match(text).hasMatch())
        return std::nullopt;
    return Decimal::leading(QString(text).remove('.').replace(',', '.'));
}

/// Checks that each printed line's quantity times its price, less its discount, is its amount, and that the amounts of
/// the lines, with those that stand alone (a transport, a discount, the postage), add up to the printed total.
void expectLinesAddUp(const ReportDocument& document)
{
    const QStringList lines = printedLines(document, BandKind::Detail);
    SCOPED_TRACE(lines.join('\n').toStdString());
    Decimal sum;
    for (const QString& line : lines) {
        std::vector<Decimal> figures; // quantity, price, discount and amount, as far as the line prints them
        for (const QString& text : line.split(" | ").mid(1))
            if (const auto figure = figureOf(text))
                figures.push_back(*figure);
        if (figures.empty())
            continue;
        sum += figures.back();
        if (figures.size() == 1)
            continue;
        ASSERT_GE(figures.size(), 3u) << "a quantity and an amount without a price: " << line.toStdString();
        const Decimal discount = figures.size() > 3 ? figures[2] : Decimal();
        EXPECT_EQ(MinPercent(figures[0] * figures[1], discount).rounded(2), figures.back()) << line.toStdString();
    }
    const std::vector<Decimal> totals = printedNumbers(document, "Totaal");
    ASSERT_FALSE(totals.empty());
    EXPECT_EQ(sum, totals.front());
}

TEST_P(OfficeRoadTest, EveryPrintedLineIsExplainedByItsFiguresAndTheLinesAddUp)
{
    // LEIEMEERS's concrete of 12,345 kg, billed as 12.35 t, comes with its transport: 78.00 for the hour.
    weighing("T2", "003002", "000002", 2, "BETON0/40", "TON", 9.5_d, 12'345, Date(2026, 12, 9));
    Weeg wg = *find(Weeg::code, "T2");
    wg.wg_transport_eh = "UUR";
    wg.wg_prijs_transport = 78;
    update(wg);

    // A delivery note of the sand of VERHELST, made into the first invoice.
    const FormDriver screen = selectOnScreen("1");
    onDialog("tmqweegfacturatie_levering",
             [](const FormDriver& dialog) { dialog.choose("cbxFacturatietype", "Produkt / Weging").click("btOk"); });
    screen.click("btnLevering");
    const FormDriver note = opened("levbon");
    ASSERT_TRUE(note.isOpen());
    user.answers = {Answer::Yes, Answer::No};
    note.press(keys::actions).pickFromMenu("Aanmaken factuur");
    opened("factuur").close();

    // An invoice by hand for LEIEMEERS, and one of the automatic run for GROENHOF.
    onDialog("tmqweegfacturatie_factuur", [](const FormDriver& dialog) { dialog.click("btOk"); });
    selectOnScreen("2").click("btnFactuur");
    opened("factuur").close();
    const FormDriver run = open("factuur_facturatie_wegingen");
    run.enter("txtVanDatum", "01/12/26")
        .enter("txtTotDatum", "31/12/26")
        .enter("keyKlant", "3")
        .click("chkDirectPrint");
    onDialog("factuur_facturatie_wegingen_print_globaal", [](const FormDriver& list) { list.click("btCancel"); });
    run.click("btOk");

    std::vector<ReportDocument> printed = print("F", "1", "3");
    ASSERT_EQ(printed.size(), 3u);
    const std::string byHand = printedText(printed[1]);
    EXPECT_THAT(byHand, testing::HasSubstr("| 12,35 | TON | 9,50 | 3 | 117,33\nTransport | 78,00")) << byHand;

    // LEIEMEERS's invoice posted, and printed again from the history.
    open("updboek").enter("keyVanFactuur", "2").click("btOk");
    ASSERT_EQ(user.messages.back(), "Overgeboekt: F00000002");
    open("prtherfk", {"F", "00000002"}).click("btOk");
    printed.push_back(desk.prints.back().pages);
    EXPECT_THAT(printedText(printed.back()), testing::HasSubstr("Kopie op aanvraag van de klant"));

    for (const ReportDocument& document : printed)
        expectLinesAddUp(document);
}

} // namespace
} // namespace quendral
