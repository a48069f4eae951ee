#pragma once

#include "platform/base/form_ref.h"

#include <QString>

#include <functional>

namespace quendral {

struct Firm;

class Value;

/// Registers a form for `dbform`: it asks for a firm and answers her number. A firm without a counter of the kind
/// numbers from the standard counter, and yet the document is hers.
void registerFirmChooser(const FormRef& name);

/// For `counterOf`: the code of one of the chosen firm's counters.
std::function<QString(const Value& answer)> firmCounter(QString Firm::*counter);

} // namespace quendral
