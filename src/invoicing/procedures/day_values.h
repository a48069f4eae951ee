#pragma once

#include "platform/base/decimal.h"

#include <array>

namespace quendral {

/// The values of the day that the invoicing side reads: one row of f_logpx, copied.
struct DayValues {
    Decimal dag_tsfil, dag_bafil, dag_fcfil, dag_koper;
    std::array<bool, 15> tdzil{}; ///< only the first nine are kept
    std::array<bool, 15> tdfis{};
    std::array<Decimal, 15> tdprom{};
    std::array<Decimal, 15> tdflex{}; ///< a factor left at 0 counts as 1
};

extern DayValues dayValues;

/// "Read tables": the values of today's row; without one those of the first later day, and failing that of the last.
void LeesTabs();

/// "Set units": gives every article the French, English and German names of its unit.
void SetEH();

} // namespace quendral
