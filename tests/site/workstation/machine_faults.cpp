/*
 * Kills the process or fills its disk at a moment drawn beforehand. plantMachineFaults() sets
 * counters and hooks itself into SQLite; the hooks then count down writes and statements, as
 * ticketReachesPrinter() does tickets, and strike when a counter reaches 0.
 */
#include "site/workstation/machine_faults.h"

#include <csignal>
#include <sqlite3.h>
#include <unistd.h>

namespace quendral::site {
namespace {

/// SQLite's hooks are plain functions, so their state is the process's.
struct Machine {
    World* world = nullptr;
    sqlite3* database = nullptr;
    /// Each is off at 0.
    int statementsToKill = 0, savesToKill = 0, writesToKill = 0, writesToFullDisk = 0, ticketsToKill = 0;
    Moment diskIsCleared;
    std::unique_ptr<Clock::Alarm> killAlarm;
} machine;

bool runsOut(int& count)
{
    // A count of 3 is true on the third call and then stays off at 0.
    return count > 0 && --count == 0;
}

void die()
{
    // SIGKILL allows no clean-up, so all that has to be said comes first. The event carries 1 if a
    // transaction was open, since autocommit is off inside one.
    machine.world->beforeKill();
    machine.world->tell(Event::Kind::Kill, machine.database && !sqlite3_get_autocommit(machine.database));
    raise(SIGKILL);
}

void planFullDisk()
{
    machine.writesToFullDisk = machine.world->dice.between(1, 3'000);
}

ssize_t writeToDisk(int file, const void* bytes, size_t size, off64_t at)
{
    // Only half of the bytes reach the file, as when a machine stops in the middle of a write.
    if (runsOut(machine.writesToKill) && pwrite64(file, bytes, size / 2, at) >= 0)
        die();
    // Writes are not counted while the disk is full, so the next time is planned from when it is
    // cleared.
    if (machine.diskIsCleared.hasPassed() && runsOut(machine.writesToFullDisk)) {
        machine.world->tell(Event::Kind::DiskFull);
        machine.diskIsCleared.setIn(machine.world->dice.between(1s, 60s));
        planFullDisk();
        // The short count makes SQLite ask again for the rest, which then fails with ENOSPC below.
        return pwrite64(file, bytes, size / 2, at);
    }
    if (machine.diskIsCleared.hasPassed())
        return pwrite64(file, bytes, size, at);
    errno = ENOSPC;
    return -1;
}

bool writesWeighing(const char* sql)
{
    // Matches weeg and weeg2, quoted or not, but no longer name that begins with them.
    static const QRegularExpression start(R"(^(INSERT INTO|UPDATE) "?weeg2?\b)");
    return start.match(sql).hasMatch();
}

int countStatement(unsigned, void*, void*, void* sql)
{
    // Tested before the counter is set below, so a draw of 1 strikes as the next statement starts,
    // not at the weighing itself.
    if (runsOut(machine.statementsToKill))
        die();
    // Between a weighing and its bookings: few statements, which chance alone would seldom hit.
    if (machine.savesToKill > 0 && writesWeighing(static_cast<const char*>(sql)) && runsOut(machine.savesToKill))
        machine.statementsToKill = machine.world->dice.between(1, 10);
    return 0;
}

int watchDatabase(sqlite3* database, char**, const sqlite3_api_routines*)
{
    machine.database = database;
    return sqlite3_trace_v2(database, SQLITE_TRACE_STMT, countStatement, nullptr);
}

void planKill(World& world)
{
    if (world.plan.killsAtPrinter) {
        machine.ticketsToKill = world.dice.between(1, 8);
        return;
    }
    // Draws 4 and 5 both end in the default, so two kills in five follow a weighing.
    switch (world.dice.between(1, 5)) {
    case 1: machine.killAlarm = world.clock.wakeAfter(world.dice.between(0s, 40s), die); break;
    case 2: machine.writesToKill = world.dice.between(1, 600); break;
    case 3: machine.statementsToKill = world.dice.between(1, 1'000); break;
    default: machine.savesToKill = world.dice.between(1, 4);
    }
}

} // namespace

void ticketReachesPrinter()
{
    if (runsOut(machine.ticketsToKill))
        die();
}

void plantMachineFaults(World& world)
{
    // Lives count from 0: with 2 kills planned, lives 0 and 1 are doomed and life 2 runs to its
    // end.
    const bool isDoomed = world.briefing.life < world.plan.kills;
    if (!isDoomed && !world.plan.fullDisk)
        return;
    // Must come before the planning, which takes its dice from here.
    machine.world = &world;
    if (isDoomed)
        planKill(world);
    if (world.plan.fullDisk)
        planFullDisk();

    sqlite3_vfs* files = sqlite3_vfs_find(nullptr);
    // SQLite calls one or the other, depending on how it was built.
    for (const char* call : {"pwrite", "pwrite64"})
        files->xSetSystemCall(files, call, reinterpret_cast<sqlite3_syscall_ptr>(writeToDisk));
    // Takes effect only for connections opened from now on, so the faults must be planted before
    // the dossier is opened.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(reinterpret_cast<void*>(watchDatabase)));
}

} // namespace quendral::site
