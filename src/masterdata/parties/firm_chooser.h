#pragma once

#include "platform/base/form_ref.h"

#include <QString>

namespace quendral {

struct Firm;

/// Registers a form for `dbform`: it asks for a firm and returns that firm's code for one of its counters.
void registerFirmChooser(const FormRef& name, QString Firm::*counter);

} // namespace quendral
