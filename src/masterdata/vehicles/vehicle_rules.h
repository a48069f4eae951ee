#pragma once

#include <QString>

namespace quendral {

struct Laadmax;
struct Tarra;

/// The digits of an RFID tag code.
inline constexpr int tagWidth = 6;

/// Pads the vehicle's tag code. Returns the plate of another vehicle that has the same one; empty when none has.
QString settleTag(Tarra& vehicle);

/// Takes over those load limits that are set. One that is too large for the vehicle's field becomes the largest that
/// fits.
void takeLoadLimits(Tarra& vehicle, const Laadmax& limits);

/// Stores a new badge for the vehicle, and returns its code.
QString createBadge(const Tarra& vehicle);

} // namespace quendral
