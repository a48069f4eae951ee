/*
 * These tests follow an order from the fixed-column order file through the import, the weighing
 * screen and the link with the finished weighing, and also check the upload and download requests.
 * OrderLine and sampleOrder build the file's text, writeOrders puts it in the temporary folder,
 * and the import runs either through its form or directly through importOrderFile. The fixture
 * registers the edition and starts a site with one lane before a screen is opened. Dialog handlers
 * and answers are set before the key press or click that needs them, because the dialog opens
 * during that action.
 */
#include "editions/pemra/orders_import.h"
#include "editions/pemra/register_pemra.h"
#include "editions/pemra/requests.h"
#include "editions/routines/register_routines.h"
#include "lib/editions/edition.h"
#include "lib/settings/sysvar.h"
#include "platform/base/files.h"
#include "platform/db/lock.h"
#include "schema/bestem.h"
#include "schema/codes/weighing.h"
#include "schema/klpx.h"
#include "schema/pemra_orders.h"
#include "schema/pemra_weeg_orders.h"
#include "support/stations/site_test.h"
#include "support/ui/main_window_host.h"
#include "support/weighing/sample_site.h"
#include "weighing/register_weighing.h"

#include <QDir>
#include <QTemporaryDir>

namespace quendral {
namespace {

using testing::ElementsAre;

/// A line of the order file, with its fields at their columns.
class OrderLine {
public:
    // Columns count from 1, as in a file description, while string positions count from 0. On an
    // empty line, at(4, "0012345678") grows the text to 13 characters and writes from position 3.
    OrderLine& at(int column, const QString& text)
    {
        // The line only grows, so fields can be set in any order. Without the test, setting an
        // early field after a late one would cut off the rest of the line.
        if (m_text.size() < column - 1 + text.size())
            m_text.resize(column - 1 + text.size(), ' ');
        m_text.replace(column - 1, text.size(), text);
        return *this;
    }
    QString text() const { return m_text; }

private:
    QString m_text;
};

/// Order 12345678 of customer 123456 for destination 000077, of the order system's product 4711.
OrderLine sampleOrder(const QString& country = "BE ", const QString& postCode = "8500      ")
{
    // Numbers are ten wide with leading zeros, which the import removes down to the width of its
    // own codes: 0000123456 becomes 123456 and 0000000077 becomes 000077. Country and post code
    // are padded to their full width, so another value replaces the whole field.
    return OrderLine()
        .at(4, "0012345678")
        .at(20, "20261228")
        .at(36, "20261230")
        .at(69, "EXW")
        .at(102, "0000000077")
        .at(112, "0000123456")
        .at(153, "4711")
        .at(238, "1,234.50")
        .at(365, "OPDR-9")
        .at(414, country)
        .at(417, "BOUWBEDRIJF DE RUDDER")
        .at(557, "KORTRIJK")
        .at(592, postCode)
        .at(602, "N")
        .at(603, "MARKT 1")
        .at(638, "BE ")
        .at(641, "WERF STATIONSPLEIN")
        .at(781, "MENEN")
        .at(816, "8930")
        .at(827, "STATIONSPLEIN 3");
}

struct PemraTest : SiteFormTest {
    PemraTest()
    {
        registerWeighing();
        registerRoutines();
        registerPemra();
        addSampleSite();
        // The order file names product 4711, and av_vedizizu ties that number to ZAND, the product
        // the weighing screen must show.
        addRow("prafvoer", {{"av_code", "ZAND"}, {"av_oms", "Zand 0/2"}, {"av_vedizizu", "4711"}});
        sysvar.weeg_versie = "Pemra";
        sysvar.user_import_bestandslocatie = folder.path();
        sysvar.weegsluit = true;
        site.addLane(1);
        site.start();
    }
    // The registrations made in the constructor would otherwise still be there for the next test.
    ~PemraTest() override { clearEditions(); }

    // The name is fixed, so a new call replaces the earlier file. A successful import moves the
    // file away, so it has to be written again before each import.
    QString writeOrders(const QStringList& lines)
    {
        const QString path = folder.filePath("orders.txt");
        replaceFile(path, lines.join("\r\n").toLatin1());
        return path;
    }

    void weigh(const FormDriver& form, Decimal kg)
    {
        // The load must be on the scale before the button is clicked, since the click takes the
        // weight. Time then passes on the test clock, without real waiting.
        site.standOn(1, kg);
        form.click("btnWeeg");
        clock.advance(5s);
    }

    QTemporaryDir folder;
};

TEST_F(PemraTest, AnImportedOrderIsWeighedAndLinkedToItsWeighing)
{
    sysvar.pemra_import_path = writeOrders({sampleOrder().text()});
    open("pemra_orders_import").click("btOk");
    // An imported file is moved to Imported, so it is not read a second time.
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("Imported/orders.txt")));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("orders.txt")));
    const Klpx customer = find(Klpx::code, "123456").value();
    EXPECT_EQ(std::tuple(customer.kl_nam, customer.kl_wpl, customer.kl_pnr),
              std::tuple("BOUWBEDRIJF DE RUDDER", "KORTRIJK", "8500"));

    // The station's first button opens the edition's screen.
    ms_weegsoort = Soort::Afvoer;
    opened("aanduider").click("weeg1");
    const FormDriver screen = opened("pemra_weeg_uitvoeren");
    // The handler must be in place before the Tab key below, which opens this dialog while the
    // order key is being left.
    onDialog("pemra_weeg_order", [](const FormDriver& details) {
        EXPECT_EQ(details.text("wg_order_bestelnummer"), "0012345678");
        details.click("wg_document2").click("btnOk");
    });
    // Leaving the order key fetches the order and fills in the customer and the product. The plate
    // is typed in small letters on purpose.
    screen.enter("keyNummerplaat", "1-abc-123").enter("keyPemraOrder", "12345678").press(Qt::Key_Tab);
    EXPECT_EQ(std::tuple(screen.text("keyKlantLeverancier"), screen.text("keyProdukt")), std::tuple("123456", "ZAND"));
    weigh(screen, 12'000);

    // The second weighing finds the open one by the start of its plate, 1-A, which matches the
    // 1-abc-123 typed earlier.
    onDialog("serweeg", [](const FormDriver& search) { search.type("1-A\n"); });
    opened("aanduider").click("weeg2");
    weigh(opened("pemra_weeg_uitvoeren"), 36'000);

    const Weeg wg = lastWeighing();
    // The net weight is the difference of both weighings: 36000 - 12000 = 24000.
    EXPECT_EQ(std::tuple(wg.wg_status, wg.wg_netto, wg.wg_klt, wg.wg_bestem, wg.wg_prod, wg.wg_order),
              std::tuple("V", 24'000, "123456", "000077", "ZAND", "12345678"));
    // The link is kept on both sides: the order holds the weighing's code, and the details row is
    // found by that same code.
    EXPECT_EQ(find(Pemra_orders::code, "12345678")->io_weegcode, wg.wg_code);
    const Pemra_weeg_orders details = find(Pemra_weeg_orders::code, wg.wg_code).value();
    // The file's 1,234.50 is read with the comma as thousands separator. wg_document2 is true
    // because it was clicked in the details dialog.
    EXPECT_EQ(std::tuple(details.wg_order_hoeveelheid_besteld, details.wg_order_inco, details.wg_document2),
              std::tuple(1234.5_d, "EXW", true));
}

TEST_F(PemraTest, TheOrderFileIsChosenInADialogWhoseButtonSelects)
{
    const QString path = writeOrders({sampleOrder().text()});
    // This is the path the simulated file dialog returns; the filter and the button text it was
    // given are checked afterwards.
    user.files = {path};
    const FormDriver form = open("pemra_orders_import");
    form.click("btnKies");
    EXPECT_EQ(std::tuple(user.fileFilters, user.fileAccept),
              std::tuple(QStringList{"Importbestand (*.txt)"}, "Selecteren"));
    EXPECT_EQ(form.text("txtImportbestand"), path);
    form.click("btOk");
    // The chosen path is kept in the settings once the import is confirmed.
    EXPECT_EQ(sysvar.pemra_import_path, path);
}

TEST_F(PemraTest, AnOrderInUseIsOnlyTakenWhenTheOperatorAgrees)
{
    importOrderFile(writeOrders({sampleOrder().text()}));
    Weeg earlier;
    earlier.wg_code = "00000031";
    // The number differs from the code so that the message shows which one it uses: the order
    // refers to 00000031, but the operator reads 004711.
    earlier.wg_nr = "004711";
    insert(earlier);
    Pemra_orders order = find(Pemra_orders::code, "12345678").value();
    order.io_weegcode = "00000031";
    update(order);

    ms_weegsoort = Soort::Afvoer;
    const FormDriver screen = open("pemra_weeg_uitvoeren", {true, 1});
    user.answers = {Answer::No};
    onDialog("pemra_weeg_order", [](const FormDriver& details) {
        // After the answer No the details dialog still opens, but without the order's data.
        EXPECT_EQ(details.text("wg_order_inco"), "");
        details.click("btnOk");
    });
    screen.enter("keyPemraOrder", "12345678").press(Qt::Key_Tab);
    EXPECT_THAT(user.messages, ElementsAre("Opgelet : order wordt reeds gebruikt bij weging 004711, doorgaan ?"));
    // Refusing clears the order key and leaves the customer empty, so nothing of the order remains
    // on the screen.
    EXPECT_EQ(std::tuple(screen.text("keyPemraOrder"), screen.text("keyKlantLeverancier")), std::tuple("", ""));

    // An incoming weighing has no order.
    screen.choose("optionWeegsoort", "Aanvoer");
    EXPECT_FALSE(screen.isVisible("keyPemraOrder"));
}

TEST_F(PemraTest, TheOrderDetailsOpenUnderTheOrderKeyOfAScreenInsideTheMainWindow)
{
    importOrderFile(writeOrders({sampleOrder().text()}));
    const MainWindowHost main;
    ms_weegsoort = Soort::Afvoer;
    opened("aanduider").click("weeg1");
    const FormDriver screen = opened("pemra_weeg_uitvoeren");
    // The position is taken in screen coordinates because the weighing screen sits inside the main
    // window, while the dialog is placed as a window of its own.
    const QPoint key = screen.control("keyPemraOrder").widget()->mapToGlobal(QPoint());
    onDialog("pemra_weeg_order", [&key](const FormDriver& details) {
        EXPECT_EQ(details.form().outerWindow()->pos(), key + QPoint(0, 50));
        details.click("btnOk");
    });
    screen.enter("keyPemraOrder", "12345678").press(Qt::Key_Tab);
}

TEST_F(PemraTest, TheOrderFileIsReadByItsColumns)
{
    // A post code of zeros is stored as empty. For a foreign address, country and post code go in
    // front of the town and the post code field stays empty, as in NL- 8500 KORTRIJK.
    const struct {
        QString country, postCode;
        QString town, storedPostCode;
    } addresses[] = {{"BE ", "8500      ", "KORTRIJK", "8500"},
                     {"BE ", "0000      ", "KORTRIJK", ""},
                     {"NL ", "8500      ", "NL- 8500 KORTRIJK", ""}};
    for (const auto& address : addresses) {
        // Each round imports the same order and customer again, so from the second round on this
        // also checks that existing rows are updated.
        const OrderImport done = importOrderFile(writeOrders({sampleOrder(address.country, address.postCode).text()}));
        EXPECT_EQ(done.orders, 1);
        const Klpx customer = find(Klpx::code, "123456").value();
        EXPECT_EQ(std::pair(customer.kl_wpl, customer.kl_pnr), std::pair(address.town, address.storedPostCode))
            << address.country.toStdString();
    }
    const Pemra_orders order = find(Pemra_orders::code, "12345678").value();
    EXPECT_EQ(std::tuple(order.io_bestelnummer, order.io_aanmaak_datum, order.io_hoeveelheid_besteld, order.io_klant),
              std::tuple("0012345678", Date(2026, 12, 28), 1234.5_d, "123456"));
    EXPECT_EQ(find(Bestem::code, "000077")->bs_wpl, "MENEN");

    // The text fills the eight columns of the date but is no date in the form 20261228. The order
    // is still imported, with an empty date.
    const OrderImport withDashes = importOrderFile(writeOrders({sampleOrder().at(20, "2026-12-").text()}));
    EXPECT_TRUE(withDashes.refusal.isEmpty());
    EXPECT_TRUE(find(Pemra_orders::code, "12345678")->io_aanmaak_datum.isEmpty());
}

TEST_F(PemraTest, AFileWithARowInUseStoresNothingAndStays)
{
    Klpx customer;
    customer.kl_cod = "123456";
    customer.kl_nam = "OUD";
    insert(customer);
    // The lock plays another user who has the customer open, so the import cannot update that row.
    const Lock elsewhere(customer);
    const QString path = writeOrders({sampleOrder().text()});
    const OrderImport done = importOrderFile(path);
    EXPECT_EQ(done.refusal, "Klant 123456 is in gebruik door een andere gebruiker");
    EXPECT_TRUE(QFileInfo::exists(path));
    // The import is all or nothing: one locked customer also keeps the order out, and the file
    // stays in place for a later attempt.
    EXPECT_FALSE(exists(Pemra_orders::code, "12345678"));
    EXPECT_EQ(find(Klpx::code, "123456")->kl_nam, "OUD");
    EXPECT_EQ(importOrderFile(folder.filePath("missing.txt")).refusal, "Bestand ongeldig of niet gevonden");
}

TEST_F(PemraTest, RequestFilesAreNamedByTheSecondAndADownloadWaitsForThem)
{
    const QString first = PemraUpload("LB1       ", 24'000, " ", 12'000);
    const QString second = PemraUpload("LB2", 1'234.5_d, "1-ABC-123", 12'000, "C", "12");
    // The name holds the time to the second plus a sequence number, starting at 00. Two requests
    // within one second therefore need different numbers, or the second would overwrite the first.
    EXPECT_EQ(QFileInfo(first).fileName(), "WBIN_" + now().date().toQDate().toString("yyyy.MM.dd") + "_" +
                                               now().time().toString("hh.mm.ss") + ".00.txt");
    EXPECT_NE(first, second);
    // A blank plate is written as a dash. Without a payload the fourth field stays empty, even
    // though a tare was given.
    EXPECT_EQ(readFile(first), "UPLOAD|LB1       |24000||-");
    EXPECT_EQ(readFile(second), "UPLOAD|LB2|1234.5|#C 12000 12|1-ABC-123");
    PemraDownload();
    // The two uploads are still waiting, so no download request is added and the count stays at 2.
    EXPECT_EQ(QDir(requestFolder()).entryList(QDir::Files).size(), 2);
    QFile::remove(first);
    QFile::remove(second);
    PemraDownload();
    const QFileInfoList waiting = QDir(requestFolder()).entryInfoList(QDir::Files);
    ASSERT_EQ(waiting.size(), 1);
    // The sequence number is not used again, even though the file that had 00 is gone.
    EXPECT_FALSE(waiting.front().fileName().endsWith(".00.txt"));
    EXPECT_EQ(readFile(waiting.front().filePath()), "DOWNLOAD");
}

} // namespace
} // namespace quendral
