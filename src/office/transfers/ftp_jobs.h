#pragma once

#include "platform/io/transfers/ftp.h"

#include <QString>

#include <functional>
#include <vector>

namespace quendral {

/// What an FTP job does: `type` of a job.
namespace FtpJobType {
inline constexpr auto Upload = "U";
inline constexpr auto Download = "D";
} // namespace FtpJobType

/// One transfer of a job list: an upload from a local file to a remote name, or a download the other way.
struct FtpJob {
    QString type;
    QString source;
    QString destination;
};

/// A site, its log-in and up to ten jobs, for the form `ftpconnect` (tmqftpjobs).
struct tmqftpjobs {
    FtpServer server;
    std::vector<FtpJob> jobs;

    static constexpr size_t maximum = 10;

    void setlogin(const QString& site, const QString& user, const QString& password, int port);
    /// Ignored beyond ten jobs, and for a type other than "U" or "D".
    void addjob(const QString& type, const QString& source, const QString& destination);
};

/// What a run of a job list came to.
struct FtpRun {
    enum class Outcome { Done, Unreachable, LoginRefused, Failed };
    Outcome outcome = Outcome::Done;
    QStringList remoteFiles; ///< as the server names them
    QString error;           ///< why, as the transfer said it; `errorText` shows it
};

/// Logs on, lists the remote files and runs the jobs in their order, each checked. The downloads come in under
/// temporary names and are moved into place only once all of them have come whole, so that a package never stands
/// beside the signature of another. Waits: call it from background work.
/// `progress` hears, on the worker, what is under way.
FtpRun runFtpJobs(const tmqftpjobs& jobs, const std::function<void(const QString&)>& progress = {});

/// The result of an upload or download by the transfer form (tmqftptransfer).
struct FtpTransferResult {
    int result_filestransfered = 0;
    QString result_errormessage;
};

/// Puts each file that exists under its own name, counting only those that went. Waits.
FtpTransferResult ftpUploadFiles(const FtpServer& server, const QStringList& files);

/// Fetches every file of a remote folder into a local one under the last part of its name, and deletes each remote
/// file that came whole. Waits.
FtpTransferResult ftpDownloadFolder(const FtpServer& server, const QString& remoteFolder, const QString& localFolder);

} // namespace quendral
