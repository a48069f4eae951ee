#include "schema/klpx.h"
#include "support/masterdata/masterdata_test.h"

namespace quendral {
namespace {

TEST_F(MasterdataTest, AnInterestChosenBothOnAndOffEndsOff)
{
    sysvar.interesses = true;
    for (int number = 1; const char* interest : {"Afval", "Beton", "Compost"})
        appl.tIntresses[number++] = interest;
    Klpx kl;
    kl.kl_cod = "000001";
    kl.kl_intresses = "1";
    insert(kl);

    const FormDriver form = open("tmqintressesupd");
    onDialog("tmqintresses", [](const FormDriver& picker) {
        picker.press(Qt::Key_Down).type(" ").press(Qt::Key_Down).type(" ").click("btOk");
    });
    onDialog("tmqintresses", [](const FormDriver& picker) { picker.press(Qt::Key_Down).type(" ").click("btOk"); });
    form.click("intresseson").click("intressesoff").snapshot("tmqintressesupd-buttons");
    EXPECT_EQ(form.control("intresseson").widget()->toolTip(), "Beton\nCompost");
    form.click("btOk");
    EXPECT_EQ(find(Klpx::code, "000001").value().kl_intresses, "101");
}

} // namespace
} // namespace quendral
