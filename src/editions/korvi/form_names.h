#pragma once

#include "platform/base/form_ref.h"

// The forms of the site that assesses its incoming loads in a quality matrix.

namespace quendral::forms {

/// The weighings, to open one in the quality record.
inline constexpr FormRef serweegkwmt{u"serweegkwmt"};
/// The quality matrices, their search and their data form.
inline constexpr FormRef serkwalmt{u"serkwalmt"};
inline constexpr FormRef kwalmt{u"kwalmt"};

} // namespace quendral::forms
