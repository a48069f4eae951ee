/*
 * Carries out FTP transfers without any user interface and reports them as values, turning
 * transfer errors into text for the caller to show. runFtpJobs() treats its list as a whole and
 * stops at the first failure, whereas ftpUploadFiles() and ftpDownloadFolder() go on with the next
 * file and count what succeeded.
 */
#include "office/transfers/ftp_jobs.h"

#include "lib/translation/translation.h"
#include "platform/base/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quendral {
namespace {

constexpr auto partSuffix = ".part";

// Accepts both separators: "in\sub/a.txt" gives "a.txt". A name that ends in a separator gives an
// empty string, which ftpDownloadFolder() skips.
QString lastPart(const QString& name)
{
    return QString(name).replace('\\', '/').section('/', -1);
}

} // namespace

void tmqftpjobs::setlogin(const QString& site, const QString& user, const QString& password, int port)
{
    server.host = site.trimmed();
    server.user = user.trimmed();
    server.password = password.trimmed();
    server.port = port > 0 ? port : 21;
}

void tmqftpjobs::addjob(const QString& type, const QString& source, const QString& destination)
{
    // An eleventh job is dropped without a sign to the caller. As only these two types get in,
    // runFtpJobs() can take whatever is not an upload for a download.
    if (jobs.size() >= maximum || (type != FtpJobType::Upload && type != FtpJobType::Download))
        return;
    jobs.push_back({type, source, destination});
}

FtpRun runFtpJobs(const tmqftpjobs& list, const std::function<void(const QString&)>& progress)
{
    const auto tell = [&progress](const QString& text) {
        // Calling an empty std::function would throw, and the progress argument is empty by
        // default.
        if (progress)
            progress(text);
    };
    FtpRun run;
    try {
        // The listing doubles as the log-on test: when it fails, no job has been started.
        run.remoteFiles = ftpList(list.server);
    } catch (const FtpError& error) {
        run.outcome =
            error.kind == FtpError::Kind::LoginRefused ? FtpRun::Outcome::LoginRefused : FtpRun::Outcome::Unreachable;
        run.error = error.message();
        return run;
    }
    QStringList fetched;
    try {
        for (const FtpJob& job : list.jobs) {
            if (job.type == FtpJobType::Upload) {
                tell(translated("Uploading %1 ...").arg(job.source));
                ftpUpload(list.server, job.source, job.destination);
            } else {
                tell(translated("Downloading %1 ...").arg(job.source));
                ftpDownload(list.server, job.source, job.destination + partSuffix);
                fetched << job.destination;
            }
        }
    } catch (const Error& error) {
        // Files already at the destinations are still untouched here, so removing the temporary
        // ones restores the local state. Uploads that went before the failure stay on the server.
        for (const QString& file : fetched)
            QFile::remove(file + partSuffix);
        run.outcome = FtpRun::Outcome::Failed;
        run.error = error.message();
        return run;
    }
    for (const QString& file : fetched) {
        // QFile::rename() does not overwrite, so the old file has to go first.
        QFile::remove(file);
        if (!QFile::rename(file + partSuffix, file)) {
            run.outcome = FtpRun::Outcome::Failed;
            run.error = "Het bestand kan niet worden geschreven\n" + file;
        }
    }
    return run;
}

FtpTransferResult ftpUploadFiles(const FtpServer& server, const QStringList& files)
{
    FtpTransferResult result;
    for (const QString& file : files) {
        if (!QFileInfo(file).isFile())
            continue;
        try {
            ftpUpload(server, file, QFileInfo(file).fileName());
            ++result.result_filestransfered;
        } catch (const Error& error) {
            // A later failure replaces this text, so the last one is kept.
            result.result_errormessage = error.message();
        }
    }
    return result;
}

FtpTransferResult ftpDownloadFolder(const FtpServer& server, const QString& remoteFolder, const QString& localFolder)
{
    FtpTransferResult result;
    try {
        const QStringList names = ftpList(server, remoteFolder);
        QDir().mkpath(localFolder);
        // A remote folder "in" makes "in/a.txt" of "a.txt"; a blank one leaves the name as it is.
        const QString prefix = isBlank(remoteFolder) ? QString() : remoteFolder.trimmed() + '/';
        for (const QString& name : names) {
            if (lastPart(name).isEmpty() || lastPart(name) == "." || lastPart(name) == "..")
                continue;
            const QString local = QDir(localFolder).filePath(lastPart(name));
            try {
                ftpDownload(server, prefix + name, local);
                // Reached only when the download raised nothing, so a file that failed stays on
                // the server. The count rises once both steps have succeeded.
                ftpDelete(server, prefix + name);
                ++result.result_filestransfered;
            } catch (const Error& error) {
                result.result_errormessage = error.message();
            }
        }
    } catch (const Error& error) {
        result.result_errormessage = error.message();
    }
    return result;
}

} // namespace quendral
