#include "support/stations/live_site.h"

#include "devices/hubs/gse.h"
#include "stations/register_stations.h"
#include "ui/form/form_registry.h"
#include "ui/style/style.h"

#include <QEventLoop>

namespace quendral {

LiveSite::LiveSite(int indicators, IndicatorProtocol protocol, bool legalMemory)
    : simulator({.indicators = indicators, .protocol = protocol, .readers = 0})
{
    applyStyle();
    registerStations();
    for (int n = 1; n <= indicators; ++n) {
        sysvar.aanduiderN[n] = true;
        tSlave[n].prot = protocol;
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
    QEventLoop loop;
    Timer end([&] { loop.exit(1); });
    Timer look([&] {
        if (until())
            loop.exit(0);
    });
    end.startOnce(span);
    if (until)
        look.start(10ms);
    return loop.exec() == 0;
}

} // namespace quendral
