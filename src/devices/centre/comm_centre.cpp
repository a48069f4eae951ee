#include "devices/centre/comm_centre.h"

#include "devices/centre/device_names.h"
#include "devices/centre/device_windows.h"
#include "devices/centre/exit_timer.h"
#include "devices/hubs/badge.h"
#include "devices/hubs/gse.h"
#include "lib/appl/appl.h"
#include "lib/appl/services.h"
#include "lib/interaction/messages.h"
#include "lib/interaction/user_interface.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "platform/base/background.h"
#include "platform/base/log.h"
#include "platform/db/data.h"
#include "schema/badgepar.h"
#include "schema/badges.h"
#include "schema/outputs.h"
#include "schema/silo.h"
#include "schema/touchscreen.h"
#include "schema/weeg2.h"
#include "schema/weegbrug_werkpost.h"

namespace quendral {
namespace {

/// Moves the unattended weighings that were completed into `weeg`; one that is refused is offered again next time.
void importBadgeWeighings()
{
    // Mostly there is none, and asking costs a fraction of reading the first of the wide rows. The status line tells
    // of an import only while one runs: each message shown there hides the line's own items and lays it out again.
    if (Cursor waiting(Weeg2::import); !waiting.isEmpty()) {
        showStatus("Import Badge");
        for (Weeg2& weighing : waiting.all())
            appl.insert_weeg(weighing);
    }
    showStatus({});
}

/// The devices on one line as the dock names them, for another of the program's lines that finds their port taken.
QString namesOf(const std::vector<int>& devices, QString (*name)(int))
{
    QStringList names;
    for (const int device : devices)
        names << name(device);
    return names.join(", ");
}

/// An indicator reached over TCP has a connection of its own, unless its station window weighs on the main line.
bool hasOwnConnection(int n)
{
    return tSlave[n].prot == IndicatorProtocol::Tcp && !stationUsesMainLine(n);
}

bool isMailPlanned()
{
    return sysvar.mailmon || sysvar.mailtue || sysvar.mailwen || sysvar.mailthu || sysvar.mailfri || sysvar.mailsat ||
           sysvar.mailsun;
}

} // namespace

ScheduledMail scheduledMail;

void loadLinesAhead()
{
    // Each table's declaration is read where it is first used, which for these is the centre's start and its stations:
    // a worker reads them meanwhile, in the order in which they are needed.
    runInBackground(
        [] {
            for (const auto table :
                 {&Weeg2::staticTable, &Outputs::staticTable, &Badges::staticTable, &Badgepar::staticTable,
                  &Touchscreen::staticTable, &Weegbrug_werkpost::staticTable, &Silo::staticTable})
                table();
        },
        [](std::exception_ptr) {});
}

CommCentre::CommCentre(CentrePanel& panel, std::function<void()> close)
    : indicatorLine(panel.indicators, panel.log), m_panel(panel), m_close(std::move(close))
{
    indicatorLine.onPortFailed = restartCommunication;
}

void CommCentre::closing()
{
    m_watch.stop();
    if (const auto close = std::exchange(m_close, {}))
        close();
}

CommCentre::~CommCentre()
{
    m_panel.log.savelog();
    appl.horpos = 0;
    commClosing.close();
    if (gse.Commcent == this)
        gse.Commcent = nullptr;
}

void CommCentre::start(StationMode mode)
{
    appl.restartcomm = false;
    if (sysvar.autoimport)
        importBadgeWeighings();
    InitComm();

    // A port that is missing or refused is told by its line, and leaves only its own devices off-line.
    const std::vector<int> indicators = chooseIndicators();
    m_indicators = indicators;
    if (!isNetworkClient()) {
        // The ports that fail are told together.
        const ReportsTogether told;
        openIndicatorLines(indicators);
        openBadgeLine();
        openTouchLine();
        if (sysvar.resetcomm > 0)
            reset.start(std::chrono::seconds(sysvar.resetcomm));
        if (scheduledMail.sendDue)
            mailtimerschedule.start(1min);
        else if (isMailPlanned())
            guarded([] { available(scheduledMail.sendDue, "E-mail"); });
    }
    openDeviceWindows(indicators, mode);
    if (!isNetworkClient()) {
        const ReportsTogether told;
        openTcpIndicatorLines(indicators);
    }
    m_printerLine.start();
    m_exchange.start();
    m_watch.start(250ms);
    gse.Commcent = this;
}

void CommCentre::openTcpIndicatorLines(const std::vector<int>& indicators)
{
    for (const int n : indicators) {
        if (!hasOwnConnection(n))
            continue;
        // One that cannot be reached is told, and its station shows it off-line.
        const bool started = guarded([&] {
            auto line = std::make_unique<TcpIndicatorLine>(n);
            line->start();
            m_tcpLines[n] = std::move(line);
        });
        if (!started)
            gse.setoffline(n);
    }
}

void CommCentre::openIndicatorLines(const std::vector<int>& indicators)
{
    DeviceLine* mainLine = nullptr;
    QStringList onMainLine;
    for (const int n : indicators) {
        const IndicatorProtocol protocol = tSlave[n].prot;
        if (hasOwnConnection(n))
            continue;
        if (!isStreamProtocol(protocol)) {
            if (!mainLine && stationUsesMainLine(n))
                mainLine = &indicatorLine;
            if (mainLine == &indicatorLine && stationUsesMainLine(n))
                onMainLine << bridgeName(n);
        } else if (n == 1) {
            m_firstStream.emplace(n, protocol, m_panel.indicators, m_panel.log);
            // An AE 44 works on the second line only.
            mainLine =
                protocol == IndicatorProtocol::Orbisant ? static_cast<DeviceLine*>(&indicatorLine) : &*m_firstStream;
            onMainLine << bridgeName(n);
        } else {
            m_secondStream.emplace(n, protocol, m_panel.indicators, m_panel.log);
            if (!appl.sim)
                m_secondStream->open(sysvar.instellingen_com_poort_2,
                                     protocol == IndicatorProtocol::Vanst ? ms_compar : "9600,n,8,1", bridgeName(n));
        }
    }
    // Those on a port that did not open are off-line from the start, and not for the seconds of their time-outs first.
    if (mainLine && !appl.sim && ms_comportgse > 0 &&
        !mainLine->open(ms_comportgse, ms_compar, onMainLine.join(", "))) {
        for (const int n : indicators) {
            if (stationUsesMainLine(n) && !isStreamProtocol(tSlave[n].prot))
                gse.setoffline(n);
        }
    }
    if (!mainLine || mainLine == &indicatorLine)
        indicatorLine.start();
}

void CommCentre::openBadgeLine()
{
    if (!sysvar.badge)
        return;
    std::vector<int> readers;
    for (int k = 1; k <= sysvar.badgeN.count(); ++k) {
        if (sysvar.badgeN[k] && tBadge[k].prot != BadgeProtocol::Tcp)
            readers.push_back(k);
    }
    if (sysvar.badgeport > 0 &&
        !m_badgeLine.open(sysvar.badgeport, sysvar.badgeinit, namesOf(readers, badgeReaderName)))
        std::ranges::for_each(readers, [](int k) { badge.setoffline(k); });
    m_badgeLine.start();
}

void CommCentre::openTouchLine()
{
    std::vector<int> displays;
    for (int t = 1; t <= sysvar.rtutouchscreenN.count(); ++t) {
        if (sysvar.rtutouchscreenN[t])
            displays.push_back(t);
    }
    if (displays.empty())
        return;
    if (sysvar.rtucomport > 0 && !appl.sim &&
        !m_touchLine.open(sysvar.rtucomport, sysvar.rtuinit, namesOf(displays, touchDisplayName)))
        std::ranges::for_each(displays, [](int t) { gse.touch.tssetoffline(t); });
    m_touchLine.start();
}

void CommCentre::InitComm()
{
    m_touchLine.endWait();
    indicatorLine.recover();
    m_badgeLine.recover();
    m_touchLine.recover();
    for (auto* stream : {&m_firstStream, &m_secondStream}) {
        if (*stream)
            (*stream)->recover();
    }
    // Each is tried again, and counts as on-line once it answers.
    for (int device = 1; device <= lastDevice; ++device) {
        gse[device].putBackOnLine();
        badge[device].putBackOnLine();
        gse.touch[device].putBackOnLine();
    }
}

void CommCentre::watch()
{
    if (std::exchange(sysvar.setonline, false))
        InitComm();
}

TcpIndicatorLine* CommCentre::tcpLine(int n) const
{
    const auto line = m_tcpLines.find(n);
    return line == m_tcpLines.end() ? nullptr : line->second.get();
}

std::vector<std::pair<DeviceLine*, std::vector<int>>> CommCentre::serialIndicatorLines() const
{
    std::vector<std::pair<DeviceLine*, std::vector<int>>> lines;
    const auto add = [&](const DeviceLine& line, const std::function<bool(int)>& serves) {
        if (line.comPort() <= 0)
            return;
        std::vector<int> served;
        std::ranges::copy_if(m_indicators, std::back_inserter(served), serves);
        lines.emplace_back(const_cast<DeviceLine*>(&line), std::move(served));
    };
    add(indicatorLine, [](int n) {
        return stationUsesMainLine(n) && !isStreamProtocol(tSlave[n].prot) && tSlave[n].prot != IndicatorProtocol::Tcp;
    });
    if (m_firstStream)
        add(*m_firstStream, [](int n) { return n == 1; });
    if (m_secondStream)
        add(*m_secondStream, [](int n) { return n != 1; });
    return lines;
}

std::map<int, std::vector<int>> CommCentre::indicatorPorts() const
{
    std::map<int, std::vector<int>> ports;
    for (const auto& [line, served] : serialIndicatorLines())
        std::ranges::copy(served, std::back_inserter(ports[line->comPort()]));
    return ports;
}

PortLoan CommCentre::lendIndicatorPorts(const std::vector<int>& ports)
{
    PortLoan loan;
    loan.m_centre = m_self;
    for (const auto& [line, served] : serialIndicatorLines()) {
        if (std::ranges::find(ports, line->comPort()) != ports.end() && !line->isLent()) {
            line->lend();
            loan.m_lines.push_back(line);
        }
    }
    return loan;
}

PortLoan& PortLoan::operator=(PortLoan&& other) noexcept
{
    if (this != &other) {
        giveBack();
        m_centre = std::move(other.m_centre);
        m_lines = std::exchange(other.m_lines, {});
    }
    return *this;
}

void PortLoan::giveBack()
{
    const std::vector<DeviceLine*> lines = std::exchange(m_lines, {});
    const std::shared_ptr<CommCentre*> centre = m_centre.lock();
    if (!centre || lines.empty())
        return;
    for (DeviceLine* line : lines)
        line->giveBack();
    (*centre)->InitComm();
}

QString CommCentre::errorSummary() const
{
    return QString("Errors : %1 (%2 decode errors)").arg(indicatorLine.timeouterrors).arg(indicatorLine.decodeerrors);
}

QString CommCentre::statusSummary() const
{
    QStringList lines{"STATUS : "};
    if (indicatorLine.state() != IndicatorLine::State::Ready)
        lines << "WAIT GSE";
    if (indicatorLine.GSEExclusive != 0)
        lines << "GSE EXCLUSIVE";
    if (!indicatorLine.isRunning())
        lines << "GSETimer disabled";
    return lines.join(u'\n');
}

} // namespace quendral
