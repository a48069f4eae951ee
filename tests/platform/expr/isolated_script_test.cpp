/*
 * Runs scripts through IsolatedScript, whose answers arrive by callback from the event loop, and
 * checks their results, failures, limits and lifetime. runAndWait turns such a run into a plain
 * call that returns an Outcome. The fixture gives each test its own row and a script with limits
 * on steps, memory and time. Bound records are changed in the row that the test holds, so effects
 * are checked there.
 */
#include "platform/db/memory_table.h"
#include "platform/expr/isolated_script.h"
#include "platform/expr/scope.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace quendral {
namespace {

struct Outcome {
    Value result;
    QString failure;
    bool overLimit = false;
    qint64 milliseconds = 0;
};

// Starts the script and handles events until the callback has filled the outcome or 20 seconds
// have passed. The failure "no answer" does not start with the chunk name "rule", so it also fails
// the checks on that prefix.
Outcome runAndWait(IsolatedScript& script, const QString& source)
{
    std::optional<Outcome> outcome;
    QElapsedTimer clock;
    clock.start();
    script.start(source, "rule", [&](const Value& result, std::exception_ptr failure) {
        Outcome ended{.result = result, .milliseconds = clock.elapsed()};
        // Rethrowing is the way to look inside an exception_ptr. A type other than ScriptError is
        // not caught here.
        try {
            if (failure)
                std::rethrow_exception(failure);
        } catch (const ScriptError& error) {
            ended.failure = error.message();
            ended.overLimit = error.overLimit();
        }
        outcome = ended;
    });
    while (!outcome && clock.elapsed() < 20'000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return outcome.value_or(Outcome{.failure = "no answer"});
}

} // namespace

class IsolatedScriptTest : public testing::Test {
protected:
    MemoryTable trucks{"truck", "plate text(8) \n net decimal(8,2) \n seen date"};
    Row truck = trucks.add({"1-ABC", 1000.1_d, Date(2026, 1, 31)});
    IsolatedScript script{{.steps = 2'000'000, .memory = 4'000'000, .time = std::chrono::milliseconds(1500)}};
};

TEST_F(IsolatedScriptTest, SeesWhatAScriptSeesAndChangesTheRecordHere)
{
    registerFunction("laneName", 1, 1, [](Arguments a) { return "lane " + a[0].toString(); });
    registerObject("station", [](const QString& member) -> std::optional<Value> {
        return member == "number" ? std::optional<Value>(4) : std::nullopt;
    });
    script.bindRecord("truck", truck);
    script.bindValue("share", 3);
    script.bindFunction("lane.twice", [](Arguments a) { return a[0].number() * 2; });
    // The net becomes 1000.1 * 3 = 3000.3 exactly, being decimal. The date, 31 January, lies
    // before 1 February and moves on to it. ROUND(2.5) is 3, which lane.twice doubles to 6. The
    // `!` follows the plate directly, so the script sees no padding, and `lanename` finds laneName
    // whatever its letter case.
    const Outcome outcome = runAndWait(script, R"(truck.net = truck.net * share
        truck.plate = truck.plate .. '!'
        if truck.seen < DATE(2026, 2, 1) then truck.seen = truck.seen + 1 end
        print(truck.plate:lower(), truck.seen, lanename(station.number))
        return lane.twice(ROUND(2.5)))");
    EXPECT_EQ(outcome.failure, "");
    EXPECT_EQ(outcome.result, 6);
    EXPECT_EQ(truck.get("net"), 3000.3_d);
    EXPECT_EQ(truck.get("plate"), "1-ABC!");
    EXPECT_EQ(script.takeOutput(), "1-abc!\t01/02/2026\tlane 4\n");
}

TEST_F(IsolatedScriptTest, FailsAsAScriptDoesAndEndsOneThatHangsInALibraryCall)
{
    // One row under two names: bound as const it can be read but not assigned to, under the other
    // name it can be changed.
    script.bindRecord("stored", std::as_const(truck));
    script.bindRecord("truck", truck);
    const struct {
        const char* source;
        bool overLimit;
    } cases[] = {
        {"if then", false},
        {"stored.net = 1", false},
        {"truck.net = 'much'", false},
        {"return stored.colour", false},
        {"return nosuchfunction(1)", false},
        {"os.execute('true')", false},
        {"while true do end", true},
        {"local text = 'x' while true do text = text .. text end", true},
        // One call that the step count cannot reach into.
        {"return string.rep('a', 20000):find('.-.-.-b')", true},
    };
    for (const auto& [source, overLimit] : cases) {
        const Outcome outcome = runAndWait(script, source);
        EXPECT_NE(outcome.failure, "") << source;
        EXPECT_TRUE(outcome.failure.startsWith("rule")) << qPrintable(outcome.failure);
        EXPECT_EQ(outcome.overLimit, overLimit) << source << qPrintable(outcome.failure);
        // Leaves ample room above the time limit of 1500 milliseconds, yet shows that a hanging
        // call is really cut off.
        EXPECT_LT(outcome.milliseconds, 5000) << source;
    }
    // The net is still 1000.1, so the refused assignments left the row alone as well.
    EXPECT_EQ(runAndWait(script, "return stored.net").result, 1000.1_d) << "the next run gets a fresh worker";
}

TEST_F(IsolatedScriptTest, AnswersSoonAndForgetsARunThatIsGivenUp)
{
    // Not timed, so that any cost of getting started falls outside the measurement below.
    runAndWait(script, "return 1");
    EXPECT_LT(runAndWait(script, "return 1").milliseconds, 50);

    // Declared outside the block, so that it outlives the script that is destroyed there while
    // still running.
    bool told = false;
    {
        IsolatedScript abandoned;
        abandoned.start("while true do end", "rule", [&](const Value&, std::exception_ptr) { told = true; });
        EXPECT_TRUE(abandoned.isRunning());
    }
    // Gives a late notification the chance to arrive before `told` is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(told);
}

TEST_F(IsolatedScriptTest, KeepsItsGlobalsWhenAskedAndOutlivesAScriptsOwnFault)
{
    IsolatedScript kept{{}, IsolatedScript::Globals::Kept};
    // Adds `step` to a global that starts at 0. The steps 1 and 2 give 1 and 3, and the run after
    // the script's own error gives 5. After the forced end the global is gone but `step` is still
    // bound, so the count gives 2.
    const char* count = "seen = (seen or 0) + step return seen";
    for (const auto& [step, expected] : {std::pair{1, 1}, {2, 3}}) {
        kept.bindValue("step", step);
        EXPECT_EQ(runAndWait(kept, count).result, expected);
    }
    EXPECT_NE(runAndWait(kept, "error('no scale')").failure, "");
    EXPECT_EQ(runAndWait(kept, count).result, 5) << "a script's own error keeps the globals";
    EXPECT_TRUE(runAndWait(kept, "while true do end").overLimit);
    EXPECT_EQ(runAndWait(kept, count).result, 2) << "one that was ended starts afresh";

    EXPECT_EQ(runAndWait(script, "seen = 7 return seen").result, 7);
    EXPECT_EQ(runAndWait(script, "return seen").result, Value()) << "others start afresh each time";
}

TEST_F(IsolatedScriptTest, AWaitedRunKeepsTheEventLoopGoing)
{
    int ticks = 0;
    QTimer lane;
    QObject::connect(&lane, &QTimer::timeout, [&] { ++ticks; });
    lane.start(10);
    EXPECT_EQ(script.run("return 40 + 2", "rule"), 42);
    try {
        script.run("return string.rep('a', 20000):find('.-.-.-b')", "rule");
        ADD_FAILURE() << "it should have been ended";
    } catch (const ScriptError& error) {
        EXPECT_TRUE(error.overLimit());
    }
    // The endless call lasts about 1500 milliseconds, room for some 150 ticks of 10 milliseconds.
    // Fifty leaves slack for a busy machine, while a blocked event loop would give hardly any.
    EXPECT_GT(ticks, 50) << "the lanes went on polling";
}

} // namespace quendral
