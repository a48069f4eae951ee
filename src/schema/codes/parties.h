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

/// The kinds of log line that the program writes itself: `ll_type`. See `lists::tLogTypes` for all.
namespace LogLineType {
inline constexpr auto Telephone = "F";
inline constexpr auto Document = "D";
inline constexpr auto Mail = "E";
} // namespace LogLineType

/// Countries that the program knows by their `ld_cod`.
namespace Country {
inline constexpr auto Belgium = "000020";
} // namespace Country

/// The prefix of Belgian VAT numbers and IBANs.
inline constexpr auto belgianPrefix = "BE";

} // namespace quendral
