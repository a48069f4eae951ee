/*
 * These tests drive the "tarra" form by key presses and field entries, then read the vehicle back
 * from the database by its plate. The fixture stores 1-AAA-111 with tag 000007 and carrier TR1
 * beforehand, so a test has a vehicle to clash with or to open. Messages pile up in user.messages
 * and are compared as a whole list, so one message too many fails a test as well.
 */
#include "masterdata/vehicles/vehicle_rules.h"
#include "schema/badges.h"
#include "schema/klpx.h"
#include "schema/laadmax.h"
#include "schema/tarra.h"
#include "schema/transp.h"
#include "stations/form_names.h"
#include "support/masterdata/masterdata_test.h"
#include "support/ui/ad_hoc_form.h"

namespace quendral {
namespace {

struct TarraFormTest : MasterdataTest {
    TarraFormTest()
    {
        Tarra other;
        other.tar_nrplaat = "1-AAA-111";
        other.tar_tag = "000007";
        other.tar_trsp = "TR1";
        other.tar_gemeld_op = now();
        insert(other);
    }

    // The line break ends the plate field, so that what a test enters next goes into the rest of
    // the new vehicle.
    FormDriver create(const QString& plate) { return open("tarra").press(keys::create).type(plate + '\n'); }
    static Tarra stored(const QString& plate) { return find(Tarra::code, plate).value(); }
};

TEST_F(TarraFormTest, KeepsNamesWithTheirCodes)
{
    Klpx customer;
    customer.kl_cod = "000012";
    customer.kl_nam = "JANSSENS";
    insert(customer);
    Transp carrier;
    carrier.tr_cod = "TR1";
    carrier.tr_naam = "DE VLUGGE";
    insert(carrier);

    const FormDriver form = create("2-bbb-222").type("14200\n");
    // An unknown driver code is kept in capitals, without a name being required. The customer is
    // found from "12" because the code is padded to 000012 first.
    form.enter("keyChauffeur", "onbekend").enter("keyKlant", "12").enter("tar_trsp", "tr1").press(keys::save);
    EXPECT_EQ(stored("2-BBB-222").tar_gewicht, 14200);
    EXPECT_EQ(stored("2-BBB-222").tar_chauffeur_code, "ONBEKEND");
    EXPECT_EQ(stored("2-BBB-222").tar_klnam, "JANSSENS");

    // The two copied names behave differently when their code is cleared: the customer's name goes
    // with it, the carrier's name stays.
    form.press(keys::edit).enter("keyKlant", "").enter("tar_trsp", "").press(keys::save);
    EXPECT_EQ(stored("2-BBB-222").tar_klnam, "");
    EXPECT_EQ(stored("2-BBB-222").tar_trnam, "DE VLUGGE");
}

TEST_F(TarraFormTest, ATagIsPaddedAndBelongsToOneVehicle)
{
    // "7" is padded to 000007, the fixture vehicle's tag, so the entry is refused, the focus stays
    // on the field and saving leaves the form in Edit.
    const FormDriver form = create("2-BBB-222").enter("txtTar_tag", "7");
    EXPECT_EQ(user.messages, QStringList{"Tag existe déjà : 1-AAA-111"});
    EXPECT_EQ(form.focus(), "txtTar_tag");
    EXPECT_EQ(form.press(keys::save).status(), FormStatus::Edit);

    form.enter("txtTar_tag", "12").press(keys::save);
    // Entering the vehicle's own tag again must not count as a duplicate; Browse shows that this
    // second save went through.
    form.press(keys::edit).enter("txtTar_tag", "12").press(keys::save);
    EXPECT_EQ(form.status(), FormStatus::Browse);
    EXPECT_EQ(stored("2-BBB-222").tar_tag, "000012");
}

TEST_F(TarraFormTest, OnlyACertifiedVehicleNeedsAnAllowedType)
{
    sysvar.adr_typevoertuig = "'FL','OX'";
    // "zz" is not among the allowed types, yet this save gives no message since the certificate is
    // not ticked. The single message expected below comes from the save after ticking it.
    const FormDriver form = create("2-BBB-222").enter("tar_at", "zz").press(keys::save);
    form.press(keys::edit).click("tar_adrcertificaat").press(keys::save);
    EXPECT_EQ(user.messages, QStringList{KiesTaal("Weeg.Type voertuig onjuist")});
    EXPECT_FALSE(stored("2-BBB-222").tar_adrcertificaat);
    form.enter("tar_at", "fl").press(keys::save);
    EXPECT_TRUE(stored("2-BBB-222").tar_adrcertificaat);
}

TEST_F(TarraFormTest, SavingHasTheVehicleReportedAgain)
{
    open("tarra").press(keys::edit).enter("tar_trsp", "").press(keys::save);
    EXPECT_TRUE(stored("1-AAA-111").tar_gemeld_op.isEmpty());
}

TEST_F(TarraFormTest, ACountryGivesTheLimitsThatItHasIfTheyFit)
{
    Laadmax limits;
    limits.lm_code = "NL";
    limits.lm_max = 120'000;
    limits.lm_maxtar = 18'000;
    insert(limits);

    // The maximum of 120000 is over 99999, so none of the country's limits are taken: tar_maxtar
    // stays 0 although 18000 would fit.
    const FormDriver form = create("2-BBB-222").enter("tar_maxnet", "30000").enter("tar_landlaad", "nl");
    EXPECT_EQ(user.messages, QStringList{"Landcode NL heeft een maximum boven 99999 kg, en dat past hier niet."});
    EXPECT_EQ(std::pair(form.focus(), form.text("tar_maxtar")), (std::pair<QString, QString>("tar_landlaad", "0")));

    limits.lm_max = 99'999;
    update(limits);
    // The country is still in its field, and saving looks its limits up again. 99999 just fits,
    // and the net limit keeps the 30000 typed, as the country has none.
    form.press(keys::save);
    const Tarra vehicle = stored("2-BBB-222");
    EXPECT_EQ(std::tuple(vehicle.tar_maxbrut, vehicle.tar_maxnet, vehicle.tar_maxtar),
              std::tuple(99'999, 30'000, 18'000));
}

TEST_F(TarraFormTest, MakesABadgeAndOpensItsCard)
{
    sysvar.weeg_versie = "qerna";
    registerForm(forms::weeg_badgekaart, [] {
        return adHoc([](tmqform& card) -> Layout {
            return Column{card.label("Badge"), card.field(card.bind<Badges>().bd_taal)};
        });
    });
    // The badge takes its kind from ms_weegsoort when that is 2; with 5 the badge made below gets
    // kind 0.
    ms_weegsoort = 2;
    EXPECT_EQ(find(Badges::code, createBadge(Tarra())).value().bd_soort, 2);
    ms_weegsoort = 5;

    // The first click is answered No and makes no badge, so the second click's badge is numbered
    // 000002.
    user.answers = {Answer::No, Answer::Yes};
    open("tarra").click("btnBadgeAanmaken").click("btnBadgeAanmaken");
    const Badges badge = Cursor(Badges::code).lastRecord().value();
    EXPECT_EQ(std::tuple(badge.bd_code, badge.bd_nrplaat, badge.bd_trsp, badge.bd_soort),
              std::tuple("000002", "1-AAA-111", "TR1", 0));
    EXPECT_EQ(opened("weeg_badgekaart").form().parameter(1), Value("000002"));
    EXPECT_EQ(opened("weeg_badgekaart").focus(), "bd_taal");
}

} // namespace
} // namespace quendral
