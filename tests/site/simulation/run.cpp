#include "site/simulation/run.h"

#include "platform/base/error.h"
#include "schema/tables.h"
#include "site/simulation/audit.h"
#include "site/simulation/master_data.h"
#include "support/db/test_server.h"
#include "support/lib/test_dossier.h"

#include <QTimer>

#include <csignal>
#include <list>
#include <sys/prctl.h>

namespace quendral::site {
namespace {

/// Of real time: a workstation that says nothing for so long is stuck.
constexpr Milliseconds longestSilence = 2min;

/// One plan: starts its workstations, starts them again when they are killed, and listens to them.
class Run {
public:
    explicit Run(const Plan& plan) : m_plan(plan), m_ledger(plan), m_location(newDatabase())
    {
        const TestDossier dossier(m_location);
        addMasterData(plan.workstations);
    }

    void start()
    {
        for (int workstation = 0; workstation < m_plan.workstations; ++workstation)
            startWorkstation(workstation);
    }

    bool hasEnded() const { return m_ended == m_plan.workstations; }

    Outcome audited() const
    {
        const TestDossier dossier(m_location);
        Outcome outcome = m_ledger.outcome;
        outcome.findings << audit(m_ledger);
        return outcome;
    }

private:
    DatabaseLocation newDatabase() const
    {
        if (m_plan.workstations == 1)
            return makeTestDatabase(schemaTables(), m_folder.filePath("site.db"));
        const DatabaseLocation location = TestServer::instance().newDatabase();
        Database(location, schemaTables()).migrate();
        return location;
    }

    void startWorkstation(int workstation)
    {
        const Briefing briefing = m_ledger.briefing(workstation);
        auto* process = new QProcess(&m_processes);
        auto* watchdog = new QTimer(process);
        watchdog->callOnTimeout(process, &QProcess::kill);
        watchdog->start(longestSilence);

        QObject::connect(process, &QProcess::readyReadStandardOutput, [=, this] {
            watchdog->start();
            while (process->canReadLine())
                m_ledger.note(workstation, Event::fromLine(process->readLine()));
            restartServerWhenDue();
        });
        QObject::connect(process, &QProcess::finished, [=, this] {
            process->deleteLater();
            ended(briefing, *process);
        });

        // What a killed process leaves behind goes with this run's folder.
        const EnvironmentVariable scratch("TMPDIR", m_folder.path());
        const QStringList database{QString::number(int(m_location.engine)), m_location.address};
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        process->start(QCoreApplication::applicationDirPath() + "/site-workstation", database + briefing.toWords());
        if (!process->waitForStarted())
            throw Error("site-workstation: " + process->errorString());
    }

    void ended(const Briefing& briefing, const QProcess& process)
    {
        if (m_ledger.briefing(briefing.workstation).life > briefing.life)
            return startWorkstation(briefing.workstation);
        ++m_ended;
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            m_ledger.outcome.findings << QString("Workstation %1 crashed or got stuck (%2)")
                                             .arg(briefing.workstation)
                                             .arg(process.exitCode());
    }

    /// At even shares of the trucks, once every workstation is at work. They are in the middle of whatever they do.
    void restartServerWhenDue()
    {
        Outcome& outcome = m_ledger.outcome;
        const int share = m_plan.trucks * m_plan.workstations / (m_plan.serverRestarts + 1);
        if (outcome.serverRestarts == m_plan.serverRestarts || outcome.trucks < share * (outcome.serverRestarts + 1))
            return;
        for (int workstation = 0; workstation < m_plan.workstations; ++workstation) {
            if (!m_ledger.visits.contains(Truck::plateOf(workstation, 0)))
                return;
        }
        ++outcome.serverRestarts;
        TestServer::instance().stop();
        TestServer::instance().start();
    }

    const Plan m_plan;
    const QTemporaryDir m_folder;
    Ledger m_ledger;
    const DatabaseLocation m_location;
    int m_ended = 0;
    QObject m_processes;
};

} // namespace

std::vector<Outcome> simulate(const std::vector<Plan>& plans)
{
    std::list<Run> runs(plans.begin(), plans.end());
    std::ranges::for_each(runs, &Run::start);
    while (!std::ranges::all_of(runs, &Run::hasEnded)) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::vector<Outcome> outcomes;
    std::ranges::transform(runs, std::back_inserter(outcomes), &Run::audited);
    return outcomes;
}

int chosenSeed()
{
    return qEnvironmentVariable("QUENDRAL_SITE_SEED", "1").toInt();
}

} // namespace quendral::site
