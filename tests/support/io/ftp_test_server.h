#pragma once

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quendral {

/// An FTP server for the tests (pyftpdlib) on a folder of its own, with one user, that prints its port and ends when
/// its standard input closes.
inline const char* const ftpServerScript = R"PY(
import logging
import socket
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

logging.disable(logging.CRITICAL)
folder, user, password = sys.argv[1:4]
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, folder, perm="elradfmw")
handler = FTPHandler
handler.authorizer = authorizer
handler.permit_foreign_addresses = True
server = FTPServer(("127.0.0.1", 0), handler)
print(server.address[1], flush=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
sys.stdin.read()
server.close_all()
)PY";

class FtpTestServer {
public:
    FtpTestServer(const QString& user = "weegbrug", const QString& password = "geheim")
    {
        m_server.start("/usr/bin/python3", {"-c", ftpServerScript, m_folder.path(), user, password});
        if (m_server.waitForReadyRead(15000))
            m_port = m_server.readLine().trimmed().toInt();
        EXPECT_GT(m_port, 0) << m_server.readAllStandardError().toStdString();
    }

    ~FtpTestServer()
    {
        m_server.closeWriteChannel();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
        m_server.waitForFinished(2000);
    }

    int port() const { return m_port; }
    /// The server's folder, where the tests put and find its files.
    QString path(const QString& name = {}) const { return name.isEmpty() ? m_folder.path() : m_folder.filePath(name); }
    QStringList files() const { return QDir(m_folder.path()).entryList(QDir::Files, QDir::Name); }

private:
    QTemporaryDir m_folder;
    QProcess m_server;
    int m_port = 0;
};

} // namespace quendral
