#pragma once

#include "schema/codes/weighing.h"

namespace quendral {

/// What a price is per: `wg_eh`, `av_eh`, `pro_eh`, `kp_eh`, `wt_eenheid`.
namespace PriceUnit {
inline constexpr auto Tonne = "TON";
inline constexpr auto Load = "VRA";
inline constexpr auto CubicMetre = "M3";
inline constexpr auto Piece = "ST";
inline constexpr auto Hour = "UUR";
} // namespace PriceUnit

/// When an invoice surcharge is due: `ft_type`.
namespace SurchargeType {
inline constexpr int SmallQuantity = 1;
inline constexpr int MinimumAmount = 2;
} // namespace SurchargeType

/// Which of the three product tables a price or discount belongs to: `kp_type`, `kk_type`.
namespace ProductTable {
inline constexpr auto Incoming = "A"; ///< `praanv`
inline constexpr auto Outgoing = "F"; ///< `prafvoer`
inline constexpr auto General = "D";  ///< `produkt`

/// The table that holds the products of weighing kind `soort`.
constexpr const char* of(int soort)
{
    if (soort == Soort::Aanvoer)
        return Incoming;
    return soort == Soort::Afvoer ? Outgoing : General;
}
} // namespace ProductTable

} // namespace quendral
