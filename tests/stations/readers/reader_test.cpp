#include "platform/db/engine/connection.h"
#include "platform/db/lock.h"
#include "schema/codes/badges.h"
#include "schema/tarra.h"
#include "schema/weeg2.h"
#include "stations/badges/badge_card.h"
#include "stations/readers/badge_reader.h"
#include "support/stations/site_test.h"
#include "support/ui/grid_driver.h"
#include "support/ui/shown_texts.h"
#include "weighing/rules/access/adr.h"
#include "weighing/rules/access/outputs.h"

namespace quendral {
namespace {

using Key = sim::BadgeTerminal::Key;
using Verdict = sim::BadgeTerminal::Verdict;

/// A reader without a station behind it, so that a started cycle stays as the reader left it.
struct Reader : SiteTest {
    Reader()
    {
        sysvar.controlenul = false;
        createBadge(card);
    }

    sim::BadgeTerminal& terminal() { return site.terminal(1); }

    Verdict present(const QString& number = "1")
    {
        site.presentBadge(1, number);
        clock.advance(2s);
        return terminal().verdict();
    }

    void ask(BadgeRequest code, const Value& data = {})
    {
        ASSERT_TRUE(badge.setrequest(1, code, "Produkt ?", data));
        site.waitUntil("the keypad", [this] { return terminal().asksInput(); });
    }

    QString answer()
    {
        site.waitUntil("an answer", [] { return badge[1].Requests.answered; });
        return *badge.getrequest(1);
    }

    Badgepar& par = site.addReader(1).ParRec;
    Badges card;
    const WeighingCycle& cycle = gse[1].Cyclussen;
};

TEST_F(Reader, AnAcceptedBadgeSwitchesItsOutputsAndStartsTheCycle)
{
    par.bp_output_badgereceived = 1;
    par.bp_output_badgeok = 2;
    par.bp_output_badgenok = 3;
    par.bp_tsweeg = 2;
    card.bd_laatste_melding = "Buiten de uren";
    update(card);
    site.start();

    EXPECT_EQ(present(), Verdict::Accepted);
    EXPECT_TRUE(terminal().output(1) && terminal().output(2) && !terminal().output(3));
    EXPECT_TRUE(cycle.running);
    EXPECT_EQ(std::tuple(cycle.badge, cycle.reader, cycle.direction), std::tuple("000001", 1, "I"));
    EXPECT_EQ(gse.touch[2].tsCyclussen.badge, "000001");
    reread(card);
    EXPECT_EQ(card.bd_laatste_melding, "");
}

TEST_F(Reader, WithoutAnIndicatorABadgeGetsNoAnswer)
{
    par.bp_gseweeg = 0;
    site.start();
    EXPECT_EQ(present(), Verdict::None);
}

TEST_F(Reader, ARefusalIsShownInTheDriversLanguageAndStartsNothing)
{
    Tarra expired;
    expired.tar_nrplaat = "OUD";
    expired.tar_controle_datum1 = today() - 1;
    insert(expired);
    card.bd_taal = "F";
    update(card);
    site.start();

    EXPECT_EQ(present("77"), Verdict::Refused);
    EXPECT_EQ(terminal().displayLine(4), "Badge ongeldig");
    {
        const Lock beingEdited(card);
        EXPECT_EQ(present(), Verdict::Refused);
        EXPECT_EQ(terminal().displayLine(4), "Badge in gebruik");
    }

    const Badges good = card;
    const std::tuple<const char*, Value, QString> cases[] = {
        {"bd_toestand", Toestand::Free, "Badge non actif"},
        {"bd_groep", "NACHT", "Hors horaire"},
        {"bd_tccontroleopterrein", true, "Pas sur le site"},
        {"bd_nrplaat", "OUD", KiesTaal("F", ControleAdr({"OUD"})).left(20).trimmed()},
    };
    for (const auto& [field, value, text] : cases) {
        reread(card);
        card.copyFrom(good);
        card.set(field, value);
        update(card);
        EXPECT_EQ(present(), Verdict::Refused) << field;
        EXPECT_EQ(terminal().displayLine(4), text);
    }
    reread(card);
    EXPECT_EQ(card.bd_laatste_melding, KiesTaal("F", ControleAdr({"OUD"})));
    EXPECT_FALSE(cycle.running);
}

TEST_F(Reader, ANumberThatNoBadgeCanHoldIsRefusedAsInvalid)
{
    site.start();
    for (const QString number : {"12'3;4", "\"; DRO", "1#"}) {
        EXPECT_EQ(present(number), Verdict::Refused) << qPrintable(number);
        EXPECT_EQ(terminal().displayLine(4), "Badge ongeldig") << qPrintable(number);
    }
    EXPECT_EQ(Cursor<Badges>().all().size(), 1);
    EXPECT_FALSE(cycle.running);
    EXPECT_EQ(present(), Verdict::Accepted);
}

TEST_F(Reader, ADriverWhoseCardWasReadIsToldOfAFaultInTheDossierInHisLanguage)
{
    card.bd_taal = "F";
    update(card);
    site.start();
    EXPECT_EQ(present(), Verdict::Accepted);

    dossier.database().connection().execute("ALTER TABLE badges RENAME TO badges_away");
    EXPECT_EQ(present(), Verdict::Refused);
    EXPECT_EQ(terminal().displayLine(4), "Panne, voir bureau");
    EXPECT_EQ(present("77"), Verdict::Refused);
    EXPECT_EQ(terminal().displayLine(4), "Storing, meld u aan") << "a card that no reader read: the program's language";
    dossier.database().connection().execute("ALTER TABLE badges_away RENAME TO badges");
    EXPECT_EQ(failures.size(), 2) << "each is told to the operator";
    failures.clear();
}

TEST_F(Reader, ABadgeThatFailsTheSecondCheckGetsTheRefusalSignal)
{
    par.bp_output_badgenok = 3;
    site.start();
    site.presentBadge(1, "1");
    site.waitUntil("the acceptance", [&] { return terminal().verdict() == Verdict::Accepted; });
    card.bd_toestand = Toestand::Free;
    update(card);
    clock.advance(2s);

    EXPECT_EQ(terminal().verdict(), Verdict::Refused);
    EXPECT_EQ(terminal().displayLine(1), "Badge buiten gebruik");
    EXPECT_TRUE(terminal().output(3));
    EXPECT_FALSE(cycle.running);
}

TEST_F(Reader, ATagGivesThePlateItsLimitsAndItsOpenWeighing)
{
    sysvar.tagreaders_gebruiken = true;
    par.bp_tagreader = 1;
    Tarra truck;
    truck.tar_nrplaat = "1-ABC-123";
    truck.tar_tag = "000101";
    truck.tar_type = "V";
    truck.tar_maxbrut = 32000;
    insert(truck);
    Weeg2 open;
    open.wg_nrplaat = truck.tar_nrplaat;
    open.wg_status = "G";
    open.wg_badge = "000009";
    insert(open);
    site.start();

    EXPECT_EQ(present(), Verdict::Refused);
    gse.tags.addtag(1, "000101");
    EXPECT_EQ(present(), Verdict::Accepted);
    reread(card);
    reread(open);
    EXPECT_EQ(std::tuple(card.bd_nrplaat, card.bd_maxbrut, open.wg_badge), std::tuple("1-ABC-123", 32000, "000001"));
    EXPECT_EQ(present(), Verdict::Refused) << "a read serves once";
}

TEST_F(Reader, TextsAreShownAndInputsReported)
{
    site.start();
    badge.setrequest(1, BadgeRequest::DSX, "123456789012345678901", 403);
    clock.advance(10s);
    EXPECT_EQ(terminal().displayLine(4), "  123456789012345678");
    EXPECT_TRUE(badge.setrequest(1, BadgeRequest::CLR));
    terminal().setInput(2, true);
    clock.advance(1s);
    EXPECT_EQ(terminal().displayLine(4), "");
    EXPECT_TRUE(badge.inputactive(1, 2) && !badge.inputactive(1, 1));
}

TEST_F(Reader, KeypadAnswersDependOnTheRequestAndTheClosingKey)
{
    using enum BadgeRequest;
    site.start();
    const std::tuple<BadgeRequest, Value, Key, const char*> cases[] = {
        {RCD, {}, Key::Ok, "000042"}, {RCD, 4, Key::Go, "0042"},   {RCD, 6, Key::Stop, ""},
        {RCX, 6, Key::Ok, "42"},      {RCX, 6, Key::Stop, "B#42"}, {ROC, {}, Key::Go, "2#"},
    };
    for (const auto& [code, length, key, expected] : cases) {
        ask(code, length);
        // Its acknowledgement must not pass for one of the dialogue's.
        BadgeOutput(1, 1);
        terminal().keyIn("42", key);
        EXPECT_EQ(answer(), expected);
    }
}

TEST_F(Reader, AQuestionEndsByItsTimeOutAlsoOnASilentTerminal)
{
    site.start();
    ask(BadgeRequest::RCX);
    clock.advance(58s);
    EXPECT_FALSE(badge[1].Requests.answered);
    EXPECT_EQ(answer(), "-1");
    clock.advance(1s);
    EXPECT_FALSE(terminal().asksInput());

    terminal().faults.silent = true;
    badge.setrequest(1, BadgeRequest::RCX, "?");
    EXPECT_EQ(answer(), "-1");
    badge.setrequest(1, BadgeRequest::DSP, "Te laat");
    clock.advance(1s);
    EXPECT_EQ(badge[1].Requests.code, BadgeRequest::None);
}

TEST_F(Reader, WhatWasTypedForAWithdrawnQuestionDoesNotAnswerTheNext)
{
    site.start();
    for (Milliseconds pause = 0ms; pause < 400ms; pause += 25ms) {
        ask(BadgeRequest::RCX);
        clock.advance(pause);
        terminal().setInput(1, true);
        terminal().keyIn("OLD");
        badge.clearrequests(1);
        badge.setrequest(1, BadgeRequest::RCX, "Nieuw ?");
        site.keyInAtReader(1, "NEW");
        EXPECT_EQ(answer(), "NEW");
    }
}

TEST_F(Reader, AnAcceptedBadgeEndsTheRunningQuestion)
{
    sysvar.controlenul = true; // The empty bridge starts no cycle, which would clear the slot.
    site.start();
    ask(BadgeRequest::RCX);
    EXPECT_EQ(present(), Verdict::Accepted);
    EXPECT_EQ(answer(), "");
}

TEST_F(Reader, ATerminalComesBackAfterAPowerCutAndAfterBeingOffLine)
{
    site.start();
    ask(BadgeRequest::RCX);
    terminal().restart();
    site.keyInAtReader(1, "7");
    EXPECT_EQ(answer(), "7");

    terminal().faults.silent = true;
    site.waitUntil("off-line", [] { return badge[1].OffLine; });
    terminal().faults.silent = false;
    gse.Commcent->InitComm();
    clock.advance(15s);
    EXPECT_EQ(present(), Verdict::Accepted);
}

TEST_F(Reader, ASimulatedBadgeIsOnlyShownAndTheTerminalIsLeftAlone)
{
    appl.simbadge = true;
    const BadgeReader simulated(1);
    appl.badge = "1";
    clock.advance(100ms);
    EXPECT_EQ(simulated.link.shownBadge, "000001");
    clock.advance(1min);
    EXPECT_EQ(simulated.link.status, TerminalLink::Status::OnLine);
    EXPECT_TRUE(badge.nocommands(1));
    EXPECT_FALSE(cycle.running);
}

struct ReaderWindow : SiteFormTest {};

TEST_F(ReaderWindow, ShowsTheLineAndTriesTheTerminalOut)
{
    site.addReader(1).name = "Ingang";
    site.start();
    const FormDriver window = opened("badgeread");
    EXPECT_THAT(window.title().toStdString(), testing::StartsWith("Badge [Ingang] : (OQ "));
    EXPECT_EQ(window.text("status"), "On-Line ...");

    window.click("service").click("Display").enter("Output", "2").choose("tOutputSend", "Activate permanent");
    window.click("Send").snapshot("badgeread-service");
    clock.advance(10s);
    EXPECT_EQ(site.terminal(1).displayLine(1), "test");
    EXPECT_TRUE(site.terminal(1).output(2));

    site.terminal(1).faults.silent = true;
    clock.advance(20s);
    EXPECT_EQ(window.text("BadgeNr"), "OFF-LINE");
    site.stop();
    clock.advance(1s);
    EXPECT_FALSE(window.isOpen());
}

TEST_F(ReaderWindow, ARefusedBadgeIsShownWithItsReasonAndTimeAndLogged)
{
    sysvar.controlenul = false;
    site.addReader(1);
    site.start();
    const FormDriver window = opened("badgeread");
    EXPECT_EQ(window.text("lastRefusal"), "Geen badge geweigerd");

    site.presentBadge(1, "77");
    clock.advance(2s);
    EXPECT_THAT(window.text("lastRefusal").toStdString(),
                testing::MatchesRegex("Badge 000077 geweigerd om [0-9]{2}:[0-9]{2}:[0-9]{2}: Badge ongeldig"));
    EXPECT_EQ(window.text("status"), "On-Line ...");
    window.snapshot("badgeread-refused");

    const FormDriver log = open("weeg_badge_log_consultatie").click("Zoeken");
    EXPECT_EQ(GridDriver(log).texts(0), QStringList{"000077"});
    EXPECT_EQ(GridDriver(log).current(6), "Badge ongeldig");
}

TEST_F(ReaderWindow, TheFrenchProgramShowsADutchDriversReasonInFrench)
{
    sysvar.controlenul = false;
    appl.taal = "F";
    Badges dutch;
    dutch.bd_badgenr = "000042";
    dutch.bd_taal = "N";
    dutch.bd_toestand = Toestand::Free;
    insert(dutch);
    site.addReader(1);
    site.start();
    site.presentBadge(1, "42");
    clock.advance(2s);
    EXPECT_THAT(opened("badgeread").text("lastRefusal").toStdString(), testing::EndsWith(": Badge non actif"));
    EXPECT_EQ(shownInDutch(opened("badgeread").form()), QStringList());
}

TEST_F(ReaderWindow, TheSetUpDeskRefusesAnUnknownCardWithoutAReason)
{
    BadgeReaderSetup& desk = site.addReader(1);
    desk.ParRec.bp_controle = true;
    desk.ParRec.bp_richting = Richting::BadgeSetUp;
    site.start();
    site.presentBadge(1, "77");
    clock.advance(2s);
    EXPECT_THAT(opened("badgeread_controle").text("lastRefusal").toStdString(),
                testing::MatchesRegex("Badge 000077 geweigerd om [0-9]{2}:[0-9]{2}:[0-9]{2}"));
}

} // namespace
} // namespace quendral
