/*
 * Checks two export routines by running them on a small set of rows and reading back the files
 * they produce. The first appends one block per customer to a text file and marks each weighing it
 * has sent, so the marks in the database and the text in the file must agree even after a failure.
 * The second builds a workbook with a row per customer and a column per product, which is unzipped
 * here to compare its cells. In both cases the fixture's constructor stores the rows, and a test
 * then changes a setting, a row or a form answer before it calls the routine.
 */
#include "editions/routines/register_routines.h"
#include "editions/routines/routine_places.h"
#include "editions/routines/summary_exports.h"
#include "lib/appl/appl.h"
#include "lib/editions/edition.h"
#include "lib/files/files.h"
#include "lib/settings/sysvar.h"
#include "platform/base/files.h"
#include "platform/db/data.h"
#include "platform/io/formats/zip_archive.h"
#include "schema/codes/weighing.h"
#include "schema/klpx.h"
#include "schema/weeg.h"
#include "stations/register_stations.h"
#include "support/db/rows.h"
#include "support/lib/dossier_test.h"
#include "ui/form/form_registry.h"

namespace quendral {
namespace {

// Seven weighings, of which only the first three may be exported on 21 December 2026. Each of the
// other four breaks a single condition, so a condition that is dropped shows up as one extra
// weighing.
struct KorvalenTest : DossierTest {
    KorvalenTest()
    {
        // today() follows this clock, so the weighing of 22 December lies exactly one day ahead.
        clock.setNow(DateTime(Date(2026, 12, 21), 9, 0, 0));
        addRow("ldpx", {{"ld_cod", "000001"}, {"ld_oms", "België"}, {"ld_btw", "BE"}});
        addRow("ldpx", {{"ld_cod", "000002"}, {"ld_oms", "Frankrijk"}, {"ld_btw", "FR"}});
        customer("000001", "000001", "0123.456.749");
        customer("000002", "000002", "12345678");
        // This customer also lacks a postcode and a VAT number, yet no test expects a refusal for
        // it: kl_geenfact leaves it out before its data is checked.
        addRow("klpx", {{"kl_cod", "000003"},
                        {"kl_nam", "GEEN FACTUUR"},
                        {"kl_str", "Straat 3"},
                        {"kl_wpl", "GENT"},
                        {"kl_geenfact", true}});
        // Codes, numbers and days deliberately run in different orders. The file lists 000011 of
        // 21 December before 000012 of 20 December, so lines within a block are sorted by number.
        // The net of 12345.6 must come out rounded, as 12346.
        weighing("00000001", "000012", "000001", Soort::Aanvoer, Date(2026, 12, 20), Decimal::leading(u"12345.6"));
        weighing("00000002", "000011", "000001", Soort::Afvoer, Date(2026, 12, 21), 800);
        weighing("00000003", "000013", "000002", Soort::Aanvoer, Date(2026, 12, 19), 5'000);
        weighing("00000004", "000014", "000003", Soort::Aanvoer, Date(2026, 12, 19), 1'000);
        weighing("00000005", "000015", "000009", Soort::Aanvoer, Date(2026, 12, 19), 1'000); // no such customer
        // The customer and the day are both fine here, so only the kind Intern keeps this weighing
        // out.
        weighing("00000006", "000016", "000001", Soort::Intern, Date(2026, 12, 19), 1'000);
        weighing("00000007", "000017", "000001", Soort::Aanvoer, Date(2026, 12, 22), 1'000); // after the day
    }

    // A test that registers the stations' forms leaves none for the next one.
    ~KorvalenTest() override { clearFormRegistry(); }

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

    // The product is derived from the last two digits of the number, so 000012 gives P12 and each
    // exported line can be traced to its weighing.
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
    // Read as Latin-1, the ë of België matches only if the export wrote it as a single byte.
    QString written() const { return QString::fromLatin1(readFile(folder + "wegingen.txt")); }
};

TEST_F(KorvalenTest, EachCustomerGetsItsBlockAndTheWeighingsAreSentOnce)
{
    // Text already in the file has to survive, which shows that the export appends and does not
    // overwrite.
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

    // With every eligible weighing marked, a second run must leave the file exactly as it was,
    // without even an empty customer block.
    const QString once = written();
    EXPECT_EQ(exportKorvalen(folder, today()).weighings, 0);
    EXPECT_EQ(written(), once);
}

TEST_F(KorvalenTest, OneBadCustomerStopsTheWholeExportAndAFailedWriteMarksNothing)
{
    // Rewrites one field of a stored customer. Each fault is put right before the next is made, so
    // every refusal list holds exactly one line.
    const auto change = [](const QString& code, const QString& field, const Value& value) {
        Klpx kl = find(Klpx::code, code).value();
        kl.set(field, value);
        update(kl);
    };
    change("000002", "kl_wpl", "");
    EXPECT_EQ(exportKorvalen(folder, today()).refusals, QStringList{"Klant 000002 : Adresgegevens onvolledig"});
    change("000002", "kl_wpl", "GENT");
    // The last two digits of a Belgian VAT number are 97 less the remainder of the first eight
    // divided by 97: 01234567 leaves 48, so 49 is right and 48 is wrong.
    change("000001", "kl_nbtw", "0123.456.748");
    EXPECT_EQ(exportKorvalen(folder, today()).refusals, QStringList{"Klant 000001 : Btw-nummer ongeldig"});
    EXPECT_FALSE(QFileInfo::exists(folder + "wegingen.txt"));
    // This weighing belongs to customer 000002, whose data is in order by now; it still stays
    // unsent because of the other customer.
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
    // The spaces around the name must not keep the routine from being found.
    sysvar.user_export_routine = " korvalen ";
    sysvar.user_export_bestandslocatie = folder;
    makeFolder(folder);
    const auto* routine = extension(places::exportRoutine);
    ASSERT_TRUE(routine);
    // Each run takes one answer: first a day after the clock's today, then an empty one. Both must
    // lead to the same message.
    user.inputs = {"22/12/2026", ""};
    (*routine)();
    (*routine)();
    EXPECT_EQ(user.messages, QStringList(2, "Datum ongeldig of groter dan huidige datum"));
    user.inputs = {"20/12/2026"};
    (*routine)();
    // The block carries the day that was asked for instead of today, and holds only the weighing
    // of 20 December.
    EXPECT_TRUE(written().contains("\r\n20/12/2026\r\n000012;20/12/2026;P12;12346\r\nEND\r\n"));
    EXPECT_FALSE(find(Weeg::code, "00000002")->wg_transfer) << "weighed after the day";

    user.inputs = {"21/12/2026"};
    // Weighing 00000002 is still unsent and falls within this day, so there is something to write
    // and the missing folder really makes the write fail. Here the failure must reach the user as
    // a message, where the direct call throws.
    sysvar.user_export_bestandslocatie = folder + "missing/";
    user.messages.clear();
    (*routine)();
    EXPECT_TRUE(user.messages.value(0).startsWith("Error tijdens het exporteren van de data !"));
    EXPECT_FALSE(find(Weeg::code, "00000002")->wg_transfer);
    clearEditions();
}

/// The summary workbook of a site whose export routine is ROSTALK, read back from its sheets' XML.
struct RostalkTest : DossierTest {
    RostalkTest()
    {
        // Records the path instead of starting a program, and returns true as if the workbook had
        // opened. cells() and the destructor both depend on this list.
        desktopOpener = [this](const QString& path) {
            opened << path;
            return true;
        };
        // Stored out of order and with codes of different lengths: as text 150 would come before
        // 20, but the columns are expected by value, 20, 150, 300.
        addRow("praanv", {{"av_code", "150"}, {"av_oms", "Zand"}});
        addRow("praanv", {{"av_code", "20"}, {"av_oms", "Grind"}});
        addRow("praanv", {{"av_code", "300"}, {"av_oms", "Puin"}});
        addRow("prafvoer", {{"av_code", "7"}, {"av_oms", "Beton"}});
        addRow("klpx", {{"kl_cod", "000001"}, {"kl_nam", "Janssens"}});
        addRow("klpx", {{"kl_cod", "000002"}, {"kl_nam", "Aerts"}});
        weighing("00000001", "000001", "Janssens", Soort::Aanvoer, "150", 2'400);
        weighing("00000002", "000001", "Janssens", Soort::Aanvoer, "150", 600);
        weighing("00000003", "000002", "Aerts", Soort::Aanvoer, "300", 1'500);
        weighing("00000004", "000002", "Aerts", Soort::Afvoer, "7", 5'000);
        // Stands for what the user would have made in the filter form; an empty result means that
        // no filter was chosen.
        forms.results["weeg_consultatie_filter"] = "wg_netto > 0";
    }
    ~RostalkTest() override
    {
        // The replacement captures this fixture, so it has to be gone before the fixture is.
        desktopOpener = openOnDesktop;
        for (const QString& path : opened)
            QFile::remove(path);
    }

    static void weighing(const QString& code, const QString& klant, const QString& name, int soort,
                         const QString& product, int net)
    {
        addRow("weeg", {{"wg_code", code},
                        {"wg_klt", klant},
                        {"wg_klnam", name},
                        {"wg_soort", soort},
                        {"wg_datum", Date(2026, 12, 10)},
                        {"wg_prod", product},
                        {"wg_netto", net}});
    }

    /// The cells of a sheet, from 1, that hold something: "A1=text", "B4=2.4", and "B4:SUM(...)" for formulas.
    QStringList cells(int sheet) const
    {
        QByteArray xml;
        // Only the first recorded workbook is read; a test that exports twice must drop the first
        // path before looking at the second.
        for (const ArchiveFile& file : readZip(readFile(opened.value(0)))) {
            if (file.path == QString("xl/worksheets/sheet%1.xml").arg(sheet))
                xml = file.content;
        }
        QStringList found;
        // Group 1 is the cell's address, 3 its formula, 5 its value and 7 its inline text.
        static const QRegularExpression cell(
            R"re(<c r="([A-Z]+[0-9]+)"[^>]*>(<f>([^<]*)</f>)?(<v>([^<]*)</v>)?(<is><t[^>]*>([^<]*)</t></is>)?)re");
        for (const auto& match : cell.globalMatch(QString::fromUtf8(xml))) {
            // A formula goes before any value stored with it, so a total is compared by its range
            // and not by a computed number.
            if (!match.captured(3).isEmpty())
                found << match.captured(1) + ":" + match.captured(3);
            else if (!match.captured(7).isEmpty() || !match.captured(5).isEmpty())
                found << match.captured(1) + "=" + match.captured(7) + match.captured(5);
        }
        return found;
    }

    QStringList opened;
};

TEST_F(RostalkTest, ACustomerRowHasItsTonnesPerProductAndTheTotalsAreFormulas)
{
    EXPECT_TRUE(export_rostalk());
    // Sheet 2 holds the Aanvoer weighings. Janssens has 2400 + 600 kg of product 150, so D5 is 3
    // tonnes. Product 20 keeps its column without any weighing, rows are sorted by name and not by
    // customer code, and the totals take in the blank row above them.
    EXPECT_EQ(cells(2), (QStringList{"A1=RECEPTNUMMERS", "C1=20", "D1=150", "E1=300", "A4=AERTS", "B4:SUM(C4:E4)",
                                     "E4=1.5", "A5=JANSSENS", "B5:SUM(C5:E5)", "D5=3", "B7:SUM(B2:B6)", "C7:SUM(C2:C6)",
                                     "D7:SUM(D2:D6)", "E7:SUM(E2:E6)"}));
    EXPECT_EQ(cells(1), (QStringList{"A1=RECEPTNUMMERS", "C1=7", "A4=AERTS", "B4:SUM(C4:C4)", "C4=5", "B6:SUM(B2:B5)",
                                     "C6:SUM(C2:C5)"}));
}

TEST_F(RostalkTest, AProductRangeKeepsTheProductsInsideOrOutsideIt)
{
    appl.consultatie_filter_produkt1 = "100";
    appl.consultatie_filter_produkt2 = "199";
    EXPECT_TRUE(export_rostalk());
    // Aerts only has product 300, which is outside the range, but still keeps a row.
    EXPECT_EQ(cells(2).mid(0, 3), (QStringList{"A1=RECEPTNUMMERS", "C1=150", "A4=AERTS"}));
    QFile::remove(opened.takeFirst());
    // The leading exclamation mark turns the range round: 100 to 199 is now left out, and 20 and
    // 300 remain.
    appl.consultatie_filter_produkt1 = "!100";
    EXPECT_TRUE(export_rostalk());
    EXPECT_EQ(cells(2).mid(0, 3), (QStringList{"A1=RECEPTNUMMERS", "C1=20", "D1=300"}));
    appl.consultatie_filter_produkt1.clear();
    appl.consultatie_filter_produkt2.clear();
}

TEST_F(RostalkTest, NoFilterNoWorkbookAndNoSpreadsheetProgramSaysSo)
{
    forms.results["weeg_consultatie_filter"] = "";
    EXPECT_FALSE(export_rostalk());
    EXPECT_TRUE(opened.isEmpty());
    forms.results["weeg_consultatie_filter"] = "wg_netto > 0";
    desktopOpener = [](const QString&) { return false; };
    EXPECT_FALSE(export_rostalk());
    EXPECT_EQ(user.messages, QStringList{"Excel kan niet geopend worden"});
}

} // namespace
} // namespace quendral
