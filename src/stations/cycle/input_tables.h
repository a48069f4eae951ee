#pragma once

#include "schema/aanduid.h"
#include "station_tables/tinputs.h"
#include "station_tables/tinputskey.h"
#include "station_tables/tinputskeybadge.h"

namespace quendral {

/// The questions that an indicator's unattended cycle may ask, seven of each kind in the order of asking, as the
/// indicator's record sets them. What the driver answers belongs to the cycle, so that no truck inherits it.
struct InputTables {
    /// On the keypad, taken as typed: row 1 the volume in m3, row 2 a free site text.
    std::vector<Tinputs> tInputs;
    /// On the keypad, looked up and confirmed: row 1 the customer.
    std::vector<Tinputskey> tInputsKey;
    /// On the badge terminal of an indicator on TCP: password, product, site, CMR number, customer, silo, quantity.
    std::vector<Tinputskeybadge> tInputsKeyBadge;
};

/// The rows of `tInputs` and `tInputsKey` that the cycle knows.
namespace InputRow {
constexpr int Volume = 1;
constexpr int SiteText = 2;
constexpr int Customer = 1;
} // namespace InputRow

/// Fills the tables when the station starts. A row that the record does not enable is there, and not asked.
InputTables inputTables(const Aanduid& map);

} // namespace quendral
