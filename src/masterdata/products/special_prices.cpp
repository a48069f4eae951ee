/*
 * Shows a customer's special prices in two grids side by side, incoming and outgoing. Both are
 * built by block(), which receives the lines, the product lookup and the site lookup that belong
 * together.
 */
#include "masterdata/products/special_prices.h"
#include "schema/bestem.h"
#include "schema/herkomst.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"

#include "masterdata/copied_name.h"
#include "schema/klant_prijzen_afvoer.h"
#include "ui/data_forms.h"

namespace quendral {

// `customer` is taken by reference, so the lines follow the code in the form's record. The
// outgoing lines use the incoming record type on another table, so `Klant_prijzen_afvoer` must
// keep the same fields as `Klant_prijzen_aanvoer`.
SpecialPrices::SpecialPrices(tmqform& form, QString& customer)
    : ControlFactory(form),
      m_incoming(&Price::kpa_klant, customer, &Price::kpa_det),
      m_outgoing(&Price::kpa_klant, customer, &Price::kpa_det, Klant_prijzen_afvoer::staticTable())
{
}

Layout SpecialPrices::layout()
{
    return Columns{block(m_incoming, "$_term.aanvoer", Praanv::lookup, Herkomst::lookup),
                   block(m_outgoing, "$_term.afvoer", Prafvoer::lookup, Bestem::lookup)};
}

/// Its controls are named after the products' form: "aanvoer_produkt", "afvoer_prijs1".
Layout SpecialPrices::block(Lines<Price>& prices, const QString& title, const Lookup& products, const Lookup& sites)
{
    constexpr int codeWidth = 12;
    // The codes' fields as the product form has them, so that the two lists stand side by side beside the dock.
    constexpr int keyWidth = 10;
    // Both grids bind the same `kpa_` fields. Without the prefix their controls would carry
    // identical names on one form.
    const QString prefix = products.dataform.name() + u'_';
    // The filter tests for a line without a product code; a line without a site is not singled
    // out.
    prices.linefilter([](const Price& line) { return line.kpa_produkt.isEmpty(); });
    return detail(prices,
                  {column(&Price::kpa_produkt).width(codeWidth), column(&Price::kpa_werfnaam).width(18),
                   column("Afgehaald", &Price::kpa_prijs1).width(8), column("Geleverd", &Price::kpa_prijs2).width(8)},
                  Column{key(prices->kpa_produkt, products).named(prefix + "produkt").width(keyWidth),
                         copyingName(key("Werf", prices->kpa_werf, sites), prices->kpa_werfnaam)
                             .named(prefix + "werf")
                             .width(keyWidth),
                         Across{field("Afgehaald", prices->kpa_prijs1).named(prefix + "prijs1"),
                                field("Geleverd", prices->kpa_prijs2).named(prefix + "prijs2")}})
        .titled(title);
}

} // namespace quendral
