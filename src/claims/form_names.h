#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

/// The repair dossiers, in their two rows, with the actions towards the claims platform.
inline const FormRef schadedossier{"schadedossier"};
/// Searches the repair dossiers.
inline const FormRef serdossier{"serdossier"};

} // namespace quendral::forms
