#pragma once

#include "platform/db/lookup.h"

#include <array>

namespace quendral {

/// Origins or destinations: two tables with the same fields under another prefix. Each kind names its own fields by
/// member, so that a misspelt one does not compile.
struct SiteKind {
    const Lookup& lookup;
    /// "herkomst" or "bestemming", as in the names of link fields, terms and searches.
    QString noun;
    /// `werf` is `hk_werf` or `bs_werf`.
    const Field *code, *werf, *straat, *pnr, *wpl, *lnd, *info, *leverancier, *touchdisplay;

    /// The fields that a copy of a site takes over.
    std::array<const Field*, 7> address() const { return {code, werf, straat, pnr, wpl, lnd, info}; }
    /// The search of the keys that link a site to something.
    FormRef linkSearch;
};

SiteKind origins();
SiteKind destinations();

/// Stores a site's name, address and information as a new site of the other kind: under the same code when that is
/// free, else under the next free number.
void copySite(const Record& site, const SiteKind& from, const SiteKind& to);

} // namespace quendral
