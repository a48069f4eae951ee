#pragma once

namespace quendral {

/// How large a demo dossier is, as a site's after some years: its weighings, of which the demo's own weeks are the
/// last, and its customers, with suppliers, transporters, vehicles and sites in proportion. Zero keeps the demo's own.
struct DemoVolume {
    int weighings = 0;
    int customers = 0;
};

/// Adds the parties, before the demo's weeks are weighed, so that those name them too.
void addDemoParties(const DemoVolume& volume);

/// Puts the years before the demo's weeks under them: weighings of every kind, a few first weighings that were never
/// completed, a quarter of them kept in the buffer of the unattended cycle as well, and an invoice a month for each
/// customer of all but the last two months. Set-based, in the transaction that makes the dossier, and numbered on as
/// the program numbers: codes, ticket and weighing numbers in the order of the weighings, and the counters at the last
/// number.
void addDemoHistory(const DemoVolume& volume);

} // namespace quendral
