#pragma once

#include "platform/expr/scope.h"

namespace quendral {

/// A configured template with every "[expression]" replaced by its value: a text as it is, a number rounded to a
/// whole one, anything else or an error as "{VAR NOT FOUND}". Brackets in those values are plain text.
QString xEval(const QString& pattern, const Scope& scope = {});

/// The value, as text, of the expression that tmqvars.ini in the program folder gives this name.
QString VR(const QString& name);

} // namespace quendral
