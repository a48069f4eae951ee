/*
 * Keeps stored filters and runs those that are due, one after another. runDue() lists their row
 * ids and runNext() works through that list: lock, read again, export, mail, mark, then complete()
 * for the log and the next run time. A run with a mail leaves the loop, and the mail's callback
 * calls runNext() for the rest. The shared Run state carries the list between those calls, and its
 * running flag keeps a second runDue() out meanwhile.
 */
#include "weighing/rules/filters/stored_filters.h"

#include "lib/appl/appl.h"
#include "lib/appl/services.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/mail/smtp_mail.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/db/cursor.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/weeg_filters.h"
#include "schema/weeg_filters_log.h"
#include "weighing/rules/expressions/periods.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

#include <deque>

namespace quendral {
namespace {

constexpr auto everyWeighing = ".T.";

bool isWeekend(Date day)
{
    return day.dayOfWeek() >= 6;
}

DateTime onDay(Date day, DateTime time)
{
    return DateTime(day, time.hour(), time.minute(), time.second());
}

} // namespace

std::optional<DateTime> nextRunAfter(DateTime planned, int frequency, bool weekdaysOnly)
{
    const Date day = planned.date();
    switch (RunFrequency(frequency)) {
    case RunFrequency::Daily: {
        Date next = day + 1;
        // With weekdaysOnly a run on Friday steps to Saturday (6), Sunday (7) and stops at Monday
        // (1).
        while (weekdaysOnly && isWeekend(next))
            next = next + 1;
        return onDay(next, planned);
    }
    case RunFrequency::Weekly: return onDay(day + 7, planned);
    case RunFrequency::Monthly: return onDay(day.addMonths(1), planned);
    default: return std::nullopt;
    }
}

std::optional<DateTime> nextRun(const Weeg_filters& filter, DateTime now)
{
    std::optional<DateTime> next = filter.wf_rundat;
    // Steps from the planned time and not from now, so the time of day stays the same. A daily
    // filter planned for Monday 08:00 and looked at on Thursday 09:00 lands on Friday 08:00. A
    // frequency without a step empties next and ends the loop.
    while (next && *next <= now)
        next = nextRunAfter(*next, filter.wf_frequentie, filter.wf_weekdagen);
    return next;
}

bool isDue(const Weeg_filters& filter, DateTime now)
{
    // A filter without a run time is not due; without this test an empty time could count as long
    // past.
    return !filter.wf_rundat.isEmpty() && filter.wf_rundat < now;
}

QString storableFilter(const QString& screenFilter)
{
    // The clause of the screen's period, as periodTerm() writes it, by the first or the second weighing's date.
    static const QRegularExpression period(
        R"(^\s*BETWEEN\(DTOS\(WG_WG[12][AB]DAT\),\s*'[^']*',\s*'[^']*'\)\s*(AND\s+|$))");
    // The pattern is written in capitals, so the text is raised before matching. BETWEEN(...) AND
    // (WG_NETTO > 0) leaves (WG_NETTO > 0), and a period clause on its own leaves nothing, which
    // becomes .T.
    QString filter = screenFilter.trimmed().toUpper();
    filter.remove(period);
    filter = filter.trimmed();
    return filter.isEmpty() ? QString(everyWeighing) : filter;
}

QString runFilter(const Weeg_filters& filter, QString& title)
{
    const QString stored = filter.wf_filter.trimmed();
    // An empty filter becomes .T. before the period is joined to it, so that the export is given a
    // condition even when the period is unknown.
    return makeFilter(stored.isEmpty() ? QString(everyWeighing) : stored, FilterPeriod(filter.wf_periode), title);
}

/// The filters still to be looked at, and the one whose mail is on its way.
struct FilterSchedule::Run {
    // Ids and not records, since each row is read again when its turn comes.
    std::deque<RowId> waiting;
    bool running = false;
    std::function<void()> finished;
};

FilterSchedule::FilterSchedule() : m_run(std::make_shared<Run>()) {}

FilterSchedule::~FilterSchedule() = default;

bool FilterSchedule::isRunning() const
{
    return m_run->running;
}

void FilterSchedule::runDue()
{
    if (m_run->running)
        return;
    // One moment for the whole list; runNext() asks the clock again for each filter.
    const DateTime moment = now();
    m_run->waiting.clear();
    for (const Weeg_filters& filter : Cursor(Weeg_filters::code).all())
        if (isDue(filter, moment))
            m_run->waiting.push_back(filter.rowId());
    m_run->running = true;
    // Copied at the start: a callback set on the schedule during a run counts from the next run
    // on.
    m_run->finished = finished;
    runNext(m_run);
}

namespace {

/// What one filter's run has when its mail is back.
struct FilterRun {
    Weeg_filters filter;
    Lock lock;
    QString filterText;
    QString result;
    std::function<void()> mark;
};

/// Logs the run, moves the filter's run time on and lets go of its row and of the weighings that it did not mark.
void complete(FilterRun& run)
{
    // Dropped first, together with whatever the callable holds, because the run itself can live on
    // in the mail's callback.
    run.mark = {};
    // Moved into a local, so the row stays locked until this function returns, after the new run
    // time is stored. A workstation that takes the lock next then reads that time and finds the
    // filter no longer due.
    const Lock held = std::move(run.lock);
    const DateTime moment = now();
    if (sysvar.export_log) {
        Weeg_filters_log line;
        line.wfl_date = moment;
        line.wfl_naam = run.filter.wf_naam;
        line.wfl_definitie = run.filter.wf_definitie;
        line.wfl_filter = run.filterText;
        line.wfl_email = run.filter.wf_email;
        line.wfl_resultaat = run.result;
        insert(line);
    }
    if (const auto next = nextRun(run.filter, moment)) {
        run.filter.wf_rundat = *next;
        update(run.filter);
    } else {
        logError(QString("Stored filter %1 has no frequency and is left until it gets one").arg(run.filter.wf_naam));
    }
}

QString failure(const QString& why)
{
    return "Error\r\n" + why;
}

} // namespace

// Filters that need no mail are finished within the loop. One with a mail returns from here with
// running still set, and its callback comes back for the remaining ids.
void FilterSchedule::runNext(const std::shared_ptr<Run>& state)
{
    // What escapes a run, as a server that went away between two filters, ends it: the next tick starts another, where
    // a run left going would keep every later tick waiting for it.
    auto ends = qScopeGuard([&state] {
        state->waiting.clear();
        state->running = false;
    });
    while (!state->waiting.empty()) {
        const RowId id = state->waiting.front();
        // Taken off before the work starts, so a filter that is skipped or fails is not met again
        // in this run.
        state->waiting.pop_front();
        auto filter = findById<Weeg_filters>(id);
        if (!filter)
            continue;
        auto lock = Lock::tryTake(*filter);
        // Another workstation runs it, or ran it since the list was made.
        if (!lock || !reread(*filter) || !isDue(*filter, now()))
            continue;
        // Asked before the export: without a next step the run time would stay in the past, and
        // the same export would go out at every tick. Weekdays do not matter for that question,
        // hence the false.
        if (!nextRunAfter(filter->wf_rundat, filter->wf_frequentie, false)) {
            logError(QString("Stored filter %1 has no frequency and is not run").arg(filter->wf_naam));
            continue;
        }

        // Shared, because the mail's callback needs the filter, the lock and the marking after
        // this turn of the loop is over.
        auto run = std::make_shared<FilterRun>(FilterRun{.filter = *filter, .lock = std::move(*lock)});
        QString title;
        run->filterText = runFilter(run->filter, title);
        const WeighingExport request{.definition = run->filter.wf_definitie,
                                     .filter = run->filterText,
                                     .address = run->filter.wf_email,
                                     .title = title,
                                     .markExported = run->filter.wf_set_export,
                                     .quiet = true,
                                     .subject = run->filter.wf_subject,
                                     .body = run->filter.wf_body};
        // Set for each filter, also to an empty title, so the period of the previous one does not
        // linger.
        appl.quendral_lijsten_filter_periode = title;
        std::optional<QString> file;
        try {
            // The deliver callback just keeps the marking that the export hands over. It is
            // carried out further down, once the outcome of the mail is known, or at once when
            // there is no mail to wait for.
            file = available(applServices.exportfile, "Exporteren")({
                .table = "weeg",
                .definition = request.definition,
                .filter = request.filter,
                .quiet = true,
                .flagField = request.markExported ? "wg_transfer" : "",
                .deliver = [&run](const QString&, std::function<void()> mark) { run->mark = std::move(mark); },
            });
        } catch (const Error& error) {
            logError(QString("Stored filter %1: %2").arg(run->filter.wf_naam, error.message()));
            // A failed export is completed like any other: it is logged, its run time moves on and
            // the loop goes to the next filter. An exception of another type leaves through the
            // guard above and ends the run.
            run->result = failure(error.message());
            guarded([&] { complete(*run); });
            continue;
        }
        // Three outcomes reach the log: Error when the export gave no file name, No Result when
        // the named file does not exist, and otherwise the text of the file itself.
        if (!file) {
            run->result = "Error";
        } else if (!QFileInfo(*file).isFile()) {
            run->result = "No Result";
        } else {
            run->result = readTextFile(*file);
            if (!isBlank(request.address)) {
                showStatus(translated("Bezig met verzenden van e-mail .."));
                // The callback owns the state and the run, so the row stays locked while the mail
                // is on its way. A failed mail leaves the weighings unmarked but is completed too,
                // so the filter waits for its next planned time.
                sendFileMailLater(filterMail(request, *file), [state, run](std::exception_ptr failed) {
                    showStatus({});
                    if (failed) {
                        const QString why = errorText(failed);
                        logError(QString("Stored filter %1 was not mailed: %2").arg(run->filter.wf_naam, why));
                        showNotice(translated("E-mail niet verzonden: %1").arg(why));
                        run->result = failure(why);
                    } else if (run->mark) {
                        guarded(run->mark);
                    }
                    guarded([&] { complete(*run); });
                    // Takes up the remaining filters, or ends the run when none are left.
                    runNext(state);
                });
                // The run is still going; the guard would otherwise empty the list and clear the
                // running flag here.
                ends.dismiss();
                return;
            }
        }
        if (run->mark)
            guarded(run->mark);
        guarded([&] { complete(*run); });
    }
    ends.dismiss();
    // Cleared before the call, so that finished may start a new run.
    state->running = false;
    if (state->finished)
        state->finished();
}

FilterSchedule& filterSchedule()
{
    static FilterSchedule schedule;
    return schedule;
}

} // namespace quendral
