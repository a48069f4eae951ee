/*
 * These tests cover the exchange routines that a site selects by name in its settings: the check
 * of loading cards, the timer that runs import and export, and three file imports. Each import
 * test writes its input files, calls the import directly and then checks the stored rows as well
 * as what became of the file. A file that was handled is renamed or removed, while one blocked by
 * a locked row stays for the next run. Locks in these tests stand for rows in use by another user.
 */
#include "editions/routines/exchange_runs.h"
#include "editions/routines/register_routines.h"
#include "editions/routines/routine_places.h"
#include "editions/routines/site_imports.h"
#include "editions/routines/tirvesk_files.h"
#include "lib/editions/edition.h"
#include "lib/settings/sysvar.h"
#include "platform/base/files.h"
#include "platform/db/errors.h"
#include "platform/db/lock.h"
#include "schema/badges.h"
#include "schema/bestem.h"
#include "schema/codes/weighing.h"
#include "schema/herkomst.h"
#include "schema/klant_herkomst.h"
#include "schema/klpx.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"
#include "stations/badges/badge_card.h"
#include "support/db/rows.h"
#include "support/lib/test_edition.h"
#include "support/stations/site_test.h"
#include "weighing/register_weighing.h"

namespace quendral {
namespace {

struct RoutinesTest : SiteFormTest {
    // The demo rows supply the cards that the tests start from, such as card 000001.
    RoutinesTest() : SiteFormTest(ShippedRows::Demo)
    {
        registerWeighing();
        registerRoutines();
    }
    ~RoutinesTest() override { clearEditions(); }
};

TEST_F(RoutinesTest, WhereSilosAreLoadedACardWithAnIdentificationIsALoadingOrder)
{
    // Each case changes the demo card and gives the first thing found missing. The second and
    // third differ only in bd_soort: an outgoing card is asked for its silo, the demo card as it
    // stands for its weight. Without an identification nothing is asked.
    const std::pair<QMap<QString, Value>, QString> cases[] = {
        {{{"bd_identificatie", "X"}, {"bd_prod", ""}}, "Produkt niet ingevuld"},
        {{{"bd_identificatie", "X"}, {"bd_soort", Soort::Afvoer}}, "Silonummer niet ingevuld"},
        {{{"bd_identificatie", "X"}}, "Gevraagd gewicht niet ingevuld"},
        {{{"bd_identificatie", "X"}, {"bd_info3", "24000"}}, ""},
        {{}, ""},
    };
    const Badges demo = find(Badges::code, "000001").value();
    // With no routine chosen, each of these cards passes. The second name has spaces around it to
    // show that these do not matter.
    for (const QString& routine : {"", " tirvesk "}) {
        sysvar.user_import_routine = routine;
        for (const auto& [changes, message] : cases) {
            // A fresh copy for each case keeps the changes of one case out of the next.
            Badges changed = demo;
            for (const auto& [field, value] : changes.asKeyValueRange())
                changed.set(field, value);
            EXPECT_EQ(checkCard(changed), routine.isEmpty() ? QString() : message);
        }
    }
}

TEST_F(RoutinesTest, TheTimerRunsTheImportAndThenTheExportOncePerInterval)
{
    QStringList runs;
    // This edition applies only while the import routine is SITE, and its two routines just note
    // that they ran, which shows their order.
    const ScopedEdition site(
        "Site",
        [&](Extensions& places) {
            places.fill(places::importRoutine, std::function<void()>([&] { runs << "import"; }));
            places.fill(places::exportRoutine, std::function<void()>([&] { runs << "export"; }));
        },
        [](const EditionChoice& choice) { return choice.importRoutine == "SITE"; });
    sysvar.user_import_timer = "60";
    // A timer of 60 seconds without a routine gives interval 0, so there is nothing to run.
    EXPECT_EQ(ExchangeRuns().interval(), 0ms);

    // The edition compares with SITE, so the name must be trimmed and put in capitals before the
    // choice is made.
    sysvar.user_import_routine = " site ";
    sysvar.user_export_routine = "SITE";
    // Timed runs go ahead although both of these settings are off.
    sysvar.allowimport = sysvar.allowexport = false;
    // Made after the settings are complete, and kept alive because its timer must fire while the
    // clock is advanced below.
    const ExchangeRuns timed;
    EXPECT_EQ(timed.interval(), 60s);
    clock.advance(60s);
    EXPECT_EQ(runs, (QStringList{"import", "export"}));
    // At 119 seconds the second interval is not over yet; one second later import and export have
    // each run twice.
    clock.advance(59s);
    EXPECT_EQ(runs.size(), 2);
    clock.advance(1s);
    EXPECT_EQ(runs.size(), 4);

    sysvar.user_import_timer = "x";
    // Text that is not a number counts as no interval.
    EXPECT_EQ(ExchangeRuns().interval(), 0ms);
}

TEST_F(RoutinesTest, ASiloResultLetsItsWaitingTruckGoOnAndRecipesKeepTheConcreteProductsUpToDate)
{
    const QString folder = dossier.homePath("tirvesk");
    // Only the first of these two cards is waiting. The first field of a result file is matched
    // with bd_identificatie, so order1.txt finds a waiting truck and order2.txt does not.
    addRow("badges",
           {{"bd_code", "000101"}, {"bd_badgenr", "000101"}, {"bd_identificatie", "000123"}, {"bd_waitok", true}});
    addRow("badges", {{"bd_code", "000102"}, {"bd_badgenr", "000102"}, {"bd_identificatie", "000124"}});
    dossier.writeFile(folder + "/order1.txt", "000123;x;12.5 m3\r\n");
    // A backup of the same name already exists, and setting the result file aside must replace it.
    dossier.writeFile(folder + "/order1.bak", "older");
    dossier.writeFile(folder + "/order2.txt", "000124;x;3 m3");
    addRow("prafvoer", {{"av_code", "C25"}, {"av_oms", "oud"}, {"av_beton", true}});
    // av_geen_import protects a product that is kept by hand, so the recipe for C30 must leave its
    // description alone.
    addRow("prafvoer", {{"av_code", "C30"}, {"av_oms", "met de hand"}, {"av_beton", true}, {"av_geen_import", true}});
    // The first code is in small letters and must still find C25, and its parameters are
    // deliberately not in alphabetical order.
    dossier.writeFile(folder + "/recepten.xml",
                      R"(<Recepten><Recept><code>c25</code><recept>Beton C25/30</recept><parameters>)"
                      R"(<value name="CLmax">0,4</value><value name="Benor">&gt;ja</value></parameters></Recept>)"
                      R"(<Recept><code>C30</code><recept>Nieuw</recept></Recept>)"
                      R"(<Recept><code>C35</code><recept>Beton C35</recept></Recept></Recepten>)");

    const TirveskRun run = import_tirvesk(folder);
    // One truck is released. The two products are C25, which is updated, and C35, which is new;
    // the protected C30 is not counted.
    EXPECT_EQ(std::tuple(run.released, run.products, run.kept), std::tuple(1, 2, 0));
    const Badges released = find(Badges::code, "000101").value();
    EXPECT_EQ(std::tuple(released.bd_waitok, released.bd_info1), std::tuple(false, "Resultaat silo : 12.5 m3"));
    EXPECT_EQ(readTextFile(folder + "/order1.bak"), "000123;x;12.5 m3\r\n");
    // Set aside also when no truck waits for it.
    EXPECT_TRUE(QFileInfo::exists(folder + "/order2.bak"));
    EXPECT_FALSE(QFileInfo::exists(folder + "/recepten.xml"));
    const Prafvoer updated = find(Prafvoer::code, "C25").value();
    // Parameters are stored sorted by name, one per line, so Benor comes before CLmax, and the
    // entity in its value is decoded.
    EXPECT_EQ(std::tuple(updated.av_oms, updated.av_info), std::tuple("Beton C25/30", "Benor : >ja\r\nCLmax : 0,4"));
    EXPECT_EQ(find(Prafvoer::code, "C30")->av_oms, "met de hand");
    EXPECT_TRUE(find(Prafvoer::code, "C35")->av_beton);

    // A truck in use elsewhere keeps its result file for the next run; so does a recipe for a product in use.
    Badges waiting = find(Badges::code, "000102").value();
    waiting.bd_waitok = true;
    update(waiting);
    dossier.writeFile(folder + "/order3.txt", "000124;;");
    dossier.writeFile(folder + "/later.xml", "<Recept><code>C25</code><recept>Anders</recept></Recept>");
    {
        // Both locks end with this block, so the run after it can handle the files that were kept.
        const Lock card(waiting);
        const Lock product(updated);
        EXPECT_EQ(import_tirvesk(folder).kept, 2);
    }
    EXPECT_TRUE(QFileInfo::exists(folder + "/order3.txt") && QFileInfo::exists(folder + "/later.xml"));
    EXPECT_EQ(find(Prafvoer::code, "C25")->av_oms, "Beton C25/30");
    // An empty third field gives the result text alone (stored, like all text, without trailing blanks).
    EXPECT_EQ(import_tirvesk(folder).released, 1);
    EXPECT_EQ(find(Badges::code, "000102")->bd_info1, "Resultaat silo :");
}

TEST_F(RoutinesTest, TheCustomerFileBringsCustomersAndTheirWorkSites)
{
    const QString folder = dossier.homePath("tallemor") + '/';
    // Customer numbers are brought to six digits: 1234567 keeps its last six, 234567, and 77
    // becomes 000077. An entry with Te_factureren_klant is a work site of that customer. Site 78
    // stands before its customer 42 on purpose.
    const QString file =
        R"(<KLANTEN><NUMMER>1234567</NUMMER><NAAM>Bouw &amp; Co &lt;NV&gt;</NAAM><BTWNR>BE 0123.456.789</BTWNR>)"
        R"(<LAND>BE</LAND></KLANTEN>)"
        R"(<KLANTEN><NUMMER>77</NUMMER><NAAM>Werf Markt</NAAM><GEMEENTE>Menen</GEMEENTE>)"
        R"(<Te_factureren_klant>234567</Te_factureren_klant></KLANTEN>)"
        R"(<KLANTEN><NUMMER>78</NUMMER><NAAM>Werf Later</NAAM>)"
        R"(<Te_factureren_klant>42</Te_factureren_klant></KLANTEN>)"
        R"(<KLANTEN><NUMMER>42</NUMMER><NAAM>Later</NAAM></KLANTEN>)";
    dossier.writeFile(folder + "klanten.xml", file.toUtf8());
    clock.setNow(DateTime(Date(2026, 12, 21), 8, 5, 3));
    import_tallemor(folder);
    // The site before its billing customer fails; the customer itself comes in.
    EXPECT_EQ(user.messages, QStringList{"Er is geen geldige hoofdklant gevonden !000042 Werf Later"});
    // The failed file is kept under a name with the date and time of the run. The hour has no
    // leading zero, so 8:05:03 on 21 December 2026 gives 2026122180503.
    EXPECT_TRUE(QFileInfo::exists(folder + "klanten.xml_error2026122180503"));
    const Klpx customer = find(Klpx::code, "234567").value();
    // Only the ampersand is decoded in the name; the other entities stay as written. The VAT
    // number keeps its digits alone.
    EXPECT_EQ(std::tuple(customer.kl_nam, customer.kl_nbtw, customer.kl_lnd),
              std::tuple("Bouw & Co &lt;NV&gt;", "0123456789", "BE"));
    EXPECT_TRUE(find(Klpx::code, "000042"));
    // A work site is stored both as an origin and as a destination under the same code, and a link
    // row ties it to its customer.
    EXPECT_EQ(find(Herkomst::code, "000077")->hk_info, "234567");
    EXPECT_TRUE(find(Bestem::code, "000077")->bs_touchdisplay);
    const Klant_herkomst link = find(Klant_herkomst::linkcode, "234567", "000077").value();
    EXPECT_EQ(std::tuple(link.kh_det, link.kh_herkomst_gemeente), std::tuple("000020", "Menen"));

    // Again: rows are updated, not doubled, and the links keep their line numbers; the later site now finds its
    // customer.
    const qint64 links = Cursor<Klant_herkomst>().count();
    // The origin and the destination are changed by hand here, so the checks after the second
    // import prove that it overwrites these fields.
    Herkomst origin = find(Herkomst::code, "000077").value();
    origin.hk_werf = "Oud";
    origin.hk_leverancier = true;
    origin.hk_vedizizu = "FP1";
    update(origin);
    Bestem destination = find(Bestem::code, "000077").value();
    destination.bs_wpl = "Kortrijk";
    destination.bs_touchdisplay = false;
    update(destination);
    dossier.writeFile(folder + "klanten.xml", file.toUtf8());
    user.messages.clear();
    import_tallemor(folder);
    // The one extra link is for site 78, whose customer 42 was stored by the first run.
    EXPECT_EQ(Cursor<Klant_herkomst>().count(), links + 1);
    EXPECT_TRUE(user.messages.isEmpty());
    EXPECT_EQ(find(Klant_herkomst::linkcode, "234567", "000077")->kh_det, "000020");
    origin = find(Herkomst::code, "000077").value();
    EXPECT_EQ(std::tuple(origin.hk_werf, origin.hk_leverancier, origin.hk_vedizizu),
              std::tuple("Werf Markt", false, ""));
    destination = find(Bestem::code, "000077").value();
    EXPECT_EQ(std::tuple(destination.bs_wpl, destination.bs_touchdisplay), std::tuple("Menen", true));
    EXPECT_EQ(Cursor(Bestem::code).range("000077").count(), 1);

    // A site in use elsewhere stores nothing of the file either.
    dossier.writeFile(folder + "klanten.xml", file.toUtf8());
    {
        const Lock site(destination);
        // A locked row ends the import with an exception, unlike a missing customer, which gives a
        // message and lets the other entries through.
        EXPECT_THROW(import_tallemor(folder), LockedError);
    }
    EXPECT_TRUE(QFileInfo::exists(folder + "klanten.xml"));
    QFile::remove(folder + "klanten.xml");

    // A customer in use elsewhere stores nothing and keeps the file.
    dossier.writeFile(folder + "klanten.xml", "<KLANTEN><NUMMER>42</NUMMER><NAAM>Anders</NAAM></KLANTEN>");
    // This lock lasts to the end of the test, so the checks below run while the customer is still
    // in use.
    const Lock held(find(Klpx::code, "000042").value());
    EXPECT_THROW(import_tallemor(folder), LockedError);
    EXPECT_TRUE(QFileInfo::exists(folder + "klanten.xml"));
    EXPECT_EQ(find(Klpx::code, "000042")->kl_nam, "Later");
}

TEST_F(RoutinesTest, EachPlannedTruckBecomesABadge)
{
    // The plate is in column 4, the loading place in column 8, the info in column 16 and the
    // product in column 17. The first line holds only headings.
    const QString path = dossier.writeFile(dossier.homePath("soltracom/ritten.csv"),
                                           "Rit;Datum;Chauffeur;Plaat;;;;Laadplaats;;;;;;;;Info;Produkt\r\n"
                                           "1;;;1-abc-123;;;;SOLTRACOM Kestrumel dok 2;;;;;;;;rit 1;ZAND\r\n"
                                           "2;;;;;;;soltracom kestrumel;;;;;;;;zonder plaat;ZAND\r\n"
                                           "3;;;2-XYZ-987;;;;Bij soltracom kestrumel;;;;;;;;rit 3;KLEI\r\n");
    const qint64 before = Cursor<Badges>().count();
    import_soltracom(path);
    EXPECT_FALSE(QFileInfo::exists(path));
    std::vector<Badges> made;
    // The demo rows already contain cards, so the new ones are picked out by plate. Cards come in
    // code order, which puts that of the first trip first.
    for (const Badges& card : Cursor(Badges::code))
        if (card.bd_nrplaat == "1-ABC-123" || card.bd_nrplaat == "2-XYZ-987")
            made.push_back(card);
    // Three trips give two cards, because a trip without a plate is skipped.
    ASSERT_EQ(Cursor<Badges>().count(), before + 2);
    ASSERT_EQ(made.size(), 2u);
    // A loading place that begins with the site's own name makes the trip outgoing. In the third
    // trip the name comes after another word, so that one is incoming.
    EXPECT_EQ(std::tuple(made[0].bd_soort, made[0].bd_info1, made[0].bd_badgenr),
              std::tuple(Soort::Afvoer, "rit 1", made[0].bd_code));
    EXPECT_EQ(made[1].bd_soort, Soort::Aanvoer);
    // The direction also decides the product table: ZAND is found among the outgoing products,
    // KLEI among the incoming ones.
    EXPECT_TRUE(find(Prafvoer::code, "ZAND") && find(Praanv::code, "KLEI"));
}

} // namespace
} // namespace quendral
