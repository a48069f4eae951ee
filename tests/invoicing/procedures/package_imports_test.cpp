/*
 * Runs the imports of files delivered by another firm from the Import folder under appl.progdir.
 * levbons turns each vznotas file into one delivery note and moves it to the historiek folder,
 * keeping a record of name and content hash so that a file is not taken twice. impartikels updates
 * or adds articles from a DBF table and works out their prices. The tests write the files
 * themselves, set the defaults the imports fall back on, and then check the rows and what is left
 * in the folder.
 */
#include "invoicing/procedures/package_imports.h"
#include "lib/appl/appl.h"
#include "lib/numbering/counters.h"
#include "lib/settings/ms_sys.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/db/data.h"
#include "platform/io/formats/dbf.h"
#include "schema/f_arpx.h"
#include "schema/f_artpg.h"
#include "schema/f_dlpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_rlpx.h"
#include "schema/ingelezen_bestanden.h"
#include "schema/klpx.h"
#include "support/lib/dossier_test.h"

#include <QCryptographicHash>
#include <QDir>

namespace quendral {
namespace {

struct PackageImportTest : DossierTest {
    PackageImportTest() { QDir().mkpath(folder()); }

    static QString folder() { return QDir(appl.progdir).filePath("Import"); }
    static QString file(const QString& name) { return QDir(folder()).filePath(name); }
    /// Lines that end with EOT ENQ, as the other firm writes them.
    static void leave(const QString& name, const QStringList& lines)
    {
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += line.toLatin1() + "\x04\x05";
        replaceFile(file(name), bytes);
    }
    // Reads the lines of one note in key order, so the tests can address them by position.
    static std::vector<F_dlpx> lines(const QString& note) { return Cursor(F_dlpx::code).prefix({note}).all(); }
};

TEST_F(PackageImportTest, EachShippingNoteFileBecomesADeliveryNoteOnce)
{
    // Stands in for a VAT code left empty in the file, as in the second line of the first file.
    ms_btw = "3";
    Klpx customer;
    // The name, language and payment code on the note are expected to come from this customer, as
    // the file gives only the customer code.
    customer.kl_cod = "000042";
    customer.kl_nam = "ZUSTERFIRMA";
    customer.kl_t = "F";
    customer.kl_bvw = "30D";
    insert(customer);
    // The customer code appears as 42 and, in the next file, quoted and padded; both must find
    // 000042. The quantity has a comma and the price a point, and both forms are read as decimals.
    leave("vznotas_1.txt", {"42;BOU;PLAAT;Plaat;3,5;12.25;700000;1;", "42;BOU;LAT;Lat;10;2;700000;;"});
    leave("vznotas_2.txt", {"\"000042\";BOU;KIT;Kit;1;4;700100;3;"});

    // One call handles both files, each becoming a note of its own, numbered in the order of their
    // names.
    levbons();
    const F_hlpx first = *find(F_hlpx::code, "00000001");
    EXPECT_EQ(std::tie(first.hl_klt, first.hl_naam, first.hl_taal, first.hl_bvw, first.hl_oms, first.hl_stbtw,
                       first.hl_stimp),
              std::tuple("000042", "ZUSTERFIRMA", "F", "30D", "DOORFACTURATIE", "1", "700000"));
    EXPECT_EQ(find(F_rlpx::code, "00000001", "000020")->rl_oms, "STANDAARD RUBRIEK");
    const auto noted = lines("00000001");
    ASSERT_EQ(noted.size(), 2u);
    EXPECT_EQ(std::tie(noted[0].dl_det, noted[0].dl_art, noted[0].dl_aant, noted[0].dl_inhoud, noted[0].dl_vkp),
              std::tuple("000020", "PLAAT", 3.5_d, 3.5_d, 12.25_d));
    EXPECT_EQ(std::tie(noted[1].dl_det, noted[1].dl_btw), std::tuple("000040", "3")) << "the default VAT code";
    EXPECT_EQ(lines("00000002").size(), 1u);
    EXPECT_TRUE(filesIn(folder(), "vznotas_*").isEmpty());
    // The archived file keeps its own name behind a prefix, which the pattern leaves open.
    EXPECT_EQ(filesIn(folder() + "/historiek", "*_vznotas_1.txt").size(), 1);

    // The program stopped after the note of this file and before moving it: it is moved, and not taken again.
    leave("vznotas_3.txt", {"42;BOU;PLAAT;Plaat;1;1;700000;1;"});
    // Recreates the state after such a stop: the record exists while the file is still in the
    // folder.
    Ingelezen_bestanden taken;
    taken.ib_bestand = "vznotas_3.txt";
    // The hash is the SHA-1 of the file's bytes as hex text, so it can only be taken after the
    // file has been written.
    taken.ib_inhoud = QString::fromLatin1(
        QCryptographicHash::hash(readFile(file("vznotas_3.txt")), QCryptographicHash::Sha1).toHex());
    insert(taken);
    levbons();
    // The first two files used numbers 1 and 2, so a repeated import would show up as note
    // 00000003.
    EXPECT_FALSE(exists(F_hlpx::code, "00000003"));
    EXPECT_TRUE(filesIn(folder(), "vznotas_*").isEmpty());
}

TEST_F(PackageImportTest, ArticlesAreUpdatedOrAddedWithTheirDerivedPrices)
{
    ms_munt = "EUR";
    F_arpx known;
    known.ar_grc = "BOU";
    known.ar_cod = "PLAAT";
    known.ar_omn = "Plaat";
    // The table has no column for this field, so the update must leave B-02 alone.
    known.ar_magazijn = "B-02";
    insert(known);
    F_artpg group;
    group.ap_cod = "PG1";
    // Percentages added to the purchase price: 10 plus 20 % makes the 12 expected for ar_vkp1, and
    // plus 50 % the 15 for ar_vkp9.
    group.ap_verh1 = 20;
    group.ap_verh9 = 50;
    insert(group);

    const auto text = [](const char* name, int width) { return Field{.name = name, .width = width}; };
    const auto number = [](const char* name, int width, int decimals) {
        return Field{.name = name, .type = FieldType::Decimal, .width = width, .decimals = decimals};
    };
    // The values of each row below follow the order of these columns.
    DbfWriter table(file("artikels.dbf"),
                    {text("ar_grc", 3), text("ar_cod", 25), text("ar_omn", 50), number("ar_akpvv", 14, 4),
                     number("ar_kort", 6, 2), number("ar_dvktype", 1, 0), number("ar_dvk1akp", 6, 2),
                     text("ar_prgroep", 6), text("ar_richtpr", 10)});
    // This article already exists, so it takes the new name instead of being added a second time.
    // The next row is not known yet and becomes a new article.
    table.addRow({Value("BOU"), Value("PLAAT"), Value("Plaat 2 m"), Value(100_d), Value(10_d), Value(1_d), Value(5_d),
                  Value(""), Value("")});
    table.addRow({Value("BOU"), Value("LAT"), Value("Lat"), Value(10_d), Value(0_d), Value(1_d), Value(0_d),
                  Value("PG1"), Value("")});
    // The table has to be complete on disk before the import opens it.
    table.finish();

    impartikels();
    const F_arpx plate = *find(F_arpx::arcod, "BOU", "PLAAT");
    // 100 less 10 % plus 5 %, in the standard currency and without the discount.
    EXPECT_EQ(std::tie(plate.ar_omn, plate.ar_akp, plate.ar_kort, plate.ar_munt, plate.ar_magazijn),
              std::tuple("Plaat 2 m", 94.5_d, 0, "EUR", "B-02"));
    const F_arpx lath = *find(F_arpx::arcod, "BOU", "LAT");
    EXPECT_EQ(std::tie(lath.ar_akp, lath.ar_vkp1, lath.ar_vkp9), std::tuple(10, 12, 15)) << "from the price group";
    // The table is gone from the folder after the import, so a second run would not find it there.
    EXPECT_FALSE(QFile::exists(file("artikels.dbf")));
}

} // namespace
} // namespace quendral
