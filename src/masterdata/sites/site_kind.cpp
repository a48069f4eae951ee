#include "masterdata/sites/site_kind.h"

#include "lib/numbering/counters.h"
#include "platform/db/data.h"
#include "ui/key/lookups.h"

namespace quendral {

SiteKind origins()
{
    return {lookups::herkomst, "hk_", "herkomst"};
}

SiteKind destinations()
{
    return {lookups::bestemming, "bs_", "bestemming"};
}

void copySite(const Record& site, const SiteKind& from, const SiteKind& to)
{
    Row copy(to.lookup.table());
    for (const char* name : {"code", "werf", "straat", "pnr", "wpl", "lnd", "info"})
        copy.set(to.field(name), site.get(from.field(name)));

    const Field& code = to.field("code");
    // Old weighings may still name a deleted site, so its code is not free either.
    const auto isTaken = [&](const QString& candidate) {
        return !Cursor<Row>(*to.lookup.mainindex).withDeleted().range(candidate).isEmpty();
    };
    transaction([&] {
        if (isTaken(copy.get(code).text()))
            copy.set(code, drawCode(to.lookup.bestandscode, code.width, isTaken));
        insert(copy);
    });
}

} // namespace quendral
