#pragma once

namespace quendral {

/// The weighing rules that filters, tickets, reports and scripts may call; part of registerWeighing().
void registerWeighingFunctions();

} // namespace quendral
