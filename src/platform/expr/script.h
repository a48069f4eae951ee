#pragma once

#include "platform/base/error.h"
#include "platform/expr/functions.h"

#include <chrono>
#include <memory>

namespace quendral {

class Record;

/// A script that does not compile, fails or exceeds its limits.
class ScriptError : public Error {
public:
    ScriptError(const QString& message, int line, bool overLimit = false)
        : Error(message), m_line(line), m_overLimit(overLimit)
    {
    }

    /// 0 when it is not known.
    int line() const { return m_line; }
    /// It was ended for running too long or asking too much memory, rather than for a fault of its own.
    bool overLimit() const { return m_overLimit; }

private:
    int m_line;
    bool m_overLimit;
};

struct ScriptLimits {
    qint64 steps = 20'000'000;
    size_t memory = 32 * 1024 * 1024;
    /// For a script in a process of its own (IsolatedScript): the time after which that process is ended.
    std::chrono::milliseconds time{2000};
};

/// Runs a site's Lua scripts (docs/expressions.md). They get the text, table and arithmetic libraries, the functions
/// and objects of the expression language, and what is handed to them here: no files, programs or network.
class Script {
public:
    explicit Script(ScriptLimits limits = {});
    ~Script();

    /// A record as `name.field`, to read and change or only to read. It must outlive the runs. A failing script may
    /// have changed some fields, so give it a copy when that matters.
    void bindRecord(const QString& name, Record& record);
    void bindRecord(const QString& name, const Record& record);
    void bindValue(const QString& name, const Value& value);
    /// A name with a point, such as "station.coil", makes the function a member of that table.
    void bindFunction(const QString& name, FunctionBody body);
    /// An object whose members are read by `read(member)` and written by `write(member, value)`; without `write` it
    /// is only to be read.
    void bindObject(const QString& name, FunctionBody read, FunctionBody write = {});

    /// Runs the source and gives what it returns, or null. Globals stay for the next run; the limits start afresh.
    /// `name` is what error messages call it.
    Value run(const QString& source, const QString& name);

    /// The lines that `print` has written since the last call.
    QString takeOutput();

private:
    struct Machine;
    std::unique_ptr<Machine> m_machine;
};

} // namespace quendral
