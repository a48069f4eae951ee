#pragma once

#include <QString>

namespace quendral {

/// The price make-up group that the basic parameters and the variants window share: one chosen in either is current
/// in both.
QString& chosenMakeUpGroup();

} // namespace quendral
