/*
 * Exercises the workstation state kept in the global appl: settings read from ini files, the
 * temporary folder, the current folder and layout values stored per workstation. Tests set fields
 * of appl first, call one of its methods and then look at the same fields, so a value left from
 * before can decide a result. The fixture writes a shared ini file in the home folder and an own
 * one in appl.tempdir, then has appl read both.
 */
#include "platform/db/lock.h"
#include "schema/proper.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

struct WorkstationTest : DossierTest {
    void readini(const QByteArray& shared, const QByteArray& own = {})
    {
        dossier.writeFile(dossier.homePath("TMQ.INI"), shared);
        dossier.writeFile(appl.tempdir + "tmq.ini", own);
        appl.readini();
    }
};

// Names are matched without regard to case or surrounding blanks, and lines without a name or
// without an equals sign do no harm. The connection string is cut at the first equals sign and
// keeps its case.
TEST_F(WorkstationTest, TheUsersOwnFileWinsAndIsReadInCapitals)
{
    readini(
        " MessageServer = yes\r\nsql_connectionstring=Server=a;Pwd=b\r\nonbekend=1\r\n=x\r\nboek\r\ndatapath=eerst\r\n"
        "copies=3\r\ntooltips=misschien\r\nsim=YES\r\nmachine=weegbrug-noord-twee\r\n",
        "datapath=later\r\nsim=no");
    // The unusable word misschien leaves tooltips on instead of switching it off.
    EXPECT_TRUE(appl.messageserver && appl.tooltips);
    EXPECT_FALSE(appl.sim || appl.boek);
    EXPECT_EQ(appl.sql_connectionstring, "Server=a;Pwd=b");
    EXPECT_EQ(appl.datapath, "LATER");
    // copies=3 is in the file, yet the field stays 0: this name is not taken from an ini file.
    EXPECT_EQ(appl.copies, 0);
    // Cut to 15 characters, and kept in its own case, unlike datapath.
    EXPECT_EQ(appl.machine, "weegbrug-noord-");
}

TEST_F(WorkstationTest, NoFileLogsAnyoneInOrGrantsARight)
{
    // The fields start at the opposite of what the file asks, so a line that did get through would
    // show.
    appl.permissions = true;
    appl.loginok = appl.login_loggedin = false;
    const QByteArray ini = "tmq=YES\nlogin_loggedin=YES\nloginok=YES\npermissions=NO\nadvancedaccess=YES\ndesign=YES\n"
                           "alloweditweight=YES\nallowdelconweeg=YES\nallowpropchange=YES\nlogin_exclusive=YES\n"
                           "usergrp=ADMIN\nusername=BAAS\nuser=BAAS\ndossier=ANDER.DOS\n";
    readini(ini, ini);
    EXPECT_FALSE(appl.tmq || appl.login_loggedin || appl.loginok || appl.advancedaccess || appl.design ||
                 appl.alloweditweight || appl.allowdelconweeg || appl.allowpropchange || appl.login_exclusive);
    EXPECT_TRUE(appl.permissions);
    EXPECT_EQ(std::tuple(appl.user, appl.username, appl.usergrp), std::tuple("TST", "TESTER", ""));
    // Of the names in the file, a login name and the dossier do come through; the current user
    // stays as it was.
    EXPECT_EQ(std::tuple(appl.login_name, appl.dossier), std::tuple("BAAS", "ANDER.DOS"));
}

TEST_F(WorkstationTest, NamesTheMachineAndTheMessageDossier)
{
    appl.machine.clear();
    // Folders pile up over the rounds: TEST alone, then with BASE, then with DERDE. The field is
    // emptied before each reading so that the answer of the round before cannot pass for a new
    // one.
    for (const auto& [added, expected] : {std::pair("TEST", "TEST.DOS"), {"BASE", "TEST.DOS"}, {"DERDE", ""}}) {
        makeDossierFolders(added);
        appl.messagedossier.clear();
        appl.readini();
        EXPECT_EQ(appl.messagedossier, expected);
    }
    // Needed for the next check, since every text starts with an empty one.
    EXPECT_FALSE(appl.machine.isEmpty());
    EXPECT_TRUE(networkIdentity().startsWith(appl.machine));
}

TEST_F(WorkstationTest, ClearsOnlyWorkFilesAndOnlyItsOwnFolder)
{
    const QString workFile = dossier.writeFile(appl.tempdir + "lijst.PDF", "x");
    const QString ini = dossier.writeFile(appl.tempdir + "tmq.ini", "x");
    EXPECT_EQ(appl.maketempdir(), dossier.homePath("tmq/"));
    EXPECT_FALSE(QFile::exists(workFile));
    EXPECT_TRUE(QFile::exists(ini));

    const QString someoneElses = dossier.writeFile(dossier.homePath("shared/factuur.pdf"), "x");
    // With the profile pointing at a folder that was not made, the TMP folder is used, and there a
    // subfolder of its own, so the neighbour's PDF stays.
    const EnvironmentVariable noProfile("USERPROFILE", dossier.homePath("nergens"));
    const EnvironmentVariable shared("TMP", dossier.homePath("shared"));
    EXPECT_TRUE(appl.maketempdir().startsWith(dossier.homePath("shared/tmq-")));
    EXPECT_TRUE(QFile::exists(someoneElses));
}

TEST_F(WorkstationTest, ReturnsToTheDossiersFolder)
{
    const QString start = QDir::currentPath();
    EXPECT_TRUE(appl.restoredefault());
    EXPECT_FALSE(appl.restoredefault());
    // Back in the starting folder, the last false comes from the empty progdir and not from
    // already being in the right place.
    QDir::setCurrent(start);
    appl.progdir.clear();
    EXPECT_FALSE(appl.restoredefault());
}

TEST_F(WorkstationTest, KeepsLayoutsPerWorkstation)
{
    Proper elsewhere;
    elsewhere.prop_user = "ANDERE # piet";
    elsewhere.prop_name = "TARRA.GRID";
    elsewhere.prop_code = "WIDTH";
    elsewhere.prop_chrval = "99";
    insert(elsewhere);
    // The row belongs to another user text, so it does not count here; -1 is the answer when
    // nothing is stored.
    EXPECT_EQ(appl.userproperty_read("width", "tarra.grid"), "-1");

    appl.userproperty_write("width", "120", " tarra.grid ");
    appl.userproperty_write("Width", "0", "Tarra.Grid");
    EXPECT_EQ(appl.userproperty_read("WIDTH", "TARRA.GRID"), "0");

    // While the row just written is locked, a new width is dropped without an exception and the
    // old value stays.
    const Lock held(*Cursor<Proper>().lastRecord());
    appl.userproperty_write("width", "50", "tarra.grid");
    EXPECT_EQ(appl.userproperty_read("width", "tarra.grid"), "0");
}

} // namespace
} // namespace quendral
