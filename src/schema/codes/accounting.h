#pragma once

namespace quendral {

/// What a journal is for: `db_typ`, `hi_typ`.
namespace JournalType {
inline constexpr auto Sales = "V";
inline constexpr auto Financial = "F";
} // namespace JournalType

/// Whose code a journal line carries: `hi_cde`.
namespace JournalLineKind {
inline constexpr auto Account = "A";
inline constexpr auto Customer = "K";
inline constexpr auto Supplier = "L";
} // namespace JournalLineKind

/// Where a ledger account stands in the fiscal balance: `rk_fis`.
namespace FiscalClass {
inline constexpr auto Asset = "A";
inline constexpr auto Liability = "P";
inline constexpr auto Cost = "K";
inline constexpr auto Income = "O";
} // namespace FiscalClass

} // namespace quendral
