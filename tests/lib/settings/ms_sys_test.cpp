/*
 * Checks the settings kept in MS_SYS.MEM and the lists and device tables made from them. saveMsSys
 * writes the ms_ globals to the file and DefPublic reads them back, filling in defaults and
 * setting appl.taal and the code lists; LeesSysteem builds the tables of bridges, badge readers
 * and tag readers. The file is JSON in which a value starts with a letter for its kind, as in N:3.
 * The tests change globals or write the file directly, then read again and compare.
 */
#include "lib/settings/device_tables.h"
#include "platform/base/files.h"
#include "support/lib/dossier_test.h"

#include <sys/wait.h>
#include <unistd.h>

namespace quendral {
namespace {

struct MsSysTest : DossierTest {
    static QByteArray fileContent() { return readFile(appl.path("MS_SYS.MEM")); }
};

TEST_F(MsSysTest, StoredValuesWinOverDefaults)
{
    EXPECT_EQ(ms_eersteweek, Date(2026, 3, 10));
    ms_weegsoort = 1;
    // An emptied name must come back empty and not as its default. The next one holds quotes and a
    // colon, characters with a meaning in the file itself.
    ms_slavenameN[2].clear();
    ms_fnaam = "ZAND \"&\" GRIND: CAFÉ";
    ms_btwN[3] = 21.5_d;
    ms_bevcre = false;
    ms_taal = "F";
    saveMsSys();

    // The clock moves on two days, so a first week taken from the current day would differ from
    // the stored one.
    clock.advance(48h);
    // Not saved, so DefPublic must replace it with the stored 1.
    ms_weegsoort = 4;
    DefPublic();
    EXPECT_EQ(ms_weegsoort, 1);
    EXPECT_EQ(ms_slavenameN[2], "");
    EXPECT_EQ(ms_fnaam, "ZAND \"&\" GRIND: CAFÉ");
    EXPECT_EQ(ms_btwN[3], 21.5_d);
    EXPECT_FALSE(ms_bevcre);
    EXPECT_EQ(ms_eersteweek, Date(2026, 3, 10));
    EXPECT_EQ(appl.taal, "F");
}

TEST_F(MsSysTest, SavingKeepsWhatOthersWroteMeanwhile)
{
    // Written behind the back of this process, with a name it does not know. The save below
    // changes ms_klcop and must leave ms_prtdec at 3 and ms_later in place, though memory holds
    // neither. The empty language is read as N.
    dossier.writeFile("MS_SYS.MEM", R"({"ms_taal": "C:", "ms_prtdec": "N:3", "ms_later": "L:.T."})");
    ms_klcop = 5;
    saveMsSys();

    DefPublic();
    EXPECT_EQ(std::pair(ms_prtdec, ms_klcop), std::pair(3, 5));
    EXPECT_EQ(appl.taal, "N");
    EXPECT_TRUE(fileContent().contains("ms_later"));
}

TEST_F(MsSysTest, WorkstationsThatSaveAtOnceLoseNothing)
{
    constexpr int workstations = 6, rounds = 3;
    std::vector<pid_t> children;
    for (int n = 1; n <= workstations; ++n) {
        // The parent goes on to fork the next child; the child falls through, saves and exits.
        if (children.emplace_back(::fork()) != 0)
            continue;
        bool saved = true;
        // Saves the values 2 and 3; the 4 that ends the loop is never stored. Each child has its
        // own n, so a save that put back an old copy of the file would undo the value of another
        // child.
        for (ms_ratioN[n] = 2; ms_ratioN[n] <= rounds; ms_ratioN[n] += 1)
            saved &= guarded(saveMsSys);
        ::_exit(saved ? 0 : 1);
    }
    for (const pid_t child : children) {
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_EQ(status, 0);
    }
    DefPublic();
    for (int n = 1; n <= workstations; ++n)
        EXPECT_EQ(ms_ratioN[n], rounds);
}

TEST_F(MsSysTest, ADamagedFileIsReportedAndNeverReplaced)
{
    // Empty, cut off, not an object, a number that cannot be read, the wrong kind and a number too
    // large for an int.
    for (const QByteArray damaged :
         {"", R"({"ms_klcop": "N:7", "ms_pr)", "[]", R"({"ms_klcop": "N:7", "ms_prtdec": "N:x"})",
          R"({"ms_prtdec": "C:3"})", R"({"ms_prtdec": "N:99999999999"})"}) {
        SCOPED_TRACE(damaged.constData());
        dossier.writeFile("MS_SYS.MEM", damaged);
        failures.clear();
        DefPublic();
        EXPECT_EQ(failures.size(), 1);
        // The default, also where the file has a readable 7 for it: a damaged file is not used in
        // part.
        EXPECT_EQ(ms_klcop, 2);
        EXPECT_THROW(saveMsSys(), FileError);
        EXPECT_EQ(fileContent(), damaged);
    }
}

TEST_F(MsSysTest, AFileReadAheadServesTheFirstReadingOnlyAsItStillIs)
{
    const QString folder = appl.path("."), other = dossier.homePath("ANDER.DOS");
    dossier.writeFile("MS_SYS.MEM", R"({"ms_klcop": "N:7"})");
    dossier.writeFile(other + "/MS_SYS.MEM", R"({"ms_klcop": "N:9"})");
    readMsSysAhead(folder);
    DefPublic();
    EXPECT_EQ(ms_klcop, 7);

    // Written again after it was read; then read by that of another folder.
    readMsSysAhead(folder);
    dossier.writeFile("MS_SYS.MEM", R"({"ms_klcop": "N:8"})");
    DefPublic();
    EXPECT_EQ(ms_klcop, 8);
    // The file of the other folder says 9, but DefPublic must still read the 8 of this dossier.
    readMsSysAhead(other);
    DefPublic();
    EXPECT_EQ(ms_klcop, 8);

    // Damaged or gone, as without it.
    dossier.writeFile("MS_SYS.MEM", R"({"ms_klcop": "N:x"})");
    readMsSysAhead(folder);
    failures.clear();
    DefPublic();
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(ms_klcop, 2);
    QFile::remove(appl.path("MS_SYS.MEM"));
    readMsSysAhead(folder);
    // Differs from the default, so the 2 below shows that DefPublic sets it even when there is no
    // file.
    ms_klcop = 5;
    DefPublic();
    EXPECT_EQ(ms_klcop, 2);
}

TEST_F(MsSysTest, ListsLeaveOutWhatIsNotSet)
{
    ms_btwN[1] = 6;
    ms_btwN[3] = 21;
    ms_pgkomsN[4] = "Aannemers";
    ms_urN[2] = "Nacht";
    sysvar.klantstatus_periodiek_omschrijving = "Abonnee";
    saveMsSys();
    DefPublic();

    // The two rates set here and ten other codes, of which M is the first. Rate 2 is not set and
    // leaves no entry.
    EXPECT_EQ(lists::tbtw.size(), 12);
    EXPECT_EQ(lists::tbtw.first(3), (CodeList{{"6.00 %", "1"}, {"21.00 %", "3"}, {"MedeKontrakt", "M"}}));
    EXPECT_EQ(lists::tpgk, (CodeList{{"Aannemers", "4"}}));
    EXPECT_EQ(textOf(lists::uursrt, "2"), "Nacht");
    EXPECT_EQ(textOf(lists::tklstatus, "R"), "Abonnee");
}

TEST_F(MsSysTest, DeviceTablesFollowTheSettings)
{
    Aanduid type;
    type.ad_code = "GSE460";
    insert(type);
    Badgepar parameters;
    parameters.bp_code = "000002";
    insert(parameters);
    ms_slaveN[3] = 7;
    ms_slavenameN[3] = " Brug ";
    saveMsSys();
    // The leading blank must not keep the type from being found. GSE is just the beginning of an
    // existing code and must not match it, so bridge 4 gets a new, blank row.
    sysvar.adtypeN[1] = " GSE460";
    sysvar.adtypeN[3] = "GSE460";
    sysvar.adtypeN[4] = "GSE";
    sysvar.gseNprot[3] = 4;
    sysvar.rtuslaveN[2] = 12;
    sysvar.badgeprotN[6] = 0;
    sysvar.badgeparN[6] = " 000002";
    sysvar.tagreaderN[1] = true;
    // Both readers have an address, but reader 2 is not switched on and must stay without one in
    // the table.
    sysvar.tagreaderN_ip[1] = sysvar.tagreaderN_ip[2] = "10.0.0.5";
    LeesSysteem();

    EXPECT_EQ(std::tuple(tSlave[3].address, tSlave[3].name, tSlave[3].Regs.ad_code),
              std::tuple("07", "Brug", "GSE460"));
    EXPECT_EQ(tSlave[3].prot, IndicatorProtocol::Tcp);
    // Bridges of one kind each have its row, and one of a kind that the dossier lacks a blank one.
    EXPECT_EQ(tSlave[1].Regs.ad_code, "GSE460");
    EXPECT_FALSE(tSlave[1].Regs.isNew());
    EXPECT_TRUE(tSlave[4].Regs.isNew());
    EXPECT_EQ(tSlave[5].address, "");
    EXPECT_EQ(tSlaveTS[2].address, "12");
    EXPECT_EQ(tBadge[6].prot, BadgeProtocol::Serial);
    EXPECT_EQ(tBadge[6].ParRec.bp_code, "000002");
    EXPECT_EQ(tBadge[7].address, "");
    EXPECT_EQ(std::pair(tTagreader[1].ip, tTagreader[2].ip), std::pair(QString("10.0.0.5"), QString()));
}

} // namespace
} // namespace quendral
