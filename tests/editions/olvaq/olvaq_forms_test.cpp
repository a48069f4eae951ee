#include "editions/olvaq/register_olvaq.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/klpx.h"
#include "schema/olvaq_weeg_orders.h"
#include "schema/silo_olvaq.h"
#include "schema/varieteit.h"
#include "schema/vervoerswijze.h"
#include "schema/weeg.h"
#include "support/ui/form_test.h"

#include <QDir>
#include <QFileInfo>

namespace quendral {
namespace {

struct OlvaqFormsTest : FormTest {
    OlvaqFormsTest() { registerOlvaqForms(); }

    QString central = dossier.homePath("central");
    QString transfer = dossier.homePath("transfer");
};

TEST_F(OlvaqFormsTest, TheSixFilesComeInAndGrainWeighedInGoesOut)
{
    const std::vector<std::pair<QString, QString>> files{{"wbklant.txt", "42                  Boerderij Peeters"},
                                                         {"wbProd.txt", "100                 Tarwe"},
                                                         {"wbclaus.txt", "100                 1     Vrij van GGO"},
                                                         {"wbverv.txt", "T1               12500"},
                                                         {"wbSilo.txt", "7         100"},
                                                         {"wbVariet.txt", "V1                  Winterrogge"}};
    for (const auto& [name, line] : files)
        dossier.writeFile(QDir(central).filePath(name), toWindows1252(line + "\r\n"));
    open("olvaq_import").enter("txtDirectory", central).click("btOk");
    EXPECT_TRUE(user.messages.contains("Import klaar"));
    for (const auto& [name, line] : files)
        EXPECT_FALSE(QFileInfo::exists(QDir(central).filePath(name))) << name.toStdString();
    EXPECT_EQ(find(Klpx::code, QString("000042"))->kl_nam, "Boerderij Peeters");
    EXPECT_EQ(find(Silo_olvaq::code, QString("000007"))->sa_produkt_naam, "Tarwe");
    EXPECT_EQ(find(Vervoerswijze::code, QString("T1"))->vw_kost, 12.5_d);
    EXPECT_TRUE(find(Varieteit::code, QString("V1")));

    Weeg wg;
    wg.wg_code = "W1";
    wg.wg_nr = "000001";
    wg.wg_soort = Soort::Aanvoer;
    wg.wg_status = WeegStatus::Complete;
    wg.wg_klt = "000042";
    wg.wg_prod = "100";
    wg.wg_netto = 24'000;
    insert(wg);
    Olvaq_weeg_orders grain;
    grain.wg_code = "W1";
    grain.wg_vochtgehalte = 14.5_d;
    grain.wg_silo_olvaq = "000007";
    insert(grain);
    QDir().mkpath(transfer);
    const FormDriver form = open("olvaq_export");
    form.enter("txtBestandslocatie", transfer).click("chkAanvoer").click("btOk");
    EXPECT_TRUE(user.messages.contains("Export klaar"));
    const QString lines = fromWindows1252(readFile(QDir(transfer).filePath("WBALijn.txt")));
    EXPECT_EQ(lines.mid(0, 4), "1   ");
    EXPECT_EQ(lines.mid(63, 4), "1450");
    EXPECT_EQ(lines.mid(98, 6), "000007");
    EXPECT_TRUE(find(Weeg::code, QString("W1"))->wg_transfer);

    // The second page sends it again, when the user says so.
    form.click("btOkActiveren");
    EXPECT_TRUE(find(Weeg::code, QString("W1"))->wg_transfer);
    user.answers = {Answer::Yes};
    form.click("btOkActiveren");
    EXPECT_FALSE(find(Weeg::code, QString("W1"))->wg_transfer);
}

} // namespace
} // namespace quendral
