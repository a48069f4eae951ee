#pragma once

namespace quendral {

// Master files of the invoicing side read from the dossier's folder `Import`, and two renumbering repairs. Each is
// one transaction; a missing file is told and changes nothing.

/// `KlntPick`, `LevPick`, `ArtPick`: customers, suppliers and articles in fixed positions. Codes that exist are
/// left alone.
void LeesKlant();
void LeesLev();
void LeesArt();

/// `adrestmq.csv` (separated by ";") and `klant` (by tabs): once the user agrees, they replace all customers,
/// numbered from 000001.
void KltHXN();
void KltWendaal();

/// Numbers the purchase prices of each article 000020, 000040, ...
void RenumLevArt();
/// Numbers the lines of the invoice history from 000001 over the whole table.
void Madel();

} // namespace quendral
