#pragma once

#include <QString>

namespace quendral {

// The devices and lanes of this workstation by the names that the dock shows above their windows, so that a message
// about one, a lane that holds a bridge among them, names it as the operator sees it.

/// The bridge of indicator n: the indicator's name, or "Weegbrug 1" for one without a name.
QString bridgeName(int n);
/// Badge reader k, with the kind of its window: "Badge [Ingang]".
QString badgeReaderName(int k);
/// Touch display t: "TouchDisplay [Paneel weegbrug 1]".
QString touchDisplayName(int t);
/// The unattended cycle of the bridge of indicator n, which its station's window shows: "Cyclus [Weegbrug 1]".
QString bridgeCycleName(int n);
/// The yard's terminals and cycles, in their one window: "Badge communicatie".
QString yardName();
/// The weighing screen of the user who is logged in: "Weegscherm [JAN]".
QString weighingScreenName(const QString& user);

} // namespace quendral
