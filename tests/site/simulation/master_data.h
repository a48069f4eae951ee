#pragma once

namespace quendral::site {

/// In each silo, in kg.
constexpr int openingStock = 50'000'000;

/// The starter's print setting for the receipt printer, and its layout.
constexpr auto receiptSetting = "000002";

/// Gives the current, empty dossier the starter rows and the site's customers, products, silos, badges and ticket.
void addMasterData(int workstations);

} // namespace quendral::site
