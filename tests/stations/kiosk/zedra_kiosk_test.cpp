// A driver at the self-service terminal, through its keys and buttons, while the simulated bridge weighs.

#include "devices/devices.h"
#include "devices/hubs/bridge.h"
#include "lib/appl/appl.h"
#include "platform/db/data.h"
#include "schema/badges.h"
#include "schema/codes/badges.h"
#include "schema/weeg2.h"
#include "stations/kiosk/kiosk_session.h"
#include "stations/kiosk/zedra_kiosk.h"
#include "support/db/rows.h"
#include "support/stations/cycle_site.h"
#include "support/stations/site_test.h"

#include <QAbstractButton>
#include <QLabel>

namespace quendral {
namespace {

class ZedraTest : public SiteFormTest {
protected:
    ZedraTest()
    {
        registerDevices();
        // The shared session is emptied here and again at the end, so no choices pass from one
        // test to the next.
        kioskSession() = {};
        connectKioskSession(); // after the cycle site's services
        site.addLane(1);
        site.start();
        // The two origins differ in hk_leverancier: 000021 is a supplier's site and 000123 is the
        // customer's own. That flag decides which of the two ways of choosing accepts them.
        addRow("herkomst", {{"hk_code", "000021"},
                            {"hk_werf", "Groeve"},
                            {"hk_straat", "Steenweg 2"},
                            {"hk_touchdisplay", true},
                            {"hk_leverancier", true}});
        addRow("herkomst", {{"hk_code", "000123"}, {"hk_werf", "Eigen werf"}, {"hk_touchdisplay", true}});
    }
    ~ZedraTest() override
    {
        // The lanes stop before the session they work with is emptied.
        site.stop();
        kioskSession() = {};
    }

    /// Types on the terminal's keyboard, key by key, and closes it.
    void onKeyboard(const QString& text, const QString& keys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 .-")
    {
        // The key number is the place of the character in keys, counted from one, and the closing
        // key comes four after the last. On the number keyboard of ten digits, 2 is btKey3, 1 is
        // btKey2 and btKey14 closes.
        onDialog("touchscreen_zedra_keyboard", [text, keys](const FormDriver& keyboard) {
            const auto press = [&](qsizetype place) {
                keyboard.click(keyboard.form().window()->findChild<QWidget*>("btKey" + QString::number(place)));
            };
            for (const QChar character : text)
                press(keys.indexOf(character) + 1);
            press(keys.size() + 4);
        });
    }

    /// Touches the button of a touch page that shows that caption, or leaves the page.
    void onList(const QString& caption)
    {
        onDialog("tmqtouchscreen", [caption](const FormDriver& list) {
            for (QAbstractButton* button : list.form().window()->findChildren<QAbstractButton*>()) {
                // Only visible buttons count, and the caption has to match exactly, blanks and
                // capitals included.
                if (button->isVisible() && button->accessibleName() == caption)
                    return list.click(button), void();
            }
            ADD_FAILURE() << "No button " << qPrintable(caption);
        });
    }

    /// Some text on the window, wherever it stands, reads that.
    static bool reads(const FormDriver& form, const QString& text)
    {
        // This looks through the labels of the whole window, hidden ones excepted, so a test can
        // show that a text is nowhere to be read without knowing which label would hold it.
        for (const QLabel* shown : form.form().window()->findChildren<QLabel*>())
            if (shown->isVisible() && shown->text() == text)
                return true;
        return false;
    }

    // Built as a member before the constructor's body, so its services exist when the kiosk
    // session connects.
    CycleSite cycles;
};

TEST_F(ZedraTest, ADriverIdentifiesByHisPlateChoosesInFrenchAndIsWeighed)
{
    site.driveOn(1, 31000);
    const FormDriver terminal = open("touchscreen_zedra");
    terminal.snapshot("touchscreen_zedra-identification");

    onKeyboard("TRUCK9");
    terminal.click("btIdentification");
    EXPECT_EQ(terminal.text("txtError"), "Identification pas trouvé");

    // Both answers are set up before the chain of clicks that opens the keyboard and then the list
    // of products.
    onKeyboard("TRUCK1");
    onList("Puin");
    // The key that the driver goes in by also sets his language: btEntree gives French here, while
    // btIn gives Dutch to the same plate in the next test.
    terminal.click("btIdentification").click("btEntree");
    EXPECT_EQ(terminal.text("btHerkomst"), "Origine");
    // The way to the next page stays shut until an origin is accepted. A refused one leaves it
    // shut and puts its message where the name would stand.
    EXPECT_FALSE(terminal.isEditable("btVolgende3"));

    // A supplier's site is chosen from the list, not typed; the customer's own is typed.
    onKeyboard("21", "0123456789");
    terminal.click("btWerf");
    EXPECT_EQ(terminal.text("txtHerkomst3"), "Chantier pas correct");
    EXPECT_FALSE(terminal.isEditable("btVolgende3"));
    onList("Groeve - Steenweg 2");
    terminal.click("btHerkomst");
    EXPECT_EQ(terminal.text("txtHerkomst3"), "Groeve");
    terminal.snapshot("touchscreen_zedra-origin");
    terminal.click("btVolgende3");
    EXPECT_EQ(terminal.text("lbTitel4"), "Effectuer pesage & imprimer ticket");
    terminal.snapshot("touchscreen_zedra-confirmation");

    terminal.click("btOk4");
    // The start key closes as soon as it is touched, so a second touch cannot ask for another
    // weighing.
    EXPECT_FALSE(terminal.isEditable("btOk4")) << "one start";
    const QWidget* identificationKey = terminal.form().window()->findChild<QWidget*>("btIdentification");
    // The return of the identification key marks the end of the cycle. It has to be hidden first,
    // or the wait below would be over before the weighing began.
    EXPECT_FALSE(identificationKey->isVisible());
    site.waitUntil("the weighing", [&] { return identificationKey->isVisible(); });
    EXPECT_EQ(terminal.text("txtError"), "");
    const Weeg2 stored = Cursor<Weeg2>().lastRecord().value();
    EXPECT_EQ(stored.wg_taal, "F");
    EXPECT_EQ(stored.wg_prod, "10");
    EXPECT_EQ(stored.wg_herkomst, "000021");
    // An incoming weighing stores the origin and leaves the destination empty.
    EXPECT_EQ(stored.wg_bestem, "");
    EXPECT_FALSE(terminal.press(Qt::Key_F9).isOpen());
}

TEST_F(ZedraTest, ADriverIsToldOnTheKioskToWaitWhileAnotherLaneHoldsTheBridge)
{
    site.driveOn(1, 31000);
    // The bridge is claimed before the driver starts, so his cycle has to wait although his truck
    // already stands on it.
    BridgeClaim otherLane("touchdisplay 1");
    ASSERT_EQ(otherLane.take(1), BridgeAnswer::Taken);
    const QString waiting = "Even wachten: de weegbrug is bezet";
    const FormDriver terminal = open("touchscreen_zedra");
    // The text about waiting belongs to a started cycle; a held bridge alone must not show it.
    EXPECT_FALSE(reads(terminal, waiting)) << "before his start";
    onKeyboard("TRUCK1");
    onList("Puin");
    terminal.click("btIdentification").click("btIn");
    onList("Groeve - Steenweg 2");
    terminal.click("btHerkomst").click("btVolgende3").click("btOk4");

    const auto weighings = Cursor<Weeg2>().all().size();
    // First the text is looked for anywhere on the window, and after five more seconds it is
    // checked in txtWacht itself, so the wait is seen to last and to stand in the right place.
    site.waitUntil(waiting, [&] { return reads(terminal, waiting); });
    clock.advance(std::chrono::seconds(5));
    EXPECT_TRUE(terminal.isVisible("txtWacht"));
    EXPECT_EQ(terminal.text("txtWacht"), waiting);
    EXPECT_EQ(Cursor<Weeg2>().all().size(), weighings) << "weighed on a bridge that another lane holds";
    terminal.snapshot("touchscreen_zedra-bridge-held");

    // Once the bridge is free the cycle goes on without a new start, stores one weighing and takes
    // the waiting text away.
    otherLane.release();
    const QWidget* identificationKey = terminal.form().window()->findChild<QWidget*>("btIdentification");
    site.waitUntil("the weighing", [&] { return identificationKey->isVisible(); });
    EXPECT_EQ(Cursor<Weeg2>().all().size(), weighings + 1);
    EXPECT_EQ(Cursor<Weeg2>().lastRecord()->wg_taal, "N");
    EXPECT_FALSE(terminal.isVisible("txtWacht")) << "the wait goes once the cycle goes on";
    EXPECT_EQ(terminal.text("txtError"), "");
}

TEST_F(ZedraTest, ChoicesAreCheckedByWhereTheyComeFrom)
{
    // A product with av_beton set, to be told apart from the ordinary outgoing ones: it can be
    // chosen at the plant but not from the outgoing list.
    addRow("prafvoer", {{"av_code", "B1"}, {"av_oms", "Beton C25"}, {"av_beton", true}});
    ZedraChoices dutch{.sel_taal = "N"};
    struct Case {
        ZedraInput kind;
        QString code;
        QString ZedraChoices::*name;
        QString shown;
    };
    // The same code is taken or refused by the kind of input. 000021 is refused as a site of the
    // customer's own, and 000123 as a supplier's. B1 passes as a plant product, even padded with
    // blanks, and is refused as an outgoing one; 20 is refused at the plant. A refusal stands in
    // the field of the name.
    for (const Case& c :
         {Case{ZedraInput::SiteOrigin, "000123", &ZedraChoices::sel_herkomstwerf, "Eigen werf"},
          Case{ZedraInput::SiteOrigin, "000021", &ZedraChoices::sel_herkomstwerf, "Werfcode ongeldig"},
          Case{ZedraInput::SupplierOrigin, "000123", &ZedraChoices::sel_herkomstwerf, "Werfcode ongeldig"},
          Case{ZedraInput::PlantProduct, "B1        ", &ZedraChoices::sel_prodnam, "Beton C25"},
          Case{ZedraInput::PlantProduct, "20", &ZedraChoices::sel_prodnam, "Produktcode ongeldig"},
          Case{ZedraInput::OutgoingProduct, "B1", &ZedraChoices::sel_prodnam, "Produktcode ongeldig"}}) {
        EXPECT_EQ(input(dutch, c.kind, c.code), std::nullopt);
        EXPECT_EQ(dutch.*c.name, c.shown) << qPrintable(c.code);
    }
    // An empty incoming product is returned as an error text, unlike the refusals above, which
    // return nullopt and leave a message in the choices.
    EXPECT_EQ(input(dutch, ZedraInput::IncomingProduct, ""), "#Error : produkt ongeledig");
    // The list must leave the plant product out as well, so the driver is not offered a choice
    // that input would refuse.
    EXPECT_TRUE(std::ranges::none_of(zedraOutgoingProducts(), [](const KioskButton& b) { return b.code == "B1"; }));

    Badges card = *find(Badges::badgenr, "000002");
    // A badge in the state Free is found by its plate but refused with a message of its own, not
    // with the one for an unknown plate.
    card.bd_toestand = Toestand::Free;
    update(card);
    ZedraChoices choices;
    EXPECT_EQ(identifyZedra(choices, "TRUCK2", "N").error, "Badge pas activé");
}

} // namespace
} // namespace quendral
