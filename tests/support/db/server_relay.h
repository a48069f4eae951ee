#pragma once

#include "platform/db/database.h"

#include <QRegularExpression>

#include <atomic>
#include <thread>

namespace quendral {

/// Stands between a workstation and the test server as the network does, and fails where the network can: at the
/// moment of a commit. Until then it passes everything on.
class ServerRelay {
public:
    /// Where the server's answer goes astray.
    enum class Cut {
        None,
        AfterCommit,  ///< the server commits, and its answer never arrives
        BeforeCommit, ///< the COMMIT never arrives, so the server undoes the transaction
        AfterAnswer,  ///< the answer arrives, and the next statement finds the server gone
    };

    /// To the same database as `server`.
    explicit ServerRelay(const DatabaseLocation& server);
    ~ServerRelay();
    ServerRelay(const ServerRelay&) = delete;
    ServerRelay& operator=(const ServerRelay&) = delete;

    /// The database through the relay.
    DatabaseLocation location() const;

    /// At the COMMIT of the next transaction that writes to `table` the line is cut, and the server is unreachable from
    /// then on, as a server that went away is.
    void cutAtCommit(Cut how, const QString& table);
    /// The line is cut now, between two statements, and the server is unreachable from then on.
    void cut() { m_isCutting = true; }
    /// The line is cut now, and from then on the server's host answers nothing, as one that dropped off the network:
    /// a new connection is neither taken nor refused.
    void silence()
    {
        m_isSilent = true;
        m_isCutting = true;
    }
    /// The server can be reached again.
    void restore()
    {
        m_isDown = false;
        m_isSilent = false;
    }
    /// The line was cut.
    bool isDown() const { return m_isDown; }

private:
    void relay();

    DatabaseLocation m_server;
    int m_serverPort = 0;
    int m_listener = -1;
    int m_port = 0;
    QRegularExpression m_writes;
    std::atomic<Cut> m_cut = Cut::None;
    std::atomic<bool> m_isDown = false;
    std::atomic<bool> m_isCutting = false;
    std::atomic<bool> m_isSilent = false;
    std::atomic<bool> m_isEnding = false;
    std::thread m_thread;
};

} // namespace quendral
