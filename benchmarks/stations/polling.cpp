// Four indicators of the starter type on one line. The simulator runs in this process, so its work counts too.

#include "devices/hubs/gse.h"
#include "figures.h"
#include "lib/text/text.h"
#include "platform/db/data.h"
#include "platform/report/output/file_output.h"
#include "schema/codes/weighing.h"
#include "schema/weeg.h"
#include "sim/devices/modbus_indicator.h"
#include "support/report/printed.h"
#include "support/report/sample_loads.h"
#include "support/stations/live_site.h"
#include "ui/forms.h"
#include "ui/grid/paged_rows.h"

#include <QTimer>

#include <ctime>

namespace quendral {
namespace {

constexpr int lanes = 4;

/// A figure of stations that do not weigh would mean nothing.
void requireWeights()
{
    for (int n = 1; n <= lanes; ++n) {
        if (gse[n].OffLine || !gse[n].Weight.stable)
            throw Error(QString("Indicator %1 is not being read").arg(n));
    }
}

/// Times the weight polls as the indicators see them, of the first `watched` lanes.
class PollWatch {
public:
    explicit PollWatch(const sim::Site& site, int watched = lanes) : m_watched(watched)
    {
        for (int lane = 0; lane < watched; ++lane) {
            auto& indicator = dynamic_cast<sim::ModbusIndicator&>(*site.indicators[lane]);
            indicator.onRequest = [this, lane](const modbus::Message& request) {
                if (request.function == modbus::Function::ReadRegisters)
                    polled(lane);
            };
        }
    }

    /// Since the call before; a gap that is still open counts as far as it has come.
    double takeLongestGap()
    {
        const Milliseconds open = Clock::current().monotonic() -
                                  *std::ranges::min_element(m_lastPoll.begin(), m_lastPoll.begin() + m_watched);
        return double(std::max(open, std::exchange(m_longest, {})).count());
    }

private:
    void polled(int lane)
    {
        const Milliseconds moment = Clock::current().monotonic();
        m_longest = std::max(m_longest, moment - std::exchange(m_lastPoll[lane], moment));
    }

    int m_watched;
    std::array<Milliseconds, lanes> m_lastPoll{};
    Milliseconds m_longest{};
};

/// Does its work while it is open, as a print dialog does.
class BusyDialog final : public tmqform {
public:
    explicit BusyDialog(const Action& work)
    {
        every(100ms, [this, work] {
            work();
            accept();
        });
    }

private:
    Layout layout() override { return okCancel(); }
};

/// The share of a processor that the lanes take while no truck comes.
double idleCpuPercent(IndicatorProtocol protocol)
{
    const LiveSite site(lanes, protocol);
    site.run(4s);
    const std::clock_t before = std::clock();
    const double seconds = bench::seconds([&] { site.run(15s); });
    const double used = double(std::clock() - before) / CLOCKS_PER_SEC;
    requireWeights();
    return 100 * used / seconds;
}

FIGURE(idle_cpu_percent)
{
    bench::report("idle_cpu_percent", idleCpuPercent(IndicatorProtocol::Ascii));
}

FIGURE(tcp_idle_cpu_vs_serial)
{
    const double tcp = idleCpuPercent(IndicatorProtocol::Tcp);
    const double serial = idleCpuPercent(IndicatorProtocol::Ascii);
    bench::report("tcp_idle_cpu_vs_serial", tcp / serial);
    bench::report("tcp_idle_cpu_percent", tcp);
    bench::report("serial_idle_cpu_percent", serial);
}

struct PollGaps {
    double atRest;
    double underLoad;
};

/// The longest gap between weight reads at rest, and while a dialog is open and a large list goes to PDF.
PollGaps pollGapsUnderLoad(IndicatorProtocol protocol)
{
    const MemoryTable loads = sampleLoads(100'000, 40);
    const LiveSite site(lanes, protocol);
    PollWatch watch(site.simulator);
    site.run(4s);
    watch.takeLongestGap();
    site.run(10s);
    const double atRest = watch.takeLongestGap();

    bool written = false;
    BusyDialog dialog(
        [&] { written = writeReport(runReportSource(sampleList, loads), ReportFormat::Pdf, appl.path("list.pdf")); });
    if (!runModal(dialog) || !written)
        throw Error("The list was not written");
    site.run(2s);
    const double underLoad = watch.takeLongestGap();
    requireWeights();
    return {atRest, underLoad};
}

FIGURE(poll_gap_under_load)
{
    const PollGaps gaps = pollGapsUnderLoad(IndicatorProtocol::Ascii);
    bench::report("poll_gap_under_load", gaps.underLoad / gaps.atRest);
    bench::report("poll_gap_at_rest_ms", gaps.atRest);
}

FIGURE(tcp_poll_gap_under_load)
{
    const PollGaps gaps = pollGapsUnderLoad(IndicatorProtocol::Tcp);
    bench::report("tcp_poll_gap_under_load", gaps.underLoad / gaps.atRest);
    bench::report("tcp_poll_gap_at_rest_ms", gaps.atRest);
    bench::report("tcp_poll_gap_under_load_ms", gaps.underLoad);
}

/// Weighings enough to make a sort without an index take long, in one transaction.
void addWeighings(int count)
{
    transaction([count] {
        for (int number = 1; number <= count; ++number) {
            Weeg wg;
            wg.wg_status = WeegStatus::Complete;
            // As wide as a weighing of the site: names, addresses and the weather are what make a sort heavy.
            wg.wg_klnam = "JANSSENS GRONDWERKEN";
            wg.wg_lvnam = "DE SMET AANNEMINGEN";
            wg.wg_trnam = "TRANSPORT VERBRUGGEN";
            wg.wg_prnam = "Betonpuin";
            wg.wg_weerinfo = "Bewolkt, 12 graden, wind zuidwest 3 Bft";
            wg.wg_klt = NullLead(number % 150, 6);
            wg.wg_code = NullLead(number, 8);
            wg.wg_nr = NullLead(number, 6);
            wg.wg_nrplaat = QString("1-ABC-%1").arg(number % 400);
            wg.wg_netres = (number * 7919) % 40'000;
            insert(wg);
        }
    });
}

/// The screen sorts 500,000 weighings by a column without an index, as a click on a header of the consultation
/// does through its grid's rows, and reads the first page.
FIGURE(poll_gap_under_screen_load)
{
    const LiveSite site(lanes);
    addWeighings(500'000);
    PollWatch watch(site.simulator);
    site.run(4s);
    watch.takeLongestGap();
    site.run(10s);
    const double atRest = watch.takeLongestGap();

    bool sorted = false;
    double sortSeconds = 0;
    QTimer::singleShot(0, [&] {
        sortSeconds = bench::seconds([] {
            // With a test of the program's own, as the consultation has.
            PagedRows rows(
                [] { return Cursor<Row>(Weeg::staticTable()).where([](const Row& wg) { return wg.rowId() > 0; }); });
            rows.setOrder(Ordering{Segment(Weeg::staticTable().field("wg_netres"))});
            rows.goFirst();
            if (rows.count() < 50)
                throw Error("The sorted weighings were not read");
        });
        sorted = true;
    });
    site.run(5min, [&] { return sorted; });
    site.run(2s);
    const double underLoad = watch.takeLongestGap();
    requireWeights();
    bench::report("poll_gap_under_screen_load", underLoad / atRest);
    bench::report("poll_gap_under_screen_load_ms", underLoad);
    bench::report("screen_sort_ms", sortSeconds * 1000);
}

/// The fourth indicator falls silent on the shared line, goes off-line, and is tried again after each reset.
FIGURE(poll_gap_with_dead_indicator)
{
    const LiveSite site(lanes);
    PollWatch watch(site.simulator, lanes - 1);
    site.run(4s);
    watch.takeLongestGap();
    site.run(10s);
    const double atRest = watch.takeLongestGap();

    site.simulator.indicators[lanes - 1]->faults.silent = true;
    site.run(20s);
    const double withDead = watch.takeLongestGap();
    bench::report("poll_gap_with_dead_indicator", withDead / atRest);
    bench::report("poll_gap_with_dead_indicator_ms", withDead);
}

} // namespace
} // namespace quendral
