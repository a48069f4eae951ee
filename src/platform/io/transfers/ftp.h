#pragma once

#include "platform/io/transfers/http.h"

#include <QStringList>

namespace quendral {

/// An FTP server and the log-in on it.
struct FtpServer {
    QString host;
    int port = 21;
    QString user;
    QString password; ///< never written to a log or a message
    /// Passive mode, else the server connects back (active mode).
    bool passive = false;
    Milliseconds timeout = std::chrono::seconds(15);
};

/// Why a transfer failed, where the caller tells the cases apart.
class FtpError : public TransferError {
public:
    enum class Kind { Unreachable, LoginRefused, Transfer };
    FtpError(Kind kind, const QString& message) : TransferError(message), kind(kind) {}
    Kind kind;
};

// Each of these waits, so call them from background work. They raise FtpError for a server that is not set, not there,
// silent or refuses, in a sentence of our own; the library's words go to the log.

/// The names of the files in a remote folder ("" for the one the log-in starts in), as the server writes them.
QStringList ftpList(const FtpServer& server, const QString& folder = {});
/// Fetches a remote file into `localFile`, replacing it only once it has come whole.
void ftpDownload(const FtpServer& server, const QString& remoteFile, const QString& localFile);
/// Puts a local file under a remote name.
void ftpUpload(const FtpServer& server, const QString& localFile, const QString& remoteFile);
void ftpDelete(const FtpServer& server, const QString& remoteFile);

} // namespace quendral
