#pragma once

#include "platform/expr/script.h"

#include <QHash>
#include <QProcess>

#include <memory>
#include <vector>

namespace quendral {

/// A site's script that runs in a process of its own (`quendral-script`), so that one that hangs inside a library
/// call or grows costs only its own answer: that process is ended after `ScriptLimits::time`, and the script fails
/// with ScriptError::overLimit(). It sees what a Script would show it. Meanwhile this thread goes on with its work,
/// and answers between times what the script asks of the program: its functions and objects, the bound functions and
/// the fields that it sets.
class IsolatedScript {
public:
    /// Null and no failure when the script returned nothing.
    using Done = std::function<void(const Value& result, std::exception_ptr failure)>;

    /// Whether what one run leaves in a global, the next finds there.
    enum class Globals { PerRun, Kept };

    explicit IsolatedScript(ScriptLimits limits = {}, Globals globals = Globals::PerRun);
    /// Ends a run that has not reported; `done` is then never called.
    ~IsolatedScript();
    IsolatedScript(const IsolatedScript&) = delete;
    IsolatedScript& operator=(const IsolatedScript&) = delete;

    /// As for Script. What is bound must outlive the run.
    void bindRecord(const QString& name, Record& record);
    void bindRecord(const QString& name, const Record& record);
    /// A name bound again gets the new value.
    void bindValue(const QString& name, const Value& value);
    void bindFunction(const QString& name, FunctionBody body);

    /// Starts the source; `done` is called once, from the event loop, when it has ended. `name` is what messages
    /// call it.
    void start(const QString& source, const QString& name, Done done);
    /// Starts the source and keeps timers, polls and painting going until it has ended; gives what it returned or
    /// raises its failure. For a user action that needs the answer; never inside a transaction or from a tick.
    Value run(const QString& source, const QString& name);
    bool isRunning() const;
    /// The lines that `print` wrote in the last run.
    QString takeOutput();

private:
    struct Bound {
        QString name;
        const Record* record;
        Record* writable;
    };
    class Run;

    void finish(const Value& result, std::exception_ptr failure);

    ScriptLimits m_limits;
    Globals m_globals;
    /// With kept globals, the worker that holds them between runs.
    std::unique_ptr<QProcess> m_worker;
    std::vector<Bound> m_records;
    std::vector<std::pair<QString, Value>> m_values;
    QHash<QString, FunctionBody> m_functions;
    std::unique_ptr<Run> m_run;
    QString m_output;
};

} // namespace quendral
