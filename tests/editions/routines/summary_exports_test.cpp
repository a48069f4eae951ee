#include "editions/routines/register_routines.h"
#include "editions/routines/routine_places.h"
#include "editions/routines/summary_exports.h"
#include "lib/editions/edition.h"
#include "lib/settings/sysvar.h"
#include "platform/base/files.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/klpx.h"
#include "schema/weeg.h"
#include "stations/register_stations.h"
#include "support/db/rows.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

struct KorvalenTest : DossierTest {
    KorvalenTest()
    {
        clock.setNow(DateTime(Date(2026, 12, 21), 9, 0, 0));
        addRow("ldpx", {{"ld_cod", "000001"}, {"ld_oms", "België"}, {"ld_btw", "BE"}});
        addRow("ldpx", {{"ld_cod", "000002"}, {"ld_oms", "Frankrijk"}, {"ld_btw", "FR"}});
        customer("000001", "000001", "0123.456.749");
        customer("000002", "000002", "12345678");
        addRow("klpx", {{"kl_cod", "000003"},
                        {"kl_nam", "GEEN FACTUUR"},
                        {"kl_str", "Straat 3"},
                        {"kl_wpl", "GENT"},
                        {"kl_geenfact", true}});
        weighing("00000001", "000012", "000001", Soort::Aanvoer, Date(2026, 12, 20), Decimal::leading(u"12345.6"));
        weighing("00000002", "000011", "000001", Soort::Afvoer, Date(2026, 12, 21), 800);
        weighing("00000003", "000013", "000002", Soort::Aanvoer, Date(2026, 12, 19), 5'000);
        weighing("00000004", "000014", "000003", Soort::Aanvoer, Date(2026, 12, 19), 1'000);
        weighing("00000005", "000015", "000009", Soort::Aanvoer, Date(2026, 12, 19), 1'000); // no such customer
        weighing("00000006", "000016", "000001", Soort::Intern, Date(2026, 12, 19), 1'000);
        weighing("00000007", "000017", "000001", Soort::Aanvoer, Date(2026, 12, 22), 1'000); // after the day
    }

    static void customer(const QString& code, const QString& country, const QString& vat)
    {
        addRow("klpx", {{"kl_cod", code},
                        {"kl_nam", "KLANT " + code},
                        {"kl_str", "Straat " + code},
                        {"kl_pnr", "9000"},
                        {"kl_wpl", "GENT"},
                        {"kl_lnd", country},
                        {"kl_tel", "09 123"},
                        {"kl_nbtw", vat}});
    }

    static void weighing(const QString& code, const QString& nr, const QString& klant, int soort, Date day, Decimal net)
    {
        addRow("weeg", {{"wg_code", code},
                        {"wg_nr", nr},
                        {"wg_klt", klant},
                        {"wg_soort", soort},
                        {"wg_datum", day},
                        {"wg_prod", "P" + nr.right(2)},
                        {"wg_netto", net}});
    }

    QString folder = dossier.homePath("export") + '/';
    QString written() const { return QString::fromLatin1(readFile(folder + "wegingen.txt")); }
};

TEST_F(KorvalenTest, EachCustomerGetsItsBlockAndTheWeighingsAreSentOnce)
{
    dossier.writeFile(folder + "wegingen.txt", "before\r\n");
    EXPECT_EQ(exportKorvalen(folder, today()).weighings, 3);
    EXPECT_EQ(written(), "before\r\n"
                         "000001\r\nKLANT 000001\r\n\r\nStraat 000001\r\n9000\r\nGENT\r\nBE\r\nBelgië\r\n09 123\r\n"
                         "0123.456.749\r\n1\r\n21/12/2026\r\n"
                         "000011;21/12/2026;P11;800\r\n000012;20/12/2026;P12;12346\r\nEND\r\n"
                         "000002\r\nKLANT 000002\r\n\r\nStraat 000002\r\n9000\r\nGENT\r\nFR\r\nFrankrijk\r\n09 123\r\n"
                         "12345678\r\n0\r\n21/12/2026\r\n"
                         "000013;19/12/2026;P13;5000\r\nEND\r\n");
    for (const char* code : {"00000001", "00000002", "00000003"})
        EXPECT_TRUE(find(Weeg::code, code)->wg_transfer) << code;
    for (const char* code : {"00000004", "00000005", "00000006", "00000007"})
        EXPECT_FALSE(find(Weeg::code, code)->wg_transfer) << code;

    const QString once = written();
    EXPECT_EQ(exportKorvalen(folder, today()).weighings, 0);
    EXPECT_EQ(written(), once);
}

TEST_F(KorvalenTest, OneBadCustomerStopsTheWholeExportAndAFailedWriteMarksNothing)
{
    const auto change = [](const QString& code, const QString& field, const Value& value) {
        Klpx kl = find(Klpx::code, code).value();
        kl.set(field, value);
        update(kl);
    };
    change("000002", "kl_wpl", "");
    EXPECT_EQ(exportKorvalen(folder, today()).refusals, QStringList{"Klant 000002 : Adresgegevens onvolledig"});
    change("000002", "kl_wpl", "GENT");
    change("000001", "kl_nbtw", "0123.456.748");
    EXPECT_EQ(exportKorvalen(folder, today()).refusals, QStringList{"Klant 000001 : Btw-nummer ongeldig"});
    EXPECT_FALSE(QFileInfo::exists(folder + "wegingen.txt"));
    EXPECT_FALSE(find(Weeg::code, "00000003")->wg_transfer);

    // The weighings are marked before the file is written, and unmarked again when that fails.
    change("000001", "kl_nbtw", "0123.456.749");
    EXPECT_ANY_THROW(exportKorvalen(folder + "missing/", today()));
    EXPECT_FALSE(find(Weeg::code, "00000001")->wg_transfer);
    EXPECT_FALSE(find(Weeg::code, "00000003")->wg_transfer);
}

TEST_F(KorvalenTest, TheToolbarAsksTheDayAndRefusesOneAfterToday)
{
    registerStations();
    registerRoutines();
    sysvar.user_export_routine = " korvalen ";
    sysvar.user_export_bestandslocatie = folder;
    makeFolder(folder);
    const auto* routine = extension(places::exportRoutine);
    ASSERT_TRUE(routine);
    user.inputs = {"22/12/2026", ""};
    (*routine)();
    (*routine)();
    EXPECT_EQ(user.messages, QStringList(2, "Datum ongeldig of groter dan huidige datum"));
    user.inputs = {"20/12/2026"};
    (*routine)();
    EXPECT_TRUE(written().contains("\r\n20/12/2026\r\n000012;20/12/2026;P12;12346\r\nEND\r\n"));
    EXPECT_FALSE(find(Weeg::code, "00000002")->wg_transfer) << "weighed after the day";

    user.inputs = {"21/12/2026"};
    sysvar.user_export_bestandslocatie = folder + "missing/";
    user.messages.clear();
    (*routine)();
    EXPECT_TRUE(user.messages.value(0).startsWith("Error tijdens het exporteren van de data !"));
    EXPECT_FALSE(find(Weeg::code, "00000002")->wg_transfer);
    clearEditions();
}

} // namespace
} // namespace quendral
