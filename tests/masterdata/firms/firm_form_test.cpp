/*
 * Drives the firm form to show that a counter changes through its own button alone and that
 * deleting a firm does not shift the others. Both tests work in the form and then read the result
 * back outside it.
 */
#include "lib/appl/appl.h"
#include "lib/numbering/counters.h"
#include "support/masterdata/masterdata_test.h"
#include "ui/data/tmqdataform.h"

namespace quendral {
namespace {

using FirmFormTest = MasterdataTest;

TEST_F(FirmFormTest, ACounterChangesOnlyByItsOwnButton)
{
    RegisterKey("WG2", 40);
    const FormDriver form = open("firma").press(keys::create).type("\n").enter("fi_weeg_code", "wg2");
    EXPECT_EQ(form.text("fi_weeg_code_laatste"), "40");
    // An ordinary save ignores the typed 500, so the last number stays 40.
    form.enter("fi_weeg_code_laatste", "500").press(keys::save);
    EXPECT_EQ(lastNumber("WG2"), 40);
    EXPECT_FALSE(form.isEditable("fi_weeg_code_laatste"));

    form.press(keys::edit).enter("fi_weeg_code_laatste", "500");
    form.click(form.control("fi_weeg_code_laatste").widget()->findChild<QWidget*>("btSave"));
    // 500 now counts as the last number given out, so the next is 501.
    EXPECT_EQ(NieuwNummer("WG2"), 501);
}

TEST_F(FirmFormTest, AFirmKeepsItsNumberWhenAnEarlierOneIsDeleted)
{
    const FormDriver form = open("firma");
    for (const QString name : {"Een", "Twee", "Drie"})
        form.press(keys::create).type('\n' + name + '\n').press(keys::save);
    form.press(keys::first).as<tmqdataform>().nvdelete(true);

    appl.initdos();
    EXPECT_EQ((QStringList{FirmaNaam(1), FirmaNaam(2), FirmaNaam(3)}), (QStringList{"", "Twee", "Drie"}));
}

} // namespace
} // namespace quendral
