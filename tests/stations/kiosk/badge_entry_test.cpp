// A badge card set up at the touch badge entry terminal, through its keys and buttons.

#include "devices/devices.h"
#include "lib/appl/appl.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/badges.h"
#include "schema/codes/badges.h"
#include "stations/kiosk/badge_entry.h"
#include "support/db/rows.h"
#include "support/stations/cycle_site.h"
#include "support/stations/site_test.h"
#include "support/ui/small_screen.h"

#include <QAbstractButton>
#include <QMainWindow>

namespace quendral {
namespace {

// The place of a character in this string, counted from 1, is the number of its key: A is btKey1,
// 0 is btKey28 and - is btKey40. The spaces at 27 and 38 are gaps without a key.
const QString allKeys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 .-";

class BadgeEntryTest : public SiteFormTest {
protected:
    BadgeEntryTest()
    {
        // One customer, one site of that customer and one load limit. The lists show them joined,
        // as in "AANNEMER DE BOCK - DORP 1", so a change to these rows also changes the captions
        // that the tests touch.
        registerDevices();
        addRow("klpx",
               {{"kl_cod", "000031"}, {"kl_nam", "AANNEMER DE BOCK"}, {"kl_str", "DORP 1"}, {"kl_touchdisplay", true}});
        addRow("klant_herkomst", {{"kh_code", "000031"},
                                  {"kh_det", "1"},
                                  {"kh_herkomst_code", "000003"},
                                  {"kh_herkomst_werf", "KAAI"},
                                  {"kh_herkomst_straat", "HAVEN 2"}});
        addRow("laadmax", {{"lm_code", "B"}, {"ln_land", "Belgie"}, {"lm_max", 44000}});
    }

    /// Types on the keyboard, key by key, and closes it.
    void onKeyboard(const QString& text, const QString& keys = allKeys)
    {
        // Call this before the click that opens the keyboard: it leaves a handler that runs once
        // the dialog is there. Text and keys are therefore captured by value, since this method
        // has returned by then.
        onDialog("touchscreen_qerna_keyboard", [text, keys](const FormDriver& keyboard) {
            const auto press = [&](qsizetype place) {
                keyboard.click(keyboard.form().window()->findChild<QWidget*>("btKey" + QString::number(place)));
            };
            // Use only characters that have a key. For one that is not in the string indexOf gives
            // -1 and the search would be for btKey0; a space would lead to a gap.
            for (const QChar character : text)
                press(keys.indexOf(character) + 1);
            // The closing key is the fourth after the characters: with the 40 places of allKeys
            // that is btKey44. An empty text presses this key alone.
            press(keys.size() + 4);
        });
    }

    /// Touches the button of a touch page that shows that caption.
    void onList(const QString& caption)
    {
        // Like onKeyboard, this must be called before the click that opens the page.
        onDialog("tmqtouchscreen", [caption](const FormDriver& list) {
            for (QAbstractButton* button : list.form().window()->findChildren<QAbstractButton*>()) {
                // The click may close the page, so the search stops at the first match. The comma
                // with void() drops the result of click, as the handler returns nothing.
                if (button->isVisible() && button->accessibleName() == caption)
                    return list.click(button), void();
            }
            ADD_FAILURE() << "No button " << qPrintable(caption);
        });
    }

    CycleSite cycles;
};

TEST_F(BadgeEntryTest, TheCustomerPageShowsItsChoicesAndItsArrowsWholeBesideTheDock)
{
    // The program's window on the smallest screen, with the stations' dock beside the desk.
    QMainWindow main;
    main.resize(SmallScreen::screen);
    main.show();
    const SmallScreen screen;
    // Thirty customers beside the one of the fixture, to fill the page. Number 7 becomes code
    // 000107 with the name KLANT 7.
    for (int number = 1; number <= 30; ++number)
        addRow("klpx", {{"kl_cod", QString("0001%1").arg(number, 2, 10, QChar('0'))},
                        {"kl_nam", QString("KLANT %1").arg(number)},
                        {"kl_touchdisplay", true}});
    for (const auto& [taal, heading] : {std::pair("N", "Selecteer een klant"), {"F", "sélectionner un client"}}) {
        SCOPED_TRACE(taal);
        // Both variables are set before the window opens, so that the window and the dialogs it
        // opens are built in that language.
        appl.taal = ms_taal = taal;
        const FormDriver window = open("touchscreen_badge_ingave", {"42"});
        // A touch on the customer button brings the keyboard first and then the list. Nothing is
        // typed, so the list is not narrowed down.
        onKeyboard("");
        onDialog("tmqtouchscreen", [&](const FormDriver& page) {
            EXPECT_EQ(page.text("lbText"), heading);
            EXPECT_EQ(screen.outOfReach(page.form()), QStringList());
            EXPECT_EQ(SmallScreen::scrollsSideways(page.form()), QStringList());
            EXPECT_EQ(SmallScreen::cutOff(page.form()), QStringList());
            page.snapshot(QString("touchscreen_badge_ingave-klanten-") + taal);
            // Ends the page without a choice, so that the click on btKlant below can return.
            page.press(Qt::Key_F9);
        });
        window.click("btKlant");
        closeAllForms();
    }
    // The language is global and would otherwise stay French for the tests that follow.
    appl.taal = ms_taal = "N";
}

TEST_F(BadgeEntryTest, TheKeyboardShowsAllItsKeysOverTheDockWhereTheDeskIsTooSmall)
{
    // The program's window on the smallest screen, whose desk beside the stations' dock is narrower than the keys.
    const SmallScreen screen;
    for (const auto& [taal, prompt] :
         {std::pair("N", "Klantinformatie bevat :"), {"F", "Données client contiennent :"}}) {
        SCOPED_TRACE(taal);
        appl.taal = ms_taal = taal;
        const FormDriver window = open("touchscreen_badge_ingave", {"42"});
        onDialog("touchscreen_qerna_keyboard", [&](const FormDriver& keyboard) {
            EXPECT_EQ(keyboard.text("txtInput"), prompt);
            EXPECT_EQ(screen.outOfReach(keyboard.form()), QStringList());
            EXPECT_EQ(SmallScreen::scrollsSideways(keyboard.form()), QStringList());
            EXPECT_EQ(SmallScreen::cutOff(keyboard.form()), QStringList());
            // Checks the 40 places of the string and the four keys after them, up to 44, without
            // the two gaps.
            for (int place = 1; place <= allKeys.size() + 4; ++place) {
                if (place <= allKeys.size() && allKeys[place - 1] == u' ')
                    continue; // a gap
                const auto* key = keyboard.form().window()->findChild<QWidget*>("btKey" + QString::number(place));
                ASSERT_TRUE(key);
                // Turned into screen coordinates, because a key must lie wholly on the screen; it
                // may cover the dock beside the desk.
                const QRect shown(key->mapToGlobal(QPoint()), key->size());
                EXPECT_TRUE(key->isVisible() && QRect({}, screen.size()).contains(shown)) << place;
            }
            keyboard.snapshot(QString("touchscreen_badge_ingave-keyboard-") + taal);
            keyboard.click(
                keyboard.form().window()->findChild<QWidget*>("btKey" + QString::number(allKeys.size() + 4)));
        });
        // The list follows once the keyboard closes, so it needs a handler too, or the click on
        // btKlant would be left with an open page.
        onDialog("tmqtouchscreen", [](const FormDriver& page) { page.press(Qt::Key_F9); });
        window.click("btKlant");
        closeAllForms();
    }
    appl.taal = ms_taal = "N";
}

TEST_F(BadgeEntryTest, ANewCardGetsItsOrderFromTheButtonsAndIsAddedOnOk)
{
    ms_weegsoort = 5;
    // For direction 1 the setting K brings the customer button; the supplier button stays hidden.
    sysvar.weeg_scherm_N_klantleverancier[1] = "K";
    const FormDriver window = open("touchscreen_badge_ingave", {"42"});
    EXPECT_EQ(window.form().outerWindow()->windowTitle(), "Badge ingave - BADGE : 000042");
    EXPECT_EQ(window.text("btKlant"), "Klant / Client");
    EXPECT_FALSE(window.isVisible("btLeverancier"));

    // The dialogs are prepared in the order in which they will open. The customer asks for the
    // keyboard and then a list, the site and the weight for a list only, and the number plate for
    // the keyboard only.
    onKeyboard("BOCK");
    onList("AANNEMER DE BOCK - DORP 1");
    window.click("btKlant");
    EXPECT_EQ(window.text("btKlant"), "AANNEMER DE BOCK");
    onList("KAAI - HAVEN 2");
    window.click("btWerf");
    onList("Belgie - 44000KG");
    window.click("btGewicht");
    EXPECT_EQ(window.text("btGewicht"), "Max gew. / max poids : 44000 kg");
    onKeyboard("1-ABC-123");
    window.click("btNrplaat");
    window.snapshot("touchscreen_badge_ingave");
    window.click("btOk");

    // The number is filled up to six digits: 42 is stored as 000042. Without such a row, value()
    // would throw and fail the test.
    const Badges card = find(Badges::badgenr, "000042").value();
    EXPECT_EQ(card.bd_code, "000042") << "the number is the code";
    EXPECT_EQ(card.bd_soort, 1) << "no default kind: incoming";
    EXPECT_EQ(card.bd_toestand, sysvar.badge_toestand);
    // The captions touched on the lists come back as codes: the customer as 000031, the site split
    // into origin 000003 and KAAI, the load limit as country B with its 44000 kg.
    EXPECT_EQ(card.bd_klt, "000031");
    EXPECT_EQ(card.bd_herkomst, "000003");
    EXPECT_EQ(card.bd_hkwerf, "KAAI");
    EXPECT_EQ(card.bd_landlaad, "B");
    EXPECT_EQ(card.bd_maxbrut, 44000);
    EXPECT_EQ(card.bd_nrplaat, "1-ABC-123");

    // Cancel on another new card leaves none.
    open("touchscreen_badge_ingave", {"43"}).click("btCancel");
    EXPECT_FALSE(exists(Badges::badgenr, "000043"));
}

TEST_F(BadgeEntryTest, OkWritesOnlyWhatWasChangedAndLeavesACardThatAnotherHolds)
{
    const FormDriver window = open("touchscreen_badge_ingave", {"1"});
    onKeyboard("");
    onList("AANNEMER DE BOCK - DORP 1");
    // Two changes wait in the window now, the customer and the free state. Neither is in the table
    // before OK.
    window.click("btKlant").click("btVrij");

    // Meanwhile the office changes the card's info, and then holds it.
    Badges elsewhere = find(Badges::badgenr, "000001").value();
    elsewhere.bd_info1 = "VAN HET BUREAU";
    update(elsewhere);
    {
        // The lock lasts to the end of this block. OK must then report the record as in use, keep
        // the window open and write nothing.
        const auto held = Lock::tryTake(elsewhere);
        ASSERT_TRUE(held);
        window.click("btOk");
        EXPECT_EQ(user.messages.value(0), "record in gebruik");
        EXPECT_TRUE(window.isOpen());
        EXPECT_EQ(find(Badges::badgenr, "000001")->bd_klt, "") << "nothing written";
    }
    // The same window tries again once the lock is gone; its choices were kept, so nothing has to
    // be entered anew.
    window.click("btOk");
    EXPECT_FALSE(window.isOpen());
    const Badges card = find(Badges::badgenr, "000001").value();
    EXPECT_EQ(card.bd_klt, "000031");
    EXPECT_EQ(card.bd_toestand, Toestand::Free);
    EXPECT_EQ(card.bd_info1, "VAN HET BUREAU") << "the office's change stays";
}

TEST_F(BadgeEntryTest, ADirectionEmptiesTheOrderAndAnotherCustomerTheSite)
{
    // Works on the entry itself, without a window, so the rules are checked apart from keyboard
    // and lists.
    BadgeEntry entry;
    ASSERT_EQ(openBadgeEntry(entry, "1"), std::nullopt);
    chooseEntryCustomer(entry, "000031");
    // A choice from a list arrives as code and text joined by @: this one is origin 000003 with
    // site KAAI, and the product below is 10 with the name Puin.
    chooseEntrySite(entry, "000003@KAAI");
    chooseEntryCustomer(entry, "000031");
    EXPECT_EQ(entry.record.bd_herkomst, "000003") << "the same customer keeps the site";
    chooseEntryProduct(entry, "10@Puin");
    typeEntryCmr(entry, "123");
    EXPECT_EQ(entry.cmr.caption, "Cmr : 123");
    // An empty result means that there is nothing to report; otherwise it carries the message to
    // show, as the broken setting below does.
    EXPECT_EQ(setEntryDirection(entry, 2), std::nullopt);
    for (const QString& emptied : {entry.record.bd_klt, entry.record.bd_herkomst, entry.record.bd_prod,
                                   entry.record.bd_cmrnr, entry.record.bd_nrplaat})
        EXPECT_EQ(emptied, "");
    EXPECT_FALSE(entry.customer.filled);
    EXPECT_EQ(entry.customer.caption, "Klant / Client");

    // The setting is broken for direction 2 only. Opening an incoming card therefore still works,
    // and the fault appears when the direction changes, which also switches OK off.
    sysvar.weeg_scherm_N_klantleverancier[2] = "X";
    BadgeEntry broken;
    ASSERT_EQ(openBadgeEntry(broken, "1"), std::nullopt);
    EXPECT_TRUE(broken.okEnabled) << "an incoming card is shown";
    EXPECT_EQ(setEntryDirection(broken, 2)->text, "Fout tijdens het opbouwen van het scherm !");
    EXPECT_FALSE(broken.okEnabled);
    // The settings are global, so the value is put back for the tests that follow.
    sysvar.weeg_scherm_N_klantleverancier[2] = "K";
}

} // namespace
} // namespace quendral
