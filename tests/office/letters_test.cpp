#include "lib/appl/appl.h"
#include "office/letters/letters.h"
#include "office/register_office.h"
#include "platform/db/data.h"
#include "schema/f_brief.h"
#include "support/masterdata/masterdata_test.h"
#include "support/ui/grid_driver.h"
#include "ui/form/keys.h"

#include <gmock/gmock.h>

namespace quendral {
namespace {

struct LettersTest : MasterdataTest {
    LettersTest() { registerOffice(); }

    static void addLetter(const QString& code, const QString& name, const QString& text)
    {
        F_brief br;
        br.br_cod = code;
        br.br_oms = name;
        br.br_brief = text;
        insert(br);
    }
};

TEST_F(LettersTest, ANewLetterGetsTheNextCodeAndANewNameShowsAtOnce)
{
    addLetter("000020", "Herinnering", "Wij herinneren u");
    addLetter("000060", "Offerte", "Hierbij onze offerte");
    const FormDriver letters = open("brieven");
    EXPECT_EQ(letters.text("edtBrief"), "Wij herinneren u");
    letters.click("btNew");
    EXPECT_EQ(letters.focus(), "txtOmschrijving");
    letters.type("Bedanking\t");
    EXPECT_EQ(find(F_brief::code, "000080")->br_oms, "Bedanking");
    letters.type("Met dank\t");
    const GridDriver list(letters, "lstBrieven");
    EXPECT_THAT(list.texts(), testing::ElementsAre("Herinnering", "Offerte", "Bedanking"));
    EXPECT_EQ(list.current(), "Bedanking");
    list.click(0);
    EXPECT_EQ(letters.text("txtOmschrijving"), "Herinnering");
    list.click(2);
    letters.click("btOk");
    EXPECT_EQ(letters.form().result(), Value("Met dank"));
}

TEST_F(LettersTest, DeletingAsksAndOkWithoutLettersGivesNothing)
{
    addLetter("000020", "Herinnering", "Wij herinneren u");
    const FormDriver letters = open("brieven");
    user.answers = {Answer::No};
    letters.click("btDelete");
    EXPECT_TRUE(exists(F_brief::code, "000020"));
    user.answers = {Answer::Yes};
    letters.click("btDelete");
    EXPECT_FALSE(exists(F_brief::code, "000020"));
    letters.click("btOk");
    EXPECT_EQ(letters.form().result(), Value(""));
}

TEST_F(LettersTest, TheMergeSettingsGiveTheWordProcessorsNumbers)
{
    onDialog("tmqbrievenoutput", [](const FormDriver& settings) { settings.click("btCancel"); });
    EXPECT_FALSE(runMergeSettings());
    onDialog("tmqbrievenoutput",
             [](const FormDriver& settings) { settings.choose("cbTypeDoc", "Lijst").click("btOk"); });
    const std::optional<MergeSettings> settings = runMergeSettings({Choice(Value(4), "Factuur")});
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->destination, 0);
    EXPECT_EQ(settings->documentKind, 3);
}

} // namespace
} // namespace quendral
