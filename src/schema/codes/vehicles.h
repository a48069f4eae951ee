#pragma once

namespace quendral {

/// What a known vehicle is: `tar_type`.
namespace VehicleType {
inline constexpr auto Tractor = "T"; ///< Pulls a trailer that has its own plate.
inline constexpr auto Lorry = "V";
} // namespace VehicleType

/// Whose container it is: `con_eigen`, `bd_container`.
namespace ContainerOwner {
inline constexpr int Customer = 1;
inline constexpr int Supplier = 2;
inline constexpr int Transporter = 3;
} // namespace ContainerOwner

/// Where the last unattended weighing left a container: `con_status`.
namespace ContainerStatus {
inline constexpr auto OnSite = "IN";
inline constexpr auto Gone = "UIT";
} // namespace ContainerStatus

} // namespace quendral
