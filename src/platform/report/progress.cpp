/*
 * Keeps the event loop running during a long report. ReadingPace pauses between rows on the
 * calling thread; awaitWriting waits for a worker thread, with a WritingWatch deciding whether
 * cancelling or committing came first.
 */
#include "platform/report/progress.h"

#include "platform/base/background.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QTimer>

namespace quendral {
namespace {

constexpr qint64 rowsWithoutPause = 20;
constexpr qint64 millisecondsBetweenPauses = 5;

} // namespace

ReadingPace::ReadingPace(ReportProgress progress, std::function<qint64()> countRows)
    : m_progress(std::move(progress)), m_countRows(std::move(countRows))
{
    m_sincePause.start();
}

bool ReadingPace::step()
{
    if (++m_done <= rowsWithoutPause || !m_sincePause.hasExpired(millisecondsBetweenPauses))
        return true;
    // Timers run inside processEvents, and their work must not land in a transaction that is still
    // open.
    assertNoTransaction();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_sincePause.restart();
    if (!m_progress)
        return true;
    // The exchange empties m_countRows, so the rows are counted at most once.
    if (m_countRows)
        m_total = std::exchange(m_countRows, {})();
    return m_progress(ReportStage::Reading, m_done, m_total);
}

void WritingWatch::pageDone()
{
    ++m_pagesDone;
    if (m_state == State::Cancelled)
        throw Cancelled();
}

void WritingWatch::commit()
{
    if (!leaveRunning(State::Committed))
        throw Cancelled();
}

bool WritingWatch::leaveRunning(State next)
{
    // A failed exchange puts the actual state in `before`: cancelling twice is true both times,
    // cancelling after a commit is false.
    State before = State::Running;
    return m_state.compare_exchange_strong(before, next) || before == next;
}

bool awaitWriting(std::function<void(WritingWatch&)> write, int pages, const ReportProgress& progress)
{
    assertNoTransaction();
    // Shared with the worker, which may still use it after a cancelled wait has returned. An empty
    // outcome means still running, a null pointer in it success.
    const auto watch = std::make_shared<WritingWatch>();
    const auto outcome = std::make_shared<std::optional<std::exception_ptr>>();
    runInBackground([write = std::move(write), watch] { write(*watch); },
                    [outcome](std::exception_ptr failure) { *outcome = failure; });

    QTimer wakeUp;
    // WaitForMoreEvents sleeps until something happens; this timer makes sure that progress is
    // asked regularly.
    wakeUp.start(30ms);
    while (!outcome->has_value()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
        if (!outcome->has_value() && progress && !progress(ReportStage::Writing, watch->pagesDone(), pages) &&
            watch->cancel())
            return false;
    }
    if (**outcome)
        std::rethrow_exception(**outcome);
    return true;
}

void startWriting(std::function<void(WritingWatch&)> write, std::function<void(std::exception_ptr)> done)
{
    runInBackground([write = std::move(write), watch = std::make_shared<WritingWatch>()] { write(*watch); },
                    std::move(done));
}

} // namespace quendral
