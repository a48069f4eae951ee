#pragma once

namespace quendral {

class Record;

enum class Audit { Created, Updated, Deleted };

/// Fills `created` and `created_user` (or their counterparts) with the time and the user, where the table has them.
void stamp(Record& record, Audit event);

} // namespace quendral
