/*
 * Tests the rules that decide on access to the site: the ADR checks of a transport, the hours at
 * which a badge is admitted, and the commands and passages of a badge reader. Each test stores
 * rows and settings and then calls the rule, which gets little more than codes and reads the rest
 * itself. The steps within a test build on each other, as they change the same rows, clock or
 * settings.
 */
#include "devices/hubs/badge.h"
#include "lib/translation/translation.h"
#include "schema/badgereg2.h"
#include "schema/badges.h"
#include "schema/chauffeur.h"
#include "schema/containers.h"
#include "schema/kalender.h"
#include "schema/tarra.h"
#include "schema/tarra_oplegger.h"
#include "schema/tijdzone.h"
#include "support/db/rows.h"
#include "support/devices/test_devices.h"
#include "support/lib/dossier_test.h"
#include "weighing/rules/access/adr.h"
#include "weighing/rules/access/badges.h"
#include "weighing/rules/access/outputs.h"

namespace quendral {
namespace {

struct AccessTest : DossierTest {
    TestDevices devices;
};

TEST_F(AccessTest, TheFirstFailedAdrCheckCounts)
{
    const Date day = today(), past = day - 1;
    // Several things are wrong at once, on purpose, so that the order of the checks shows.
    Tarra tractor = addRow<Tarra>({{"tar_nrplaat", "T"},
                                   {"tar_adrcertificaat", true},
                                   {"tar_gebruik", past},
                                   {"tar_techkeuring_geldigtot", past},
                                   {"tar_at", "AT"},
                                   {"tar_controle_datum10", past}});
    Tarra_oplegger trailer =
        addRow<Tarra_oplegger>({{"to_code", "O"}, {"to_adrcertificaat", true}, {"to_tankcode", "L-10-B"}});
    Chauffeur driver = addRow<Chauffeur>({{"ch_code", "C"},
                                          {"ch_adrcertificaat", true},
                                          {"ch_gebruik", day},
                                          {"ch_klasse", "B"},
                                          {"ch_controle_datum3", past}});
    Containers container = addRow<Containers>(
        {{"con_code", "K"}, {"con_adrcertificaat", true}, {"con_gebruik", day}, {"con_techkeuring_geldigtot", past}});
    // The settings hold quoted lists. AT is not among the vehicle types, but OX is. Class B fails
    // against C, while CE passes, so the class need not be equal.
    sysvar.adr_typevoertuig = R"("FL", "OX")";
    sysvar.adr_chauffeur_klasse = "'C'";
    // One list for each part of the tank code. L-10-B lacks the fourth part and fails; L-10-B-N
    // passes.
    sysvar.adr_tankcode_N = {{"'L'", "'04','10'", "'B'", "'N'"}};
    const Transport transport{"T", "O", "C", "K"};

    // The rows stand in the order of the checks, and each cure removes just the failure named
    // beside it. An empty ADR date counts as expired, as the trailer shows, but an empty
    // inspection or control date does not. The container is cured by dropping its certificate,
    // after which its expired inspection no longer matters.
    const std::tuple<const char*, Record*, const char*, Value> failuresAndCures[] = {
        {"weeg.ADR Trekker vervallen", &tractor, "tar_gebruik", day},
        {"weeg.Tech keuring Trekker vervallen", &tractor, "tar_techkeuring_geldigtot", Date()},
        {"Weeg.Type voertuig onjuist", &tractor, "tar_at", "OX"},
        {"weeg.trekker controle 10 vervallen", &tractor, "tar_controle_datum10", day},
        {"weeg.ADR oplegger vervallen", &trailer, "to_gebruik", day},
        {"weeg.Tankcode ongeldig", &trailer, "to_tankcode", "L-10-B-N"},
        {"Weeg.Klasse chauffeur onjuist", &driver, "ch_klasse", "CE"},
        {"weeg.chauffeur controle 3 vervallen", &driver, "ch_controle_datum3", Date()},
        {"weeg.Tech keuring container vervallen", &container, "con_adrcertificaat", false},
    };
    for (const auto& [failure, record, field, cure] : failuresAndCures) {
        EXPECT_EQ(ControleAdr(transport), failure);
        // Equal texts would mean that the message has no translation of its own.
        EXPECT_NE(KiesTaal("F", failure), KiesTaal("N", failure));
        record->set(field, cure);
        // ControleAdr gets only the codes, so a cure must be stored before the next round can see
        // it.
        update(*record);
    }
    EXPECT_EQ(ControleAdr(transport), "");
    // A date is valid through its last day: what runs until today passes today and fails tomorrow.
    EXPECT_EQ(ControleAdr(transport, day + 1), "weeg.ADR Trekker vervallen");
    // A plate without a record is no failure.
    EXPECT_EQ(ControleAdr({"UNKNOWN"}), "");
    EXPECT_TRUE(AdrIngevuld({.driver = "C"}));
    EXPECT_FALSE(AdrIngevuld({"UNKNOWN"}));
}

TEST_F(AccessTest, TheCalendarOverridesTheWeeklyHours)
{
    const Date tuesday = today();
    const auto admitsAt = [&](Date day, int hour, int minute, int second = 0) {
        clock.setNow(DateTime(day, hour, minute, second));
        return BadgeControleTijdzone("DAG");
    };
    // Without any hours stored, nobody is admitted.
    EXPECT_FALSE(admitsAt(tuesday, 9, 0));
    addRow<Tijdzone>({{"tz_code", "DAG"}, {"tz_van3", "06:00"}, {"tz_tot3", "17:00"}});
    // From tomorrow up to and including next Tuesday, the calendar closes at 14:00 instead of
    // 17:00.
    addRow<Kalender>({{"kl_groep", "DAG"},
                      {"kl_vandat", tuesday + 1},
                      {"kl_totdat", tuesday + 7},
                      {"kl_van3", "06:00"},
                      {"kl_tot3", "14:00"}});
    EXPECT_FALSE(admitsAt(tuesday, 5, 59, 59));
    // The closing minute counts in full: 17:00:59 is still admitted, 17:01 is not.
    EXPECT_TRUE(admitsAt(tuesday, 17, 0, 59));
    EXPECT_FALSE(admitsAt(tuesday, 17, 1));
    EXPECT_FALSE(admitsAt(tuesday - 1, 9, 0)) << "a day without hours";
    // At 15:00 the weekly hours would admit, but the calendar has closed. A week later the
    // calendar has ended and the weekly hours apply again.
    EXPECT_FALSE(admitsAt(tuesday + 7, 15, 0));
    EXPECT_TRUE(admitsAt(tuesday + 14, 15, 0));
}

TEST_F(AccessTest, ReaderOutputsAndPassages)
{
    TestDevices::addReader(3).ParRec.bp_richting = "U";
    EXPECT_EQ(BadgeOutput(3, 2), "*03O000225,B1105\r");
    // The command is not only returned but also left with the reader.
    EXPECT_EQ(badge.readcommand(3), "*03O000225,B1105\r");
    sysvar.badge_output_time = 1;
    // Outputs 1, 2 and 4 appear as 0001, 0002 and 0008, one bit for each.
    EXPECT_EQ(BadgeOutput(3, 4, OutputAction::Pulse, 3), "*03O000805,B1114\r");
    EXPECT_EQ(BadgeOutput(3, 1, OutputAction::SilentPulse), "*03O000125\r");
    sysvar.badge_nobeep = true;
    EXPECT_EQ(BadgeOutput(3, 1, OutputAction::On), "*03O000199\r");

    addRow<Badges>({{"bd_code", "1"}, {"bd_badgenr", "000077"}});
    // The first passage takes its direction U from the reader. The second has an unknown badge and
    // is not recorded. The third gives its own direction, 2.
    BadgeReg2(3, "000077");
    BadgeReg2(3, "000078");
    BadgeReg2(0, "000077", "2");
    const auto passages = Cursor<Badgereg2>().all();
    ASSERT_EQ(passages.size(), 2u);
    EXPECT_EQ(passages[0].br_richting + passages[1].br_richting, "U2");
}

} // namespace

} // namespace quendral
