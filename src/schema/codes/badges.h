#pragma once

namespace quendral {

/// The state of a badge, which decides whether a terminal accepts it: `bd_toestand`.
namespace Toestand {
inline constexpr int Free = 1; ///< Not in use: every terminal refuses it.
inline constexpr int Once = 2; ///< Free again after one complete weighing.
inline constexpr int Continuous = 3;
inline constexpr int Counted = 4; ///< Good for `bd_toestand_wegingen` more weighings.
} // namespace Toestand

/// How far a badge's visit has come: `bd_weging`.
namespace BadgeStep {
inline constexpr int FirstDue = 1;
inline constexpr int SecondDue = 2;
inline constexpr int Finished = 3;
inline constexpr int OffSite = 4; ///< Site-access cycle only.
} // namespace BadgeStep

/// What a badge reader is there for ("direction"): `bp_richting`, `br_richting`.
namespace Richting {
inline constexpr auto In = "I";
inline constexpr auto Out = "U";
inline constexpr auto PedestrianIn = "E";
inline constexpr auto PedestrianOut = "S";
inline constexpr auto Both = "B";
inline constexpr auto Loading = "L"; ///< Loading and unloading.
inline constexpr auto BadgeSetUp = "C";
// In the log of passages only.
inline constexpr auto FirstWeighing = "1";
inline constexpr auto SecondWeighing = "2";
} // namespace Richting

} // namespace quendral
