/*
 * Runs a private PostgreSQL server for the tests, in a temporary folder and on a random local
 * port. The first use creates the cluster and starts the server; later uses share it, each taking
 * a database of its own. A stopped server is started again on the same port, so locations given
 * out earlier stay valid.
 */
#include "support/db/test_server.h"

#include "platform/base/files.h"
#include "platform/db/engine/connection.h"
#include "platform/db/errors.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QRandomGenerator>

#include <csignal>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace quendral {
namespace {

QString serverProgram(const QString& name)
{
    const QDir versions("/usr/lib/postgresql");
    // Sorted by name, so with 15 and 16 installed the last, 16, is taken. Without that folder the
    // bare name is left to the search path.
    const QStringList installed = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    return installed.isEmpty() ? name : versions.filePath(installed.last() + "/bin/" + name);
}

/// The server refuses to run as root.
std::pair<uid_t, gid_t> serverAccount()
{
    const passwd* nobody = geteuid() == 0 ? getpwnam("nobody") : nullptr;
    return nobody ? std::pair(nobody->pw_uid, nobody->pw_gid) : std::pair(geteuid(), getegid());
}

} // namespace

TestServer& TestServer::instance()
{
    static TestServer server;
    return server;
}

// Not in the temporary folder of the tests, which the server's account may be unable to reach.
TestServer::TestServer() : m_folder("/tmp/quendral-postgres-XXXXXX")
{
    const auto [user, group] = serverAccount();
    // The programs run as this account and must be able to write in the folder.
    if (chown(qPrintable(m_folder.path()), user, group) != 0)
        throw FileError(m_folder.path(), qt_error_string(errno));
    QProcess initdb;
    launch(initdb, "initdb",
           {"-D", "data", "-U", "test", "--auth=trust", "--encoding=UTF8", "--locale=C.UTF-8", "--no-sync",
            "--wal-segsize=1"});
    if (!initdb.waitForFinished(120'000) || initdb.exitCode() != 0)
        throw Error("initdb failed: " + initdb.errorString() + '\n' + readTextFile(m_folder.filePath("log")));

    // Below the ports that the system hands out, so that no client takes ours while the server is stopped.
    for (int attempt = 0; attempt < 10; ++attempt) {
        // The upper bound is excluded, so ports run from 15000 to 31999. Another program may hold
        // the chosen one, hence the ten attempts.
        m_port = QRandomGenerator::system()->bounded(15'000, 32'000);
        if (startOnPort())
            return;
    }
    throw Error("The test server does not start:\n" + readTextFile(m_folder.filePath("log")));
}

void TestServer::launch(QProcess& process, const QString& program, const QStringList& arguments) const
{
    process.setWorkingDirectory(m_folder.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardOutputFile(m_folder.filePath("log"), QIODevice::Append);
    // Runs in the child between fork and exec.
    process.setChildProcessModifier([account = serverAccount()] {
        // The group goes first, since after giving up root the process may no longer change it.
        if (setgid(account.second) != 0 || setuid(account.first) != 0)
            _exit(1);
        // Ends the server when the tests die without stopping it. It comes after the change of
        // account, because Linux clears this setting when credentials change.
        prctl(PR_SET_PDEATHSIG, SIGQUIT);
    });
    process.start(serverProgram(program), arguments);
}

bool TestServer::startOnPort()
{
    m_server = std::make_unique<QProcess>();
    // Listens on the loopback address only, without a Unix socket. -F leaves out the waits for the
    // disk, as the data need not survive a crash.
    launch(*m_server, "postgres",
           {"-D", "data", "-h", "127.0.0.1", "-p", QString::number(m_port), "-k", "", "-F", "--shared_buffers=64MB",
            "--max_connections=20", "--max_locks_per_transaction=512", "--full_page_writes=off"});
    // The server writes its state in this file, so that another one on the same port is not taken for ours.
    QFile state(m_folder.filePath("data/postmaster.pid"));
    for (const QDeadlineTimer deadline(60'000); !deadline.hasExpired(); state.close()) {
        // Doubles as the pause between looks at the state file, and gives up early when the server
        // has exited, as it does on a port in use.
        if (m_server->waitForFinished(10) || m_server->state() == QProcess::NotRunning)
            break;
        if (state.open(QIODevice::ReadOnly) && state.readAll().contains("\nready"))
            return true;
    }
    // Leaves m_server empty, so that a next attempt begins afresh.
    stop();
    return false;
}

void TestServer::start()
{
    if (!m_server && !startOnPort())
        throw Error("The test server does not start again:\n" + readTextFile(m_folder.filePath("log")));
}

void TestServer::stop()
{
    if (m_server && m_server->processId() > 0) {
        // SIGQUIT makes PostgreSQL stop at once, without waiting for clients or a checkpoint; it
        // recovers from its log at the next start.
        kill(static_cast<pid_t>(m_server->processId()), SIGQUIT);
        m_server->waitForFinished();
    }
    m_server.reset();
}

DatabaseLocation TestServer::locationOf(const QString& database) const
{
    return DatabaseLocation::server(
        QString("host=127.0.0.1 port=%1 user=test sslmode=disable gssencmode=disable dbname=%2")
            .arg(m_port)
            .arg(database));
}

DatabaseLocation TestServer::newDatabase()
{
    // A test may have stopped the server.
    start();
    const QString name = QString("test%1").arg(++m_databases);
    // CREATE DATABASE needs a connection to an existing database, and initdb always makes the one
    // named postgres. The counter keeps names apart: test1, test2.
    connectToPostgres(locationOf("postgres"))->execute("CREATE DATABASE " + sqlName(name) + " STRATEGY file_copy");
    return locationOf(name);
}

} // namespace quendral
