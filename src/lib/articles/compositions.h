#pragma once

#include "schema/f_sarpx.h"

#include <vector>

namespace quendral {

// What the procedures over compositions share: an article is named by its group and code joined, the group taking
// three characters, and a composition is the list of its lines, which may hold compositions of their own.

/// The group, padded to its three characters, and the code.
QString articleKey(const QString& group, const QString& code);
/// The lines of a composition, in their order.
std::vector<F_sarpx> compositionLines(const QString& link);
/// Raises when a composition is nested deeper than any real one: it holds itself.
void refuseTooDeep(int depth, const QString& link);

} // namespace quendral
