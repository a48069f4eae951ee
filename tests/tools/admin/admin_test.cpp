#include "app/login/credentials.h"
#include "lib/appl/appl.h"
#include "lib/maintenance/update_package.h"
#include "lib/money/currency.h"
#include "lib/money/vat.h"
#include "lib/settings/sysvar.h"
#include "platform/base/files.h"
#include "platform/base/os/held_file.h"
#include "schema/ldpx.h"
#include "schema/usergrp.h"
#include "schema/users.h"
#include "support/db/test_server.h"
#include "support/lib/dossier_test.h"

#include <QCoreApplication>
#include <QTest>

namespace quendral {
namespace {

using testing::HasSubstr;

/// Runs the real program on the test's program folder.
class AdminTest : public DossierTest {
protected:
    /// Empty when it succeeds, else its one line of complaint.
    std::string admin(const QStringList& arguments, const QByteArray& input = {})
    {
        QProcess process;
        process.start(QCoreApplication::applicationDirPath() + "/quendral-admin", arguments);
        process.write(input);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(120'000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        const QByteArray complaint = process.readAllStandardError();
        EXPECT_EQ(complaint.count('\n'), process.exitCode() == 0 ? 0 : 1) << complaint.toStdString();
        return complaint.toStdString();
    }

    void createSite() { ASSERT_EQ(admin({"create", "site"}, "geheim\n"), ""); }

    QStringList programFolderHolds() const
    {
        return QDir(dossier.homePath()).entryList({"*.DOS", ".new*"}, QDir::Dirs | QDir::Hidden);
    }

    QByteArray filesOfSite() const
    {
        QByteArray all;
        for (const QFileInfo& file : QDir(dossier.homePath("SITE.DOS/DATA")).entryInfoList(QDir::Files))
            all += readFile(file.filePath());
        return all;
    }
};

TEST_F(AdminTest, ANewDossierHoldsWhatASiteNeedsAndIsNeverOverwritten)
{
    createSite();
    EXPECT_THAT(admin({"create", "Site.dos", "--demo"}), HasSubstr("exists already"));

    const auto site = setdossier("SITE");
    const Users first = Cursor<Users>().all().at(0);
    EXPECT_EQ(first.us_naam, "BEHEER");
    EXPECT_TRUE(matchesVerifier(first.us_paswoord, "GEHEIM"));
    EXPECT_FALSE(matchesVerifier(first.us_paswoord, ""));
    EXPECT_TRUE(find(Usergrp::code, first.us_grp).value().ug_adv);
    EXPECT_EQ(find(Ldpx::code, "000020").value().ld_btw, "BE");
    EXPECT_EQ(sysvar.weeg_versie, "Qerna");
    EXPECT_EQ(vatRate(ms_btw), 21);
    EXPECT_EQ(PrMunt({}, ms_munt, 100), 100);
    EXPECT_TRUE(appl.taaldb);
}

TEST_F(AdminTest, TheDemoAsksNothingAndNamesTheCustomersInterests)
{
    ASSERT_EQ(admin({"create", "DEMO", "--demo"}), "");
    const auto demo = setdossier("DEMO");
    EXPECT_EQ(find(Users::user, "DEMO").value().us_paswoord, "");
    sysvar.load();
    EXPECT_TRUE(sysvar.interesses);
    EXPECT_EQ(appl.tIntresses[1], "Nieuwsbrief");
    EXPECT_EQ(appl.tIntresses[5], "Containerdienst");
}

TEST_F(AdminTest, AFailureIsOneLineAndLeavesNothingBehind)
{
    const std::pair<QStringList, const char*> cases[] = {
        {{}, "no command"},
        {{"erase", "TEST"}, "no command erase"},
        {{"create"}, "wrong number"},
        {{"create", "A", "--key", "k"}, "no option --key"},
        {{"create", "A"}, "needs a password"},
        {{"create", "../A", "--demo"}, "../A"},
        {{"create", "A", "--demo", "--postgres", "host=127.0.0.1 port=1"}, "127.0.0.1"},
        {{"create", "A", "--yard", "--tanks"}, "not both"},
        {{"set", "A", "resetcomm", "5"}, "A.DOS: there is no database in it"},
        {{"set", "TEST", "nonsense", "5"}, "no setting"},
        {{"set", "TEST", "resetcomm", "2.5"}, "whole number"},
        {{"set", "TEST", "resetcomm", "-5"}, "resetcomm takes no number below 0"},
        {{"set", "TEST", "resetcomm", "--", "-5"}, "resetcomm takes no number below 0"},
        {{"set", "TEST", "resetcomm", "5", "--user", "AB"}, "resetcomm is not kept per user"},
        {{"set", "TEST", "resetcomm", "5", "--workstation", "PC"}, "resetcomm is not kept per workstation"},
        {{"set", "TEST", "__email_outlook", ".T.", "--workstation", "WERKSTATION-WEEGBRUG"}, "1 to 15 characters"},
        {{"set", "TEST", "set_confirm", "perhaps"}, ".T. or .F."},
        {{"set", "TEST", "passcode_service", "SECRET"}, "standard input"},
        {{"move", "A", "--postgres", "host=127.0.0.1"}, "no dossier"},
        {{"move", "TEST", "--postgres", "host=127.0.0.1"}, "in use"},
        {{"server", "TEST", "--postgres", "host=127.0.0.1"}, "own folder"},
    };
    for (const auto& [arguments, complaint] : cases)
        EXPECT_THAT(admin(arguments), HasSubstr(complaint));
    EXPECT_EQ(programFolderHolds(), QStringList{"TEST.DOS"});
    EXPECT_EQ(admin({"--help"}), "");
}

TEST_F(AdminTest, WhatAKilledCreateLeftIsClearedByTheNextAndARunningOnesIsNot)
{
    const QString home = dossier.homePath();
    QProcess killed;
    killed.start(QCoreApplication::applicationDirPath() + "/quendral-admin", {"create", "DEMO", "--demo"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QDir(home).entryList({".new-*"}, QDir::Dirs | QDir::Hidden).isEmpty(); },
                                60'000));
    killed.kill();
    killed.waitForFinished();
    ASSERT_EQ(QDir(home).entryList({".new-*"}, QDir::Dirs | QDir::Hidden).size(), 1);

    // One that another create holds, as it is being built.
    const QString running = home + "/.new-ABC123";
    const auto owner = HeldFile::tryHold(running + ".owner", HeldFile::Mode::Exclusive);
    ASSERT_TRUE(owner && QDir().mkdir(running));
    createSite();
    EXPECT_EQ(programFolderHolds(), (QStringList{".new-ABC123", "SITE.DOS", "TEST.DOS"}));
    EXPECT_TRUE(QFileInfo::exists(running + ".owner"));
}

TEST_F(AdminTest, SetStoresEachKindOfSetting)
{
    createSite();
    EXPECT_EQ(admin({"set", "SITE", "resetcomm", "45"}), "");
    EXPECT_EQ(admin({"set", "SITE", "MS_FNAAM", "de kanaalkom"}), "");
    EXPECT_EQ(admin({"set", "SITE", "__email_outlook", ".T.", "--workstation", "TESTPC"}), "");
    EXPECT_EQ(admin({"set", "SITE", "__screen_backcolor", "255", "--workstation", "other"}), "");
    EXPECT_EQ(admin({"set", "SITE", "passcode_service"}, "qwerty\n"), "");
    EXPECT_FALSE(filesOfSite().toUpper().contains("QWERTY"));

    const auto site = setdossier("SITE");
    EXPECT_EQ(sysvar.resetcomm, 45);
    EXPECT_EQ(ms_fnaam, "DE KANAALKOM");
    EXPECT_TRUE(sysvar.__email_outlook);
    EXPECT_EQ(sysvar.__screen_backcolor, 0);
    EXPECT_TRUE(logInByPassCode("Qwerty"));
}

TEST_F(AdminTest, MoveSwitchesOverOnlyToACompleteCopy)
{
    const EnvironmentVariable password("PGPASSWORD", "the-servers-password");
    const QString taken = TestServer::instance().newDatabase().address,
                  free = TestServer::instance().newDatabase().address;
    ASSERT_EQ(admin({"create", "OTHER", "--postgres", taken, "--user", "an"}, "x\n"), "");
    EXPECT_THAT(admin({"create", "THIRD", "--demo", "--postgres", taken}), HasSubstr("holds a dossier"));
    ASSERT_EQ(admin({"create", "SITE", "--demo"}), "");

    EXPECT_NE(admin({"move", "SITE", "--postgres", taken}), "");
    EXPECT_TRUE(hasEmbeddedData("SITE"));
    ASSERT_EQ(admin({"move", "SITE", "--postgres", free}), "");
    EXPECT_EQ(dossierLocation("SITE").address, free);
    EXPECT_FALSE(QFile::exists(dossier.homePath("SITE.DOS/DATA/velton.db")));
    EXPECT_EQ(dossierLocation("SITE").password, "the-servers-password");
    EXPECT_FALSE(filesOfSite().contains("the-servers-password"));
    const auto firstUser = [] {
        const auto site = setdossier("SITE");
        return Cursor<Users>().all().at(0).us_naam;
    };
    EXPECT_EQ(firstUser(), "DEMO");

    EXPECT_EQ(admin({"server", "SITE", "--postgres", taken}), "");
    EXPECT_EQ(firstUser(), "AN");
}

TEST_F(AdminTest, ItsPackagesAreWhatTheProgramInstalls)
{
    const QString key = dossier.homePath("update"),
                  program = dossier.writeFile(dossier.homePath("new/bin/quendral"), "v2");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    ASSERT_EQ(admin({"keys", key}), "");
    EXPECT_NE(admin({"keys", key}), "");
    EXPECT_FALSE(QFile::permissions(key) & (QFile::ReadGroup | QFile::ReadOther));
    ASSERT_EQ(admin({"package", dossier.homePath("new"), "--key", key, "--output", dossier.homePath("Download")}), "");

    installUpdatePackage();
    EXPECT_EQ(readFile(dossier.homePath("Ruza/bin/quendral")), "v2");
}

} // namespace
} // namespace quendral
