/*
 * Lets the user watch and start FTP transfers. A caller fills a tmqftpjobs and gives it to
 * runFtpConnect(), whose modal form runs the list through runFtpJobs() on a worker thread and
 * hands back the resulting FtpRun. The upgrade form builds such a list from the settings in
 * sysvar, for a folder that updateDownloadFolder() has found to exist. ftp_upload() goes without
 * that form: it waits in place for ftpUploadFiles() and reports with messages. Form fields are
 * touched on the main thread alone; the worker gets copies, and the address of one result.
 */
#include "office/transfers/ftp_forms.h"
#include "lib/appl/appl.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "office/form_names.h"
#include "platform/base/background.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "ui/form/form_registry.h"
#include "ui/forms.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>

namespace quendral {
namespace {

using namespace std::chrono_literals;

/// "FTP - connection" (ftpconnect): logs on to the site of a job list, shows its files and runs the jobs, one second
/// after it opens. It closes once done, or when the site cannot be reached; a refused log-on or a failed job stays
/// on screen with what went wrong.
class tmqftpexec final : public tmqform {
public:
    explicit tmqftpexec(tmqftpjobs jobs)
        : tmqform("FTP - connection", {.windowing = {.modal = true, .closable = false, .preferredSize = {520, 380}}}),
          m_jobs(std::move(jobs))
    {
        rename(forms::ftpconnect);
    }

    const FtpRun& run() const { return m_run; }

private:
    struct RemoteFile {
        QString cur_naam;
    };

    tmqftpjobs m_jobs;
    // Written by the worker through a pointer and read in finish(), which runs only after the work
    // has ended, so it needs no lock. The form must therefore outlive the run.
    FtpRun m_run;
    // This and the next two are initialised from m_jobs, so they must stay declared after it:
    // members are initialised in the order of their declaration.
    QString m_site = m_jobs.server.host;
    QString m_user = m_jobs.server.user;
    // One star for each character, so "abcd" shows as "****"; the password itself stays in m_jobs.
    QString m_password = QString(m_jobs.server.password.size(), '*');
    QString m_status;
    std::vector<RemoteFile> m_files;
    tmqbrowse* m_grid = nullptr;
    // True from the outset, so that Close is already disabled in the second before start() runs.
    // Only finish() clears it.
    bool m_running = true;
    Timer m_start{[this] { start(); }};

    Layout layout() override
    {
        return Column{
            shown("FTP - site", [this] { return Value(m_site); }).named("txtSite"),
            shown("User", [this] { return Value(m_user); }).named("txtUser"),
            shown("Pasword", [this] { return Value(m_password); }).named("txtPassword"),
            grid(m_files, {column("Bestanden", &RemoteFile::cur_naam).width(50)}).lines(8).norequery().as(m_grid),
            shown("Status", [this] { return Value(m_status); }).named("txtStatus"),
            Buttons{
                button("&Close", [this] { accept(); }).named("btClose").enabledWhen([this] { return !m_running; })}};
    }

    bool initvar() override
    {
        m_start.startOnce(1s);
        return true;
    }

    void start()
    {
        m_status = translated("Logged on to %1, retrieving files ...").arg(m_site);
        refreshform();
        // The form cannot close while the jobs run, so what they tell finds it.
        const auto progress = [this, window = outerWindow()](const QString& text) {
            // The progress function is called on the worker, where no form may be touched. The
            // queued call carries a copy of the text to the thread of the window, which was looked
            // up beforehand on the main thread.
            QMetaObject::invokeMethod(
                window,
                [this, text] {
                    m_status = text;
                    refreshform();
                },
                Qt::QueuedConnection);
        };
        // The progress texts are posted before the call that ends the work, so the last of them
        // cannot overwrite the status that finish() sets.
        runInBackground([jobs = m_jobs, result = &m_run, progress] { *result = runFtpJobs(jobs, progress); },
                        [this](std::exception_ptr) { finish(); });
    }

    // Runs on the main thread. The file list was fetched at log-on, before the first job, so files
    // uploaded by this run are not in it; after a failed log-on it is empty.
    void finish()
    {
        m_running = false;
        for (const QString& name : m_run.remoteFiles)
            m_files.push_back({name});
        m_grid->resetRows(m_files);
        // The cases that return close the form themselves. Those that break reach refreshform()
        // below, which shows the new status, and the user leaves with Close, now enabled.
        switch (m_run.outcome) {
        case FtpRun::Outcome::Unreachable:
            m_status = translated("Couldn't connect to %1").arg(m_site);
            notice(translated("Kan geen verbinding maken met de server") + "\n" + errorText(m_run.error));
            accept();
            return;
        case FtpRun::Outcome::LoginRefused: m_status = translated("Login failed to %1").arg(m_site); break;
        case FtpRun::Outcome::Failed: m_status = errorText(m_run.error); break;
        case FtpRun::Outcome::Done:
            m_status.clear();
            inform(translated("Bestandsoverdracht is voltooid. Vergeet niet de verbinding te verbreken."));
            accept();
            return;
        }
        refreshform();
    }

    static void notice(const QString& text) { inform(text, MessageKind::Warning); }
};

/// "Downloaden upgrade": fetches the update package and its signature from the update server into the folder
/// "download"; the next start installs it, once its signature holds.
class tmqDownload final : public tmqform {
public:
    tmqDownload() : tmqform("Downloaden upgrade", {.windowing = {.modal = true, .preferredSize = {560, 0}}}) {}

private:
    Layout layout() override
    {
        return Column{Pages{
            Page{"Download",
                 button("Nieuwe versie downloaden van internet", [this] { download(); })
                     .icon("download")
                     .named("btDownload"),
                 label("Opgelet : om een versie te kunnen downloaden moet u over een internetverbinding beschikken, de "
                       "instellingen moeten juist ingesteld staan en de benodigde ocx-bestanden dienen geinstalleerd "
                       "te zijn")
                     .wrap()
                     .named("lblOpgelet")},
            Page{"Instellingen", field("Plaats dossier", sysvar.ftpdir).named("txtFtpdir"),
                 field("Naam ftp-site", sysvar.ftpip).maxLength(46).named("txtFtpip"),
                 field("login naam", sysvar.ftpuser).maxLength(23).named("txtFtpuser"),
                 field("Paswoord", sysvar.ftppw).maxLength(22).password().named("txtFtppw"),
                 field("ftp poort", sysvar.ftpport).named("txtFtpport"), Buttons{button("Bewaren", [] {
                                                                                     sysvar.save();
                                                                                     showNotice(
                                                                                         translated("BEWAARD ..."), 2s);
                                                                                 }).named("btBewaren")}}}};
    }

    // Both checks come before anything is sent; when one fails, this form stays open so that the
    // settings can be corrected. The port needs no check, as setlogin() turns zero or less into
    // 21.
    void download()
    {
        const QString folder = updateDownloadFolder();
        if (folder.isEmpty()) {
            inform(translated("De locatie van het dossier is ongeldig."));
            return;
        }
        if (isBlank(sysvar.ftpip) || isBlank(sysvar.ftppw) || isBlank(sysvar.ftpuser)) {
            inform(translated("Log-on informatie is ongeldig"));
            return;
        }
        tmqftpjobs jobs;
        jobs.setlogin(sysvar.ftpip, sysvar.ftpuser, sysvar.ftppw, sysvar.ftpport);
        // setlogin() leaves the passive mode alone, so it is set here. The setting says the
        // opposite, hence the negation.
        jobs.server.passive = !sysvar.__ftp_disablepasv;
        // Package and signature belong in one list, because runFtpJobs() moves downloads into
        // place only after the whole list has succeeded. The source is the bare name on the
        // server, the destination a full path, such as "download/ruza.zip.sig" under the chosen
        // folder.
        for (const QString& file : {updatePackageName, updatePackageName + ".sig"})
            jobs.addjob(FtpJobType::Download, file, QDir(folder).filePath(file));
        // The connection form has already told the user how it went, so the result is not used and
        // this form closes after any outcome.
        runFtpConnect(jobs);
        accept();
    }
};

} // namespace

// A blank setting and a missing folder both give an empty string, which download() reports as an
// invalid location. Nothing is created here.
QString updateDownloadFolder()
{
    const QString folder = sysvar.ftpdir.trimmed();
    if (folder.isEmpty())
        return {};
    const QString download = resolvePath("download", resolvePath(folder));
    return QFileInfo(download).isDir() ? download : QString();
}

FtpRun runFtpConnect(const tmqftpjobs& jobs)
{
    // The form lives on the stack while runModal() waits, and its result is copied out before it
    // is destroyed.
    tmqftpexec form(jobs);
    runModal(form);
    return form.run();
}

bool ftp_upload(const QString& file, const QString& site, const QString& user, const QString& password, int port)
{
    FtpServer server{
        .host = site.trimmed(), .port = port > 0 ? port : 21, .user = user, .password = password.trimmed()};
    FtpTransferResult result;
    // The captures by reference hold because the call returns only after the work has ended.
    awaitInBackground([&] { result = ftpUploadFiles(server, {file}); });
    // One file is sent, so the count is 0 or 1. Zero with an error text means that the transfer
    // failed; zero without one means that ftpUploadFiles() skipped the path because it is no
    // existing file.
    if (result.result_filestransfered == 0) {
        inform(translated("Overzet mislukt"));
        const QString why = !result.result_errormessage.isEmpty() ? errorText(result.result_errormessage)
                                                                  : translated("Bestand bestaat niet : %1").arg(file);
        showNotice(why, std::chrono::hours(1));
        return false;
    }
    inform(translated("Bestand %1 is overgezet naar de ftp site").arg(file.trimmed()));
    return true;
}

void registerFtpForms()
{
    // The connection form is not registered, since it needs a job list to be constructed;
    // runFtpConnect() makes it directly.
    registerForm<tmqDownload>(forms::tmqdownload);
}

} // namespace quendral
