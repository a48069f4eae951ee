/*
 * Checks how a customer's weighings, rented containers and fixed lines become an invoice or a
 * delivery note, and what stays in the database when that is refused. The fixture stores one
 * customer with its work and a `selection` over December 2026; tests adjust the rows, call the
 * rules and read back what was written. The dialog that confirms a document is a callback, so a
 * test can edit the choice, cancel it, or change the database between selecting and writing.
 * Expected amounts derive from the fixture's quantities and prices, so a change there shifts
 * totals in several tests.
 */
#include "invoicing/rules/invoice_creation.h"
#include "invoicing/rules/marks.h"
#include "invoicing/rules/printed_invoice.h"
#include "lib/appl/appl.h"
#include "lib/numbering/counters.h"
#include "lib/settings/sysvar.h"
#include "platform/db/lock.h"
#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_rlpx.h"
#include "schema/klant_containers.h"
#include "schema/klant_factuur_lijnen.h"
#include "schema/klpx.h"
#include "schema/weeg.h"
#include "support/db/rows.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

// GoogleTest builds a new object for each test, so the constructor's rows are added again before a
// test body runs, and `selection`, `presets` and `locks` start anew.
struct InvoiceCreationTest : DossierTest {
    InvoiceCreationTest()
    {
        // With the time fixed, tests can compare stored stamps with `now()` exactly. The day
        // differs on purpose from the 31 December that several tests pass as document date: the
        // description carries 28/12/26, the header date does not.
        clock.setNow(DateTime(Date(2026, 12, 28), 10, 0));
        // The layout W, VAT code 3 and discount K5 come back as the preset that the dialog
        // receives; 30D is copied to the document header.
        addRow("klpx", {{"kl_cod", "000001"},
                        {"kl_nam", "JANSSENS"},
                        {"kl_t", "N"},
                        {"kl_facturatietype", "W"},
                        {"kl_wgbtw", "3"},
                        {"kl_bvw", "30D"},
                        {"kl_korting", "K5"}});
        // The 5 is the discount on the goods lines; the 2 ends up in the header as the cash
        // discount.
        addRow("klant_korting", {{"kk_code", "K5"}, {"kk_korting", 5}, {"kk_korting_kontant", 2}});
        addRow("prafvoer", {{"av_code", "ZAND"}, {"av_oms", "Zand"}, {"av_eh", "TON"}, {"av_imp", "700100"}});
        addRow("transp", {{"tr_cod", "EIGEN"}, {"tr_eigen_vervoer", true}});
        addRow("herkomst", {{"hk_code", "H1"}, {"hk_werf", "OUDE KAAI"}});
        // Net weights are in kilograms and the price is per tonne. 12,345 kg is rounded to 12.35 t
        // and gives 247.00 at 20; 8,000 kg gives 160.00.
        addWeighing("1", "000010", 12'345);
        addWeighing("2", "000011", 8'000);
        // Two containers at 15 bring 30 to the invoice, without the 5 % discount of the goods.
        addRow("klant_containers", {{"kc_klant", "000001"},
                                    {"kc_code", "C10"},
                                    {"kc_omschrijving", "Container 10 m3"},
                                    {"kc_aantal", 2},
                                    {"kc_huur", 15}});
        // One piece at 25, also without discount. Its creation date is the first day of the
        // period, so it falls inside the selection.
        addRow("klant_factuur_lijnen", {{"kf_klant", "000001"},
                                        {"kf_prod", "ADMIN"},
                                        {"kf_omschrijving", "Dossierkost"},
                                        {"kf_aantal", 1},
                                        {"kf_prijs", 25},
                                        {"kf_aangemaakt_datum", Date(2026, 12, 1)}});
        // Tests that need other bounds overwrite these before they select.
        selection.filter.periodeVan = Date(2026, 12, 1);
        selection.filter.periodeTot = Date(2026, 12, 31);
    }

    // Stores a weighing of sand for customer 000001. `code` is the key that tests look it up by,
    // while `nr` is the number that messages and lists show: code 2 is number 000011.
    Weeg addWeighing(const QString& code, const QString& nr, Decimal net, Fields more = {})
    {
        Weeg wg = recordOf<Weeg>({{"wg_code", code},
                                  {"wg_nr", nr},
                                  {"wg_status", "V"},
                                  {"wg_soort", 2},
                                  {"wg_klt", "000001"},
                                  {"wg_prod", "ZAND"},
                                  {"wg_eh", "TON"},
                                  {"wg_prijs", 20},
                                  {"wg_netto", net},
                                  {"wg_netres", net},
                                  {"wg_wg1adat", Date(2026, 12, 3)},
                                  {"wg_wg2adat", Date(2026, 12, 3)}});
        // The extra fields are set last so that they win over the defaults, as when a price of
        // 7.25 replaces the 20 above.
        for (const auto& [name, value] : more)
            wg.set(name, value);
        insert(wg);
        return wg;
    }

    /// Plays the dialog: keeps the presets, after `edit`.
    ConfirmDocument dialog(std::function<void(DocumentChoice&)> edit = {})
    {
        // `edit` is captured by value because the callback outlives this call; `this` is captured
        // so that `presets` can be inspected after the invoice is made.
        return [this, edit](const DocumentChoice& preset) -> std::optional<DocumentChoice> {
            presets << preset;
            DocumentChoice choice = preset;
            // Without an argument `edit` is an empty function, and calling that would throw. Tests
            // also use `edit` without touching the choice, to run something while the dialog is
            // open.
            if (edit)
                edit(choice);
            return choice;
        };
    }

    // Writes each line of an invoice as one text, so that a whole document is compared at once and
    // a failure shows the differing line. The fields are number, description, quantity, price,
    // discount, transport, VAT code, ledger account and kind of product.
    static QStringList linesOf(const QString& number)
    {
        QStringList lines;
        // The prefix holds the document kind and number, which keeps the lines of other documents
        // out.
        for (const F_dfpx& line : Cursor(F_dfpx::code).prefix({"F", number})) {
            // The first call fills eight places with strings; Qt's overload for several arguments
            // takes strings only, so the numeric kind fills %9 in a call of its own.
            lines << QString("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                         .arg(line.df_det, line.df_oms, line.df_aant.toString(2), line.df_vkp.toString(2),
                              line.df_kort.toString(2), line.df_transport.toString(2), line.df_btw, line.df_imp)
                         .arg(line.df_produkttype);
        }
        return lines;
    }

    // The counterpart of `linesOf` for delivery notes, with the same columns except the first:
    // that is the line's full key, which starts with the note's number.
    static QStringList noteLinesOf(const QString& number)
    {
        QStringList lines;
        for (const F_dlpx& line : Cursor(F_dlpx::code).prefix({number})) {
            lines << QString("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                         .arg(line.dl_key, line.dl_oms, line.dl_aant.toString(2), line.dl_vkp.toString(2),
                              line.dl_kort.toString(2), line.dl_transport.toString(2), line.dl_btw, line.dl_imp)
                         .arg(line.dl_produkttype);
        }
        return lines;
    }

    InvoicingSelection selection;
    // Filled by `dialog` with the choice as it was offered, before any edit.
    QList<DocumentChoice> presets;
    std::vector<Lock> locks; ///< held by another workstation
};

// The total announced beforehand must come from the same grouping as the printed invoice. Rounding
// per weighing would give 268.84 where the grouped line gives 268.83.
TEST_F(InvoiceCreationTest, TheBilledTotalIsWhatTheInvoicePrintsAndWritesNothing)
{
    // Two loads at 7.25 are 141.38 and 127.46 alone, and 268.83 on the one line that the layout gives them.
    addWeighing("3", "000012", 19'500, {{"wg_prijs", 7.25_d}});
    addWeighing("4", "000013", 17'580, {{"wg_prijs", 7.25_d}});
    // The lists have to be loaded first, since `billedTotal` works on them and not on a customer
    // code.
    selection.select_klant_data("000001", {});
    const Decimal billed = billedTotal(selection.lists, documentPreset("000001"));
    EXPECT_TRUE(Cursor<F_dfpx>().isEmpty());
    EXPECT_EQ(Cursor<Klant_containers>().all().at(0).kc_facturatie, DateTime()) << "no container stamped";

    // The unedited dialog confirms the same preset that the total was computed with; another
    // layout or discount could change the outcome.
    const QString number = facturatie_klant(selection, "000001", {}, Date(2026, 12, 31), dialog());
    ASSERT_FALSE(number.isEmpty());
    const PrintedInvoice printed =
        printedInvoice(documentSource(*find(F_hfpx::code, "F", number)), printRulesFor({}, "N"));
    Decimal lines;
    for (const PrintRow& row : printed.rows)
        lines += row.totprijs;
    EXPECT_EQ(billed, lines);
    // 386.65 for the sand at 20, 255.39 for the sand at 7.25, 30 and 25 make 697.04. The discount
    // is taken per line and rounded there.
    EXPECT_EQ(billed, (20.35_d * 20 * 0.95_d).rounded(2) + (37.08_d * 7.25_d * 0.95_d).rounded(2) + 30 + 25)
        << "the sand less 5 %, the containers and the fixed line";
}

// Shares must add up to the cent. Weighings 3 and 4 get 134.31 and 121.08, together the 255.39 of
// their common line.
TEST_F(InvoiceCreationTest, EachRowHasItsShareOfWhatTheInvoiceBills)
{
    // Sand at 20.00 less 5 %: 12.35 t on a line of its own, and 8 t with a surcharge on another; at 7.25 two loads on
    // one line of 268.83, 255.39 after the discount.
    addRow("weeg_toeslag",
           {{"wt_code", "NAT"}, {"wt_omschrijving", "Natte grond"}, {"wt_bedrag", 2}, {"wt_eenheid", "TON"}});
    // The surcharge is 2 per tonne, so the 8 t of this weighing cost 16. The code also moves it to
    // a line apart from weighing 1, although their price is the same.
    Weeg wet = *find(Weeg::code, "2");
    wet.wg_info_code1 = "NAT";
    update(wet);
    addWeighing("3", "000012", 19'500, {{"wg_prijs", 7.25_d}});
    addWeighing("4", "000013", 17'580, {{"wg_prijs", 7.25_d}});
    // High enough that the minimum charge applies both with and without the surcharge.
    sysvar.factmin = 1000;
    struct Case {
        bool billsInfoSurcharge;
        Decimal surcharge; ///< of weighing 2
        Decimal minimum;   ///< tops 247 + 160 + 268.83 + 25 + 30 and the surcharge up to 1000, before the discount
    };
    // Without the surcharge the amounts before discount come to 730.83, which leaves 269.17 to
    // reach 1000; with it they come to 746.83, which leaves 253.17. The billed total is 966.21
    // both times, because the surcharge gets no discount and the top-up shrinks by the same 16.
    for (const Case& c : {Case{false, 0, 269.17_d}, Case{true, 16, 253.17_d}}) {
        SCOPED_TRACE(c.billsInfoSurcharge);
        sysvar.weeg_scherm_infobestand1_toeslag = c.billsInfoSurcharge;
        selection.select_klant_data("000001", {});
        const BilledRows billed = billedRows(selection.lists, documentPreset("000001"));
        EXPECT_EQ(billed.weighings,
                  (std::map<QString, Decimal>{{"1", 234.65_d}, {"2", 152}, {"3", 134.31_d}, {"4", 121.08_d}}));
        // Weighings without a surcharge are present with 0 rather than absent from the map.
        EXPECT_EQ(billed.surcharges, (std::map<QString, Decimal>{{"1", 0}, {"2", c.surcharge}, {"3", 0}, {"4", 0}}));
        EXPECT_EQ(billed.minimumCharge, c.minimum);
        // Adds up the five parts: minimum charge, weighings, surcharges, containers and fixed
        // lines. A part that is billed but assigned to no row would make this sum fall short of
        // the total.
        Decimal rows = billed.minimumCharge;
        for (const auto* amounts : {&billed.weighings, &billed.surcharges})
            for (const auto& [code, amount] : *amounts)
                rows += amount;
        for (const auto* amounts : {&billed.containers, &billed.fixedLines})
            for (const auto& [record, amount] : *amounts)
                rows += amount;
        EXPECT_EQ(rows, billed.total);
        EXPECT_EQ(billed.total, billedTotal(selection.lists, documentPreset("000001")));
    }

    // The surcharge setting is still on from the last case of the loop, so the promise and the
    // invoice are both made with it.
    const Decimal promised = billedTotal(selection.lists, documentPreset("000001"));
    const QString number = facturatie_klant(selection, "000001", {}, Date(2026, 12, 31), dialog());
    const PrintedInvoice printed =
        printedInvoice(documentSource(*find(F_hfpx::code, "F", number)), printRulesFor({}, "N"));
    Decimal lines;
    for (const PrintRow& row : printed.rows)
        lines += row.totprijs;
    EXPECT_EQ(lines, promised);
}

// Follows a plain invoice through everything it touches: the preset, the header, the lines, the
// marks on the weighings, the customer's stamp, the containers and the fixed lines.
TEST_F(InvoiceCreationTest, AnInvoiceTakesTheWeighingsContainersAndFixedLinesOfTheRow)
{
    const QString number = facturatie_klant(selection, "000001", {}, Date(2026, 12, 31), dialog());
    // The counter starts at nothing, so the first number is 1, padded to eight digits.
    ASSERT_EQ(number, "00000001");
    EXPECT_EQ(std::tie(presets[0].facturatietype, presets[0].btw, presets[0].korting), std::tuple("W", "3", "K5"));

    const F_hfpx header = *find(F_hfpx::code, "F", number);
    // The date is the one passed in, while the description uses today's. The journal stays empty
    // because no firm is selected.
    EXPECT_EQ(
        std::tie(header.hf_klt, header.hf_naam, header.hf_bvw, header.hf_dat, header.hf_stbtw, header.hf_kkon,
                 header.hf_oms, header.hf_dagboek),
        std::tuple("000001", "JANSSENS", "30D", Date(2026, 12, 31), "3", 2, "AUTOMATISCHE FACTURATIE 28/12/26", ""));
    // 12,345 kg and 8,000 kg are 12.35 and 8.00 tonnes: 20.35 tonnes invoiced.
    EXPECT_EQ(linesOf(number), (QStringList{
                                   "000020|[AFVOER]|0.00|0.00|0.00|0.00|3||0",
                                   "000040|Zand|20.35|20.00|5.00|0.00|3|700100|2",
                                   "000060||0.00|0.00|0.00|0.00|3||2",
                                   "000080|Dossierkost|1.00|25.00|0.00|0.00|3||3",
                                   "000100||0.00|0.00|0.00|0.00|3||3",
                                   "000120|Huur Container 10 m3|2.00|15.00|0.00|0.00|3||0",
                               }));
    // Invoicing sets the transfer mark and leaves `wg_gefact` alone; that second mark is the one
    // `markWeighings` sets with `Invoiced`.
    EXPECT_TRUE(find(Weeg::code, "1")->wg_transfer);
    EXPECT_FALSE(find(Weeg::code, "1")->wg_gefact);
    EXPECT_EQ(find(Klpx::code, "000001")->kl_facturatie_laatste, now());
    EXPECT_TRUE(Cursor<Klant_factuur_lijnen>().isEmpty()) << "a one-off line goes once invoiced";
    // The check on a first row keeps a missing container from being dereferenced: the empty stamp
    // then differs from `now()` and the test fails normally.
    EXPECT_EQ(Cursor<Klant_containers>().first() ? find(Klant_containers::klant, "000001")->kc_facturatie : DateTime(),
              now());
    // Both weighings now carry the transfer mark, so the renewed selection no longer lists them.
    EXPECT_EQ(selection.lists.totals().weighings, 0) << "the row was selected again";
}

// No number may be lost to a cancelled dialog, as that would leave a gap in the series.
TEST_F(InvoiceCreationTest, ACancelledDialogWritesNothingAndDrawsNoNumber)
{
    // Empties the list before cancelling, to show that a cancel does not load it again.
    const ConfirmDocument cancel = [&](const DocumentChoice&) -> std::optional<DocumentChoice> {
        removeAll(Cursor(selection.lists.weighings.table()));
        return std::nullopt;
    };
    EXPECT_EQ(facturatie_klant(selection, "000001", {}, today(), cancel), "");
    EXPECT_EQ(lastNumber("FAK"), 0);
    EXPECT_TRUE(Cursor<F_hfpx>().isEmpty());
    EXPECT_FALSE(find(Weeg::code, "1")->wg_transfer);
    EXPECT_EQ(selection.lists.totals().weighings, 0) << "what the dialog took out stays out until selected again";
}

// One weighing that cannot be taken stops the document as a whole: weighing 1 is free in both
// cases and still must stay unmarked.
TEST_F(InvoiceCreationTest, AWeighingTakenMeanwhileRefusesTheWholeInvoice)
{
    // The lock is moved into `locks` because it has to outlive the callback; a local one would be
    // released before the invoice is written.
    const auto lockedElsewhere = [&](DocumentChoice&) { locks.push_back(Lock(*find(Weeg::code, "2"))); };
    // The change is made after the selection was loaded, so the invoice has to read the weighing
    // again to notice it.
    const auto markedElsewhere = [&](DocumentChoice&) {
        Weeg wg = *find(Weeg::code, "2");
        wg.wg_transfer = true;
        update(wg);
    };
    // The marked case has to come last: its mark stays in the database and would keep weighing 2
    // out of a later selection, whereas the lock is gone after `locks.clear()`.
    for (const auto& [meanwhile, message] : std::vector<std::pair<std::function<void(DocumentChoice&)>, QString>>{
             {lockedElsewhere, "Weging 000011 is in gebruik op een andere werkpost"},
             {markedElsewhere, "Weging 000011 werd intussen gefactureerd"}}) {
        // Drops the message of the previous case, as the next check expects exactly one.
        user.forget();
        EXPECT_EQ(facturatie_klant(selection, "000001", {}, today(), dialog(meanwhile)), "");
        EXPECT_EQ(user.messages, QStringList{message});
        EXPECT_TRUE(Cursor<F_hfpx>().isEmpty());
        EXPECT_TRUE(Cursor<F_dfpx>().isEmpty());
        EXPECT_FALSE(find(Weeg::code, "1")->wg_transfer);
        EXPECT_FALSE(Cursor<Klant_factuur_lijnen>().isEmpty());
        EXPECT_EQ(find(Klpx::code, "000001")->kl_facturatie_laatste, DateTime());
        EXPECT_EQ(lastNumber("FAK"), 0) << "the number is drawn inside the invoice's transaction";
        locks.clear();
    }
}

// When marked weighings are listed too, a mark alone is no sign of a conflict. What counts is that
// weighing 2 was unmarked when selected and marked by the time of writing.
TEST_F(InvoiceCreationTest, AMarkSetMeanwhileRefusesTheInvoiceAlsoWhereTheListShowsMarkedWeighings)
{
    selection.filter.zonderGeexporteerd = false;
    const auto exportedElsewhere = [&](DocumentChoice&) {
        Weeg wg = *find(Weeg::code, "2");
        wg.wg_transfer = true;
        update(wg);
    };
    EXPECT_EQ(facturatie_klant(selection, "000001", {}, today(), dialog(exportedElsewhere)), "");
    EXPECT_EQ(user.messages, QStringList{"Weging 000011 werd intussen gefactureerd"});
    EXPECT_TRUE(Cursor<F_hfpx>().isEmpty());
    EXPECT_FALSE(find(Weeg::code, "1")->wg_transfer);
}

// Here the failure is an exception instead of a message to the user, and it too must leave neither
// a header nor a mark.
TEST_F(InvoiceCreationTest, ANumberThatNoLongerFitsRefusesTheInvoice)
{
    // The last number of eight digits is used up, so the next one would need nine.
    RegisterKey("FAK", 99'999'999);
    EXPECT_THROW(facturatie_klant(selection, "000001", {}, today(), dialog()), Error);
    EXPECT_TRUE(Cursor<F_hfpx>().isEmpty());
    EXPECT_FALSE(find(Weeg::code, "1")->wg_transfer);
}

// The customer's own language is N, so the French text can only come from the user's setting.
TEST_F(InvoiceCreationTest, AFrenchUsersInvoiceIsDescribedInFrench)
{
    appl.taal = "F";
    const QString number = facturatie_klant(selection, "000001", {}, Date(2026, 12, 31), dialog());
    // Put back before the checks, because a failing ASSERT returns at once and would skip it.
    appl.taal = "N";
    ASSERT_FALSE(number.isEmpty());
    EXPECT_EQ(find(F_hfpx::code, "F", number)->hf_oms, "FACTURATION AUTOMATIQUE 28/12/26");
}

// Firm 2 numbers its invoices with counter FK2, and that same code becomes the journal in the
// header.
TEST_F(InvoiceCreationTest, AFirmsCounterNumbersTheInvoiceAndNamesItsJournal)
{
    addRow("firma", {{"fi_code", "000002"}, {"fi_naam", "Tweede"}, {"fi_factuur_code", "FK2"}});
    appl.tFirma = {Firm{.name = "Eerste", .number = 1}, Firm{.name = "Tweede", .number = 2, .factuur_code = "FK2"}};
    // The counter holds the last number given out, so 42 is next in line. That one is found in the
    // history and passed over, which gives 43.
    RegisterKey("FK2", 41);
    // The first firm's invoice 42 has been posted: its open header is deleted, and the history holds it.
    addRow("f_fhhpx", {{"fhh_doc", "F"}, {"fhh_nr", "00000042"}});
    F_hfpx posted;
    posted.hf_doc = "F";
    posted.hf_nr = "00000042";
    insert(posted);
    remove(posted);
    // The firm is set both in the filter and on the customer, so that the selection and the
    // customer belong together.
    selection.filter.firma = 2;
    Klpx customer = *find(Klpx::code, "000001");
    customer.kl_firma = 2;
    update(customer);
    EXPECT_EQ(facturatie_klant(selection, "000001", {}, today(), dialog()), "00000043");
    EXPECT_EQ(find(F_hfpx::code, "F", "00000043")->hf_dagboek, "FK2");
    EXPECT_EQ(find(F_hfpx::code, "F", "00000043")->hf_firma, 2);
}

// Layout D gives each weighing its own line under a product line without amounts. Weighing 1 has a
// destination and so gets a line for its site; weighing 2 has none and starts a new section.
TEST_F(InvoiceCreationTest, PerWeighingLayoutsWithSitesSurchargesAndTheMinimum)
{
    // Without these 55 the amount that the minimum is measured against consists of the weighings
    // and the surcharge alone.
    removeAll(Cursor<Klant_factuur_lijnen>());
    removeAll(Cursor<Klant_containers>());
    addRow("bestem", {{"bs_code", "B1"}, {"bs_werf", "DOK"}});
    addRow("weeg_toeslag",
           {{"wt_code", "NAT"}, {"wt_omschrijving", "Natte grond"}, {"wt_bedrag", 2}, {"wt_eenheid", "TON"}});
    Weeg first = *find(Weeg::code, "1");
    first.wg_bestem = "B1";
    first.wg_factinfo = "Werf Noord";
    update(first);
    Weeg second = *find(Weeg::code, "2");
    second.wg_info_code1 = "NAT";
    update(second);
    sysvar.weeg_scherm_infobestand1_toeslag = true;
    sysvar.factmin = 500;
    sysvar.factadmintekst = "Administratiekost";
    // The VAT code of the top-up line, which differs from the customer's code 3 on the other
    // lines.
    sysvar.stfactbtw = "1";

    // Clearing the discount code in the dialog overrules the customer's K5: the lines below have
    // 0.00 as discount.
    const QString number = facturatie_klant(selection, "000001", {}, today(), dialog([](DocumentChoice& choice) {
                                                choice.facturatietype = "D";
                                                choice.korting.clear();
                                            }));
    EXPECT_EQ(linesOf(number), (QStringList{
                                   "000020|[AFVOER]|0.00|0.00|0.00|0.00|3||0",
                                   "000040||0.00|0.00|0.00|0.00|3||0",
                                   "000060|Werf Dok|0.00|0.00|0.00|0.00|3||0",
                                   "000080|Zand|0.00|0.00|0.00|0.00|3|700100|2",
                                   "000100|03/12/26 : Weging 10 -  - Werf Noord|12.35|20.00|0.00|0.00|3|700100|0",
                                   "000120|[AFVOER]|0.00|0.00|0.00|0.00|3||0",
                                   "000140|Zand|0.00|0.00|0.00|0.00|3|700100|2",
                                   "000160|03/12/26 : Weging 11 - |8.00|20.00|0.00|0.00|3|700100|0",
                                   "000180|Natte grond|1.00|16.00|0.00|0.00|3|700100|0",
                                   // 247 + 160 + 16 is short of 500 by 77, after a number left free
                                   "000220|Administratiekost|1.00|77.00|0.00|0.00|1||0",
                               }));
}

// Marking by hand is not all or nothing, unlike invoicing: the free weighing is marked and the
// held one reported. Codes go in, while weighing numbers come out for the message.
TEST_F(InvoiceCreationTest, MarkingByHandNamesTheWeighingsThatAreHeldElsewhere)
{
    const Lock held(*find(Weeg::code, "2"));
    const QStringList notMarked = markWeighings({"1", "2"}, WeighingMark::Invoiced);
    EXPECT_EQ(notMarked, QStringList{"000011"});
    EXPECT_TRUE(find(Weeg::code, "1")->wg_gefact);
    EXPECT_FALSE(find(Weeg::code, "2")->wg_gefact);
    EXPECT_FALSE(find(Weeg::code, "1")->wg_transfer);
    EXPECT_THAT(notMarkedText(notMarked).toStdString(), testing::HasSubstr("000011"));
}

// Own transport that has an origin gets a customer row of its own for that site; own transport
// without one joins the plain row.
TEST_F(InvoiceCreationTest, OwnTransportIsInvoicedPerOriginAndWithoutOneOnThePlainRow)
{
    addWeighing("3", "000012", 1'000, {{"wg_soort", 1}, {"wg_trsp", "EIGEN"}, {"wg_herkomst", "H1"}});
    addWeighing("4", "000013", 1'000, {{"wg_soort", 1}, {"wg_trsp", "EIGEN"}});
    selection.select_klanten();
    QStringList rows;
    for (const Row& row : Cursor(selection.lists.customers.table()))
        rows << row.get("kl_cod").text() + "/" + row.get("werf").text() + "/" + row.get("herkomst").text();
    EXPECT_EQ(rows, (QStringList{"000001//", "000001/H1/OUDE KAAI"}));

    // An empty site is a choice in itself, not the absence of a filter: it leaves out 000012,
    // which belongs to H1.
    const auto numbersOf = [&](const QString& site) {
        selection.select_wegingen("000001", {}, {}, site);
        QStringList numbers;
        for (const Row& row : Cursor(selection.lists.weighings.table()))
            numbers << row.get("wg_nr").text();
        return numbers;
    };
    EXPECT_EQ(numbersOf({}), (QStringList{"000010", "000011", "000013"}));
    EXPECT_EQ(numbersOf("H1"), QStringList{"000012"});
}

// The argument switches between soil projects and customers, and the weighings listed have to
// follow it.
TEST_F(InvoiceCreationTest, ANewSelectionLoadsThePageThatIsShown)
{
    // The descriptions sort the other way round than the codes, so that ordering by code would
    // load 000010 and fail the test.
    addRow("grond", {{"gr_code", "00000001"}, {"gr_oms", "B-PROJECT"}, {"gr_klt", "000001"}});
    addRow("grond", {{"gr_code", "00000002"}, {"gr_oms", "A-PROJECT"}});
    for (auto [code, lot] : {std::pair{"1", "00000001"}, {"2", "00000002"}}) {
        Weeg wg = *find(Weeg::code, code);
        wg.wg_grond = lot;
        update(wg);
    }
    const auto numbers = [&] {
        QStringList listed;
        for (const Row& row : Cursor(selection.lists.weighings.table()))
            listed << row.get("wg_nr").text();
        return listed;
    };
    EXPECT_TRUE(selection.select_klanten(true));
    EXPECT_EQ(numbers(), QStringList{"000011"}) << "the first soil project by its description";
    EXPECT_FALSE(selection.select_klanten(false));
    EXPECT_EQ(numbers(), (QStringList{"000010", "000011"}));
}

TEST_F(InvoiceCreationTest, ThePeriodBoundsContainersAndFixedLinesAsItDoesWeighings)
{
    addRow("klant_containers", {{"kc_klant", "000001"},
                                {"kc_code", "C20"},
                                {"kc_huur", 10},
                                {"kc_aantal", 1},
                                {"kc_afgehaald", Date(2026, 6, 30)}});
    addRow("klant_factuur_lijnen", {{"kf_klant", "000001"}, {"kf_prod", "KOST"}, {"kf_aantal", 1}, {"kf_prijs", 5}});
    // Reads one column of a list in its own order, so the expected values depend on that order
    // too.
    const auto listed = [&](const MemoryTable& list, const char* field) {
        QStringList codes;
        for (const Row& row : Cursor(list.table()))
            codes << row.get(field).text();
        return codes;
    };
    // Container C10 has no pick-up date and is listed in each case. ADMIN, created on 1 December,
    // drops out when there is no end, because a real date comes after an empty one.
    struct Case {
        Date van, tot;
        QStringList containers, fixedLines;
    };
    // A container picked up before the period is no longer rented; without a start it still is. A fixed line
    // without a date of creation comes before any end, and also when there is none.
    for (const Case& period : {Case{Date(2026, 12, 1), Date(2026, 12, 31), {"C10"}, {"ADMIN", "KOST"}},
                               Case{Date(), Date(2026, 12, 31), {"C10", "C20"}, {"ADMIN", "KOST"}},
                               Case{Date(), Date(), {"C10", "C20"}, {"KOST"}}}) {
        selection.filter.periodeVan = period.van;
        selection.filter.periodeTot = period.tot;
        selection.select_klant_data("000001", {});
        EXPECT_EQ(listed(selection.lists.containers, "kc_code"), period.containers)
            << period.van.toString().toStdString();
        EXPECT_EQ(listed(selection.lists.fixedLines, "kf_prod"), period.fixedLines)
            << period.tot.toString().toStdString();
    }
}

// The unit is part of what makes a group. Comparing amounts alone would fold the two weighings
// into one row with a count of 2.
TEST_F(InvoiceCreationTest, AGroupIsOfOneTransportUnit)
{
    // 10 t at 5.00 a tonne and one trip at 50.00 come to the same transport amount, but are not one group.
    Cursor<Weeg> all(Weeg::code);
    for (Weeg& wg : all.all()) {
        wg.wg_netto = 10'000;
        // Ten tonnes at 5 and one trip at 50 both cost 50.
        wg.wg_transport_eh = wg.wg_code == "1" ? "TON" : "VRA";
        wg.wg_prijs_transport = wg.wg_code == "1" ? 5 : 50;
        update(wg);
    }
    selection.select_klant_data("000001", {});
    const auto rows = select_wegingen_factuur(selection.lists.weighings, 2, "P", false);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(std::tie(rows[0].prijsTransport, rows[0].aantalWegingen), std::tuple(Decimal(50), 1));
    EXPECT_EQ(rows[1].prijsTransport, 50);
}

} // namespace
} // namespace quendral

namespace quendral {
namespace {

// The note shares the layout and marks of an invoice, but has its own tables and counter. It
// leaves the customer's last invoicing date untouched, yet does use up the one-off line.
TEST_F(InvoiceCreationTest, ADeliveryNoteHasTheLinesOfTheInvoiceUnderItsOwnCounter)
{
    // The firm has an invoice counter of its own, which would show up here if the note used it.
    appl.tFirma = {Firm{.name = "EERSTE", .number = 1, .factuur_code = "FK1"}};
    selection.filter.firma = 1;
    const QString number = levering_klant(selection, "000001", {}, Date(2026, 12, 31),
                                          dialog([](DocumentChoice& choice) { choice.klantReferentie = "BON 7"; }));
    ASSERT_EQ(number, "00000001");
    EXPECT_EQ(lastNumber("LVB"), 1);
    EXPECT_EQ(lastNumber("FK1"), 0) << "a note is numbered by LVB whatever the firm";

    const F_hlpx note = *find(F_hlpx::code, number);
    EXPECT_EQ(std::tie(note.hl_klt, note.hl_naam, note.hl_bvw, note.hl_dat, note.hl_stbtw, note.hl_kkon, note.hl_oms,
                       note.hl_ref, note.hl_omr),
              std::tuple("000001", "JANSSENS", "30D", Date(2026, 12, 31), "3", 2, "AUTOMATISCHE FACTURATIE 28/12/26",
                         "BON 7", 1));
    EXPECT_TRUE(note.hl_detail);
    // The lines of the invoice, without a section.
    EXPECT_EQ(noteLinesOf(number), (QStringList{
                                       "00000001      000020|[AFVOER]|0.00|0.00|0.00|0.00|3||0",
                                       "00000001      000040|Zand|20.35|20.00|5.00|0.00|3|700100|2",
                                       "00000001      000060||0.00|0.00|0.00|0.00|3||2",
                                       "00000001      000080|Dossierkost|1.00|25.00|0.00|0.00|3||3",
                                       "00000001      000100||0.00|0.00|0.00|0.00|3||3",
                                       "00000001      000120|Huur Container 10 m3|2.00|15.00|0.00|0.00|3||0",
                                   }));
    EXPECT_TRUE(Cursor<F_rlpx>().isEmpty());
    EXPECT_TRUE(Cursor<F_hfpx>().isEmpty());
    // The mark keeps the delivered weighings out of the next selection, just as after an invoice.
    EXPECT_TRUE(find(Weeg::code, "1")->wg_transfer);
    EXPECT_EQ(find(Klpx::code, "000001")->kl_facturatie_laatste, DateTime()) << "a note is no invoice";
    EXPECT_TRUE(Cursor<Klant_factuur_lijnen>().isEmpty());
    appl.tFirma.clear();
}

// Tries a cancel and then a weighing marked in between. The checks at the end cover both, since
// neither attempt may leave a trace.
TEST_F(InvoiceCreationTest, ADeliveryNoteIsOneTransactionToo)
{
    const ConfirmDocument cancel = [](const DocumentChoice&) -> std::optional<DocumentChoice> { return std::nullopt; };
    EXPECT_EQ(levering_klant(selection, "000001", {}, today(), cancel), "");
    const auto markedElsewhere = [&](DocumentChoice&) {
        Weeg wg = *find(Weeg::code, "2");
        wg.wg_transfer = true;
        update(wg);
    };
    EXPECT_EQ(levering_klant(selection, "000001", {}, today(), dialog(markedElsewhere)), "");
    EXPECT_EQ(user.messages, QStringList{"Weging 000011 werd intussen gefactureerd"});
    EXPECT_EQ(lastNumber("LVB"), 0);
    EXPECT_TRUE(Cursor<F_hlpx>().isEmpty());
    EXPECT_TRUE(Cursor<F_dlpx>().isEmpty());
    EXPECT_FALSE(find(Weeg::code, "1")->wg_transfer);
    EXPECT_FALSE(Cursor<Klant_factuur_lijnen>().isEmpty());
}

} // namespace
} // namespace quendral
