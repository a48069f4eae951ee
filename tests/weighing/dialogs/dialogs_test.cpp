/*
 * Opens the small dialogs around a weighing and checks what each one hands back to its caller:
 * overload, tare, manual weights, signature, camera, variables, print settings and the answer of
 * the declaration. Dialogs that hold up their caller are answered by a handler registered
 * beforehand, and the others are driven directly. Time stands still unless a test moves the clock,
 * which is how delayed closing is checked.
 */
#include "lib/appl/appl.h"
#include "schema/nrpx.h"
#include "schema/printers.h"
#include "schema/prttkt.h"
#include "schema/tickets.h"
#include "schema/weeg.h"
#include "support/db/rows.h"
#include "support/ui/form_test.h"
#include "support/ui/grid_driver.h"
#include "support/ui/small_screen.h"
#include "ui/data_forms.h"
#include "ui/form/commands.h"
#include "weighing/dialogs/camera_wait.h"
#include "weighing/dialogs/manual_weight.h"
#include "weighing/dialogs/signature_pad.h"
#include "weighing/register_weighing.h"

#include <QClipboard>
#include <QImage>
#include <QTest>

namespace quendral {
namespace {

struct WeighingDialogsTest : FormTest {
    // Registers the weighing forms, without which open() could not find them by name.
    WeighingDialogsTest() { registerWeighing(); }

    // Draws on the signature pad with the left button down. Points are in the coordinates of the
    // pad and are scaled by its zoom. The list may not be empty, as its first and last points
    // start and end the stroke; a single point makes a tap.
    static void stroke(const FormDriver& form, std::initializer_list<QPoint> points)
    {
        QWidget* pad = form.control("tablet").widget();
        QTest::mousePress(pad, Qt::LeftButton, {}, *points.begin() * tmqsignpad::zoom);
        for (const QPoint point : points)
            QTest::mouseMove(pad, point * tmqsignpad::zoom);
        QTest::mouseRelease(pad, Qt::LeftButton, {}, *std::rbegin(points) * tmqsignpad::zoom);
    }
};

TEST_F(WeighingDialogsTest, OverloadIsLeftOnlyThroughItsButtons)
{
    const FormDriver form = open("overladen", {"Te zwaar", 41'000, 14'000, 27'000, 40'000, 25'000});
    // The highest tare is what the limits leave: 40000 gross less 25000 load gives 15000.
    EXPECT_EQ(form.text("MaxTarra").trimmed(), "15.000 kg");
    // Escape, Enter and closing the window must all leave the dialog open, so that the user has to
    // make a choice.
    form.press(Qt::Key_Escape).press(Qt::Key_Return).close();
    ASSERT_TRUE(form.isOpen());
    form.click("Ja");
    EXPECT_EQ(form.form().result(), "JA");
}

TEST_F(WeighingDialogsTest, AKnownTareIsTakenAsTypedOrNotAtAll)
{
    EXPECT_EQ(open("opntarra", {14'000}).enter("tarra", "14200").click("btOk").form().result(), 14'200);
    // Escape gives 0 and not the proposed 14000, so a caller must read 0 as no tare.
    EXPECT_EQ(open("opntarra", {14'000}).press(Qt::Key_Escape).form().result(), 0);
}

TEST_F(WeighingDialogsTest, ManualWeightsKeepTheMomentOfTheFirstWeighing)
{
    Weeg wg = recordOf<Weeg>({{"wg_wg1a", 32'000}, {"wg_wg1adat", today() - 1}, {"wg_wg1auur", "16:45:10"}});
    // The digits go straight to the second weight, because the first one is already known.
    onDialog("wgmanueel", [](const FormDriver& form) { form.type("14000").click("btOk"); });
    const ManualWeights typed = askManualWeights(wg);
    // The first weight keeps the date and time of yesterday; the second gets the moment of the
    // clock, 09:30 today.
    EXPECT_EQ(std::tie(typed.gewicht1, typed.dat1, typed.uur1), std::tuple(32'000, today() - 1, "16:45:10"));
    EXPECT_EQ(std::tie(typed.gewicht2, typed.dat2, typed.uur2, typed.WegingOk),
              std::tuple(14'000, today(), "09:30:00", true));

    // Without a first weight the old date no longer counts: the result has the date of today. The
    // 500 typed before Escape is dropped and WegingOk stays false.
    wg.wg_wg1a = 0;
    onDialog("wgmanueel", [](const FormDriver& form) { form.enter("gewicht1", "500").press(Qt::Key_Escape); });
    const ManualWeights cancelled = askManualWeights(wg);
    EXPECT_EQ(std::tie(cancelled.gewicht1, cancelled.dat1, cancelled.WegingOk), std::tuple(0, today(), false));
}

TEST_F(WeighingDialogsTest, APadWithoutItsLayoutSaysSoInABoxAtEachStart)
{
    const FormDriver form = open("quendral_signpad", {"000123"});
    EXPECT_EQ(user.messages, QStringList{"Gelieve een layout te selecteren"});
    form.click("btnWissen");
    stroke(form, {tmqsignpad::restartSpot.center()});
    // Three starts give three messages: opening the form, the erase button and a tap on the
    // restart spot.
    EXPECT_EQ(user.messages.count("Gelieve een layout te selecteren"), 3);
    EXPECT_FALSE(user.notices.contains("Gelieve een layout te selecteren"));
    EXPECT_TRUE(form.isOpen()); // signing goes on, on a blank display
}

TEST_F(WeighingDialogsTest, ASignatureIsSavedOnceAndCentred)
{
    QImage layout(320, 240, QImage::Format_RGB32);
    layout.fill(Qt::white);
    ASSERT_TRUE(layout.save(appl.path("pad.png")));
    sysvar.signpadlogo = "pad.png";
    sysvar.signpadbestandslocatie = appl.progdir;
    EXPECT_EQ(open("quendral_signpad", {"000123"}).click("Terug").form().result(), -1);

    const FormDriver form = open("quendral_signpad", {"000123"});
    // This stroke is wiped by the tap on the restart spot. Were it still there, the picture would
    // be centred differently and the pixel checks below would fail.
    stroke(form, {{200, 200}, {300, 220}});
    stroke(form, {tmqsignpad::restartSpot.center()});
    stroke(form, {{20, 70}, {60, 110}, {100, 150}});
    form.snapshot("quendral_signpad-signed");
    stroke(form, {tmqsignpad::saveSpot.center()});
    // A second tap before the form has closed must not save again, hence the single notice below.
    stroke(form, {tmqsignpad::saveSpot.center()});
    // The form stays open for a moment after saving and closes when the clock moves on.
    clock.advance(1s);
    EXPECT_FALSE(form.isOpen());
    EXPECT_EQ(form.form().result(), 0);
    EXPECT_EQ(user.notices.count("Handtekening bewaard"), 1);
    const QImage picture(appl.path("HandTekening_000123.jpg"));
    ASSERT_EQ(picture.size(), QSize(309, 200));
    // The diagonal runs from (20,70) to (100,150) with its middle at (60,110). Centred in a
    // picture of 309 by 200 that middle lands on (154,100), which must be dark, while (200,100)
    // lies beside the line and must be light.
    EXPECT_LT(qGray(picture.pixel(154, 100)), 64);
    EXPECT_GT(qGray(picture.pixel(200, 100)), 192);

    // The folder does not exist, so saving fails and must be reported in a message.
    sysvar.signpadbestandslocatie = "missing";
    open("quendral_signpad", {"000124"}).click("Bewaren");
    clock.advance(1s);
    EXPECT_EQ(user.messages, QStringList{"Fout tijdens het bewaren van de handtekening !"});
}

TEST_F(WeighingDialogsTest, TheCameraWindowClosesWithItsJob)
{
    const Job photos;
    // The job counts as busy for as long as this task exists; resetting it below is what finishes
    // the job.
    std::optional task = photos.addTask();
    // Cancelling ends the wait while the photos are still being made.
    onDialog("tmqcamera", [](const FormDriver& form) { form.click("btCancel"); });
    awaitPhotos(photos);
    onDialog("tmqcamera", [&](const FormDriver& form) {
        clock.advance(5s);
        // Five seconds alone do not close the window. It goes shortly after the last task has
        // ended, and the call to awaitPhotos() then returns.
        ASSERT_TRUE(form.isOpen());
        form.snapshot("tmqcamera");
        task.reset();
        clock.advance(100ms);
    });
    awaitPhotos(photos);
}

TEST_F(WeighingDialogsTest, AVariablesCallGoesToTheClipboard)
{
    dossier.writeFile("weegvar.ini", "plaat=wg_nrplaat\r\nton=wg_netto / 1000\r\n");
    const FormDriver form = open("weegvar_definities");
    form.snapshot("weegvar_definities-filled");
    // Down moves from the first variable to the second, ton. Enter copies the call with the name
    // in capitals and closes the form.
    form.press(Qt::Key_Down).press(Qt::Key_Return);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "weegvar(\"TON\")");
    EXPECT_FALSE(form.isOpen());
}

TEST_F(WeighingDialogsTest, APrintSettingIsMadeWithItsCounter)
{
    addRow<Tickets>({{"tk_code", "000004"}, {"tk_oms", "Weegbon"}});
    addRow<Printers>({{"prt_code", "000007"}, {"prt_naam", "Loket"}});
    // Takes code 000001, so that the new setting has to get 000002.
    addRow<Prttkt>({{"pt_code", "000001"}, {"pt_naam", "In gebruik"}});
    const FormDriver form = open("setuptickets");
    form.as<tmqdataform>().nvnew();
    form.type("\n").enter("pt_naam", "Standaard").choose("pt_aftk2", "Weegbon").choose("pt_afprt2", "Loket");
    form.enter("pt_afaant2", "3").click("pt_afprttk2").enter("pt_wg1acode", "wce");
    // Entering the code creates the counter at once, before the setting itself is saved, and
    // stores it in capitals.
    EXPECT_TRUE(exists(Nrpx::master, "WCE"));
    ASSERT_TRUE(form.as<tmqdataform>().nvsave());
    // The form offers tickets and printers by name, but the record holds their codes.
    const Prttkt made = find(Prttkt::code, "000002").value();
    EXPECT_EQ(std::tie(made.pt_aftk2, made.pt_afprt2, made.pt_afaant2, made.pt_afprttk2),
              std::tuple("000004", "000007", 3, true));
}

TEST_F(WeighingDialogsTest, TheShippedPrintSettingsAreNamedInTheUsersLanguageAndStoredAsTheyWere)
{
    // As a new dossier has them, beside one that the site made.
    addRow<Tickets>({{"tk_code", "000002"}, {"tk_oms", "Weegbon (bonprinter)"}});
    addRow<Printers>({{"prt_code", "000002"}, {"prt_naam", "Bonprinter (ESC/POS)"}});
    addRow<Prttkt>({{"pt_code", "000002"}, {"pt_naam", "Weegbon op de bonprinter"}});
    // Begins with a shipped name but goes on, so it belongs to the site and must not be
    // translated. Only a name that matches as a whole is.
    addRow<Prttkt>({{"pt_code", "000001"}, {"pt_naam", "Weegbon op de bonprinter kantoor"}});
    const auto stored = [] { return find(Prttkt::code, "000002").value().pt_naam; };
    appl.taal = "F";

    const FormDriver search = open("sersetuptickets");
    EXPECT_THAT(GridDriver(search).texts(1),
                testing::ElementsAre("Weegbon op de bonprinter kantoor", "Bon sur imprimante ticket"));
    search.close();

    const FormDriver form = open("setuptickets");
    EXPECT_EQ(form.text("pt_naam"), "Bon sur imprimante ticket");
    EXPECT_THAT(form.choices("pt_aftk1"), testing::Contains("Bon de pesée (imprimante de tickets)"));
    EXPECT_THAT(form.choices("pt_afprt1"), testing::Contains("Imprimante de tickets (ESC/POS)"));
    // Saves with the name untouched. The translation on the screen must not end up in the record,
    // or the name would stay French for users of another language.
    form.press(keys::edit).choose("pt_aftk1", "Bon de pesée (imprimante de tickets)").press(keys::save);
    EXPECT_EQ(find(Prttkt::code, "000002").value().pt_aftk1, "000002");
    EXPECT_EQ(stored(), "Weegbon op de bonprinter") << "a name left as it showed stays as stored";
    form.press(keys::edit).enter("pt_naam", "Bon de la bascule").press(keys::save);
    EXPECT_EQ(stored(), "Bon de la bascule");
    form.close();

    appl.taal = "N";
    // A name typed by the user is no longer a shipped one and shows the same in both languages.
    EXPECT_EQ(open("setuptickets").text("pt_naam"), "Bon de la bascule");
}

TEST_F(WeighingDialogsTest, APrintSettingShowsEachKindWholeBesideTheDock)
{
    const SmallScreen screen;
    for (const char* taal : {"N", "F"}) {
        appl.taal = taal;
        SCOPED_TRACE(taal);
        const FormDriver form = open("setuptickets");
        EXPECT_EQ(screen.outOfReach(form.form()), QStringList());
        EXPECT_EQ(SmallScreen::cutOnEveryPage(form), QStringList());
        EXPECT_EQ(SmallScreen::cutOff(form.form()), QStringList());
        // The form takes its language when it opens, so it has to be closed before the next round.
        closeAllForms();
    }
    appl.taal = "N";
}

TEST_F(WeighingDialogsTest, AnAnswerFileOfTheDeclarationIsToldAsItReads)
{
    // Pairs the content of an answer file with the message it must give. Success needs a number, a
    // refusal shows its error code or else a general text, and anything else is invalid. Numbers
    // and codes come back in lower case. The first sample is not well-formed XML, so the content
    // cannot be left to a strict parser.
    const std::vector<std::pair<QByteArray, QString>> answers{
        {R"(<Result="Success"><LivColBonNr="BON-77"/>)", "bon-77"},
        {R"(<result="success"/>)", "Vedizizu : resultaatbestand ongeldig"},
        {R"(<result="failed"><Error Code="Onbekende partij"/>)", "onbekende partij"},
        {R"(<result="failed"/>)", "Bon geweigerd"},
        {"<leeg/>", "Vedizizu : resultaatbestand ongeldig"}};
    for (const auto& [content, told] : answers) {
        user.files = {dossier.writeFile("antwoord.xml", content)};
        user.messages.clear();
        runAction("textfostplus");
        EXPECT_EQ(user.messages, QStringList{told}) << content.toStdString();
    }
    // No file chosen means the user cancelled, and the action must end without a message.
    user.files.clear();
    user.messages.clear();
    runAction("textfostplus");
    EXPECT_TRUE(user.messages.isEmpty());
}

} // namespace

} // namespace quendral
