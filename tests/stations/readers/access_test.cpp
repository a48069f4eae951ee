#include "lib/appl/appl.h"
#include "platform/base/background.h"
#include "platform/db/lock.h"
#include "schema/badgereg2.h"
#include "schema/codes/badges.h"
#include "schema/codes/weighing.h"
#include "schema/tarra.h"
#include "schema/weeg.h"
#include "schema/weeg2.h"
#include "stations/badges/badge_card.h"
#include "stations/readers/access_check.h"
#include "support/stations/site_test.h"
#include "weighing/rules/access/adr.h"

namespace quendral {
namespace {

using Key = sim::BadgeTerminal::Key;
using Verdict = sim::BadgeTerminal::Verdict;

/// An access-control terminal at the gate: reader 1, which switches its output 1 for a granted pass.
struct AccessReaderTest : SiteTest {
    AccessReaderTest()
    {
        par.bp_controle = true;
        par.bp_gseweeg = 0;
        par.bp_output = 1;
        card.bd_nrplaat = "1-KDR-482";
        createBadge(card);
    }

    sim::BadgeTerminal& terminal() { return site.terminal(1); }

    Verdict present(const QString& number = "1")
    {
        terminal().presentBadge(number);
        clock.advance(2s);
        return terminal().verdict();
    }

    /// Waits for the answer, also while the PIN is compared on a worker.
    Verdict typePin(const QString& pin, Key key = Key::Ok)
    {
        site.keyInAtReader(1, pin, key);
        clock.advanceUntil([this] { return finishBackgroundWork(), terminal().verdict() != Verdict::None; }, 10s);
        clock.advance(1s);
        return terminal().verdict();
    }

    void setPin(const QString& pin)
    {
        reread(card);
        card.bd_paswoord = hashPin(pin);
        update(card);
    }

    void setDirection(const char* direction) { par.bp_richting = direction; }

    /// The passages that were logged, as badge and direction.
    std::vector<std::pair<QString, QString>> passages()
    {
        std::vector<std::pair<QString, QString>> logged;
        for (const Badgereg2& row : Cursor(Badgereg2::datum).all())
            logged.emplace_back(row.br_badge, row.br_richting);
        return logged;
    }

    Weeg2 buffered(const char* status, const QString& plate = "1-KDR-482")
    {
        Weeg2 weighing;
        weighing.wg_code = QString::number(++m_codes).rightJustified(8, u'0');
        weighing.wg_nr = weighing.wg_code.right(6);
        weighing.wg_nrplaat = plate;
        weighing.wg_badge = "000001";
        weighing.wg_status = status;
        insert(weighing);
        return weighing;
    }

    Badgepar& par = site.addReader(1).ParRec;
    Badges card;
    int m_codes = 0;
};

TEST_F(AccessReaderTest, APinIsAskedFirstAndOnlyTheRightOneLetsTheTruckIn)
{
    setPin("4711");
    site.start();

    EXPECT_EQ(present(), Verdict::None) << "only the PIN is asked";
    EXPECT_TRUE(terminal().asksInput());
    EXPECT_EQ(terminal().displayLine(2), "Pincode ?");
    EXPECT_EQ(typePin("4712"), Verdict::Refused);
    EXPECT_EQ(terminal().displayLine(1), "Pincode fout");
    EXPECT_FALSE(terminal().output(1));
    EXPECT_EQ(passages().size(), 0u);
    reread(card);
    EXPECT_FALSE(card.bd_tcopterrein);

    EXPECT_EQ(present(), Verdict::None) << "the next badge is asked its own PIN";
    EXPECT_EQ(typePin("004711"), Verdict::Accepted);
    EXPECT_EQ(terminal().displayLine(1), "Toegang in OK");
    EXPECT_TRUE(terminal().output(1));
    EXPECT_EQ(passages(), (std::vector<std::pair<QString, QString>>{{"000001", "I"}}));
    reread(card);
    EXPECT_TRUE(card.bd_tcopterrein);
    EXPECT_FALSE(terminal().asksInput()) << "the keypad is freed";
}

TEST_F(AccessReaderTest, AKeypadLeftAloneOrClosedWithStopCountsAsAWrongPin)
{
    setPin("4711");
    site.start();
    for (const bool waits : {true, false}) {
        present();
        if (waits) {
            clock.advance(62s);
            EXPECT_EQ(terminal().verdict(), Verdict::Refused);
        } else
            EXPECT_EQ(typePin("4711", Key::Stop), Verdict::Refused);
        EXPECT_EQ(terminal().displayLine(1), "Pincode fout");
    }
    EXPECT_EQ(passages().size(), 0u);
}

TEST_F(AccessReaderTest, ABadgeReadDuringThePromptIsDecidedFromTheStart)
{
    setPin("4711");
    Badges other;
    createBadge(other);
    site.start();

    present();
    ASSERT_TRUE(terminal().asksInput());
    EXPECT_EQ(present(other.bd_badgenr), Verdict::Accepted);
    EXPECT_EQ(passages(), (std::vector<std::pair<QString, QString>>{{other.bd_badgenr, "I"}}));
    EXPECT_EQ(badge[1].Requests.code, BadgeRequest::None);
}

TEST_F(AccessReaderTest, RefusalsAtTheGateAreShownAndLeaveTheCardAsItWas)
{
    Tarra expired;
    expired.tar_nrplaat = "OUD";
    expired.tar_controle_datum1 = today() - 1;
    insert(expired);
    site.start();

    EXPECT_EQ(present("77"), Verdict::Refused);
    EXPECT_EQ(terminal().displayLine(1), "Badge ongeldig");
    {
        const Lock beingEdited(card);
        EXPECT_EQ(present(), Verdict::Refused);
        EXPECT_EQ(terminal().displayLine(1), "Badge in gebruik");
    }

    reread(card);
    const Badges good = card;
    const std::tuple<const char*, const char*, Value, QString> cases[] = {
        {"I", "bd_toestand", Toestand::Free, "Badge buiten gebruik"},
        {"I", "bd_groep", "NACHT", "Buiten de uren"},
        {"I", "bd_nrplaat", "OUD", KiesTaal("N", ControleAdr({"OUD"})).left(20).trimmed()},
        {"I", "bd_tcopterrein", true, "Niet uitgebadgd"},
        {"E", "bd_tcopterrein", true, "Niet uitgebadgd"},
        {"U", "bd_tcopterrein", false, "Niet ingebadgd"},
        {"S", "bd_tcopterrein", false, "Niet ingebadgd"},
        {"B", "bd_tcopterrein", false, "Lezer niet ingesteld"},
        {"L", "bd_tcopterrein", true, "Geen 1e weging"},
    };
    for (const auto& [direction, field, value, text] : cases) {
        setDirection(direction);
        reread(card);
        card.copyFrom(good);
        card.bd_tccontroleopterrein = true;
        card.set(field, value);
        update(card);
        EXPECT_EQ(present(), Verdict::Refused) << direction << field;
        EXPECT_EQ(terminal().displayLine(1), text) << direction << field;
        reread(card);
        EXPECT_EQ(card.get("bd_tcopterrein").logical(), field == QString("bd_tcopterrein") && value.logical());
    }
    EXPECT_EQ(passages().size(), 0u);
    EXPECT_FALSE(terminal().output(1));
}

TEST_F(AccessReaderTest, AnExitNeedsACompleteWeighingAndTakesItIntoTheWeighings)
{
    sysvar.autoimport = true;
    setDirection(Richting::Out);
    reread(card);
    card.bd_tcopterrein = true;
    card.bd_tcweging = true;
    card.bd_tccontroleweginguitgevoerd = true;
    card.bd_tccontrolewegingafgewerkt = true;
    update(card);
    site.start();

    Weeg2 open = buffered(WeegStatus::Open);
    EXPECT_EQ(present(), Verdict::Refused);
    EXPECT_EQ(terminal().displayLine(1), "Geen weging gedaan");
    const Weeg2 complete = buffered(WeegStatus::Complete);
    buffered(WeegStatus::Complete, "ANDER");
    EXPECT_EQ(present(), Verdict::Refused);
    EXPECT_EQ(terminal().displayLine(1), "Weging niet af");

    open.wg_transfer = true; // Copied by hand: it counts no more.
    update(open);
    EXPECT_EQ(present(), Verdict::Accepted);
    EXPECT_EQ(terminal().displayLine(1), "Toegang uit OK");
    reread(card);
    EXPECT_FALSE(card.bd_tcopterrein || card.bd_tcweging);
    EXPECT_EQ(Cursor(Weeg::code).where(col(&Weeg::wg_nrplaat) == "1-KDR-482").count(), 1);
    EXPECT_TRUE(find(Weeg2::code, complete.wg_code)->wg_transfer);
    EXPECT_FALSE(find(Weeg2::code, "00000003")->wg_transfer) << "another plate's";

    card.bd_tcopterrein = true;
    card.bd_tccontroleweginguitgevoerd = false;
    update(card);
    EXPECT_EQ(present(), Verdict::Accepted);
    EXPECT_EQ(Cursor(Weeg::code).count(), 1) << "nothing more to import";
    EXPECT_EQ(passages().size(), 2u);
}

TEST_F(AccessReaderTest, ALoadPointSwitchesBySortAndTheDeskTakesEveryKnownCard)
{
    par.bp_output_lossen = 2;
    par.bp_output_laden = 3;
    setDirection(Richting::Loading);
    buffered(WeegStatus::Open);
    site.start();

    const std::tuple<int, bool, const char*, int> cases[] = {
        {Soort::Afvoer, true, "U mag lossen", 2},
        {Soort::Afvoer, false, "U mag laden", 3},
        {Soort::Intern, false, "", 0},
    };
    for (const auto& [kind, overladen, text, output] : cases) {
        reread(card);
        card.bd_soort = kind;
        card.bd_overladen = overladen;
        update(card);
        clock.advance(6s); // The outputs of the one before are off again.
        EXPECT_EQ(present(), Verdict::Accepted) << kind;
        EXPECT_EQ(terminal().displayLine(1), text);
        for (const int n : {2, 3})
            EXPECT_EQ(terminal().output(n), n == output) << kind << n;
    }

    setDirection(Richting::BadgeSetUp);
    reread(card);
    card.bd_toestand = Toestand::Free;
    update(card);
    std::vector<std::pair<DeskRequest::Kind, QString>> asked;
    deskRequested = [&](const DeskRequest& request) { asked.emplace_back(request.kind, request.badge); };
    EXPECT_EQ(present(), Verdict::Accepted);
    EXPECT_EQ(present("77"), Verdict::Refused);
    deskRequested = [](const DeskRequest&) {};
    EXPECT_THAT(asked, testing::ElementsAre(std::pair(DeskRequest::Kind::AskState, QString("000001")),
                                            std::pair(DeskRequest::Kind::Enter, QString("000077"))));
}

} // namespace
} // namespace quendral
