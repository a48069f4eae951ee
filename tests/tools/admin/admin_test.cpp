/*
 * Runs the quendral-admin program as a process of its own on the test's program folder and checks
 * what it leaves there: folders, file modes, settings, databases and update packages.
 * AdminTest::admin returns the complaint of a run, so an empty string means success; most tests
 * then open the dossier with setdossier in their own process and read the result through the
 * program's own code. The last part grows a demo to thousands of weighings, adds up what they
 * should have billed and what the invoices do bill under the same key, and compares the two.
 */
#include "accounting/rules/accounting_export.h"
#include "app/login/credentials.h"
#include "archive/drop/archive_drop.h"
#include "claims/platform/informex.h"
#include "editions/soil/rules/archive.h"
#include "lib/appl/appl.h"
#include "lib/exchange/exports.h"
#include "lib/maintenance/update_package.h"
#include "lib/money/currency.h"
#include "lib/money/vat.h"
#include "lib/numbering/counters.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "office/letters/letter_form.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/os/held_file.h"
#include "platform/base/os/system.h"
#include "platform/db/data.h"
#include "platform/db/upkeep/upkeep.h"
#include "schema/codes/parties.h"
#include "schema/codes/weighing.h"
#include "schema/f_dfpx.h"
#include "schema/f_hfpx.h"
#include "schema/herkomst.h"
#include "schema/klpx.h"
#include "schema/ldpx.h"
#include "schema/lvpx.h"
#include "schema/nrpx.h"
#include "schema/tarra.h"
#include "schema/usergrp.h"
#include "schema/users.h"
#include "schema/weeg.h"
#include "schema/weeg2.h"
#include "support/base/file_modes.h"
#include "support/db/test_server.h"
#include "support/lib/dossier_test.h"
#include "weighing/rules/products/prices.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace quendral {
namespace {

using testing::HasSubstr;

/// Runs the real program on the test's program folder.
class AdminTest : public DossierTest {
protected:
    /// Empty when it succeeds, else its one line of complaint.
    std::string admin(const QStringList& arguments, const QByteArray& input = {})
    {
        // The process inherits the environment and the umask of the test, which is how PGPASSWORD
        // and the umask that a test sets reach the program.
        QProcess process;
        process.start(QCoreApplication::applicationDirPath() + "/quendral-admin", arguments);
        process.write(input);
        // Ends the program's standard input, so that a command that reads a password from it finds
        // the end when a test gives none, instead of waiting for more.
        process.closeWriteChannel();
        // Two minutes in place of Qt's default of 30 seconds, since growing a demo takes its time.
        EXPECT_TRUE(process.waitForFinished(120'000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        const QByteArray complaint = process.readAllStandardError();
        // A run that succeeds may write no line to standard error, and one that fails exactly one,
        // with its line end. The exit code decides which of the two counts is expected.
        EXPECT_EQ(complaint.count('\n'), process.exitCode() == 0 ? 0 : 1) << complaint.toStdString();
        return complaint.toStdString();
    }

    // The password goes in over standard input in small letters; the first user's verifier then
    // matches it in capitals.
    void createSite() { ASSERT_EQ(admin({"create", "site"}, "geheim\n"), ""); }

    QStringList programFolderHolds() const
    {
        // Finds finished dossiers and the folders of those still being built. Without QDir::Hidden
        // the names that begin with a dot would be left out. Only folders count, so an .owner file
        // beside a .new folder does not show. The names come sorted, which lets a test compare
        // them with a fixed list.
        return QDir(dossier.homePath()).entryList({"*.DOS", ".new*"}, QDir::Dirs | QDir::Hidden);
    }

    QByteArray filesOfSite() const
    {
        // The raw bytes of the files that lie directly in DATA, joined into one, so that a single
        // search tells whether a secret stands readable in one of them.
        QByteArray all;
        for (const QFileInfo& file : QDir(dossier.homePath("SITE.DOS/DATA")).entryInfoList(QDir::Files))
            all += readFile(file.filePath());
        return all;
    }
};

TEST_F(AdminTest, ANewDossierHoldsWhatASiteNeedsAndIsNeverOverwritten)
{
    // The account's usual umask, in the package's program folder.
    const mode_t before = ::umask(022);
    const auto restore = qScopeGuard([before] { ::umask(before); });
    ::chmod(QFile::encodeName(dossier.homePath()).constData(), 02770);
    // Runs only after the umask and the folder's mode are set. Under 022 a file asked for with
    // 0666 gets 0644 and a folder asked for with 0777 gets 0755, so the group's right to write has
    // to come from the program itself. The set-group-ID bit in 02770 hands the folder's group on
    // to what is made in it.
    createSite();
    // The folder of the exports, which every account of the site writes in.
    EXPECT_TRUE(QFileInfo(dossier.homePath("EXPORT")).isDir());
    EXPECT_EQ(notSharedWithGroupOnly(dossier.homePath("EXPORT")), QStringList());
    // Another case and the extension still name the folder SITE.DOS, so this is refused as a
    // second SITE.
    EXPECT_THAT(admin({"create", "Site.dos", "--demo"}), HasSubstr("exists already"));

    const auto site = setdossier("SITE");
    const Users first = Cursor<Users>().all().at(0);
    EXPECT_EQ(first.us_naam, "BEHEER");
    EXPECT_TRUE(matchesVerifier(first.us_paswoord, "GEHEIM"));
    // An empty password must fail too, or a verifier that accepts everything would pass the check
    // above.
    EXPECT_FALSE(matchesVerifier(first.us_paswoord, ""));
    EXPECT_EQ(first.us_taal, "") << "a language of his own, which no form shows, would keep him Dutch in a French site";
    EXPECT_TRUE(find(Usergrp::code, first.us_grp).value().ug_adv);
    EXPECT_EQ(find(Ldpx::code, "000020").value().ld_btw, "BE");
    EXPECT_EQ(sysvar.weeg_versie, "Qerna");
    EXPECT_EQ(vatRate(ms_btw), 21);
    EXPECT_EQ(PrMunt({}, ms_munt, 100), 100);
    EXPECT_TRUE(appl.taaldb);
}

TEST_F(AdminTest, TheDemoAsksNothingAndNamesTheCustomersInterests)
{
    // No input is given, so a demo that wanted a password would fail here as a site does.
    ASSERT_EQ(admin({"create", "DEMO", "--demo"}), "");
    EXPECT_TRUE(QFileInfo(dossier.homePath("EXPORT")).isDir()) << "the folder of its accounting export";
    const auto demo = setdossier("DEMO");
    EXPECT_EQ(find(Users::user, "DEMO").value().us_paswoord, "");
    sysvar.load();
    EXPECT_TRUE(sysvar.interesses);
    EXPECT_EQ(appl.tIntresses[1], "Nieuwsbrief");
    EXPECT_EQ(appl.tIntresses[5], "Containerdienst");
}

TEST_F(AdminTest, AFailureIsOneLineAndLeavesNothingBehind)
{
    // Each row holds the arguments and a part of the complaint that they must give. The rows share
    // one program folder and many use the name A, so a run that left A behind would change the
    // outcome of later ones. Equal arguments come back where several parts of one message are
    // checked. WERKSTATION-WEEGBRUG has 20 characters against the 15 allowed, and 999999 is the
    // highest number that the six digits of wg_nr hold.
    const std::pair<QStringList, const char*> cases[] = {
        {{}, "no command"},
        {{"erase", "TEST"}, "no command erase"},
        {{"create"}, "wrong number"},
        {{"create", "A", "--key", "k"}, "no option --key"},
        {{"create", "A"}, "needs a password"},
        {{"create", "../A", "--demo"}, "../A"},
        {{"create", "A", "--demo", "--postgres", "host=127.0.0.1 port=1"}, "127.0.0.1"},
        {{"create", "A", "--yard", "--tanks"}, "not both"},
        {{"create", "A", "--weighings", "5000"}, "only a demo dossier"},
        {{"create", "A", "--demo", "--weighings", "1000000"}, "1 to 999999"},
        {{"create", "A", "--demo", "--weighings", "many"}, "1 to 999999"},
        {{"create", "A", "--demo", "--customers", "500"}, "goes with --weighings"},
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
        {{"set", "TEST", "weeg_versie", "Grondrecycling"}, "weeg_versie takes one of: - (\"Niet gebruiken\"), Qerna,"},
        {{"set", "TEST", "weeg_versie", "Grondrecycling"}, "grondrecyclage (\"Grond recyclage\")"},
        {{"set", "TEST", "weeg_versie", "Grondrecycling"}, "Rulvana"},
        {{"move", "A", "--postgres", "host=127.0.0.1"}, "no dossier"},
        {{"move", "TEST", "--postgres", "host=127.0.0.1"}, "in use"},
        {{"server", "TEST", "--postgres", "host=127.0.0.1"}, "own folder"},
    };
    for (const auto& [arguments, complaint] : cases)
        EXPECT_THAT(admin(arguments), HasSubstr(complaint));
    // Checked once after all the rows: only the dossier of the test itself may be there, with no
    // half-built folder beside it.
    EXPECT_EQ(programFolderHolds(), QStringList{"TEST.DOS"});
    EXPECT_EQ(admin({"--help"}), "");
}

TEST_F(AdminTest, WhatAKilledCreateLeftIsClearedByTheNextAndARunningOnesIsNot)
{
    const QString home = dossier.homePath();
    // Started here and not through admin(), which would wait until the program is done.
    QProcess killed;
    killed.start(QCoreApplication::applicationDirPath() + "/quendral-admin", {"create", "DEMO", "--demo"});
    // Waits until the folder under construction appears, so that the kill falls in the middle of
    // the work.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QDir(home).entryList({".new-*"}, QDir::Dirs | QDir::Hidden).isEmpty(); },
                                60'000));
    killed.kill();
    killed.waitForFinished();
    // Shows that the kill came in time. A create that had finished would leave no .new folder, and
    // the rest would prove nothing about clearing one.
    ASSERT_EQ(QDir(home).entryList({".new-*"}, QDir::Dirs | QDir::Hidden).size(), 1);

    // One that another create holds, as it is being built.
    const QString running = home + "/.new-ABC123";
    // The owner file is held by this process for as long as the variable lives, and the folder is
    // made only once it is held. That is what tells this folder from the one of the killed
    // process, whose hold ended with it.
    const auto owner = HeldFile::tryHold(running + ".owner", HeldFile::Mode::Exclusive);
    ASSERT_TRUE(owner && QDir().mkdir(running));
    createSite();
    // The killed folder is gone, the held one is still there, and the new site stands beside the
    // test's own dossier.
    EXPECT_EQ(programFolderHolds(), (QStringList{".new-ABC123", "SITE.DOS", "TEST.DOS"}));
    // Looked up by itself, because programFolderHolds lists folders only.
    EXPECT_TRUE(QFileInfo::exists(running + ".owner"));
}

TEST_F(AdminTest, AllThatADayOnANewDossierWritesIsTheGroupsAndClosedToOthersWhateverTheUmask)
{
    // The account's usual umask, in the package's program folder.
    const mode_t before = ::umask(022);
    // Puts back the mask from before the test, whatever is done to it in between, so that later
    // tests in this process start as this one did.
    const auto restore = qScopeGuard([before] { ::umask(before); });
    ::chmod(QFile::encodeName(dossier.homePath()).constData(), 02770);
    ASSERT_EQ(admin({"create", "DEMO", "--demo"}), "");
    EXPECT_EQ(notSharedWithGroupOnly(dossier.homePath("DEMO.DOS")), QStringList());

    // The day, in this process as in the program, which does this first.
    keepNewFilesToOwnerAndGroup();
    const auto demo = setdossier("DEMO");
    openLog(dossier.homePath("Log/quendral.log"));
    // Locals go in reverse order, so the log is closed before the dossier and the umask are put
    // back.
    const auto closeLog = qScopeGuard([] { openLog({}); });
    // What comes from outside, as the claims platform's photos or a mail to file, may be open to all.
    const QTemporaryDir outside;
    // Writes a file in a folder apart from the program's, making the subfolders that its name
    // holds, and gives it mode 0644. Whoever copies it into the dossier must not take over that
    // right for others to read.
    const auto fromOutside = [&](const QString& name, const QByteArray& content) {
        const QString path = outside.filePath(name);
        makeFolder(QFileInfo(path).path());
        replaceFile(path, content);
        ::chmod(QFile::encodeName(path).constData(), 0644);
        return path;
    };

    // Weighings, each exported as it is saved.
    Definition definition = loadDefinition("weeg", "WEEG2");
    definition.exports.kind = FileKind::Separated;
    definition.exports.append = true;
    definition.exports.file = dossier.homePath("DEMO.DOS/Export/weeg.txt");
    definition.exports.lines = {{.expression = "wg_code"}, {.expression = "wg_netto"}};
    saveDefinition(definition);
    // Each weighing is stored in a transaction of its own before it is exported. With append set,
    // both exports go to the same file.
    for (const auto& [code, net] : {std::pair("W1", 12'000), std::pair("W2", 800)}) {
        Weeg wg;
        wg.wg_code = code;
        wg.wg_netto = net;
        transaction([&] { insert(wg); });
        EXPECT_TRUE(exportRecord(wg, "WEEG2"));
    }
    logInfo("a line of the day");

    // A printed document dropped into the archive's input folder.
    Nrpx counter;
    counter.nr_cod = "LST";
    counter.nr_master = counter.nr_pelidor_output = true;
    transaction([&] { insert(counter); });
    sysvar.digitaal_archief_input_directory = dossier.homePath("Archief/input");
    // The function at the end stands in for the printing: it gets the path to write to and tells
    // by its result that it succeeded.
    dropInArchive({"LST", "lijst.pdf", false, false, [](const QString& path) {
                       replaceFile(path, "%PDF");
                       return true;
                   }});

    // A document and a mail filed in the soil archive, and the photos that the claims platform left.
    const QString lot = lotFolder(archiveRoot(), "L1");
    storeDocument(lot, fromOutside("plan.pdf", "%PDF"));
    storeDocument(lot, fromOutside("mail.eml", "Subject: Analyse L1\r\n\r\nIn bijlage.\r\n"));
    // An empty answer file with the photo in a folder beside it. decodefoto gets only the path of
    // the answer, and appl.fotos_path is set before the call.
    const QString answer = fromOutside("platform/result.txt", "");
    fromOutside("platform/2000123.1/foto1.jpg", "JPEG");
    appl.fotos_path = dossier.homePath("DEMO.DOS/fotos");
    decodefoto(answer);

    // A printed invoice, exported with the customers to the accounting package.
    F_hfpx invoice;
    invoice.hf_doc = "F";
    invoice.hf_nr = "00000001";
    invoice.hf_klt = Cursor(Klpx::code).firstRecord().value().kl_cod;
    // Lies in the period 2603 that the export below asks for: year 26, month 03.
    invoice.hf_dat = Date(2026, 3, 10);
    invoice.hf_afd = "*";
    F_dfpx line;
    line.df_doc = invoice.hf_doc;
    line.df_nr = invoice.hf_nr;
    line.df_rnr = "000020";
    line.df_det = "000020";
    line.df_aant = 1;
    line.df_vkp = 100;
    transaction([&] {
        insert(invoice);
        insert(line);
    });
    // Its folder made by hand in a terminal, as the account's umask has it.
    ::mkdir(QFile::encodeName(dossier.homePath("Boekhouding")).constData(), 0755);
    // The folder exists already with mode 0755, in which the group cannot write. The check at the
    // end covers it as well, so the export may not rely on having made the folder itself.
    const ExportOutcome exported = exportToAccounting({.folder = dossier.homePath("Boekhouding"), .period = "2603"});
    EXPECT_TRUE(exported.written) << exported.message.toStdString();

    // The letters' templates, fetched from the central folder where the office keeps them.
    fromOutside("sjablonen/brief.dot", "DOT");
    appl.template_path_melkorp = outside.filePath("sjablonen");
    appl.template_path_word = dossier.homePath("DEMO.DOS/Word");
    tmqbrievenword::refreshTemplates();

    QStringList written;
    for (const QString& folder : {"DEMO.DOS/Export", "Archief/input", "@DocumentArchief", "DEMO.DOS/fotos", "Log",
                                  "Boekhouding", "DEMO.DOS/Word"})
        written << QDir(dossier.homePath(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // The seven folders hold eight entries together at their top level. If a step of the day wrote
    // nothing, the check of the modes below would pass without having seen its files.
    EXPECT_EQ(written.size(), 8) << written.join(' ').toStdString();
    // Gathers the paths first, so that one failure names them all.
    QStringList wrong;
    for (const QString& made : QDir(dossier.homePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        // The test's own dossier, and the account's own temporary folder, which its profile holds (here the program
        // folder) and which is for that account alone.
        if (made != "TEST.DOS" && made != "tmq")
            for (const QString& path : notSharedWithGroupOnly(dossier.homePath(made)))
                wrong << made + "/" + path;
    EXPECT_EQ(wrong, QStringList());
}

TEST_F(AdminTest, ADossierThatAnOlderVersionClosedToTheGroupIsOpenedToItByItsOwner)
{
    ::chmod(QFile::encodeName(dossier.homePath()).constData(), 02770);
    createSite();
    {
        const auto site = setdossier("SITE"); // also makes the database's side files
    }
    // As the programs left it under umask 022, when they only took away what others may do.
    const QString folder = dossier.homePath("SITE.DOS");
    QDirIterator walk(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    // The walk gives only what lies inside the folder, so the folder itself is put in by hand.
    QStringList all{folder};
    while (walk.hasNext())
        all << walk.next();
    // Folders get 02750 and files 0640: the group may read but not write, and others have no
    // rights.
    for (const QString& path : all)
        ::chmod(QFile::encodeName(path).constData(), QFileInfo(path).isDir() ? 02750 : 0640);
    // Makes sure that the modes are really wrong before the command runs, or the check after it
    // would prove nothing.
    ASSERT_GT(notSharedWithGroupOnly(folder).size(), 10);

    // An ordinary set command is enough to open the whole folder to the group; the setting itself
    // must arrive too, as the last check shows.
    EXPECT_EQ(admin({"set", "SITE", "resetcomm", "60"}), "");
    EXPECT_EQ(notSharedWithGroupOnly(folder), QStringList());
    const auto site = setdossier("SITE");
    EXPECT_EQ(sysvar.resetcomm, 60);
}

TEST_F(AdminTest, SetStoresEachKindOfSetting)
{
    createSite();
    EXPECT_EQ(admin({"set", "SITE", "resetcomm", "45"}), "");
    // The name of a setting may be given in another case, and this value is read back in capitals.
    EXPECT_EQ(admin({"set", "SITE", "MS_FNAAM", "de kanaalkom"}), "");
    EXPECT_EQ(admin({"set", "SITE", "__email_outlook", ".T.", "--workstation", "TESTPC"}), "");
    // Meant for another workstation, so here the colour must still read 0, while the setting for
    // TESTPC above does hold.
    EXPECT_EQ(admin({"set", "SITE", "__screen_backcolor", "255", "--workstation", "other"}), "");
    EXPECT_EQ(admin({"set", "SITE", "passcode_service"}, "qwerty\n"), "");
    // Compares in capitals, so that the pass code is found however its case was changed on the way
    // to the file.
    EXPECT_FALSE(filesOfSite().toUpper().contains("QWERTY"));
    // The edition by the text that the list of the settings shows, as the program reads it.
    EXPECT_EQ(admin({"set", "SITE", "weeg_versie", "Grond recyclage"}), "");
    EXPECT_EQ(admin({"set", "SITE", "btwport", "21.00 %"}), "");
    // A choice is given by its code or its full text. "21.00 %" is stored as code 3, but 21 is
    // neither and is refused with the list of choices.
    EXPECT_THAT(admin({"set", "SITE", "btwport", "21"}),
                HasSubstr("btwport takes one of: 1 (\"6.00 %\"), 2 (\"12.00 %\"), 3 (\"21.00 %\"), M"));

    const auto site = setdossier("SITE");
    EXPECT_EQ(sysvar.weeg_versie, "grondrecyclage");
    EXPECT_EQ(sysvar.btwport, "3");
    EXPECT_EQ(sysvar.resetcomm, 45);
    EXPECT_EQ(ms_fnaam, "DE KANAALKOM");
    EXPECT_TRUE(sysvar.__email_outlook);
    EXPECT_EQ(sysvar.__screen_backcolor, 0);
    // Logs in with another case than was set, so the case of a pass code does not count.
    EXPECT_TRUE(logInByPassCode("Qwerty"));
}

TEST_F(AdminTest, MoveSwitchesOverOnlyToACompleteCopy)
{
    const EnvironmentVariable password("PGPASSWORD", "the-servers-password");
    // Two databases on the server: the first gets a dossier and must refuse another, the second
    // stays empty for the move to succeed.
    const QString taken = TestServer::instance().newDatabase().address,
                  free = TestServer::instance().newDatabase().address;
    ASSERT_EQ(admin({"create", "OTHER", "--postgres", taken, "--user", "an"}, "x\n"), "");
    EXPECT_THAT(admin({"create", "THIRD", "--demo", "--postgres", taken}), HasSubstr("holds a dossier"));
    ASSERT_EQ(admin({"create", "SITE", "--demo"}), "");

    // The target is taken, so the move fails and SITE must still have its own data in the folder.
    EXPECT_NE(admin({"move", "SITE", "--postgres", taken}), "");
    EXPECT_TRUE(hasEmbeddedData("SITE"));
    ASSERT_EQ(admin({"move", "SITE", "--postgres", free}), "");
    EXPECT_EQ(dossierLocation("SITE").address, free);
    // Once the move is done the embedded database is gone, so the copy on the server is the only
    // one that the dossier can open.
    EXPECT_FALSE(QFile::exists(dossier.homePath("SITE.DOS/DATA/velton.db")));
    EXPECT_EQ(dossierLocation("SITE").password, "the-servers-password");
    // The location gives the password back, yet the files in DATA do not hold it as readable text.
    EXPECT_FALSE(filesOfSite().contains("the-servers-password"));
    // Opens the dossier anew at each call, so it reads from wherever the location points at that
    // moment.
    const auto firstUser = [] {
        const auto site = setdossier("SITE");
        return Cursor<Users>().all().at(0).us_naam;
    };
    EXPECT_EQ(firstUser(), "DEMO");

    // Only points SITE to the other database and copies nothing: its first user is then AN, whom
    // the create of OTHER put there.
    EXPECT_EQ(admin({"server", "SITE", "--postgres", taken}), "");
    EXPECT_EQ(firstUser(), "AN");
}

TEST_F(AdminTest, ItsPackagesAreWhatTheProgramInstalls)
{
    const QString key = dossier.homePath("update"),
                  program = dossier.writeFile(dossier.homePath("new/bin/quendral"), "v2");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    ASSERT_EQ(admin({"keys", key}), "");
    // A second run on the same file is refused, since a new key over the old one would lose it.
    EXPECT_NE(admin({"keys", key}), "");
    // Unlike the files of a dossier, the key is closed to the group as well.
    EXPECT_FALSE(QFile::permissions(key) & (QFile::ReadGroup | QFile::ReadOther));
    ASSERT_EQ(admin({"package", dossier.homePath("new"), "--key", key, "--output", dossier.homePath("Download")}), "");

    // Gets no path, so the package has to lie where the program looks by itself, in the Download
    // folder that was given as output.
    installUpdatePackage();
    EXPECT_EQ(readFile(dossier.homePath("Ruza/bin/quendral")), "v2");
}

} // namespace
} // namespace quendral

namespace quendral {
namespace {

/// What a grown demo's invoices bill, or what its weighings should have them bill: the quantities of each customer and
/// month, for each kind of weighing, product, unit and price.
using Billed = std::map<std::tuple<QString, QString, int, QString, QString, QString>, Decimal>;

// The year and month of a date: 10 March 2026 is 2026-03-10 in ISO form, and its first seven
// characters are 2026-03.
QString monthOf(Date day)
{
    return day.toIso().left(7);
}

/// Walks the weighings in the order of their codes, as the program numbered them, and checks what each names.
Billed expectWeighingsInOrder(int count, Date unbilledFrom)
{
    Billed billed;
    std::set<int> kinds;
    int number = 0, openBefore = 0;
    QString last;
    for (const Weeg& wg : Cursor(Weeg::code)) {
        ++number;
        // Counting along with the cursor proves that there are no gaps or duplicates: the seventh
        // weighing must have code 00000007 and number 000007.
        EXPECT_EQ(wg.wg_code, NullLead(number, 8));
        EXPECT_EQ(wg.wg_nr, NullLead(number, 6));
        const QString moment = wg.wg_datum.toIso() + wg.wg_wg1auur;
        // An ISO date followed by the time sorts as text in the order of time. The empty start
        // comes before everything, and two weighings at the same moment are allowed.
        EXPECT_LE(last, moment) << "weighing " << wg.wg_code.toStdString() << " came before the one before it";
        last = moment;
        EXPECT_NE(wg.wg_datum.dayOfWeek(), Qt::Sunday);
        kinds.insert(wg.wg_soort);
        // Only weighings left open more than 100 days before the unbilled months count here, as a
        // recent one may still be waiting for its second weighing.
        if (wg.wg_status == WeegStatus::Open && wg.wg_datum < unbilledFrom - 100)
            ++openBefore;
        const auto customer = wg.wg_klt.isEmpty() ? std::nullopt : find(Klpx::code, wg.wg_klt);
        if (!wg.wg_klt.isEmpty()) {
            // The customer must exist, have the name that the weighing keeps, be more than a
            // prospect, and have been entered no later than the day of the weighing.
            EXPECT_TRUE(customer && customer->kl_nam == wg.wg_klnam && customer->kl_klstatus != PartyStatus::Prospect &&
                        customer->kl_datc <= wg.wg_datum)
                << wg.wg_code.toStdString() << " names " << wg.wg_klt.toStdString();
        }
        // A supplier that is not found becomes an empty record, so the names differ and the check
        // fails without an exception.
        if (!wg.wg_lev.isEmpty())
            EXPECT_EQ(find(Lvpx::code, wg.wg_lev).value_or(Lvpx()).lv_nam, wg.wg_lvnam);
        if (!wg.wg_herkomst.isEmpty())
            EXPECT_EQ(find(Herkomst::code, wg.wg_herkomst).value_or(Herkomst()).hk_werf, wg.wg_hkwerf);
        EXPECT_TRUE(wg.wg_nrplaat.isEmpty() || exists(Tarra::code, wg.wg_nrplaat)) << wg.wg_nrplaat.toStdString();

        // Worked out from the weighing and its customer alone, then compared with wg_gefact in
        // both directions: a billable weighing left unmarked fails, and so does a marked one that
        // should not be billed.
        const bool billable = wg.wg_status == WeegStatus::Complete && customer && !customer->kl_geenfact &&
                              !wg.wg_prijs.isZero() && wg.wg_datum < unbilledFrom;
        EXPECT_EQ(wg.wg_gefact, billable) << wg.wg_code.toStdString();
        // A new key starts at zero. The price is rounded to two decimals and kept as text, as on
        // the invoices' side, so that equal prices meet under one key.
        if (billable)
            billed[{wg.wg_klt, monthOf(wg.wg_datum), wg.wg_soort, wg.wg_prod, wg.wg_eh,
                    wg.wg_prijs.rounded(2).toString()}] += billedQuantity(wg.wg_eh, wg.wg_netto, wg.wg_gwm3);
    }
    EXPECT_EQ(number, count);
    EXPECT_EQ(kinds, (std::set<int>{Soort::Aanvoer, Soort::Afvoer, Soort::Intern, Soort::Derden}));
    EXPECT_GT(openBefore, 0) << "a few first weighings of the years before were never completed";
    return billed;
}

/// What the invoices bill, checking that each is its customer's, at the end of a month before the unbilled ones.
Billed billedByInvoices(Date unbilledFrom)
{
    std::map<QString, F_hfpx> invoices;
    for (const F_hfpx& invoice : Cursor<F_hfpx>()) {
        EXPECT_EQ(invoice.hf_naam, find(Klpx::code, invoice.hf_klt).value_or(Klpx()).kl_nam);
        EXPECT_LT(invoice.hf_dat, unbilledFrom);
        // The day after must be the first of a month: 31 March gives 1 April and passes, 30 March
        // gives 31 March and fails.
        EXPECT_EQ((invoice.hf_dat + 1).day(), 1) << "an invoice is dated the last day of its month";
        invoices[invoice.hf_nr] = invoice;
    }
    // The map is keyed by number, so two invoices with the same number would make it smaller than
    // the counter, and a skipped number would do the same.
    EXPECT_EQ(lastNumber("FAK"), qint64(invoices.size()));
    Billed billed;
    for (const F_dfpx& line : Cursor<F_dfpx>()) {
        // Throws for a line whose invoice does not exist, which fails the test.
        const F_hfpx& invoice = invoices.at(line.df_nr);
        EXPECT_EQ(line.df_key, line.df_doc + line.df_nr + line.df_rnr + line.df_det);
        // Lines of type 0 stay out of the sum, as they belong to no kind of weighing; the others
        // use the type where the weighings' key has wg_soort.
        if (line.df_produkttype != 0)
            billed[{invoice.hf_klt, monthOf(invoice.hf_dat), line.df_produkttype, line.df_art, line.df_vke,
                    line.df_vkp.rounded(2).toString()}] += line.df_aant;
    }
    return billed;
}

void expectGrownDemo(const QString& name, int weighings, int customers)
{
    const auto grown = setdossier(name);
    EXPECT_EQ(checkIntegrity(currentDatabase()), QStringList());
    EXPECT_EQ(Cursor<Klpx>().count(), customers);
    EXPECT_EQ(lastNumber("KLT"), customers);
    // One supplier for every ten customers: 700 customers give 70.
    EXPECT_EQ(Cursor<Lvpx>().count(), customers / 10);
    for (const char* counter : {"WGN", "WEG"})
        EXPECT_EQ(lastNumber(counter), weighings) << counter;
    const Weeg newest = Cursor(Weeg::code).lastRecord().value();
    // Takes the higher of the newest weighing's two numbers; an empty one converts to 0 and so
    // does not count.
    EXPECT_GE(lastNumber("WGI"), std::max(newest.wg_wg1anr.toLongLong(), newest.wg_wg2anr.toLongLong()));
    // What came through the unattended cycle stays in its buffer, copied.
    qint64 buffered = 0;
    for (const Weeg2& kept : Cursor<Weeg2>()) {
        ++buffered;
        const auto copied = find(Weeg::code, kept.wg_code);
        EXPECT_TRUE(kept.wg_transfer && copied && copied->wg_nr == kept.wg_nr && copied->wg_netto == kept.wg_netto)
            << kept.wg_code.toStdString();
    }
    // A wide lower bound, which leaves room for chance: for 7000 weighings more than 875 must be
    // in the buffer.
    EXPECT_GT(buffered, weighings / 8) << "a quarter of the years before the demo's weeks";

    // The tool ran on the system's clock, not on the test's.
    const QDate now = QDate::currentDate();
    // The first day of the previous month, so that month and the current one are unbilled. On 15
    // March 2026 it is 1 February, and the last invoices are those of January.
    const Date unbilledFrom = Date(now.year(), now.month(), 1).addMonths(-1);
    const Billed expected = expectWeighingsInOrder(weighings, unbilledFrom);
    // Two empty maps would be equal, so this keeps the comparison below from passing on nothing.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(billedByInvoices(unbilledFrom), expected);
}

TEST_F(AdminTest, AGrownDemoHasYearsOfWeighingsNumberedAndInvoicedAsTheProgramLeavesThem)
{
    ASSERT_EQ(admin({"create", "GROWN", "--demo", "--weighings", "7000", "--customers", "700"}), "");
    expectGrownDemo("GROWN", 7000, 700);
}

TEST_F(AdminTest, AGrownDemoOnAServerIsTheSame)
{
    const EnvironmentVariable password("PGPASSWORD", "the-servers-password");
    const QString server = TestServer::instance().newDatabase().address;
    ASSERT_EQ(admin({"create", "GROWN", "--demo", "--weighings", "7000", "--customers", "700", "--postgres", server}),
              "");
    // The same checks and numbers as for the embedded database, so a difference between the two
    // kinds of storage shows here.
    expectGrownDemo("GROWN", 7000, 700);
}

} // namespace
} // namespace quendral
