/*
 * Builds the history row for a deleted line and hands it back to the caller without storing it.
 */
#include "lib/history/deleted_lines.h"

#include "lib/appl/appl.h"
#include "platform/base/clock.h"
#include "schema/delete_hist.h"

namespace quendral {

std::optional<Row> deletionEntry(const std::function<bool(Delete_hist&)>& describe, const QString& form,
                                 const QString& document)
{
    Delete_hist entry;
    if (!describe(entry))
        return std::nullopt;
    // Stamped after `describe` has run, so these five fields overwrite whatever it put in them.
    entry.dh_datum = today();
    entry.dh_time = now().timeText();
    entry.dh_user = appl.user;
    entry.dh_form = form;
    entry.dh_key = document;
    return Row(entry);
}

} // namespace quendral
