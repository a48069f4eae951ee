/*
 * Builds the search windows in which a user looks up a customer, supplier, carrier, site, product,
 * soil project, lot or concrete order, and the filter forms of five tables. Two small builders,
 * one for names with addresses and one for codes with descriptions, return a QuickSearch by value,
 * and the more specific builders extend that copy with fields, columns or a condition.
 * Registration ties each result to a form name. The concrete orders have a form class of their
 * own, because their list depends on a check box.
 */
#include "lib/appl/appl.h"
#include "masterdata/form_names.h"
#include "masterdata/masterdata.h"
#include "platform/base/clock.h"
#include "schema/bestem.h"
#include "schema/codes/parties.h"
#include "schema/grond.h"
#include "schema/grond_lot.h"
#include "schema/herkomst.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/order_beton.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"
#include "schema/produkt.h"
#include "schema/transp.h"
#include "ui/controls/simple_controls.h"
#include "ui/data/filter_form.h"
#include "ui/form/form_registry.h"
#include "ui/search/column_search.h"
#include "ui/search/quick_search.h"

namespace quendral {

namespace {

/// The search of a party or site, by its name and address.
QuickSearch byAddress(KeyIndex index, Operand name, Operand street, Operand town)
{
    // The operands must each carry a field, since it is dereferenced here to make the column.
    // Sorting goes by the upper-case name, so "de Smet" and "De Smet" sort alike.
    return {.index = index,
            .search_searchfields = {name, street, town},
            .search_sqlorderby = {upper(name)},
            .columns = {column("Naam", *name.field), column("Straat", *street.field), column("Gemeente", *town.field)}};
}

/// The search of a code and its description.
QuickSearch byDescription(KeyIndex index, Operand description)
{
    return {.index = index,
            .search_searchfields = {index.codeField(), description},
            .search_sqlorderby = {upper(description)},
            .columns = {column("Code", index.codeField()), column("Omschrijving", *description.field)}};
}

// Info is searched but gets no column, so a product can turn up on a text that its row does not
// show. The price is the reverse: shown, not searched.
QuickSearch ofProducts(KeyIndex index, Operand description, Operand info, Operand price)
{
    QuickSearch products = byDescription(index, description);
    products.search_searchfields.push_back(info);
    products.columns.push_back(column("Prijs", *price.field));
    return products;
}

QuickSearch ofCustomers()
{
    QuickSearch customers = byAddress(Klpx::code, &Klpx::kl_nam, &Klpx::kl_str, &Klpx::kl_wpl);
    customers.search_searchfields.push_back(&Klpx::kl_opv);
    // This condition holds whatever the user types: a customer whose status is not listed here
    // cannot be found through either customer search.
    customers.where = col(&Klpx::kl_klstatus).in({PartyStatus::Ordinary, ""});
    // The firm's name is worked out for each row from the code in kl_firma. It is not among the
    // search fields, so typing a firm's name does not find its customers.
    customers.columns.push_back(column("Firma", [](const Klpx& kl) { return FirmaNaam(kl.kl_firma); }));
    return customers;
}

// Unlike the customers, suppliers are not restricted by status.
QuickSearch ofSuppliers()
{
    QuickSearch suppliers = byAddress(Lvpx::code, &Lvpx::lv_nam, &Lvpx::lv_str, &Lvpx::lv_wpl);
    suppliers.search_searchfields.push_back(&Lvpx::lv_opv);
    return suppliers;
}

QuickSearch ofSoilProjects()
{
    QuickSearch projects = byDescription(Grond::code, &Grond::gr_oms);
    // The same three fields are added to the search fields and to the columns, so a match on
    // customer, origin or destination is visible in the row.
    projects.search_searchfields.insert(projects.search_searchfields.end(),
                                        {&Grond::gr_klnam, &Grond::gr_hkwerf, &Grond::gr_bswerf});
    projects.columns.insert(projects.columns.end(),
                            {column("Klant", &Grond::gr_klnam), column("Herkomst", &Grond::gr_hkwerf),
                             column("Bestemming", &Grond::gr_bswerf)});
    return projects;
}

/// The concrete orders, at first only those to be delivered today.
class ConcreteOrderSearch final : public tmqbrowsesearch {
public:
    // Code and customer can each be sorted through an index of their own; the two dates are given
    // no order.
    ConcreteOrderSearch()
        : tmqbrowsesearch({.caption = "Opzoeken orders",
                           .index = Order_beton::code,
                           .regfrm = "SRORD",
                           .columns = {column("Code", &Order_beton::od_code).order(Order_beton::code2).nullleadpos(8),
                                       column("Klant", &Order_beton::od_klnaam).order(Order_beton::kltnaam2),
                                       column("Datum levering", &Order_beton::od_datum_levering),
                                       column("Besteld", &Order_beton::od_datum_besteld)}})
    {
    }

private:
    Layout extras() override
    {
        // A change of the box runs the query again, since the rows already fetched were chosen
        // under its old value.
        return check("Enkel orders vandaag", m_todayOnly).named("chkEnkelOrderVandaag").changed([this] { requery(); });
    }

    void restrict(Cursor<Row>& rows) override
    {
        // The day is read when the condition is added, not when the form is made, so a requery
        // after midnight takes the new day. With the box cleared no condition is added and orders
        // of other days appear too.
        if (m_todayOnly)
            rows.where(col(&Order_beton::od_datum_levering) == today());
    }

    bool m_todayOnly = true;
};

} // namespace

void registerMasterSearches()
{
    // Both customer searches share one builder, so a change to it shows in both.
    registerQuickSearch(forms::klweeg_search2, [] { return ofCustomers(); });
    registerQuickSearch(forms::klanten_search2, [] { return ofCustomers(); });
    registerQuickSearch(forms::leveran_search2, [] { return ofSuppliers(); });
    registerQuickSearch(forms::transp_search2,
                        [] { return byAddress(Transp::code, &Transp::tr_naam, &Transp::tr_straat, &Transp::tr_wpl); });
    registerQuickSearch(forms::herkomst_search2, [] {
        return byAddress(Herkomst::code, &Herkomst::hk_werf, &Herkomst::hk_straat, &Herkomst::hk_wpl);
    });
    registerQuickSearch(forms::bestem_search2,
                        [] { return byAddress(Bestem::code, &Bestem::bs_werf, &Bestem::bs_straat, &Bestem::bs_wpl); });
    registerQuickSearch(forms::produkt_search2, [] {
        return ofProducts(Produkt::code, &Produkt::pro_naam, &Produkt::pro_info, &Produkt::pro_prijs);
    });
    registerQuickSearch(forms::aanvoer_search2,
                        [] { return ofProducts(Praanv::code, &Praanv::av_oms, &Praanv::av_info, &Praanv::av_prijs); });
    // An Operand accepts a field of any table, so the compiler does not notice a mix-up between
    // Praanv and Prafvoer, whose fields have the same names. Index and fields must come from one
    // table.
    registerQuickSearch(forms::afvoer_search2, [] {
        return ofProducts(Prafvoer::code, &Prafvoer::av_oms, &Prafvoer::av_info, &Prafvoer::av_prijs);
    });
    registerQuickSearch(forms::weeg_grond_search2, [] { return ofSoilProjects(); });
    registerQuickSearch(forms::grondrecyclage_lot_search2,
                        [] { return byDescription(Grond_lot::code, &Grond_lot::gl_omschrijving); });
    registerForm<ConcreteOrderSearch>(forms::order_beton_search2);
    // The filter forms receive just a table, so changes to the quick searches above do not reach
    // them.
    registerFilterForm(forms::filtklant, &Klpx::staticTable);
    registerFilterForm(forms::filtlev, &Lvpx::staticTable);
    registerFilterForm(forms::filthk, &Herkomst::staticTable);
    registerFilterForm(forms::filterbs, &Bestem::staticTable);
    registerFilterForm(forms::filtgr, &Grond::staticTable);
}

} // namespace quendral
