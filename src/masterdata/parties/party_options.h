#pragma once

#include "ui/form/tmqform.h"

namespace quendral {

/// Gives a form's options the values that the installation stored for them as properties of the form. For options
/// that decide which pages a form has, which must be known before the layout is built.
void loadOptions(tmqform& form, const std::vector<StoredProperty>& options);

} // namespace quendral
