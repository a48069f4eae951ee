/*
 * Tests the base layer mostly against the real system: temporary folders, child processes,
 * threads, the heap and the process's own page map; the timer tests move a test clock instead.
 * Much of what is touched belongs to the whole process, such as environment variables, the umask
 * and the failure and log handlers, so tests put back what they changed, several through a scope
 * guard that also runs when an assertion leaves early. The thread tests use promises to force one
 * order of events, so a wrong design shows up as a wait that runs out or never ends. The memory
 * tests count mapped pages before and after the call under test.
 */
#include "platform/base/background.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/os/memory.h"
#include "platform/base/os/system.h"
#include "platform/base/paths.h"
#include "platform/base/secrets.h"
#include "support/base/test_clock.h"

#include <QDateTime>
#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <atomic>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <link.h>
#include <malloc.h>
#include <numeric>
#include <ranges>
#include <sched.h>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace quendral {

TEST(Timer, KeepsTickingAfterAFailureAndIgnoresTheWallClock)
{
    TestClock clock;
    int ticks = 0, failures = 0;
    const auto previous = setFailureHandler([&](const std::exception&, const QString&) { ++failures; });
    Timer timer([&] {
        if (++ticks == 2)
            throw Error("second tick");
    });
    timer.start(100ms);
    // Setting the time back an hour must neither hold up the ticks nor add any, as the interval
    // does not follow the wall clock.
    clock.setNow(now() - 1h);
    // At 100 ms a tick, 550 ms gives ticks at 100, 200, 300, 400 and 500, which is five; the next
    // would come at 600. The second one throws, and the three after it show that the timer goes
    // on.
    clock.advance(550ms);
    // The handler refers to `failures` on this stack, so the earlier handler goes back before the
    // test returns.
    setFailureHandler(previous);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(failures, 1);
}

TEST(Timer, NeverReentersAndMayDestroyItself)
{
    TestClock clock;
    int ticks = 0;
    // An optional lets the function below end the timer that is calling it.
    std::optional<Timer> timer;
    timer.emplace([&] {
        const int before = ++ticks;
        // Within its own tick the timer is started again and the clock moved on by a hundred
        // intervals. A tick that came in between would raise `ticks` above `before`.
        timer->start(10ms);
        clock.advance(1s);
        EXPECT_EQ(ticks, before);
        // Must stay the last statement: the timer that holds this function is gone after it, so
        // the captures may not be read any more.
        if (ticks == 2)
            timer.reset();
    });
    timer->startOnce(10ms);
    // The first tick comes from startOnce, the second from the start() within the first, and the
    // reset in the second ends it: two ticks, however much time is left.
    clock.advance(10s);
    EXPECT_EQ(ticks, 2);
}

TEST(Clock, TheSystemsTimeIsTheLocalOneAndFollowsAChangeOfTheZone)
{
    // A null value means that TZ was not set, which is not the same as set but empty: the first
    // follows the system's zone, the second means UTC. The guard therefore tells them apart.
    const QByteArray zoneBefore = qgetenv("TZ");
    const auto restore = qScopeGuard([&] {
        zoneBefore.isNull() ? qunsetenv("TZ") : qputenv("TZ", zoneBefore);
        // Has the C library read the zone again, so later tests do not go on with the one set
        // here.
        tzset();
    });
    // Returns just after time() has moved to a new second, so the readings that follow begin near
    // the start of one and rarely fall on either side of a boundary.
    const auto nextSecond = [] {
        const std::time_t second = std::time(nullptr);
        while (std::time(nullptr) == second)
            std::this_thread::sleep_for(5ms);
    };
    // Zones without summer time, nine hours apart.
    for (const char* zone : {"UTC0", "JST-9"}) {
        // In this notation the number is what must be added to local time to get UTC, so JST-9 is
        // nine hours ahead of it.
        qputenv("TZ", zone);
        nextSecond();
        const DateTime ours = now();
        const DateTime qts(QDateTime::currentDateTime());
        // The two clocks are read one after the other, so they may differ by a second.
        EXPECT_LE(std::abs((qts - ours).count()), 1) << zone;
        EXPECT_EQ(ours.date(), today()) << zone;
    }
    qputenv("TZ", "UTC0");
    nextSecond();
    const DateTime inUtc = now();
    qputenv("TZ", "JST-9");
    nextSecond();
    // Nine hours are 32400 seconds. The margin of 3 takes in the second that nextSecond() waited
    // for and some delay.
    EXPECT_NEAR(double((now() - inUtc).count()), 9 * 3600, 3);
}

TEST(Background, TimersRunWhileAProgramIsAwaited)
{
    QTemporaryDir folder;
    Timer timer([&] { replaceFile(folder.filePath("go"), "a;b"); });
    timer.startOnce(1ms);
    ProgramResult result;
    // The child loops until the timer has made its file. If the wait held up the timers, the file
    // would never come and the program would run into its 30 seconds.
    awaitInBackground([&] {
        // The last argument is the child's working folder, so the script finds `go` by its bare
        // name.
        result = runProgram("sh", {"-c", "until [ -e go ]; do sleep 0.01; done; cat go; exit 3"}, 30s, folder.path());
    });
    EXPECT_EQ(result.output, "a;b");
    // A non-zero exit is a result to be read, not an error; running out of time or failing to
    // start is what raises one.
    EXPECT_EQ(result.exitCode, 3);
    // The error arises on the background thread and has to cross over to the caller who waits.
    EXPECT_THROW(awaitInBackground([] { runProgram("sleep", {"30"}, 10ms); }), Error);
    EXPECT_THROW(runProgram("/no/such/program", {}, 1s), Error);
}

TEST(Background, AProgramWhoseOutputIsCappedIsStoppedWhenItWritesMoreOrHangs)
{
    // Two bytes on standard output and two on standard error: even counted together they do not
    // pass the cap of 4, and only the first two are the output.
    EXPECT_EQ(runProgram("sh", {"-c", "printf ab; sleep 0.05; printf cd >&2; exit 2"}, 30s, {}, 4).output, "ab");
    EXPECT_THROW(runProgram("yes", {}, 30s, {}, 1 << 20), Error) << "stopped at the cap, long before the time";
    // Nothing is written here, so the cap cannot end it: the time limit has to hold for capped
    // programs too.
    EXPECT_THROW(runProgram("sleep", {"30"}, 50ms, {}, 1 << 20), Error);
}

TEST(Background, AThreadMakersThreadsRunSideBySideAndAreWaitedForAsItEnds)
{
    std::atomic<int> ended = 0;
    std::shared_future<int> counted;
    std::shared_future<void> failed;
    // Its use count shows how many copies of the captured pointer exist, and so when the work has
    // been let go.
    auto held = std::make_shared<int>(0);
    // Outlive the maker, which waits for the threads that use them.
    std::promise<void> first;
    std::promise<void> second;
    {
        const ThreadMaker maker;
        // Each waits for the other: only threads of their own end them both.
        beginThread([&, waited = first.get_future().share()] {
            second.set_value();
            waited.wait();
            ++ended;
        });
        beginThread([&, waited = second.get_future().share()] {
            first.set_value();
            waited.wait();
            // Keeps this work going while the test moves on towards the end of the scope, so the
            // count of 2 after it shows that the maker's destructor waits.
            std::this_thread::sleep_for(20ms);
            ++ended;
        });
        // During the work the lambda's copy and `held` itself make 2, so the work may not be
        // copied with its captures on its way to the thread. Afterwards only `held` is left, which
        // makes 1.
        counted = onThreadOfItsOwn([held] { return int(held.use_count()); });
        // The error is kept in the future and raised by get(), even when that is called after the
        // maker has ended.
        failed = onThreadOfItsOwn([] { throw Error("mislukt"); });
        // What the work held is let go by the time that its result is there.
        EXPECT_EQ(counted.get(), 2);
        EXPECT_EQ(held.use_count(), 1);
        // Background work is handed to its pool by the maker.
        std::thread::id worker;
        awaitInBackground([&] { worker = std::this_thread::get_id(); });
        EXPECT_NE(worker, std::this_thread::get_id());
    }
    EXPECT_EQ(ended, 2);
    EXPECT_THROW(failed.get(), Error);
    // Without a maker the thread is made here.
    EXPECT_EQ(onThreadOfItsOwn([] { return 7; }).get(), 7);
}

TEST(Background, AThreadMadeReadyTakesWorkWhileTheMakerIsHeldAndMoreAreMadeForWorkThatWaitsForOther)
{
    // Outlive the maker, which waits for the threads that use them.
    std::promise<void> holding;
    std::promise<void> release;
    std::promise<void> second;
    // Starts as the failing outcome and is checked only after the scope, so the held thread is let
    // go first whatever happened.
    std::future_status whileHeld = std::future_status::timeout;
    std::atomic<int> ended = 0;
    {
        const ThreadMaker maker(1);
        // The maker's own thread is held, as when the loader holds it up while it would make a thread.
        ThreadMaker::living()->hand([&holding, held = release.get_future().share()] {
            holding.set_value();
            held.wait();
        });
        // The promise is set from the held thread itself, so from here on that thread is certainly
        // occupied and can make no other.
        holding.get_future().wait();
        // Only a thread that was waiting already can do this work now. The limit of 5 seconds
        // turns a missing one into a failed check instead of a test that hangs.
        whileHeld = onThreadOfItsOwn([] { return 1; }).wait_for(5s);
        release.set_value();
        // The thread that took that work takes the first of these; the second, which the first waits for, needs
        // another.
        beginThread([&, waited = second.get_future().share()] {
            // Counts only when the second work ran during this wait. With one thread for both, the
            // wait would run out, the second work would run after it, and `ended` would stop at 1.
            if (waited.wait_for(5s) == std::future_status::ready)
                ++ended;
        });
        beginThread([&] {
            second.set_value();
            ++ended;
        });
    }
    EXPECT_EQ(whileHeld, std::future_status::ready);
    EXPECT_EQ(ended, 2);
}

TEST(Background, AThreadMakersThreadsWaitForTheirTurnWhenWokenForWorkThatRunsAsTheProgramsOwn)
{
    // The policy of the test's own thread, which the threads must show while they work.
    const int before = sched_getscheduler(0);
    // What one piece of work saw: its thread's id, that thread's scheduling policy, and the policy
    // of a thread started from it. No policy is numbered -1, so a field that was never filled in
    // fails the comparison.
    struct Seen {
        pid_t thread = 0;
        int during = -1;
        int made = -1;
    };
    std::vector<std::shared_future<Seen>> works;
    int pooled = -1;
    {
        // The first ready thread is made before the maker, the other by it; the work begun later has a thread anew.
        const ThreadMaker maker(2);
        for (int work = 0; work < 3; ++work)
            works.push_back(onThreadOfItsOwn([] {
                Seen seen{.thread = gettid(), .during = sched_getscheduler(0)};
                // A new thread takes over the policy of the one that starts it, so this shows
                // whether code within the work that starts threads would pass on the waiting
                // policy.
                std::thread([&] { seen.made = sched_getscheduler(0); }).join();
                // Keeps each thread occupied while the other works are begun, so they spread over
                // the two ready threads and a third.
                std::this_thread::sleep_for(20ms);
                return seen;
            }));
        for (const std::shared_future<Seen>& work : works) {
            const Seen seen = work.get();
            EXPECT_EQ(seen.during, before);
            EXPECT_EQ(seen.made, before);
            // Done, it waits for more work a while.
            const auto giving = [&] { return sched_getscheduler(seen.thread) == SCHED_BATCH; };
            // The result may be there before the thread has changed its policy back, so the change
            // is looked for during at most 500 ms.
            for (const auto until = std::chrono::steady_clock::now() + 500ms;
                 !giving() && std::chrono::steady_clock::now() < until;)
                std::this_thread::yield();
            EXPECT_TRUE(giving());
        }
        // The pool's threads, which the maker makes for background work, are as the program's own.
        awaitInBackground([&] { pooled = sched_getscheduler(0); });
    }
    EXPECT_EQ(pooled, before);
    // The calling thread keeps its own policy as well; only the maker's threads change theirs.
    EXPECT_EQ(sched_getscheduler(0), before);
}

TEST(Files, PathsMayUseEitherSlashAndAnyCase)
{
    QTemporaryDir folder;
    makeFolder(folder.filePath("Demo.DOS/DATA"));
    // The folders exist and take the letter case that they have on disk, while New.txt does not
    // exist yet and stays as written.
    EXPECT_EQ(resolvePath("demo.dos\\data\\New.txt", folder.path()), folder.filePath("Demo.DOS/DATA/New.txt"));
    replaceFile(folder.filePath("Demo.DOS/DATA/Status.TXT"), "");
    replaceFile(folder.filePath("Demo.DOS/DATA/other.txt"), "");
    // Several names in one folder come out as each would alone.
    const QStringList names{"status.txt", "other.txt", "New.txt", "Status.TXT"};
    QStringList alone;
    for (const QString& name : names)
        alone += resolvePath("demo.dos/data/" + name, folder.path());
    // Order and number are kept: status.txt and Status.TXT both lead to the one file, and it comes
    // out twice.
    EXPECT_EQ(resolvePathsIn("demo.dos/data", names, folder.path()), alone);
    EXPECT_EQ(alone,
              QStringList({folder.filePath("Demo.DOS/DATA/Status.TXT"), folder.filePath("Demo.DOS/DATA/other.txt"),
                           folder.filePath("Demo.DOS/DATA/New.txt"), folder.filePath("Demo.DOS/DATA/Status.TXT")}));
    // Slashes of both kinds become underscores, so the result is a single name that cannot lead to
    // another folder. `..` has no slash but still means the parent, so it is replaced as a whole.
    EXPECT_EQ(safeFileName("../a\\b"), ".._a_b");
    EXPECT_EQ(safeFileName(".."), "_");
}

TEST(Files, TheFilesOfAFolderAreThoseThatMatchItsWildcardInAnyLetterCase)
{
    // Name, wildcard and expected result. A `*` may stand for nothing, a `?` for exactly one
    // character, and the whole name must fit. For "aab" and "*ab" a first try with an empty `*`
    // fails at the second a, and a second with `*` as "a" fits; "abb" fails "*ab*ab", as only "b"
    // is left after the first "ab".
    const std::tuple<const char*, const char*, bool> cases[] = {{"app.menu", "*.menu", true},
                                                                {"APP.MENU", "*.menu", true},
                                                                {"app.menus", "*.menu", false},
                                                                {".menu", "*.menu", true},
                                                                {"app.menu", "*", true},
                                                                {"", "*", true},
                                                                {"", "?", false},
                                                                {"wbin_1.txt", "wbin_*.txt", true},
                                                                {"xwbin_1.txt", "wbin_*.txt", false},
                                                                {"a_wbout_b.txt", "*wbout*.txt", true},
                                                                {"wbout.txt", "*wbout*.txt", true},
                                                                {"wbou.txt", "*wbout*.txt", false},
                                                                {"aab", "*ab", true},
                                                                {"abab", "*ab*ab", true},
                                                                {"abb", "*ab*ab", false},
                                                                {"a1c", "a?c", true},
                                                                {"ac", "a?c", false},
                                                                {"abc", "abc", true}};
    for (const auto& [name, wildcard, matches] : cases)
        EXPECT_EQ(matchesWildcard(QString(name), QString(wildcard)), matches) << name << ' ' << wildcard;

    QTemporaryDir folder;
    // Opening for writing is enough to make an empty file, which the temporary closes at once.
    for (const char* name : {"b.menu", "A.MENU", "c.txt", ".hidden.menu"})
        QFile(folder.filePath(name)).open(QIODevice::WriteOnly);
    QDir(folder.path()).mkdir("d.menu");
    // d.menu fits the wildcard but is a folder, and .hidden.menu fits it but is hidden, so neither
    // is listed.
    EXPECT_EQ(filesIn(folder.path(), "*.menu"), QStringList({folder.filePath("A.MENU"), folder.filePath("b.menu")}));
    // Without a wildcard these are b.menu, A.MENU and c.txt; the hidden file and the folder are
    // left out here too.
    EXPECT_EQ(filesIn(folder.path()).size(), 3);
}

TEST(Files, APathIsMatchedNameByNameWhereverItsLetterCaseDiffers)
{
    QTemporaryDir folder;
    makeFolder(folder.filePath("Demo.DOS/DATA/Sub"));
    replaceFile(folder.filePath("Demo.DOS/DATA/Sub/Menu.TXT"), "");
    replaceFile(folder.filePath("Demo.DOS/Plain"), "");
    // Both paths are relative to the temporary folder: the one that is resolved and the one that
    // must come out.
    const struct {
        const char* written;
        const char* meant;
    } cases[] = {
        {"demo.dos/data/sub/menu.txt", "Demo.DOS/DATA/Sub/Menu.TXT"},
        {"Demo.DOS\\DATA\\sub\\MENU.txt", "Demo.DOS/DATA/Sub/Menu.TXT"},
        {"Demo.DOS/data/Sub/Menu.TXT", "Demo.DOS/DATA/Sub/Menu.TXT"},
        // What matches nothing is kept as written from there on, whatever the names after it.
        {"demo.dos/Missing/data/sub", "Demo.DOS/Missing/data/sub"},
        {"DEMO.DOS/data/sub/new.txt", "Demo.DOS/DATA/Sub/new.txt"},
        {"demo.dos/plain/data", "Demo.DOS/Plain/data"},
        {"demo.dos/./data/../DATA//sub", "Demo.DOS/DATA/Sub"},
    };
    // Plain is a file, so nothing below it can match and `data` stays as written. Dots and double
    // slashes disappear: data/../DATA//sub comes out as DATA/Sub.
    for (const auto& [written, meant] : cases)
        EXPECT_EQ(resolvePath(written, folder.path()), folder.filePath(meant)) << written;
    // An absolute path needs no folder to start from; the names above the temporary folder already
    // have their own letter case.
    EXPECT_EQ(resolvePath(folder.filePath("DEMO.dos/Data")), folder.filePath("Demo.DOS/DATA"));

    // A file that appears is found from then on, in its own letter case.
    EXPECT_EQ(resolvePath("demo.dos/data/server.json", folder.path()), folder.filePath("Demo.DOS/DATA/server.json"));
    // The same path was just asked for in vain, so a name that was not found may not be remembered
    // as missing.
    replaceFile(folder.filePath("Demo.DOS/DATA/SERVER.JSON"), "");
    EXPECT_EQ(resolvePath("demo.dos/data/server.json", folder.path()), folder.filePath("Demo.DOS/DATA/SERVER.JSON"));
    // Of two that differ only in letter case, the same is taken each time.
    replaceFile(folder.filePath("Demo.DOS/DATA/Server.json"), "");
    // Both SERVER.JSON and Server.json fit now, and neither is spelled as asked; the one that was
    // found before must not give way to the newcomer.
    EXPECT_EQ(resolvePath("demo.dos/data/server.json", folder.path()), folder.filePath("Demo.DOS/DATA/SERVER.JSON"));
}

TEST(Files, AKeptListingOfAFolderFollowsEveryChangeToIt)
{
    using namespace std::chrono_literals;
    QTemporaryDir folder;
    const QString path = folder.filePath("Program");
    makeFolder(path);
    replaceFile(path + "/tmq.ini", "");
    // Kept once the folder has stood still for the given time; the system's clock ticks in less.
    std::this_thread::sleep_for(60ms);
    // The names are compared as a set, whatever order the listing gives them in.
    const auto sorted = [&] {
        QStringList names = keptEntryNames(path, 50ms);
        names.sort();
        return names;
    };
    EXPECT_EQ(sorted(), QStringList{"tmq.ini"});
    // Asked twice in a row, so that an answer from a kept listing is checked as well as the one
    // that was read first.
    EXPECT_EQ(sorted(), QStringList{"tmq.ini"});
    // The changes are made in this order and build on each other: the file renamed is the one just
    // added, and the one removed is the one just renamed.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a file is added", [&] { replaceFile(path + "/PORTS.INI", ""); }},
        {"a file is renamed", [&] { QFile::rename(path + "/PORTS.INI", path + "/Ports.ini"); }},
        {"a file is removed", [&] { QFile::remove(path + "/Ports.ini"); }},
        {"a folder is made", [&] { makeFolder(path + "/Log"); }},
        {"the folder is put in the place of another",
         [&] {
             // The new folder has the same path as the old one, so a listing kept by path alone
             // would go on showing the old contents.
             QDir(path).removeRecursively();
             makeFolder(path);
             replaceFile(path + "/server.json", "");
         }},
    };
    for (const auto& [change, make] : changes) {
        // 60 ms is longer than the 50 ms asked for, so the listing taken next may be kept. Without
        // the pause each folder would count as just changed and a stale listing could not show.
        std::this_thread::sleep_for(60ms);
        const QStringList kept = sorted();
        make();
        QStringList listed = entryNames(path);
        listed.sort();
        // First against the listing from before, which proves that the change is seen at all, and
        // then against a listing by entryNames from after it.
        EXPECT_NE(sorted(), kept) << change;
        EXPECT_EQ(sorted(), listed) << change;
    }
    // A folder that changed a moment ago is listed each time, and one that is gone lists nothing.
    EXPECT_EQ(keptEntryNames(path, 1h), QStringList{"server.json"});
    QDir(path).removeRecursively();
    EXPECT_EQ(keptEntryNames(path, 50ms), QStringList());
}

TEST(Files, FailuresAreRaisedAndEitherEncodingIsRead)
{
    QTemporaryDir folder;
    EXPECT_THROW(readFile(folder.filePath("missing")), FileError);
    // The folder is missing here: replaceFile raises an error and does not make one.
    EXPECT_THROW(replaceFile(folder.filePath("missing/file"), "x"), FileError);
    // This device can be opened but refuses each write for lack of space, so the failure comes
    // while writing and not while opening.
    EXPECT_THROW(appendToFile("/dev/full", "x"), FileError);
    // In UTF-8 the byte E9 begins a sequence of three, which is cut off here, so the first text is
    // not UTF-8 and is read with one byte for each character. C3 A9 is the same é in UTF-8.
    for (const char* content : {"caf\xE9", "caf\xC3\xA9"}) {
        replaceFile(folder.filePath("text"), content);
        EXPECT_EQ(readTextFile(folder.filePath("text")), "café");
    }
}

TEST(Files, FilesThatBelongTogetherAreReplacedAllOrNone)
{
    const QTemporaryDir folder;
    const QString first = folder.filePath("first"), second = folder.filePath("second");
    replaceFile(first, "old");
    ::chmod(QFile::encodeName(first).constData(), 0640);
    // One file exists and the other does not, so replacing and making are both done in one call.
    replaceFiles({{first, "new"}, {second, "also new"}});
    EXPECT_EQ(readFile(first), "new");
    EXPECT_EQ(readFile(second), "also new");
    struct stat status {};
    ::stat(QFile::encodeName(first).constData(), &status);
    // The mode set beforehand must survive the replacement; the mask leaves out the bits that tell
    // the kind of file.
    EXPECT_EQ(status.st_mode & 0777, 0640u);

    // One that cannot be written leaves the others as they were, and nothing beside them.
    makeFolder(folder.filePath("third"));
    // A folder stands where the second file should come, so that one fails. The first is listed
    // earlier and could be written, yet it must keep "new".
    EXPECT_THROW(replaceFiles({{first, "newer"}, {folder.filePath("third"), "x"}}), FileError);
    EXPECT_THROW(replaceFiles({{first, "newer"}, {folder.filePath("missing/file"), "x"}}), FileError);
    EXPECT_EQ(readFile(first), "new");
    // Only files are listed, so the folder `third` does not appear here.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"first", "second"}));
}

TEST(Files, WhatTheProgramMakesIsTheGroupsAndClosedToOthersWhateverTheUmask)
{
    const QTemporaryDir folder;
    const auto modeOf = [](const QString& path) {
        struct stat status {};
        ::stat(QFile::encodeName(path).constData(), &status);
        return status.st_mode & 07777;
    };
    // A known umask to start from, under which a new file would be 0644 and a new folder 0755. The
    // call returns the earlier one, which the guard puts back.
    const mode_t before = ::umask(022);
    const auto restore = qScopeGuard([before] { ::umask(before); });
    keepNewFilesToOwnerAndGroup();
    const QString file = folder.filePath("velton.db"), sub = folder.filePath("DATA");
    QFile(file).open(QIODevice::WriteOnly);
    QDir().mkdir(sub);
    // New files ask for 0666 and folders for 0777, so these results are what a umask of 007
    // leaves.
    EXPECT_EQ(modeOf(file), 0660u);
    EXPECT_EQ(modeOf(sub), 0770u);

    // What an older version or a library left: closed to the group, or open to all.
    for (const auto& [path, left, shared] :
         {std::tuple(file, 0644u, 0660u), std::tuple(file, 0640u, 0660u), std::tuple(file, 0755u, 0770u),
          std::tuple(sub, 0755u, 02770u), std::tuple(sub, 02750u, 02770u)}) {
        ::chmod(QFile::encodeName(path).constData(), left);
        // Each starting mode falls short in some way: 0644 lets others read, 0640 keeps the group
        // from writing. Sharing gives the group the owner's rights and takes away those of others,
        // so a file of 0755 becomes 0770; a folder also gets the set-group bit, by which new
        // entries take over its group.
        EXPECT_FALSE(isSharedWithGroupOnly(path));
        shareWithGroupOnly(path);
        EXPECT_EQ(modeOf(path), shared) << std::oct << left;
        EXPECT_TRUE(isSharedWithGroupOnly(path));
    }
}

TEST(Files, AFolderThatTheAccountsShareIsOpenedToTheGroupInTheProgramFolderOnly)
{
    const QTemporaryDir home, outside;
    const QByteArray before = qgetenv("QUENDRAL_HOME");
    qputenv("QUENDRAL_HOME", QFile::encodeName(home.path()));
    const auto restore = qScopeGuard([before] { qputenv("QUENDRAL_HOME", before); });
    const auto modeOf = [](const QString& path) {
        struct stat status {};
        ::stat(QFile::encodeName(path).constData(), &status);
        return status.st_mode & 07777;
    };
    // As `mkdir` in a terminal makes them under umask 022, in the set-group program folder.
    const QString byHand = home.filePath("EXPORT"), elsewhere = outside.filePath("EXPORT");
    for (const QString& folder : {byHand, elsewhere}) {
        QDir().mkdir(folder);
        ::chmod(QFile::encodeName(folder).constData(), 02755);
    }
    // The same call on two folders of equal mode; only the place decides. In the program folder
    // the group gains writing and others lose access, from 02755 to 02770.
    makeGroupFolder(byHand);
    makeGroupFolder(elsewhere);
    EXPECT_EQ(modeOf(byHand), 02770u);
    EXPECT_EQ(modeOf(elsewhere), 02755u) << "another program may read it there";

    // Neither Lijsten nor 2026 exists yet, so the parent has to be made as well.
    makeGroupFolder(home.filePath("Lijsten/2026"));
    // Looks only at the set-group bit and the group's three rights, and leaves the other bits out
    // of the comparison.
    EXPECT_EQ(modeOf(home.filePath("Lijsten/2026")) & 02070, 02070u);
}

TEST(Files, AFileWrittenAgainAndAgainSharesItsFolderOnceAndMakesItAgainWhenItIsGone)
{
    const QTemporaryDir home;
    const QByteArray before = qgetenv("QUENDRAL_HOME");
    qputenv("QUENDRAL_HOME", QFile::encodeName(home.path()));
    const auto restore = qScopeGuard([before] { qputenv("QUENDRAL_HOME", before); });
    const auto modeOf = [](const QString& path) {
        struct stat status {};
        ::stat(QFile::encodeName(path).constData(), &status);
        return status.st_mode & 07777;
    };
    // Opens, checks and closes, as a program does that adds to a file now and then. O_CREAT makes
    // a missing file but no missing folder, so that part falls to openInGroupFolder.
    const auto append = [](const QString& file) {
        const int descriptor = openInGroupFolder(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        EXPECT_GE(descriptor, 0) << file.toStdString();
        ::close(descriptor);
    };
    const QString folder = home.filePath("EXPORT"), file = home.filePath("EXPORT/weeg.csv");
    // Made by hand in a terminal under umask 022.
    QDir().mkdir(folder);
    ::chmod(QFile::encodeName(folder).constData(), 02755);
    append(file);
    EXPECT_EQ(modeOf(folder), 02770u);

    // The folder has been shared once by now. Whatever is remembered of that may not keep the next
    // call from making it again with the same mode.
    QDir(folder).removeRecursively();
    append(file);
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(modeOf(folder), 02770u);

    const QString other = home.filePath("LIJST/dag.csv");
    keepGroupFolder(QFileInfo(other).absolutePath());
    // The same round without opening a file: the second keepGroupFolder has to notice that the
    // folder it made is gone.
    QDir(home.filePath("LIJST")).removeRecursively();
    keepGroupFolder(QFileInfo(other).absolutePath());
    EXPECT_EQ(modeOf(home.filePath("LIJST")), 02770u);
}

TEST(Program, IsKnownByTheNameItWasStartedByThroughALinkOfEitherKind)
{
    // A site names the program by a link to it: what counts is the link's name, not that of the file it resolves to.
    const QTemporaryDir folder;
    // Does not need to be run: only its name and the file it leads to count.
    const QString symbolic = folder.filePath("dravo");
    const QString hard = folder.filePath("sardok");
    ASSERT_TRUE(QFile::link(executablePath(), symbolic));
    // A hard link needs the same file system; where the temporary folder has another, the link's name stands alone.
    const bool linked =
        ::link(QFile::encodeName(executablePath()).constData(), QFile::encodeName(hard).constData()) == 0;
    // The name that a program is given at its start, and the path that must follow from it. An
    // empty name or one that leads nowhere falls back on the path of the running file.
    const std::pair<QByteArray, QString> cases[] = {
        {QFile::encodeName(symbolic), symbolic},
        {"./dravo", symbolic},
        {QFile::encodeName(linked ? hard : symbolic), linked ? hard : symbolic},
        {"", executablePath()},
        {QFile::encodeName(folder.filePath("missing")), executablePath()},
    };
    for (const auto& [argument, program] : cases) {
        SCOPED_TRACE(argument.toStdString());
        // The folder is passed along because a name such as ./dravo means something only from the
        // folder in which the program was started.
        EXPECT_EQ(startedProgram(argument.constData(), folder.path()), program);
    }
    EXPECT_EQ(QFileInfo(startedProgram("./dravo", folder.path())).completeBaseName(), "dravo");
}

TEST(Log, OneThatCannotBeWrittenIsToldOnceAndAgainOnlyAfterItWorkedMeanwhile)
{
    const QTemporaryDir folder;
    const QString log = folder.filePath("Log/VM.log");
    makeFolder(log); // in the way of the file
    QStringList told;
    const auto previous = setLogTroubleHandler([&](const QString& path, const QString& reason) {
        told << path;
        EXPECT_FALSE(reason.isEmpty());
        logInfo("told"); // a handler that logs is not told again
    });
    // Made after `told` and `folder`, so it runs before they end: the handler refers to the one,
    // and the log lies in the other.
    const auto restore = qScopeGuard([&] {
        openLog({});
        setLogTroubleHandler(previous);
    });
    openLog(log);
    logInfo("lost");
    logError("also lost");
    // Two lines were lost but the trouble was told once, and the line logged by the handler itself
    // added nothing.
    EXPECT_EQ(told, QStringList{log});

    QDir(log).removeRecursively();
    logInfo("written");
    // Only the line logged after the way was cleared is there; the earlier two are not kept for
    // later.
    EXPECT_EQ(readFile(log).count('\n'), 1);
    // The log has worked in between, so the next failure counts as new: told once for its two
    // lines, which makes two in all.
    QFile::remove(log);
    makeFolder(log);
    logInfo("lost again");
    logInfo("and again");
    EXPECT_EQ(told, QStringList({log, log}));

    // One that is there before anyone listens is told when someone does.
    setLogTroubleHandler({});
    openLog(log);
    logInfo("lost before");
    // Clears the two entries of the earlier troubles, as the check below looks for exactly one.
    told.clear();
    // Nothing is logged between this line and the check, so setting the handler must itself pass
    // on the trouble that is waiting.
    setLogTroubleHandler([&](const QString& path, const QString&) { told << path; });
    EXPECT_EQ(told, QStringList{log});
}

TEST(Secrets, OnlyTheRightPasswordMatches)
{
    const QString hash = hashPassword("1234");
    EXPECT_TRUE(passwordMatches(hash, "1234"));
    EXPECT_FALSE(passwordMatches(hash, ""));
    // Knowing the stored hash is not enough: given as the password it does not match itself.
    EXPECT_FALSE(passwordMatches(hash, hash));
    EXPECT_FALSE(passwordMatches("", "1234"));
    // A stored text that is not a hash matches nothing, not even an equal password, so plain text
    // left in its place gives no entry.
    EXPECT_FALSE(passwordMatches("1234", "1234"));
}

TEST(Secrets, OnlyTheirOwnKeyRevealsThem)
{
    QTemporaryDir folder;
    const QString stored = SecretBox(folder.filePath("key")).protect("géheim");
    // A new box that shares only the path with the first, so the key must have been kept in that
    // file.
    EXPECT_EQ(SecretBox(folder.filePath("key")).reveal(stored), "géheim");
    // A text cut off at 12 characters has to raise an error and may not give a part of the secret.
    EXPECT_THROW(SecretBox(folder.filePath("key")).reveal(stored.left(12)), Error);
    const SecretBox other(folder.filePath("other"));
    // After this the other box surely has a key of its own, so the next line fails on the wrong
    // key and not on a missing one.
    other.protect("x");
    EXPECT_THROW(other.reveal(stored), Error);
}

TEST(Files, ALocalDiskIsKnownWithoutTheTableOfMountsAndAnythingElseIsLeftToIt)
{
    const QTemporaryDir home;
    EXPECT_TRUE(isOnLocalFileSystem(home.path()));
    EXPECT_TRUE(isOnLocalFileSystem("/proc"));
    // A path that does not exist gives no file system to judge by, so the answer is no.
    EXPECT_FALSE(isOnLocalFileSystem(home.filePath("missing")));
}

TEST(Memory, ReadyingTheHeapsPagesChangesNothingThatIsInUseAndStopsWhenTheWaitIsOver)
{
    const auto filled = [] {
        std::vector<std::vector<int>> blocks;
        // Sizes run 1, 3, 9 and so on to 177147: twelve blocks, from 4 bytes to some 700 kB. A
        // block of n numbers holds n to 2n - 1, so intact() can check it by its size alone.
        for (int size = 1; size < 200'000; size *= 3)
            std::iota(blocks.emplace_back(std::size_t(size)).begin(), blocks.back().end(), size);
        return blocks;
    };
    const auto intact = [](const std::vector<std::vector<int>>& blocks) {
        return std::ranges::all_of(blocks, [](const std::vector<int>& block) {
            return std::ranges::equal(block, std::views::iota(int(block.size()), int(block.size() * 2)));
        });
    };

    returnFreedMemory(); // as the programs do, which leaves room at the top of a heap
    const auto onMain = filled();
    int asked = 0;
    // The question is put again as the work goes on: three times yes, then no at the fourth, after
    // which it is not put any more. Exactly 4 also means that the 8 MiB were not finished before
    // it.
    prepareMainHeapWhile(8 << 20, [&] { return ++asked < 4; });
    EXPECT_EQ(asked, 4);
    EXPECT_TRUE(intact(onMain));
    // A no at the very first question: the call has to return without harm to what is in use.
    prepareMainHeapWhile(8 << 20, [] { return false; });
    EXPECT_TRUE(intact(onMain));

    // Readied by a worker while this thread fills new blocks of the heap.
    const std::shared_future<void> readied = prepareMainHeapAhead(8 << 20);
    const auto meanwhile = filled();
    readied.get();
    EXPECT_TRUE(intact(onMain));
    EXPECT_TRUE(intact(meanwhile));
}

/// The pages that hold `length` bytes from `start` on, and how many of them the process has mapped.
std::pair<std::size_t, std::size_t> pagesMapped(std::uintptr_t start, std::size_t length)
{
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    QFile map("/proc/self/pagemap");
    EXPECT_TRUE(map.open(QIODevice::ReadOnly));
    std::size_t pages = 0, mapped = 0;
    // Starts at the beginning of the page that holds `start`. With pages of 4096 bytes, 32 bytes
    // from 0x1ff0 on touch the pages at 0x1000 and 0x2000, so two are counted.
    for (std::uintptr_t at = start & ~(page - 1); at < start + length; at += page, ++pages) {
        // Stays zero when nothing can be read, which counts the page as not mapped.
        quint64 entry = 0;
        // The kernel keeps one entry of 8 bytes for each page, in order of address, so the entry
        // of page 2 is at offset 16.
        map.seek(qint64(at / page * sizeof entry));
        map.read(reinterpret_cast<char*>(&entry), sizeof entry);
        // The highest bit of an entry tells that the page is present in memory.
        mapped += (entry >> 63) & 1;
    }
    return {pages, mapped};
}

TEST(Memory, TheMainHeapHasRoomAtItsTopWhosePagesAreHadAheadAsFarAsItKeepsRoomThere)
{
    returnFreedMemory();
    for (const std::size_t asked : {std::size_t(1) << 20, std::size_t(16) << 20}) {
        malloc_trim(0); // The heap's top is given back, and has no pages.
        prepareMainHeapAhead(asked).get();
        // At most 4 MiB are looked at: for 1 MiB asked that is all of it, for 16 MiB only the top
        // quarter, as no more room is expected to be kept there.
        const std::size_t room = std::min(asked, std::size_t(4) << 20);
        // sbrk(0) is the end of the main heap, so the range is the last `room` bytes below it.
        const auto [pages, mapped] = pagesMapped(std::uintptr_t(sbrk(0)) - room, room);
        EXPECT_EQ(mapped, pages) << asked;
    }
}

/// The code of a loaded library that the tests never run: its pages are mapped only as they are asked for.
std::pair<std::uintptr_t, std::size_t> codeOfUnusedLibrary()
{
    // Both values stay zero when the library is not loaded, which the caller notices by the
    // length.
    std::pair<std::uintptr_t, std::size_t> code;
    dl_iterate_phdr(
        [](dl_phdr_info* library, std::size_t, void* found) {
            // Returning 0 goes on to the next library and 1 ends the search. The callback is a
            // plain function pointer and can capture nothing, so the result goes through `found`.
            if (!library->dlpi_name || !std::string_view(library->dlpi_name).ends_with("/libgcrypt.so.20"))
                return 0;
            for (int at = 0; at < library->dlpi_phnum; ++at) {
                // The segment that is loaded and may be executed holds the code; its address in
                // the process is the library's load address plus the segment's own.
                if (library->dlpi_phdr[at].p_type == PT_LOAD && (library->dlpi_phdr[at].p_flags & PF_X))
                    *static_cast<std::pair<std::uintptr_t, std::size_t>*>(found) = {
                        library->dlpi_addr + library->dlpi_phdr[at].p_vaddr, library->dlpi_phdr[at].p_memsz};
            }
            return 1;
        },
        &code);
    return code;
}

TEST(Memory, TheCodeToComeIsMappedWhileTheWaitLastsAndNoLonger)
{
    const auto [start, length] = codeOfUnusedLibrary();
    // Also stops the test when the library was not found, as the length is then 0.
    ASSERT_GT(length, 512u * 1024);
    const auto [pages, before] = pagesMapped(start, length);
    // Enough pages must still be missing, or the counts below could not show what the calls did.
    ASSERT_LT(before, pages / 2);

    const FirstRunCode code{.libraries = {"libgcrypt."}};
    // Told at once that the wait is over, it may not map a single page.
    prepareCodeWhile(code, [] { return false; });
    EXPECT_EQ(pagesMapped(start, length).second, before);
    // A few pages after each look at the wait, which is also looked at before anything: here two looks' worth.
    int asked = 0;
    prepareCodeWhile(code, [&] { return ++asked < 4; });
    EXPECT_EQ(asked, 4);
    // pagesMapped rounds the start down to its page, so the offset within that page is taken off
    // the length. That leaves exactly 128 KiB from the page boundary on, or 32 pages of 4096
    // bytes.
    const auto [firstPages, firstMapped] = pagesMapped(start, 128 * 1024 - start % 4096);
    EXPECT_EQ(firstMapped, firstPages);
    // Some pages must still be missing, which shows that the work stopped at the no and did not
    // run to the end.
    EXPECT_LT(pagesMapped(start, length).second, pages);
    // With a wait that never ends, all of the code gets mapped, and the call returns by itself
    // once it is done.
    prepareCodeWhile(code, [] { return true; });
    EXPECT_EQ(pagesMapped(start, length).second, pages);

    // The program's own section, found by its name; what names nothing is passed over.
    const auto inProgram = reinterpret_cast<std::uintptr_t>(&codeOfUnusedLibrary);
    // The wait never ends here either, so names that lead to nothing must not keep the call
    // looking.
    prepareCodeWhile({.programSection = ".no-such-section", .libraries = {"libno-such-library."}}, [] { return true; });
    prepareCodeWhile({.programSection = ".text"}, [] { return true; });
    EXPECT_EQ(pagesMapped(inProgram, 1).second, 1u);
}

} // namespace quendral
