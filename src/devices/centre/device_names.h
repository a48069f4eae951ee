#pragma once

#include <QString>

namespace quendral {

// The devices of this workstation by the names that the dock shows above their windows, so that a message about one
// names it as the operator sees it.

/// The bridge of indicator n: the indicator's name, or "Weegbrug 1" for one without a name.
QString bridgeName(int n);
/// Badge reader k, with the kind of its window: "Badge [Ingang]".
QString badgeReaderName(int k);
/// Touch display t: "TouchDisplay [Paneel weegbrug 1]".
QString touchDisplayName(int t);

} // namespace quendral
