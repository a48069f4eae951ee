/*
 * Drives the weighing network from a one-second timer that start() sets going for a server or a
 * client only. Each tick looks up the role again and either takes commands and withdraws off-line
 * indicators, or copies registers and weights and revives indicators that are served. The table
 * copies run through onChange(), which compares a stamp file with the stamp last handled, so an
 * unchanged table is not read.
 */
#include "devices/network/network_exchange.h"

#include "devices/frames/modbus.h"
#include "devices/hubs/gse.h"
#include "lib/settings/sysvar.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/weeg_commando.h"
#include "schema/weeg_register.h"

namespace quendral {
namespace {

void takeCommands()
{
    for (Weeg_commando& row : Cursor<Weeg_commando>().all()) {
        // Removed first: a barrier had better not open than open twice.
        remove(row);
        gse.setcommand(toWindows1252(row.wc_commando));
    }
}

void copyRegisters()
{
    gse.messageadd("Updating registers client...");
    for (const Weeg_register& row : Cursor<Weeg_register>()) {
        // `wr_register` counts from 1, so position 3 goes to `firstRegister` + 2.
        if (isDeviceNumber(row.wr_aanduider))
            gse.setRegister(row.wr_aanduider, modbus::firstRegister + row.wr_register - 1, row.wr_waarde_n);
    }
}

void copyWeights()
{
    gse.messageadd("Updating weight client...");
    gse.network.copyWeights();
}

} // namespace

void NetworkExchange::start()
{
    if (isNetworkServer()) {
        eraseTable(Weeg_commando::staticTable());
        eraseTable(Weeg_register::staticTable());
    }
    if (isNetworkServer() || isNetworkClient())
        CheckClientCommands.start(1s);
}

void NetworkExchange::tick()
{
    if (isNetworkServer())
        serve();
    else if (isNetworkClient())
        follow();
}

void NetworkExchange::serve()
{
    onChange(NetworkStamp::Commands, takeCommands);
    for (int n = 1; n <= lastDevice; ++n) {
        if (gse[n].OffLine && gse.network.isPublished(n))
            gse.network.shutdown(n);
    }
}

void NetworkExchange::follow()
{
    if (!sysvar.weegnetwerk_weegbestand)
        onChange(NetworkStamp::Registers, copyRegisters);
    if (sysvar.weegnetwerk_weegbestand || onChange(NetworkStamp::Weights, copyWeights))
        gse.network.client_weight_init = true;

    for (int n = 1; n <= lastDevice; ++n) {
        // A client has no line that would empty its queues.
        gse[n].clear();
        // Only an indicator that is off-line here is looked up, and a fresh publication brings it
        // back.
        if (gse[n].isOffLine() && gse.network.isServed(n))
            gse[n].OffLine = gse[n].Unheard = false;
    }
}

bool NetworkExchange::onChange(NetworkStamp kind, void (*action)())
{
    const auto stamp = readStamp(kind);
    // A missing stamp file reads as empty, so the action then runs at every tick until there is
    // one.
    if (stamp && (stamp->isEmpty() || *stamp != m_stamps[kind])) {
        action();
        // Noted after the action, so one that throws runs again at the next tick; a stamp that
        // changed meanwhile differs from this one and also leads to another run.
        m_stamps[kind] = *stamp;
    }
    return stamp.has_value();
}

} // namespace quendral
