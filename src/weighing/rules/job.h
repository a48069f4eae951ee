#pragma once

#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace quendral {

/// Work that goes on after the call that started it: tickets on their way, photos being fetched. Copies share it, and
/// dropping it stops nothing. A tick keeps it and asks isDone() at its next turn.
class Job {
public:
    /// One part of the work.
    class Task;

    /// Nothing is left to do, whether it went well or not. A job without tasks is done.
    bool isDone() const { return m_state->openTasks == 0; }
    bool succeeded() const { return isDone() && failures().isEmpty(); }
    /// What went wrong so far. It has been reported to the user and the log already.
    const QStringList& failures() const { return m_state->failures; }

    Task addTask() const;
    /// Called with the failures once the last task has ended, or at once when none is open.
    void whenDone(std::function<void(const QStringList& failures)> call) const;
    /// Nobody wants the rest any more: a task that has not begun its work ends without doing it.
    void withdraw() const { m_state->withdrawn = true; }

private:
    struct State {
        int openTasks = 0;
        QStringList failures;
        bool withdrawn = false;
        std::vector<std::function<void(const QStringList&)>> whenDone;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

/// Ends when its last copy is destroyed, so that whoever waits is released on every path.
class Job::Task {
public:
    /// Reports the failure, without waiting, and notes it in the job.
    void fail(const std::exception& failure) const;
    /// Notes a failure that has been reported already.
    void noteFailure(const QString& text) const { m_state->failures << text; }
    /// Runs a step; false, after fail(), when it raises.
    bool attempt(const std::function<void()>& step) const;
    /// Its job was withdrawn.
    bool isWithdrawn() const { return m_state->withdrawn; }

private:
    friend class Job;
    explicit Task(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    std::shared_ptr<State> m_state;
};

} // namespace quendral
