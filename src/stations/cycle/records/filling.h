#pragma once

// Filling a weighing from the badge and from what the driver entered. Nothing here writes to the dossier.

namespace quendral {

struct Badges;
struct Passage;
struct Weeg;

/// A first weighing takes all that the badge and its soil project carry.
void cyclus_save_badgevars(Weeg& wg, const Badges& card, int soort);

/// An open weighing takes what it still lacks; the badge's parties, site and product always win.
void updateweeg2(Weeg& wg, const Passage& passage);

/// The same on TCP: fills only what is empty. A code and its name go together, and the kind follows the badge's.
void updateweeg2_blanks(Weeg& wg, const Passage& passage);

/// After either of those: the driver's entries, which win over the badge.
void cyclus_save_inputvars(Weeg& wg, const Passage& passage);

/// The names of product and customer, and the price.
void cyclus_save_correct(Weeg& wg);

} // namespace quendral
