#pragma once

#include "platform/db/database.h"

#include <QProcess>
#include <QTemporaryDir>

namespace quendral {

/// A throw-away PostgreSQL cluster on the loopback address. It starts when it is first asked for and ends with this
/// process, however that ends.
class TestServer {
public:
    static TestServer& instance();

    /// An empty database of its own.
    DatabaseLocation newDatabase();

    /// As a power cut and a restart would, on the same port.
    void stop();
    void start();

private:
    TestServer();
    ~TestServer() { stop(); }

    void launch(QProcess& process, const QString& program, const QStringList& arguments) const;
    bool startOnPort();
    DatabaseLocation locationOf(const QString& database) const;

    QTemporaryDir m_folder;
    std::unique_ptr<QProcess> m_server;
    int m_port = 0;
    int m_databases = 0;
};

} // namespace quendral
