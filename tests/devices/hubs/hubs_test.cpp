/*
 * Exercises the indicator, badge, touch display and tag hubs directly and checks what they queue,
 * decode and decide. Commands wait in a buffer per device, and reports are turned into responses,
 * coils and registers. The cycle checks then combine that state with the register map in tSlave,
 * the settings in sysvar and the stored badges and vehicles. The last test covers the closing
 * signal, which is delivered by the clock after the call that closes has returned.
 */
#include "devices/hubs/comm_closing.h"
#include "schema/codes/badges.h"
#include "schema/tarra.h"
#include "schema/tarra_oplegger.h"
#include "support/devices/devices_test.h"

namespace quendral {
namespace {

using testing::ElementsAre;

struct Hubs : DevicesTest {
    // A reference into the shared table, so a change made through it is seen by the hub at its
    // next call.
    Aanduid& map = tSlave[1].Regs;
};

TEST_F(Hubs, ExclusiveModePicksItsEntriesWholeFromTheQueue)
{
    const CodeFunc code(2);
    const QByteArray poll = '@' + code.RGW(), leave = '&' + code.DCL(7);
    for (const QByteArray& command : {poll, code.RCS(), code.printerText("net | 12"), leave})
        EXPECT_TRUE(gse.setcommand(command));
    // Exclusive commands stay out of the queue, which keeps its four entries. They share one slot
    // per indicator, where SCL(2) replaces SCL(1).
    gse.setcommand(code.SCL(1), {.exclusive = true});
    gse.setcommand(code.SCL(2), {.exclusive = true});

    EXPECT_EQ(gse.countcommands(2), 4);
    // The printer text stands third, behind two entries that are passed over. It comes out whole,
    // bar included, and the others keep their order.
    EXPECT_EQ(gse.readcommandexclusive(2), "$net | 12");
    EXPECT_THAT(gse[2].CommandBuffer, ElementsAre(poll, code.RCS(), leave));
    EXPECT_EQ(gse[2].tCommands, code.SCL(2));
}

TEST_F(Hubs, CommandsForUnknownAndOffLineIndicatorsAreNotQueued)
{
    EXPECT_FALSE(gse.setcommand(asciiFrame("07 03 0000 0002")));
    EXPECT_TRUE(user.notices.value(0).startsWith("Illegal Slave Address - SetCommand GSE ->:07"));

    gse[1].file("reply");
    gse[1].Weight = {5000, true};
    gse.setoffline(1);
    // For an indicator that is off line the call still returns true, but the command is dropped.
    // The caller cannot tell from the result that nothing was queued. An earlier reply can still
    // be collected, while the last weight loses its stable mark.
    EXPECT_TRUE(gse.setcommand(CodeFunc(1).RGW()));
    EXPECT_EQ(gse.countcommands(1), 0);
    EXPECT_EQ(gse.getresponse(1), "reply");
    EXPECT_FALSE(gse[1].Weight.stable);
}

TEST_F(Hubs, ARequestHoldsItsSlotUntilTheAnswerIsCollected)
{
    EXPECT_TRUE(gse.setrequest(1, IndicatorRequest::RRG, 40004));
    // The slot is taken until getrequest has collected an answer. A second request is refused with
    // a notice that names the waiting one, and asking before the answer is there gives nothing and
    // leaves the slot taken.
    EXPECT_FALSE(gse.setrequest(1, IndicatorRequest::RGW));
    EXPECT_THAT(user.notices, ElementsAre("Waiting for request RRG"));
    EXPECT_FALSE(gse.getrequest(1));

    gse[1].Requests.answerWith(12);
    // Collecting returns the answer together with the data of the request and empties the slot, so
    // the same call gives nothing the second time.
    const auto answered = gse.getrequest(1).value();
    EXPECT_EQ(answered.answer, Value(12));
    EXPECT_EQ(answered.data1, Value(40004));
    EXPECT_FALSE(gse.getrequest(1));
    EXPECT_TRUE(gse.setrequest(1, IndicatorRequest::RGW));

    EXPECT_TRUE(badge.setrequest(1, BadgeRequest::RCD, "Code", 4));
    EXPECT_FALSE(badge.setrequest(1, BadgeRequest::CLR));
    badge[1].Requests.answer = "4711";
    badge[1].Requests.answered = true;
    EXPECT_EQ(badge.getrequest(1), "4711");
    EXPECT_TRUE(badge.setrequest(1, BadgeRequest::CLR));
}

TEST_F(Hubs, CoilsFollowTheLastPoll)
{
    gse.setcommand(CodeFunc(1).SCL(258));
    // The data bytes are read from their lowest bit: 05 has bits 0 and 2 set, giving coils 1 and
    // 3, and 80 in the second byte gives coil 16. Two bytes reach no further than 16, so 258, set
    // by the command, stays.
    gse.decodecoils(1, asciiFrame("01 01 02 05 80"));
    EXPECT_THAT(gse[1].Coils, ElementsAre(1, 3, 16, 258));
    EXPECT_TRUE(gse.stable(1));
    EXPECT_FALSE(gse.overload(1));

    // Points three functions at coil 3, which is on. The scale now counts as not stable, but the
    // push button stays off until ad_pushb1 is set as well.
    map.ad_oscale = map.ad_ofoto2 = map.ad_opushb1 = 3;
    EXPECT_FALSE(gse.stable(1));
    EXPECT_EQ(gse.fotocells(2, 1), "0100");
    EXPECT_FALSE(gse.pushbutton(1, 1));
    map.ad_pushb1 = true;
    EXPECT_TRUE(gse.pushbutton(1, 1));
    EXPECT_FALSE(gse.lights(1, TrafficLight::UA));
    EXPECT_THAT(user.notices, ElementsAre("Ongeldige Register (Lights)"));

    // G is no hexadecimal digit. The polled coils 1, 3 and 16 are dropped rather than kept from
    // the last good report, and 258 remains.
    gse.decodecoils(1, ":01010205G0");
    EXPECT_THAT(gse[1].Coils, ElementsAre(258));
    tSlave[2].Regs.ad_volgdisplay = true;
    gse.decodecoils(2, asciiFrame("02 01 01 01"));
    EXPECT_TRUE(gse.overload(2));
}

TEST_F(Hubs, RegistersAreReadByTypeAndClearedPerIndicator)
{
    for (const int n : {1, 2}) {
        gse.setRegister(n, 40029, 0x4142);
        gse.setRegister(n, 40030, 0x4300);
    }
    // Indicator 1 reads 0 after this, while indicator 2 keeps its registers.
    gse.registerclear(1);
    EXPECT_EQ(gse.register_value(1, 40029, "Int16"), Value(0));
    // The first register is the high half: 0x4142 and 0x4300 make 0x41424300. As text the same
    // bytes are 41 42 43 00, and the closing zero is left out, giving ABC. The type name may be
    // written in either case.
    EXPECT_EQ(gse.register_value(2, 40029, "int32"), Value(0x41424300));
    EXPECT_EQ(gse.register_value(2, 40029, "Chr16"), Value("ABC"));
    // What cannot be read is null and not 0. Int32 at 40030 also needs 40031, which was not filled
    // here.
    for (const auto& [number, type] : {std::pair(40030, "Int32"), {40031, "Int16"}, {40001, "Int8"}, {40001, "Chr"}})
        EXPECT_TRUE(gse.register_value(2, number, type).isNull()) << type;
}

TEST_F(Hubs, APushButtonStartsOnAFreeBridgeBehindClosedBarriers)
{
    map.ad_nulgewicht = 100;
    // One kilogram below the band of 100, so the button is ignored; -100, used from the next step
    // on, is still inside it.
    gse[1].Weight.kg = -101;
    gse.cyclus(1, {CycleDevice::PB1});
    EXPECT_FALSE(gse[1].Cyclussen.running);

    gse[1].Weight.kg = -100;
    sysvar.controlebarsclosed = true;
    map.ad_istbar1 = 8;
    map.ad_istbar2 = 9;
    // Coil 9 is the one named by ad_istbar2. With controlebarsclosed on, that one coil is enough
    // to stop the start.
    gse[1].Coils = {9};
    gse.cyclus(1, {CycleDevice::PB1});
    EXPECT_FALSE(gse[1].Cyclussen.running);

    gse[1].Coils = {};
    map.ad_ipgsedk2 = true;
    map.ad_ipgse2 = 2;
    // The second button brings its own side along: direction U, barrier 2 and, from ad_ipgse2,
    // indicator 2 for the messages.
    gse.cyclus(1, {CycleDevice::PB2});
    const WeighingCycle& cycle = gse[1].Cyclussen;
    EXPECT_EQ(std::tie(cycle.running, cycle.direction, cycle.barrier, cycle.messageIndicator, cycle.state),
              std::tuple(true, "U", 2, 2, CycleState::AwaitKeypadIdentification));
}

TEST_F(Hubs, ABadgeStartsOnALoadedBridgeWhenActiveAndNotUsedJustNow)
{
    Badges card;
    card.bd_code = card.bd_badgenr = "000042";
    card.bd_toestand = Toestand::Continuous;
    card.bd_taal = "F";
    card.bd_weegdat = today();
    card.bd_weeguur = "09:00";
    insert(card);
    // The bridge carries no truck yet, so the badge is refused before its own state matters.
    EXPECT_FALSE(gse.badge_ok("000042", 1));

    gse[1].Weight.kg = 14000;
    sysvar.badgeinterval = 30;
    QString refusal;
    // The test clock stands at 09:30 and the badge was used at 09:00. Exactly 30 minutes is still
    // too soon; one minute later it is accepted. The refusal is in the language of the badge, here
    // F.
    EXPECT_FALSE(gse.badge_ok("000042", 1, &refusal));
    EXPECT_EQ(refusal, "Badge déjà utilisé");
    // An unknown badge is refused without a reason, and the text of the previous refusal is wiped.
    EXPECT_FALSE(gse.badge_ok("000043", 1, &refusal));
    EXPECT_EQ(refusal, "");

    clock.advance(1min);
    badge.setrequest(2, BadgeRequest::RCD);
    // The start puts CLR in the slot of reader 2 although RCD still waits there, which setrequest
    // would have refused.
    gse.cyclus(1, {CycleDevice::BD, 2, 1, "I", "000042"});
    EXPECT_EQ(gse[1].Cyclussen.state, CycleState::CheckBadge);
    EXPECT_EQ(gse[1].Cyclussen.badge, "000042");
    EXPECT_EQ(badge[2].Requests.code, BadgeRequest::CLR);

    card.bd_toestand = Toestand::Free;
    update(card);
    EXPECT_FALSE(gse.badge_ok("000042", 1, &refusal));
    EXPECT_EQ(refusal, "Badge non actif");
}

TEST_F(Hubs, ATouchDisplayKeepsItsRunningCycle)
{
    gse.touch.tscyclus(1, "000042");
    gse.touch.tscyclus(1);
    EXPECT_EQ(gse.touch[1].tsCyclussen.badge, "000042");
}

TEST_F(Hubs, TagsGivePlatesWhileTheyAreFreshAndBelongTogether)
{
    // Tag 9 belongs to two vehicles, so it cannot tell which plate is meant.
    for (const auto& [plate, type, tag] :
         {std::tuple("LORRY", "V", "1"), {"TRACTOR", "T", "2"}, {"A", "V", "9"}, {"B", "V", "9"}}) {
        Tarra vehicle;
        std::tie(vehicle.tar_nrplaat, vehicle.tar_type, vehicle.tar_tag) = std::tuple(plate, type, tag);
        insert(vehicle);
    }
    Tarra_oplegger trailer;
    trailer.to_code = "TRAILER";
    trailer.to_tag = "3";
    insert(trailer);

    struct Case {
        QStringList tags;
        std::chrono::seconds afterEach;
        QString plates;
    };
    // The clock also moves after the last tag, so with 30 s the two tags are 60 and 30 s old when
    // asked. At 60 s they are 120 and 60 s old, well under the 300 s at which a single tag lapses,
    // yet they no longer pair. A tractor needs its trailer, and a lorry may not have one.
    for (const auto& [tags, afterEach, plates] : {Case{{"1"}, 299s, "LORRY/"},
                                                  {{"1"}, 300s, "/"},
                                                  {{"2"}, 1s, "/"},
                                                  {{"2", "3"}, 30s, "TRACTOR/TRAILER"},
                                                  {{"2", "3"}, 60s, "/"},
                                                  {{"1", "3"}, 1s, "/"},
                                                  {{"1", "9"}, 1s, "/"}}) {
        for (const QString& tag : tags) {
            gse.tags.addtag(1, tag);
            clock.advance(afterEach);
        }
        // Read into a variable first, because C++ does not fix which of two calls inside one sum
        // runs first, and the other call passes true.
        const QString vehicle = gse.tags.get_taginfo(1, TagRegistry::Plate::Vehicle);
        EXPECT_EQ(vehicle + '/' + gse.tags.get_taginfo(1, TagRegistry::Plate::Trailer, true), plates);
        EXPECT_EQ(appl.lbltaginfo, "");
    }
    gse.tags.addtag(1, "2");
    gse.tags.addtag(1, "3");
    EXPECT_EQ(appl.lbltaginfo, "TagReader 1 : TRACTOR + TRAILER (" + now().timeText() + ')');
}

TEST_F(Hubs, SiteAccessActionsGoToTheReaderThatCarriesTheOutput)
{
    TestDevices::addReader(5);
    // Without a reader number the action finds its own: LIGR puts two commands at reader 5, OPRT
    // one at reader 1. An empty DERR text sends nothing, and a short one is padded with spaces.
    badge.commanddravo(SiteAccessAction::LIGR);
    badge.commanddravo(SiteAccessAction::OPRT);
    badge.commanddravo(SiteAccessAction::DERR, 2, "");
    badge.commanddravo(SiteAccessAction::DERR, 2, "Fout");
    badge.setcommand("$02*02P\r");
    EXPECT_THAT(badge[5].CommandBuffer, ElementsAre("*05O000200,B1105\r", "*05O000199,B1105\r"));
    EXPECT_THAT(badge[1].CommandBuffer, ElementsAre("*01O000415,B1105\r"));
    EXPECT_THAT(badge[2].CommandBuffer, ElementsAre("*02D130201Fout                \r", "*02P\r"));
    EXPECT_EQ(badge.commanddravo(SiteAccessAction::INPT, 2), "*02I0\r");

    sysvar.timeoutpulse = 20; // stored before the form limited it; cut to two digits it would mean "off"
    badge.commanddravo(SiteAccessAction::OPRT);
    // Compare 000415 above: the pulse of 20 is held to the single digit 9.
    EXPECT_EQ(badge[1].CommandBuffer.back(), "*01O000495,B1105\r");
}

TEST_F(Hubs, TerminalInputsCountFromTheEndOfTheReport)
{
    badge[1].Inputs = "0101\r";
    // The closing return is skipped, so input 1 is the last digit and input 3 the third from the
    // end. Input 0 and inputs beyond the four reported ones read as off.
    for (int input = 0; input <= 10; ++input)
        EXPECT_EQ(badge.inputactive(1, input), input == 1 || input == 3) << input;
    EXPECT_FALSE(badge.inputactive(0, 1));
}

TEST_F(Hubs, AClosingTellsEachListenerOnceAfterTheCallerAndNotThoseThatCameLater)
{
    QStringList told;
    // Both this and told are declared before the window's listener, which uses them, and so
    // outlive it.
    std::optional<CommClosing::Subscription> line;
    const auto centre = commClosing.subscribe([&] { told << "centre"; });
    line = commClosing.subscribe([&] { told << "line"; });
    // The window takes the line with it, as a window that owns its line does.
    const auto window = commClosing.subscribe([&] {
        told << "window";
        line.reset();
    });
    // Closing twice before the clock moves still counts as one closing, and nobody is told inside
    // the call.
    commClosing.close();
    commClosing.close();
    EXPECT_THAT(told, ElementsAre());

    const auto later = commClosing.subscribe([&] { told << "later"; });
    clock.advance(1ms);
    // The latest subscriber is told first. The window drops the line's subscription before its
    // turn comes, so the line is not told although it was subscribed when close was called.
    EXPECT_THAT(told, ElementsAre("window", "centre"));
    commClosing.close();
    clock.advance(1ms);
    EXPECT_THAT(told, ElementsAre("window", "centre", "later"));
}

} // namespace
} // namespace quendral
