// The long runs of the site simulation. QUENDRAL_SITE_SEED gives other trucks and faults, and QUENDRAL_SITE_RUN replays
// one run alone.

#include "figures.h"
#include "site/simulation/audit.h"
#include "site/simulation/run.h"

#include <iostream>

namespace quendral::site {
namespace {

/// Each is a year. The first is weighed by one process that never stops; the others have more faults.
std::vector<Plan> longRuns()
{
    std::vector<Plan> plans{
        {.trucks = 50'000, .operatorPercent = 2},
        {.trucks = 5'000, .operatorPercent = 5, .secondsBetweenLineFaults = 10},
        {.trucks = 5'000, .operatorPercent = 5, .secondsBetweenLineFaults = 10, .rtu = true},
        {.trucks = 1'000, .kills = 250},
        {.trucks = 1'000, .secondsBetweenLineFaults = 5, .rtu = true, .kills = 250},
        {.trucks = 900, .fullDisk = true},
        {.trucks = 100, .workstations = 8, .serverRestarts = 15},
    };
    for (int run = 0; Plan & plan : plans)
        plan.seed = 100 * chosenSeed() + run++;
    if (qEnvironmentVariableIsSet("QUENDRAL_SITE_RUN"))
        return {plans.at(qEnvironmentVariableIntValue("QUENDRAL_SITE_RUN"))};
    return plans;
}

void describe(const Plan& plan, const Outcome& run)
{
    std::cerr << "Seed " << plan.seed / 100 << ", run " << plan.seed % 100 << ": " << run.trucks << " trucks, "
              << run.releasedByBarrier << " barriers, " << run.wavedOn << " waved on, " << run.triedAgain
              << " tried again, " << run.acrossMidnight << " across midnight, " << run.tickets << " tickets, "
              << run.ticketsTwice << " twice, " << run.lists << " lists, " << run.lineFaults << " line faults, "
              << run.kills << " kills (" << run.killsInTransaction << " in a transaction), " << run.fullDisks
              << " full disks, " << run.serverRestarts << " server restarts, memory growth " << run.memoryGrowth
              << '\n';
    for (const QString& finding : run.findings.mid(0, 20))
        std::cerr << "    " << qPrintable(finding) << '\n';
}

} // namespace

FIGURE(site)
{
    const std::vector<Plan> plans = longRuns();
    const std::vector<Outcome> runs = simulate(plans);
    Outcome total;
    for (size_t at = 0; at < runs.size(); ++at) {
        const Outcome& run = runs[at];
        describe(plans[at], run);
        total.trucks += run.trucks;
        total.lineFaults += run.lineFaults;
        total.kills += run.kills;
        total.findings += run.findings;
        total.memoryGrowth = std::max(total.memoryGrowth, run.memoryGrowth);
        if (run.serverRestarts > 0)
            total.workstations = std::max(total.workstations, run.workstations);
    }
    bench::report("site_trucks", total.trucks);
    bench::report("site_line_faults", total.lineFaults);
    bench::report("site_kills", total.kills);
    bench::report("site_workstations", total.workstations);
    bench::report("site_wrong", double(total.findings.size()));
    bench::report("site_tickets_lost",
                  double(total.findings.filter(QRegularExpression(QString("^") + lostTicket)).size()));
    bench::report("site_memory_growth", total.memoryGrowth);
}

/// Every kill as the bytes of a ticket reach its printer: the receipt printer, and the indicators' printer ports, one
/// of them on TCP. No ticket may be lost or marked printed without being printed; one that came out just before a
/// kill may come twice.
FIGURE(site_printer)
{
    std::vector<Plan> plans{
        {.trucks = 300, .operatorPercent = 0, .kills = 100, .killsAtPrinter = true},
        {.trucks = 300,
         .operatorPercent = 0,
         .secondsBetweenLineFaults = 0,
         .tcpLane = true,
         .kills = 100,
         .ticketsOnIndicators = true,
         .killsAtPrinter = true},
    };
    for (int run = 0; Plan & plan : plans)
        plan.seed = 100 * chosenSeed() + run++;
    const std::vector<Outcome> runs = simulate(plans);
    Outcome total;
    for (size_t at = 0; at < runs.size(); ++at) {
        describe(plans[at], runs[at]);
        total.kills += runs[at].kills;
        total.tickets += runs[at].tickets;
        total.ticketsTwice += runs[at].ticketsTwice;
        total.findings += runs[at].findings;
    }
    bench::report("site_printer_kills", total.kills);
    bench::report("site_printer_tickets", total.tickets);
    bench::report("site_printer_tickets_twice", total.ticketsTwice);
    bench::report("site_printer_tickets_lost",
                  double(total.findings.filter(QRegularExpression(QString("^") + lostTicket)).size()));
    bench::report("site_printer_marked_unprinted", double(total.findings.filter(markedPrinted).size()));
    bench::report("site_printer_wrong", double(total.findings.size()));
}

} // namespace quendral::site
