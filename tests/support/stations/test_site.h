#pragma once

#include "devices/centre/comm_centre.h"
#include "sim/devices/badge_terminal.h"
#include "sim/devices/modbus_indicator.h"
#include "sim/devices/tag_reader.h"
#include "sim/devices/tcp_translator.h"
#include "sim/devices/touch_panel.h"
#include "stations/indicator/polled_station.h"
#include "stations/readers/reader_device.h"
#include "stations/touch/touch_station.h"
#include "stations/yard/site_yard.h"
#include "support/base/test_clock.h"
#include "support/devices/memory_tcp.h"
#include "support/devices/test_devices.h"

#include <set>

namespace quendral {

/// A whole site on the test clock: the communication centre, a station for each lane, and simulated indicators, badge
/// terminals and tag readers at the far end of the ports; those on TCP through connections in memory. Make it after the
/// dossier.
///
///     site.addLane(1).Regs.ad_alibi = true;
///     site.start();
///     site.driveOn(1, 24000);
///     EXPECT_EQ(site.ask(1, IndicatorRequest::RGW).answer, 24000);
class TestSite {
public:
    explicit TestSite(TestClock& clock);
    ~TestSite();

    /// Switches indicator `n` on, wired as the starter record. Change what it returns before start().
    /// A lane on TCP reaches its indicator through a connection in memory, at the address of its settings.
    static IndicatorSetup& addLane(int n, IndicatorProtocol protocol = IndicatorProtocol::Ascii);
    /// Switches touch display `t` on, on COM4, at indicator 1, wired as the simulated panel.
    static TouchDisplaySetup& addTouchDisplay(int t);
    /// Switches badge reader `n` on, on COM2; its badges start a cycle on `lane`.
    static BadgeReaderSetup& addReader(int n, int lane = 1);

    /// Leaves the port out of ports.ini: its devices hang on a cable that the program cannot open. Before start().
    void unlist(int port) { m_unlisted.insert(port); }

    /// Connects a simulated device for each one that the settings have switched on, starts the centre and lets the
    /// first polls pass. Where forms are scripted, the stations and readers run without their windows.
    void start();
    /// Closes the centre and lets the stations end.
    void stop();

    // What a driver does

    /// Returns at once: the weight is still settling.
    void driveOn(int lane, Decimal kg) { scale(lane).driveOn(kg); }
    /// Drives on, and waits until the station shows that weight as stable.
    void standOn(int lane, Decimal kg);
    /// Waits until the station sees the bridge empty.
    void driveOff(int lane) { standOn(lane, 0); }
    void presentBadge(int reader, const QString& number) { terminal(reader).presentBadge(number); }
    /// Waits until the indicator asks for an input, and types it.
    void keyIn(int lane, const QString& text);
    /// The same on a badge terminal.
    void keyInAtReader(int reader, const QString& text, sim::BadgeTerminal::Key key = sim::BadgeTerminal::Key::Ok);

    /// Posts a request and waits for its answer.
    RequestSlot ask(int lane, IndicatorRequest code, const Value& data1 = {}, const Value& data2 = {});
    /// Waits for the answer to a request that was posted.
    RequestSlot answer(int lane);
    /// Lets time pass until the condition holds, and raises after two minutes.
    void waitUntil(const QString& what, const std::function<bool()>& condition);

    sim::Scale& scale(int lane) { return m_indicators.at(lane)->scale; }
    sim::Faults& faults(int lane) { return m_indicators.at(lane)->faults; }
    sim::ModbusIndicator& indicator(int lane) { return dynamic_cast<sim::ModbusIndicator&>(*m_indicators.at(lane)); }
    sim::BadgeTerminal& terminal(int reader) { return *m_terminals.at(reader); }
    sim::TouchPanel& touchPanel(int t) { return *m_touchPanels.at(t); }
    /// The station of touch display `t`, where forms are scripted.
    TouchStation& touchStation(int t) { return *m_windowlessTouch.at(t); }
    /// A tag reader that is on, at the address of its settings.
    sim::TagReaderDevice& tagReader(int n) { return *m_tagReaders.at(n); }
    /// The yard's terminals and cycles, where the program is that of a yard.
    SiteYard& yard() { return *m_yard; }
    /// The connections of the lanes on TCP (the one made last, for a site with one), and what an indicator does wrong
    /// with its own.
    MemoryTcpPorts& connection() { return *m_tcpPorts; }
    sim::ConnectionFaults& connectionFaults(int lane) { return m_tcpEnds.at(lane)->translator.faults; }
    /// What the station of a lane on TCP has written to its indicator, a frame an entry.
    QByteArrayList& framesTo(int lane) { return m_tcpEnds.at(lane)->heard; }
    static Station& station(int lane);
    static PolledStation& polled(int lane) { return dynamic_cast<PolledStation&>(station(lane)); }

    TestDevices devices;

private:
    void connectDevices();
    sim::Bus& bus(int port);
    sim::Bus& tcpBus(int n);

    TestClock& m_clock;
    struct TcpEnd {
        explicit TcpEnd(int slave) : translator(slave) {}
        sim::TcpTranslator translator;
        sim::Bus bus{translator.port()};
        QByteArrayList heard;
    };

    std::map<int, sim::Bus> m_buses;
    std::set<int> m_unlisted;
    std::optional<MemoryTcpPorts> m_tcpPorts;
    std::map<int, std::unique_ptr<TcpEnd>> m_tcpEnds;
    std::map<int, std::unique_ptr<sim::TagReaderDevice>> m_tagReaders;
    std::map<int, sim::Indicator*> m_indicators;
    std::map<int, sim::BadgeTerminal*> m_terminals;
    CentrePanel m_panel;
    std::optional<CommCentre> m_centre;
    std::map<int, std::unique_ptr<Station>> m_windowless;
    std::map<int, std::unique_ptr<ReaderDevice>> m_windowlessReaders;
    std::unique_ptr<SiteYard> m_yard;
    std::map<int, sim::TouchPanel*> m_touchPanels;
    std::map<int, std::unique_ptr<TouchStation>> m_windowlessTouch;
};

} // namespace quendral
