/*
 * Writes small import files into the Import folder under appl.progdir, runs the import procedures
 * on them and reads the resulting master rows back. The fixed-width imports LeesKlant, LeesLev and
 * LeesArt add to what is there, while KltHXN replaces the customers after a question. RenumLevArt
 * needs no file and only renumbers existing rows. The place names inserted by the fixture decide
 * how the addresses in the files are split.
 */
#include "invoicing/procedures/master_imports.h"
#include "lib/appl/appl.h"
#include "platform/base/files.h"
#include "platform/db/data.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/f_kplvpx.h"
#include "schema/f_larpx.h"
#include "schema/klpx.h"
#include "schema/ktpx.h"
#include "schema/lvpx.h"
#include "schema/popx.h"
#include "support/lib/dossier_test.h"

#include <QDir>

namespace quendral {
namespace {

struct MasterImportTest : DossierTest {
    // Number 2000 belongs to two places, so a lookup by number alone could not tell ANTWERPEN from
    // BERCHEM.
    MasterImportTest()
    {
        QDir().mkpath(QDir(appl.progdir).filePath("Import"));
        for (const auto& [number, name] : {std::pair{"9000", "GENT"}, {"2000", "ANTWERPEN"}, {"2000", "BERCHEM"}}) {
            Popx row;
            row.po_num = number;
            row.po_nam = name;
            insert(row);
        }
    }

    static void leave(const QString& name, const QStringList& lines)
    {
        // Lines end in CR LF, the last one too, and the text is Latin-1, one byte per character,
        // so positions in the line are also byte positions.
        replaceFile(QDir(appl.progdir).filePath("Import/" + name), (lines.join("\r\n") + "\r\n").toLatin1());
    }
    /// A line of blanks with texts at their positions, counted from 1.
    static QString fixed(std::initializer_list<std::pair<int, QString>> fields)
    {
        // Wide enough for the last field used: 11 characters from position 225 end at 235.
        QString line(240, u' ');
        for (const auto& [position, text] : fields)
            line.replace(position - 1, text.size(), text);
        return line;
    }
};

TEST_F(MasterImportTest, FixedFilesAddWhatIsNewAndLeaveWhatExists)
{
    // The type is given once as blank and 7 and once as 07; both must lead to the one type 07,
    // which the import adds itself.
    leave("KlntPick", {fixed({{1, "000001"}, {8, "Mevr."}, {39, "JANSSENS"}, {186, " 7"}}),
                       fixed({{1, "000002"}, {8, "Dhr.en Mevr."}, {39, "PEETERS"}, {186, "07"}})});
    LeesKlant();
    EXPECT_EQ(find(Klpx::code, "000001")->kl_titel, "000040");
    EXPECT_EQ(find(Klpx::code, "000002")->kl_titel, "000060") << "not the title of Dhr.";
    EXPECT_EQ(find(Klpx::code, "000001")->kl_typ, "07");
    EXPECT_EQ(find(Ktpx::code, "07")->kt_oms, "Type 07");

    leave("LevPick", {fixed({{1, "12"},
                             {5, "HOUTHANDEL"},
                             {67, "2000 "},
                             {78, "BERCHEM"},
                             {168, "Piet"},
                             {222, "BE"},
                             {225, "123.456.789"}}),
                      fixed({{1, "13"}, {5, "STEENHANDEL"}, {67, "2000 "}, {78, "MORTSEL"}}),
                      fixed({{1, "14"}, {5, "ZANDHANDEL"}, {67, "8000 "}, {78, "BRUGGE"}})});
    LeesLev();
    LeesLev();
    const Lvpx first = *find(Lvpx::code, "000012");
    // Code 12 is padded to six digits, the dots leave the VAT number, and 2000 with BERCHEM
    // matches the second of the two places with that number.
    EXPECT_EQ(std::tie(first.lv_pnr, first.lv_wpl, first.lv_nbtw), std::tuple("2000", "BERCHEM", "123456789"));
    EXPECT_EQ(find(F_kplvpx::lev, "000012", "000020")->kp_nam, "Piet");
    // Number 2000 is known but not with MORTSEL, so the number field stays empty and both parts go
    // into the place. For the next supplier, 8000 is not known at all and only the name is kept.
    EXPECT_EQ(std::tie(find(Lvpx::code, "000013")->lv_pnr, find(Lvpx::code, "000013")->lv_wpl),
              std::tuple("", "2000 MORTSEL"));
    EXPECT_EQ(std::tie(find(Lvpx::code, "000014")->lv_pnr, find(Lvpx::code, "000014")->lv_wpl),
              std::tuple("", "BRUGGE"));
    EXPECT_EQ(Cursor<Lvpx>().all().size(), 3u) << "the second run adds nothing";

    leave("ArtPick",
          {fixed({{1, "PLAAT"}, {17, "BOU"}, {21, "12"}, {56, "Plaat"}, {87, "2 m"}, {120, "12.50"}, {132, "8,25"}})});
    LeesArt();
    const F_arpx article = *find(F_arpx::arcod, "BOU", "PLAAT");
    // The sales price is written with a point and the purchase price with a comma; both are read
    // as decimals.
    EXPECT_EQ(std::tie(article.ar_lev, article.ar_avkp1, article.ar_akp, article.ar_voorraad),
              std::tuple("000012", 12.5_d, 8.25_d, true));
    EXPECT_TRUE(exists(F_grpx::code, "BOU"));

    // With the earlier messages forgotten, a count of 1 after two more runs shows that reading
    // known articles again says nothing and that only the absent file is reported.
    user.forget();
    LeesArt();
    std::remove(QDir(appl.progdir).filePath("Import/ArtPick").toLocal8Bit().constData());
    LeesArt();
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages[0].startsWith("Bestand ")) << user.messages[0].toStdString();
}

TEST_F(MasterImportTest, AOneOffLoadReplacesTheCustomersOnlyWhenTheUserAgrees)
{
    Klpx old;
    old.kl_cod = "000777";
    insert(old);
    // The first name is quoted and the others are not; the quotes must not end up in the name. The
    // last line has no number, so its place is taken as it stands, in capitals.
    leave("adrestmq.csv",
          {"x;\"BAKKERIJ\";Kerkstraat 1;9000;Gent;09 123", "x;SMID;Dorp 2;2000;Mortsel;", "x;ZONDER;;;Elders;"});

    user.answers = {Answer::No};
    KltHXN();
    EXPECT_TRUE(exists(Klpx::code, "000777"));

    user.answers = {Answer::Yes};
    KltHXN();
    EXPECT_FALSE(exists(Klpx::code, "000777"));
    // The new codes count from 000001 in the order of the lines.
    const Klpx first = *find(Klpx::code, "000001");
    EXPECT_EQ(std::tie(first.kl_nam, first.kl_pnr, first.kl_wpl, first.kl_tel, first.kl_fak),
              std::tuple("BAKKERIJ", "9000", "GENT", "09 123", "M"));
    EXPECT_EQ(std::tie(find(Klpx::code, "000002")->kl_pnr, find(Klpx::code, "000002")->kl_wpl),
              std::tuple("", "2000 MORTSEL"));
    EXPECT_EQ(find(Klpx::code, "000003")->kl_wpl, "ELDERS");
}

TEST_F(MasterImportTest, PurchasePricesAreNumberedPerArticle)
{
    // Article A's first row moves to 000020, the number its second row still holds at the start;
    // both rows must survive the renumbering. B starts again at 000020 rather than going on from
    // A.
    for (const auto& [code, det] : {std::pair{"A", "000010"}, {"A", "000020"}, {"B", "000500"}}) {
        F_larpx row;
        row.lar_grc = "GRP";
        row.lar_cod = code;
        row.lar_det = det;
        insert(row);
    }
    RenumLevArt();
    QStringList numbers;
    for (const F_larpx& row : Cursor(F_larpx::larart))
        numbers << row.lar_cod + row.lar_det;
    EXPECT_EQ(numbers, (QStringList{"A000020", "A000040", "B000020"}));
}

} // namespace
} // namespace quendral
