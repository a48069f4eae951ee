/*
 * Builds a page with a selection and a grid of weighings, and turns the selection into a filter
 * expression that both the list and the print use. page() has to run first, since it creates the
 * grid that the other methods fill; the grid starts empty. Selecting asks the shape for the
 * owner's clauses, adds the customer, period and kind, lists the result and keeps the total for
 * the label. Resetting and printing both go through that same selection, so the rows, the total
 * and the print rest on one filter.
 */
#include "editions/soil/soil_weighings.h"

#include "lib/settings/sysvar.h"
#include "lib/text/numbers.h"
#include "lib/translation/translation.h"
#include "masterdata/customers/customer_weighings.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/expr/expression.h"
#include "platform/expr/filter.h"
#include "schema/bestem.h"
#include "schema/codes/weighing.h"
#include "schema/herkomst.h"
#include "schema/klpx.h"
#include "schema/weeg.h"
#include "ui/forms.h"
#include "weighing/rules/dispatch.h"

namespace quendral {
namespace {

constexpr int nameWidth = 26;

Cursor<Weeg> noWeighings()
{
    // A condition that no record meets gives the grid a valid cursor without rows, both at the
    // start and when there is no owner.
    return Cursor(Weeg::code).where(Condition::never());
}

GridColumns weighingColumns(bool showsDestination)
{
    // The three lookups run for a row's own codes. A code that is not found gives an empty record
    // and so an empty name, not an error.
    const auto customer = [](const Weeg& wg) { return find(Klpx::code, wg.wg_klt).value_or(Klpx()).kl_nam; };
    const auto origin = [](const Weeg& wg) {
        return find(Herkomst::code, wg.wg_herkomst).value_or(Herkomst()).hk_werf;
    };
    const auto destination = [](const Weeg& wg) { return find(Bestem::code, wg.wg_bestem).value_or(Bestem()).bs_werf; };
    GridColumns columns{column("$_term.weegnr", &Weeg::wg_nr), column("$_term.datum", &Weeg::wg_wg2adat),
                        column("$_term.produkt", &Weeg::wg_prod),
                        column(sysvar.weeg_scherm_klant, customer).width(nameWidth)};
    if (showsDestination)
        columns.push_back(column(sysvar.weeg_scherm_bestemming, destination).width(nameWidth));
    else
        columns.push_back(column(sysvar.weeg_scherm_herkomst, origin).width(nameWidth));
    columns.push_back(column("$_term.netto", &Weeg::wg_netto));
    return columns;
}

} // namespace

QString soilWeighingsFilter(const QString& owner, const QString& customer, Date from, Date to, int soort)
{
    // The owner's clauses lead and must not be empty, or the result would start with " and ";
    // wegingen_select() sees to that.
    QStringList clauses{owner};
    if (!isBlank(customer))
        clauses << "wg_klt == " + literal(customer);
    // With both dates the bounds are included: 1 to 31 March takes in both days. With only 1 March
    // as the from-date, the list starts on 2 March.
    if (!from.isEmpty() && !to.isEmpty())
        clauses << "wg_wg1adat >= " + literal(from) << "wg_wg1adat <= " + literal(to);
    else if (!from.isEmpty())
        clauses << "wg_wg1adat > " + literal(from);
    // Any other value, such as that for all kinds, adds no clause.
    if (soort == Soort::Aanvoer || soort == Soort::Afvoer)
        clauses << "wg_soort = " + literal(soort);
    return clauses.join(" and ");
}

Layout SoilWeighings::page()
{
    // The customer has a line of its own, so that the selection fits beside the stations' dock.
    const Column selection{
        key(sysvar.weeg_scherm_klant, sel_klant, Klpx::lookup)
            .named("sel_klant")
            .always()
            .onlyIf(m_shape.choosesCustomer),
        Across{
            field("$_term.periode", sel_periode_van).named("sel_periode_van").always(),
            field("tot", sel_periode_tot).named("sel_periode_tot").always(),
            options({}, sel_weegsoort, {"$_term.aanvoer", "$_term.afvoer", "$_term.alles"})
                .named("sel_weegsoort")
                .always()
                .onlyIf(m_shape.choosesKind),
            button("$_term.selecteren", [this] { wegingen_select(); }).named("btSelecteren").icon("edit-find").always(),
            button("$_term.afdrukken", [this] { print(); }).named("btAfdrukken").icon("document-print").always(),
        }};
    // as() stores the grid in m_grid, so this must come before the page below uses it.
    grid(noWeighings(), weighingColumns(m_shape.showsDestination)).named("grdWegingen").as(m_grid).onChosen([this] {
        weeg_fiche(m_grid->current<Weeg>()->wg_code);
    });
    const auto total = [this] {
        // A total that the user cancelled is not known.
        return translated("Totaal : %1 kg").arg(m_total ? xTransform(Decimal(*m_total), "999,999,999,999") : "?");
    };
    return Page{"$_term.wegingen", selection, *m_grid, label(total).named("lblTotaal").bold().align(Qt::AlignRight)};
}

void SoilWeighings::reset()
{
    // The fields are emptied before the new selection, which reads them.
    sel_klant.clear();
    sel_periode_van = sel_periode_tot = Date();
    sel_weegsoort = allKinds;
    wegingen_select();
}

QString SoilWeighings::wegingen_select()
{
    const QString owner = m_shape.owner();
    // Without an owner the filter would reach beyond one project, lot or place, so the grid is
    // emptied and the total is a known 0. The returned .F. is a filter that is false for every
    // record, which print() passes on.
    if (owner.isEmpty()) {
        m_grid->setRows(noWeighings());
        m_total = 0;
        return ".F.";
    }
    // Where the kind cannot be chosen, sel_weegsoort is ignored.
    const int soort = m_shape.choosesKind ? sel_weegsoort : allKinds;
    const QString filter = soilWeighingsFilter(owner, sel_klant, sel_periode_van, sel_periode_tot, soort);
    m_total = listWeighings(*m_grid, filter);
    return filter;
}

void SoilWeighings::print()
{
    // Selects again before printing, so changes to the inputs since the last selection also show
    // in the grid.
    printWeighings(wegingen_select(), sel_periode_van, sel_periode_tot);
}

} // namespace quendral
