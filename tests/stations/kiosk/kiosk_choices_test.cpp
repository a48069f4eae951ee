// The kiosk's rules for each choice, its pre-filled weighing, and what it writes into the record.

#include "lib/settings/sysvar.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/badges.h"
#include "schema/bestem.h"
#include "schema/codes/weighing.h"
#include "schema/grond.h"
#include "schema/herkomst.h"
#include "schema/klpx.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"
#include "schema/tarra.h"
#include "schema/weeg.h"
#include "schema/weeg2.h"
#include "stations/kiosk/kiosk_choices.h"
#include "support/lib/dossier_test.h"
#include "support/lib/scripted_messages.h"

namespace quendral {
namespace {

/// Customer K1 is shown on the kiosk and K2 is not; origin H1, destination B1; incoming product ZAND and outgoing
/// GRIND; project P1 (on the kiosk) brings ZAND from H1 for K1 and takes GRIND to B1; the tractor 1-ABC-123 weighs
/// 14000 kg.
class KioskChoicesTest : public DossierTest {
protected:
    KioskChoicesTest()
    {
        // K1 and K2 differ in kl_touchdisplay and otherwise only in code and name, so a refusal of
        // K2 comes from that flag and not from a missing record.
        for (const auto& [code, shown] : {std::pair{"K1", true}, std::pair{"K2", false}}) {
            Klpx customer;
            customer.kl_cod = code, customer.kl_nam = QString("KLANT ") + code, customer.kl_touchdisplay = shown;
            insert(customer);
        }
        Herkomst origin;
        origin.hk_code = "H1", origin.hk_werf = "GROEVE";
        insert(origin);
        Bestem destination;
        destination.bs_code = "B1", destination.bs_werf = "WERF";
        insert(destination);
        Praanv sand;
        sand.av_code = "ZAND", sand.av_oms = "Zand";
        insert(sand);
        Prafvoer gravel;
        gravel.av_code = "GRIND", gravel.av_oms = "Grind";
        insert(gravel);
        // The project names both an origin side and a destination side, so the same P1 can serve
        // an incoming and an outgoing weighing. Supplier L9 stands only in the project, with no
        // record of its own.
        Grond project;
        project.gr_code = "P1", project.gr_oms = "Dijk", project.gr_touchdisplay = true, project.gr_herkomst = "H1",
        project.gr_praanv = "ZAND", project.gr_klt = "K1", project.gr_klnam = "KLANT K1", project.gr_bestem = "B1",
        project.gr_prafv = "GRIND", project.gr_lev = "L9", project.gr_lvnam = "LEVERANCIER";
        insert(project);
        Tarra tractor;
        tractor.tar_nrplaat = "1-ABC-123", tractor.tar_gewicht = 14000;
        insert(tractor);
        // Dutch and incoming are the starting point of each test. The table test sets the language
        // per row, and the outgoing tests switch sel_soort before they enter anything.
        choices.sel_taal = "N";
        choices.sel_soort = Soort::Aanvoer;
    }

    KioskChoices choices;
};

TEST_F(KioskChoicesTest, EachChoiceIsTakenOrRefusedWithItsMessage)
{
    // The member pointer lets one table look at a different field per row. For customers, sites
    // and projects the name field holds either the name found or the refusal, so K1 leaves "KLANT
    // K1" and K2 leaves "Klant ongeldig" in the same sel_klantnaam. Outgoing products and tares
    // have a separate message field.
    struct Case {
        const char* taal;
        KioskInput kind;
        const char* value;
        QString KioskChoices::*field;
        const char* expected;
    };
    // The rows hold the edges too. "H1  " is stored without its blanks. ZAND is refused as an
    // outgoing product because it exists only among the incoming ones. A tare of 0, 40000 or
    // nothing is invalid, while 39999 passes the range and fails only because no tractor was
    // chosen. An empty tractor is accepted and leaves an empty tare text.
    const Case cases[] = {
        {"N", KioskInput::Customer, "K1", &KioskChoices::sel_klantnaam, "KLANT K1"},
        {"N", KioskInput::Customer, "K2", &KioskChoices::sel_klantnaam, "Klant ongeldig"}, // not on the kiosk
        {"F", KioskInput::Customer, "", &KioskChoices::sel_klantnaam, "Client pas correct"},
        {"D", KioskInput::Origin, "H9", &KioskChoices::sel_herkomstwerf, "Chantier pas correct"}, // rule N: French
        {"N", KioskInput::Origin, "H1  ", &KioskChoices::sel_herkomst, "H1"},
        {"N", KioskInput::Destination, "B9", &KioskChoices::sel_bestemwerf, "Werfcode ongeldig"},
        {"N", KioskInput::OutgoingProduct, "ZAND", &KioskChoices::sel_prod_melding, "Produktcode ongeldig"},
        {"E", KioskInput::OutgoingProduct, "GRIND", &KioskChoices::sel_prodnam, "Grind"},
        {"N", KioskInput::Project, "P9", &KioskChoices::sel_grondomschrijving, "Project ongeldig"},
        {"N", KioskInput::Tractor, "1-ABC-123", &KioskChoices::sel_tarra, "14000 kg"},
        {"N", KioskInput::Tractor, "", &KioskChoices::sel_tarra, ""},
        {"N", KioskInput::Tare, "0", &KioskChoices::sel_tarra_melding, "Tarra ongeldig"},
        {"N", KioskInput::Tare, "40000", &KioskChoices::sel_tarra_melding, "Tarra ongeldig"},
        {"N", KioskInput::Tare, "", &KioskChoices::sel_tarra_melding, "Tarra ongeldig"},
        {"N", KioskInput::Tare, "39999", &KioskChoices::sel_tarra_melding, "Tarra niet aangepast"}, // no tractor
        {"N", KioskInput::Trailer, "OPL-1", &KioskChoices::sel_oplegger, "OPL-1"},
    };
    for (const Case& each : cases) {
        // Each row works on a copy of the fixture's choices, so no code or message of an earlier
        // row can make a later one pass.
        KioskChoices chosen = choices;
        chosen.sel_taal = each.taal;
        // A refusal meant for the driver is not a failed call: input still returns nullopt and the
        // text stands in the choices.
        EXPECT_EQ(input(chosen, each.kind, each.value), std::nullopt);
        EXPECT_EQ(chosen.*each.field, each.expected) << each.value;
    }
}

TEST_F(KioskChoicesTest, TheIncomingProductIsCheckedAgainstTheBadge)
{
    // An unknown incoming product is the other kind of refusal: input returns the error text
    // itself, and the product stays empty.
    EXPECT_EQ(input(choices, KioskInput::IncomingProduct, "STEEN"), "#Error : produkt ongeldig");
    EXPECT_EQ(choices.sel_prod, "");

    // With this setting on, it is not enough that the product exists; it must also equal
    // sel_prod_controle. ZAND is a known product, but the control code is GRIND, so nothing is
    // chosen and the choices do not count as complete.
    sysvar.qerna_touchscreen_produkt_controleren_met_badge = true;
    choices.sel_prod_controle = "GRIND";
    input(choices, KioskInput::IncomingProduct, "ZAND");
    EXPECT_EQ(choices.sel_prod, "");
    EXPECT_EQ(choices.sel_prod_melding, "Gekozen produkt niet correct");
    EXPECT_FALSE(invoer_aanvoer_ok(choices));

    // Once the control code agrees, the same input is accepted, and it also clears the message
    // that the refusal left behind.
    choices.sel_prod_controle = "ZAND";
    input(choices, KioskInput::IncomingProduct, "ZAND");
    EXPECT_EQ(choices.sel_prodnam, "Zand");
    EXPECT_EQ(choices.sel_prod_melding, "");
}

TEST_F(KioskChoicesTest, ATypedTareWaitsForTheNextWeighingUnlessTheVehicleIsLocked)
{
    // The tractor has to come first, because a typed tare is written to the record of the chosen
    // plate.
    input(choices, KioskInput::Tractor, "1-ABC-123");
    input(choices, KioskInput::Tare, "13500");
    EXPECT_EQ(choices.sel_tarra_melding, "Tarra aangepast");
    // The typed value goes into tar_gewicht_update, apart from the 14000 in tar_gewicht. When the
    // plate is chosen again the waiting value wins, so the driver reads 13500 kg.
    EXPECT_EQ(find(Tarra::code, "1-ABC-123")->tar_gewicht_update, 13500);
    input(choices, KioskInput::Tractor, "1-ABC-123");
    EXPECT_EQ(choices.sel_tarra, "13500 kg");

    // The lock lives until the test ends, so the next tare meets a locked vehicle. It must be
    // refused with a message and leave the earlier 13500 as it was.
    const Lock heldElsewhere(*find(Tarra::code, "1-ABC-123"));
    input(choices, KioskInput::Tare, "13000");
    EXPECT_EQ(choices.sel_tarra_melding, "Tarra niet aangepast");
    EXPECT_EQ(find(Tarra::code, "1-ABC-123")->tar_gewicht_update, 13500);
}

TEST_F(KioskChoicesTest, AProjectFillsTheSitesProductAndCustomerOfItsKind)
{
    input(choices, KioskInput::Project, "P1");
    EXPECT_EQ(choices.sel_herkomstwerf, "GROEVE");
    EXPECT_EQ(choices.sel_prodnam, "Zand");
    EXPECT_EQ(choices.sel_klantnaam, "KLANT K1");
    EXPECT_TRUE(invoer_aanvoer_ok(choices));

    // What a project fills in depends on sel_soort at the moment of input, so P1 is entered again
    // after the switch. The first time it gave GROEVE and Zand, now it gives WERF and Grind.
    choices.sel_soort = Soort::Afvoer;
    input(choices, KioskInput::Project, "P1");
    EXPECT_EQ(choices.sel_bestemwerf, "WERF");
    EXPECT_EQ(choices.sel_prodnam, "Grind");
    EXPECT_TRUE(invoer_afvoer_ok(choices));
    // This setting makes the customer a required choice: with an empty sel_klant the outgoing
    // choices, complete a moment ago, no longer are.
    sysvar.qerna_touchscreen_klant = true;
    choices.sel_klant.clear();
    EXPECT_FALSE(invoer_afvoer_ok(choices));
}

TEST_F(KioskChoicesTest, TheRecordTakesEveryChoiceAndTheProjectsPartiesOnlyWhereNoneWasChosen)
{
    input(choices, KioskInput::Project, "P1");
    // The project had already filled in K1. The refused K2 takes that away again, which leaves
    // UpdateRecord without a chosen customer.
    input(choices, KioskInput::Customer, "K2"); // refused, so none is chosen
    Weeg wg;
    // The record starts with values as if a badge had filled them, to show which ones the choices
    // replace. The net weight is not a choice and has to survive.
    wg.wg_soort = Soort::Afvoer, wg.wg_nrplaat = "BADGE", wg.wg_klt = "BADGE", wg.wg_netto = 800;
    UpdateRecord(choices, wg);
    EXPECT_EQ(wg.wg_soort, Soort::Aanvoer);
    EXPECT_EQ(wg.wg_taal, "N");
    EXPECT_EQ(wg.wg_nrplaat, ""); // the kiosk's, empty ones too
    EXPECT_EQ(wg.wg_prod, "ZAND");
    EXPECT_EQ(wg.wg_hkwerf, "GROEVE");
    EXPECT_EQ(wg.wg_grwerf, "Dijk");
    EXPECT_EQ(wg.wg_netto, 800);
    // For an incoming weighing the project supplies L9 as supplier, but its customer K1 is not
    // used, so the customer already in the record stays.
    EXPECT_EQ(wg.wg_klt + "/" + wg.wg_lev, "BADGE/L9"); // an incoming weighing takes the project's supplier

    // The same record goes through again as an outgoing weighing, and now the project's customer
    // K1 replaces BADGE because the driver chose none.
    choices.sel_soort = Soort::Afvoer;
    UpdateRecord(choices, wg);
    EXPECT_EQ(wg.wg_klt, "K1");
    input(choices, KioskInput::Customer, "K1");
    // K1 carries the same name in its own record and in the project. A different text here shows
    // that the chosen name is the one written.
    choices.sel_klantnaam = "GEKOZEN";
    UpdateRecord(choices, wg);
    EXPECT_EQ(wg.wg_klnam, "GEKOZEN");
}

} // namespace
} // namespace quendral
