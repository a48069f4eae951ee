#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

} // namespace quendral::forms
