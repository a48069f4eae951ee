#pragma once

#include "office/transfers/ftp_jobs.h"

namespace quendral {

/// The name of the update package on the update server and in the folder "download".
inline const QString updatePackageName = "ruza.zip";

/// The folder "download" under `sysvar.ftpdir`; empty when there is none.
QString updateDownloadFolder();

/// Runs a job list in the form "FTP - connection" and waits until it closes.
FtpRun runFtpConnect(const tmqftpjobs& jobs);

/// Uploads one file to an FTP site under its own name and tells the user how that went; false when it did not go.
bool ftp_upload(const QString& file, const QString& site, const QString& user, const QString& password, int port);

/// "Downloaden upgrade" (downloadUpdate opens it).
void registerFtpForms();

} // namespace quendral
