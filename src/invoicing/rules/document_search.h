#pragma once

#include "invoicing/rules/document_number.h"
#include "ui/search/column_search.h"

#include <vector>

namespace quendral {

/// The columns by which invoicing documents (orders, delivery and return notes) are looked up: the number with its
/// leading zeros, the name, the customer, the date and the customer's reference; ordered by number or by name.
std::vector<GridColumn> documentSearchColumns(auto number, auto name, auto customer, auto date, auto reference,
                                              const auto& byNumber, const auto& byName)
{
    return {column("Nummer", number).order(byNumber).nullleadpos(documentNumberDigits),
            column("Naam", name).order(byName), column("Klant", customer), column("Datum", date),
            column("Ref. klant", reference).width(20)};
}

} // namespace quendral
