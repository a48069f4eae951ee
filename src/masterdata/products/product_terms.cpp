/*
 * Supplies the two detail grids of a product form: prices per customer and discounts per site.
 * Both sets of lines hang on the product's code plus its table, so equal codes in different
 * product tables keep separate lines.
 */
#include "masterdata/products/product_terms.h"
#include "schema/bestem.h"
#include "schema/herkomst.h"
#include "schema/klpx.h"

#include "masterdata/copied_name.h"
#include "schema/codes/products.h"
#include "ui/data_forms.h"

namespace quendral {

// The lambdas copy the ProductRow, but that holds a reference to the form's record. They therefore
// yield the code as it is at each call.
ProductTerms::ProductTerms(tmqform& form, ProductRow product)
    : ControlFactory(form),
      m_soort(product.soort),
      m_prices(
          &Klprz::kp_prod, [product] { return Value(product.code()); }, &Klprz::kp_det),
      m_discounts(
          &Klkort::kk_prod, [product] { return Value(product.code()); }, &Klkort::kk_det)
{
    m_prices.where(&Klprz::kp_type, ProductTable::of(m_soort));
    m_prices.linefilter([](const Klprz& line) { return line.kp_klt.isEmpty(); });
    m_discounts.where(&Klkort::kk_type, ProductTable::of(m_soort));
}

Layout ProductTerms::customerPrices()
{
    return detail(
        m_prices,
        {column(&Klprz::kp_klt), column("Naam", &Klprz::kp_klnam), column(&Klprz::kp_prijs), column(&Klprz::kp_kort)},
        Column{copyingName(key(m_prices->kp_klt, Klpx::lookup), m_prices->kp_klnam),
               Across{field(m_prices->kp_prijs), field(m_prices->kp_kort)}});
}

Layout ProductTerms::siteDiscounts()
{
    const bool isIncoming = m_soort == Soort::Aanvoer;
    // Only incoming products have origins as sites; general products share the destinations with
    // the outgoing ones.
    const Lookup& sites = isIncoming ? Herkomst::lookup : Bestem::lookup;
    return detail(m_discounts, {column(&Klkort::kk_werfnaam), column(&Klkort::kk_kort)},
                  Column{copyingName(key(isIncoming ? "Herkomst" : "Bestem.", m_discounts->kk_werf, sites),
                                     m_discounts->kk_werfnaam),
                         field(m_discounts->kk_kort).unit("€ / ton")})
        .allowinsert(false);
}

} // namespace quendral
