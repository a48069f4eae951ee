/*
 * Fills the open dossier with a small fixed site and offers short reads of what a weighing then
 * changes in it. The reads go to the database at each call, so they show what is stored at that
 * moment.
 */
#pragma once

#include "lib/numbering/counters.h"
#include "lib/settings/sysvar.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/klpx.h"
#include "schema/praanv.h"
#include "schema/silo.h"
#include "schema/tarra.h"
#include "schema/weeg.h"
#include "support/db/rows.h"

namespace quendral {

/// Customer 1 brings rubble, at 12.50 a tonne, into an empty silo; the tare of truck 1-ABC-123 is not known.
inline void addSampleSite()
{
    addRow("klpx", {{"kl_cod", "000001"}, {"kl_nam", "JANSSENS"}, {"kl_wpl", "GENT"}});
    addRow("silo", {{"sl_nr", "000001"}});
    addRow(
        "praanv",
        {{"av_code", "PUIN"}, {"av_oms", "Betonpuin"}, {"av_prijs", 12.5_d}, {"av_eh", "TON"}, {"av_silo", "000001"}});
    addRow("prafvoer", {{"av_code", "BETON"}, {"av_oms", "Beton C25"}, {"av_eh", "M3"}});
    addRow("tarra", {{"tar_nrplaat", "1-ABC-123"}});
}

inline Decimal siloStock()
{
    // Needs silo 000001, so addSampleSite comes first.
    return find(Silo::code, "000001")->sl_voorr;
}

inline Weeg lastWeighing()
{
    // Needs at least one weighing to be stored.
    return Cursor<Weeg>().lastRecord().value();
}

inline qint64 weighingCount()
{
    return Cursor<Weeg>().count();
}

} // namespace quendral
