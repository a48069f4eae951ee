#pragma once

#include "platform/base/form_ref.h"

// The forms of the lime-silo site's edition, by the names under which they are opened.

namespace quendral::forms {

/// Reads the planning's workbook of pick-up missions into badges.
inline constexpr FormRef rulvana_import_kalksilo{u"rulvana_import_kalksilo"};

} // namespace quendral::forms
