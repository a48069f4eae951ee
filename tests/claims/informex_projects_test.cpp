/*
 * Tests the exchange of repair projects with the Informex platform, from building a message to
 * storing what comes back. On the full path makeinformexdos checks the project, logs in and
 * appends to exchange.informex; writeinformex puts that text in data.txt, send runs the client,
 * and decode applies the result file. These steps share the exchange object, above all dossiernr,
 * which tells decode whether the answer belongs to a project or to a request. The numbers drawn
 * for messages are kept in the stored login. ProjectDecodeTest skips the sending half: it sets
 * dossiernr itself and decodes files made by answerFile.
 */
#include "claims/platform/informex_parts.h"
#include "claims/platform/informex_projects.h"
#include "lib/appl/appl.h"
#include "lib/dates/date_text.h"
#include "lib/dossier/dossier.h"
#include "lib/settings/sysvar.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/secrets.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/dosinf.h"
#include "schema/dossiers_wacht.h"
#include "schema/f_makpx.h"
#include "schema/informex.h"
#include "schema/informex_logins.h"
#include "support/base/file_modes.h"
#include "support/lib/dossier_test.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gmock/gmock.h>

namespace quendral {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

// A row is exported when it has an expression and imported when it has a block, so one definition
// can do both. The field to store into, if_impveld, is left to the caller.
Informex projectDefinition(int order, const QString& code, const QString& expression, int block = 0, int from = 0,
                           int to = 0)
{
    Informex row;
    row.if_pakket = informex_parts::projectPackage;
    row.if_volgorde = order;
    row.if_oms = "Veld " + code;
    row.if_informnr = code;
    row.if_expr = expression;
    row.if_export = !expression.isEmpty();
    row.if_blok = block;
    row.if_vanpos = from;
    row.if_totpos = to;
    row.if_import = block > 0;
    return row;
}

/// A returned-data file of one record (9 S, 9 R) from the lines of its blocks.
QString answerFile(const QString& folder, const QStringList& blocks, const QString& name = "result.txt")
{
    QString text = "  09S@HL@\r\nBEREKENING\r\nLIJN 2\r\nLIJN 3\r\n  09R@HL@\r\n " + blocks.join("\r\n") + "\r\n";
    // Counted before the closing line is added, so that line is not in its own count: with one
    // block line there are 6, written as 000006.
    const int lines = int(text.count("\r\n"));
    text += QString(QChar(18)) + QChar(19) + "INFORMEX    " + QString::number(lines).rightJustified(6, u'0') + "\r\n";
    const QString path = QDir(folder).filePath(name);
    replaceFile(path, toWindows1252(text));
    return path;
}

/// A line of a block with a value at a position that counts from 1.
QString blockLine(int block, int position, const QString& value)
{
    // Two digits, as the block number fills positions 1 and 2.
    QString line = QString::number(block).rightJustified(2, u'0');
    // Padding to position - 1 puts the value at the position: "123" at 52 follows 51 characters
    // and ends at 54.
    return line.leftJustified(position - 1, u' ') + value;
}

/// Repair project 000123 of customer 000001 and vehicle W1, with a login at the platform and the stand-in as the
/// platform's command-line clients.
class ProjectExchangeTest : public DossierTest {
protected:
    ProjectExchangeTest()
    {
        sysvar.winformex2_map_communicatie = work.filePath("Winformex");
        sysvar.winformex2_map_toolbox = work.filePath("Toolbox");
        // The blanks here and around the agreement number have to be gone from the client call,
        // where a test expects -environment=test and -agreement=77.
        sysvar.winformex2_omgeving = " Test ";
        sysvar.winformex2_goedkeurings_nummer = " 77 ";
        sysvar.winformex2_java = work.filePath("java.exe");
        sysvar.informex_wachttijd = 10;
        makeFolder(work.filePath("Toolbox"));
        // The jars can be empty: java.exe below is a shell script that starts quendral-claims-sim,
        // not Java.
        replaceFile(work.filePath("Toolbox/HTB-data.jar"), "");
        replaceFile(work.filePath("Toolbox/HTB-pictures.jar"), "");
        replaceFile(work.filePath("java.exe"), "#!/bin/sh\nexec '" + QCoreApplication::applicationDirPath().toUtf8() +
                                                   "/quendral-claims-sim' \"$@\"\n");
        // The script needs the owner's execute bit, or the system refuses to start it.
        QFile::setPermissions(work.filePath("java.exe"),
                              QFile::permissions(work.filePath("java.exe")) | QFileDevice::ExeOwner);
        // The handler notes what would be shown: the path, and each list still in dataIn as type
        // and number, such as S9.
        projectExchangeServices.results = [this](tmqinformex_tolvenix& exchange, const QString& path) {
            shownResults << path;
            for (const tmqinformexrecord& list : exchange.dataIn)
                shownLists << list.type + QString::number(list.lijstnr);
        };
        transaction([&] {
            Informex_logins login;
            login.il_bemiddelaar = "4444";
            login.il_access_nr = "A-1";
            // Stored protected; the login test expects them readable again in access_pw and
            // intermed_pw.
            login.il_access_pw = dossierSecrets().protect("TOEGANG");
            login.il_paswoord = dossierSecrets().protect("GEHEIM");
            // The last number given out; the first message of a test gets 42.
            login.il_nr = 41;
            insert(login);
            Klpx customer;
            customer.kl_cod = "000001";
            customer.kl_nam = "JANSSENS";
            insert(customer);
            F_plpx vehicle;
            vehicle.pl_code = "W1";
            vehicle.pl_klt = "000001";
            vehicle.pl_chassis = "VIN123";
            insert(vehicle);
            insert(project("000123"));
            // The platform number of the assignment comes back into the project.
            Informex assignment = projectDefinition(1, "ZZ", "", 1, 3, 9);
            assignment.if_impveld = ".pj_inform_nr";
            insert(assignment);
            // A1 goes both ways: the plate is sent from the field and read back into it from
            // positions 3 to 22 of block 03.
            Informex plate = projectDefinition(2, "A1", ".pj_nrpl", 3, 3, 22);
            plate.if_impveld = ".pj_nrpl";
            insert(plate);
        });
    }
    // The services are global and their handler captures this fixture, so it has to be removed
    // before the fixture goes.
    ~ProjectExchangeTest() override { projectExchangeServices = {}; }

    // Builds the row without storing it; a test that needs it in the database inserts it.
    static F_pjpx project(const QString& code, const QString& repairer = "4444")
    {
        F_pjpx row;
        row.pj_cod = code;
        row.pj_klt = "000001";
        row.pj_wagen = "W1";
        row.pj_nrpl = "1-ABC-123";
        row.pj_hersteller = repairer;
        return row;
    }

    // Read anew from the database at each call, so it shows the raised number. The login for 4444
    // must exist, since the row found is dereferenced.
    qint64 sequence() const { return find(Informex_logins::code, QString("4444"))->il_nr; }
    QString communication(const QString& path) const { return work.filePath("Winformex/Communicatie/" + path); }

    QTemporaryDir work;
    QStringList shownResults, shownLists;
};

TEST_F(ProjectExchangeTest, RequestsAndProjectMessagesHaveTheirHeads)
{
    tmqinformex_tolvenix exchange;
    EXPECT_EQ(exchange.read_postbus(), "");
    EXPECT_EQ(exchange.informex, "@A@000@K@09@");
    EXPECT_EQ(exchange.read_postbus(Date(2024, 1, 31)), "");
    // The second request replaced the first, and the one date is sent under both 05 and 06 as day,
    // month and year: 31 January 2024 is 310124.
    EXPECT_EQ(exchange.informex, "@A@000@K@09@05@310124@06@310124@");

    F_pjpx numbered = project("000124");
    numbered.pj_inform_nr = "81234567";
    // The stored pad has a K part of its own; the message takes over what follows it, B1@X@,
    // behind the project's own fields.
    numbered.pj_infopad_gegevens = "@K@D000124@B1@X@";
    transaction([&] { insert(numbered); });
    // makeinformexdos appends, so the request text has to go first.
    exchange.informex.clear();
    EXPECT_EQ(exchange.makeinformexdos(*find(F_pjpx::code, QString("000123"))), "");
    EXPECT_EQ(exchange.makeinformexdos(numbered), "");
    // Each message opens with its own "@", so that two stand in a row; an 8-digit number keeps its last 7.
    EXPECT_EQ(exchange.informex, "@A@504@K@D000123N@A1@1-ABC-123@@A@504@K@1234567N@A1@1-ABC-123@B1@X@");

    // A request takes the place of the messages, and the projects no longer own what comes back.
    EXPECT_EQ(exchange.read_maatschappijen(Date(2024, 1, 31)), "");
    EXPECT_EQ(exchange.informex, "@A@903@K@001@");
    EXPECT_EQ(exchange.dossiernr, "");
}

TEST_F(ProjectExchangeTest, LaterMessagesGoUnderTheFirstLoginEachWithANumberOfItsOwn)
{
    tmqinformex_tolvenix exchange;
    ASSERT_EQ(exchange.makeinformexdos(project("000123")), "");
    EXPECT_EQ(exchange.intermed_nr, "4444");
    EXPECT_EQ(exchange.access_pw, "TOEGANG");
    EXPECT_EQ(exchange.intermed_pw, "GEHEIM");
    // The first number is written bare as 42, while a later message of the same exchange gets six
    // digits, 000043.
    EXPECT_EQ(exchange.check_digit, "42");
    EXPECT_EQ(sequence(), 42);

    // Another repairer, whose login does not exist: the first login still holds.
    transaction([&] { insert(project("000125", "9999")); });
    ASSERT_EQ(exchange.makeinformexdos(project("000125", "9999")), "");
    EXPECT_EQ(exchange.check_digit, "000043");
    EXPECT_EQ(sequence(), 43);

    // A missing vehicle is refused after its number was raised.
    F_pjpx withoutVehicle = project("000123");
    withoutVehicle.pj_wagen = "W9";
    EXPECT_EQ(exchange.makeinformexdos(withoutVehicle), "Ongeldige wagen");
    EXPECT_EQ(sequence(), 44);
    // The refused project added no part, so the count stays at 2.
    EXPECT_THAT(exchange.informex.count("@A@504@"), 2);

    // A new exchange logs in again and draws a number that no message had.
    tmqinformex_tolvenix next;
    ASSERT_EQ(next.makeinformexdos(project("000123")), "");
    // 44 was used up by the refused project, so the next login draws 45.
    EXPECT_EQ(next.check_digit, "45");
}

TEST_F(ProjectExchangeTest, ARefusedCheckNeitherLogsInNorCounts)
{
    transaction([&] {
        // pj_polnr is blank in the fixture's project, so this mandatory field is the one that
        // blocks the message.
        Informex mandatory = projectDefinition(9, "B9", ".pj_polnr");
        mandatory.if_verplicht = true;
        insert(mandatory);
        // The check sees the project's own customer.
        Informex named = projectDefinition(10, "B8", "klpx.kl_nam");
        // The fixture's customer has a name, so B8 is filled and must not be reported.
        named.if_verplicht = true;
        insert(named);
    });
    tmqinformex_tolvenix exchange;
    EXPECT_EQ(exchange.makeinformexdos(project("000123")), "Niet doorgestuurd");
    // The check comes before the login, so no intermediary is set and the stored number stays 41.
    EXPECT_EQ(exchange.intermed_nr, "");
    EXPECT_EQ(sequence(), 41);
    ASSERT_THAT(user.messages, SizeIs(1));
    EXPECT_THAT(user.messages[0].toStdString(), HasSubstr("Veld B9"));
    EXPECT_THAT(user.messages[0].toStdString(), testing::Not(HasSubstr("Veld B8")));
}

TEST_F(ProjectExchangeTest, TheMessageIsWrittenInLinesOf80AndTheClientCallCarriesTheLogin)
{
    tmqinformex_tolvenix exchange;
    // Logs in and draws 42 without needing a project; its text is then overwritten with one whose
    // line breaks are easy to foresee.
    ASSERT_EQ(exchange.read_postbus(), "");
    exchange.informex = QString(200, u'X');
    ASSERT_EQ(exchange.writeinformex(), "");
    // 200 characters give lines of 80, 80 and 40, with no line end after the last.
    EXPECT_EQ(readFile(communication("Data/In/data.txt")),
              QByteArray(80, 'X') + "\r\n" + QByteArray(80, 'X') + "\r\n" + QByteArray(40, 'X'));
    EXPECT_EQ(exchange.informex, "");
    // writeinformex also archives the message, in one new folder under Informex/Send.
    const QStringList sent =
        QDir(QDir(appl.progdir).filePath("Informex/Send")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_THAT(sent, SizeIs(1));
    EXPECT_TRUE(QFileInfo::exists(QDir(appl.progdir).filePath("Informex/Send/" + sent[0] + "/data.txt")));
    EXPECT_THAT(exchange.preparedCall(),
                ElementsAre("-jar", work.filePath("Toolbox/HTB-data.jar"), "-accessNr=A-1", "-accessPass=TOEGANG",
                            "-intermediary=4444", "-password=GEHEIM", "-environment=test", "-agreement=77",
                            "-checkDigit=42", "-inputPath=" + communication("Data/In/"),
                            "-outputPath=" + communication("Data/Out/")));

    // An empty message still gives an empty file, and the folders are emptied first.
    replaceFile(communication("Data/Out/old.txt"), "old");
    ASSERT_EQ(exchange.writeinformex(), "");
    EXPECT_EQ(readFile(communication("Data/In/data.txt")), "");
    EXPECT_FALSE(QFileInfo::exists(communication("Data/Out/old.txt")));
}

TEST_F(ProjectExchangeTest, APlatformAnswerReachesTheProjectItsLogAndTheResult)
{
    tmqinformex_tolvenix exchange;
    ASSERT_EQ(exchange.makeinformexdos(*find(F_pjpx::code, QString("000123"))), "");
    ASSERT_EQ(exchange.writeinformex(), "");
    ASSERT_TRUE(exchange.send());
    // The platform's answer may be open to all; the copy that the dossier keeps of it is not.
    ASSERT_TRUE(QFile::setPermissions(tmqinformex_tolvenix::resultFile(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    exchange.decode(tmqinformex_tolvenix::resultFile());
    EXPECT_EQ(filesOpenToOthers(QDir(appl.progdir).filePath("Informex/Receive")), QStringList());

    EXPECT_EQ(find(F_pjpx::code, QString("000123"))->pj_inform_nr, "2000123");
    QStringList logged;
    for (const Dosinf& row : Cursor(Dosinf::dossier).range(QString("000123")))
        logged << row.di_type;
    // The rows are compared without order: one for the record and one for each of the two lists.
    EXPECT_THAT(logged, testing::UnorderedElementsAre("READ", "LIST 9S", "LIST 99L"));
    ASSERT_THAT(exchange.Events.events, SizeIs(2));
    EXPECT_EQ(exchange.Events.events[0].event, "XWZ");
    EXPECT_EQ(exchange.Events.events[1].event, "XOD");
    EXPECT_EQ(exchange.Events.events[1].dossier, "000123");
    EXPECT_THAT(shownResults, ElementsAre(tmqinformex_tolvenix::resultFile()));
    // The confirmation of 4 lines and the platform's list stay for the result to print.
    EXPECT_THAT(shownLists, ElementsAre("S9", "L99"));
    const QStringList received =
        QDir(QDir(appl.progdir).filePath("Informex/Receive")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_THAT(received, SizeIs(1));
    // decode keeps a copy of the result in a folder whose name starts with that of the file.
    EXPECT_THAT(received[0].toStdString(), testing::StartsWith("result.txt-D"));
}

TEST_F(ProjectExchangeTest, AClientThatFailsOrGivesNoAnswerIsReportedAndTheMessageStays)
{
    // A short wait, so that the hung client is given up soon.
    sysvar.informex_wachttijd = 1;
    for (const char* scenario : {"hung", "none"}) {
        tmqinformex_tolvenix exchange;
        // Cleared for each scenario, because exactly one message is expected from it.
        user.messages.clear();
        ASSERT_EQ(exchange.makeinformexdos(*find(F_pjpx::code, QString("000123"))), "");
        ASSERT_EQ(exchange.writeinformex(), "");
        replaceFile(work.filePath("Winformex/Communicatie/claims-sim.scenario"), scenario);
        EXPECT_FALSE(exchange.send()) << scenario;
        EXPECT_THAT(user.messages, SizeIs(1)) << scenario;
        // The message file must outlive the failure, or there would be nothing left to send again.
        EXPECT_TRUE(QFileInfo::exists(communication("Data/In/data.txt"))) << scenario;
        // No password reaches what is shown.
        EXPECT_THAT(user.messages.join(' ').toStdString(), testing::Not(HasSubstr("GEHEIM"))) << scenario;
    }
}

TEST_F(ProjectExchangeTest, PhotosAreNumberedIntoTheAssignmentsFolderAndSent)
{
    // A copy in memory: the number set on it is not stored.
    F_pjpx numbered = *find(F_pjpx::code, QString("000123"));
    numbered.pj_inform_nr = "123456";
    tmqinformex_tolvenix exchange;
    // The photo folder does not exist yet; once it exists but is empty, the answer below is a
    // different text.
    EXPECT_EQ(exchange.makeinformexpict(numbered), "Geen foto's of informexnr");

    const QString photos = QDir(appl.progdir).filePath("fotos/000123");
    makeFolder(photos);
    EXPECT_EQ(exchange.makeinformexpict(numbered), "Geen foto's bij dossier");
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        replaceFile(QDir(photos).filePath(name), "\xFF\xD8");
    EXPECT_EQ(exchange.makeinformexpict(numbered), "");
    // The folder is named after the number padded to eight digits, 123456 becoming 00123456, and
    // the photos are numbered from 01.
    EXPECT_THAT(filesIn(communication("Fotos/In/00123456.004"), "*.jpg"),
                ElementsAre(communication("Fotos/In/00123456.004/01.jpg"),
                            communication("Fotos/In/00123456.004/02.jpg"),
                            communication("Fotos/In/00123456.004/03.jpg")));
    EXPECT_THAT(user.messages, ElementsAre("fotos zijn doorgestuurd"));
    EXPECT_EQ(exchange.dossiernr, "000123");
}

/// The decoding of returned records, without the clients.
class ProjectDecodeTest : public ProjectExchangeTest {
protected:
    /// Reads a file as the answer to a message for the project, or to a request when `project` is empty.
    void decode(tmqinformex_tolvenix& exchange, const QString& path, const QString& sentFor = "000123")
    {
        // A sent message leaves its project code here; setting it by hand lets decode run without
        // login or client.
        exchange.dossiernr = sentFor;
        exchange.decode(path);
    }
};

TEST_F(ProjectDecodeTest, AfterARequestARecordWaitsAndNamesTheProjectOfBlock06)
{
    transaction([&] {
        Informex chassis = projectDefinition(4, "C1", "", 7, 3, 22);
        chassis.if_impveld = ".pj_chassis";
        insert(chassis);
        Informex name = projectDefinition(5, "C2", "", 8, 3, 22);
        name.if_impveld = ".pj_nam";
        insert(name);
    });
    tmqinformex_tolvenix exchange;
    // The empty last argument marks the answer to a request. Block 06 gives 123, which becomes
    // project 000123.
    decode(
        exchange,
        answerFile(work.path(), {blockLine(1, 3, "3000001  240131"), blockLine(6, 52, "123"), blockLine(7, 3, "VIN123"),
                                 blockLine(8, 3, "PEETERS"), blockLine(23, 50, "240205")}),
        {});
    const std::vector<Dossiers_wacht> waiting = Cursor(Dossiers_wacht::id).all();
    ASSERT_THAT(waiting, SizeIs(1));
    EXPECT_EQ(waiting[0].dw_dossier, "000123");
    EXPECT_EQ(waiting[0].dw_informex_nr, 3000001);
    // The date is that of block 23, 240205, not the 240131 in block 01.
    EXPECT_EQ(waiting[0].dw_datum_in, Date(2024, 2, 5));
    EXPECT_EQ(waiting[0].dw_klant_naam, "PEETERS");
    EXPECT_EQ(waiting[0].dw_wagen, "W1");
    EXPECT_EQ(waiting[0].dw_klant, "000001");
    // The text of the 9 S list, up to the 09R line, stays with the waiting row.
    EXPECT_EQ(waiting[0].dw_list9s, "BEREKENING\r\nLIJN 2\r\nLIJN 3\r\n");
    EXPECT_FALSE(waiting[0].dw_list9sok);
    EXPECT_TRUE(exchange.curUpdInf.empty());
    EXPECT_TRUE(exchange.Events.events.empty());
    // The project is untouched, and nothing is logged for a record that waits.
    EXPECT_EQ(find(F_pjpx::code, QString("000123"))->pj_inform_nr, "");
    EXPECT_FALSE(Cursor(Dosinf::dossier).range(QString("000123")).first());
}

TEST_F(ProjectDecodeTest, RelationsLogicalsAndTheClosingOfAProject)
{
    transaction([&] {
        const auto add = [](int order, const QString& code, const QString& target, int block, int from, int to,
                            const QString& relation = {}) {
            Informex row = projectDefinition(order, code, "", block, from, to);
            row.if_impveld = target;
            row.if_infrelatie = relation;
            insert(row);
        };
        add(4, "98", ".pj_informex_afgesloten", 9, 3, 3);
        add(5, "M1", ".pj_mak", 10, 3, 7, "M");
        add(6, "V1", ".pj_vzm", 11, 3, 6, "V");
        add(7, "L1", ".pj_btw_6", 12, 3, 3);
    });
    tmqinformex_tolvenix exchange;
    decode(exchange,
           answerFile(work.path(), {blockLine(1, 3, "2000123"), blockLine(4, 75, "MAKELAARS BV"),
                                    blockLine(5, 34, "0471234567"), blockLine(9, 3, "Y"), blockLine(10, 3, "4711"),
                                    blockLine(11, 3, "0101"), blockLine(12, 3, "y"), blockLine(28, 11, "000001")}));
    const auto stored = find(F_pjpx::code, QString("000123"));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->pj_informex_afgesloten);
    // Block 12 holds a small y, and a logical is set by a capital Y.
    EXPECT_FALSE(stored->pj_btw_6);
    EXPECT_TRUE(stored->pj_derde);
    // The broker's number 4711 is padded to the key 004711, and the row under that key holds the
    // number as sent. This test defines no field for blocks 04 and 05, yet the broker's name and
    // telephone are read from them.
    EXPECT_EQ(stored->pj_mak, "004711");
    const auto broker = find(F_makpx::code, QString("004711"));
    ASSERT_TRUE(broker);
    EXPECT_EQ(broker->ma_nrwinform, "4711");
    EXPECT_EQ(broker->ma_nam, "MAKELAARS BV");
    EXPECT_EQ(broker->ma_tel, "0471234567");
    // An insurer that is not known keeps the old value, with an error row.
    EXPECT_EQ(stored->pj_vzm, "");
    EXPECT_TRUE(std::ranges::any_of(
        exchange.curUpdInf, [](const InformexChange& row) { return row.cur_error && row.cur_new.contains("0101"); }));
    QStringList events;
    for (const LetterEvent& event : exchange.Events.events)
        events << event.event;
    // XSL joins the two events of a plain answer because block 09 closed the project.
    EXPECT_THAT(events, testing::UnorderedElementsAre("XSL", "XWZ", "XOD"));
    EXPECT_FALSE(stored->pj_informex_datum_update.isEmpty());
}

TEST_F(ProjectDecodeTest, TheRecordGoesToTheProjectThatBlock06NamesAndALockedOneStoresNothing)
{
    transaction([&] { insert(project("000124")); });
    tmqinformex_tolvenix exchange;
    // Sent for 000123 and then 000124: block 06 says which project the record is about.
    decode(exchange, answerFile(work.path(), {blockLine(1, 3, "2000123"), blockLine(6, 52, "123")}), "000124");
    EXPECT_EQ(find(F_pjpx::code, QString("000123"))->pj_inform_nr, "2000123");
    EXPECT_EQ(find(F_pjpx::code, QString("000124"))->pj_inform_nr, "");

    // The lock lasts as long as this variable, so it is still held while decode runs.
    const auto held = Lock::tryTake(*find(F_pjpx::code, QString("000124")));
    ASSERT_TRUE(held);
    tmqinformex_tolvenix locked;
    // Without block 06 the record goes to the project it was sent for, 000124.
    decode(locked, answerFile(work.path(), {blockLine(1, 3, "2000124")}), "000124");
    EXPECT_THAT(user.messages, testing::Contains("Dossier corrupt : 000124"));
    EXPECT_EQ(find(F_pjpx::code, QString("000124"))->pj_inform_nr, "");
    // The refused record leaves no trace in the project: no number, no log row, no event.
    EXPECT_FALSE(Cursor(Dosinf::dossier).range(QString("000124")).first());
    EXPECT_TRUE(locked.Events.events.empty());
}

} // namespace
} // namespace quendral
