// A new customer as the office makes it: in the main window of the demo with invoicing on, by keys, with the online
// check of the enterprise number answered by a local server.

#include "app/window/workplace.h"
#include "lib/customers/vat_service.h"
#include "lib/numbering/counters.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "schema/f_kapx.h"
#include "schema/f_kppx.h"
#include "schema/hipx.h"
#include "schema/klpx.h"
#include "support/app/app_test.h"
#include "support/io/http_server.h"
#include "support/printing/scripted_printing.h"
#include "support/report/printed.h"
#include "support/ui/grid_driver.h"
#include "ui/style/tone.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace quendral {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

// The settings have to stand before the main window opens, so the constructor makes them and each
// test builds the workplace itself.
struct CustomerScenarioTest : AppTest {
    CustomerScenarioTest() : AppTest(ShippedRows::Demo)
    {
        // readini takes the invoicing switch from this file, so the file is written first. The
        // first test asserts appl.fact to see that it was read.
        replaceFile(QDir(programFolder()).filePath("tmq.ini"), "fact=YES\r\n");
        appl.readini();
        appl.permissions = false;
        appl.user = "AB";
        appl.username = "ANN";
        // The booking that later blocks the deletion carries this same year in hi_bkj, so the two
        // change together.
        ms_lbj = "2026";
        sysvar.interesses = sysvar.bezoekopv = sysvar.optie_vatservice = true;
        sysvar.save();
        appl.tIntresses[1] = "Containers";
        appl.tIntresses[2] = "Betonpuin";
        // The factory keeps a pointer to this fixture and asks the server for its address at each
        // call, so it may not outlive the fixture.
        setVatService(
            [this] { return std::make_unique<HttpVatService>(server.address("/{land}/{nummer}"), 300ms, 0ms); });
    }
    // The window goes first, while the server and the printing desk still exist. Then the factory
    // that points at this object is withdrawn, so that no later test can call it.
    ~CustomerScenarioTest() override
    {
        workplace.reset();
        setVatService({});
    }

    // Counts stored rows, not the lines of a grid, so it shows what was really saved.
    template <class T, class Index>
    static std::size_t countOf(Index index, const QString& code)
    {
        return Cursor(index).range(code).all().size();
    }

    HttpServer server;
    ScriptedPrinting desk;
    QTemporaryDir folder;
    std::optional<Workplace> workplace;
};

// One pass in which the steps build on each other: the saved customer is printed, exported,
// searched and copied, and the copy is the one that must refuse to be deleted. A step put
// elsewhere changes what the later ones find.
TEST_F(CustomerScenarioTest, ANewCustomerIsTypedCheckedCopiedPrintedExportedFoundAndKept)
{
    ASSERT_TRUE(appl.fact);
    MainWindow& window = workplace.emplace([] {}).window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.resize(1366, 768); // the smallest screen that it must fit
    QTest::keyClick(window.windowHandle(), Qt::Key_F6, Qt::ControlModifier);
    const FormDriver form = opened("klanten");
    ASSERT_TRUE(form.isOpen());
    EXPECT_EQ(form.title(), "Beheer klanten");

    // Toevoegen proposes the next number.
    const QString code = QString::number(lastNumber("KLT") + 1).rightJustified(6, '0');
    // The expected number is read before the form takes its own: a last number of 41 would give
    // 000042.
    form.press(keys::create);
    EXPECT_EQ(form.text("Tmqkeyinput1"), code);
    form.type("\n");
    form.enter("kl_opv", "peeters bouw").enter("kl_str", "kerkstraat 12").enter("kl_pnr", "8500");
    // The last two digits follow the Belgian check: 09993001 leaves 61 when divided by 97, and 97
    // - 61 = 36. Keep to it when changing the number.
    form.enter("kl_email", "info@peeters.example").enter("Btwnr", "0999300136");
    for (const char* site : {"Werf Noord", "Werf Zuid"})
        form.click("f_kapx_btDtNew").type(QString(site) + '\n');
    form.click("f_kppx_btDtNew").type("Jan Peeters\n").enter("kp_gsm", "0475/12.34.56");
    // The handler has to be in place before the click, because the dialog opens and is answered
    // during that click.
    onDialog("tmqintresses", [](const FormDriver& picker) { picker.press(Qt::Key_Home).type(" \n"); });
    form.click("btnKontaktInteresses");
    form.click("bezoeken_2_btDtNew").enter("bz_van", "9.5");
    form.click("f_oprpx_btDtNew").enter("op_art", "zand").enter("op_prijs", "12.5");

    // The register knows the number: its name and address are shown, and the number turns green once stored.
    server.body = R"({"isValid": true, "name": "Peeters Bouw BV", "address": "Kerkstraat 12\n8500 Kortrijk"})";
    form.click("btnVatService");
    // Index 0 is the first message of the test, so this also shows that the typing before it
    // raised none.
    EXPECT_EQ(user.messages.value(0), "BE0999300136 is geldig : \n\nPeeters Bouw BV\nKerkstraat 12\n8500 Kortrijk");
    form.press(keys::save);
    ASSERT_EQ(form.status(), FormStatus::Browse);
    const Klpx kl = find(Klpx::code, code).value();
    // The name was typed in small letters and is stored in capitals; the country and the number
    // are kept in separate fields.
    EXPECT_EQ(kl.kl_nam + '|' + kl.kl_eeg + '|' + kl.kl_nbtw, "PEETERS BOUW|BE|0999300136");
    EXPECT_EQ(kl.kl_rvn2, 2);
    EXPECT_EQ(countOf<F_kapx>(F_kapx::adres, code), 2u);
    EXPECT_EQ(countOf<F_kppx>(F_kppx::klant, code), 1u);
    EXPECT_EQ(form.control("lblKlantNummer").widget()->palette().color(QPalette::WindowText), colourOf(Tone::Good));

    // The print key prints its fiche.
    form.press(keys::print);
    const FormDriver print = opened("prtklt2");
    print.click("sel_klantfiche_leveringsadressen").click("sel_klantfiche_kontactpersonen").click("btOk");
    EXPECT_THAT(printedText(desk.last()),
                testing::AllOf(HasSubstr("PEETERS BOUW"), HasSubstr("Werf Zuid"), HasSubstr("Jan Peeters")));

    // "Export emailadressen" writes it.
    onDialog("tmqexpemail", [this](const FormDriver& export_) {
        export_.enter("path", folder.path()).click("btOk").press(Qt::Key_Escape);
    });
    form.press(keys::actions).pickFromMenu("Export emailadressen");
    // The export writes the name in mixed case, although it is stored in capitals.
    EXPECT_THAT(readFile(folder.filePath("email.txt")).toStdString(), HasSubstr("Peeters Bouw;info@peeters.example;"));

    // "Uitgebreid zoeken" finds it by its contact's mobile number.
    QString found;
    // The number was typed as 0475/12.34.56 and is sought without its leading zero and separators.
    // The hits are joined by commas, so found equals the code only if there is exactly one.
    onDialog("tmqsearchtel", [&found](const FormDriver& search) {
        search.enter("telefoonnr", "475123456").click("btKlantTel");
        found = GridDriver(search, "resultaten").texts(1).join(',');
        GridDriver(search, "resultaten").doubleClick(0);
    });
    form.press(keys::actions).pickFromMenu("Uitgebreid zoeken");
    EXPECT_EQ(found, code);

    // Copieren makes a twin with its addresses and contacts.
    user.answers = {Answer::Yes};
    form.press(keys::actions).pickFromMenu("Copieren");
    const QString twin = form.text("Tmqkeyinput1");
    // With the same number, the counts below would find the original's rows and prove nothing
    // about the copy.
    ASSERT_NE(twin, code);
    EXPECT_EQ(countOf<F_kapx>(F_kapx::adres, twin), 2u);
    EXPECT_EQ(countOf<F_kppx>(F_kppx::klant, twin), 1u);

    // Schrappen is refused while the journal has a line of this book year.
    Hipx booking;
    booking.hi_bkj = 2026;
    booking.hi_cde = "K";
    booking.hi_drk = twin;
    insert(booking);
    // Clears the messages of the earlier steps, so that index 0 below is the refusal itself.
    user.forget();
    user.answers = {Answer::Yes};
    form.press(keys::actions).pickFromMenu("Schrappen");
    EXPECT_EQ(user.messages.value(0), "Deze klant heeft afgelopen jaar nog boekingen verricht!");
    // The refusal has to come before anything is removed: both the customer and its addresses are
    // still there.
    EXPECT_TRUE(exists(Klpx::code, twin));
    EXPECT_EQ(countOf<F_kapx>(F_kapx::adres, twin), 2u);
    EXPECT_EQ(failures, QStringList());
}

TEST_F(CustomerScenarioTest, ThePrintDialogInTheMainWindowGrowsToTheSelectionsOfTheListChosen)
{
    MainWindow& window = workplace.emplace([] {}).window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.resize(1366, 768);
    QTest::keyClick(window.windowHandle(), Qt::Key_F6, Qt::ControlModifier);
    opened("klanten").press(keys::print);
    const FormDriver print = opened("prtklt2");
    ASSERT_TRUE(print.isVisible("sel_klantfiche_kontactpersonen")) << "a customer's print opens on the fiche";
    print.choose("lijst", "Klantenlijst");
    // Lets the layout settle on the selections of the new list before their heights are measured.
    QApplication::processEvents();
    for (const char* name : {"land", "soortklant", "agent", "taal", "sector", "afdkp"}) {
        const QWidget* shown = print.control(name).widget();
        EXPECT_GE(shown->height(), shown->minimumSizeHint().height()) << name << " is squeezed";
    }
}

} // namespace
} // namespace quendral
