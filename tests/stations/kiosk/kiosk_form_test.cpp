// A driver at the kiosk, through its keys and buttons, while the simulated bridge weighs.

#include "devices/devices.h"
#include "devices/forms/touch_choice.h"
#include "devices/hubs/bridge.h"
#include "lib/settings/sysvar.h"
#include "platform/db/data.h"
#include "schema/badges.h"
#include "schema/herkomst.h"
#include "schema/praanv.h"
#include "schema/weeg2.h"
#include "stations/kiosk/kiosk_session.h"
#include "support/stations/cycle_site.h"
#include "support/stations/site_test.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMainWindow>

namespace quendral {
namespace {

// Opens the real kiosk form on lane 1 of a simulated site. Dialogs are answered by handlers that a
// test sets up before the click that opens them, so onKeyboard and onList stand ahead of
// kiosk.click.
class KioskFormTest : public SiteFormTest {
protected:
    KioskFormTest()
    {
        registerDevices();
        // The session is shared by the whole process, so it is emptied before and after each test;
        // otherwise a driver's choices would pass into the next one.
        kioskSession() = {};
        connectKioskSession(); // after the cycle site's services
        site.addLane(1);
        site.start();
        // The tests pick their origin from the list on the kiosk, so each origin record is first
        // marked to be shown there.
        for (Herkomst& origin : Cursor<Herkomst>().all()) {
            origin.hk_touchdisplay = true;
            update(origin);
        }
    }
    ~KioskFormTest() override
    {
        // The site stops first, so the session is not emptied under a running lane.
        site.stop();
        kioskSession() = {};
    }

    /// Types on the kiosk's keyboard, key by key, and closes it; what it asked goes into `asked`.
    void onKeyboard(const QString& text, QString* asked = nullptr)
    {
        onDialog("touchscreen_qerna_keyboard", [text, asked](const FormDriver& keyboard) {
            // The pointer is used only when the keyboard opens, during a later click, so the
            // caller's string must still exist then.
            if (asked)
                *asked = keyboard.text("txtInput");
            // The place of a character in this string, counted from one, is the number of its key:
            // T is at index 19 and so btKey20, and the minus sign is btKey40. Only capitals,
            // digits and these signs can be typed; another character gives index -1 and so btKey0,
            // which is no key of this string.
            const QString keys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 .-";
            const auto press = [&](qsizetype place) {
                keyboard.click(keyboard.form().window()->findChild<QWidget*>("btKey" + QString::number(place)));
            };
            for (const QChar character : text)
                press(keys.indexOf(character) + 1);
            // The closing key stands four places after the last character, so with 40 characters
            // it is btKey44. An empty text presses this key alone.
            press(keys.size() + 4);
        });
    }

    /// Touches the button of a list that shows that caption.
    void onList(const QString& caption)
    {
        onDialog("tmqtouchscreen", [caption](const FormDriver& list) {
            for (QAbstractButton* button : list.form().window()->findChildren<QAbstractButton*>()) {
                // Captions are compared without outer blanks and without regard to case, since the
                // database texts may be padded. The first match is touched and ends the search; if
                // there is none, the test fails with the caption it looked for.
                if (button->accessibleName().trimmed().compare(caption.trimmed(), Qt::CaseInsensitive) == 0)
                    return list.click(button), void();
            }
            ADD_FAILURE() << "No button " << qPrintable(caption);
        });
    }

    void waitFor(const FormDriver& kiosk, const QString& result)
    {
        // The expected text is also the name of the wait, so a wait that fails says which result
        // did not come.
        site.waitUntil(result, [&] { return kiosk.text("lblResult") == result; });
    }

    // As a member it is built before the constructor's body runs, which puts its services in place
    // before connectKioskSession is called.
    CycleSite cycles;
};

TEST_F(KioskFormTest, ADriverChoosesWeighsAndSeesTheResult)
{
    site.driveOn(1, 12000);
    const FormDriver kiosk = open("touchscreen_qerna");
    kiosk.snapshot("touchscreen_qerna-start");

    // An unknown plate leaves the kiosk on its identification page with a message, so the right
    // plate can be tried on the same form.
    onKeyboard("TRUCK9");
    kiosk.click("btnIdentificatie");
    EXPECT_EQ(kiosk.text("txtError"), "Identificatie ongeldig");

    onKeyboard("TRUCK1");
    kiosk.click("btnIdentificatie");
    EXPECT_TRUE(kiosk.isVisible("btnTrekker1"));
    // The key to go on stays closed until the required choices are made; here the product and the
    // origin are still open.
    EXPECT_FALSE(kiosk.isEditable("btnOk1"));

    const Praanv product = *find(Praanv::code, "10");
    onList(product.av_oms.trimmed());
    kiosk.click("btnProdukt1");
    const Herkomst origin = Cursor<Herkomst>().firstRecord().value();
    // One touch of btnHerkomst opens two dialogs in turn, first the keyboard for the first letters
    // and then the list. Both answers are therefore set up in that order. No letters means that
    // the list is not narrowed.
    onKeyboard("");
    onList(origin.hk_werf.trimmed() + " - " + origin.hk_straat.trimmed());
    kiosk.click("btnHerkomst");
    onKeyboard("OPL-7");
    kiosk.click("btnOplegger1");
    kiosk.snapshot("touchscreen_qerna-incoming");

    // btnOk1 leads to a summary of the choices, and only btnStart1 on that page starts the
    // weighing. The request for patience is there at once, before the bridge has given a weight.
    kiosk.click("btnOk1");
    EXPECT_EQ(kiosk.text("sumOplegger1"), "OPL-7");
    kiosk.click("btnStart1");
    EXPECT_EQ(kiosk.text("lblResult"), "Even geduld...");
    waitFor(kiosk, "Weging uitgevoerd");
    kiosk.snapshot("touchscreen_qerna-result");

    // The stored weighing holds the codes behind the captions that the driver touched, along with
    // the trailer he typed.
    const Weeg2 stored = Cursor<Weeg2>().lastRecord().value();
    EXPECT_EQ(stored.wg_prod, "10");
    EXPECT_EQ(stored.wg_herkomst, origin.hk_code);
    EXPECT_EQ(stored.wg_nrplaat_oplegger, "OPL-7");

    // The next driver finds the identification page again, and F9 closes the kiosk.
    site.waitUntil("the next driver", [&] { return kiosk.isVisible("btnIdentificatie"); });
    EXPECT_FALSE(kiosk.press(Qt::Key_F9).isOpen());
}

TEST_F(KioskFormTest, TheOutcomeOfACycleThatEndsWithoutWeighingIsShown)
{
    Badges card = *find(Badges::badgenr, "000001");
    card.bd_klt = "000002"; // blocked
    update(card);
    // Without the origin step the product alone is enough to go on, which is why btnHerkomst must
    // be hidden and btnOk1 can be touched straight after the product.
    sysvar.qerna_touchscreen_herkomst = false;
    site.driveOn(1, 12000);
    const FormDriver kiosk = open("touchscreen_qerna");
    onKeyboard("TRUCK1");
    kiosk.click("btnIdentificatie");
    onList(find(Praanv::code, "10")->av_oms.trimmed());
    kiosk.click("btnProdukt1");
    EXPECT_FALSE(kiosk.isVisible("btnHerkomst"));
    kiosk.click("btnOk1").click("btnStart1");
    waitFor(kiosk, "Ga naar het bureau");
}

TEST_F(KioskFormTest, ADriverIsToldOnTheKioskToWaitWhileAnotherLaneHoldsTheBridge)
{
    struct Case {
        QString badge, plate, language, waiting, done;
    };
    // Two drivers with a badge and a language each show that both the waiting text and the final
    // text follow the driver.
    const QList<Case> cases{{"000001", "TRUCK1", "N", "Even wachten: de weegbrug is bezet", "Weging uitgevoerd"},
                            {"000002", "TRUCK2", "F", "Patientez : le pont-bascule est occupé", "Pesée effectuée"}};
    sysvar.qerna_touchscreen_herkomst = false;
    for (const Case& driver : cases) {
        SCOPED_TRACE(qPrintable(driver.language));
        Badges card = *find(Badges::badgenr, driver.badge);
        // The language is set on the card before the driver identifies himself, since it reaches
        // the kiosk through his badge.
        card.bd_taal = driver.language;
        update(card);
        site.driveOn(1, 12000);
        // The claim stands for another lane that took bridge 1 first. The truck is already on the
        // bridge, so only the claim can hold the weighing back.
        BridgeClaim otherLane("touchdisplay 1");
        ASSERT_EQ(otherLane.take(1), BridgeAnswer::Taken);

        const FormDriver kiosk = open("touchscreen_qerna");
        onKeyboard(driver.plate);
        kiosk.click("btnIdentificatie");
        onList(find(Praanv::code, "10")->av_oms.trimmed());
        kiosk.click("btnProdukt1");
        kiosk.click("btnOk1").click("btnStart1");
        // Counted anew for each driver, because the weighing of the first one is still in the
        // table when the second begins.
        const auto weighings = Cursor<Weeg2>().all().size();
        waitFor(kiosk, driver.waiting);
        // Five more seconds show that the wait lasts: the text stays and no weighing slips
        // through.
        clock.advance(std::chrono::seconds(5));
        EXPECT_EQ(kiosk.text("lblResult"), driver.waiting);
        EXPECT_EQ(Cursor<Weeg2>().all().size(), weighings) << "weighed on a bridge that another lane holds";
        if (driver.language == "N")
            kiosk.snapshot("touchscreen_qerna-bridge-held");

        // Giving up the claim is enough. The waiting cycle goes on by itself, without another
        // touch of the driver, and stores exactly one weighing.
        otherLane.release();
        waitFor(kiosk, driver.done);
        EXPECT_EQ(Cursor<Weeg2>().all().size(), weighings + 1);
        // The kiosk must be back at its identification page before it is closed and the truck
        // leaves, so that the next driver starts with a fresh form and an empty bridge.
        site.waitUntil("the next driver", [&] { return kiosk.isVisible("btnIdentificatie"); });
        kiosk.press(Qt::Key_F9);
        site.driveOff(1);
    }
}

TEST_F(KioskFormTest, TheHintsNameTheButtonsAsTheyStandInFrench)
{
    // The language is set before the form opens, so the form is built in French from the start.
    appl.taal = "F";
    const FormDriver kiosk = open("touchscreen_qerna");
    QStringList hints;
    for (const QLabel* label : kiosk.form().window()->findChildren<QLabel*>()) {
        // A hint reads "button : explanation", and the part before the first separator is the
        // caption that must exist on a button.
        if (label->text().contains(" : "))
            hints << label->text().section(" : ", 0, 0);
    }
    QStringList buttons;
    for (const QAbstractButton* button : kiosk.form().window()->findChildren<QAbstractButton*>())
        buttons << button->text();
    // Without any hint the loop below would check nothing and still pass.
    ASSERT_FALSE(hints.isEmpty());
    for (const QString& hint : std::as_const(hints))
        EXPECT_TRUE(buttons.contains(hint, Qt::CaseInsensitive)) << qPrintable(hint);
}

TEST_F(KioskFormTest, TheKeyboardAsksForTheFirstLettersInTheDriversLanguage)
{
    sysvar.qerna_touchscreen_klant = true;
    Badges card = *find(Badges::badgenr, "000001");
    card.bd_taal = "F";
    update(card);
    site.driveOn(1, 12000);
    const FormDriver kiosk = open("touchscreen_qerna");
    onKeyboard("TRUCK1");
    kiosk.click("btnIdentificatie");

    const Herkomst origin = Cursor<Herkomst>().firstRecord().value();
    QString asked;
    // The first letters are asked for on the keyboard before the list opens, and the question
    // itself is caught in asked. Origin and customer each have their own French question.
    onKeyboard("", &asked);
    onList(origin.hk_werf.trimmed() + " - " + origin.hk_straat.trimmed());
    kiosk.click("btnHerkomst");
    EXPECT_EQ(asked, "Premières lettres de l'origine :");
    // No list is set up after ZZZ, because no customer name is expected to begin with it.
    onKeyboard("ZZZ", &asked);
    kiosk.click("btnKlant1");
    EXPECT_EQ(asked, "Nom client commence avec :");
}

TEST_F(KioskFormTest, ADriverPicksHisPlateFromAListCaptionedByTheSitesFormula)
{
    sysvar.qerna_touchscreen_nummerplaten_lijst = true;
    // The formula is worked out for each badge: the plate without its padding, a slash and the
    // badge number, which gives "TRUCK2 / 000002" for the second one.
    sysvar.qerna_touchscreen_nummerplaten_lijst_velden = "alltrim(bd_nrplaat) + ' / ' + bd_badgenr";
    for (const QString number : {"000001", "000002"}) {
        Badges card = *find(Badges::badgenr, number);
        card.bd_touchdisplay = true;
        update(card);
    }
    const FormDriver kiosk = open("touchscreen_qerna");
    // With the list switched on, the identification key opens this list in place of the keyboard.
    onList("TRUCK2 / 000002");
    kiosk.click("btnIdentificatie");
    EXPECT_EQ(kiosk.text("txtTrekker1"), "TRUCK2");
}

TEST_F(KioskFormTest, ThePlateListFillsPagesOfTheKioskScreen)
{
    // The kiosk's screen of 1024 x 768: plates of 150 x 60 go five across and six down, 15 px apart.
    QMainWindow screen;
    screen.resize(1024, 768);
    screen.show();
    sysvar.qerna_touchscreen_nummerplaten_lijst = true;
    sysvar.qerna_touchscreen_nummerplaten_lijst_velden = "";
    // The existing badges leave the list first, so that the page counts below rest on the 31 new
    // ones alone.
    for (Badges& card : Cursor<Badges>().all()) {
        card.bd_touchdisplay = false;
        update(card);
    }
    Badges card = *find(Badges::badgenr, "000001");
    // 31 is one more than the 30 plates that fit on a page, the smallest number that needs a
    // second page. Number 31 becomes badge 900031 with plate PLAAT-31, so codes and plates sort
    // alike.
    for (int number = 1; number <= 31; ++number) {
        card.bd_code = card.bd_badgenr = QString("9%1").arg(number, 5, 10, QChar('0'));
        card.bd_nrplaat = QString("PLAAT-%1").arg(number, 2, 10, QChar('0'));
        card.bd_touchdisplay = true;
        insert(card);
    }

    const FormDriver kiosk = open("touchscreen_qerna");
    onDialog("tmqtouchscreen", [](const FormDriver& list) {
        // The cast to a reference throws if some other form opened under this name, so the checks
        // below cannot run on the wrong one.
        const auto& page = dynamic_cast<const tmqtouchscreen&>(list.form());
        EXPECT_EQ(page.arrangement().columns, 5);
        EXPECT_EQ(page.arrangement().rows, 6);
        // Five plates of 150 with six gaps of 15 make the width of 840. The height of 540 is seven
        // times 60 with eight gaps of 15, one row more than the six rows of plates.
        EXPECT_EQ(page.arrangement().page, QSize(840, 540));
        EXPECT_EQ(page.paging().buttonpages(), 2);
        EXPECT_EQ(page.paging().buttoncountpage(), 30);
        list.snapshot("touchscreen_qerna-plates");
        // The name belongs to a widget around the paging button, so the button inside it is the
        // one to click.
        const auto turn = [&](const QString& name) {
            list.click(list.form().window()->findChild<QWidget*>(name)->findChild<QAbstractButton*>());
        };
        turn("buttonvolgende");
        EXPECT_EQ(page.paging().buttoncountpage(), 1);
        // Key numbers start again on each page: btKey1 is the 31st plate here, not the first.
        list.click(list.form().window()->findChild<QWidget*>("btKey1"));
    });
    kiosk.click("btnIdentificatie");
    EXPECT_EQ(kiosk.text("txtTrekker1"), "PLAAT-31");
}

} // namespace
} // namespace quendral
