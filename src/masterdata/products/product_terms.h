#pragma once

#include "masterdata/products/product_row.h"
#include "schema/klkort.h"
#include "schema/klprz.h"
#include "ui/detail/lines.h"
#include "ui/form/control_factory.h"

namespace quendral {

/// Where the product on a form departs from its list price: its price per customer and its discount per site.
class ProductTerms : ControlFactory {
public:
    ProductTerms(tmqform& form, ProductRow product);

    Layout customerPrices();
    Layout siteDiscounts();

private:
    int m_soort;
    Lines<Klprz> m_prices;
    Lines<Klkort> m_discounts;
};

} // namespace quendral
