#pragma once

#include <QElapsedTimer>

#include <atomic>
#include <functional>

namespace quendral {

/// A run first reads rows and then writes pages.
enum class ReportStage { Reading, Writing };

/// Told how far a long run has come; a `total` of 0 is not known. Returning false cancels the run. The run itself keeps
/// timers and painting going, but passes on no keys or clicks: that is for the window that shows the progress.
using ReportProgress = std::function<bool(ReportStage stage, qint64 done, qint64 total)>;

/// Lets the event loop run every few milliseconds while rows are read. A handful of rows, such as a ticket's, is read
/// without that, so a tick can do it.
class ReadingPace {
public:
    /// `countRows` is only asked when the run turns out to be long.
    ReadingPace(ReportProgress progress, std::function<qint64()> countRows);

    /// Counts a row. False once the user has cancelled.
    [[nodiscard]] bool step();

private:
    ReportProgress m_progress;
    std::function<qint64()> m_countRows;
    QElapsedTimer m_sincePause;
    qint64 m_done = 0;
    qint64 m_total = 0;
};

/// What a writer on the worker thread shares with the main thread that waits for it.
class WritingWatch {
public:
    /// Raised in the writer of a cancelled run.
    struct Cancelled {};

    /// For the writer, after each page and just before the output becomes visible. Both raise Cancelled.
    void pageDone();
    void commit();

    /// For the one who waits. False when it is too late to cancel.
    bool cancel() { return leaveRunning(State::Cancelled); }
    int pagesDone() const { return m_pagesDone; }

private:
    enum class State { Running, Cancelled, Committed };
    bool leaveRunning(State next);

    std::atomic<State> m_state = State::Running;
    std::atomic<int> m_pagesDone = 0;
};

/// Runs `write` on a worker thread and waits for it while timers run; raises what it raised. False when it was
/// cancelled: the writer is then left to end by itself, so it must own all that it uses.
[[nodiscard]] bool awaitWriting(std::function<void(WritingWatch&)> write, int pages, const ReportProgress& progress);

/// The same without waiting: `done` is called later with what was raised, or null.
void startWriting(std::function<void(WritingWatch&)> write, std::function<void(std::exception_ptr)> done);

} // namespace quendral
