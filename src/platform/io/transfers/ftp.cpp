/*
 * Lists, downloads and uploads files and sends delete commands over FTP through libcurl, blocking
 * the caller until the request ends. Each function builds an address, has a Request set up the
 * session, adds the options of its own operation and only then calls perform(), which turns a
 * failure into an FtpError. The callbacks move the bytes between libcurl and a buffer or file
 * local to the calling function, which therefore has to outlive perform().
 */
#include "platform/io/transfers/ftp.h"

#include "platform/base/log.h"
#include "platform/io/transfers/curl_calls.h"
#include "platform/io/transfers/transfer_failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <memory>

namespace quendral {
namespace {

/// A remote path as it goes into the address: each part escaped, so that a name cannot change what is asked.
QByteArray remotePath(const QString& path)
{
    QByteArray escaped;
    // Empty parts vanish, so `\data//new file.txt` becomes `/data/new%20file.txt`, and an empty
    // path adds nothing to the address.
    for (const QString& part : QString(path).replace('\\', '/').split('/', Qt::SkipEmptyParts))
        escaped += '/' + QUrl::toPercentEncoding(part);
    return escaped;
}

QByteArray address(const FtpServer& server, const QString& path, bool folder = false)
{
    QByteArray url =
        "ftp://" + QUrl::toAce(server.host.trimmed()) + ':' + QByteArray::number(server.port) + remotePath(path);
    // libcurl takes an FTP address that ends in a slash as a folder; without it the last part
    // would be requested as a file.
    if (folder && !url.endsWith('/'))
        url += '/';
    return url;
}

// libcurl passes 1 as the size of an item, so the count alone is the number of bytes.
size_t collect(char* bytes, size_t, size_t count, void* target)
{
    static_cast<QByteArray*>(target)->append(bytes, qsizetype(count));
    return count;
}

size_t store(char* bytes, size_t, size_t count, void* target)
{
    // A failed write returns -1, which as size_t cannot equal the count; libcurl takes that
    // difference as an error and ends the transfer.
    return size_t(static_cast<QSaveFile*>(target)->write(bytes, qint64(count)));
}

size_t send(char* bytes, size_t size, size_t count, void* source)
{
    const qint64 read = static_cast<QFile*>(source)->read(bytes, qint64(size * count));
    // Zero tells libcurl that the file is at its end, so a read error needs the separate abort
    // value.
    return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
}

/// A session for one request, with its log-in and mode.
class Request {
public:
    Request(const FtpServer& server, const QByteArray& url) : m_server(server), m_url(url)
    {
        if (server.host.trimmed().isEmpty())
            throw FtpError(FtpError::Kind::Unreachable, ftpServer.notSet);
        m_handle.reset(curl_easy_init());
        CURL* curl = m_handle.get();
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
        m_user = server.user.trimmed().toUtf8();
        m_password = server.password.toUtf8();
        curl_easy_setopt(curl, CURLOPT_USERNAME, m_user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, m_password.constData());
        // In active mode the server connects back to this machine; "-" lets libcurl choose the
        // local address to announce.
        if (!server.passive)
            curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
        // Keeps libcurl from using signals for its timeouts, which would disturb a program with
        // several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // Both limits cover waiting for a connection, the second one the server's connection back
        // in active mode; neither bounds the time that the data takes.
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(server.timeout.count()));
        curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, long(server.timeout.count()));
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, m_reason);
    }

    CURL* curl() const { return m_handle.get(); }

    // Returns only on success. The buffer in m_reason holds libcurl's specific text, but may stay
    // empty, in which case the general text for the code is logged.
    void perform()
    {
        const CURLcode outcome = curl_easy_perform(m_handle.get());
        if (outcome == CURLE_OK)
            return;
        logError(QString("FTP %1 failed: %2")
                     .arg(QString::fromUtf8(m_url), *m_reason ? m_reason : curl_easy_strerror(outcome)));
        const TransferFailure failure = failureOf(outcome);
        const QString why = ftpServer.about(m_server.host.trimmed(), failure);
        // Callers can tell a refused log-in and a refused request apart; each other failure counts
        // as unreachable.
        switch (failure) {
        case TransferFailure::LoginRefused: throw FtpError(FtpError::Kind::LoginRefused, why);
        case TransferFailure::Refused: throw FtpError(FtpError::Kind::Transfer, why);
        default: throw FtpError(FtpError::Kind::Unreachable, why);
        }
    }

private:
    // A reference, so the server's settings must outlive the request.
    const FtpServer& m_server;
    const QByteArray m_url;
    std::unique_ptr<CURL, Release> m_handle;
    QByteArray m_user;
    QByteArray m_password;
    char m_reason[CURL_ERROR_SIZE]{};
};

} // namespace

QStringList ftpList(const FtpServer& server, const QString& folder)
{
    Request request(server, address(server, folder, true));
    QByteArray listing;
    // Asks for bare names, without the sizes and dates whose layout differs between servers.
    curl_easy_setopt(request.curl(), CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(request.curl(), CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(request.curl(), CURLOPT_WRITEDATA, &listing);
    request.perform();
    QStringList names;
    // `a.txt\r\nb.txt\r\n` splits into three pieces; the carriage returns go and the empty last
    // piece is skipped, leaving two names.
    for (const QByteArray& line : listing.split('\n'))
        if (const QString name = QString::fromUtf8(line).remove('\r'); !name.isEmpty())
            names << name;
    return names;
}

void ftpDownload(const FtpServer& server, const QString& remoteFile, const QString& localFile)
{
    // The bytes go to a temporary file that replaces localFile only at commit(). When perform()
    // throws, an existing local file stays as it was.
    QSaveFile file(localFile);
    if (!file.open(QIODevice::WriteOnly))
        throw FtpError(FtpError::Kind::Transfer, "Het bestand kan niet worden geschreven\n" + localFile);
    Request request(server, address(server, remoteFile));
    curl_easy_setopt(request.curl(), CURLOPT_WRITEFUNCTION, store);
    curl_easy_setopt(request.curl(), CURLOPT_WRITEDATA, &file);
    request.perform();
    if (!file.commit())
        throw FtpError(FtpError::Kind::Transfer, "Het bestand kan niet worden geschreven\n" + localFile);
}

void ftpUpload(const FtpServer& server, const QString& localFile, const QString& remoteFile)
{
    QFile file(localFile);
    // Opened before the request is made, so an unreadable file is reported without contacting the
    // server.
    if (!file.open(QIODevice::ReadOnly))
        throw FtpError(FtpError::Kind::Transfer, "Het bestand kan niet worden gelezen\n" + localFile);
    Request request(server, address(server, remoteFile));
    curl_easy_setopt(request.curl(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(request.curl(), CURLOPT_READFUNCTION, send);
    curl_easy_setopt(request.curl(), CURLOPT_READDATA, &file);
    curl_easy_setopt(request.curl(), CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    request.perform();
}

void ftpDelete(const FtpServer& server, const QString& remoteFile)
{
    // A line break would end the FTP command early and have the rest of the name read as another
    // command.
    if (remoteFile.contains('\r') || remoteFile.contains('\n'))
        throw FtpError(FtpError::Kind::Transfer, "Dit is geen bestandsnaam\n" + remoteFile);
    const QString path = QString(remoteFile).replace('\\', '/');
    const qsizetype slash = path.lastIndexOf('/');
    Request request(server, address(server, slash < 0 ? QString() : path.left(slash), true));
    const QByteArray command = "DELE " + (slash < 0 ? path : path.mid(slash + 1)).toUtf8();
    curl_slist* commands = curl_slist_append(nullptr, command.constData());
    // libcurl does not copy the list, so it has to stay alive until perform() has returned.
    const std::unique_ptr<curl_slist, Release> list(commands);
    curl_easy_setopt(request.curl(), CURLOPT_QUOTE, commands);
    // The address names a folder, whose listing would otherwise be transferred as well.
    curl_easy_setopt(request.curl(), CURLOPT_NOBODY, 1L);
    request.perform();
}

} // namespace quendral
