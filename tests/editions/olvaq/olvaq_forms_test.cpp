/*
 * Works through the forms of the Olvaq edition as an operator would. The long test follows the
 * grain all the way: the central files come in, a lorry is weighed full and empty, and the
 * completed weighing goes out to the transfer files. The others look at one situation each: where
 * the quality pop-up opens, a quantity typed at a manual indicator, and a pick-up note without
 * weight. Handlers for dialogs and answers are set before the click that needs them.
 */
#include "devices/hubs/gse.h"
#include "editions/olvaq/register_olvaq.h"
#include "editions/routines/register_routines.h"
#include "lib/editions/edition.h"
#include "lib/settings/sysvar.h"
#include "masterdata/masterdata.h"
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
#include "support/stations/site_test.h"
#include "support/ui/main_window_host.h"
#include "support/weighing/sample_site.h"
#include "weighing/register_weighing.h"

#include <QDir>
#include <QFileInfo>
#include <QScreen>

namespace quendral {
namespace {

// Has one lane and the defaults for moisture, 15, and variety, V1, which the quality pop-up is
// expected to offer.
struct OlvaqFormsTest : SiteFormTest {
    OlvaqFormsTest()
    {
        registerWeighing();
        registerMasterdata();
        registerRoutines();
        registerOlvaq();
        sysvar.weeg_versie = "Olvaq";
        sysvar.weegsluit = true;
        sysvar.olvaq_standaard_vochtgehalte = 15;
        sysvar.olvaq_standaard_varieteit = "V1";
        addRow("tarra", {{"tar_nrplaat", "1-ABC-123"}});
        site.addLane(1);
        site.start();
    }
    ~OlvaqFormsTest() override { clearEditions(); }

    // Puts the weight on the bridge before the click and then lets five seconds pass, in which the
    // weighing is finished.
    void weigh(const FormDriver& screen, Decimal kg)
    {
        site.standOn(1, kg);
        screen.click("btnWeeg");
        clock.advance(5s);
    }

    /// Starts an incoming weighing of wheat for the farm on the station's first button.
    FormDriver startIncoming()
    {
        // The customer and the product must exist before this is called: by import or by rows of
        // the test itself.
        opened("aanduider").click("weeg1");
        const FormDriver screen = opened("olvaq_weeg_uitvoeren");
        screen.choose("optionWeegsoort", "Aanvoer")
            .enter("keyNummerplaat", "1-abc-123")
            .enter("keyKlantLeverancier", "000042")
            .enter("keyProdukt", "100")
            .press(Qt::Key_Tab);
        return screen;
    }

    QString central = dossier.homePath("central");
    QString transfer = dossier.homePath("transfer");
};

TEST_F(OlvaqFormsTest, TheSixFilesComeInAndGrainWeighedInGoesOut)
{
    // The fields stand at fixed columns, so the spaces count. In the product line the code takes
    // 20 positions and the name 40, which puts the units at 61 and 71.
    const std::vector<std::pair<QString, QString>> files{
        {"wbklant.txt", "42                  Boerderij Peeters"},
        {"wbProd.txt", QString("100").leftJustified(20) + QString("Tarwe").leftJustified(40) + "kg        ton"},
        {"wbclaus.txt", "100                 1     Vrij van GGO"},
        {"wbverv.txt", "T1               12500"},
        {"wbSilo.txt", "7         100"},
        {"wbVariet.txt", "V1                  Winterrogge"}};
    for (const auto& [name, line] : files)
        dossier.writeFile(QDir(central).filePath(name), toWindows1252(line + "\r\n"));
    open("olvaq_import").enter("txtDirectory", central).click("btOk");
    EXPECT_TRUE(user.messages.contains("Import klaar"));
    // A file that was read is removed, so that the next import does not take it in again.
    for (const auto& [name, line] : files)
        EXPECT_FALSE(QFileInfo::exists(QDir(central).filePath(name))) << name.toStdString();
    // Customer and silo numbers are filled up to six digits: 42 becomes 000042 and 7 becomes
    // 000007.
    EXPECT_EQ(find(Klpx::code, QString("000042"))->kl_nam, "Boerderij Peeters");
    // The silo file gives only product 100. The name comes from the product file, so the products
    // are in before the silos look them up.
    EXPECT_EQ(find(Silo_olvaq::code, QString("000007"))->sa_produkt_naam, "Tarwe");
    // The tariff is given in thousandths: 12500 is 12.5.
    EXPECT_EQ(find(Vervoerswijze::code, QString("T1"))->vw_kost, 12.5_d);
    EXPECT_TRUE(find(Varieteit::code, QString("V1")));

    // The grain comes in over the bridge, its quality given on the pop-up of the "C" button.
    const FormDriver screen = startIncoming();
    // Both units come from the product line just imported. The quantity cannot be typed here,
    // because the bridge gives it.
    EXPECT_EQ(std::tuple(screen.text("txtEenheidAantal"), screen.text("txtEenheidPrijs")), std::tuple("kg", "ton"));
    EXPECT_FALSE(screen.isEditable("txtAantal"));
    onDialog("olvaq_weeg_order", [](const FormDriver& quality) {
        EXPECT_EQ(std::tuple(quality.text("txtVochtgehalte"), quality.text("keyVarieteit")), std::tuple("15.00", "V1"));
        quality.enter("txtVochtgehalte", "14.5").enter("keySilo", "7").click("btnOk");
    });
    screen.click("btnC");
    weigh(screen, 36'000);
    // After the full weighing the order row exists already, but its quantity stays 0 until the net
    // is known.
    EXPECT_EQ(find(Olvaq_weeg_orders::code, lastWeighing().wg_code)->wg_aantal_olvaq, 0);

    // The second weighing picks the lorry from the search window by the beginning of its plate;
    // the line end confirms the choice.
    onDialog("serweeg", [](const FormDriver& search) { search.type("1-A\n"); });
    opened("aanduider").click("weeg2");
    weigh(opened("olvaq_weeg_uitvoeren"), 12'000);
    // 36,000 full less 12,000 empty is 24,000 net, and that is also the quantity in the order row.
    // Moisture, silo and variety from the first visit are still there.
    const Weeg wg = lastWeighing();
    EXPECT_EQ(std::tuple(wg.wg_status, wg.wg_netto, wg.wg_klt, wg.wg_prod), std::tuple("V", 24'000, "000042", "100"));
    const Olvaq_weeg_orders grain = find(Olvaq_weeg_orders::code, wg.wg_code).value();
    EXPECT_EQ(std::tuple(grain.wg_aantal_olvaq, grain.wg_vochtgehalte, grain.wg_silo_olvaq, grain.wg_varieteit),
              std::tuple(24'000, 14.5_d, "000007", "V1"));

    // The export gets a folder that exists already, so it is made here.
    QDir().mkpath(transfer);
    const FormDriver form = open("olvaq_export");
    form.enter("txtBestandslocatie", transfer).click("chkAanvoer").click("btOk");
    EXPECT_TRUE(user.messages.contains("Export klaar"));
    const QString lines = fromWindows1252(readFile(QDir(transfer).filePath("WBALijn.txt")));
    // Positions here count from 0. The weighing number stands without leading zeros, moisture 14.5
    // is written in hundredths as 1450, and the silo keeps its six digits.
    EXPECT_EQ(lines.mid(0, 4), "1   ");
    EXPECT_EQ(lines.mid(63, 4), "1450");
    EXPECT_EQ(lines.mid(98, 6), "000007");
    EXPECT_TRUE(find(Weeg::code, wg.wg_code)->wg_transfer);

    // The second page sends it again, when the user says so.
    form.click("btOkActiveren");
    // With no Yes ready the mark stays, so the weighing would not be sent twice by a mere click.
    EXPECT_TRUE(find(Weeg::code, wg.wg_code)->wg_transfer);
    user.answers = {Answer::Yes};
    form.click("btOkActiveren");
    EXPECT_FALSE(find(Weeg::code, wg.wg_code)->wg_transfer);
}

TEST_F(OlvaqFormsTest, TheQualityOpensAtTheButtonOfAScreenInsideTheMainWindow)
{
    addRow("klpx", {{"kl_cod", "000042"}, {"kl_nam", "Boerderij Peeters"}, {"kl_klstatus", "G"}});
    addRow("praanv", {{"av_code", "100"}, {"av_oms", "Tarwe"}});
    // Must live as long as the screens: they open inside it, and that is what puts the button at
    // the far right.
    const MainWindowHost main;
    const FormDriver screen = startIncoming();
    // Global coordinates, so that the button can be compared with the position of a separate
    // window.
    const QPoint button = screen.control("btnC").widget()->mapToGlobal(QPoint());
    // The button stands too far right for all of the pop-up to show there.
    onDialog("olvaq_weeg_order", [&button](const FormDriver& quality) {
        const QWidget* window = quality.form().outerWindow();
        // The frame is tested and not just the contents, so the title bar and borders have to fit
        // on the screen too. The pop-up gives way to the left only and keeps the height of the
        // button.
        EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));
        EXPECT_EQ(window->y(), button.y());
        EXPECT_LT(window->x(), button.x());
        quality.click("btnOk");
    });
    screen.click("btnC");
}

TEST_F(OlvaqFormsTest, AQuantityTypedAtAManualIndicatorIsTheWholeWeighing)
{
    addRow("klpx", {{"kl_cod", "000042"}, {"kl_nam", "Boerderij Peeters"}});
    // The same product has kg in the table for incoming goods and zak in the general one, so the
    // unit on the screen shows which table was read.
    addRow("praanv", {{"av_code", "100"}, {"av_oms", "Tarwe"}, {"av_verkoopeenheid_aantal", "kg"}});
    addRow("produkt", {{"pro_cod", "100"}, {"pro_naam", "Tarwe"}, {"pro_verkoopeenheid_aantal", "zak"}});
    // Set before the screen opens, so that the screen finds a manual indicator from the start.
    gse[1].Manual = true;
    const FormDriver screen = startIncoming();
    EXPECT_TRUE(screen.isEditable("txtAantal"));
    screen.enter("txtAantal", "3500");
    screen.click("btnWeeg");
    clock.advance(2s);
    // A single step gives a complete weighing: the typed 3,500 is both the first weight and the
    // net, with no second weight and no tare.
    const Weeg wg = lastWeighing();
    EXPECT_EQ(std::tuple(wg.wg_status, wg.wg_type, wg.wg_wgstatus, wg.wg_wg1a, wg.wg_netto, wg.wg_wg2a, wg.wg_tarra),
              std::tuple("V", WeegType::Second, 2, 3'500, 3'500, 0, 0));
    EXPECT_EQ(find(Olvaq_weeg_orders::code, wg.wg_code)->wg_aantal_olvaq, 3'500);

    // The "C" button is for incoming grain only; an internal weighing takes the general product's units.
    opened("aanduider").click("weeg1");
    const FormDriver internal = opened("olvaq_weeg_uitvoeren");
    internal.choose("optionWeegsoort", "Intern");
    EXPECT_FALSE(internal.isVisible("btnC"));
    internal.enter("keyProdukt", "100").press(Qt::Key_Tab);
    EXPECT_EQ(internal.text("txtEenheidAantal"), "zak");
}

TEST_F(OlvaqFormsTest, APickUpNoteIsAnInternalWeighingWithoutWeight)
{
    // Opened directly with arguments and not from a station button, so there is no lorry and no
    // weight to wait for.
    const FormDriver screen = open("olvaq_weeg_uitvoeren", {true, -1});
    EXPECT_FALSE(screen.isVisible("txtAantal") || screen.isVisible("txtPrijsOlvaq") ||
                 screen.isVisible("chkVoorafBetaald"));
    screen.click("btnWeeg");
    // The click completes it at once, without any time passing. Net and plate stay empty, but an
    // order row is made as for other weighings.
    const Weeg wg = lastWeighing();
    EXPECT_EQ(std::tuple(wg.wg_soort, wg.wg_status, wg.wg_netto, wg.wg_nrplaat), std::tuple(Soort::Intern, "V", 0, ""));
    EXPECT_TRUE(find(Olvaq_weeg_orders::code, wg.wg_code));
}

} // namespace
} // namespace quendral
