#pragma once

#include "platform/base/form_ref.h"

// The forms of the recycling yard whose program is called Dravo.

namespace quendral::forms {

/// "Laad/los lijst": the weighings completed in a period, of one kind and optionally of one customer.
inline constexpr FormRef dravo_lijsten{u"dravo_lijsten"};

} // namespace quendral::forms
