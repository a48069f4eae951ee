#pragma once

#include "schema/klant_prijzen_aanvoer.h"
#include "ui/detail/lines.h"
#include "ui/form/control_factory.h"

namespace quendral {

/// A customer's own prices per product and site, for incoming and outgoing goods: a part of the customer's form.
class SpecialPrices : ControlFactory {
public:
    /// `customer` is the code in the form's record.
    SpecialPrices(tmqform& form, QString& customer);

    /// The two grids, which the form loads, stores and deletes with its record.
    Layout layout();

private:
    using Price = Klant_prijzen_aanvoer;

    Layout block(Lines<Price>& prices, const QString& title, const Lookup& products, const Lookup& sites);

    Lines<Price> m_incoming;
    Lines<Price> m_outgoing;
};

} // namespace quendral
