/*
 * Calls the soil rules directly on rows added with addRow and on records filled by hand, and
 * compares the returned text, path or stored row. The fixture lays down merge projects,
 * municipalities and origins; the tests add what else they need. Some rules also write into the
 * record they are given, so that record is checked along with the answer. Settings in the shared
 * sysvar choose a variant or an export and have to be set before the call that reads them.
 */
#include "editions/soil/rules/archive.h"
#include "editions/soil/rules/soil_rules.h"
#include "editions/soil/soil_forms.h"
#include "editions/soil/soil_weighings.h"
#include "lib/settings/sysvar.h"
#include "platform/base/files.h"
#include "platform/db/data.h"
#include "platform/expr/expression.h"
#include "schema/afdelingen_boek.h"
#include "schema/codes/weighing.h"
#include "schema/grond.h"
#include "schema/grond_loten.h"
#include "schema/weeg.h"
#include "support/db/rows.h"
#include "support/lib/dossier_test.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace quendral {
namespace {

struct SoilRules : DossierTest {
    SoilRules()
    {
        addRow("grond_samenvoegproject", {{"gs_code", "OPEN"}});
        addRow("grond_samenvoegproject", {{"gs_code", "LIMBURG"}});
        addRow("grond_samenvoegproject", {{"gs_code", "OUD"}, {"gs_buiten_gebruik", true}});
        // LIMBURG lists post code 3500 twice with different regions, so a lookup by post code
        // alone meets two rows. Origin 000001 has that code, 000002 has another and 000003 has
        // none; OPEN has no municipality rows at all.
        addRow("samenvoegproject_gemeentes",
               {{"spg_samenvoegproject", "LIMBURG"}, {"spg_postcode", "3500"}, {"spg_regio", "NOORD"}});
        addRow("samenvoegproject_gemeentes",
               {{"spg_samenvoegproject", "LIMBURG"}, {"spg_postcode", "3500"}, {"spg_regio", "ZUID"}});
        addRow("herkomst", {{"hk_code", "000001"}, {"hk_pnr", "3500"}});
        addRow("herkomst", {{"hk_code", "000002"}, {"hk_pnr", "2000"}});
        addRow("herkomst", {{"hk_code", "000003"}});
    }

    static Weeg weighing(const QString& mergeProject, const QString& origin)
    {
        Weeg wg;
        wg.wg_samenvoegproject = mergeProject;
        wg.wg_herkomst = origin;
        // The region starts out filled so the cases can tell a cleared field from an untouched
        // one; no case expects VORIG back.
        wg.wg_samenvoegproject_regio = "VORIG";
        return wg;
    }
};

TEST_F(SoilRules, AMergeProjectTakesOnlyTheOriginsOfItsMunicipalities)
{
    const QString refused = "Gemeente van herkomst is niet toegelaten voor dit samenvoegproject";
    const struct {
        QString mergeProject, origin, refusal, region;
    } cases[] = {
        {"OPEN", "000002", "", ""},         // without municipalities every origin is taken
        {"LIMBURG", "000001", "", "NOORD"}, // the first of two rows with the post code
        {"LIMBURG", "000002", refused, ""}, // another post code
        {"LIMBURG", "000003", "", ""},      // an origin without post code
        {"LIMBURG", "000099", "", ""},      // an origin that is not there
        {"LIMBURG", "", "", ""},            // no origin
        {"", "000002", "", ""},             // no merge project
        {"OUD", "000001", "Grond is buiten gebruik", ""},
    };
    for (const auto& c : cases) {
        // mergeProjectRefusal writes the region into the weighing it receives, so a shared one
        // would carry NOORD into the next case.
        Weeg wg = weighing(c.mergeProject, c.origin);
        EXPECT_EQ(mergeProjectRefusal(wg), c.refusal) << c.mergeProject.toStdString() << c.origin.toStdString();
        EXPECT_EQ(wg.wg_samenvoegproject_regio, c.region) << c.mergeProject.toStdString() << c.origin.toStdString();
    }
    Weeg card = weighing("OUD", "000001");
    EXPECT_EQ(mergeProjectRefusal(card, false), "") << "the record card saves an out-of-use merge project";
}

TEST_F(SoilRules, AStoragePlaceAddsUpWhatWasDeliveredToIt)
{
    EXPECT_EQ(deliveredText("LIMBURG", "000020"), "0 kg");
    const struct {
        QString mergeProject, place;
        int kg;
    } weighings[] = {
        {"LIMBURG", "000020", 12'500}, {"LIMBURG", "000020", 1'000}, {"LIMBURG", "000040", 7}, {"OPEN", "000020", 99}};
    int code = 0;
    // The rows that match both keys give 12500 + 1000 = 13500 kg. A sum by place alone would show
    // 13.599 and one by merge project alone 13.507.
    for (const auto& w : weighings) {
        addRow("weeg", {{"wg_code", QString::number(++code)},
                        {"wg_samenvoegproject", w.mergeProject},
                        {"wg_stockageplaats", w.place},
                        {"wg_netto", w.kg}});
    }
    EXPECT_EQ(deliveredText("LIMBURG", "000020"), "13.500 kg");
    EXPECT_EQ(deliveredText("LIMBURG", ""), "");
}

TEST_F(SoilRules, ALotShowsWhatIsLeftOfIt)
{
    addRow("grond_lot", {{"gl_code", "ZAND"}, {"gl_hoeveelheid", 1250.5_d}, {"gl_aftrek", 10}});
    addRow("grond_lot", {{"gl_code", "HAL"}, {"gl_hoeveelheid", 5}, {"gl_locatie", "HAL 3"}});
    EXPECT_EQ(lotStatusText("ZAND"), "1.250,50 TON beschikbaar");
    // Weights are in kilograms and the lot in tonnes, so this removal takes 250 off: 1250.5 - 250
    // = 1000.5.
    addRow("weeg", {{"wg_code", "1"}, {"wg_grond_lot", "ZAND"}, {"wg_soort", Soort::Afvoer}, {"wg_netto", 250'000}});
    addRow("weeg", {{"wg_code", "2"}, {"wg_grond_lot", "ZAND"}, {"wg_soort", Soort::Aanvoer}, {"wg_netto", 100'000}});
    EXPECT_EQ(lotStatusText("ZAND"), "1.000,50 TON beschikbaar") << "deliveries count only in the Morandeel variant";
    // The rows stay as they are, so the change comes from the setting alone: the 100 tonnes
    // delivered count for 90 with gl_aftrek at 10, and 1000.5 + 90 = 1090.5.
    sysvar.versie_morandeel = true;
    EXPECT_EQ(lotStatusText("ZAND"), "1.090,50 TON beschikbaar");
    sysvar.versie_morandeel = false;
    EXPECT_EQ(lotStatusText("HAL"), "5,00 TON in HAL 3");
    EXPECT_EQ(lotStatusText(""), "");
}

TEST_F(SoilRules, TheLinksOfALotAreNumberedOnceAndApart)
{
    // Numbers a link and stores it in one transaction, so the following call finds it when it
    // looks for the next number.
    const auto link = [](const QString& project, const QString& lot) {
        Grond_loten stored;
        stored.glt_grond = project;
        stored.glt_lot = lot;
        transaction([&] {
            numberProjectLot(stored);
            insert(stored);
        });
        return stored;
    };
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(link("0000000" + QString::number(n), "B7").glt_code, "B7.0" + QString::number(n));
    EXPECT_EQ(link("00000009", "B7").glt_code, "B7.04");
    EXPECT_EQ(link("00000001", "A12").glt_code, "A12.01") << "each lot counts for itself";

    // This link is pointed at a lot that already has its own number 1. Numbering it again leaves
    // both the number and the code with the B7 prefix alone.
    Grond_loten numbered = find(Grond_loten::code, "00000001", "B7").value();
    numbered.glt_lot = "A12";
    numberProjectLot(numbered);
    EXPECT_EQ(std::tuple(numbered.glt_volgnummer, numbered.glt_code), std::tuple(1, "B7.01")) << "a number stays";

    // Starting at 99 shows that two digits are a minimum width: 99 + 1 becomes C.100 and is not
    // cut.
    addRow("grond_loten", {{"glt_grond", "00000050"}, {"glt_lot", "C"}, {"glt_volgnummer", 99}, {"glt_code", "C.99"}});
    EXPECT_EQ(link("00000051", "C").glt_code, "C.100");
    Grond_loten twin;
    twin.glt_grond = "00000052";
    twin.glt_lot = "C";
    twin.glt_volgnummer = 99;
    EXPECT_THROW(insert(twin), DuplicateError) << "two workstations never give a lot one number twice";
}

TEST_F(SoilRules, TheAccountingKnowsAProjectByItsCustomerAndSite)
{
    addRow("herkomst", {{"hk_code", "000010"}, {"hk_wpl", "Hasselt"}, {"hk_straat", "Industrieweg 5"}});
    addRow("bestem", {{"bs_code", "000011"}, {"bs_wpl", "Genk"}, {"bs_straat", "Kolenweg 1"}});
    // With both an origin and a destination filled in, the origin's address is used. Clearing it
    // falls back to the destination, and without either the name stands alone with no dash.
    Grond project;
    project.gr_code = "00000001";
    project.gr_klnam = "Bouw NV";
    project.gr_herkomst = "000010";
    project.gr_bestem = "000011";
    EXPECT_EQ(accountingDescription(project), "Bouw NV-Hasselt Industrieweg 5");
    project.gr_herkomst.clear();
    EXPECT_EQ(accountingDescription(project), "Bouw NV-Genk Kolenweg 1");
    project.gr_bestem.clear();
    EXPECT_EQ(accountingDescription(project), "Bouw NV");

    // Both calls carry the same gr_code, so the second must rewrite the first row. Origin and
    // destination are empty by now, which leaves the customer name as the description.
    transaction([&] { bookAccountingProject(project); });
    project.gr_klnam = "Wegenbouw BV";
    transaction([&] { bookAccountingProject(project); });
    const auto rows = Cursor(Afdelingen_boek::code).all();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].af_oms, "Wegenbouw BV");
}

TEST_F(SoilRules, AFromDateAloneLeavesThatDayOut)
{
    const Date march1(2026, 3, 1), march2(2026, 3, 2);
    const QString owner = "wg_grond == '00000001'";
    // With a from date alone the comparison is strict; with both dates the two end days count. The
    // last argument 3 adds no condition on wg_soort.
    EXPECT_EQ(soilWeighingsFilter(owner, "", march1, {}, 3), owner + " and wg_wg1adat > " + literal(march1));
    EXPECT_EQ(soilWeighingsFilter(owner, "", march1, march2, 3),
              owner + " and wg_wg1adat >= " + literal(march1) + " and wg_wg1adat <= " + literal(march2));
    // An until date without a from date adds no date condition, while kind 2 does become one.
    EXPECT_EQ(soilWeighingsFilter(owner, "000001", {}, march2, 2), owner + " and wg_klt == '000001' and wg_soort = 2");
}

TEST_F(SoilRules, ATypedCodeIsOneFolderOfTheArchive)
{
    QTemporaryDir root;
    // Taken as a path, this code would climb above the root. The folder must lie directly under
    // the root and exist when lotFolder returns.
    const QString folder = lotFolder(root.path(), "A/../../X");
    EXPECT_EQ(QFileInfo(folder).absolutePath(), QFileInfo(root.path()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QFileInfo(mergeProjectFolder(root.path(), "MP1", "..")).absolutePath(),
              QFileInfo(mergeProjectFolder(root.path(), "MP1")).absoluteFilePath());
    EXPECT_EQ(QFileInfo(projectLotFolder(root.path(), "00001234", "A12")).absoluteFilePath(),
              QFileInfo(root.filePath("grond_00001234/lot_A12")).absoluteFilePath());
}

TEST_F(SoilRules, AnOutgoingConcreteWeighingIsWrittenForTheSitesRoutine)
{
    QTemporaryDir folder;
    sysvar.user_export_routine = " tirvesk ";
    sysvar.user_export_bestandslocatie = folder.path();
    addRow("prafvoer", {{"av_code", "C25"}, {"av_beton", true}, {"av_logo2", true}});
    addRow("prafvoer", {{"av_code", "ZAND"}});
    Weeg wg;
    wg.wg_soort = Soort::Afvoer;
    wg.wg_prod = "C25";
    wg.wg_gwm3 = 6.5_d;
    // This name has 43 characters, of which the export keeps the first 29; the 30th is a space.
    wg.wg_klnam = "BETONCENTRALE VAN HET NOORDEN EN HET ZUIDEN";
    writeConcreteExport(wg);
    EXPECT_TRUE(QDir(folder.path()).isEmpty()) << "an open weighing without a number writes nothing";

    wg.wg_nr = "000123";
    writeConcreteExport(wg);
    const QString xml = QString::fromUtf8(readFile(folder.filePath("weging_000123.xml")));
    for (const char* element : {"<weegnummer>000123</weegnummer>", "<recept>C25</recept>",
                                "<klant>BETONCENTRALE VAN HET NOORDEN</klant>", "<benor>true</benor>", "<m3>6.5"})
        EXPECT_TRUE(xml.contains(element)) << element << xml.toStdString();

    wg.wg_nr = "000124";
    wg.wg_prod = "ZAND";
    writeConcreteExport(wg);
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("weging_000124.xml"))) << "not a concrete product";

    // The concrete product is needed again, or the export would return before touching the folder.
    // The path then runs through a regular file, under which no folder can be made.
    wg.wg_prod = "C25";
    sysvar.user_export_bestandslocatie = folder.filePath("weging_000123.xml/sub");
    EXPECT_THROW(writeConcreteExport(wg), Error) << "a folder that cannot be written is said to be so";
}

} // namespace
} // namespace quendral
