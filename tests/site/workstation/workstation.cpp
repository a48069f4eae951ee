#include "site/workstation/workstation.h"

#include "lib/appl/appl.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/db/data.h"
#include "platform/db/errors.h"
#include "platform/db/transaction.h"
#include "platform/io/ports/byte_port.h"
#include "schema/printers.h"
#include "site/simulation/master_data.h"
#include "site/workstation/machine_faults.h"
#include "stations/indicator/workstation_hold.h"
#include "stations/register_stations.h"
#include "ui/form/form_registry.h"
#include "ui/register_ui.h"
#include "ui/style/style.h"
#include "weighing/register_weighing.h"
#include "weighing/rules/tickets/spool.h"

#include <thread>

namespace quendral::site {
namespace {

/// Beside the receipt printer on its line: hears the bytes once the printer has them.
class PrinterTap final : public sim::Device {
public:
    using Device::Device;

private:
    void receive(const QByteArray&) override { ticketReachesPrinter(); }
};

constexpr Milliseconds stepTime = 250ms;
/// The printer of the receipt setting.
constexpr auto receiptPrinter = "000002";
/// The dossier's cache of database pages (4 MB) fills over the first 2,000 trucks or so: memory that stays bounded
/// however much is weighed after it, and that the growth does not count.
constexpr int trucksToWarmUp = 2'500;

/// As a site would that weighs through the night.
void chooseSettings()
{
    ms_comportgse = 1;
    sysvar.newinstprtstd = sysvar.newinstprtstdbadge = receiptSetting;
    sysvar.weegsluit = sysvar.autoimport = sysvar.autoimportdirect = true;
    sysvar.badgeweegdag = false;
    sysvar.badgeinterval = 1;
}

} // namespace

Workstation::Workstation(World& world, const DatabaseLocation& location) : m_world(world), m_dossier(location)
{
    // The supervisor keeps the log where it outlives this workstation's folder.
    openLog(qEnvironmentVariable("QUENDRAL_SITE_LOG", m_dossier.homePath("site.log")));
    setFailureHandler([this](const std::exception& failure, const QString&) { judge(failure); });
    applyStyle();
    registerUi();
    registerWeighing();
    registerStations();
    m_forms.emplace();
    chooseSettings();
    // Each prints the tickets that it owes itself.
    appl.machine = QString("SITE%1").arg(m_world.briefing.workstation);
    // Each plays bridges of its own under the numbers of the others', which on a real site would be one bridge.
    bridgeHoldName = [machine = appl.machine](int bridge) {
        return QString("weegbrug %1 %2").arg(bridge).arg(machine);
    };
    installLanes();
    startTicketSpool();
    m_world.beforeKill = [this] {
        collectTickets(true);
        std::ranges::for_each(m_bridges, &Bridge::watchBarrier);
    };
}

Workstation::~Workstation()
{
    m_world.beforeKill = [] {};
    stopTicketSpool();
    closeAllForms();
    setFailureHandler({});
}

/// Every other lane reads its weights from the legal memory.
void Workstation::installLanes()
{
    for (int lane = 1; lane <= lanes; ++lane) {
        const bool onTcp = m_world.plan.tcpLane && lane == lanes;
        const IndicatorProtocol protocol = onTcp              ? IndicatorProtocol::Tcp
                                           : m_world.plan.rtu ? IndicatorProtocol::Rtu
                                                              : IndicatorProtocol::Ascii;
        Aanduid& map = TestSite::addLane(lane, protocol).Regs;
        // A TCP indicator's weight is one signed 16-bit register, and it has no legal memory.
        map.ad_schaal = m_world.plan.rtu || onTcp ? 20 : 1;
        map.ad_alibi = lane % 2 == 0 && !onTcp;
        map.ad_bar1 = map.ad_bar2 = true;
        map.ad_omanwg = map.ad_obar2;
        TestSite::addReader(lane, lane);
    }
    m_site.start();
    if (m_world.plan.ticketsOnIndicators)
        printOnIndicators();
    else
        m_printerLine.add<PrinterTap>();
    for (int lane = 1; lane <= lanes; ++lane)
        m_bridges.emplace_back(m_world, m_yard, m_site, lane);
}

void Workstation::work()
{
    bool isWarm = false;
    Moment lastTicket;
    while (!m_yard.isEmpty() || !std::ranges::all_of(m_bridges, &Bridge::isFree) || !lastTicket.hasPassed()) {
        if (const auto stuck = std::ranges::find_if(m_bridges, &Bridge::hangs); stuck != m_bridges.end())
            return m_world.tell(Event::Kind::Finding, 0, stuck->description() + " hangs");
        if (!std::ranges::all_of(m_bridges, &Bridge::isFree))
            lastTicket.setIn(30s);
        step();
        // Without a screen, as at the end.
        if (m_yard.trucksGone() >= trucksToWarmUp && openForms().empty() && !std::exchange(isWarm, true))
            tellMemory();
    }
    if (isWarm)
        tellMemory();
    m_world.tell(Event::Kind::Finished);
}

void Workstation::step()
{
    m_world.advance(stepTime);
    collectTickets();
    m_lineFaults.step();
    for (Bridge& bridge : m_bridges)
        attempt([&] { bridge.step(); });
    attempt([this] { m_office.step(); });
    if (!m_user.messages.isEmpty())
        m_world.tell(m_world.plan.breaksDatabase() ? Event::Kind::Failure : Event::Kind::Finding, 0,
                     "Message: " + m_user.messages.join(u' '));
    m_user.forget();
}

/// Each lane's tickets go to its own indicator's printer port.
void Workstation::printOnIndicators()
{
    transaction([] {
        Printers printer = find(Printers::code, receiptPrinter).value();
        printer.prt_poort = "GSE";
        update(printer, OnConflict::Overwrite);
    });
    for (int lane = 1; lane <= lanes; ++lane)
        m_site.indicator(lane).onPaper = ticketReachesPrinter;
}

/// A ticket that came out within a step of a kill may not have been marked printed yet, and may come again.
void Workstation::collectTickets(bool beforeKill)
{
    for (int lane = 1; lane <= lanes && m_world.plan.ticketsOnIndicators; ++lane) {
        // The copies of one ticket are apart by a line, and the text ends in a mark for the indicator.
        for (QByteArray paper : std::exchange(m_site.indicator(lane).printed, {}))
            m_indicatorPrinter.hear(paper.replace('\x01', QByteArray()));
    }
    QStringList fresh = std::exchange(m_printer.tickets, {});
    fresh += std::exchange(m_indicatorPrinter.tickets, {});
    for (const QString& ticket : fresh)
        m_world.tell(Event::Kind::Ticket, beforeKill ? 1 : 0, ticket);
    if (beforeKill) {
        for (const QString& ticket : m_lastTickets)
            m_world.tell(Event::Kind::Ticket, 2, ticket);
    }
    m_lastTickets = fresh;
}

void Workstation::attempt(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ConnectionLostError& lost) {
        judge(lost);
        // The server restarts in real time, in which hours could pass here.
        std::ranges::for_each(m_bridges, &Bridge::bePatient);
        std::this_thread::sleep_for(10ms);
    } catch (const std::exception& failure) {
        judge(failure);
    }
}

/// Only a database that the plan makes fail may fail, and a screen that has told the operator why.
void Workstation::judge(const std::exception& failure)
{
    // An indicator that a line fault or a restart takes off-line while it prints says so; the ticket stays due.
    const bool isTicketOnALostIndicator =
        m_world.plan.ticketsOnIndicators && QString(failure.what()).contains("heeft het ticket niet afgedrukt");
    // A port that a line fault unplugged is told once, each time it is found missing.
    const bool isUnpluggedPort = m_world.plan.secondsBetweenLineFaults > 0 && dynamic_cast<const PortError*>(&failure);
    const bool isPlanned =
        isTicketOnALostIndicator || isUnpluggedPort ||
        (m_world.plan.breaksDatabase() && (dynamic_cast<const DbError*>(&failure) || !m_user.messages.isEmpty()));
    m_world.tell(isPlanned ? Event::Kind::Failure : Event::Kind::Finding, 0, QString("Failure: ") + failure.what());
}

void Workstation::tellMemory() const
{
    m_world.tell(Event::Kind::Memory, readFile("/proc/self/statm").split(' ').value(1).toInt());
}

} // namespace quendral::site
