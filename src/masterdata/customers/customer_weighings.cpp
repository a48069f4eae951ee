/*
 * Builds the page on which the weighings of one customer are listed, added up and printed. page()
 * creates the grid, so it has to run before clear(), wegingen_select() or print(), which work
 * through m_grid. A selection turns the fields into one filter text, gives it to listWeighings and
 * keeps the total, which the label under the grid reads through totalText().
 */
#include "masterdata/customers/customer_weighings.h"

#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "masterdata/customers/customer_rules.h"
#include "platform/db/data.h"
#include "platform/expr/filter.h"
#include "schema/herkomst.h"
#include "schema/klpx.h"
#include "schema/weeg.h"
#include "ui/forms.h"
#include "weighing/form_names.h"
#include "weighing/rules/dispatch.h"

#include <QLocale>

namespace quendral {
namespace {

constexpr int nameWidth = 28;

Cursor<Weeg> noWeighings()
{
    // A condition that is never met gives the grid a cursor of the right type without rows, at the
    // start as well as after clear().
    return Cursor(Weeg::code).where(Condition::never());
}

GridColumns weighingColumns()
{
    // A weighing holds codes, so the names are looked up for each row. An unknown code falls back
    // on a default record, which avoids reading an empty optional.
    const auto customer = [](const Weeg& wg) { return find(Klpx::code, wg.wg_klt).value_or(Klpx()).kl_nam; };
    const auto origin = [](const Weeg& wg) {
        return find(Herkomst::code, wg.wg_herkomst).value_or(Herkomst()).hk_werf;
    };
    return {column("$_term.weegnr", &Weeg::wg_nr),
            column("$_term.datum", &Weeg::wg_wg2adat),
            column("$_term.produkt", &Weeg::wg_prod),
            column(sysvar.weeg_scherm_klant, customer).width(nameWidth),
            column(sysvar.weeg_scherm_herkomst, origin).width(nameWidth),
            column("$_term.netto", &Weeg::wg_netto)};
}

} // namespace

Layout CustomerWeighings::page()
{
    const auto hasCustomer = [this] { return !m_customer.isEmpty(); };
    const Across selection{
        field("$_term.periode", sel_periode_van).named("sel_periode_van").always(),
        field("tot", sel_periode_tot).named("sel_periode_tot").always(),
        options({}, sel_weeg_soort, {"$_term.aanvoer", "$_term.afvoer", "$_term.alles"})
            .named("sel_weeg_soort")
            .always(),
        button("$_term.selecteren", [this] { wegingen_select(); })
            .named("btSelecteren")
            .icon("edit-find")
            .always()
            .enabledWhen(hasCustomer),
        button("$_term.afdrukken", [this] { print(); })
            .named("btAfdrukken")
            .icon("document-print")
            .always()
            .enabledWhen(hasCustomer),
    };
    grid(noWeighings(), weighingColumns()).named("grdWegingen").as(m_grid).onChosen([this] {
        weeg_fiche(m_grid->current<Weeg>()->wg_code);
    });
    return Page{"$_term.wegingen", selection, *m_grid,
                label([this] { return totalText(); }).named("lblTotaal").bold().align(Qt::AlignRight)};
}

void CustomerWeighings::clear()
{
    m_grid->setRows(noWeighings());
    // Zero and not an empty total, since totalText() shows an empty one as "?".
    m_total = 0;
}

QString CustomerWeighings::wegingen_select()
{
    const QString filter = weighingsFilter(m_customer, sel_periode_van, sel_periode_tot, sel_weeg_soort);
    m_total = listWeighings(*m_grid, filter);
    return filter;
}

void CustomerWeighings::print()
{
    // Selecting again first makes the print follow the fields as they are now, and brings the list
    // on screen in line with it.
    printWeighings(wegingen_select(), sel_periode_van, sel_periode_tot);
}

std::optional<qint64> listWeighings(tmqbrowse& grid, const QString& filter)
{
    Cursor<Weeg> rows = Cursor<Weeg>().orderBy({descending(&Weeg::wg_wg2adat)});
    applyFilter(rows, filter);
    grid.setRows(rows);
    // The sum is rounded once, at the end: 1000.4 and 500.4 give 1500.8 and so 1501, where
    // rounding each weighing first would give 1500. An empty total is passed on as empty, not as
    // zero.
    const std::optional<Decimal> total = grid.total(&Weeg::wg_netto);
    return total ? std::optional(total->rounded(0).toInt64()) : std::nullopt;
}

void printWeighings(const QString& filter, Date from, Date to)
{
    // The lists print this period in their title.
    appl.quendral_lijsten_filter_periode = from.isEmpty() ? QString() : from.toString() + " - " + to.toString();
    // The form is given the filter alone, so the period must be in appl before it opens.
    openForm(forms::weeg_lijsten_wegingen_print, {filter});
}

QString CustomerWeighings::totalText() const
{
    // A total that the user cancelled is not known.
    return translated("Totaal : %1 kg")
        .arg(m_total ? QLocale(QLocale::Dutch, QLocale::Belgium).toString(*m_total) : QString("?"));
}

} // namespace quendral
