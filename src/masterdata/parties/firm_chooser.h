#pragma once

#include "platform/base/form_ref.h"

#include <QString>

namespace quendral {

struct Firm;

/// Registers a form for `dbform`: it asks for a firm and returns that firm's code for one of its counters.
void registerFirmChooser(const FormRef& name, QString Firm::*counter);

/// The number of the firm chosen the last time such a form closed; 0 when none was chosen. A firm without a counter
/// of the kind returns no code, and yet the document is hers.
int chosenFirm();

} // namespace quendral
