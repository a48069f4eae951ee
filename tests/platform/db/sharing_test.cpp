/*
 * Checks what workstations that share one database may do at the same time: row and named locks,
 * exclusive use, and commits and counters across processes. Most cases use a second connection in
 * the same process through asOtherWorkstation. The last two fork real processes, which open
 * `shared` themselves and report through their exit status or by being stopped.
 */
#include "on_both_engines.h"

#include "platform/db/lock.h"

#include <QDeadlineTimer>
#include <QThread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace quendral {
namespace {

class Sharing : public OnBothEngines {
protected:
    bool isFreeForOthers(const Record& record)
    {
        bool taken = false;
        // The lock is a temporary and is given back as the statement ends, so asking does not
        // leave the record locked.
        asOtherWorkstation([&] { taken = Lock::tryTake(record).has_value(); });
        return taken;
    }

    /// The server notices the end of a process a moment later.
    static bool soon(const std::function<bool()>& holds)
    {
        for (const QDeadlineTimer deadline(20'000); !deadline.hasExpired(); QThread::msleep(5)) {
            if (holds())
                return true;
        }
        return false;
    }

    /// Does the work in a process of its own. No SQLite connection may be open across a fork, which is why `shared`
    /// is not the database of the fixture.
    pid_t startWorkstation(const std::function<void()>& work) const
    {
        const pid_t child = fork();
        if (child != 0)
            return child;
        // An exception may not escape into the child's copy of the test runner. _exit ends the
        // process without the parent's exit handlers, and status 1 tells the parent of the
        // failure.
        try {
            Database own(shared, sampleTables());
            setCurrentDatabase(&own);
            work();
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }

    // Must stand before `shared`, whose initializer makes a file in this folder for the embedded
    // engine.
    QTemporaryDir folder;
    const DatabaseLocation shared =
        GetParam() == Engine::Server ? db->location() : makeTestDatabase(sampleTables(), folder.filePath("shared.db"));
};
ON_BOTH_ENGINES(Sharing);

TEST_P(Sharing, ALockHasOneOwner)
{
    const Load load = addLoad("A");
    auto lock = Lock::tryTake(load);
    ASSERT_TRUE(lock && lock->isHeld());
    // The workstation that has the lock is refused as well: a lock is not counted per workstation.
    EXPECT_THROW(Lock{load}, LockedError);
    EXPECT_FALSE(isFreeForOthers(load));
    EXPECT_TRUE(isFreeForOthers(addLoad("B")));
    EXPECT_TRUE(isFreeForOthers(addParty("A")));

    // Given up inside a transaction, the lock stays closed to others until the end, since the
    // changes are not yet visible to them. This workstation may take it again meanwhile.
    transaction([&] {
        lock.reset();
        EXPECT_FALSE(isFreeForOthers(load));
        EXPECT_TRUE(Lock::tryTake(load));
    });
    EXPECT_TRUE(isFreeForOthers(load));
}

// Rows inserted one after the other have neighbouring lock numbers, which the engine may keep as one range.
TEST_P(Sharing, NeighbouringRowsAreLockedOneByOne)
{
    std::vector<Load> loads;
    for (const char* code : {"A", "B", "C", "D"})
        loads.push_back(addLoad(code));
    std::vector<std::optional<Lock>> ours;
    transaction([&] {
        for (int at = 0; at < 3; ++at)
            ours.push_back(Lock::tryTake(loads[at]));
        ASSERT_TRUE(ours[0] && ours[1] && ours[2]);
        std::optional<Lock> theirs;
        // D, next to the three rows held here, goes to the other workstation, so a range that
        // reached one row too far would show at once.
        asOtherWorkstation([&] { theirs = Lock::tryTake(loads[3]); });
        EXPECT_TRUE(theirs);
        EXPECT_FALSE(Lock::tryTake(loads[3]));
        ours[1].reset();
        EXPECT_FALSE(isFreeForOthers(loads[1])) << "a lock given up in a transaction is held to its end";
        EXPECT_FALSE(isFreeForOthers(loads[2]));
        asOtherWorkstation([&] { theirs.reset(); });
    });
    // B was given up between two held neighbours, so A and C must survive its release.
    EXPECT_TRUE(isFreeForOthers(loads[1]));
    EXPECT_FALSE(isFreeForOthers(loads[0]));
    EXPECT_FALSE(isFreeForOthers(loads[2]));
    EXPECT_TRUE(isFreeForOthers(loads[3]));
    ours.clear();
    for (const Load& load : loads)
        EXPECT_TRUE(isFreeForOthers(load)) << load.code.toStdString();
}

// Many locks given up at the end of a transaction may go back together: never one that is still held among them.
TEST_P(Sharing, LocksGivenUpTogetherLeaveTheOnesStillHeld)
{
    std::vector<Load> loads;
    for (const char* code : {"A", "B", "C", "D", "E", "F", "G"})
        loads.push_back(addLoad(code));
    std::vector<std::optional<Lock>> ours;
    for (const Load& load : loads)
        ours.push_back(Lock::tryTake(load));
    transaction([&] {
        // Leaves B and F held, with a single lock, a run of three and another single lock given up
        // around them. Releasing A to G as one range would free both.
        for (const int given : {0, 2, 3, 4, 6})
            ours[given].reset();
    });
    const QString expected = "A+ B- C+ D+ E+ F- G+";
    QStringList free;
    for (const Load& load : loads)
        free << load.code + (isFreeForOthers(load) ? "+" : "-");
    EXPECT_EQ(free.join(' '), expected);
    ours.clear();
    for (const Load& load : loads)
        EXPECT_TRUE(isFreeForOthers(load)) << load.code.toStdString();
}

TEST_P(Sharing, ExclusiveUseKeepsOthersOut)
{
    other = db.connectAgain();
    EXPECT_FALSE(db->tryExclusiveUse());
    other.reset();
    // The server may need a moment to see that the other connection has closed, so the first
    // attempt may still fail.
    ASSERT_TRUE(soon([&] { return db->tryExclusiveUse(); }));
    EXPECT_THROW(db.connectAgain(), LockedError);
    db->endExclusiveUse();
    // Now the newcomer is refused, because the fixture's database is itself a second user.
    EXPECT_FALSE(db.connectAgain()->tryExclusiveUse());
}

TEST_P(Sharing, AKilledProcessLeavesItsCommitsAndFreesItsLocks)
{
    const pid_t child = startWorkstation([] {
        const Lock lock("export");
        addLoad("KEPT");
        transaction([] {
            addLoad("LOST");
            // The child halts here with LOST written but not committed and the "export" lock in
            // its hands.
            raise(SIGSTOP);
        });
    });
    int status = 0;
    // WUNTRACED lets the wait return when the child stops; without it the wait would last until
    // the child ended.
    waitpid(child, &status, WUNTRACED);
    ASSERT_TRUE(WIFSTOPPED(status));
    Database survivor(shared, sampleTables());
    const UseDatabase use(survivor);
    EXPECT_FALSE(Lock::tryTake("export"));

    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(soon([] { return Lock::tryTake("export").has_value(); }));
    // LOST is added anew and then listed once, so the child's uncommitted row is gone while KEPT
    // remains.
    addLoad("LOST");
    EXPECT_EQ(codes(Cursor(Load::key)), "KEPT LOST");
}

TEST_P(Sharing, ProcessesNeverDrawTheSameNumber)
{
    const auto draw = [] {
        Load counter = transaction([] {
            // Lets one process at a time look for N, so the first adds it and the others find it
            // instead of adding a second counter.
            serialize("counter");
            const auto known = find(Load::key, "N");
            return known ? *known : addLoad("N");
        });
        for (int turn = 0; turn < 50; ++turn)
            addParty(increment(counter, &Load::serial, 1).toString());
    };
    // All three children are started while the list is built, before the first wait, so they
    // really compete.
    for (const pid_t child : {startWorkstation(draw), startWorkstation(draw), startWorkstation(draw)}) {
        int status = -1;
        waitpid(child, &status, 0);
        EXPECT_EQ(status, 0);
    }
    Database after(shared, sampleTables());
    const UseDatabase use(after);
    // Three processes draw 50 numbers each. Two that drew the same number would leave the counter
    // below 150.
    EXPECT_EQ(find(Load::key, "N")->serial, 150);
    EXPECT_EQ(Cursor(Party::code).count(), 150);
}

} // namespace
} // namespace quendral
