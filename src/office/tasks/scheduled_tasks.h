#pragma once

#include "platform/base/date.h"

#include <QString>

#include <functional>
#include <optional>

namespace quendral {

struct Taken;

/// What a scheduled task starts: `tk_type`.
namespace TaskType {
inline constexpr auto Import = "I";
inline constexpr auto Export = "E";
} // namespace TaskType

/// The unit of a task's interval: `tk_interval_eenheid`.
namespace TaskUnit {
inline constexpr auto Months = "M";
inline constexpr auto Days = "D";
inline constexpr auto Hours = "U";
inline constexpr auto Minutes = "N";
} // namespace TaskUnit

/// The moment one interval after `planned`: calendar months (on the same day, or the last of a shorter month), days of
/// 24 hours, hours or minutes. Nothing for an interval below 1 or an unknown unit, which never move on.
std::optional<DateTime> taskStepAfter(DateTime planned, int interval, const QString& unit);

/// The first moment of the task's grid after `now`; nothing when it has no step. Missed moments are not made up for.
std::optional<DateTime> nextTaskRun(const Taken& task, DateTime now);

/// Why a task cannot be saved; empty when it can.
QString taskRefusal(const Taken& task);

/// Runs the tasks whose moment has passed (autoevents_taken), each under the lock of its row, so that of several
/// workstations one runs it: its next moment is stored first, then `start` gets its type. A task without a step is
/// logged and left.
void autoevents_taken(const std::function<void(const QString& type)>& start);

} // namespace quendral
