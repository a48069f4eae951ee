/*
 * Checks when a value typed into a form reaches its variable, and where the focus goes afterwards.
 * The fields are bound to variables of the test: leaving a field puts the typed value in place,
 * runs the check and then the change handler, and the focus moves on only if both agree. A failed
 * check or an exception puts the old value back. In the first fixture the word typed into Code
 * chooses which of these paths is taken; messages, counters and variables show what happened.
 */
#include "platform/base/error.h"
#include "support/ui/ad_hoc_form.h"
#include "support/ui/form_test.h"
#include "ui/form_names.h"

#include <QApplication>
#include <QTabBar>
#include <QWheelEvent>

namespace quendral {
namespace {

struct FocusTest : FormTest {
    QString code = "A", name, note;
    bool flag = false;
    int changes = 0, saves = 0;

    // Declared after the variables that it binds, since members are initialised in order and the
    // form is built on them.
    FormDriver form = open(adHoc([this](tmqform& f) {
        // The check reads the variable and not the text, so the typed value already stands in
        // `code` here. FOUT is refused with a message and STIL without one; an empty answer
        // accepts.
        const auto check = [this] { return code == "FOUT" ? "Niet goed" : code == "STIL" ? alreadyTold : ""; };
        // KAPOT throws before it is counted, whereas NEE is counted and then refused.
        const auto changed = [this] {
            if (code == "KAPOT")
                throw Error("Schijf vol");
            ++changes;
            return code != "NEE";
        };
        return Column{
            Pages{Page{"Een", f.field("Code", code).valid(check).changed(changed), f.field("Vast", note).readOnly(),
                       f.field("Over", note).tabStop(false),
                       f.field("Naam", name).enabledWhen([this] { return code != "DICHT"; }), f.check("Vlag", flag)},
                  Page{"Twee", f.field("Nota", note)}},
            f.okCancel([this] { ++saves; })};
    }));
};

TEST_F(FocusTest, KeysWalkTheControlsThatCanBeEdited)
{
    QStringList visited{form.focus()};
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Down, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab})
        visited << form.press(key).focus();
    // Vast is read-only and Over is no tab stop, so Return goes from Code straight to Naam. Tab
    // from btCancel wraps to Code, and Backtab wraps back.
    EXPECT_EQ(visited, (QStringList{"Code", "Naam", "Vlag", "btOk", "btCancel", "Code", "btCancel"}));
    EXPECT_EQ(changes, 0);
}

TEST_F(FocusTest, TheNextControlIsChosenAfterTheValueHasTakenEffect)
{
    // DICHT disables Naam, so the focus must skip it; chosen before the value took effect, Naam
    // would still have been enabled.
    EXPECT_EQ(form.type("DICHT\n").focus(), "Vlag");
    EXPECT_EQ(changes, 1);
}

TEST_F(FocusTest, ARefusedValueKeepsFocusAndTextAndStaysOutOfItsPlace)
{
    form.type("FOUT");
    const std::function<void()> waysOut[] = {
        [&] { form.press(Qt::Key_Tab); }, [&] { form.press(Qt::Key_Return); },
        [&] { form.click("Naam"); },      [&] { form.click("Vlag"); },
        [&] { form.click("Twee"); },      [&] { form.press(Qt::CTRL | Qt::Key_Tab); },
        [&] { form.click("btOk"); },      [&] { form.control("Nota").setFocus(); }};
    for (const auto& tryToLeave : waysOut) {
        tryToLeave();
        // Emptying the list each time shows that every way out warns exactly once.
        EXPECT_EQ(std::exchange(user.messages, {}), QStringList{"Niet goed"});
        EXPECT_TRUE(form.control("Code").widget()->hasFocus());
        EXPECT_EQ(form.text("Code"), "FOUT");
        EXPECT_EQ(code, "A");
    }
    EXPECT_FALSE(flag);
    // Neither counter goes below zero, so a sum of 0 means that both are 0.
    EXPECT_EQ(saves + changes, 0);
}

TEST_F(FocusTest, ARefusedValueDoesNotBlockCancelling)
{
    EXPECT_FALSE(form.type("FOUT").click("btCancel").isOpen());
    EXPECT_THAT(user.messages, testing::IsEmpty());
    EXPECT_EQ(code, "A");
}

TEST_F(FocusTest, AChangeThatIsRefusedIsAskedAgain)
{
    EXPECT_EQ(form.type("NEE\t\t").focus(), "Code");
    // Each Tab tries the value again: the first is refused and leaves the focus in Code, where the
    // second asks once more.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(form.enter("Code", "STIL").focus(), "Code");
    EXPECT_THAT(user.messages, testing::IsEmpty());
    EXPECT_FALSE(form.press(Qt::Key_Escape).isOpen());
}

TEST_F(FocusTest, AFailureIsShownAndLeavesTheFormWorking)
{
    form.type("KAPOT\n");
    EXPECT_THAT(user.messages, testing::ElementsAre("Proef\nSchijf vol"));
    EXPECT_EQ(code, "A");
    EXPECT_EQ(form.enter("Code", "B").focus(), "Naam");
}

TEST_F(FocusTest, OkTakesWhatIsStillBeingTyped)
{
    form.type("B").click("btOk");
    EXPECT_EQ(code, "B");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(form.form().isAccepted());
}

TEST_F(FocusTest, NeitherARefreshNorADialogDisturbsTyping)
{
    form.form().every(1s, [this] { name = "tik"; });
    form.type("HA");
    clock.advance(1s);
    EXPECT_EQ(form.text("Naam"), "tik");
    onDialog("tmqinputbox", [](const FormDriver& box) { box.press(Qt::Key_Escape); });
    runForm(forms::tmqinputbox);
    EXPECT_EQ(changes, 0);
    // LF lands behind HA, so the refresh and the dialog disturbed neither the text nor the cursor.
    form.type("LF\n");
    EXPECT_EQ(code, "HALF");
}

TEST_F(FocusTest, AValueFromTheProgramReplacesWhatWasTyped)
{
    form.type("HALF").form().perform([this] { code = "NIEUW"; });
    EXPECT_EQ(form.type("\t").text("Code"), "NIEUW");
    // The text now equals the variable, so leaving the field counts as no change.
    EXPECT_EQ(changes, 0);
}

TEST_F(FocusTest, TheFormSeesKeysFirst)
{
    int pressed = 0;
    form.form().onKey(Qt::Key_Down, [&] { ++pressed; });
    EXPECT_EQ(form.press(Qt::Key_Down).focus(), "Code");
    EXPECT_EQ(pressed, 1);
}

/// A page behind others is brought up to date when it comes to the front, or when one of its fields is given the
/// focus.
struct PageBehindTest : FormTest {
    QString first, second;
    bool locked = false;
    FormDriver form = open(adHoc([this](tmqform& f) {
        return Column{Pages{Page{"Een", f.field("Eerste", first)},
                            Page{"Twee", f.field("Tweede", second).enabledWhen([this] { return !locked; })}}};
    }));
};

TEST_F(PageBehindTest, ShowsWhatChangedMeanwhileOnceInFrontOrFocused)
{
    const auto takesKeys = [this] { return form.control("Tweede").focusWidget()->focusPolicy() != Qt::NoFocus; };
    locked = true;
    form.form().refreshform();
    EXPECT_FALSE(form.isEditable("Tweede"));
    form.click("Twee");
    EXPECT_FALSE(takesKeys());

    form.click("Een");
    locked = false;
    form.form().refreshform();
    // Asked for while page Een is in front, so giving the focus must itself bring the field up to
    // date.
    form.control("Tweede").setFocus();
    EXPECT_EQ(form.focus(), "Tweede");
    EXPECT_TRUE(takesKeys());
}

// The access key of a page (the letter after the "&" in its caption, as many French captions have) and the wheel over
// the tabs leave the field as Ctrl+Tab does: what is typed is taken first, and a refused value keeps its page in front
// and the focus.
TEST_F(FormTest, APageTurnsByItsAccessKeyOrTheWheelOnlyOnceWhatIsTypedIsTaken)
{
    QString code = "A", note;
    int changes = 0;
    const FormDriver form = open(adHoc([&](tmqform& f) -> Layout {
        return Pages{
            Page{"&Een", f.field("Code", code).valid([&] { return code == "FOUT" ? "Niet goed" : ""; }).changed([&] {
                     return ++changes > 0;
                 })},
            Page{"&Twee", f.field("Nota", note)}};
    }));
    QTabBar* tabs = form.form().window()->findChild<QTabBar*>();
    const auto byKey = [&](int page) { form.press(Qt::ALT | (page == 1 ? Qt::Key_T : Qt::Key_E)); };
    const auto byWheel = [&](int page) {
        // One notch of the wheel is 120; downwards, which is negative, turns to the next page.
        QWheelEvent turn({5, 5}, tabs->mapToGlobal(QPointF(5, 5)), {}, {0, page == 1 ? -120 : 120}, Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(tabs, &turn);
    };
    for (const std::function<void(int)>& turnTo :
         {std::function<void(int)>(byKey), std::function<void(int)>(byWheel)}) {
        // This is A in the first round and AB in the second, so the accepted values are AB and
        // ABB, and `changes` ends at 2.
        const QString before = code;
        form.click("Code").press(Qt::CTRL | Qt::Key_A).type("FOUT");
        turnTo(1);
        EXPECT_EQ(std::exchange(user.messages, {}), QStringList{"Niet goed"});
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_TRUE(form.control("Code").widget()->hasFocus());
        EXPECT_EQ(code, before);

        form.press(Qt::CTRL | Qt::Key_A).type(before + "B");
        turnTo(1);
        EXPECT_EQ(tabs->currentIndex(), 1);
        EXPECT_EQ(code, before + "B");
        turnTo(0);
        EXPECT_EQ(tabs->currentIndex(), 0);
    }
    EXPECT_EQ(changes, 2);
    EXPECT_THAT(user.messages, testing::IsEmpty());
}

} // namespace
} // namespace quendral
