#pragma once

#include "platform/base/date.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace quendral {

struct Weeg_filters;

/// How often a stored filter runs: `wf_frequentie`.
enum class RunFrequency { Daily = 1, Weekly, Monthly };

/// The run time after `planned` by one step of the frequency: a day (past Saturday and Sunday when `weekdaysOnly`),
/// a week, or a month, which ends on the last day of a shorter one. Nothing for a frequency without a step.
std::optional<DateTime> nextRunAfter(DateTime planned, int frequency, bool weekdaysOnly);

/// The first run time of the filter that lies after `now`, stepping from its planned one; nothing when its frequency
/// has no step. Runs that were missed are not made up for.
std::optional<DateTime> nextRun(const Weeg_filters& filter, DateTime now);

/// Whether the filter's run time has come.
bool isDue(const Weeg_filters& filter, DateTime now);

/// A consultation screen's filter as a stored filter keeps it: in capitals, without the period clause that the screen
/// puts in front, and ".T." when nothing else is left.
QString storableFilter(const QString& screenFilter);

/// The filter that a run of the stored filter exports, narrowed to its period; `title` gets the period's days.
QString runFilter(const Weeg_filters& filter, QString& title);

/// Runs the stored filters whose time has come, each under the lock of its row, so that of several workstations one
/// runs it. The export is written at once; its mail goes in the background, and only once it has gone are the
/// weighings marked as exported. The next run time moves on whatever the outcome; with `sysvar.export_log` each run
/// gets a row in `weeg_filters_log`.
class FilterSchedule {
public:
    FilterSchedule();
    ~FilterSchedule();

    /// Starts on the filters that are due, unless a run is still going.
    void runDue();
    bool isRunning() const;
    /// Called when a run has done all its filters.
    std::function<void()> finished;

private:
    struct Run;
    static void runNext(const std::shared_ptr<Run>& state);
    std::shared_ptr<Run> m_run;
};

/// The schedule of this workstation's communication centre.
FilterSchedule& filterSchedule();

} // namespace quendral
