#include "figures.h"
#include "platform/base/clock.h"
#include "schema/tktspool.h"
#include "site.h"
#include "weighing/rules/tickets/spool.h"

namespace quendral {
namespace {

/// What a print setting of two prints gives each weighing.
const std::vector<Ticket> twoTickets{{.layout = "000001", .printer = "000001", .type = WeegType::Second, .copies = 2},
                                     {.layout = "000002", .printer = "000001", .type = WeegType::Second}};

/// Saves a round of weighings, with their tickets spooled in the same transaction or queued in memory after it.
void storeRound(Site& site, const std::vector<Weeg>& weighings, bool spooled, std::vector<Ticket>& queue)
{
    const UseDatabase use(site.database);
    for (Weeg wg : weighings) {
        StoreOptions options;
        if (spooled)
            options.spool = [](const Weeg& stored) { spoolTickets(stored, twoTickets, {.indicator = 1}); };
        storeWeighing(wg, options);
        if (!spooled)
            queue.insert(queue.end(), twoTickets.begin(), twoTickets.end());
    }
    queue.clear();
}

} // namespace

FIGURE(ticket_spool_vs_memory)
{
    const TestDossier dossier;
    std::vector<Weeg> weighings;
    for (int turn = 0; turn < 100; ++turn)
        weighings.push_back(completedWeighing(turn / 2 + turn % 2 * plates));
    Site spooled(dossier, "spooled.db", 5'000, true);
    Site inMemory(dossier, "memory.db", 5'000, true);
    std::vector<Ticket> queue;
    bench::report("ticket_spool_vs_memory", bench::ratio([&] { storeRound(spooled, weighings, true, queue); },
                                                         [&] { storeRound(inMemory, weighings, false, queue); }));

    // A ticket can come twice only when the break falls between its last byte and this commit.
    const UseDatabase use(spooled.database);
    std::vector<Tktspool> due = Cursor<Tktspool>().all();
    due.resize(std::min<size_t>(due.size(), 100));
    const double seconds = bench::seconds([&] {
        for (Tktspool& row : due) {
            transaction([&] {
                auto fresh = findById<Tktspool>(row.rowId());
                fresh->ts_status = SpoolState::Printed;
                fresh->ts_afgedrukt = now();
                update(*fresh, OnConflict::Overwrite);
            });
        }
    });
    bench::report("ticket_mark_ms", seconds * 1000 / double(due.size()));
}

} // namespace quendral
