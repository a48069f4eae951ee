/*
 * Runs small start plans and checks the order of their steps, the threads they ran on and the
 * failures that were reported. A test hands a StartPlan its steps, whose work mostly comes from a
 * Record, lets run() take them from the test's own thread and then reads what the Record gathered.
 * Steps without a `runs` are taken by the thread that calls run(); a Worker runs beside it, and an
 * Aside begins something that later calls back to say that it ended. Where order matters, promises
 * hold a step back until another has come far enough.
 */
#include "app/start_plan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <stdexcept>

namespace quendral {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

/// What the steps did, in order, and on which thread.
struct Record {
    // Held while a step notes itself, as workers and the main thread write to the same list and
    // map.
    std::mutex mutex;
    std::vector<std::string> done;
    std::map<std::string, std::thread::id> threads;
    std::vector<std::string> said;

    // Wraps `work` so that the name is noted after it returns: a name in `done` means that the
    // step's work is finished. The result keeps `this`, so a Record is declared before the plan
    // that uses it.
    std::function<void()> step(const std::string& name, std::function<void()> work = {})
    {
        return [this, name, work] {
            if (work)
                work();
            // Locked after the work, not around it: if "slow" waited for its release with the lock
            // held, "first" could block here and the main thread would never reach "releases".
            const std::scoped_lock lock(mutex);
            done.push_back(name);
            threads[name] = std::this_thread::get_id();
        };
    }

    StartPlan::Options options(std::string_view screen = {})
    {
        return {.screen = screen, .say = [this](std::exception_ptr failure) {
                    try {
                        // An exception_ptr gives access to its exception only by throwing it
                        // again.
                        std::rethrow_exception(failure);
                    } catch (const std::exception& error) {
                        said.push_back(error.what());
                    }
                }};
    }
};

// Makes work that throws when the step runs, not when the plan is declared. It keeps the pointer
// and not the text, so it is given literals.
const auto fails = [](const char* text) { return [text] { throw std::runtime_error(text); }; };

TEST(StartPlan, TheMainThreadTakesItsStepsInOrderAndIsWokenByTheWorkersThatTheyWaitFor)
{
    Record record;
    std::promise<void> release;
    // Shared, because the lambda that captures it goes into a std::function, which has to be
    // copyable; a plain future is not.
    const std::shared_future<void> released = release.get_future().share();
    // "slow" can end only once the main thread has gone on to "releases". A run that waited for
    // each step in turn would hang here.
    StartPlan plan(
        {
            {.name = "first", .work = record.step("first")},
            {.name = "slow", .runs = Runs::Worker, .work = record.step("slow", [released] { released.wait(); })},
            // A worker whose step is done goes on with the next that waited for it.
            {.name = "after slow", .runs = Runs::Worker, .after = {"slow"}, .work = record.step("after slow")},
            {.name = "releases", .work = record.step("releases", [&] { release.set_value(); })},
            {.name = "last", .after = {"after slow"}, .work = record.step("last")},
        },
        record.options());
    EXPECT_TRUE(plan.run());
    EXPECT_THAT(record.done, ElementsAre("first", "releases", "slow", "after slow", "last"));
    const std::thread::id main = std::this_thread::get_id();
    EXPECT_EQ(record.threads["first"], main);
    EXPECT_EQ(record.threads["last"], main);
    EXPECT_NE(record.threads["slow"], main);
    EXPECT_EQ(record.threads["after slow"], record.threads["slow"]);
    // A wait of zero seconds only asks for the state: the step had ended before run() returned.
    EXPECT_EQ(plan.ended("after slow").wait_for(0s), std::future_status::ready);
}

// Two steps to do while a long step goes on (the dossier's read): each runs as soon as its worker is done, in that
// order, until the long step ends; what is not ready by then is left out.
TEST(StartPlan, StepsDuringAnotherRunInTheOrderThatTheyBecomeReadyUntilItEnds)
{
    struct Case {
        bool slowReadyFirst;
        std::vector<std::string> done;
    };
    for (const auto& [slowReadyFirst, expected] : {Case{false, {"quick", "during quick", "slow"}},
                                                   Case{true, {"quick", "slow", "during quick", "during slow"}}}) {
        Record record;
        std::promise<void> release;
        const std::shared_future<void> released = release.get_future().share();
        std::function<void()> endLong;
        std::thread ender;
        // Set once the plan is built. `next` reads it from a step on the main thread, which runs()
        // has to reach first, so it is never null there.
        const StartPlan* planned = nullptr;
        // The quick one's step ends the long step, or first lets the slow worker finish.
        const auto next = [&] {
            if (slowReadyFirst) {
                release.set_value();
                // Without this wait the long step could end before "slow" does, and "during slow"
                // would be left out in this case too.
                planned->ended("slow").wait();
            }
            ender = std::thread(endLong);
        };
        {
            StartPlan plan(
                {
                    {.name = "long",
                     .runs = Runs::Aside,
                     .begin = [&](std::function<void()> ended) { endLong = ended; }},
                    {.name = "slow",
                     .runs = Runs::Worker,
                     .work = record.step("slow", [released] { released.wait(); })},
                    {.name = "quick", .runs = Runs::Worker, .work = record.step("quick")},
                    {.name = "during slow", .after = {"slow"}, .during = "long", .work = record.step("during slow")},
                    {.name = "during quick",
                     .after = {"quick"},
                     .during = "long",
                     .work = record.step("during quick", next)},
                    {.name = "after", .after = {"long"}, .work = record.step("after")},
                },
                record.options());
            planned = &plan;
            EXPECT_TRUE(plan.run());
            // Ready in both cases: a step that was left out because the long one ended counts as
            // ended as well.
            EXPECT_EQ(plan.ended("during slow").wait_for(0s), std::future_status::ready);
            // Released after run(), which shows that the run does not wait for "slow". The
            // expected list still ends on "slow", so it counts on the plan's destructor to wait
            // for that worker.
            if (!slowReadyFirst)
                release.set_value();
        }
        ender.join();
        std::erase(record.done, "after");
        EXPECT_THAT(record.done, testing::ContainerEq(expected)) << slowReadyFirst;
    }
}

// "settings" fails before there is a screen to say so on. "uses settings" is skipped, "screen"
// still runs, then the failure is said and "after screen" is not reached.
TEST(StartPlan, AFailureBeforeTheScreenIsSaidOnceItIsUpAndEndsTheStart)
{
    Record record;
    {
        // The plan is gone before the record is read, so its worker has finished. That worker runs
        // beside "screen", hence the comparison without order.
        StartPlan plan(
            {
                {.name = "settings", .work = fails("no settings")},
                {.name = "uses settings", .after = {"settings"}, .work = record.step("uses settings")},
                {.name = "worker", .runs = Runs::Worker, .work = record.step("worker")},
                {.name = "screen", .work = record.step("screen")},
                {.name = "after screen", .work = record.step("after screen")},
            },
            record.options("screen"));
        EXPECT_FALSE(plan.run());
    }
    EXPECT_THAT(record.said, ElementsAre("no settings"));
    EXPECT_THAT(record.done, testing::UnorderedElementsAre("worker", "screen"));
}

// With OnScreen the failure ends the start at "uses it", which waits for the worker through "next
// worker"; neither runs, and "uses it" never counts as ended. With WhereUsed nothing is said and
// both run as if the worker had succeeded.
TEST(StartPlan, AWorkersFailureIsSaidWhereTheStartWaitsForItOrLeftToWhereItsResultIsUsed)
{
    for (const Said said : {Said::OnScreen, Said::WhereUsed}) {
        Record record;
        StartPlan plan(
            {
                {.name = "screen", .work = record.step("screen")},
                {.name = "worker", .runs = Runs::Worker, .failure = said, .work = fails("no fonts")},
                {.name = "next worker", .runs = Runs::Worker, .after = {"worker"}, .work = record.step("next worker")},
                {.name = "uses it", .after = {"next worker"}, .work = record.step("uses it")},
            },
            record.options("screen"));
        if (said == Said::OnScreen) {
            EXPECT_FALSE(plan.run());
            EXPECT_THAT(record.said, ElementsAre("no fonts"));
            EXPECT_THAT(record.done, ElementsAre("screen"));
            EXPECT_EQ(plan.ended("uses it").wait_for(0s), std::future_status::timeout);
        } else {
            EXPECT_TRUE(plan.run());
            EXPECT_THAT(record.said, IsEmpty());
            EXPECT_THAT(record.done, ElementsAre("screen", "next worker", "uses it"));
        }
    }
}

TEST(StartPlan, ItOutlivesWhatItBeganAside)
{
    std::atomic<bool> ended = false;
    std::thread aside;
    {
        Record record;
        StartPlan plan({{.name = "aside",
                         .runs = Runs::Aside,
                         .begin =
                             [&](std::function<void()> end) {
                                 aside = std::thread([&ended, end] {
                                     // Long enough that a plan which did not wait for its aside
                                     // step would be gone while `ended` is still false.
                                     std::this_thread::sleep_for(50ms);
                                     // Set before end(), as the plan may be destroyed as soon as
                                     // it has been told.
                                     ended = true;
                                     end();
                                 });
                             }}},
                       record.options());
        EXPECT_TRUE(plan.run());
    }
    EXPECT_TRUE(ended);
    aside.join();
}

TEST(StartPlan, AStepWaitsOnlyForStepsBeforeIt)
{
    // Only builds the plan, as the constructor is what has to throw. Being a call, it also keeps
    // the commas of the step lists inside parentheses, where they do not split the macro's
    // arguments.
    const auto declare = [](std::vector<StartStep> steps) { StartPlan(std::move(steps), {}); };
    // Naming only earlier steps rules out circles. Refused here are a later step, the step itself,
    // and an Aside that has work but no `begin`.
    EXPECT_THROW(declare({{.name = "a", .after = {"b"}, .work = [] {}}, {.name = "b", .work = [] {}}}),
                 std::logic_error);
    EXPECT_THROW(declare({{.name = "a", .during = "a", .work = [] {}}}), std::logic_error);
    EXPECT_THROW(declare({{.name = "a", .runs = Runs::Aside, .work = [] {}}}), std::logic_error);
    EXPECT_NO_THROW(declare({{.name = "a", .work = [] {}}, {.name = "b", .after = {"a"}, .work = [] {}}}));
}

} // namespace
} // namespace quendral
