#pragma once

#include "platform/base/files.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quendral {

/// A mail server for the tests: prints its port, files each message that it gets as FOLDER/N.eml, with its envelope
/// in FOLDER/N.txt, and ends when its standard input closes. With --tls it offers STARTTLS and asks for it; with
/// --login it asks for that log-in, over TLS only.
inline const char* const smtpServerScript = R"PY(
import argparse
import pathlib
import socket
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


class Keeper:
    def __init__(self, folder):
        self.folder = pathlib.Path(folder)
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        (self.folder / f"{self.count}.txt").write_text("\n".join([envelope.mail_from] + envelope.rcpt_tos))
        (self.folder / f"{self.count}.eml").write_bytes(envelope.original_content)
        return "250 OK"


def checker(user, password):
    def check(server, session, envelope, mechanism, data):
        return AuthResult(success=isinstance(data, LoginPassword) and data.login == user.encode()
                          and data.password == password.encode())
    return check


arguments = argparse.ArgumentParser()
arguments.add_argument("folder")
arguments.add_argument("--tls", nargs=2)
arguments.add_argument("--login", nargs=2)
given = arguments.parse_args()

with socket.socket() as probe:
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]

options = {}
if given.tls:
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(*given.tls)
    options.update(tls_context=context, require_starttls=True)
if given.login:
    options.update(authenticator=checker(*given.login), auth_required=True, auth_require_tls=bool(given.tls))
controller = Controller(Keeper(given.folder), hostname="127.0.0.1", port=port, **options)
controller.start()
print(port, flush=True)
sys.stdin.read()
controller.stop()
)PY";

/// A mail server on this machine (aiosmtpd), which files what it gets; with `tls` it asks for STARTTLS on a
/// certificate of its own, and with a user for that log-in.
class SmtpTestServer {
public:
    explicit SmtpTestServer(bool tls = false, const QString& user = {}, const QString& password = {})
    {
        QStringList arguments{"-c", smtpServerScript, mailFolder()};
        if (tls) {
            QProcess openssl;
            openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                                      "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                                      m_folder.filePath("key.pem"), "-out", certificate()});
            openssl.waitForFinished(30000);
            arguments << "--tls" << certificate() << m_folder.filePath("key.pem");
        }
        if (!user.isEmpty())
            arguments << "--login" << user << password;
        QDir().mkpath(mailFolder());
        m_server.start("/usr/bin/python3", arguments);
        if (m_server.waitForReadyRead(15000))
            m_port = m_server.readLine().trimmed().toInt();
        EXPECT_GT(m_port, 0) << m_server.readAllStandardError().toStdString();
    }

    ~SmtpTestServer()
    {
        m_server.closeWriteChannel();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
        m_server.waitForFinished(2000);
    }

    int port() const { return m_port; }
    QString certificate() const { return m_folder.filePath("cert.pem"); }

    /// The messages that it got, as they arrived.
    QStringList messages() const
    {
        QStringList all;
        for (int n = 1; QFile::exists(QDir(mailFolder()).filePath(QString("%1.eml").arg(n))); ++n)
            all << QString::fromUtf8(readFile(QDir(mailFolder()).filePath(QString("%1.eml").arg(n))));
        return all;
    }

    /// The envelope of a message: its sender, then its recipients.
    QStringList envelope(int n) const
    {
        return QString::fromUtf8(readFile(QDir(mailFolder()).filePath(QString("%1.txt").arg(n)))).split('\n');
    }

private:
    QString mailFolder() const { return m_folder.filePath("mail"); }

    QTemporaryDir m_folder;
    QProcess m_server;
    int m_port = 0;
};

} // namespace quendral
