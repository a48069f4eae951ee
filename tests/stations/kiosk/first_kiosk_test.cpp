// A driver at the first driver kiosk: his badge number on the keypad, then his choices, while the simulated bridge
// weighs.

#include "devices/devices.h"
#include "devices/hubs/bridge.h"
#include "lib/settings/sysvar.h"
#include "platform/db/data.h"
#include "schema/badgeloc.h"
#include "schema/badges.h"
#include "schema/weeg.h"
#include "schema/weeg2.h"
#include "stations/kiosk/first_kiosk.h"
#include "stations/kiosk/kiosk_session.h"
#include "support/db/rows.h"
#include "support/stations/cycle_site.h"
#include "support/stations/site_test.h"

#include <QLabel>
#include <QPushButton>

namespace quendral {
namespace {

class FirstKioskTest : public SiteFormTest {
protected:
    FirstKioskTest()
    {
        registerDevices();
        // The session is one global object. It is emptied here and again at the end, so that no
        // driver of one test is left over for the next.
        kioskSession() = {};
        connectKioskSession(); // after the cycle site's services
        site.addLane(1);
        site.start();
    }
    ~FirstKioskTest() override
    {
        // The site stops before the session is emptied, so that no station is still running while
        // the session is cleared.
        site.stop();
        kioskSession() = {};
    }

    /// The key of that name on the page shown.
    static QWidget* key(const FormDriver& form, const QString& name)
    {
        // Pages of one window may use the same key name, so only a visible widget counts. Without
        // one the result is null, which a test can use to show that a choice is not offered.
        for (QWidget* each : form.form().window()->findChildren<QWidget*>(name))
            if (each->isVisible())
                return each;
        return nullptr;
    }

    static void press(const FormDriver& form, const QString& name) { form.click(key(form, name)); }

    /// What a key of a list shows.
    static QString caption(const FormDriver& form, const QString& name)
    {
        // The widget found by name is a frame around the real button, whose accessible name holds
        // the text. A key that is not shown gives an empty string.
        const QWidget* shown = key(form, name);
        return shown ? shown->findChild<QPushButton*>()->accessibleName() : QString();
    }

    static void type(const FormDriver& pad, const QString& keys)
    {
        // A digit is the end of its key's name, so 5 presses cmd5, while < stands for the key that
        // wipes the last digit.
        for (const QChar key : keys)
            press(pad, key == u'<' ? "cmdBack" : "cmd" + QString(key));
    }

    /// Some text on the window, wherever it stands, reads that.
    static bool reads(const FormDriver& form, const QString& text)
    {
        // The whole text must match, not a part of it, and hidden labels do not count.
        for (const QLabel* shown : form.form().window()->findChildren<QLabel*>())
            if (shown->isVisible() && shown->text() == text)
                return true;
        return false;
    }

    CycleSite cycles;
};

TEST_F(FirstKioskTest, TheKeypadTakesSixDigitsAndSaysWhenABadgeIsUnknown)
{
    const FormDriver pad = open("inputbadge");
    pad.snapshot("inputbadge");
    type(pad, "1234567");
    EXPECT_EQ(pad.text("txtBadgeCode"), "123456") << "a seventh digit is ignored";
    // Two digits are wiped, which leaves 1234, a number without a badge.
    type(pad, "<<");
    press(pad, "cmdOk");
    EXPECT_EQ(pad.text("txtBadgeCode"), "ONGELDIG");
    type(pad, "5");
    EXPECT_EQ(pad.text("txtBadgeCode"), "5") << "the first key starts a new number";
    press(pad, "cmdOk");
    clock.advance(5s);
    EXPECT_EQ(pad.text("txtBadgeCode"), "") << "the message goes after five seconds";
    press(pad, "cmdClear");
    EXPECT_EQ(pad.text("txtBadgeCode"), "");
}

TEST_F(FirstKioskTest, ADriverChoosesOnTheKioskOfHisBadgeAndItClosesOnceHeIsWeighed)
{
    // The card allows one origin of the two; the other is not offered.
    addRow("herkomst", {{"hk_code", "000013"}, {"hk_werf", "Dok"}, {"hk_straat", "Kade 1"}});
    // Ties badge 000001 to origin 000013, so that the list of origins later shows a single key.
    addRow("badgeloc", {{"bl_type", "H"}, {"bl_badge", "000001"}, {"bl_code", "1"}, {"bl_locatie", "000013"}});
    site.driveOn(1, 31000);
    const FormDriver pad = open("inputbadge");
    type(pad, "1");
    // Set at the very end of the handler, so it proves that the kiosk opened and that all its
    // steps were gone through.
    bool closed = false;
    onDialog("qernatouchscreen", [&](const FormDriver& kiosk) {
        kiosk.snapshot("qernatouchscreen-kind");
        const QSize opened = kiosk.form().window()->size();
        press(kiosk, "btAanvoer");
        EXPECT_EQ(kiosk.form().window()->size(), opened) << "it opens with the room of its choices";
        EXPECT_EQ(caption(kiosk, "Prod1"), "Asbest");
        kiosk.snapshot("qernatouchscreen-products");
        // The page of origins uses the same key names as the page of products: Prod2 was Puin, and
        // after this touch Prod1 is the first origin.
        press(kiosk, "Prod2");
        EXPECT_EQ(caption(kiosk, "Prod1"), "Dok / Kade 1");
        EXPECT_EQ(key(kiosk, "Prod2"), nullptr);
        press(kiosk, "Prod1");
        EXPECT_EQ(kiosk.text("txtProdukt"), "Puin");
        EXPECT_EQ(kiosk.text("txtHerkomst"), "Dok");
        kiosk.snapshot("qernatouchscreen-summary");
        kiosk.click("Ok");
        EXPECT_FALSE(kiosk.isEditable("Ok")) << "one start";
        site.waitUntil("the weighing", [&] { return !kiosk.isOpen(); });
        closed = true;
    });
    // Returns once the kiosk has closed again, so the locals that the handler holds by reference
    // are still alive while it runs.
    press(pad, "cmdOk");
    EXPECT_TRUE(closed);
    EXPECT_EQ(pad.text("txtBadgeCode"), "") << "ready for the next driver";

    const Weeg2 stored = Cursor<Weeg2>().lastRecord().value();
    EXPECT_EQ(stored.wg_soort, 1);
    EXPECT_EQ(stored.wg_prod, "10");
    EXPECT_EQ(stored.wg_prnam, "Puin");
    EXPECT_EQ(stored.wg_herkomst, "000013");

    // His second visit today starts on the summary of that weighing, which he only confirms.
    FirstKioskChoices again = firstKioskVisit(*find(Badges::badgenr, "000001"));
    ASSERT_TRUE(resumeFirstKiosk(again));
    EXPECT_EQ(again.type, "AANVOER");
    EXPECT_EQ(again.hkwerf, "Dok");
}

TEST_F(FirstKioskTest, ADriverIsToldOnTheKioskToWaitWhileAnotherLaneHoldsTheBridge)
{
    Badges card = *find(Badges::badgenr, "000001");
    // Changed before the number is typed, so the kiosk opens in the driver's language and the
    // waiting text is the French one.
    card.bd_taal = "F";
    update(card);
    site.driveOn(1, 31000);
    // The claim is taken before the driver starts and stands for another lane in the middle of its
    // work.
    BridgeClaim otherLane("touchdisplay 1");
    ASSERT_EQ(otherLane.take(1), BridgeAnswer::Taken);
    const FormDriver pad = open("inputbadge");
    type(pad, "1");
    const QString waiting = "Patientez : le pont-bascule est occupé";
    bool weighed = false;
    onDialog("qernatouchscreen", [&](const FormDriver& kiosk) {
        EXPECT_FALSE(reads(kiosk, waiting)) << "before his start";
        press(kiosk, "btAanvoer");
        press(kiosk, "Prod2");
        press(kiosk, "Prod1");
        kiosk.click("Ok");
        // Counted after OK but while the bridge is still held. The number must stay the same
        // during the wait and grow by exactly one after the release.
        const auto weighings = Cursor<Weeg2>().all().size();
        site.waitUntil(waiting, [&] { return reads(kiosk, waiting); });
        // Five seconds more on the simulated clock, so that the check covers a lasting wait and
        // not only the moment the text appeared.
        clock.advance(5s);
        EXPECT_TRUE(kiosk.isVisible("txtWacht"));
        EXPECT_EQ(kiosk.text("txtWacht"), waiting);
        EXPECT_EQ(Cursor<Weeg2>().all().size(), weighings) << "weighed on a bridge that another lane holds";
        kiosk.snapshot("qernatouchscreen-bridge-held");

        otherLane.release();
        site.waitUntil("the weighing", [&] { return !kiosk.isOpen(); });
        weighed = Cursor<Weeg2>().all().size() == weighings + 1;
    });
    press(pad, "cmdOk");
    EXPECT_TRUE(weighed);
}

TEST(FirstKioskRules, TheKindDecidesThePrinterOnlyWhenTheSettingsPrintByKind)
{
    // No origin is given, so the record must end with an empty one. The kind INTERN becomes 3,
    // where AANVOER in the test above gave 1.
    FirstKioskChoices internal{.type = "INTERN", .Produkt = "P1", .ProduktNaam = "Zand"};
    sysvar.prtwgtype = false;
    Weeg wg;
    wg.wg_printer = "GSE";
    UpdateRecord(internal, wg);
    EXPECT_EQ(wg.wg_soort, 3);
    EXPECT_EQ(wg.wg_printer, "GSE");
    EXPECT_EQ(wg.wg_herkomst, "");
    // With this setting on, the printer of the kind replaces the one already on the record: GSE
    // becomes PRT3. With it off, GSE was left alone.
    sysvar.prtwgtype = true;
    sysvar.prtintern = "PRT3";
    UpdateRecord(internal, wg);
    EXPECT_EQ(wg.wg_printer, "PRT3");
    // Switched off again, as the settings are shared by the tests of this program.
    sysvar.prtwgtype = false;
}

} // namespace
} // namespace quendral
