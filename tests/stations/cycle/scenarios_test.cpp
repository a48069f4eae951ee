/*
 * Plays short weighing scripts through the station cycle and compares the rows, tickets, display
 * and terminal texts that come out. Each table row pairs a test name with a script; a
 * parameterised fixture picks the engine and the indicator protocol, and its single test hands the
 * script to the inherited play. The same tables therefore serve several fixtures: the serial cycle
 * plays four of them, the server engine plays the weighings, and the TCP lane plays all four minus
 * the names in serialOnly, plus a table of its own. A script is a list of steps separated by
 * semicolons, and the order matters, because later steps build on the rows and settings that
 * earlier ones left.
 */
#include "stations/cycle/cycle_test.h"

namespace quendral {
namespace {

// One row of a table. Both members point to string literals, so copying a row into another
// container copies two pointers and the text stays valid for the whole run.
struct Scenario {
    // Becomes the last part of the test name, so it may hold only letters, digits and underscores
    // and must be unique within one instantiation. It is also the key that serialOnly is searched
    // with: after a rename there, or here, the scenario is no longer held back from the TCP lane.
    const char* name;
    // The steps to play. A key with nothing after the equals sign stands for an empty value, as in
    // "is wg_trsp= wg_trnam=", which expects both fields to be blank.
    const char* script;
};

// Inherits the constructors of CycleTest so that the fixtures below can choose an engine and a
// protocol. The default constructor is still generated, and that is the one googletest uses for
// this fixture itself.
struct CycleScenario : testing::WithParamInterface<Scenario>, CycleTest {
    using CycleTest::CycleTest;
};

// Plays against the server engine. Only the weighings are instantiated for it; the terminal,
// keypad and refusal tables are not.
struct ServerScenario : CycleScenario {
    ServerScenario() : CycleScenario(Engine::Server) {}
};

/// The same lane with its indicator on TCP.
struct TcpScenario : CycleScenario {
    TcpScenario() : CycleScenario(Engine::Embedded, IndicatorProtocol::Tcp) {}
};

// Parameterised tests are registered for the fixture class they name and are not inherited by
// derived fixtures, so each of the three classes needs its own Plays, although the bodies are
// equal.
TEST_P(TcpScenario, Plays)
{
    play(GetParam().script);
}

TEST_P(CycleScenario, Plays)
{
    play(GetParam().script);
}

TEST_P(ServerScenario, Plays)
{
    play(GetParam().script);
}

// Complete weighings and what they leave behind. The numbers decide which rule is tested. A typed
// tare of 13000 gives 30000 - 13000 = 17000, while the next truck gets 18000, thus a tare of
// 12000: the typed one served once. The container adds its 500 to the second weighing: 12000 + 500
// = 12500, and 27500 - 12500 = 15000. For the order on the badge a load of 32000 - 12000 = 20000
// is refused and 32000 - 12001 = 19999 is taken; the typed order does take 20000 and is closed by
// it.
const Scenario weighings[] = {
    {"TwoWeighingsReachWeeg", R"(
        set autoimportdirect=.T. bd_klt=000001 bd_prod=10 bd_tick2=.T. prtbadge=GSE lybadge=GSE dspnetgw=.T.;
        on 30000; badge; ahead; terminal Weging OK; is weeg=0 wg_status=G wg_wg1a=30000 wg_nr=000001 bd_weging=2; off;
        on 12000; badge; display Netto: 18000kg; ahead; terminal Weging OK; printed NET 18000;
        is weeg2=1 weeg=1 badgereg2=2 wg_transfer=.T. wg_bruto=30000 wg_tarra=12000 wg_netres=18000 wg_tick2=.T.
           wg_klnam=Maes wg_extklnr=900001 wg_prnam=Puin wg_prijs=4 wg_wg2anr=000001 bd_weging=1 bd_tcweging=.T.)"},
    {"FixedTareCompletesAtOnceAndATypedOneServesOnce", R"(
        set bd_vasttar=.T. tar_gewicht_update=13000;
        weigh 30000; is wg_status=V wg_vasttar=.T. wg_netto=17000; weigh 30000; is weeg2=2 wg_netto=18000)"},
    {"LegalMemoryNumbersAreKept", R"(
        set ad_alibi=.T.; weigh 30000; weigh 12000; is wg_wg1aalibinr=1 wg_wg2aalibinr=2 wg_netto=18000)"},
    {"CountedBadgeRunsOutAndIsBlanked", R"(
        set bd_toestand=4 bd_toestand_wegingen=1 bd_blanco=.T. bd_prod=10 bd_opntar=.T. tar_gewicht=0;
        weigh 30000; is bd_toestand=4; weigh 11000; is bd_toestand=1 bd_weging=3 bd_prod= wg_prod=10 tar_gewicht=11000)"},
    {"BlankedBadgeLeavesNoNameForTheNextTruck", R"(
        set bd_blanco=.T. bd_trsp=000005 bd_trnam=Snel; weigh 30000; weigh 12000; is wg_trnam=Snel;
        weigh 30000; is weeg2=2 wg_trsp= wg_trnam=)"},
    {"YesterdaysOpenWeighingCountsOnlyWhenAllowed", R"(
        weigh 30000; set wg_datum=2026-03-09; weigh 29000; is weeg2=2 wg_status=G;
        set wg_datum=2026-03-08 badgeweegdag=.F.; weigh 12000; is weeg2=2 wg_netto=17000)"},
    {"ControlBridgeStoresNothing", "set ad_controlewb=.T.; weigh 30000; is weeg2=0 bd_weging=0 bd_weegdat=10/03/2026"},
    {"ProductOnTheBadgeDecidesTheKind", "set bd_soort=5 bd_prod=20; weigh 12000; is wg_soort=2 wg_prnam=Zand"},
    {"ContainerTareOutlivesTheFirstWeighing", R"(
        set bd_codtar=.T. bd_container=1 bd_klt=000001;
        on 27500; badge; type 9; terminal Ongeldige container!; type 8; ahead; off;
        weigh 12000; is wg_wgcont=500 wg_tarra=12500 wg_netto=15000)"},
    {"BadgeOrderTakesOnlyWhatStaysBelowIt", R"(
        set bd_order=00000007; weigh 32000; on 12000; badge; back; display Order overschreden;
        is wg_status=G od_gewogen=0; off; weigh 12001; is od_gewogen=19999 wg_wg2anr=000001)"},
    {"TypedOrderTakesTheLoadThatClosesIt", R"(
        set ad_bdorder=.T.; on 32000; badge; type 7; go; ahead; off; weigh 12000; is od_gewogen=20000 od_afgesloten=.T.;
        on 32000; badge; type 7; terminal Order is afgesloten; stop; shut)"},
    {"SecondTicketOnlyWhenComplete", R"(
        set bd_tick1=.T. bd_tick2=.T. prtbadge2=GSE lybadge2=GSE;
        weigh 30000; unprinted IN; weigh 12000; printed NET 18000)"},
    {"PrintSettingDecidesTheTickets", R"(
        set newinstprtbadge=.T. bd_instprt=000001; weigh 30000; unprinted IN; is wg_wg1anr=;
        on 12000; badge; ahead; terminal Weging OK; printed NET 18000; is wg_instprt=000001 wg_wg1anr=000001)"},
    {"SoilProjectFillsItAndItsLocationCountsTheLoad", R"(
        set bd_soort=2 bd_grond=00000009 bd_trsp=OTHER bd_info1=Badge gr_avinfo1=Project gr_avinfo2=Dok gr_gtv=GTV7;
        weigh 12000; is wg_klnam=Maes wg_bestem=000004 wg_prnam=Zand wg_trsp=000005 wg_info1=Badge wg_info2=GTV7
           lc_gewicht=0; weigh 30000; is wg_grond=00000009 lc_gewicht=18000)"},
};

// Inputs at the badge terminal: wrong answers are asked again, and an input that stays unanswered
// ends in "back" with nothing stored. Leading zeros do not count, so 010 is stored as product 10
// and 00420 as 420. Product 77 is set up as the one without registration: it logs a passage in
// badgereg2 but adds no weeg2 row, and a weighing that was open stays open with status G. For the
// customer's container 30000 - 12000 = 18000 is reduced by 500 to 17500. What one driver typed
// must not reach the next badge, which is why two scenarios switch badges halfway.
const Scenario terminalInputs[] = {
    {"AllAreCheckedShownAndStored", R"(
        set ad_bdprod=.T. ad_bdwerf=.T. ad_bdcmr=.T. ad_bdklant=.T. ad_bdtransp=.T. bd_cmr=.T.;
        on 30000; badge; type 99; terminal Produkt onbekend; type 11; terminal Produkt niet actief; type 010;
        type 3; type 00420; type 900001; type 000005; terminal snel; go; ahead;
        is wg_prod=10 wg_hkwerf=Kaai wg_info3=420 wg_klt=000001 wg_trnam=Snel; off; weigh 12000; is wg_prod=10)"},
    {"PlainTerminalAsksNoGo", R"(
        set ad_bdprod=.T. bp_extended=.F. bd_soort=5 bd_taal=F;
        on 12000; badge; terminal Produit; type 20; ahead; terminal Pesée OK; is wg_soort=2 wg_taal=F)"},
    {"Em23SumsUpAboveGo", R"(
        set ad_bdprod=.T. ad_bdwerf=.T. bp_extended=.F. bp_em23=.T.;
        on 30000; badge; type 10; type 3; terminal Puin/Kaai; go; ahead; is wg_prod=10 wg_herkomst=000003)"},
    {"StopLeavesNothingForTheNext", R"(
        set ad_bdprod=.T. ad_bdwerf=.T.; on 30000; badge 2; type 10; type 3; stop; back; terminal Weging niet OK;
        set bd_prod=11 bd_herkomst=000009; badge; ahead; is weeg2=1 wg_prod=11 wg_herkomst=000009)"},
    {"AnotherBadgeTakesOver", R"(
        set ad_bdprod=.T. bd_prod=11; on 30000; badge 2; type 10; state 312; wait 2; badge; ahead;
        is weeg2=1 wg_badge=000001 wg_prod=11)"},
    {"GoOnAnEmptyBridge", "set ad_bdprod=.T.; on 30000; badge; type 10; off; back; terminal Weegbrug is leeg"},
    {"NoRegistrationLeavesAnOpenWeighingOpen", R"(
        set ad_bdprod=.T. ad_bdprod_weging=3 autocyclus_produkt_geenregistratie=77 bd_toestand=2;
        on 30000; badge; type 77; ahead; is weeg2=0 badgereg2=1; badge; type 10; go; ahead; off;
        on 12000; badge; type 77; ahead; is weeg2=1 wg_status=G bd_toestand=2)"},
    {"ContainerNumberFindsItsWeighingUnderAnotherBadge", R"(
        set ad_bdinfo1=.T.; on 30000; badge; type ab1; go; ahead; is wg_info1=AB1 wg_wg1a=18000; off;
        on 15000; badge 2; type AB1; terminal Con AB1 (2); go; ahead; is weeg2=1 wg_netto=15000)"},
    {"CustomersContainersAreDeductedAndTracked", R"(
        set ad_bdcontainer1=.T. bd_klt=000001; on 30000; badge; type 8 9; terminal Container onbekend; type 008 0; go;
        ahead; is wg_container1=BAK8 con_status=IN; off; weigh 12000; is wg_netto=17500)"},
    {"UnansweredInputLetsTheTruckBackOff",
     "set ad_bdprod=.T.; on 30000; badge; back; terminal Tijd verstreken; is weeg2=0"},
    {"UnansweredGoIsNoGo", "set ad_bdprod=.T.; on 30000; badge; type 10; back; terminal Tijd verstreken; is weeg2=0"},
    {"UnansweredContainerLetsTheTruckBackOff",
     "set bd_codtar=.T.; on 30000; badge; back; terminal Geen containernummer; is weeg2=0"},
    {"NoTimeOutWaitsForTheDriver", "set timeoutkeyboard=0 ad_bdprod=.T.; on 30000; badge; wait 90; type 10; go; ahead"},
    {"DriverWhoLeftFindsTheWayHeCameByOpen",
     "set ad_bdprod=.T.; on 30000; badge; off; back; terminal Weegbrug is leeg"},
};

// Inputs at the keypad, where a found record is first shown and then confirmed with ok or rejected
// with cancel. A cancelled answer may leave no trace: product 10 is cancelled and 20 confirmed,
// and the kind then follows from 20. Fields the badge already carries are not asked again. With a
// customer list per firm the product comes first, so a blocked customer is only found out after
// it, and the truck must still be sent back without a row. In the plate scenario badges=5 counts
// the one created for NEW1; truck2 found an existing badge and added none.
const Scenario keypadInputs[] = {
    {"AllAreCheckedConfirmedAndStored", R"(
        set ad_klant=.T. ad_produkt=.T. ad_oorsprongbestem=.T. ad_m3=.T. bd_tick2=.T. prtbadge=GSE lybadge=GSE;
        button; on 30000; key 9; display Ongeldige badge!; key 1; display TRUCK1; ok;
        key 5; display Klant onbekend; key 2; cancel; key 1; display 000001 Maes; ok;
        key 11; display Produkt niet actief; key 10; display 10 Puin; ok;
        key 4; display Ongeldige herkomst; key 3; ok; key 12.5; ahead; display Weging OK;
        is wg_klt=000001 wg_prod=10 wg_herkomst=000003 wg_gwm3=12.5 wg_m3=0; off;
        button; on 12000; key 1; ok; ahead; is wg_netto=18000 wg_gwm3=12.5 wg_m3=0; printed VOL 12.50 m3)"},
    {"CancelledProductDoesNotDecideTheKind", R"(
        set ad_produkt=.T. ad_oorsprongbestem=.T. bd_soort=5;
        on 12000; badge; key 10; cancel; key 20; ok; display Bestemming; key 4; ok; ahead; is wg_soort=2 wg_bswerf=Ring)"},
    {"BadgeThatCarriesItAllIsAskedNothing", R"(
        set ad_klant=.T. ad_produkt=.T. ad_oorsprong=.T. ad_werf=.T. bd_klt=000001 bd_prod=10 bd_herkomst=000003;
        weigh 30000; is wg_herkomst=000003)"},
    {"ExternalDriverTypesTheSite", R"(
        set ad_produkt=.T. ad_oorsprongbestem=.T. ad_werf=.T. bd_extern=.T. bd_prod=10;
        on 30000; badge; key Dorp 5; ahead; is wg_herkomst=)"},
    {"CustomerOfOneFirmComesAfterTheProduct", R"(
        set ad_klant=.T. ad_produkt=.T. ad_ipklt_firma=2 bd_firma=2;
        on 30000; badge; key 10; ok; key 1; ok; ahead; is wg_klt=000001)"},
    {"BlockedCustomerTypedAfterTheProduct", R"(
        set ad_klant=.T. ad_produkt=.T. ad_ipklt_firma=2 bd_firma=2;
        on 30000; badge; key 10; ok; key 2; ok; back; display Ga naar het bureau; is weeg2=0)"},
    {"PlateFindsOrCreatesItsBadge", R"(
        set ad_alfainput=.T. ad_bevkl=.T.; button; on 30000; key new1; display Ongeldige badge!; key truck2; ahead;
        is wg_badge=000002; off; set autocyclus_badge_aanmaken=.T.; button; on 30000; key new1; ahead;
        is badges=5 wg_nrplaat=NEW1 wg_soort=1)"},
    {"UnansweredIdentification", "button; back; display Weging afgebroken"},
    {"UnansweredProductAsksWhoIsThere", "set ad_produkt=.T.; on 30000; badge; display Tijd verstreken; state 11; back"},
    {"UnansweredConfirmation", "set ad_produkt=.T.; on 30000; badge; key 10; off; back; terminal Weegbrug is leeg"},
};

// Reasons to send a truck back, with values one kilo to either side of the limits. With 40000
// gross and 25000 net an empty truck may weigh 15000 at most, so 15001 is refused. After 14000,
// the load of 38499 nets 24499 and is refused, while 38500 nets 24500 and passes. In the
// overweight log 37001 - 12000 = 25001 is logged and 37000 gives exactly 25000, which is allowed.
// With the fixed tare of 12000, 30000 nets 18000 and needs no confirmation; 30001 nets 18001 and
// is stored only after yes.
const Scenario refusals[] = {
    {"BlockedCustomer", "set bd_klt=000002; on 30000; badge; back; display Ga naar het bureau; is weeg2=0"},
    {"BlockedCustomerTypedAtTheTerminal",
     "set ad_bdklant=.T.; on 30000; badge; type 2; go; back; display Ga naar het bureau; is weeg2=0"},
    {"BadgeOnHold", "set bd_waitok=.T.; on 30000; badge; back; terminal Wacht op bevestiging"},
    {"FreeBadgeOnTheKeypad", "set bd_toestand=1; button; key 1; back; display Badge niet actief"},
    {"Photocell",
     "set ad_foto3=.T.; block 2; weigh 30000; block 3; on 12000; badge; back; terminal Sta juist op de brug"},
    {"PhotocellOnAReaderInput", R"(
        set ad_fotocel_badge_input=2; on 30000; input 1; badge; back; terminal Sta juist op de brug; is weeg2=0;
        input 2; badge; ahead; is weeg2=1)"},
    {"BadgePresentedAgainWhileItsTicketPrints", R"(
        set autocyclus_weegbrug_vrij_na_weging=.T. bd_tick1=.T. prtbadge4=GSE lybadge4=GSE;
        on 30000; badge; state 9; badge; terminal Verlaat de weegbrug; back; is weeg2=1 wg_status=G)"},
    {"BridgeNotLeft", R"(
        set autocyclus_weegbrug_vrij_na_weging=.T.; on 30000; badge; ahead; badge; back; terminal Verlaat de weegbrug;
        off; weigh 12000; is wg_netto=18000)"},
    {"TruckThatLeftIsNotWeighedAsNothing", R"(
        set ad_m3=.T.; on 30000; badge; off; back; terminal Weegbrug is leeg; is weeg2=0)"},
    {"TruckThatLeftIsNotWeighedWhateverTheSettings", R"(
        set ad_m3=.T. controlenul=.F. autocyclus_controle_nulgewicht=.F.; on 30000; badge; off; back;
        terminal Weegbrug is leeg; is weeg2=0)"},
    {"ResetWithoutACycleIsForgotten", "reset; wait 3; weigh 30000; is weeg2=1"},
    {"TargetLoad", R"(
        set bd_maxbrut=40000 bd_maxnet=25000 prtbadge3=GSE lybadge3=GSE;
        on 15001; badge; no; back; terminal Pas uw lading aan; off; weigh 14000;
        on 40001; badge; no; back; printed IN; off; on 38499; badge; no; back; off; is wg_status=G;
        on 38500; badge; display Rij naar de uitgang; ahead; is wg_netto=24500)"},
    {"OperatorOverrules", "set bd_maxbrut=40000 bd_maxnet=25000; on 16000; badge; yes; ahead; is wg_wg1a=16000"},
    {"OverweightLog", R"(
        set typecontrolegewichten=2 bd_soort=2 bd_maxnet=25000; weigh 12000; on 37001; badge; back;
        terminal Pas uw lading aan; is ov_netto=25001 ov_weegnr=000001 bd_overladen=.T.; off;
        weigh 37000; is overgw=1 bd_overladen=.F.)"},
    {"GrossAndTareLimits", R"(
        set typecontrolegewichten=3 maxtar=15000 bd_maxbrut=40000; on 15001; badge; back; display Tarra te hoog; off;
        weigh 15000; on 40001; badge; back; is ov_bruto=40001 ov_netto=0 wg_status=G)"},
    {"ConfirmationOnlyWhenExceeded", R"(
        set typecontrolegewichten=4 bd_controlewg2=.T. bd_controle_overschreden=.T. bd_vasttar=.T. bd_maxnet=18000;
        weigh 30000; on 30001; badge; no; back; is weeg2=1; badge; yes; ahead; is wg_netto=18001)"},
};

// Names the tests after their scenario instead of their index, so a failure reads as
// Weighing/CycleScenario.Plays/TwoWeighingsReachWeeg and can be filtered by that name.
const auto byName = [](const testing::TestParamInfo<Scenario>& scenario) { return scenario.param.name; };

INSTANTIATE_TEST_SUITE_P(Weighing, CycleScenario, testing::ValuesIn(weighings), byName);
// The same rows as on the line above: both engines must give the same results for them, so an
// expectation changed for one of them changes for the other as well.
INSTANTIATE_TEST_SUITE_P(Weighing, ServerScenario, testing::ValuesIn(weighings), byName);
/// Where the cycle of an indicator on TCP does otherwise, or does not have it; `tcpScenarios` says what it does.
const std::set<std::string> serialOnly{
    "TwoWeighingsReachWeeg",
    "FixedTareCompletesAtOnceAndATypedOneServesOnce",
    "LegalMemoryNumbersAreKept",
    "ControlBridgeStoresNothing",
    "ProductOnTheBadgeDecidesTheKind",
    "TypedOrderTakesTheLoadThatClosesIt",
    "SoilProjectFillsItAndItsLocationCountsTheLoad",
    // Inputs of the serial terminal that a TCP station does not take into its weighings.
    "AllAreCheckedShownAndStored",
    "NoRegistrationLeavesAnOpenWeighingOpen",
    "ContainerNumberFindsItsWeighingUnderAnotherBadge",
    "CustomersContainersAreDeductedAndTracked",
    // A time-out or a blocked photocell has other ends on TCP.
    "UnansweredIdentification",
    "UnansweredProductAsksWhoIsThere",
    "Photocell",
    "PhotocellOnAReaderInput",
    // A TCP indicator's weight is one signed 16-bit register: above 32767 kg it needs a scale above 1.
    "TargetLoad",
    "OverweightLog",
    "GrossAndTareLimits",
};

// Gives the rows of a table that the TCP lane must play with the same outcome as the serial one,
// in their original order. The result is a vector of its own, because the tables are constant and
// shared with the other fixtures.
std::vector<Scenario> onTcp(std::span<const Scenario> scenarios)
{
    std::vector<Scenario> kept;
    // The comparison is on the exact name. An entry of serialOnly that matches no row is not
    // reported; the scenario it was meant for simply runs on TCP too.
    std::ranges::copy_if(scenarios, std::back_inserter(kept),
                         [](const Scenario& scenario) { return !serialOnly.contains(scenario.name); });
    return kept;
}

// The outcomes that belong to TCP, many of them the counterpart of a name in serialOnly. The
// registered tare gives 30000 - 18000 = 12000, so the typed 13000 is not used here. An open
// weighing keeps product 10 although the badge changes to 20, and takes only the missing wg_info4.
// The order stays at 25000 while the weighing is open and then grows from 1000 to 19000 with the
// net of 18000. In the overweight log 29000 - 12000 = 17000 exceeds the net limit of 15000 without
// an entry; 31000 is logged for exceeding 30000 gross.
const Scenario tcpScenarios[] = {
    {"TheWeighingStaysInTheBuffer", R"(
        set autoimportdirect=.T. bd_klt=000001 bd_prod=10 bd_proms=Puin; weigh 30000; weigh 12000;
        is weeg=0 weeg2=1 wg_status=V wg_netres=18000 wg_klnam=Maes wg_prnam=Puin wg_prijs=0)"},
    {"TheRegisteredTareCompletesAtOnce", R"(
        set bd_vasttar=.T. tar_gewicht_update=13000; weigh 30000;
        is wg_status=V wg_vasttar=.T. wg_netto=18000 wg_wg2anr=000001)"},
    {"AnOpenWeighingTakesOnlyWhatItLacks", R"(
        set bd_prod=10 bd_proms=Puin; weigh 30000; set bd_prod=20 bd_proms=Zand bd_info4=Later; weigh 12000;
        is wg_prod=10 wg_prnam=Puin wg_info4=Later)"},
    {"AControlBridgeStoresLikeAnyOther", "set ad_controlewb=.T.; weigh 30000; is weeg2=1"},
    {"GoOnAnEmptyBridgeWhateverTheSettings", R"(
        set ad_bdprod=.T. autocyclus_controle_nulgewicht=.F.; on 30000; badge; type 10; off; back;
        terminal Weegbrug is leeg)"},
    {"TheTerminalAsksNothingBeyondItsSevenInputs",
     "set ad_bdorder=.T. ad_bdtransp=.T. ad_bdinfo1=.T. ad_bdcontainer1=.T.; weigh 30000; is weeg2=1"},
    {"UnansweredIdentificationOnAnEmptyBridgeEnds", "button; shut; display Tijd verstreken; is weeg2=0"},
    {"UnansweredIdentificationWithATruckAsksAgain", "button; on 30000; display Tijd verstreken; key 1; ok; ahead"},
    {"BlockedPhotocellOnTheKeypadAsksAgain", R"(
        set ad_foto3=.T. ad_fotomess3=Error.Fotocel~niet~actief; button; on 30000; block 3; wait 2; key 1;
        display Sta juist op de brug; unblock 3; wait 2; key 1; ok; ahead)"},
    {"BlockedPhotocellAtAReaderOpensNothing", R"(
        set ad_foto3=.T. ad_fotomess3=Error.Fotocel~niet~actief; on 30000; block 3; wait 2; badge;
        terminal Sta juist op de brug; shut; is weeg2=0)"},
    {"AnOrderCountsOnlyOnceTheWeighingIsComplete", R"(
        set bd_order=00000007 od_gewogen=25000; button; on 12000; key 1; ok; ahead; is wg_status=G od_gewogen=25000;
        off; set od_gewogen=1000; weigh 30000; is wg_status=V wg_netto=18000 od_gewogen=19000)"},
    {"AnOrderThatIsNotThereRefusesNothing", R"(
        set bd_order=00000099; weigh 30000; weigh 12000; is wg_status=V wg_netto=18000 wg_order=00000099)"},
    {"OverweightLogLooksAtTheGross", R"(
        set typecontrolegewichten=2 bd_soort=2 bd_maxnet=15000 bd_maxbrut=30000; weigh 12000; weigh 29000;
        is overgw=0 wg_status=V; weigh 12000; on 31000; badge; back; is overgw=1 ov_bruto=31000 ov_netto=0)"},
};

// Each shared table goes through onTcp, so a scenario added to one of them also runs on TCP unless
// its name is added to serialOnly.
INSTANTIATE_TEST_SUITE_P(Weighing, TcpScenario, testing::ValuesIn(onTcp(weighings)), byName);
INSTANTIATE_TEST_SUITE_P(Terminal, TcpScenario, testing::ValuesIn(onTcp(terminalInputs)), byName);
INSTANTIATE_TEST_SUITE_P(Keypad, TcpScenario, testing::ValuesIn(onTcp(keypadInputs)), byName);
INSTANTIATE_TEST_SUITE_P(Refusal, TcpScenario, testing::ValuesIn(onTcp(refusals)), byName);
// Not filtered: these rows were written for this lane and no other fixture plays them.
INSTANTIATE_TEST_SUITE_P(Dialect, TcpScenario, testing::ValuesIn(tcpScenarios), byName);
// The prefix may be used again, since the fixture name is part of the test name:
// Terminal/CycleScenario and Terminal/TcpScenario stay apart.
INSTANTIATE_TEST_SUITE_P(Terminal, CycleScenario, testing::ValuesIn(terminalInputs), byName);
INSTANTIATE_TEST_SUITE_P(Keypad, CycleScenario, testing::ValuesIn(keypadInputs), byName);
INSTANTIATE_TEST_SUITE_P(Refusal, CycleScenario, testing::ValuesIn(refusals), byName);

} // namespace
} // namespace quendral
