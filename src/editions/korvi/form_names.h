#pragma once

#include "platform/base/form_ref.h"

// The forms of the site that assesses its incoming loads in a quality matrix.

namespace quendral::forms {

/// The weighings, to open one in the quality record.
inline const FormRef serweegkwmt{"serweegkwmt"};
/// The quality matrices, their search and their data form.
inline const FormRef serkwalmt{"serkwalmt"};
inline const FormRef kwalmt{"kwalmt"};

} // namespace quendral::forms
