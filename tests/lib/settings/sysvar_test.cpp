/*
 * Checks how settings are described, stored and read ahead. The Setting tests look settings up by
 * name or by the address of their variable. SysvarTest follows values from sysvar through save to
 * rows of f_sysvar, keyed by code, user and machine, and back through load after startAs, on both
 * database engines. SettingsTest covers the interests file, the status lists and expressions.
 * StoredSettingsTest compares rows read ahead while the database opens with a plain query at that
 * moment, also when rows have changed in between.
 */
#include "lib/appl/code_lists.h"
#include "lib/settings/setting.h"
#include "lib/settings/stored_settings.h"
#include "platform/base/files.h"
#include "platform/db/engine/connection.h"
#include "platform/expr/expression.h"
#include "schema/badges.h"
#include "schema/f_sysvar.h"
#include "schema/tables.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

TEST(Setting, IsFoundByNameAndByAddress)
{
    // Names are found whatever their capitals, and the number in the name selects the member of
    // the series: this is the address of gseNprot[3].
    const Setting* protocol = findSetting("GSE3Prot");
    ASSERT_TRUE(protocol);
    EXPECT_EQ(settingAt(&sysvar.gseNprot[3]), protocol);
    // The defaults in a series can depend on the number, as in Badge4 and the 3 of ms_slave3.
    EXPECT_EQ(findSetting("BadgeName4")->defaultValue, Value("Badge4"));
    EXPECT_EQ(findSetting("ms_slave3")->defaultValue, Value(3));
    EXPECT_EQ(findSetting("weegstatus_fout")->defaultValue, Value(0x880000));
    EXPECT_FALSE(findSetting("gse5prot"));
    EXPECT_EQ(findSetting(" WEEGSTATUS_FOUT "), findSetting("weegstatus_fout"));
    // Blanks around a name and its capitals do not matter, but an extra letter does, also one
    // outside ASCII.
    EXPECT_FALSE(findSetting("WEEGSTATUS_FOUT\u00c9"));
    EXPECT_FALSE(settingAt(&appl.user));
    // A setting that holds a number refuses text instead of converting it.
    EXPECT_THROW(protocol->set("2"), TypeError);

    const Setting* rate = settingAt(&ms_btwN[9]);
    EXPECT_EQ(std::tuple(rate->name, rate->width, rate->decimals), std::tuple("ms_btw9", 5, 2));
    EXPECT_TRUE(settingAt(&sysvar.volume)->upper);
}

TEST(Setting, NoTwoShareAName)
{
    for (const auto settings : {sysvarSettings(), msSettings()})
        for (const Setting& setting : settings)
            EXPECT_EQ(findSetting(setting.name), &setting) << qPrintable(setting.name);
}

TEST(Setting, ThePlateButtonsShowPlateAndTransporterByDefault)
{
    Badges badge;
    badge.bd_nrplaat = "1-ABC-123";
    badge.bd_trnam = "Peeters";
    // The default of this setting is itself an expression, evaluated here over the fields of a
    // badge.
    const auto caption = Expression::parse(sysvar.qerna_touchscreen_nummerplaten_lijst_velden).evaluate(badge);
    EXPECT_EQ(caption.text().trimmed(), "1-ABC-123/Peeters");
}

TEST(Series, RefusesANumberThatItLacks)
{
    // The numbers of this series run from 1 to 4. Indexing outside a series throws, whereas
    // value() gives a blank.
    EXPECT_THROW(sysvar.adtypeN[0], Error);
    EXPECT_THROW(sysvar.adtypeN[5], Error);
    EXPECT_EQ(sysvar.weeg_scherm_N_klantleverancier.value(0), "");
}

struct SysvarTest : BothEnginesTest {
    SysvarTest() { startAs("JAN", "POORT"); }

    static void startAs(const QString& user, const QString& machine)
    {
        appl.user = user;
        appl.machine = machine;
        // User and machine are set first because load picks the rows by them. The reset clears
        // what the previous session left in memory, so that a value found after load is a default
        // or comes from the table.
        sysvar.reset();
        sysvar.load();
    }

    static QStringList storedKeys()
    {
        QStringList keys;
        // Reads in the order of the code index, so the keys come sorted by code.
        for (const F_sysvar& row : Cursor(F_sysvar::code))
            keys << QStringList{row.sv_code, row.sv_user, row.sv_machine}.join(u'/');
        return keys;
    }

    static void storeText(const QString& code, const QString& text)
    {
        // Goes around sysvar.save, as a row from elsewhere would. User and machine stay blank,
        // which makes it a setting for everyone.
        F_sysvar row;
        row.sv_code = code;
        row.sv_valuec = text;
        insert(row);
    }
};
ON_BOTH_ENGINES(SysvarTest);

TEST_P(SysvarTest, StoresOnlyWhatChangedAndReadsEveryKindBack)
{
    sysvar.mailbody = "Beste,\nin bijlage  ";
    sysvar.factmin = 12.75_d;
    sysvar.weegnr = false;
    sysvar.datfin = Date(2025, 12, 31);
    sysvar.gseNprot[2] = 4;
    // Already the value in memory, so no TIMEOUT row may appear among the stored keys.
    sysvar.timeout = 500;
    sysvar.save();
    EXPECT_THAT(storedKeys(), testing::ElementsAre("DATFIN//", "FACTMIN//", "GSE2PROT//", "MAILBODY//", "WEEGNR//"));

    startAs("JAN", "POORT");
    // The line break inside the text survives, the blanks at its end do not.
    EXPECT_EQ(sysvar.mailbody, "Beste,\nin bijlage");
    EXPECT_EQ(sysvar.factmin, 12.75_d);
    EXPECT_FALSE(sysvar.weegnr);
    EXPECT_EQ(sysvar.datfin, Date(2025, 12, 31));
    EXPECT_EQ(sysvar.gseNprot[2], 4);
}

TEST_P(SysvarTest, WritesAValueThatReturnsToWhatWasLoaded)
{
    // 500 is also the value from before the first save. The second save must compare with the 900
    // stored last, not with what was loaded, or the row would keep 900.
    for (const int timeout : {900, 500}) {
        sysvar.timeout = timeout;
        sysvar.save();
        EXPECT_EQ(find(F_sysvar::code, "TIMEOUT")->sv_valuen, timeout);
    }
}

TEST_P(SysvarTest, LeavesAnotherWorkstationsChangeAlone)
{
    // Stored after this session loaded, so memory still has the old mailto. Saving mailfrom must
    // not write that old value over the new row.
    storeText("MAILTO", "elders@example.org");
    sysvar.mailfrom = "hier@example.org";
    sysvar.save();
    sysvar.load();
    EXPECT_EQ(sysvar.mailto, "elders@example.org");
}

TEST_P(SysvarTest, SavesAgainWhatWasRolledBack)
{
    sysvar.timeout = 900;
    const auto failingAction = [] {
        sysvar.save();
        throw Error("mislukt");
    };
    EXPECT_THROW(runTransaction(failingAction), Error);
    // The rollback took the row away. If the first save still counted as done, timeout would look
    // unchanged here and never be stored.
    sysvar.save();
    EXPECT_EQ(storedKeys(), QStringList{"TIMEOUT//"});
}

TEST_P(SysvarTest, KeepsSettingsPerUserAndPerWorkstation)
{
    // One leading underscore keeps a setting per user, two keep it per workstation.
    sysvar._messagetype = 3;
    sysvar.__weegnetwerk_type = 2;
    sysvar.save();

    // JA is the beginning of JAN and must not get the rows of JAN, so the message type is the
    // default 1. The workstation is the same, so its 2 stays.
    startAs("JA", "POORT");
    EXPECT_EQ(std::pair(sysvar._messagetype, sysvar.__weegnetwerk_type), std::pair(1, 2));
    startAs("JAN", "POORT2");
    EXPECT_EQ(std::pair(sysvar._messagetype, sysvar.__weegnetwerk_type), std::pair(3, 1));

    // Without a user name a user setting leaves no row: JAN's is the only _MESSAGETYPE in the end.
    startAs("", "POORT");
    sysvar._messagetype = 2;
    sysvar.save();
    // With userproperties off, the workstation setting is stored under a blank machine, next to
    // the row of POORT.
    appl.userproperties = false;
    sysvar.__weegnetwerk_type = 3;
    sysvar._messagetype = 1;
    sysvar.save();
    EXPECT_THAT(storedKeys(), testing::UnorderedElementsAre("_MESSAGETYPE/JAN/", "__WEEGNETWERK_TYPE//POORT",
                                                            "__WEEGNETWERK_TYPE//"));
}

TEST_P(SysvarTest, ProtectsPasswordsAndStillReadsPlainOnes)
{
    // A password stored as plain text must stay readable next to the protected ones that save
    // writes.
    storeText("FTPPW", "van vroeger");
    sysvar.mailpw = "geheim";
    sysvar.save();
    EXPECT_FALSE(find(F_sysvar::code, "MAILPW")->sv_valuec.contains("geheim"));

    startAs("JAN", "POORT");
    EXPECT_EQ(sysvar.mailpw, "geheim");
    EXPECT_EQ(sysvar.ftppw, "van vroeger");
}

TEST_P(SysvarTest, ALostKeyCostsOnlyThePasswordAndNeverOverwritesIt)
{
    sysvar.mailpw = "geheim";
    sysvar.timeout = 900;
    sysvar.save();
    // Kept to show that the row is the same after a session that could not read it.
    const QString stored = find(F_sysvar::code, "MAILPW")->sv_valuec;
    ASSERT_TRUE(QFile::remove(appl.path("DATA/secret.key")));

    startAs("JAN", "POORT");
    // The password could not be read, so memory does not hold it. Saving must leave its row alone
    // rather than replace it with a blank, and the lost key is reported once for load and save
    // together.
    sysvar.save();
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(sysvar.timeout, 900);
    EXPECT_EQ(find(F_sysvar::code, "MAILPW")->sv_valuec, stored);
}

struct SettingsTest : DossierTest {};

TEST_F(SettingsTest, TheInterestsFileIsWrittenOnlyForAChange)
{
    // Blanks alone are no change, so no file is made.
    appl.tIntresses[1] = "  ";
    sysvar.save();
    EXPECT_FALSE(QFile::exists(appl.path("intresses.txt")));

    // Written in capitals and read back under a name in small letters. The é is a single byte, and
    // the empty second line keeps its place, so Café is number 3.
    dossier.writeFile("INTRESSES.TXT", "Zand\r\n\r\nCaf\xe9");
    sysvar.load();
    EXPECT_EQ(appl.tIntresses[3], "Café");
    appl.tIntresses[2] = "Grind";
    sysvar.save();
    // Written in full: three texts and 125 empty lines, 128 lines that each end in CR LF.
    EXPECT_EQ(readFile(appl.path("intresses.txt")), "Zand\r\nGrind\r\nCaf\xe9" + QByteArray("\r\n").repeated(126));
}

TEST_F(SettingsTest, StatusesAreFrenchForAFrenchUser)
{
    appl.taal = "F";
    sysvar.startup();
    EXPECT_EQ(textOf(lists::tklstatus, "B "), "hors d'usage");
    // Stays Dutch for a French user, since this description comes from a setting and not from the
    // fixed texts.
    EXPECT_EQ(textOf(lists::tklstatus, "R"), "Periodieke klant");
    EXPECT_EQ(textOf(lists::tlvstatus, "G"), "Actif");
}

TEST_F(SettingsTest, ExpressionsReadAllButSecrets)
{
    appl.printcopy = 2;
    const auto value = [](const char* text) { return Expression::parse(text).evaluate(); };
    EXPECT_EQ(value("Sysvar.Weeg_Versie + appl.User + MS_Taal"), Value("-TSTN"));
    // The 2 of printcopy plus the default protocol 1.
    EXPECT_EQ(value("appl.PrintCopy + sysvar.gse2prot"), Value(3));
    // Passwords and connection strings must not be readable from an expression. A bare mailto,
    // without sysvar in front, is refused as well.
    for (const char* hidden :
         {"sysvar.mailpw", "appl.sql_connectionstring", "sysvar.autocyclus_badge_sql_connection", "mailto"})
        EXPECT_THROW(value(hidden), Error) << hidden;
}

/// Stored settings of all, of users and of workstations, some of them as another program may have left them.
struct StoredSettingsTest : DossierTest {
    StoredSettingsTest()
    {
        // JA next to JAN and a name outside ASCII show whether users are compared as a whole.
        // LAYOUT has rows for both a user and a workstation, so both must match.
        for (const auto& [code, user, machine] : {std::tuple("TIMEOUT", "", ""),
                                                  {"_MESSAGETYPE", "JAN", ""},
                                                  {"_MESSAGETYPE", "JA", ""},
                                                  {"_MESSAGETYPE", "\u00c9LO", ""},
                                                  {"__WEEGNETWERK_TYPE", "", "POORT"},
                                                  {"__WEEGNETWERK_TYPE", "", "KANTOOR"},
                                                  {"LAYOUT", "JAN", "POORT"},
                                                  {"LAYOUT", "JA", "KANTOOR"},
                                                  {"GONE", "", ""},
                                                  {"GONE", "JAN", ""},
                                                  {"MAILTO", "", ""}})
            store(code, user, machine, "eerst");
        // Removes both GONE rows and stores one again after MAILTO, which leaves gaps where the
        // old rows were.
        for (F_sysvar& gone : Cursor(F_sysvar::code).range("GONE").all())
            remove(gone);
        store("GONE", "", "", "terug");
        // Names with a blank at their end, in other capitals, or as bytes rather than text.
        Connection& connection = dossier.database().connection();
        connection.execute("INSERT INTO f_sysvar(sv_code, sv_user, sv_machine) VALUES('BLANK', 'JAN ', ''), "
                           "('CAPITALS', '', 'poort'), ('BYTES', 'JAN', ''), ('BYTES', '', 'POORT')");
        // SQLite never treats a blob as equal to text, even with the same bytes, so reading ahead
        // has to tell the two apart just as the query does.
        connection.execute("UPDATE f_sysvar SET sv_user = CAST(sv_user AS blob), sv_machine = CAST(sv_machine AS blob) "
                           "WHERE sv_code = 'BYTES'");
    }

    static void store(const QString& code, const QString& user, const QString& machine, const QString& text)
    {
        F_sysvar row;
        row.sv_code = code;
        row.sv_user = user;
        row.sv_machine = machine;
        row.sv_valuec = text;
        insert(row);
    }

    /// As the log-in reads them when nothing was read ahead.
    static std::vector<F_sysvar> readNow(const QString& user, const QString& machine)
    {
        // A blank user or machine means everyone, so a row counts when both of its keys are either
        // blank or the ones asked for.
        const Condition mine = col(&F_sysvar::sv_user).in({"", user}) && col(&F_sysvar::sv_machine).in({"", machine});
        return Cursor(F_sysvar::user).where(mine).all();
    }

    static QStringList describe(const std::vector<F_sysvar>& rows)
    {
        QStringList all;
        // The row id is part of the text, so an equal setting from a different row counts as a
        // difference, and so does another order.
        for (const F_sysvar& row : rows)
            all << QStringList{QString::number(row.rowId()), row.sv_code, row.sv_user, row.sv_machine, row.sv_valuec}
                       .join(u'/');
        return all;
    }

    /// The dossier's database opened again as the start opens it, with the stored settings read ahead.
    std::unique_ptr<Database> openAsTheStartDoes()
    {
        const DatabaseLocation location = dossier.database().location();
        // Must come before the Database is made for the same location, as that is what takes over
        // the opened connection and the rows read with it.
        openDatabaseAhead(location, storedSettingsReadAhead());
        return std::make_unique<Database>(location, schemaTables());
    }
};

TEST_F(StoredSettingsTest, ReadAheadTheyAreWhatTheLogInReadsForEveryUserAndWorkstation)
{
    for (const QString user : {"", "JAN", "JA", "ANN", "\u00c9LO", "JAN "}) {
        for (const QString machine : {"", "POORT", "poort", "KANTOOR", "ELDERS"}) {
            SCOPED_TRACE(qPrintable(user + '/' + machine));
            // Opened again for each pair, so that each answer starts from a fresh reading ahead.
            const std::unique_ptr<Database> again = openAsTheStartDoes();
            const UseDatabase use(*again);
            const std::vector<F_sysvar> readAhead = storedSettingsOf(user, machine);
            // Two empty lists would be equal too and prove nothing. The rows for everyone, such as
            // TIMEOUT, match any pair.
            ASSERT_FALSE(readAhead.empty());
            EXPECT_EQ(describe(readAhead), describe(readNow(user, machine)));
        }
    }
}

TEST_F(StoredSettingsTest, ASettingStoredSinceTheyWereReadAheadIsReadAsStored)
{
    // By another workstation or program between the opening and the log-in, or by this one.
    for (const bool here : {false, true}) {
        const std::unique_ptr<Database> again = openAsTheStartDoes();
        const UseDatabase use(*again);
        const std::unique_ptr<Database> other = dossier.connectAgain();
        {
            // Changes one row, adds one and removes one after the reading ahead. The block ends
            // the use of the writing connection, so storedSettingsOf below works through the
            // reopened database again.
            const UseDatabase writer(here ? *again : *other);
            F_sysvar mailto = *find(F_sysvar::code, "MAILTO", "", "");
            mailto.sv_valuec = here ? "hier" : "elders";
            update(mailto);
            store("MAILFROM", "JAN", "", "nieuw");
            F_sysvar gone = *find(F_sysvar::code, "TIMEOUT", "", "");
            remove(gone);
        }
        const std::vector<F_sysvar> rows = storedSettingsOf("JAN", "POORT");
        EXPECT_EQ(describe(rows), describe(readNow("JAN", "POORT")));
        const QStringList described = describe(rows);
        // The text after the last slash is the stored value.
        EXPECT_EQ(described.filter("/MAILTO//").value(0).section(u'/', -1), here ? "hier" : "elders");
        EXPECT_EQ(described.filter("/MAILFROM/").size(), 1);
        EXPECT_EQ(described.filter("/TIMEOUT/").size(), 0);
        // Puts back what the next round counts on: without TIMEOUT, find would have no row to
        // give, and a MAILFROM left behind would be found twice.
        const UseDatabase writer(*other);
        for (F_sysvar& added : Cursor(F_sysvar::code).range("MAILFROM").all())
            remove(added);
        store("TIMEOUT", "", "", "eerst");
    }
}

} // namespace
} // namespace quendral
