/*
 * One dialog class serves both the general weighing lists and the Qerna twin, with m_isQerna
 * deciding which lists and options exist. The options are members that the plan, the query and the
 * report read. On printing, rows() asks for a plan for the chosen list, builds the query from it,
 * gathers the weighings into sqlWeeg and writes the ticket files if asked. afterPrint() then uses
 * that same table to mark the weighings as exported, and lets go of it.
 */
#include "lib/appl/appl.h"
#include "lib/interaction/prompts.h"
#include "lib/settings/sysvar.h"
#include "printing/print_forms.h"
#include "schema/klpx.h"
#include "schema/prttkt.h"
#include "schema/weeg.h"
#include "weighing/form_names.h"
#include "weighing/lists/list_plans.h"
#include "weighing/lists/register_lists.h"
#include "weighing/lists/selection_text.h"
#include "weighing/lists/weighing_list_dialog.h"
#include "weighing/lists/weighing_rows.h"
#include "weighing/rules/records/refresh.h"

namespace quendral {
namespace {

using namespace WeighingList;

// The constants used as numbers here are the ones that onLists() and the plan functions receive,
// so a list is recognised by its number and not by its place or caption. Most entries depend on a
// setting in sysvar; the three registers belong to the twin, and the last three lists are kept
// from it.
std::vector<ListKind> listKinds(bool isQerna)
{
    const auto kind = [](int number, const QString& caption, bool offered) {
        return ListKind{.caption = caption, .number = number, .offered = offered};
    };
    return {
        kind(Plain, "Weeglijst", true),
        kind(EntryRegister, "Aanvoerregister Qerna", isQerna),
        kind(ExitRegister, "Afvoerregister Qerna", isQerna),
        kind(RefusalRegister, "Weigeringsregister Qerna", isQerna),
        kind(BySoil, "Weeglijst per grond", sysvar.lstproject),
        kind(Daily, "Daglijst Ovam", sysvar.lstovam),
        kind(ByPartyProduct, isQerna ? "Weeglijst per klant & produkt" : "Weeglijst per klant/leverancier & produkt",
             sysvar.wglsklpr),
        kind(ByProduct, "Weeglijst per produkt", sysvar.wglspr),
        kind(ByDepartment, "Weeglijst per afdeling & produkt", sysvar.lstmarvik),
        kind(Prices, "Weeglijst met prijzen per klant & werf", sysvar.weeglijst_prijzen),
        kind(ByPartyProductSite, "Weeglijst per leverancier of klant, produkt & werf", sysvar.wglsklprwf),
        kind(ByOrder, "Weeglijst per order", sysvar.lstorder),
        kind(WasteRegister, "Afvalstofregister", sysvar.lstafval),
        kind(CustomerTotals, "Weeglijst totaal gewicht & bedrag per klant", sysvar.lsttotkl),
        kind(ProductTotals, "Weeglijst totaal gewicht & bedrag per produkt", sysvar.lsttotpr),
        kind(Wallonia, "Weeglijst regio Wallonië", sysvar.lstrw),
        kind(ByCustomerSiteProduct, "Weeglijst per klant, werf, produkt", sysvar.wglsklwfpr),
        kind(ByProductCustomerSite, "Weeglijst per produkt, klant, werf",
             !isQerna && sysvar.weeglijst_produkt_klant_werf),
        kind(ByFirm, "Weeglijst per firma", !isQerna && sysvar.weeglijst_firma),
        kind(ByPlate, "Weeglijst per nummerplaat", !isQerna && sysvar.weeglijst_nummerplaat),
    };
}

/// Prints a selection of weighings as one of twenty lists. The Qerna consultation's twin has fewer options.
class WeighingLists final : public WeighingListDialog, WeighingListOptions {
public:
    explicit WeighingLists(bool isQerna) : m_isQerna(isQerna)
    {
        lists = listKinds(isQerna);
        choicesName = "PRTWEEGQERNA";
        windowing.preferredSize = {900, isQerna ? 520 : 620};
    }

private:
    const bool m_isQerna;
    // Ticket files are a side product of the list: rows() writes them from the same rows that are
    // printed.
    bool m_writesTickets = false;
    QString m_ticketFolder;
    QString export_printer_settings = sysvar.newinstprtstd;
    // Filled by rows() and kept until afterPrint(), so that exactly the listed weighings are
    // marked, not the result of a new query.
    std::optional<MemoryTable> sqlWeeg;

    bool initvar() override
    {
        // These two flags live in appl and not in the dialog, so they are set at each start;
        // otherwise a value from elsewhere would show up in the check boxes bound to them.
        appl.buffer1 = true;  // detail lines
        appl.buffer2 = false; // product information
        return WeighingListDialog::initvar();
    }

    Layout selectie() override { return Column{sharedOptions(), furtherOptions(), ticketOptions()}; }

    /// Reports read it by its name, also where this dialog does not offer it.
    tmqcheckbox& option(const QString& caption, const QString& name, const Binding& value, const QList<int>& numbers)
    {
        // Publishing doesn't depend on the visibility below: a report can read the name even if
        // the box is hidden for the chosen list.
        publish(name, value);
        return check(caption, value).named(name).visibleWhen(onLists(numbers));
    }

    Layout sharedOptions()
    {
        const QList<int> grouped{BySoil, ByPartyProduct, ByProduct, ByPartyProductSite, ByCustomerSiteProduct};
        // The twin offers m³ on two lists, the general dialog on four.
        QList<int> inM3{ByPartyProduct, ByProduct};
        if (!m_isQerna)
            inM3 += {ByPartyProductSite, ByCustomerSiteProduct};
        return Column{
            option("Correctie weeggegevens (Omschrijvingen)", "Correct", Correct, grouped + QList{Plain}),
            option("Adruk detail wegingen", "buffer1", appl.buffer1, grouped),
            option("", "m3", m3, inM3).captionFrom([this] {
                return lijst == ByPartyProductSite ? "Afdrukken in m³" : "Afdrukken van lijst in m3";
            }),
            option("Afdrukken producktinfo", "buffer2", appl.buffer2, {ByPartyProduct}),
            option("Status op 'geëxporteerd' zetten na het afdrukken", "setExport", setExport, {ByPartyProduct}),
            option("afdrukken werfgegevens", "afdwerf", afdwerf, {ByProduct}),
            option("Afdrukken per klant", "klant", klant, {ByPartyProductSite}),
            option("Afdruk weegnummer", "sel_printweegnr", sel_printweegnr, {WasteRegister}),
            options("", typerw, {"Afdruk lijst 'Aanvoer\"", "Afdruk lijst \"Afvoer\""})
                .named("typerw")
                .visibleWhen(onLists({Wallonia})),
        };
    }

    Layout furtherOptions()
    {
        // This choice isn't made through option(), so it is published by hand. The onlyIf() at the
        // end removes the column from the twin's layout, but by then the names have been published
        // there too.
        publish("sel_klantleverancier", sel_klantleverancier);
        return Column{
            option("Groeperen per produktinfo", "sel_weeg_lijst_grond_produkt_prodinfo",
                   sel_weeg_lijst_grond_produkt_prodinfo, {BySoil}),
            option("Interne klanten niet afdrukken", "sel_klant_niet_afdrukken", sel_klant_niet_afdrukken,
                   {ByPartyProduct, ByPartyProductSite, ByCustomerSiteProduct}),
            option("$_term.geen_detail", "sel_geendetail", sel_geendetail, {Prices}),
            option("Afdrukken facturatie gegevens", "sel_facturatie_gegevens", sel_facturatie_gegevens,
                   {ByCustomerSiteProduct}),
            choice("$_term.per", sel_klantleverancier, {{"K", "Klant"}, {"L", "Leverancier"}})
                .named("sel_klantleverancier")
                .visibleWhen(onLists({ByPartyProduct})),
        }
            .onlyIf(!m_isQerna);
    }

    Layout ticketOptions()
    {
        // The print setting can be chosen only if sysvar.newinstprt is on; without it,
        // export_printer_settings keeps its initial value from sysvar.newinstprtstd.
        const Column target{
            Across{field("Map", m_ticketFolder).named("txtExportFolder").readOnly().stretch(),
                   button("..", [this] { chooseTicketFolder(); })
                       .named("btnExportFolder")
                       .toolTip("Selecteer een directory")},
            choice("Afdrukinstellingen", export_printer_settings, rowsOf(&Prttkt::pt_code, &Prttkt::pt_naam))
                .named("export_printer_settings")
                .onlyIf(sysvar.newinstprt),
        };
        // Folder and print setting can be used only while the check box is on. The twin has no
        // such group, so m_writesTickets stays false there.
        return Group{"Weegbonnen", check("Export wegingen naar pdf", m_writesTickets).named("chkExportPdf"),
                     Layout(target).enabledWhen([this] { return m_writesTickets; })}
            .onlyIf(!m_isQerna);
    }

    void chooseTicketFolder()
    {
        // An empty result leaves the earlier folder in place.
        if (const QString chosen = chooseFolder(m_ticketFolder); !chosen.isEmpty())
            m_ticketFolder = chosen;
    }

    void Command1() override
    {
        // With the correction option on, WeegProd() runs first and the list goes ahead only if it
        // returns true. Without the option it isn't called at all.
        if (!Correct || WeegProd())
            WeighingListDialog::Command1();
    }

    /// In the twin, `m3` only chooses another report.
    NetQuantity quantity() const
    {
        // Billing data takes precedence over m3: the quantity is then decided per weighing, so
        // kilograms and cubic metres can occur in one list.
        if (sel_facturatie_gegevens)
            return NetQuantity::AsWeighed;
        return m3 && !m_isQerna ? NetQuantity::CubicMetres : NetQuantity::Kilograms;
    }

    // Puts the query together in an order that matters. addParty() copies names that
    // listedWeighings() joins, and addPresentPrices() computes a total from prijs_transport, which
    // addBilledAmounts() adds.
    Query weighings(const ListPlan& plan) const
    {
        Query listed = listedWeighings(Filter, quantity()).where(plan.only).orderBy(plan.order);
        addParty(listed, isPerCustomer());
        addBilledAmounts(listed);
        if (sel_facturatie_gegevens)
            addPresentPrices(listed);
        // Only a list wholly in m³ drops the weighings that weren't measured in m³. With AsWeighed
        // they stay, with their weight in kilograms.
        if (quantity() == NetQuantity::CubicMetres)
            listed.where(col(&Weeg::wg_wgm3) == true);
        // kl_geen_afdruk can be tested here because listedWeighings() joins it for every list,
        // whatever the filter reads.
        if (sel_klant_niet_afdrukken)
            listed.where(col(&Klpx::kl_geen_afdruk) == false);
        return listed;
    }

    ReportData rows() override
    {
        // Both plan functions take the same arguments, with this dialog itself as the set of
        // options. The plan then replaces the default report that the base class had set.
        const ListPlan plan = (m_isQerna ? planQernaList : planList)(lijst, *this, chosenOrder());
        rapport = plan.rapport;
        report_orientation = plan.landscape;
        // Noted in passing: to search a long list for it afterwards would hold up the lanes.
        bool hasLots = false;
        // Returns true for every row, so it removes none. It captures a local by reference, which
        // holds because the rows are gathered within this method.
        const auto noteLot = [&hasLots](const Record& wg) {
            hasLots = hasLots || !wg.get("wg_grond_lot").isEmpty();
            return true;
        };
        // From here on hasLots and the noted days are known, so the period and the report data
        // have to come after this line.
        sqlWeeg = gatherWeighings(weighings(plan).where(noteLot));

        const QString period = listedPeriod();
        // A plan without a title gives an empty titel, not a lone " : " with the period; the
        // period still appears in titel_filter.
        titel = plan.title.isEmpty() ? QString() : KiesTaal(plan.title) + " : " + period;
        titel_filter = SelectionText()
                           .value("Periode", period)
                           .option("Enkel wegingen in m3", quantity() == NetQuantity::CubicMetres)
                           .option("Zonder interne klanten", sel_klant_niet_afdrukken);
        // Happens before the list itself is printed, so the files don't depend on the outcome of
        // that print.
        if (m_writesTickets)
            writeTicketFiles(*sqlWeeg, export_printer_settings, m_ticketFolder);
        return ReportData(*sqlWeeg).set("hasLots", hasLots);
    }

    void afterPrint(const PrintResult& printed) override
    {
        // Weighings are marked only if the print succeeded; otherwise they keep their status and
        // can be listed for export again.
        if (setExport && printed)
            markExported(*sqlWeeg);
        // The table is released after a failed print too; the next rows() fills it anew.
        sqlWeeg.reset();
        WeighingListDialog::afterPrint(printed);
    }
};

} // namespace

void registerWeighingLists()
{
    // Both forms use the same class and differ in the flag. ".T." is the filter that accepts
    // everything, and initvar() treats it as no selection, so the period shown comes from the
    // listed days.
    registerForm(forms::weeg_lijsten_wegingen_print, [] { return std::make_unique<WeighingLists>(false); }, {".T."});
    registerForm(forms::prtweeglsqerna, [] { return std::make_unique<WeighingLists>(true); }, {".T."});
}

} // namespace quendral
