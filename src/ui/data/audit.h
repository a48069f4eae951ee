#pragma once

#include <array>

namespace quendral {

struct Field;
class Record;

enum class Audit { Created, Updated, Deleted };

/// Fills `created` and `created_user` (or their counterparts) with the time and the user, where the table has them.
/// Gives those fields, null where the table lacks one.
std::array<const Field*, 2> stamp(Record& record, Audit event);

} // namespace quendral
