/*
 * Turns a list number, the options and the chosen order field into a ListPlan: the report, the
 * fields to sort on and, for some lists, a title, a landscape page or a condition. Nothing is read
 * from the database here; the caller gets field names and has to apply the order and the condition
 * itself. planQernaList builds on planList: it takes the usual plan first and then replaces the
 * parts that differ, so a change in planList can reach both.
 */
#include "weighing/lists/list_plans.h"

#include "schema/codes/weighing.h"
#include "schema/weeg.h"
#include "weighing/lists/weighing_rows.h"

namespace quendral {
namespace {

using namespace WeighingList;
using Names = Query::Names;

// Joins the parts in the order given, which is also the sort priority. Empty parts add nothing, so
// onlyIf can stand in the middle of a list; a field that occurs twice is kept twice.
Names chain(std::initializer_list<Names> parts)
{
    Names all;
    for (const Names& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Gives a list of one field, or an empty one that chain passes over.
Names onlyIf(bool condition, const char* column)
{
    return condition ? Names{column} : Names();
}

// The name sorts first and the code second, so two customers with the same name do not get mixed.
// sitesByName does the same for both of its sites.
const Names customerByName{"kl_nam", "wg_klt"};
const Names sitesByName{"hk_werf", "wg_herkomst", "bs_werf", "wg_bestem"};
const Names productAndDate{"prod_sort", "wg_wg1adat"};

// The extra field goes before the date, so weighings with equal information stay together: with it
// the order ends in wg_prnam, wg_info4, wg_wg1adat, without it in wg_prnam, wg_wg1adat.
ListPlan soilPlan(bool withInfo)
{
    return {withInfo ? "weeg_lijst_grond_produkt_prodinfo" : "WgLstAV",
            chain({{"wg_grond", "kl_nam", "wg_klt", "wg_lev", "wg_soort", "wg_prnam"},
                   onlyIf(withInfo, "wg_info4"),
                   {"wg_wg1adat"}})};
}

// Customers and suppliers share one report and differ in title and leading fields. byName counts
// for suppliers only, as customers go by name in either case: a supplier list by name sorts on
// wg_lvnam, wg_lev, prod_sort, wg_soort, wg_grond_lot.
ListPlan partyProductPlan(bool isPerCustomer, bool byName)
{
    const Names party = isPerCustomer ? customerByName : chain({onlyIf(byName, "wg_lvnam"), {"wg_lev"}});
    return {"weeg_lijst_klantleverancier_product", chain({party, {"prod_sort", "wg_soort", "wg_grond_lot"}}),
            isPerCustomer ? "_rapport.weeg_lijst_klant_produkt" : "_rapport.weeg_lijst_leverancier_produkt"};
}

ListPlan customerSiteProductPlan(bool withBilling)
{
    return {.rapport = withBilling ? "weeg_lijst_klant_werf_produkt_facturatie" : "weeg_lijst_klant_werf_produkt",
            .order = chain({customerByName, {"wg_soort"}, onlyIf(withBilling, "wg_wgm3"), sitesByName, productAndDate}),
            .landscape = withBilling};
}

// Sorts on the one chosen field and hands on the condition that keeps other kinds of weighing out.
ListPlan registerPlan(const QString& rapport, const QString& order, const Condition& only)
{
    return {.rapport = rapport, .order = {order}, .only = only};
}

} // namespace

ListPlan planList(int list, const WeighingListOptions& options, const QString& chosen)
{
    // Numbers without a case of their own, such as Plain (1) or 15, get the general list in the
    // chosen order.
    switch (list) {
    case BySoil: return soilPlan(options.sel_weeg_lijst_grond_produkt_prodinfo);
    case Daily: return {"WeegDag", {chosen}};
    case ByPartyProduct: return partyProductPlan(options.isPerCustomer(), chosen == "wg_klnam");
    // Cubic metres win over sites: with both m3 and afdwerf set the report is WgPrM3.
    case ByProduct:
        return {options.m3 ? "WgPrM3" : options.afdwerf ? "WgPrWfQN" : "WgPrQN", {"wg_soort", "prod_sort", chosen}};
    case ByDepartment: return {"WgAfdPro", {"wg_infocod3", "prod_sort"}};
    case Prices:
        return {"weeg_lijst_prijzen_klant_werf", chain({customerByName, {"wg_soort"}, sitesByName, productAndDate}),
                "_rapport.weeg_lijst_prijzen_klant_werf"};
    // This list looks at klant, while ByPartyProduct looks at sel_klantleverancier through
    // isPerCustomer(); setting one does not change the other.
    case ByPartyProductSite:
        return {options.klant ? "weeg_lijst_klant_produkt_werf" : "WgAvPrWF",
                chain({options.klant ? customerByName : Names{"wg_lev"}, {"prod_sort"}, sitesByName, {"wg_wg1adat"}})};
    case ByOrder: return {"WgOrdQN", {"wg_order"}};
    case WasteRegister: return {"weeg_qerna_afvalstofregister", {"wg_soort", chosen}};
    case CustomerTotals: return {"WglKlTot", {"kl_nam", "wg_klt", chosen}};
    case ProductTotals: return {"WglPrTot", {"prod_sort", chosen}};
    // typerw picks the report and also filters the rows, so the two have to be derived from the
    // same value.
    case Wallonia:
        return registerPlan(options.typerw == Soort::Aanvoer ? "weeg_lijst_regionwallone_aanvoer"
                                                             : "weeg_lijst_regionwallone_afvoer",
                            chosen, col(&Weeg::wg_soort) == options.typerw);
    case ByCustomerSiteProduct: return customerSiteProductPlan(options.sel_facturatie_gegevens);
    case EntryRegister: return registerPlan("WgQnRgAv", chosen, belongsIn(Register::Entry));
    case ExitRegister: return registerPlan("WgQnRgAf", chosen, belongsIn(Register::Exit));
    case RefusalRegister: return registerPlan("weeg_qerna_weigeringsregister", chosen, belongsIn(Register::Refusals));
    case ByProductCustomerSite:
        return {"weeg_lijst_produkt_klant_werf", chain({{"prod_sort"}, customerByName, sitesByName})};
    case ByFirm: return {"weeg_lijst_firma", {"wg_firma"}};
    case ByPlate:
        return {.rapport = "weeg_lijst_nummerplaat",
                .order = {"wg_nrplaat", "wg_wg1adat", "wg_wg1auur"},
                .landscape = true};
    default: return {"weeg_lijst_wegingen", {chosen}};
    }
}

ListPlan planQernaList(int list, const WeighingListOptions& options, const QString& chosen)
{
    const Names customerSiteProduct{"wg_klt", "wg_soort", "wg_herkomst", "wg_bestem", "prod_sort"};
    const ListPlan usual = planList(list, options, chosen);
    // A plan that names just a report and an order falls back to the defaults for title, landscape
    // and condition. What has to survive from the usual plan must be passed on, as usual.title is
    // for Prices and usual.only for Wallonia.
    switch (list) {
    case Plain: return {"weeglst", usual.order};
    // Keeps the usual choice between the two soil reports, but sorts on codes and without
    // wg_info4.
    case BySoil: return {usual.rapport, {"wg_grond", "wg_klt", "wg_lev", "wg_soort", "wg_prnam"}};
    case ByPartyProduct:
        return {options.m3 ? "WgKlPrM3" : "WgKlPrQN",
                chain({onlyIf(chosen == "wg_klnam", "wg_klnam"), {"wg_klt", "prod_sort", "wg_soort"}})};
    case ByProduct: return {usual.rapport, {"wg_soort", "prod_sort"}};
    case Prices: return {usual.rapport, customerSiteProduct, usual.title};
    case ByPartyProductSite:
        return {options.klant ? "WgAfPrWF" : "WgAvPrWF",
                {options.klant ? "wg_klt" : "wg_lev", "prod_sort", "wg_herkomst", "wg_bestem"}};
    case CustomerTotals: return {usual.rapport, {"wg_klt", chosen}};
    case Wallonia: return registerPlan(options.typerw == Soort::Aanvoer ? "wglsrwav" : "wglsrwaf", chosen, usual.only);
    case ByCustomerSiteProduct: return {"WgKlWfPr", customerSiteProduct};
    default: return usual;
    }
}

} // namespace quendral
