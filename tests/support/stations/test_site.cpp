/*
 * Plays a whole weighing site for a test on a clock that the test moves. The add functions write
 * the settings of lanes, displays and readers; start() then connects a simulated device for each,
 * starts the centre and creates stations without a window where no form is open. After that a test
 * acts on the devices and lets the clock run until the stations have followed. Settings therefore
 * have to be made before start(), and stop() takes the parts down again.
 */
#include "support/stations/test_site.h"

#include "devices/form_names.h"
#include "lib/appl/appl.h"
#include "lib/settings/device_tables.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "schema/codes/badges.h"
#include "stations/form_names.h"
#include "stations/outputs/station_script.h"
#include "stations/readers/access_reader.h"
#include "stations/readers/badge_reader.h"
#include "ui/forms.h"
#include "weighing/rules/tickets/print_queue.h"

namespace quendral {

TestSite::TestSite(TestClock& clock) : m_clock(clock) {}

TestSite::~TestSite()
{
    stop();
    // A script that this site's limits ended says so in the dock until it runs well again: not in the next test's.
    for (int n = 1; n <= 4; ++n)
        siteScriptNotice(n).clear();
}

IndicatorSetup& TestSite::addLane(int n, IndicatorProtocol protocol)
{
    IndicatorSetup& lane = TestDevices::addIndicator(n);
    lane.name = "Weegbrug " + QString::number(n);
    lane.prot = protocol;
    lane.Regs = sim::standardWiring();
    // Lane 2 on a stream protocol has a port of its own, COM3; connectDevices() chooses the bus by
    // the same test.
    if (n == 2 && isStreamProtocol(protocol))
        sysvar.instellingen_com_poort_2 = 3;
    if (protocol == IndicatorProtocol::Tcp) {
        // The port differs per lane, such as 5022 for lane 2, so that the lanes do not listen at
        // one address.
        lane.ip = "127.0.0.1";
        lane.port = QString::number(5020 + n);
    }
    return lane;
}

TouchDisplaySetup& TestSite::addTouchDisplay(int t)
{
    sysvar.rtutouchscreenN[t] = true;
    sysvar.rtuslaveN[t] = t;
    sysvar.rtucomport = 4;
    tSlaveTS[t] = {NullLead(QString::number(t), 2), "Touch " + QString::number(t), "SIM",
                   sim::TouchPanel::standardMap()};
    return tSlaveTS[t];
}

BadgeReaderSetup& TestSite::addReader(int n, int lane)
{
    sysvar.badge = true;
    sysvar.badgeport = 2;
    BadgeReaderSetup& reader = TestDevices::addReader(n);
    reader.ParRec.bp_gseweeg = reader.ParRec.bp_messgse = lane;
    reader.ParRec.bp_richting = Richting::In;
    return reader;
}

sim::Bus& TestSite::bus(int port)
{
    // Devices on one port share one bus, plugged in at the first call. Whether the port is
    // unlisted is looked up only then, so a later change of m_unlisted has no effect on it.
    if (!m_buses.contains(port))
        m_buses.try_emplace(
            port, devices.ports.plugIn((m_unlisted.contains(port) ? "unlisted COM" : "COM") + QString::number(port)));
    return m_buses.at(port);
}

sim::Bus& TestSite::tcpBus(int n)
{
    if (!m_tcpPorts)
        m_tcpPorts.emplace();
    // The end lives on the heap, so the references that the callbacks keep stay valid when the map
    // grows.
    TcpEnd& end = *m_tcpEnds.emplace(n, std::make_unique<TcpEnd>(tSlave[n].address.toInt())).first->second;
    // Each lane's indicator listens at the address of its own settings.
    const auto [host, port] = tcpAddress(tSlave[n].ip, tSlave[n].port);
    const QString address = host + ':' + QString::number(port);
    m_tcpPorts->listenAt(address, [&end](const QByteArray& bytes) {
        end.heard.append(bytes);
        end.translator.receive(bytes);
    });
    end.translator.toClient = [this, address](const QByteArray& bytes) { m_tcpPorts->sayAt(address, bytes); };
    end.translator.closeConnection = [this, address] { m_tcpPorts->hangUpAt(address); };
    return end.bus;
}

// Puts a simulated device behind the indicators, touch displays, tag readers and serial badge
// terminals that the settings switch on. What is connected already is skipped, so a second call
// adds only what was set up since.
void TestSite::connectDevices()
{
    for (int n = 1; n <= sysvar.aanduiderN.count(); ++n) {
        const IndicatorSetup& lane = tSlave[n];
        const int port = n == 2 && isStreamProtocol(lane.prot) ? sysvar.instellingen_com_poort_2 : ms_comportgse;
        if (!sysvar.aanduiderN[n] || m_indicators.contains(n))
            continue;
        if (lane.prot == IndicatorProtocol::Tcp) {
            m_indicators[n] = &sim::addIndicator(tcpBus(n), lane.prot, lane.address.toInt(), lane.Regs);
            m_tcpEnds.at(n)->translator.print = [this, n](const QByteArray& text) { indicator(n).printOnPort(text); };
        } else
            m_indicators[n] = &sim::addIndicator(bus(port), lane.prot, lane.address.toInt(), lane.Regs);
    }
    for (int t = 1; t <= sysvar.rtutouchscreenN.count(); ++t) {
        if (sysvar.rtutouchscreenN[t] && !m_touchPanels.contains(t))
            m_touchPanels[t] = &bus(sysvar.rtucomport).add<sim::TouchPanel>(t);
    }
    for (int n = 1; n <= tTagreader.count(); ++n) {
        if (!tTagreader[n].on || m_tagReaders.contains(n))
            continue;
        if (!m_tcpPorts)
            m_tcpPorts.emplace();
        sim::TagReaderDevice& reader = *m_tagReaders.emplace(n, std::make_unique<sim::TagReaderDevice>()).first->second;
        const auto [host, port] = tcpAddress(tTagreader[n].ip, tTagreader[n].port);
        const QString address = host + ':' + QString::number(port);
        m_tcpPorts->listenAt(address, [&reader](const QByteArray& bytes) { reader.receive(bytes); });
        reader.toClient = [this, address](const QByteArray& bytes) { m_tcpPorts->sayAt(address, bytes); };
    }
    for (int n = 1; n <= sysvar.badgeN.count(); ++n) {
        // A terminal on TCP is not on the badge line.
        if (sysvar.badgeN[n] && tBadge[n].prot == BadgeProtocol::Serial && !m_terminals.contains(n))
            m_terminals[n] = &bus(sysvar.badgeport).add<sim::BadgeTerminal>(tBadge[n].address.toInt());
    }
}

void TestSite::start()
{
    connectDevices();
    m_centre.emplace(m_panel, [this] { m_centre.reset(); }).start();
    for (const auto& entry : m_indicators) {
        const int n = entry.first;
        // A lane with a form in gse keeps that one; the others get a station without a window,
        // which leaves the map when it closes.
        if (!gse[n].AanduiderForm) {
            m_windowless[n] = Station::create(n);
            m_windowless[n]->onClose = [this, n] { m_windowless.erase(n); };
        }
    }
    for (const auto& entry : m_touchPanels) {
        const int t = entry.first;
        // One open touch form rules out windowless stations for all displays.
        if (!findOpenForm(forms::touchdisplay)) {
            m_windowlessTouch[t] = std::make_unique<TouchStation>(t);
            m_windowlessTouch[t]->onClose = [this, t] { m_windowlessTouch.erase(t); };
        }
    }
    // A program whose name starts with DRAVO, in capitals or not, gets one SiteYard, and further
    // down no badge reader for its terminals.
    const bool isYard = appl.progname.startsWith("DRAVO", Qt::CaseInsensitive);
    if (isYard && !findOpenForm(forms::commdravo)) {
        m_yard = std::make_unique<SiteYard>();
        m_yard->onClose = [this] { m_yard.reset(); };
    }
    for (const auto& entry : m_terminals) {
        const int n = entry.first;
        if (!isYard && !findOpenForm(forms::badgeread) && !findOpenForm(forms::badgeread_controle)) {
            if (tBadge[n].ParRec.bp_controle)
                m_windowlessReaders[n] = std::make_unique<AccessReader>(n);
            else
                m_windowlessReaders[n] = std::make_unique<BadgeReader>(n);
            m_windowlessReaders[n]->terminal().onClose = [this, n] { m_windowlessReaders.erase(n); };
        }
    }
    m_clock.advance(5s);
}

// The destructor calls this too, so it also has to work on a site that was not started: the resets
// then do nothing, and none_of over no indicators is true at once.
void TestSite::stop()
{
    m_centre.reset();
    m_windowlessReaders.clear();
    m_yard.reset();
    m_windowlessTouch.clear();
    // The clock runs on until no connected lane has a form in gse. The result is not looked at, so
    // stop() goes on when the time runs out.
    m_clock.advanceUntil([this] {
        return std::ranges::none_of(m_indicators, [](const auto& lane) { return gse[lane.first].AanduiderForm; });
    });
    // As the program's end does: a ticket still queued for a station that has gone would otherwise wait in front of
    // the next site's tickets for the same printer, on a clock that is no longer running.
    dropQueuedTickets();
}

Station& TestSite::station(int lane)
{
    if (!gse[lane].AanduiderForm)
        throw Error("No station for lane " + QString::number(lane));
    // Throws std::bad_cast when the lane's form is no Station.
    return dynamic_cast<Station&>(*gse[lane].AanduiderForm);
}

// Waits at most two minutes on the test clock, not in real time. `what` completes the message, as
// in "Waited in vain for a stable weight".
void TestSite::waitUntil(const QString& what, const std::function<bool()>& condition)
{
    if (!m_clock.advanceUntil(condition, 2min))
        throw Error("Waited in vain for " + what);
}

void TestSite::standOn(int lane, Decimal kg)
{
    driveOn(lane, kg);
    const StationView& view = station(lane).view;
    // A stable view alone is not enough: after 12000 kg it may still show that weight while the
    // scale moves to 26000. Both have to be at rest and agree.
    waitUntil("a stable weight",
              [&] { return scale(lane).isStable() && view.isStable() && view.weight == scale(lane).reading(); });
}

void TestSite::keyIn(int lane, const QString& text)
{
    // Keys are pressed only once the indicator asks for input; a lane that does not ask in time
    // ends in an Error.
    waitUntil("an input on the indicator", [&] { return indicator(lane).asksInput(); });
    indicator(lane).keyIn(text);
}

void TestSite::keyInAtReader(int reader, const QString& text, sim::BadgeTerminal::Key key)
{
    waitUntil("an input on the terminal", [&] { return terminal(reader).asksInput(); });
    terminal(reader).keyIn(text, key);
}

RequestSlot TestSite::ask(int lane, IndicatorRequest code, const Value& data1, const Value& data2)
{
    // A slot in use is an error at once; it is not waited for.
    if (!gse.setrequest(lane, code, data1, data2))
        throw Error("The request slot is taken");
    return answer(lane);
}

RequestSlot TestSite::answer(int lane)
{
    // The wait comes first because the result of getrequest() is dereferenced right away, so there
    // must be an answer to fetch.
    waitUntil("an answer", [lane] { return gse[lane].Requests.answered; });
    return *gse.getrequest(lane);
}

} // namespace quendral
