/*
 * Checks the controls that let a user pick from given options: lists, option buttons, a pair of
 * move lists and a menu button. Each test declares a small form over local variables or the
 * fixture's fields, drives it with keys and clicks through FormDriver, and compares what the
 * controls show with what reached those variables. The forms write through references, so an
 * assertion on a variable sees what the form has stored. Most tests chain steps whose later
 * expectations build on the earlier ones, so the order of the lines matters.
 */
#include "platform/db/database.h"
#include "platform/db/engine/connection.h"
#include "schema/usergrp.h"
#include "support/ui/ad_hoc_form.h"
#include "support/ui/form_test.h"

#include <QComboBox>

namespace quendral {
namespace {

struct ChoicesTest : FormTest {
    QString text;
    int number = 0;
};

// Positions count from 1, so the stored 6 lies past the three choices: the list shows nothing, and
// tabbing through it writes nothing back.
TEST_F(ChoicesTest, AListStoresPositionsAndKeepsAValueThatItLacks)
{
    number = 6;
    const FormDriver form = open(adHoc([&](tmqform& f) {
        // The handler runs with the new position already in number. TCP makes it 3, the handler
        // answers false, and the list goes back to RTU and 2.
        return Column{f.choice("protocol", number, {"ASCII", "RTU", "TCP"}).changed([&] { return number != 3; }),
                      f.okCancel()};
    }));
    EXPECT_EQ(form.type("\t").text("protocol"), "");
    EXPECT_EQ(number, 6);
    EXPECT_EQ(form.choose("protocol", "RTU").choose("protocol", "TCP").text("protocol"), "RTU");
    EXPECT_EQ(number, 2);
}

/// A list takes the room that Qt gives a combo box without room for an icon, after its characters or its widest choice,
/// in every font and with any text that it shows as the value it lacks.
TEST_F(ChoicesTest, AListIsAsLargeAsAComboBoxWithoutIconRoom)
{
    struct Case {
        // Zero leaves the width to the contents; a higher number asks for room for that many
        // characters.
        int characters;
        bool fromRows;
        bool allowInput;
        // Zero keeps the font that the form gave the list.
        int pointSize;
        QString stored;
    };
    const auto towns = [] { return QStringList{"Aalst", "Geel"}; };
    for (const Case& c : {Case{0, false, false, 0, ""}, Case{0, true, false, 0, ""}, Case{0, false, true, 0, "Lier"},
                          Case{0, false, true, 0, "A typed town wider than any choice"}, Case{0, false, false, 30, ""},
                          Case{6, false, false, 0, ""}, Case{6, true, true, 0, ""}, Case{30, true, false, 0, ""},
                          Case{0, true, false, 5, ""}, Case{4, false, false, 4, ""}, Case{10, true, false, 28, ""},
                          Case{0, true, false, 0, "A stored town that no row of the list offers"},
                          Case{3, true, false, 0, "Tienen"}, Case{0, false, false, 0, "Tienen aan de Gete"}}) {
        SCOPED_TRACE(testing::Message() << c.characters << " characters, rows " << c.fromRows << ", input "
                                        << c.allowInput << ", " << c.pointSize << " pt, stored '"
                                        << c.stored.toStdString() << "'");
        text = c.stored;
        const FormDriver form = open(adHoc([&](tmqform& f) {
            tmqcombo& list = c.fromRows ? f.choice("x", text, towns) : f.choice("x", text, {"Aalst", "Geel"});
            list.width(c.characters);
            if (c.allowInput)
                list.allowInput();
            return Column{list, f.okCancel()};
        }));
        auto* shown = qobject_cast<QComboBox*>(form.control("x").widget());
        ASSERT_NE(shown, nullptr);
        // The font changes after the form is built, so the size hints have to follow it instead of
        // keeping what was measured at the start.
        if (c.pointSize > 0) {
            QFont font = shown->font();
            font.setPointSize(c.pointSize);
            shown->setFont(font);
        }
        // The plain box has the same parent and copies the settings and contents of the list, so
        // that both measure under the same conditions.
        QComboBox plain(shown->parentWidget());
        plain.setFont(shown->font());
        plain.setEditable(shown->isEditable());
        plain.setMinimumContentsLength(shown->minimumContentsLength());
        // Rows of a table may be of any length: those follow the characters, a fixed list its widest choice.
        plain.setSizeAdjustPolicy(c.characters == 0 && !c.fromRows ? QComboBox::AdjustToContents
                                                                   : QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The policy above reserves the icon's width as well, so a zero icon size takes that width
        // out again.
        plain.setIconSize({0, 0});
        for (int i = 0; i < shown->count(); ++i)
            plain.addItem(shown->itemText(i));
        plain.setPlaceholderText(shown->placeholderText());
        // A QComboBox makes the first item added to it current, so the index is copied after the
        // items.
        plain.setCurrentIndex(shown->currentIndex());
        EXPECT_EQ(shown->sizeHint(), plain.sizeHint());
        EXPECT_EQ(shown->minimumSizeHint(), plain.minimumSizeHint());
        // The form writes to the shared text, which the next case sets anew, so it goes before
        // that case begins.
        form.close();
    }
}

// "ge" selects Geel and the x, which fits no town, is dropped: the n that follows makes "gen",
// which is Gent. Backspace returns to "ge" and so to Geel.
TEST_F(ChoicesTest, TypingSelectsByPrefix)
{
    const auto towns = [] { return QStringList{"Aalst", "Geel", "Gent"}; };
    const FormDriver form = open(adHoc([&](tmqform& f) -> Layout { return f.choice("x", text, towns).allowEmpty(); }));
    EXPECT_EQ(form.type("gex").text("x"), "Geel");
    EXPECT_EQ(form.type("n").text("x"), "Gent");
    EXPECT_EQ(form.press(Qt::Key_Backspace).text("x"), "Geel");
    form.press(Qt::Key_Delete);
    EXPECT_EQ(text, "");
}

// The stored Lier is shown although the list lacks it. "ge" is completed to Geel, while "Mol"
// begins no choice and is stored as typed.
TEST_F(ChoicesTest, AnOpenListCompletesAndTakesOtherTexts)
{
    text = "Lier";
    const FormDriver form = open(adHoc([&](tmqform& f) {
        return Column{f.choice("x", text, {"Aalst", "Geel"}).allowInput(), f.okCancel()};
    }));
    EXPECT_EQ(form.text("x"), "Lier");
    form.enter("x", "ge");
    EXPECT_EQ(text, "Geel");
    form.enter("x", "Mol");
    EXPECT_EQ(text, "Mol");
}

TEST_F(ChoicesTest, RowsAreAskedForOnlyWhenTheyMayHaveChanged)
{
    // The row carries the count itself, so the text that selectFirst stores tells how often the
    // rows were asked for.
    int asked = 0;
    const auto rows = [&] { return QStringList{QString::number(++asked)}; };
    int read = 0;
    const auto fromTable = [&] { return Choices{QString::number(++read)}; };
    QString group, kind;
    const FormDriver form = open(adHoc([&](tmqform& f) {
        return Column{f.choice("x", text, rows).dependsOn([&] { return number; }).selectFirst(),
                      f.choice("groep", group, rowsOf("usergrp", "ug_code", "ug_naam")),
                      f.choice("soort", kind,
                               readFromTables({&Usergrp::staticTable()}, fromTable, [&] { return Value(number); }))};
    }));
    // A refresh alone does not read again, since neither usergrp nor number has changed.
    form.form().refreshform();
    EXPECT_EQ(read, 1);
    Usergrp row;
    row.ug_code = "W";
    row.ug_naam = "Wegers";
    // The insert goes through the program, which knows that usergrp changed: fromTable runs again,
    // while rows, which depends on number, does not.
    form.form().perform([&] { insert(row); });
    EXPECT_EQ(text, "1");
    EXPECT_EQ(read, 2);
    // Both the dependsOn list and the third argument of readFromTables look at number, so both
    // lists ask again.
    form.form().perform([&] { number = 7; });
    EXPECT_EQ(text, "2");
    EXPECT_EQ(read, 3);
    form.choose("groep", "Wegers");
    EXPECT_EQ(group, "W");

    // Like another workstation's change, this one passes the program by.
    currentDatabase().connection().execute("UPDATE usergrp SET ug_naam = 'Weegmeesters' WHERE ug_code = 'W'");
    EXPECT_EQ(read, 3);
    // The right click makes the list read its rows again, and so finds the name that the direct
    // statement wrote.
    EXPECT_EQ(form.click("groep", Qt::RightButton).text("groep"), "Weegmeesters");
    form.form().refreshform();
    EXPECT_EQ(read, 4);
}

TEST_F(ChoicesTest, OptionsTakeClicksAndArrowsAndSkipWhatIsDisabled)
{
    // None is 0 and shows no option; the options themselves count from 1, so In is 1 and Internal
    // is 3.
    enum class Kind { None, In, Out, Internal } kind = Kind::None;
    const FormDriver form = open(adHoc([&](tmqform& f) {
        return Column{f.options("x", kind, {"In", "Uit", "Intern"}).optionEnabledWhen(2, [] { return false; }),
                      f.check("aan", number)};
    }));
    EXPECT_EQ(form.text("x"), "");
    // A second click on In leaves it chosen, and the click on Uit, option 2, has no effect because
    // that option is disabled.
    EXPECT_EQ(form.choose("x", "In").choose("x", "In").choose("x", "Uit").text("x"), "In");
    // The arrow passes over Uit to Intern. Tab then goes on to the check box, where the space sets
    // number to 1.
    form.press(Qt::Key_Right).type("\t ");
    EXPECT_EQ(kind, Kind::Internal);
    EXPECT_EQ(number, 1);
}

TEST_F(ChoicesTest, ItemsMoveBetweenTwoLists)
{
    QStringList left{"a", "b", "c"}, right{"z"};
    const FormDriver form = open(adHoc([&](tmqform& f) -> Layout { return f.moveList(left, right); }));
    // Home and Shift+Down select a and b, and the space sends both to the end of the other list.
    form.press(Qt::Key_Home).press(Qt::SHIFT | Qt::Key_Down).press(Qt::Key_Space);
    EXPECT_EQ(right, (QStringList{"z", "a", "b"}));
    // The last button sends the whole right list back, z included, behind the c that had stayed.
    form.click(form.control("movelist").widget()->findChildren<QPushButton*>().last());
    EXPECT_EQ(left, (QStringList{"c", "z", "a", "b"}));
}

TEST_F(ChoicesTest, AMenuOffersWhatAppliesAtTheClick)
{
    const FormDriver form = open(adHoc([&](tmqform& f) -> Layout {
        // The condition of Eenmaal is asked at each opening. Picking it makes number 1, so the
        // next menu has only Meer left to show.
        return f.menuButton("Acties")
            .item(
                "Eenmaal", [&] { ++number; }, [&] { return number == 0; })
            .separator()
            .submenu("Meer", {{"Tien", [&] { number = 10; }}});
    }));
    EXPECT_EQ(form.click("Acties").pickFromMenu("Eenmaal").click("Acties").menuLines(), QStringList{"Meer"});
    form.pickFromMenu("Meer").pickFromMenu("Tien");
    EXPECT_EQ(number, 10);
}

} // namespace
} // namespace quendral
