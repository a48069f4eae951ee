/*
 * Tests the exchange of dossiers with the Informex platform: messages, transfer, returned data,
 * and the info pad that carries a calculation. On the full path makeinformexdos collects text in
 * informex, writeinformex moves it to the message file, send runs the transfer program and decode
 * reads the import file. InformexTest supplies settings and a temporary folder in which
 * quendral-claims-sim plays that program. DecodeTest starts halfway: it places one record in
 * dataIn and calls decodedata, then looks at the stored rows, the changes and the raised events.
 */
#include "claims/platform/informex.h"
#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "lib/text/numbers.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/os/held_file.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/dosauxgb.h"
#include "schema/dosauxns.h"
#include "schema/dosauxst.h"
#include "schema/dosinf.h"
#include "schema/doslog.h"
#include "schema/dosschadegv.h"
#include "schema/dossiers_wacht.h"
#include "schema/informex.h"
#include "schema/wrakopk.h"
#include "support/base/file_modes.h"
#include "support/lib/dossier_test.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace quendral {
namespace {

/// The stand-in under the transfer program's name, through a script of its own: a running program cannot be opened
/// for writing, so a link to the one that other tests run at the same time would look busy.
void installProgram(const QString& path)
{
    // exec replaces the shell with the program, so whoever ends the started process ends the
    // program itself and not a shell around it.
    replaceFile(path, "#!/bin/sh\nexec '" + QCoreApplication::applicationDirPath().toUtf8() +
                          "/quendral-claims-sim' transfer \"$@\"\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// Sets the sending half of a row; a test that reads data in adds the block, its positions and
// if_import.
Informex definition(int order, const QString& code, const QString& expression, bool exported = true)
{
    Informex row;
    row.if_volgorde = order;
    row.if_oms = "Veld " + code;
    row.if_informnr = code;
    row.if_expr = expression;
    row.if_export = exported;
    return row;
}

/// A dossier folder with the platform's settings and an exchange folder in which the stand-in plays its programs.
class InformexTest : public DossierTest {
protected:
    // The settings pass controleparameters as they stand. The password has five characters and the
    // station number four; a six-character password and a three-character station number are
    // refused below.
    InformexTest()
    {
        sysvar.infbemiddelaar = "123456789";
        sysvar.infpaswoord = "GEHEI";
        sysvar.infgoedknr = "A12";
        sysvar.infstationnr = "ST01";
        sysvar.infbestand = exchange.filePath("informex.snd");
        sysvar.informex_importbestand = exchange.filePath("informex.imp");
        sysvar.informex_wachttijd = 10;
        informexServices.printLists = [this](const std::vector<MelkorpLine>& lines, const Value&) {
            printed.push_back(lines);
        };
    }
    // The handlers capture the fixture or locals of a test, so they must not outlive it.
    ~InformexTest() override { informexServices = {}; }

    /// The starter definitions of the fields, whose blocks the stand-in answers in.
    void starterDefinitions()
    {
        const auto add = [](int order, const QString& code, const QString& expression, bool exported, int block,
                            int from, int to) {
            Informex row = definition(order, code, expression, exported);
            row.if_blok = block;
            row.if_vanpos = from;
            row.if_totpos = to;
            row.if_import = block > 0;
            insert(row);
        };
        // ZZ is read from positions 3 to 9 of block 01 but not sent; the other three go both ways.
        add(1, "ZZ", ".ds_uinformopdrnr", false, 1, 3, 9);
        add(2, "E4", ".ds_idosnrdesinf", true, 2, 3, 22);
        add(3, "A1", ".ds_vplaat", true, 3, 3, 22);
        add(4, "B1", ".ds_lnaam", true, 4, 3, 42);
    }

    /// Puts the stand-in into the exchange folder under the transfer program's name, with its job text.
    void installPlatform(const QString& scenario = "normal")
    {
        installProgram(exchange.filePath("WinfTRF.exe"));
        replaceFile(exchange.filePath("JCL"), "JOB INFORMEX\r\n");
        // Two sections hold a NUMBER, so reading the wrong one shows: GENERAL would give 8, LOT
        // gives 42.
        replaceFile(exchange.filePath("winform.ini"), "[GENERAL]\r\nNUMBER=7\r\n[LOT]\r\nNUMBER=41\r\n");
        replaceFile(exchange.filePath("claims-sim.scenario"), scenario.toUtf8());
    }

    DossierRecord dossier123()
    {
        DossierRecord dossier = DossierRecord::blank("000123");
        dossier.ds.ds_lnaam = "VERZEKERING NOORD";
        dossier.ds.ds_vplaat = "1-ABC-123";
        dossier.ds2.ds_ibstexp = "E";
        dossier.ds2.ds_iaudatex = "N";
        dossier.ds2.ds_idosnrdesinf = "E/6000123/EXP";
        transaction([&] { dossier.store(); });
        return dossier;
    }

    QString messageFile() const { return fromWindows1252(readFile(exchange.filePath("informex.snd"))); }

    QTemporaryDir exchange;
    std::vector<std::vector<MelkorpLine>> printed;
};

TEST_F(InformexTest, AMessageHasOneHeaderAndAPartPerDossierInLinesOf80)
{
    insert(definition(1, "A1", ".ds_vplaat"));
    insert(definition(2, "B1", ".ds_lnaam"));
    Informex limited = definition(3, "B2", ".ds_bschlnaam");
    // The fifteen characters of the name are cut to JANSSENS P, with the blank included in the
    // ten.
    limited.if_maxlen = 10;
    insert(limited);
    insert(definition(4, "C1", ".ds_vcontrolediv"));
    Informex evenEmpty = definition(5, "C2", ".ds_woffgn");
    // Without this flag a field that is false is left out, as C1 is; with it C2 is sent as N.
    evenEmpty.if_doorsturenleeg = true;
    insert(evenEmpty);
    replaceFile(exchange.filePath("winform.ini"), "[LOT]\r\nNUMBER=41\r\n");

    DossierRecord first = DossierRecord::blank("000123");
    first.ds.ds_vplaat = "1-abc-123";
    // Capitals without accents are sent, and the @ becomes ^, because @ separates the fields of a
    // message.
    first.ds.ds_lnaam = "Assurée @ Gent";
    first.ds.ds_bschlnaam = "Janssens Pieter";
    first.ds2.ds_ibstexp = "E";
    first.ds2.ds_iaudatex = "J";
    DossierRecord second = DossierRecord::blank("000124");
    // With an assignment number the head carries 4567 as 0004567 and the trimmed R77, in place of
    // E000123N.
    second.ds2.ds_uinformopdrnr = 4567;
    second.ds2.ds_arepertorium = " R77 ";

    tmqinformex exchangeWith;
    ASSERT_EQ(exchangeWith.makeinformexdos(first), "");
    ASSERT_EQ(exchangeWith.makeinformexdos(second), "");
    // The header is a fixed start, then intermediary, password, approval number, station and lot;
    // 41 in the file gives 000042.
    const QString header = "@H@INF123456789GEHEIA12ST01000042@";
    // The header comes once; the second dossier adds its part straight behind the first.
    EXPECT_EQ(exchangeWith.informex, header + "A@504@K@E000123N@A1@1-ABC-123@B1@ASSUREE ^ GENT@B2@JANSSENS P@C2@N@" +
                                         "A@504@K@0004567R77@C2@N@");
    EXPECT_EQ(readFile(exchange.filePath("winform.ini")), "[LOT]\r\nNUMBER=41\r\n") << "the lot number is only read";

    const QString message = exchangeWith.informex;
    ASSERT_EQ(exchangeWith.writeinformex(), "");
    EXPECT_TRUE(exchangeWith.informex.isEmpty());
    const QStringList lines = messageFile().split("\r\n");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), 80);
    // Joined again the lines give the message unchanged, so the breaks fall at 80 and nothing is
    // added or lost.
    EXPECT_EQ(lines.join(""), message);

    // The archive copy has blanks where the password stands.
    const QDir sent(QDir(appl.progdir).filePath("Informex/Send"));
    const QStringList copies = sent.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(copies.size(), 1);
    const QString copy = fromWindows1252(readFile(sent.filePath(copies[0] + "/informex.snd")));
    // Six characters of fixed start and nine of the intermediary come first, so the password is at
    // 15 to 19. From 20 on the copy equals the file.
    EXPECT_EQ(copy.mid(15, 5), "     ");
    EXPECT_EQ(copy.mid(20), messageFile().mid(20));
}

TEST_F(InformexTest, TheSettingsAndTheMandatoryFieldsAreCheckedBeforeADossierIsAdded)
{
    const struct {
        QString* setting;
        QString value;
        QString refusal;
    } cases[] = {
        {&sysvar.infbemiddelaar, "", "Bemiddelaarsnummer ongeldig"},
        {&sysvar.infpaswoord, "ZESLET", "Paswoord bemiddelaar ongeldig"},
        {&sysvar.infgoedknr, "", "Goedkeuringsnummer ongeldig"},
        {&sysvar.infstationnr, "ST1", "Stationnummer ongeldig"},
        {&sysvar.infbestand, " ", "Export bestand ongeldig"},
    };
    // Each wrong value is put back before the next one, so the refusal seen belongs to that
    // setting and not to an earlier one.
    for (const auto& each : cases) {
        const QString kept = *each.setting;
        *each.setting = each.value;
        EXPECT_EQ(tmqinformex::controleparameters(), each.refusal);
        *each.setting = kept;
    }

    for (const QString& code : {"A1", "A2", "A3"}) {
        Informex mandatory = definition(1, code, ".ds_bschlnaam");
        mandatory.if_verplicht = true;
        insert(mandatory);
    }
    tmqinformex exchangeWith;
    EXPECT_EQ(exchangeWith.makeinformexdos(DossierRecord::blank("000123")), "Niet doorgestuurd");
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_THAT(user.messages[0].toStdString(), HasSubstr("niet ingevuld : \n\nVeld A1\nVeld A2\nVeld A3\n"));
    // A refused dossier adds nothing, not even the header.
    EXPECT_TRUE(exchangeWith.informex.isEmpty());
}

TEST_F(InformexTest, TheLotNumberIsTheOneOfTheLotSectionPlusOne)
{
    // Three NUMBER lines, of which the one under LOT counts: 41 gives 42.
    replaceFile(exchange.filePath("winform.ini"), "NUMBER=3\r\n[GENERAL]\r\nNUMBER=9\r\n[LOT]\r\nNUMBER=41\r\n");
    // Called without arguments it works the number out and stores nothing, which is why the second
    // call gives 42 again.
    EXPECT_EQ(tmqinformex::aanpassen_zendingnummer(), 42);
    EXPECT_FALSE(QFileInfo::exists(exchange.filePath("LOTNUMBR")));
    // With true the number is stored: in LOTNUMBR and under LOT, and the NUMBER above the first
    // section also goes up, from 3 to 4. The one under GENERAL stays.
    EXPECT_EQ(tmqinformex::aanpassen_zendingnummer({}, true), 42);
    EXPECT_EQ(readFile(exchange.filePath("LOTNUMBR")), "42");
    EXPECT_EQ(readFile(exchange.filePath("winform.ini")),
              "NUMBER=4\r\n[GENERAL]\r\nNUMBER=9\r\n[LOT]\r\nNUMBER=42\r\n");
}

TEST_F(InformexTest, ASentDossierGetsItsAssignmentNumberAndItsEventsListsAndPhotos)
{
    starterDefinitions();
    installPlatform();
    const DossierRecord dossier = dossier123();
    std::vector<LetterEvent> events;
    int listsLeft = -1;
    informexServices.letters = [&](LetterEvents& raised, PlatformLists& lists) {
        events = raised.events;
        listsLeft = lists.listCount();
        EXPECT_TRUE(raised.logWordDocs);
    };

    tmqinformex exchangeWith;
    ASSERT_EQ(exchangeWith.makeinformexdos(dossier), "");
    ASSERT_EQ(exchangeWith.writeinformex(), "");
    ASSERT_TRUE(exchangeWith.send());
    // After a successful send the message file is gone, so a file left there means a message that
    // was not sent.
    EXPECT_FALSE(QFileInfo::exists(sysvar.infbestand));
    EXPECT_FALSE(QFileInfo::exists(exchange.filePath("Data.snd")));
    EXPECT_THAT(readFile(exchange.filePath("winform.ini")).toStdString(), HasSubstr("[LOT]\r\nNUMBER=42"));
    // The platform's answer may be open to all; the copy that the dossier keeps of it is not.
    ASSERT_TRUE(QFile::setPermissions(sysvar.informex_importbestand,
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    exchangeWith.decode();
    EXPECT_EQ(filesOpenToOthers(QDir(appl.progdir).filePath("Informex/Receive")), QStringList());

    const auto stored = DossierRecord::read("000123");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->ds2.ds_uinformopdrnr, 2000123) << user.messages.join("|").toStdString();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event, "XWZ");
    EXPECT_EQ(events[1].event, "XOD");
    EXPECT_EQ(events[0].dossier, "000123");
    EXPECT_EQ(listsLeft, 2) << "the confirmation and the list about the message";
    ASSERT_EQ(exchangeWith.curUpdInf.size(), 1u);
    EXPECT_EQ(exchangeWith.curUpdInf[0].cur_new, "2000123");

    QStringList logged;
    for (const Dosinf& row : Cursor(Dosinf::dossier))
        logged << row.di_dossier + ' ' + row.di_type;
    // The first row has no dossier: the reading of the file is logged before a record is tied to a
    // dossier.
    EXPECT_THAT(logged, ElementsAre(" READ", "000123 READ", "000123 LIST 9S", "000123 LIST 99L"));
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].front().cur_lijn, "INFORMEX  BEVESTIGING OPDRACHT");
    EXPECT_EQ(printed[0].back().cur_pagina, 3) << "the form feed opens a page";
    EXPECT_TRUE(QFileInfo::exists(QDir(appl.progdir).filePath("fotos/A000123/Informex/01/schade1.jpg")));
}

TEST_F(InformexTest, AFailedTransferIsReportedAndKeepsTheMessage)
{
    starterDefinitions();
    const DossierRecord dossier = dossier123();
    const auto sendWith = [&](const QString& scenario) {
        replaceFile(exchange.filePath("claims-sim.scenario"), scenario.toUtf8());
        user.forget();
        tmqinformex exchangeWith;
        EXPECT_EQ(exchangeWith.makeinformexdos(dossier), "");
        // A failed run leaves its message file, and writeinformex then asks before it replaces it;
        // the Yes answers that. Without a file no question comes, so no answer is queued.
        if (QFileInfo::exists(sysvar.infbestand))
            user.answers = {Answer::Yes};
        EXPECT_EQ(exchangeWith.writeinformex(), "");
        const bool sent = exchangeWith.send();
        EXPECT_TRUE(QFileInfo::exists(sysvar.infbestand)) << scenario.toStdString();
        return sent;
    };

    // No program has been installed yet, so the run stops before the scenario matters.
    EXPECT_FALSE(sendWith("normal"));
    EXPECT_THAT(user.messages, ElementsAre("WinFTRF locatie niet gedefineerd"));

    installPlatform();
    EXPECT_FALSE(sendWith("none"));
    EXPECT_THAT(user.messages.last().toStdString(), HasSubstr("geen nieuw antwoord"));

    // The answer of an earlier exchange is no answer to this one.
    replaceFile(sysvar.informex_importbestand, "oud");
    EXPECT_FALSE(sendWith("none"));

    sysvar.informex_wachttijd = 1;
    EXPECT_FALSE(sendWith("hung"));
    EXPECT_THAT(user.messages.last().toStdString(), HasSubstr("antwoordt niet"));

    {
        // A shared hold on the program file makes it look in use; it ends with the braces, so the
        // next case starts without it.
        const auto running = HeldFile::tryHold(exchange.filePath("WinfTRF.exe"), HeldFile::Mode::Shared);
        EXPECT_FALSE(sendWith("normal"));
        EXPECT_THAT(user.messages.last().toStdString(), HasSubstr("Programa in gebruik : "));
    }
    {
        // A hold on this id file is how an exchange on a second workstation looks; the message
        // text tells the two cases apart.
        const auto otherWorkstation =
            HeldFile::tryHold(QDir(appl.progdir).filePath("Id/Informex.Id"), HeldFile::Mode::Exclusive);
        EXPECT_FALSE(sendWith("normal"));
        EXPECT_EQ(user.messages.last(), "Informex is in gebruik");
    }

    // A corrupt answer is sent, but not read.
    user.answers = {Answer::Yes};
    sysvar.informex_wachttijd = 10;
    replaceFile(exchange.filePath("claims-sim.scenario"), "corrupt");
    tmqinformex exchangeWith;
    ASSERT_EQ(exchangeWith.makeinformexdos(dossier), "");
    ASSERT_EQ(exchangeWith.writeinformex(), "");
    // send succeeds because an answer arrived; it is decode that finds it corrupt, and the
    // dossier's number stays 0.
    ASSERT_TRUE(exchangeWith.send());
    exchangeWith.decode();
    EXPECT_EQ(user.messages.last(), "Bestand is corrupt");
    EXPECT_EQ(DossierRecord::read("000123")->ds2.ds_uinformopdrnr, 0);
}

TEST_F(InformexTest, TheOfferTheLetterAndTheVehicleRequestHaveTheirOwnParts)
{
    tmqinformex exchangeWith;
    // The values are fitted to their widths: BEM1 padded to nine characters, 12345 filled to
    // 0012345. No header is put before this part.
    exchangeWith.makeinformexofferte(2000123, "BEM1", "12345", "10", "wrak @ gent");
    EXPECT_EQ(exchangeWith.informex, "A@524@K@2000123 @05@BEM1     @06@0012345@07@10@10@WRAK ^ GENT@");

    DossierRecord dossier = DossierRecord::blank("000123");
    dossier.ds2.ds_ibstexp = "E";
    dossier.ds.ds_vchassisnr = " WVWZZZ1KZ6W000001 ";
    // A letter hangs on an assignment, so a dossier without the number is refused.
    EXPECT_EQ(exchangeWith.makeinformexbericht(dossier, "R1", "x", 5), "Dossier heeft geen informexnr");
    dossier.ds2.ds_uinformopdrnr = 2000123;
    // Each line of the text gets its own K part: 005 followed by 01, 02 and 03. The empty second
    // line keeps its number but has no 07 field. The letter also takes the place of the offer that
    // stood in informex.
    EXPECT_EQ(exchangeWith.makeinformexbericht(dossier, "R1", "Beste\r\n\r\nGroeten", 5), "");
    EXPECT_EQ(exchangeWith.informex, "A@900@K@R1       00501@17@2000123@16@Y@06@Y@07@BESTE@"
                                     "K@R1       00502@K@R1       00503@07@GROETEN@");

    sysvar.informex_stationnr2 = "ST02";
    dossier.ds2.ds_uinformopdrnr = 0;
    exchangeWith.informex.clear();
    ASSERT_EQ(exchangeWith.makeinformexvin(dossier), "");
    const QString request = QStringList(messageFile().split("\r\n")).join("");
    // The first 33 characters end with the six-digit lot number, which is cut off so that the
    // check does not depend on it.
    EXPECT_EQ(request.left(33).chopped(6), "@H@INF123456789GEHEIA12ST02");
    EXPECT_EQ(request.mid(34), "A@504@K@E000123N@60@WVWZZZ1KZ6W000001@L9@999999@2C@1V@X0@014@");
    EXPECT_EQ(readFile(exchange.filePath("informex.xa4")), readFile(sysvar.infbestand));
    // makeinformexvin writes the file itself, so no writeinformex follows and the text is already
    // cleared.
    EXPECT_TRUE(exchangeWith.informex.isEmpty());
}

TEST_F(InformexTest, ATrialReadingListsWhatTheTextFillsAndStoresNothing)
{
    starterDefinitions();
    tmqinformex exchangeWith;
    // Positions 3 to 9 of block 01 give 2000123 and leave the E out; the plate is listed in small
    // letters.
    exchangeWith.decodesim("012000123E\r\n031-ABC-123\r\n");
    QStringList read;
    for (const InformexChange& change : exchangeWith.curUpdInfDos)
        read << change.cur_informex + '=' + change.cur_new;
    EXPECT_THAT(read, ElementsAre("ZZ=2000123", "A1=1-abc-123"));
    EXPECT_FALSE(DossierRecord::read(""));
}

/// Returned data for dossier 000123 with assignment 2000123, holding a closing field and the remarks.
QString returnedRecord(const QString& closing, const QString& plate = "1-ABC-123")
{
    // There is no block 04, so the field of definition B1 has nothing to read. The plate is padded
    // to 20, which fills positions 3 to 22.
    return "01" + QString("2000123E") + "\r\n02E/6000123/EXP        \r\n03" + plate.leftJustified(20) + "\r\n05" +
           closing + "\r\n";
}

// Applies returned records straight to stored dossiers, without files or the transfer program. The
// exchange is a member, so the events of one apply are still there at the next unless a test
// clears them.
class DecodeTest : public InformexTest {
protected:
    DecodeTest()
    {
        starterDefinitions();
        Informex closing = definition(5, "98", ".ds_iafgesloten", false);
        closing.if_blok = 5;
        closing.if_vanpos = 3;
        closing.if_totpos = 3;
        closing.if_import = true;
        insert(closing);
    }

    // Replaces dataIn with one R 9 list and decodes it; decodedata counts from 1. The result is
    // the dossier code, empty when the dossier could not be stored, and -1 when the record was put
    // among the waiting ones.
    QString apply(const QString& text, bool create = false)
    {
        exchangeWith.dataIn = {{.type = "R", .lijstnr = 9, .data = text}};
        return exchangeWith.decodedata(1, create);
    }

    QStringList raised() const
    {
        QStringList codes;
        for (const LetterEvent& event : exchangeWith.Events.events)
            codes << event.event;
        return codes;
    }

    tmqinformex exchangeWith;
};

TEST_F(DecodeTest, AClosedDossierRaisesItsDecisionAndTextIsComparedBlind)
{
    DossierRecord dossier = dossier123();
    dossier.ds2.ds_uinformopdrnr = 2000123;
    // With these two fields set, a closing record raises XFA and XPB between XSL and XOD.
    dossier.ds.ds_fkfakinfor = "Y";
    dossier.ds2.ds_ugwbesl = "P";
    dossier.ds.ds_vplaat = "1-abc-123";
    transaction([&] { dossier.store(); });

    EXPECT_EQ(apply(returnedRecord("Y")), "000123");
    EXPECT_THAT(raised(), ElementsAre("XSL", "XFA", "XPB", "XOD"));
    ASSERT_EQ(exchangeWith.curUpdInfDos.size(), 1u) << "the plate differs in letter case only";
    EXPECT_EQ(exchangeWith.curUpdInfDos[0].cur_informex, "98");
    EXPECT_EQ(DossierRecord::read("000123")->ds.ds_vplaat, "1-ABC-123");

    exchangeWith.Events.events.clear();
    EXPECT_EQ(apply(returnedRecord("N", "2-XYZ-999")), "000123");
    // With N the same dossier raises XWZ in place of XSL, XFA and XPB.
    EXPECT_THAT(raised(), ElementsAre("XWZ", "XOD"));
}

TEST_F(DecodeTest, ADossierThatCannotBeStoredRaisesNothingAndAnUnknownOneWaits)
{
    DossierRecord dossier = dossier123();
    dossier.ds2.ds_uinformopdrnr = 2000123;
    dossier.ds2.ds_infwbev = true;
    transaction([&] { dossier.store(); });
    {
        // The lock is on the second row, ds2. That refuses the whole dossier, unlike a lock on ds,
        // which leaves out that one row. It ends with the braces.
        const Lock held(DossierRecord::read("000123")->ds2);
        EXPECT_EQ(apply(returnedRecord("Y")), "");
    }
    EXPECT_THAT(raised(), ElementsAre());
    EXPECT_EQ(user.messages.last(), "Dossier corrupt : 000123");
    EXPECT_TRUE(DossierRecord::read("000123")->ds2.ds_infwbev) << "nothing of it was stored";
    EXPECT_TRUE(Cursor(Dosinf::dossier).range(QString("000123")).firstRecord() == std::nullopt);

    // Another expert's dossier of a known plate and damage date waits beside it.
    EXPECT_EQ(apply("012000999E\r\n02E/9999999/XYZ\r\n031-ABC-123\r\n"), "-1");
    const auto waiting = Cursor(Dossiers_wacht::id).firstRecord();
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->dw_informopdrnr, 2000999);
    EXPECT_TRUE(exchangeWith.curUpdInfDos.empty());
}

TEST_F(DecodeTest, ADossierHeldOnAFormKeepsItsOwnRowAndTheLogSaysSo)
{
    DossierRecord dossier = dossier123();
    dossier.ds2.ds_uinformopdrnr = 2000123;
    dossier.ds.ds_vplaat = "1-ABC-123";
    transaction([&] { dossier.store(); });
    const QTemporaryDir folder;
    openLog(folder.filePath("quendral.log"));
    {
        // As the dossier form holds it while the dossier is being edited.
        const Lock held(DossierRecord::read("000123")->ds);
        EXPECT_EQ(apply(returnedRecord("Y", "2-XYZ-999")), "000123");
    }
    openLog({});
    const DossierRecord stored = *DossierRecord::read("000123");
    EXPECT_EQ(stored.ds.ds_vplaat, "1-ABC-123");
    EXPECT_EQ(stored.ds2.ds_iafgesloten, "Y") << "the second row is not held, and is read in";
    EXPECT_THAT(raised(), Contains("XSL"));
    EXPECT_THAT(readFile(folder.filePath("quendral.log")).toStdString(),
                HasSubstr("dossier 000123 is in use elsewhere; its row in dossiers is left as it was"));

    exchangeWith.Events.events.clear();
    EXPECT_EQ(apply(returnedRecord("Y", "2-XYZ-999")), "000123");
    EXPECT_EQ(DossierRecord::read("000123")->ds.ds_vplaat, "2-XYZ-999") << "once it is free again";
}

TEST_F(DecodeTest, AReadCalculationReplacesTheDossiersOwn)
{
    DossierRecord dossier = dossier123();
    dossier.ds2.ds_uinformopdrnr = 2000123;
    transaction([&] { dossier.store(); });
    // An entry is a code of two characters, nine digits in hundredths and a sign: A1, 000012345
    // and - give -123.45. One blank later the second begins, and 000000100 gives 1.
    const QString globalCodes = "58" + QString("A1000012345-") + QString(" ").repeated(1) + "B2000000100 ";
    // The price starts at position 14, after eleven characters for the operation and its fields,
    // and counts hundredths: 00004500 is 45.
    const QString standard = "57" + QString("REP0123").leftJustified(11, u' ') + "00004500";
    const auto calculation = [&] {
        QStringList rows;
        for (const Dosauxgb& row : Cursor(Dosauxgb::code))
            rows << row.au_code + '=' + row.au_waarde;
        for (const Dosauxst& row : Cursor(Dosauxst::code))
            rows << row.au_bewerking + '/' + row.au_index + '/' + row.au_prae + '/' + row.au_ae;
        return rows;
    };
    EXPECT_EQ(apply(returnedRecord("N") + globalCodes + "\r\n" + standard + "\r\n"), "000123");
    EXPECT_THAT(calculation(), ElementsAre("A1=-123.45", "B2=1", "REP/0123/45/"));
    // This record has no block 57, and the operation stored by the first one is gone too.
    EXPECT_EQ(apply(returnedRecord("N") + globalCodes + "\r\n"), "000123");
    EXPECT_THAT(calculation(), ElementsAre("A1=-123.45", "B2=1")) << "read again, not added";
}

TEST(Remarks, OnlyPairsOfDigitsAboveZeroAreKept)
{
    // Split in pairs this is 03, 05, 00, 00 and 17, and the zero pairs drop out.
    EXPECT_EQ(checkaanmerk("0305000017"), "030517");
    // A5 is no pair of digits, and in the next case the last 1 has no partner.
    EXPECT_EQ(checkaanmerk("03A5"), "03");
    EXPECT_EQ(checkaanmerk("031"), "03");
}

TEST_F(DecodeTest, EarlierDamageIsRewrittenAndAnOfferSentAgainUpdatesItsRow)
{
    DossierRecord dossier = dossier123();
    dossier.ds2.ds_uinformopdrnr = 2000123;
    dossier.ds2.ds_ioffgld = true;
    dossier.ds.ds_woffav = true;
    transaction([&] { dossier.store(); });
    const auto lineAt = [](int block, std::vector<std::pair<int, QString>> values) {
        QString line = QString::number(block).rightJustified(2, u'0');
        for (const auto& [position, value] : values)
            line = line.leftJustified(position - 1, u' ') + value;
        return line + "\r\n";
    };
    // 00012345 is 123.45 and 125 is 12.5: the amount has two decimals, the duration one.
    const QString damage = lineAt(19, {{3, "1999001"}, {50, "230415"}, {64, "00012345"}, {72, "125"}});
    // Position p of the second line is p + 130 in the joined one: 132 characters come before it
    // and its two digits go. The amount at 249 is thus written at 119.
    const auto offer = [&](const QString& number, const QString& amount) {
        // An offer runs on into the line after it, whose own two digits are left out.
        return lineAt(41, {{3, number}, {13, "240131"}, {19, "1405"}, {32, "WRAKKEN BV"}}) +
               lineAt(42, {{249 - 130, amount}});
    };
    // The damage is sent twice in one record and still raises XVS once.
    apply(returnedRecord("N") + damage + damage + offer("001", "00150000"));
    EXPECT_THAT(raised(), testing::IsSupersetOf({"XVS", "XOF"}));
    EXPECT_EQ(raised().count("XVS"), 1);
    EXPECT_FALSE(DossierRecord::read("000123")->ds.ds_woffav);

    exchangeWith.Events.events.clear();
    // Offer 001 is known by now and gets the new amount 1750; 002 is new and takes the next row
    // number, 000040 after 000020.
    apply(returnedRecord("N") + damage + offer("001", "00175000") + offer("002", "00090000"));
    const std::vector<Dosschadegv> cases = Cursor(Dosschadegv::code).all();
    ASSERT_THAT(cases, testing::SizeIs(1)) << "the history is replaced, not added to";
    EXPECT_EQ(cases[0].sg_waarde, xVAL("123.45", u'.'));
    EXPECT_EQ(cases[0].sg_duur, xVAL("12.5", u'.'));
    EXPECT_EQ(cases[0].sg_schadedat, Date(2023, 4, 15));
    const std::vector<Wrakopk> offers = Cursor(Wrakopk::code).all();
    ASSERT_THAT(offers, testing::SizeIs(2));
    EXPECT_EQ(offers[0].ok_det, "000020");
    EXPECT_EQ(offers[0].ok_waarde, xVAL("1750", u'.'));
    EXPECT_EQ(offers[0].ok_offuur, "14:05");
    EXPECT_EQ(offers[0].ok_rlnaam, "WRAKKEN BV");
    EXPECT_TRUE(offers[0].ok_geldig);
    EXPECT_EQ(offers[1].ok_det, "000040");
    // The first offer line of this record updated a known offer: no new one to announce.
    EXPECT_EQ(raised().count("XOF"), 0);
}

TEST_F(InformexTest, AnInfoPadCarriesTheCalculationAndReadingItBackReplacesTheLines)
{
    DossierRecord dossier = dossier123();
    dossier.ds2.ds_uonderdelen = xVAL("12.5", u'.');
    transaction([&] {
        dossier.store();
        Informex parts = definition(1, "U1", ".ds_uonderdelen");
        parts.if_audatex = true;
        insert(parts);
        Informex name = definition(2, "U2", ".ds_lnaam");
        name.if_audatex = true;
        insert(name);
        insert(definition(3, "A1", ".ds_vplaat")); // not a calculation field
        Dosauxgb global;
        global.au_dossier = "000123";
        global.au_det = "000020";
        global.au_code = "A1";
        global.au_waarde = "-123.45";
        insert(global);
        Dosauxst operation;
        operation.au_dossier = "000123";
        operation.au_det = "000020";
        operation.au_bewerking = "REP";
        operation.au_index = "0123";
        operation.au_prae = "45";
        insert(operation);
    });
    // The decimal sign of the system is used in the text, hence 12,50 and -123,45. The setting is
    // global, so it is put back below, before the pad with points is read.
    appl.system_point = ",";
    tmqinformex exchange;
    EXPECT_EQ(exchange.makeinfopad(*DossierRecord::read("000123")),
              "@K@E000123@U1@12,50@U2@VERZEKERING NOORD@M5@A1-123,45@N1@REP0123       0@N5@45@");
    appl.system_point = ".";

    // Two operations each with their part price, a stray price, and a negative amount.
    EXPECT_TRUE(exchange.decodeinfopad("@K@E123@U1@0012.50-@U2@Zuid@N3@9@N1@REP0123 002   0@N3@0015@\r\n"
                                       "N1@SPU0456 001   0@N3@20@P1@XYZ0001   0100@P2@Lamp@P5@0002 000K@"));
    // In the pad above, the 9 before the first operation belongs to none and is dropped; a price
    // after N1 goes with that operation. 0012.50- is read as -12.5, E123 as dossier 000123, and
    // the line break inside the pad is skipped.
    const auto stored = DossierRecord::read("000123");
    EXPECT_EQ(stored->ds2.ds_uonderdelen, -xVAL("12.5", u'.'));
    EXPECT_EQ(stored->ds.ds_lnaam, "Zuid");
    const std::vector<Dosauxst> operations = Cursor(Dosauxst::code).all();
    ASSERT_THAT(operations, testing::SizeIs(2));
    EXPECT_EQ(operations[0].au_det, "000020");
    EXPECT_EQ(operations[0].au_ae, "2");
    EXPECT_EQ(operations[0].au_prond, "15");
    EXPECT_EQ(operations[1].au_det, "000040");
    EXPECT_EQ(operations[1].au_prond, "20");
    const std::vector<Dosauxns> other = Cursor(Dosauxns::code).all();
    ASSERT_THAT(other, testing::SizeIs(1));
    EXPECT_EQ(other[0].au_prijs, "100");
    EXPECT_EQ(other[0].au_oms, "Lamp");
    EXPECT_EQ(other[0].au_aeklas, "K");
    // The pad has no global codes, and the dossier's old one is removed with a message.
    EXPECT_TRUE(Cursor(Dosauxgb::code).all().empty());
    EXPECT_EQ(user.messages.last(), "Opgelet! Er werden geen globale codes gedefineerd");

    // This text has no K part to name a dossier, so it is refused as a pad.
    EXPECT_FALSE(exchange.decodeinfopad("@A1@X@"));
    EXPECT_EQ(user.messages.last(), "Ongeldig infopad bestand");
}

TEST_F(InformexTest, AnAtSignInAnOperationLineCannotEndItsPart)
{
    DossierRecord dossier = dossier123();
    dossier.ds2.ds_iaudatex = "J";
    transaction([&] {
        dossier.store();
        Dosauxst operation;
        operation.au_dossier = "000123";
        operation.au_det = "000020";
        // An unchanged @ would end the part after R, and P0123 would be taken for the code of the
        // next field.
        operation.au_bewerking = "R@P";
        operation.au_index = "0123";
        operation.au_prond = "1@5";
        insert(operation);
    });
    tmqinformex exchange;
    const QString infoPad = exchange.makeinfopad(*DossierRecord::read("000123"));
    EXPECT_THAT(infoPad.toStdString(), HasSubstr("@N1@R^P0123       0@N3@1^5@"));
    EXPECT_TRUE(exchange.makeinformexdos(*DossierRecord::read("000123")).isEmpty());
    EXPECT_THAT(exchange.informex.toStdString(), HasSubstr("@N1@R^P0123       0@N3@1^5@"));
}

TEST(InfoPadValues, NumbersLoseTheirFillingZerosAndOtherTextStays)
{
    // Zeros in front go but one digit stays, so 000 gives 0; zeros behind the point and a sign are
    // kept, and 0A12 is no number.
    for (const auto& [given, stored] : std::vector<std::pair<QString, QString>>{
             {"0012", "12"}, {"000", "0"}, {"0012.50", "12.50"}, {"-007", "-7"}, {"0A12", "0A12"}, {"", ""}})
        EXPECT_EQ(infZero(given), stored) << given.toStdString();
}

TEST_F(DecodeTest, AMarkedWaitingDossierIsTakenOverOnceAndOtherwiseStaysTheOnlyRow)
{
    ASSERT_EQ(apply("012000999E\r\n02E/9999999/XYZ\r\n039-XYZ-999\r\n"), "-1");
    auto waiting = Cursor(Dossiers_wacht::id).firstRecord();
    ASSERT_TRUE(waiting);
    // dw_read marks the row for read_wacht. The stored list comes back as well, as an S entry
    // before the record.
    waiting->dw_read = true;
    waiting->dw_list9s = "BEREKENING\r\n";
    transaction([&] { update(*waiting); });

    tmqinformex exchange;
    EXPECT_EQ(exchange.read_wacht(), "");
    ASSERT_THAT(exchange.dataIn, testing::SizeIs(2));
    EXPECT_EQ(exchange.dataIn[0].type, "S");
    // The entry keeps the id of its waiting row, which ties the record to a row that exists
    // already.
    EXPECT_EQ(exchange.dataIn[1].id, waiting->dw_id);

    // Read back without taking it over, it is not copied into a second waiting row.
    EXPECT_EQ(exchange.decodedata(2, false), "-1");
    EXPECT_THAT(Cursor(Dossiers_wacht::id).all(), testing::SizeIs(1));

    // Taken over, it becomes a dossier and its waiting row goes.
    const QString code = exchange.decodedata(2, true, exchange.dataIn[0].data);
    // A code other than -1 means that a dossier was made and the record no longer waits.
    ASSERT_FALSE(code.isEmpty());
    ASSERT_NE(code, "-1");
    EXPECT_EQ(DossierRecord::read(code)->ds2.ds_uinformopdrnr, 2000999);
    EXPECT_TRUE(Cursor(Dossiers_wacht::id).all().empty());
}

/// A line of a block with values at their positions, as the platform fills the rest with blanks.
QString blockLine(int block, const std::vector<std::pair<int, QString>>& values)
{
    // leftJustified does not shorten, so values must be given in rising order of position: one
    // whose place is already passed would land at the end of the line.
    QString line = QString::number(block).rightJustified(2, u'0');
    for (const auto& [position, value] : values)
        line = line.leftJustified(position - 1, u' ') + value;
    return line + "\r\n";
}

TEST_F(DecodeTest, TheRegistrationDataAndTheModelAreTakenOverOnce)
{
    DossierRecord dossier = dossier123();
    dossier.ds2.ds_uinformopdrnr = 2000123;
    // This value is replaced by the model read in, while the 123456 stored from it is kept against
    // later data.
    dossier.ds.ds_atypemodel = "999999";
    transaction([&] { dossier.store(); });
    const QString registration = blockLine(12, {{3, "AB123"},
                                                {9, "VOLKSWAGEN"},
                                                {29, "GOLF"},
                                                {43, "E123456"},
                                                {50, "01598"},
                                                {55, "0077"},
                                                {59, "D"},
                                                {60, "150301"},
                                                {66, "230115"}});
    // The model number keeps its first six digits, 123456. The five version codes stand 22
    // positions apart and are stored joined together.
    const QString vehicle =
        blockLine(61, {{3, "12345678"}}) + blockLine(62, {{3, "V1"}, {25, "V2"}, {47, "V3"}, {69, "V4"}, {91, "V5"}});
    apply(returnedRecord("N") + registration + blockLine(13, {{119, "1XYZ789"}}) + vehicle);
    DossierRecord stored = *DossierRecord::read("000123");
    // This mark, now set, is what keeps the next registration data out; the test clears it further
    // down to let data in again.
    EXPECT_TRUE(stored.ds.ds_vcontrolediv);
    EXPECT_EQ(stored.ds.ds_vplaat, "1XYZ789") << "the second line's plate, when it has one";
    EXPECT_EQ(stored.ds.ds_vmerkdiv, "VOLKSWAGEN");
    EXPECT_EQ(stored.ds.ds_vmodeldiv, "GOLF");
    EXPECT_EQ(stored.ds.ds_vpvg, "E123456");
    EXPECT_EQ(stored.ds.ds_vcyclinder, 1598);
    EXPECT_EQ(stored.ds.ds_vvermogen, 77);
    EXPECT_EQ(stored.ds.ds_vbrandst, "D");
    EXPECT_EQ(stored.ds.ds_v1stgb, Date(2015, 3, 1));
    EXPECT_EQ(stored.ds.ds_vlaatstegb, Date(2023, 1, 15));
    EXPECT_EQ(stored.ds.ds_atypemodel, "123456");
    EXPECT_EQ(stored.ds.ds_auitvoeringen, "V1V2V3V4V5");

    // Taken over once: later registration data leave the dossier's alone, and a known model stays.
    apply(returnedRecord("N", "1XYZ789") + blockLine(12, {{3, "CD456"}, {9, "OPEL"}}) + blockLine(61, {{3, "999"}}));
    stored = *DossierRecord::read("000123");
    EXPECT_EQ(stored.ds.ds_vmerkdiv, "VOLKSWAGEN");
    EXPECT_EQ(stored.ds.ds_atypemodel, "123456");

    // Without a second line the plate is the first line's; blank numbers and dates keep what the dossier has.
    stored.ds.ds_vcontrolediv = false;
    transaction([&] { stored.store(); });
    apply(returnedRecord("N", "1XYZ789") + blockLine(12, {{3, "CD456"}, {9, "OPEL"}, {50, "00000"}}));
    stored = *DossierRecord::read("000123");
    EXPECT_EQ(stored.ds.ds_vplaat, "CD456");
    EXPECT_EQ(stored.ds.ds_vmerkdiv, "OPEL");
    EXPECT_EQ(stored.ds.ds_vmodeldiv, "") << "make and model are taken as they come";
    // 00000 counts as blank, so the 1598 of the first record stays.
    EXPECT_EQ(stored.ds.ds_vcyclinder, 1598);
    EXPECT_EQ(stored.ds.ds_v1stgb, Date(2015, 3, 1));
}

TEST_F(DecodeTest, NonStandardOperationsComeTwoALineWithTheirSignsAndPrices)
{
    DossierRecord dossier = dossier123();
    dossier.ds2.ds_uinformopdrnr = 2000123;
    transaction([&] { dossier.store(); });
    // An entry takes 65 positions, so the second starts at 68. In the first, 0012- is a labour of
    // -12 and, behind 010 and K, 00012345 is 123.45.
    const QString operations = blockLine(
        56, {{3, "ABC0001"}, {10, "0012-"}, {15, "DEUR"}, {34, "REF1"}, {55, "010K00012345"}, {68, "XYZ0002"}});
    // In the last line the first half is blank; QRS is still read from the second and numbered on
    // to 000060.
    apply(returnedRecord("N") + operations + blockLine(56, {{68, "QRS0003"}}));
    QStringList rows;
    for (const Dosauxns& row : Cursor(Dosauxns::code))
        rows << QStringList{row.au_det, row.au_bewerking, row.au_index,  row.au_ae,   row.au_oms,
                            row.au_ref, row.au_sleet,     row.au_aeklas, row.au_prijs}
                    .join('/');
    // A blank labour is stored as 0 here, while the other blank columns stay empty.
    EXPECT_THAT(rows, ElementsAre("000020/ABC/0001/-12/DEUR/REF1/010/K/123.45", "000040/XYZ/0002/0/////",
                                  "000060/QRS/0003/0/////"));
}

} // namespace
} // namespace quendral
