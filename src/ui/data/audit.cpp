/*
 * Puts the current time and user into a record's audit fields for one event, and returns the
 * fields it filled.
 */
#include "ui/data/audit.h"

#include "lib/appl/appl.h"
#include "platform/base/clock.h"
#include "platform/db/record.h"

namespace quendral {

std::array<const Field*, 2> stamp(Record& record, Audit event)
{
    // Each line that a save writes is stamped.
    const std::array<const Field*, 6>& audit = record.table().auditFields();
    // The fields lie in pairs, moment first: Updated gives 2, so audit[2] and audit[3].
    const std::size_t at = event == Audit::Created ? 0 : event == Audit::Updated ? 2 : 4;
    const Field* moment = audit[at];
    const Field* user = audit[at + 1];
    // A field of another type stays unwritten and comes back as null.
    if (moment && moment->valueType() == ValueType::DateTime)
        record.set(*moment, now());
    else
        moment = nullptr;
    if (user && user->valueType() == ValueType::Text)
        record.set(*user, appl.user);
    else
        user = nullptr;
    return {moment, user};
}

} // namespace quendral
