#pragma once

#include "ui/key/lookup.h"

namespace quendral {

/// Origins or destinations: two tables whose common fields differ in their prefix only.
struct SiteKind {
    const Lookup& lookup;
    QString prefix;
    /// "herkomst" or "bestemming", as in the names of link fields, terms and searches.
    QString noun;

    /// `field("werf")` is `hk_werf` or `bs_werf`.
    const Field& field(const QString& name) const { return lookup.table().field(prefix + name); }
    /// The search of the keys that link a site to something.
    QString linkSearch() const { return noun + "_search"; }
};

SiteKind origins();
SiteKind destinations();

/// Stores a site's name, address and information as a new site of the other kind: under the same code when that is
/// free, else under the next free number.
void copySite(const Record& site, const SiteKind& from, const SiteKind& to);

} // namespace quendral
