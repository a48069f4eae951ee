/*
 * Drives all plans from one event loop. Each Run owns a folder, a dossier, a ledger and a child
 * process for each workstation. Lines on a child's standard output become events in the ledger,
 * and the ledger decides, when a child ends, whether it is started for another life or counts as
 * done. Once every workstation of every run is done, each dossier is audited against its ledger.
 */
#include "site/simulation/run.h"

#include "platform/base/error.h"
#include "platform/db/data.h"
#include "schema/tables.h"
#include "schema/tktspool.h"
#include "schema/weeg.h"
#include "schema/weeg2.h"
#include "site/simulation/audit.h"
#include "site/simulation/master_data.h"
#include "support/db/test_server.h"
#include "support/lib/test_dossier.h"

#include <QDir>
#include <QTimer>

#include <csignal>
#include <iostream>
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

    // Counts workstations, not processes: one that was killed and started again has not ended.
    bool hasEnded() const { return m_ended == m_plan.workstations; }

    Outcome audited() const
    {
        const TestDossier dossier(m_location);
        // A copy, so that the audit's findings are added to the result and the ledger stays as the
        // events left it.
        Outcome outcome = m_ledger.outcome;
        outcome.findings << audit(m_ledger);
        if (!outcome.findings.filter(QRegularExpression(QString("^") + lostTicket)).isEmpty())
            keepTraces(outcome);
        return outcome;
    }

private:
    DatabaseLocation newDatabase() const
    {
        // A single workstation works on a file in the run's folder, which goes when the folder
        // goes; several share a database on the test server.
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
        // A child of the process, so it is deleted with it. When it fires, the process ends
        // without a kill in the ledger, and ended() reports it instead of starting it again.
        auto* watchdog = new QTimer(process);
        watchdog->callOnTimeout(process, &QProcess::kill);
        watchdog->start(longestSilence);

        QObject::connect(process, &QProcess::readyReadStandardOutput, [=, this] {
            // Starting a running timer begins its two minutes anew, so any output counts as a sign
            // of life.
            watchdog->start();
            QFile events(tracePath(QString("events-%1.txt").arg(workstation)));
            events.open(QIODevice::Append);
            // Half a line stays in the process's buffer until the rest arrives, so the ledger gets
            // whole events only.
            while (process->canReadLine()) {
                const QByteArray line = process->readLine();
                events.write(line);
                m_ledger.note(workstation, Event::fromLine(line));
            }
            restartServerWhenDue();
        });
        QObject::connect(process, &QProcess::finished, [=, this] {
            // The process is still emitting this signal, so it may not be deleted on the spot.
            process->deleteLater();
            ended(briefing, *process);
        });

        // What a killed process leaves behind goes with this run's folder.
        const EnvironmentVariable scratch("TMPDIR", m_folder.path());
        // Set in this process for the child to inherit, so it has to be in place before the start
        // below. Each life has its own log, while the events of all lives are appended to one
        // file.
        const EnvironmentVariable log(
            "QUENDRAL_SITE_LOG", tracePath(QString("workstation-%1-life-%2.log").arg(workstation).arg(briefing.life)));
        const QStringList database{QString::number(int(m_location.engine)), m_location.address};
        // Only standard output carries events; errors pass straight through to this process's own
        // error stream.
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Runs in the child before the program is loaded. The kernel then kills the workstation
        // when its parent dies, so an aborted run leaves none behind.
        process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        process->start(QCoreApplication::applicationDirPath() + "/site-workstation", database + briefing.toWords());
        if (!process->waitForStarted())
            throw Error("site-workstation: " + process->errorString());
    }

    void ended(const Briefing& briefing, const QProcess& process)
    {
        // The ledger's life has gone up only if the process announced its kill. An equal life
        // means that it finished, crashed or was stopped by the watchdog, and then it is not
        // started again.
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
        // With 100 trucks on each of 2 workstations and 3 restarts, a share is 200 / 4 = 50, so
        // the restarts fall due when 50, 100 and 150 trucks have left. The first test ends it
        // after the third.
        if (outcome.serverRestarts == m_plan.serverRestarts || outcome.trucks < share * (outcome.serverRestarts + 1))
            return;
        // The visit of truck 0 shows that a workstation is at work. If one is missing, nothing is
        // counted, and the next output of any workstation tries again.
        for (int workstation = 0; workstation < m_plan.workstations; ++workstation) {
            if (!m_ledger.visits.contains(Truck::plateOf(workstation, 0)))
                return;
        }
        ++outcome.serverRestarts;
        TestServer::instance().stop();
        TestServer::instance().start();
    }

    /// Beside the dossier: what each workstation said, on its standard output and in its log.
    QString tracePath(const QString& name) const
    {
        QDir(m_folder.path()).mkpath("traces");
        return m_folder.filePath("traces/" + name);
    }

    /// Keeps the traces of a run that lost a ticket, with the ticket queue and the weighings, where the run's own
    /// folder would take them away.
    void keepTraces(const Outcome& outcome) const
    {
        // The seed holds two numbers: 1203 stands for seed 12, run 3. Qt replaces the X's to make
        // the name unique.
        QTemporaryDir kept(QDir::temp().filePath(
            QString("quendral-site-%1-run-%2-XXXXXX").arg(m_plan.seed / 100).arg(m_plan.seed % 100)));
        // Otherwise the folder would be deleted at the end of this function.
        kept.setAutoRemove(false);
        const QDir traces(m_folder.filePath("traces"));
        for (const QString& name : traces.entryList(QDir::Files))
            QFile::copy(traces.filePath(name), kept.filePath(name));
        // The rows come from the dossier that audited() has open, so this must be called while it
        // is.
        writeRows<Tktspool>(kept.filePath("tktspool.txt"));
        writeRows<Weeg>(kept.filePath("weeg.txt"));
        writeRows<Weeg2>(kept.filePath("weeg2.txt"));
        QFile findings(kept.filePath("findings.txt"));
        findings.open(QIODevice::WriteOnly);
        findings.write(outcome.findings.join('\n').toUtf8() + '\n');
        std::cerr << "Seed " << m_plan.seed / 100 << ", run " << m_plan.seed % 100
                  << " lost a ticket: its traces are kept in " << qPrintable(kept.path()) << '\n';
    }

    /// A line a row, its fields apart by tabs, under a line of their names.
    template <typename T>
    static void writeRows(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // The row id is not among the table's fields, so it gets a column of its own in front.
        QStringList names{"rowid"};
        for (const Field& field : T::staticTable().fields())
            names << field.name;
        file.write(names.join('\t').toUtf8() + '\n');
        for (const T& row : Cursor<T>()) {
            QStringList values{QString::number(row.rowId())};
            for (const Field& field : T::staticTable().fields())
                values << row.get(field).toString();
            file.write(values.join('\t').toUtf8() + '\n');
        }
    }

    const Plan m_plan;
    const QTemporaryDir m_folder;
    Ledger m_ledger;
    // Members are initialised in the order of declaration, and newDatabase() needs both the plan
    // and the folder.
    const DatabaseLocation m_location;
    int m_ended = 0;
    // Declared last and so destroyed first: if an exception ends the run, processes still alive go
    // before the ledger and folder that their handlers use.
    QObject m_processes;
};

} // namespace

std::vector<Outcome> simulate(const std::vector<Plan>& plans)
{
    // A list builds each run in place and never moves it. A Run cannot be copied or moved, and its
    // handlers hold its address.
    std::list<Run> runs(plans.begin(), plans.end());
    std::ranges::for_each(runs, &Run::start);
    while (!std::ranges::all_of(runs, &Run::hasEnded)) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Outside a running event loop, processEvents leaves deferred deletions undone, so ended
        // processes would pile up until the run is destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::vector<Outcome> outcomes;
    // One after the other, and only now: no workstation is writing any more.
    std::ranges::transform(runs, std::back_inserter(outcomes), &Run::audited);
    return outcomes;
}

int chosenSeed()
{
    // Text that is not a number gives 0.
    return qEnvironmentVariable("QUENDRAL_SITE_SEED", "1").toInt();
}

} // namespace quendral::site
