#pragma once

#include <QByteArray>

#include <optional>

namespace quendral {

enum class OutputAction { Pulse = -1, Off = 0, On = 1, SilentPulse = 2 };

/// Switches an output of a badge reader, with a beep of half a second or so many seconds. Returns the queued frame.
QByteArray BadgeOutput(int reader, int output, OutputAction action = OutputAction::Pulse,
                       std::optional<int> beepSeconds = {});

/// Queues the command that sets a coil of an indicator, or clears it.
void setCoil(int indicator, int coil, bool clear = false);

} // namespace quendral
