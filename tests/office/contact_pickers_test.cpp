/*
 * Runs the pickers for a customer's e-mail addresses and contacts and checks the text they return.
 * The fixture spreads three addresses over the customer and one of its two contacts, so the lists
 * must be gathered from both tables.
 */
#include "lib/text/text.h"
#include "office/form_names.h"
#include "office/register_office.h"
#include "platform/db/data.h"
#include "schema/f_kppx.h"
#include "schema/klpx.h"
#include "support/masterdata/masterdata_test.h"
#include "support/ui/grid_driver.h"

#include <gmock/gmock.h>

namespace quendral {
namespace {

struct ContactPickerTest : MasterdataTest {
    ContactPickerTest()
    {
        registerOffice();
        Klpx customer;
        customer.kl_cod = "000007";
        customer.kl_nam = "DUPONT BOUW";
        // One field holds two addresses and a prefix: the picker has to drop "MAILTO:" and split
        // at the semicolon.
        customer.kl_email = "MAILTO:info@dupont.be; boekhouding@dupont.be";
        insert(customer);
        for (const auto& [code, name, address] :
             {std::tuple{"000020", "MARIE DUPONT", "marie@dupont.be"}, std::tuple{"000040", "JAN PEETERS", ""}}) {
            F_kppx contact;
            contact.kp_ref = "000007";
            contact.kp_cod = code;
            contact.kp_nam = name;
            contact.kp_email = address;
            insert(contact);
        }
    }
};

TEST_F(ContactPickerTest, TheTickedAddressesOrContactsComeBackJoined)
{
    onDialog("tmqklant_email_select", [](const FormDriver& picker) {
        EXPECT_EQ(picker.title(), "Email adressen Dupont Bouw");
        const GridDriver grid(picker);
        EXPECT_EQ(grid.texts(2), (QStringList{"info@dupont.be", "boekhouding@dupont.be", "marie@dupont.be"}));
        // Ticks the first and third rows; the result joins them with a semicolon and no space.
        grid.click(0, 0).click(2, 0);
        picker.click("btOk");
    });
    EXPECT_EQ(runForm(forms::tmqklant_email_select, {"000007"}).text(), "info@dupont.be;marie@dupont.be");

    onDialog("tmqklant_kontact_select", [](const FormDriver& picker) {
        EXPECT_EQ(GridDriver(picker).texts(1), (QStringList{"Marie Dupont", "Jan Peeters"}));
        // A contact is ticked before cancelling, which shows that Cancel drops the choice and
        // gives an empty text.
        GridDriver(picker).click(1, 0);
        picker.click("btCancel");
    });
    EXPECT_EQ(runForm(forms::tmqklant_kontact_select, {"000007"}).text(), "");

    // An unknown customer gives a null value, which a caller can tell from the empty text after
    // Cancel.
    EXPECT_TRUE(runForm(forms::tmqklant_kontact_select, {"999999"}).isNull());
    EXPECT_THAT(user.messages, testing::Contains("Ongeldige klant"));
    // A capital follows a space or a hyphen, but not an apostrophe.
    EXPECT_EQ(FirstUpper("JAN DE SMET-VAN O'BRIEN"), "Jan De Smet-Van O'brien");
}

} // namespace
} // namespace quendral
