#pragma once

// Codes are plain constants of their field's own type, so that they compare and assign as they are.

namespace quendral {

/// The kind of a weighing: `wg_soort`, `bd_soort`.
namespace Soort {
inline constexpr int Aanvoer = 1;   ///< Incoming goods.
inline constexpr int Afvoer = 2;    ///< Outgoing goods.
inline constexpr int Intern = 3;    ///< Moved within the site.
inline constexpr int Derden = 4;    ///< Weighed for a third party.
inline constexpr int ByProduct = 5; ///< On a badge only: the product decides.
} // namespace Soort

/// Which weighing is due, and so which ticket is printed: `wg_type`.
namespace WeegType {
inline constexpr int First = 1;
inline constexpr int Second = 2;
inline constexpr int Preparatory = 3; ///< No weight is read.
} // namespace WeegType

constexpr bool isWeighingType(int type)
{
    return type >= WeegType::First && type <= WeegType::Preparatory;
}

/// Whether a weighing is finished: `wg_status`.
namespace WeegStatus {
inline constexpr auto Open = "G";
inline constexpr auto Complete = "V";
} // namespace WeegStatus

} // namespace quendral
