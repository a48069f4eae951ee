#pragma once

namespace quendral {

/// The standing of a customer or supplier: `kl_klstatus`, `lv_lvstatus`.
namespace PartyStatus {
inline constexpr auto Ordinary = "G";
inline constexpr auto OutOfUse = "B";
// Customers only.
inline constexpr auto Prospect = "P";
inline constexpr auto Periodic = "R";
inline constexpr auto Uninsured = "N";
inline constexpr auto Counter = "T";
} // namespace PartyStatus

/// Countries that the program knows by their `ld_cod`.
namespace Country {
inline constexpr auto Belgium = "000020";
} // namespace Country

} // namespace quendral
