/*
 * Runs the communication centre and the station windows against a simulated site in real time. The
 * constructor switches on lanes 1 to `indicators` before it starts the centre, and the destructor
 * stops the centre before it closes the forms and empties the registry and gse.
 */
#include "support/stations/live_site.h"

#include "devices/hubs/gse.h"
#include "stations/register_stations.h"
#include "ui/form/form_registry.h"
#include "ui/style/style.h"

#include <QEventLoop>

namespace quendral {
namespace {

/// Indicators on TCP each listen on their own port of 127.0.0.1; the others share a line.
sim::SiteOptions simulated(int indicators, IndicatorProtocol protocol)
{
    const bool tcp = protocol == IndicatorProtocol::Tcp;
    return {.indicators = tcp ? 0 : indicators,
            .protocol = tcp ? IndicatorProtocol::Ascii : protocol,
            .tcpIndicators = tcp ? indicators : 0,
            .tcpScale = 1, // as the starter type of indicator counts
            .readers = 0};
}

} // namespace

LiveSite::LiveSite(int indicators, IndicatorProtocol protocol, bool legalMemory)
    : simulator(simulated(indicators, protocol))
{
    applyStyle();
    registerStations();
    for (int n = 1; n <= indicators; ++n) {
        sysvar.aanduiderN[n] = true;
        tSlave[n].prot = protocol;
        if (protocol == IndicatorProtocol::Tcp)
            tSlave[n].ip = "INDICATOR" + QString::number(n);
        tSlave[n].Regs.ad_alibi = legalMemory;
    }
    m_previousOpener = setFormOpener(&registryOpener());
    m_centre.emplace(m_panel, [] {}).start();
}

LiveSite::~LiveSite()
{
    m_centre.reset();
    closeAllForms();
    clearFormRegistry();
    setFormOpener(m_previousOpener);
    gse = {};
}

bool LiveSite::run(Milliseconds span, const std::function<bool()>& until)
{
    // The loop ends with 0 when the condition holds and with 1 when the time is up, so a call
    // without a condition returns false.
    QEventLoop loop;
    Timer end([&] { loop.exit(1); });
    Timer look([&] {
        if (until())
            loop.exit(0);
    });
    end.startOnce(span);
    // Looks every 10 ms, but only with a condition, since calling an empty std::function throws.
    if (until)
        look.start(10ms);
    return loop.exec() == 0;
}

} // namespace quendral
