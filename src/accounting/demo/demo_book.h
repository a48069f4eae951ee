#pragma once

namespace quendral {

/// The book year of today in twelve monthly periods, made the current book year, so that the demo's invoices can be
/// posted.
void addDemoBookYear();

} // namespace quendral
