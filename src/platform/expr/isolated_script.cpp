/*
 * Runs a script in a separate worker process and serves its requests from this one. start() sends
 * the catalogue of functions and then the script with its bound data; after that the worker sends
 * requests over its output, and Run answers them until a result, a failure or the time limit
 * arrives. These all end in finish(), which settles the worker, destroys the Run and tells the
 * caller last. It works through signals, so an event loop must turn; run() turns one itself.
 */
#include "platform/expr/isolated_script.h"

#include "platform/base/background.h"
#include "platform/db/record.h"
#include "platform/db/schema/table.h"
#include "platform/db/transaction.h"
#include "platform/expr/scope.h"
#include "platform/expr/script_wire.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace quendral {
namespace {

using namespace wire;

std::unique_ptr<QProcess> startWorker()
{
    auto worker = std::make_unique<QProcess>();
    // Standard output carries the messages, so errors go to the error channel of this program.
    worker->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    worker->start(QCoreApplication::applicationDirPath() + "/quendral-script", {});
    return worker;
}

/// One worker waits between runs, since starting one takes longer than most scripts.
std::unique_ptr<QProcess>& spare()
{
    static std::unique_ptr<QProcess> waiting = [] {
        // Runs when the application object goes, so that the waiting process is ended while Qt
        // still works.
        qAddPostRoutine([] {
            if (auto worker = std::move(spare())) {
                worker->kill();
                worker->waitForFinished(1000);
            }
        });
        return std::unique_ptr<QProcess>();
    }();
    return waiting;
}

std::unique_ptr<QProcess> takeWorker()
{
    if (auto worker = std::move(spare()); worker && worker->state() != QProcess::NotRunning)
        return worker;
    return startWorker();
}

void end(std::unique_ptr<QProcess> worker)
{
    // Without this, killing would raise finished() and report a failure for a run that is over.
    worker->disconnect();
    worker->kill();
    worker->waitForFinished(1000);
    // It may be in the middle of one of its own signals.
    worker.release()->deleteLater();
}

void giveBack(std::unique_ptr<QProcess> worker)
{
    worker->disconnect();
    if (!spare() && worker->state() == QProcess::Running)
        spare() = std::move(worker);
    else
        end(std::move(worker));
}

std::vector<Value> argumentsFrom(QDataStream& in)
{
    quint32 count = 0;
    in >> count;
    std::vector<Value> arguments(count);
    for (Value& argument : arguments)
        in >> argument;
    return arguments;
}

} // namespace

class IsolatedScript::Run {
public:
    Run(IsolatedScript& owner, QString name, Done done)
        : m_owner(owner), m_name(std::move(name)), m_done(std::move(done))
    {
        // The connections hold this run but do not end with it, so the worker must be disconnected
        // before the run goes; keepWorker() and end() see to that.
        QObject::connect(m_worker.get(), &QProcess::readyReadStandardOutput, [this] { read(); });
        QObject::connect(m_worker.get(), &QProcess::finished, [this] { fail("het script is onverwacht geëindigd"); });
        QObject::connect(m_worker.get(), &QProcess::errorOccurred, [this](QProcess::ProcessError error) {
            // A crash also raises finished(), so reporting it here would end the run twice.
            if (error == QProcess::FailedToStart)
                fail("het programma kan niet gestart worden\nquendral-script");
        });
        m_limit.setSingleShot(true);
        // A program that is missing may have failed already, before anyone listened.
        const bool missing = m_worker->state() == QProcess::NotRunning;
        QObject::connect(&m_limit, &QTimer::timeout, [this, missing] {
            if (missing)
                fail("het programma kan niet gestart worden\nquendral-script");
            else
                fail("het script loopt te lang", true);
        });
        // With a time of zero the failure comes from the event loop. Reported here at once, it
        // would reach finish() before start() has stored this run in m_run.
        m_limit.start(missing ? std::chrono::milliseconds(0) : owner.m_limits.time);
    }

    ~Run()
    {
        // A worker that was not handed on is still busy or in doubt, so it is killed; this also
        // stops a script past its limit.
        if (m_worker)
            end(std::move(m_worker));
    }

    void send(const Message& message) { m_worker->write(message.framed()); }

    /// The worker that holds this script's globals, unless it has gone since.
    std::unique_ptr<QProcess> ownOrNewWorker()
    {
        if (auto own = std::move(m_owner.m_worker)) {
            if (own->state() == QProcess::Running)
                return own;
            end(std::move(own));
        }
        return takeWorker();
    }

    /// Hands the worker back for the next script when it answered in time: a script's own fault leaves it sound.
    void keepWorker()
    {
        // Unanswered means stopped by time, by a limit or by a crash, and such a worker may not be
        // used again.
        if (!m_worker || !m_answered)
            return;
        // Kept globals live in the process itself, so it stays with this owner and not in the
        // shared slot.
        if (m_owner.m_globals == Globals::Kept && m_worker->state() == QProcess::Running) {
            m_worker->disconnect();
            m_owner.m_worker = std::move(m_worker);
        } else
            giveBack(std::move(m_worker));
    }

    Done takeDone() { return std::move(m_done); }

    /// Tests wait for the run as for work on another thread.
    std::unique_ptr<BackgroundWork> takeWork() { return std::move(m_work); }

private:
    void fail(const QString& reason, bool overLimit = false)
    {
        // finish() destroys this run, so nothing of it may be touched afterwards.
        m_owner.finish({}, std::make_exception_ptr(ScriptError(m_name + ": " + reason, 0, overLimit)));
    }

    void read()
    {
        // Output arrives in arbitrary pieces: a message may be incomplete, or several may come at
        // once. What is left waits in m_input for the next signal.
        m_input += m_worker->readAllStandardOutput();
        // A message can end the run, and this with it.
        while (m_worker) {
            const auto message = takeMessage(m_input);
            if (!message)
                return;
            QDataStream in(*message);
            if (!take(kindOf(in), in))
                return;
        }
    }

    /// False once the run has ended.
    bool take(Kind kind, QDataStream& in)
    {
        switch (kind) {
        case Kind::Returned: {
            m_answered = true;
            Value result;
            in >> result >> m_owner.m_output;
            m_owner.finish(result, {});
            return false;
        }
        case Kind::Failed: {
            QString message;
            qint32 line = 0;
            bool overLimit = false;
            in >> message >> line >> overLimit >> m_owner.m_output;
            m_answered = !overLimit;
            m_owner.finish({}, std::make_exception_ptr(ScriptError(message, line, overLimit)));
            return false;
        }
        default: answer(kind, in); return true;
        }
    }

    void answer(Kind kind, QDataStream& in)
    {
        Message answer(Kind::Answer);
        try {
            // Computed before anything is written, so a failure cannot leave half an answer. The
            // leading flag tells the worker what follows: false a value, true a message. The run
            // itself goes on after a failure.
            const Value value = answerTo(kind, in);
            answer.out << false << value;
        } catch (const std::exception& failure) {
            answer.out << true << QString::fromUtf8(failure.what());
        }
        send(answer);
    }

    Value answerTo(Kind kind, QDataStream& in) const
    {
        QString name;
        in >> name;
        switch (kind) {
        case Kind::CallFunction: {
            const Function* function = findFunction(name);
            if (!function)
                throw Error("Onbekende functie\n" + name);
            // Bound records are offered to the function by a scope made anew for this call, so row
            // functions can read them.
            Scope scope;
            for (const Bound& bound : m_owner.m_records)
                scope.addRecord(bound.name, *bound.record);
            return scope.call(*function, argumentsFrom(in));
        }
        case Kind::CallBound: {
            const std::vector<Value> arguments = argumentsFrom(in);
            return m_owner.m_functions.value(name)(Arguments(arguments));
        }
        case Kind::ReadObject: {
            QString member;
            in >> member;
            if (auto value = Scope().read({name, member}))
                return *value;
            throw Error("Onbekende naam\n" + name + '.' + member);
        }
        case Kind::SetField: {
            QString field;
            Value value;
            in >> field >> value;
            for (const Bound& bound : m_owner.m_records) {
                if (bound.name == name && bound.writable) {
                    bound.writable->set(field, value);
                    // Read back, so that the script sees the value as the record holds it.
                    return bound.writable->get(field);
                }
            }
            throw Error("Dit is alleen te lezen\n" + name + '.' + field);
        }
        default: throw std::logic_error("quendral-script: unexpected message");
        }
    }

    IsolatedScript& m_owner;
    QString m_name;
    Done m_done;
    // Members are made in the order of declaration: m_owner must come before this, as
    // ownOrNewWorker() uses it, and the constructor body needs the worker for its connections.
    std::unique_ptr<QProcess> m_worker = ownOrNewWorker();
    bool m_answered = false;
    std::unique_ptr<BackgroundWork> m_work = std::make_unique<BackgroundWork>();
    QByteArray m_input;
    QTimer m_limit;
};

IsolatedScript::IsolatedScript(ScriptLimits limits, Globals globals) : m_limits(limits), m_globals(globals) {}

IsolatedScript::~IsolatedScript()
{
    // Destroying a run does not call its callback, so a caller is not told of a script cut short
    // this way.
    m_run.reset();
    if (m_worker)
        end(std::move(m_worker));
}

void IsolatedScript::bindRecord(const QString& name, Record& record)
{
    // The record is held by address and read again at every start, so it must stay alive for the
    // runs.
    m_records.push_back({name, &record, &record});
}

void IsolatedScript::bindRecord(const QString& name, const Record& record)
{
    // Null marks the record as read-only, and SetField then refuses it.
    m_records.push_back({name, &record, nullptr});
}

void IsolatedScript::bindValue(const QString& name, const Value& value)
{
    const auto bound = std::ranges::find(m_values, name, &std::pair<QString, Value>::first);
    if (bound != m_values.end())
        bound->second = value;
    else
        m_values.emplace_back(name, value);
}

void IsolatedScript::bindFunction(const QString& name, FunctionBody body)
{
    m_functions.insert(name, std::move(body));
}

void IsolatedScript::start(const QString& source, const QString& name, Done done)
{
    // A script that is still running is killed and its callback dropped.
    m_run.reset();
    m_output.clear();
    m_run = std::make_unique<Run>(*this, name, std::move(done));

    // The program's functions go with every run: more may have been registered since the worker started.
    Message catalogue(Kind::Catalogue);
    const std::vector<const Function*> functions = registeredFunctions();
    // The casts fix the width of the numbers, as size_t differs by platform, and the worker must
    // read the parts in the order written here.
    catalogue.out << static_cast<quint32>(functions.size());
    for (const Function* function : functions)
        catalogue.out << function->name << static_cast<qint32>(function->leastArguments)
                      << static_cast<qint32>(function->mostArguments);
    QStringList objects = registeredObjects();
    objects.removeAll(QString());
    catalogue.out << objects;
    m_run->send(catalogue);

    Message run(Kind::Run);
    run.out << static_cast<qint64>(m_limits.steps) << static_cast<quint64>(m_limits.memory) << source << name
            << (m_globals == Globals::Kept);
    run.out << static_cast<quint32>(m_values.size());
    for (const auto& [variable, value] : m_values)
        run.out << variable << value;
    run.out << static_cast<quint32>(m_records.size());
    // The values go along now; later changes by the script come back as SetField.
    for (const Bound& bound : m_records) {
        const Table& table = bound.record->table();
        run.out << bound.name << table.name() << (bound.writable != nullptr)
                << static_cast<quint32>(table.fields().size());
        for (const Field& field : table.fields())
            run.out << field.name << bound.record->get(field);
    }
    run.out << QStringList(m_functions.keys());
    m_run->send(run);
}

Value IsolatedScript::run(const QString& source, const QString& name)
{
    // Waiting handles other events, and what these do would fall within the open transaction.
    if (inTransaction())
        throw std::logic_error("a script is waited for inside a transaction");
    std::optional<std::pair<Value, std::exception_ptr>> outcome;
    start(source, name, [&outcome](const Value& result, std::exception_ptr failure) { outcome = {result, failure}; });
    processEventsUntil([&outcome] { return outcome.has_value(); });
    if (outcome->second)
        std::rethrow_exception(outcome->second);
    return outcome->first;
}

bool IsolatedScript::isRunning() const
{
    return m_run != nullptr;
}

QString IsolatedScript::takeOutput()
{
    return std::exchange(m_output, {});
}

void IsolatedScript::finish(const Value& result, std::exception_ptr failure)
{
    // Taken out of m_run first, so that the callback finds isRunning() false and may start the
    // next script. The worker is settled before the run is destroyed, which would kill it, and the
    // work object outlives the callback.
    std::unique_ptr<Run> run = std::move(m_run);
    run->keepWorker();
    const Done done = run->takeDone();
    const auto work = run->takeWork();
    run.reset();
    // This may be gone once it has been told.
    if (done)
        done(result, failure);
}

} // namespace quendral
