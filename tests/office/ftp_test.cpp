/*
 * Runs uploads, downloads and a program upgrade against an FTP server that each test starts for
 * itself. The transfers go through awaitInBackground or the "ftpconnect" window, and the tests
 * then look at the files on both sides. Tests that need a wrong password or host change a copy of
 * the fixture's site. Failures are checked in three places: the outcome, what the user is told,
 * and the log.
 */
#include "lib/appl/appl.h"
#include "lib/maintenance/update_package.h"
#include "lib/settings/sysvar.h"
#include "office/register_office.h"
#include "office/transfers/ftp_forms.h"
#include "platform/base/background.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/secrets.h"
#include "platform/io/formats/zip_archive.h"
#include "support/io/ftp_test_server.h"
#include "support/masterdata/masterdata_test.h"

#include <QScopeGuard>

#include <gmock/gmock.h>

namespace quendral {
namespace {

using namespace std::chrono_literals;

struct FtpTest : MasterdataTest {
    FtpTest()
    {
        registerOffice();
        // The spaces around the host, user and password are there on purpose: setlogin has to
        // strip them.
        site.setlogin(" 127.0.0.1 ", " weegbrug ", " geheim ", ftp.port());
    }

    // Waits for the background run to end before returning, so the lambda can fill the local
    // result by reference.
    FtpRun run(const tmqftpjobs& jobs)
    {
        FtpRun result;
        awaitInBackground([&] { result = runFtpJobs(jobs); });
        return result;
    }

    FtpTestServer ftp;
    tmqftpjobs site;
};

TEST_F(FtpTest, AJobListTakesTenUploadsOrDownloads)
{
    for (int n = 0; n < 12; ++n)
        site.addjob(FtpJobType::Upload, "a", "b");
    // The type can also be given as text. This thirteenth job is dropped like the two uploads
    // beyond the tenth.
    site.addjob("d", "a", "b");
    EXPECT_EQ(site.jobs.size(), 10u);
    EXPECT_EQ(site.server.user, "weegbrug");
    EXPECT_EQ(site.server.password, "geheim");
}

TEST_F(FtpTest, DownloadsComeInOnlyWhenAllHaveComeWhole)
{
    dossier.writeFile(ftp.path("ruza.zip"), "package");
    dossier.writeFile(ftp.path("ruza-2.txt"), "a name with a hyphen");
    const QString folder = dossier.homePath("Download");
    makeFolder(folder);
    // An older package is already in place, to show that a failed run does not overwrite it.
    dossier.writeFile(folder + "/ruza.zip", "the one before");

    tmqftpjobs jobs = site;
    jobs.addjob(FtpJobType::Download, "ruza.zip", folder + "/ruza.zip");
    // The server has no signature yet, so the first download can succeed and the second cannot.
    jobs.addjob(FtpJobType::Download, "ruza.zip.sig", folder + "/ruza.zip.sig");
    const FtpRun failed = run(jobs);
    EXPECT_EQ(failed.outcome, FtpRun::Outcome::Failed);
    EXPECT_FALSE(failed.error.isEmpty());
    EXPECT_THAT(failed.remoteFiles, testing::Contains("ruza-2.txt")) << "names keep their hyphen";
    EXPECT_EQ(readFile(folder + "/ruza.zip"), "the one before") << "without its signature no package comes in";
    // The package that did arrive must not stay behind under a temporary name either.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"ruza.zip"});

    dossier.writeFile(ftp.path("ruza.zip.sig"), "signature");
    QStringList told;
    FtpRun done;
    // The same job list now succeeds. It calls runFtpJobs directly to pass the function that
    // receives one progress text for each file.
    awaitInBackground([&] { done = runFtpJobs(jobs, [&](const QString& text) { told << text; }); });
    EXPECT_EQ(done.outcome, FtpRun::Outcome::Done);
    EXPECT_EQ(told, (QStringList{"Downloading ruza.zip ...", "Downloading ruza.zip.sig ..."}));
    EXPECT_EQ(readFile(folder + "/ruza.zip"), "package");
    EXPECT_EQ(readFile(folder + "/ruza.zip.sig"), "signature");
}

TEST_F(FtpTest, ARefusedLogOnAndAnUnknownSiteAreToldApart)
{
    tmqftpjobs wrong = site;
    wrong.server.password = "fout";
    EXPECT_EQ(run(wrong).outcome, FtpRun::Outcome::LoginRefused);
    tmqftpjobs nowhere = site;
    // Names under .invalid are reserved and never resolve, so the host is unreachable on any
    // network.
    nowhere.server.host = "geen.host.invalid";
    EXPECT_EQ(run(nowhere).outcome, FtpRun::Outcome::Unreachable);
}

TEST_F(FtpTest, AFailedTransferIsToldInTheUsersLanguageAndTheLibrarysWordsGoToTheLog)
{
    const QString log = dossier.homePath("Log/ftp.log");
    openLog(log);
    // Closes the log however the test is left, so that later tests do not write to this file.
    const auto closeLog = qScopeGuard([] { openLog({}); });
    appl.taal = "F";
    dossier.writeFile(dossier.homePath("ticket.pdf"), "pdf");

    struct Case {
        const char* host;
        const char* password;
        const char* told;
    };
    // The general message is the same for all three hosts; the notice tells the cause. A blank
    // host counts as no server configured, so that notice names no host.
    for (const auto& [host, password, told] :
         {Case{"127.0.0.1", "fout", "127.0.0.1: Le serveur FTP refuse l'identification"},
          Case{"geen.host.invalid", "geheim", "geen.host.invalid: Le serveur FTP est injoignable"},
          Case{" ", "geheim", "Aucun serveur FTP n'est configuré"}}) {
        // Both lists are compared whole, so each case must start with them empty.
        user.forget();
        EXPECT_FALSE(ftp_upload(dossier.homePath("ticket.pdf"), host, "weegbrug", password, ftp.port())) << host;
        EXPECT_EQ(user.messages, QStringList{"Transfer pas réussit!"}) << host;
        EXPECT_EQ(user.notices, QStringList{told});
    }
    const std::string logged = readTextFile(log).toStdString();
    EXPECT_THAT(logged, testing::HasSubstr(
                            QString("FTP ftp://127.0.0.1:%1/ticket.pdf failed: ").arg(ftp.port()).toStdString()));
    EXPECT_THAT(logged, testing::HasSubstr("geen.host.invalid"));
    EXPECT_THAT(logged, testing::Not(testing::HasSubstr("fout"))) << "the password stays out of the log";

    // The job list's window names the site in the status line, and why it failed in the notice.
    tmqftpjobs nowhere = site;
    nowhere.server.host = "geen.host.invalid";
    user.forget();
    onDialog("ftpconnect", [&](const FormDriver& connection) {
        // No button is pressed: the test clock moves on a second and events are handled until the
        // window closes by itself.
        clock.advance(1s);
        processEventsUntil([&] { return !connection.isOpen(); });
    });
    runFtpConnect(nowhere);
    EXPECT_EQ(user.messages,
              QStringList{"Impossible de se connecter au serveur\ngeen.host.invalid: Le serveur FTP est injoignable"});
}

TEST_F(FtpTest, UploadsCountWhatWentAndDownloadsEmptyTheRemoteFolder)
{
    dossier.writeFile(dossier.homePath("ticket.pdf"), "pdf");
    FtpTransferResult up;
    // One file exists and the other does not: the missing file does not stop the first from being
    // sent and counted.
    awaitInBackground([&] { up = ftpUploadFiles(site.server, {dossier.homePath("ticket.pdf"), "/geen/bestand"}); });
    EXPECT_EQ(up.result_filestransfered, 1);
    EXPECT_EQ(ftp.files(), QStringList{"ticket.pdf"});

    tmqftpjobs refused = site;
    refused.server.password = "fout";
    awaitInBackground([&] { up = ftpUploadFiles(refused.server, {dossier.homePath("ticket.pdf")}); });
    EXPECT_EQ(up.result_filestransfered, 0) << "an upload that did not go does not count";
    EXPECT_FALSE(up.result_errormessage.isEmpty());

    dossier.writeFile(ftp.path("order-1.xml"), "order");
    const QString local = dossier.homePath("In");
    FtpTransferResult down;
    // The server now holds the ticket uploaded above and the order, so two files come in. They are
    // removed from the server, which is why the second download counts 0.
    awaitInBackground([&] { down = ftpDownloadFolder(site.server, {}, local); });
    EXPECT_EQ(QDir(local).entryList(QDir::Files, QDir::Name), (QStringList{"order-1.xml", "ticket.pdf"}));
    EXPECT_TRUE(ftp.files().isEmpty());
    awaitInBackground([&] { down = ftpDownloadFolder(site.server, {}, local); });
    EXPECT_EQ(down.result_filestransfered, 0);
}

TEST_F(FtpTest, TheUpgradeComesFromTheUpdateServerAndInstallsAtTheNextStart)
{
    const SigningKeys keys = newSigningKeys();
    dossier.writeFile(dossier.homePath("update.pub"), keys.publicKey);
    dossier.writeFile(dossier.homePath("Ruza/bin/quendral"), "v1");
    writeZip(ftp.path("ruza.zip"), {{"bin/quendral", "v2", true}});
    // The signature covers the bytes of the finished package, so the package has to be written
    // first. The public half of the same key pair is in update.pub.
    replaceFile(ftp.path("ruza.zip.sig"), signatureOf(readFile(ftp.path("ruza.zip")), keys.secretKey));
    makeFolder(dossier.homePath("Download"));

    sysvar.ftpdir = dossier.homePath("") + "/";
    sysvar.ftpip = "127.0.0.1";
    sysvar.ftpuser = "weegbrug";
    // A password of spaces only counts as missing: the form reports it and stays open for the
    // second attempt.
    sysvar.ftppw = "   ";
    sysvar.ftpport = ftp.port();
    const FormDriver form = open("tmqdownload");
    form.click("btDownload");
    EXPECT_THAT(user.messages, testing::Contains("Log-on informatie is ongeldig"));

    sysvar.ftppw = "geheim";
    onDialog("ftpconnect", [&](const FormDriver& connection) {
        EXPECT_EQ(connection.text("txtPassword"), "******");
        clock.advance(1s);
        processEventsUntil([&] { return !connection.isOpen(); });
    });
    form.click("btDownload");
    EXPECT_THAT(user.messages,
                testing::Contains("Bestandsoverdracht is voltooid. Vergeet niet de verbinding te verbreken."));
    EXPECT_FALSE(form.isOpen());
    // The download only leaves the package waiting and the program is still v1; the install call
    // then does what happens at the next start.
    ASSERT_TRUE(updatePackageWaits());
    installUpdatePackage();
    EXPECT_EQ(readFile(dossier.homePath("Ruza/bin/quendral")), "v2");
}

} // namespace
} // namespace quendral
