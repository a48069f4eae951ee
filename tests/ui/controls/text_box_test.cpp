/*
 * Checks the boxes that take typed text: plain fields, numbers, dates, times, terms, weeks, links,
 * prices, spinners and memos. Most tests pass a maker to the fixture, which puts its control on a
 * form under the name "x" with a second field behind it, so that leaving "x" can be seen from the
 * focus. A value is shaped while it is typed or judged when the field is left, and then lands in
 * the fixture's record or variables. Those live for the whole test, so a value stored by one case
 * is still there for the next.
 */
#include "schema/tarra.h"
#include "support/ui/ad_hoc_form.h"
#include "support/ui/form_test.h"

namespace quendral {
namespace {

struct TextBoxTest : FormTest {
    using Make = std::function<Control&(tmqform&)>;

    /// A form with that control, named "x", and one to go on to.
    FormDriver with(const Make& make)
    {
        // The lambda refers to make and to the fixture, so the layout has to be built within open,
        // while make still exists.
        return open(adHoc([&](tmqform& f) {
            // The record is bound before make runs, because several makers tie their control to
            // one of its fields.
            f.bind(r);
            return Column{make(f), f.field("next", next)};
        }));
    }

    Tarra r;
    QString text, next;
    Decimal amount;
    int count = 0;
};

TEST_F(TextBoxTest, TypingIsShapedByDeclarationAndMask)
{
    // The plate turns to capitals and stops at ten characters, both spaces counted: "AB  C-1234".
    const Make plate = [&](tmqform& f) -> Control& { return f.field("x", r.tar_at); };
    // Two digits before the point and two after it: of "123x.456" the 3, the x and the 6 are
    // dropped, which leaves 12.45. A comma counts as the point.
    const Make length = [&](tmqform& f) -> Control& { return f.field("x", r.tar_lengte); };
    // This field is found by its name at run time. It holds whole numbers, so the point of "-12.5"
    // is dropped and -125 remains.
    const Make byName = [&](tmqform& f) -> Control& { return f.field("x", {r, "tar_gewicht"}); };
    const Make digits = [&](tmqform& f) -> Control& { return f.field("x", text).mask("999-99"); };
    const Make date = [&](tmqform& f) -> Control& { return f.field("x", r.tar_gebruik); };
    // A point separates hours from minutes here: "9.5" is five past nine, not half past. An empty
    // entry becomes midnight.
    const Make time = [&](tmqform& f) -> Control& { return f.timeField("x", text); };
    const Make seconds = [&](tmqform& f) -> Control& { return f.timeField("x", text).withSeconds(); };
    const Make term = [&](tmqform& f) -> Control& { return f.termField("x", text); };
    const Make month = [&](tmqform& f) -> Control& { return f.termField("x", text).byMonth(); };
    const Make link = [&](tmqform& f) -> Control& { return f.linkField("x", text); };
    const Make quantity = [&](tmqform& f) -> Control& { return f.field("x", amount).quantity(); };
    const std::tuple<Make, const char*, const char*> cases[] = {
        {plate, "ab  c-123456789", "AB  C-1234"},
        {length, "1,5", "1.50"},
        {length, "123x.456", "12.45"},
        {length, "", "0.00"},
        {byName, "-12.5", "-125"},
        {digits, "12a3456", "123-45"},
        {date, "1-2-26", "01/02/26"},
        {date, "01021955", "01/02/1955"},
        {date, "", ""},
        {date, "*", "10/03/26"},
        {time, "9.5", "09:05"},
        {time, "", "00:00"},
        {seconds, "123456", "12:34:56"},
        {term, "24/5/3", "2024/05/3"},
        {month, "", "2026/00"},
        {link, "jan@werf.be", "mailto:jan@werf.be"},
        {quantity, "3", "3.00"},
    };
    for (const auto& [make, typed, shown] : cases) {
        const FormDriver form = with(make).enter("x", typed);
        EXPECT_EQ(form.text("x"), shown) << typed;
        // An accepted value lets the focus go on, which the refusals tested further down do not.
        EXPECT_EQ(form.focus(), "next") << typed;
    }
    EXPECT_EQ(r.tar_gewicht, -125);
}

TEST_F(TextBoxTest, ABoxThatNarrowsAsksForItsWidthAndMakesDoWithLess)
{
    tmqtextbox* wide = nullptr;
    tmqtextbox* narrowing = nullptr;
    const FormDriver form = with([&](tmqform& f) -> Control& {
        wide = &f.field("x", text).width(30);
        return *wide;
    });
    // The width is copied out before the form closes, and wide is not used after that.
    const int full = wide->widget()->minimumWidth();
    closeAllForms();
    const FormDriver again = with([&](tmqform& f) -> Control& {
        narrowing = &f.field("x", text).width(30).narrowsTo(20);
        return *narrowing;
    });
    QWidget& box = *narrowing->widget();
    // The narrowing box still asks for the full 30 characters; what narrowsTo lowers is the
    // minimum below which a layout may not press it.
    EXPECT_EQ(box.sizeHint().width(), full);
    EXPECT_LT(box.minimumWidth(), full);
    EXPECT_EQ(box.sizePolicy().horizontalPolicy(), QSizePolicy::Preferred) << "a layout may give it less";

    // A box of a longer text shares the width of its window, and makes do with half of what it asks.
    closeAllForms();
    tmqtextbox* shared = nullptr;
    const FormDriver third = with([&](tmqform& f) -> Control& {
        shared = &f.field("x", text).maxLength(80);
        return *shared;
    });
    const QWidget& longText = *shared->widget();
    EXPECT_EQ(longText.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    // Two thirds leaves some slack above the half that is expected, so rounding cannot fail the
    // test.
    EXPECT_LT(longText.minimumWidth(), longText.sizeHint().width() * 2 / 3);
}

// The refused entries are a 30 February, a lone minus sign, a number one above the spinner's top,
// and an hour, minute and second that are each one too high.
TEST_F(TextBoxTest, WhatIsNoValueIsRefusedWithAMessage)
{
    const Make time = [&](tmqform& f) -> Control& { return f.timeField("x", text).withSeconds(); };
    const std::tuple<Make, const char*, const char*> cases[] = {
        {[&](tmqform& f) -> Control& { return f.field("x", r.tar_gebruik); }, "300226", "Ongeldige datum"},
        {[&](tmqform& f) -> Control& { return f.field("x", amount); }, "-", "Ongeldig getal"},
        {[&](tmqform& f) -> Control& { return f.spinner("x", count, 1, 20); }, "21", "Geef een waarde van 1 tot 20."},
        {time, "24:00", "Ongeldige uur ingave !"},
        {time, "23:60", "Ongeldige minuten ingave"},
        {time, "12:34:60", "Ongeldige seconden ingave"},
    };
    for (const auto& [make, typed, message] : cases) {
        const FormDriver form = with(make).enter("x", typed);
        // The exchange empties the list, so the next case sees just its own message.
        EXPECT_EQ(std::exchange(user.messages, {}), QStringList{message});
        // The typed text stays as it was for the user to correct, and the focus does not go on to
        // the next field.
        EXPECT_EQ(form.text("x"), typed);
        EXPECT_NE(form.focus(), "next");
    }
}

TEST_F(TextBoxTest, AStoredValueThatDoesNotFitIsLeftAlone)
{
    amount = 1234.567_d;
    count = 500;
    const FormDriver form = open(adHoc([&](tmqform& f) {
        return Column{f.field("bedrag", amount).mask("99.9"), f.spinner("aantal", count, 0, 99).arrows(1, 99)};
    }));
    // Passing through both fields changes nothing, although 1234.567 does not fit the mask and 500
    // lies above 99.
    EXPECT_EQ(form.type("\t\t").text("aantal"), "500");
    EXPECT_EQ(amount, 1234.567_d);
    // Typing allows 0 to 99 but the arrows stop at 1, so the second Down leaves the 1 that the
    // first one made of 2.
    form.enter("aantal", "2").click("aantal").press(Qt::Key_Down).press(Qt::Key_Down);
    EXPECT_EQ(count, 1);
}

TEST_F(TextBoxTest, PriceKeysTakeOutVatAndConvertFrancs)
{
    // The rate goes in before the tables are rebuilt, as the price key below looks for 21 percent
    // under code 3.
    ms_btwN[3] = 21;
    dossier.rebuildTables();
    text = "3";
    const FormDriver form =
        with([&](tmqform& f) -> Control& { return f.field("x", amount).price([&] { return text; }); });
    // The star takes the tax out: 121 / 1.21 is 100. The code is asked for at the key press, so
    // the change of text to "E" below works on the same open form, and there 121 stays.
    EXPECT_EQ(form.enter("x", "121*").text("x"), "100");
    text = "E";
    EXPECT_EQ(form.enter("x", "121*").text("x"), "121");
    // The focus stands on "next" after the entry, so the first tab wraps round to "x". F10 divides
    // by 40.3399, which makes 24.7894 of 1000; with Shift it multiplies.
    form.type("\t1000").press(Qt::Key_F10).type("\t");
    EXPECT_EQ(amount, 24.7894_d);
    form.type("\t1").press(Qt::SHIFT | Qt::Key_F10).type("\t");
    EXPECT_EQ(amount, 40.3399_d);
}

TEST_F(TextBoxTest, TheCalculatorsValueIsTakenOverOnlyOnYes)
{
    const FormDriver form = with([&](tmqform& f) -> Control& { return f.field("x", r.tar_lengte); });
    user.answers = {Answer::No, Answer::Yes};
    for (const char* shown : {"4", "4.67"}) {
        // The calculator starts from the 4 in the field and works from left to right: (4 + 10) / 3
        // is 4.67. The first answer, No, leaves the 4 standing.
        onDialog("calculator", [](const FormDriver& desk) { desk.type("+10/3\n").press(Qt::Key_Escape); });
        EXPECT_EQ(form.press(Qt::CTRL | Qt::Key_A).type("4").press(Qt::Key_F9).text("x"), shown);
    }
}

TEST_F(TextBoxTest, TheCalendarFillsDatesAndWeeks)
{
    const FormDriver form = open(adHoc([&](tmqform& f) {
        return Column{f.field("dag", r.tar_gebruik), f.weekField("week", text), f.termField("termijn", next)};
    }));
    user.date = Date(2024, 1, 7);
    form.press(Qt::Key_F2).doubleClick("week").type("\t");
    EXPECT_EQ(r.tar_gebruik, user.date);
    // 7 January 2024 is a Sunday and falls in week 2 here, where ISO 8601, whose weeks begin on
    // Monday, still counts week 1.
    EXPECT_EQ(text, "02/2024");
    // An empty date plays a calendar that is left without a choice: the field keeps what it had.
    user.date = {};
    EXPECT_EQ(form.doubleClick("dag").text("dag"), "07/01/24");
    // A date set by the program reaches the bound variable just as a typed one does.
    dynamic_cast<tmqtermijn&>(form.control("termijn")).setdate(Date(2023, 1, 1));
    EXPECT_EQ(next, "2023/01/1");
}

TEST_F(TextBoxTest, ZoomChangesOnlyAFieldThatCanBeEdited)
{
    const FormDriver form = open(adHoc([&](tmqform& f) {
        return Column{f.field("open", r.tar_chauffeur), f.field("vast", text).readOnly()};
    }));
    // Both fields get the same text and the same OK in the zoom window, but the read-only one does
    // not take it over.
    for (const char* name : {"open", "vast"}) {
        onDialog("tmqzoom", [](const FormDriver& zoom) { zoom.type("Jan").click("btOk"); });
        form.doubleClick(name);
    }
    form.type("\t");
    EXPECT_EQ(r.tar_chauffeur, "Jan");
    EXPECT_EQ(text, "");
}

TEST_F(TextBoxTest, AFullFieldIsLeftByItselfWhenTheSettingSaysSo)
{
    sysvar.set_confirm = false;
    // The second letter fills "x", so the focus moves on without a tab and "cd" lands in "next".
    with([&](tmqform& f) -> Control& { return f.field("x", text).maxLength(2); }).type("abcd\t");
    EXPECT_EQ(text + '|' + next, "ab|cd");
}

TEST_F(TextBoxTest, AMemoTakesEnterAndKeepsItsLineEnds)
{
    text = "een\r\ntwee";
    // Enter adds a line, which is stored with the same two-character line end as the others, and
    // Tab leaves the memo instead of being typed into it.
    with([&](tmqform& f) -> Control& { return f.memo("x", text); }).press(Qt::CTRL | Qt::Key_End).type("\ndrie\t");
    EXPECT_EQ(text, "een\r\ntwee\r\ndrie");
}

} // namespace
} // namespace quendral
