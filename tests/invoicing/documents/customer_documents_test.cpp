/*
 * Opens customer 000042 and picks document lists from its actions menu, with rows of a second
 * customer in the same tables to show up a list that does not filter. The handlers given to
 * onDialog work the list and the document opened from it, and leave what they saw in local
 * variables. The test compares those once the menu call has returned, so the handlers have to be
 * set before the pick.
 */
#include "invoicing/register_invoicing.h"
#include "lib/appl/appl.h"
#include "masterdata/masterdata.h"
#include "support/db/rows.h"
#include "support/ui/data_form_keys.h"
#include "support/ui/form_test.h"
#include "support/ui/grid_driver.h"

#include <gmock/gmock.h>

namespace quendral {
namespace {

struct CustomerDocumentsTest : FormTest {
    CustomerDocumentsTest()
    {
        registerMasterdata();
        registerInvoicing();
        appl.fact = true;
        addRow("klpx", {{"kl_cod", "000042"}, {"kl_nam", "PEETERS BOUW"}, {"kl_opv", "PEETERS"}});
        addRow("klpx", {{"kl_cod", "000043"}, {"kl_nam", "JANSSENS"}, {"kl_opv", "JANSSENS"}});
        // Order 8 of the other customer lies between 7 and 9, so both the filter and the
        // descending order show in the result.
        addRow("f_hopx", {{"ho_nr", "00000007"}, {"ho_klt", "000042"}, {"ho_naam", "PEETERS"}, {"ho_ref", "eerste"}});
        addRow("f_hopx", {{"ho_nr", "00000008"}, {"ho_klt", "000043"}, {"ho_naam", "JANSSENS"}});
        addRow("f_hopx", {{"ho_nr", "00000009"}, {"ho_klt", "000042"}, {"ho_naam", "PEETERS"}, {"ho_ref", "tweede"}});
    }
};

TEST_F(CustomerDocumentsTest, TheCustomersOrdersAreListedNewestFirstAndEnterOpensTheChosenOne)
{
    const FormDriver customer = open("klanten", {"000042"});
    QStringList listed;
    QString opened;
    onDialog("DocOrd", [&listed](const FormDriver& list) {
        listed = GridDriver(list).texts(0);
        EXPECT_EQ(list.title(), "Orders van de klant");
        // Newest first puts order 9 on the first row; one step down is order 7, so opening the
        // wrong row would be noticed.
        list.press(Qt::Key_Down).press(Qt::Key_Return);
        EXPECT_TRUE(list.isOpen()) << "the list stays for the next document";
        list.snapshot("customer_orders");
        // Enter leaves the list open, so the handler has to close it itself.
        list.press(Qt::Key_Escape);
    });
    onDialog("order", [&opened](const FormDriver& order) {
        opened = order.text("keyNummer");
        order.close();
    });
    customer.press(keys::actions).pickFromMenu("Orders");
    EXPECT_EQ(listed, (QStringList{"00000009", "00000007"}));
    EXPECT_EQ(opened, "00000007");
}

TEST_F(CustomerDocumentsTest, DeliveryNotesAndInvoicesListOnlyTheCustomersOwnOfThatKind)
{
    // Customer 000042 has notes 3 and 5, and note 4 is the other customer's: the list must be 5,
    // 3.
    addRow("f_hlpx", {{"hl_nrl", "00000003"}, {"hl_klt", "000042"}});
    addRow("f_hlpx", {{"hl_nrl", "00000004"}, {"hl_klt", "000043"}});
    addRow("f_hlpx", {{"hl_nrl", "00000005"}, {"hl_klt", "000042"}});
    // Invoice 12 has the right customer but kind K, and 13 has kind F but the other customer. That
    // leaves 14 and 11.
    addRow("f_hfpx", {{"hf_doc", "F"}, {"hf_nr", "00000011"}, {"hf_klt", "000042"}});
    addRow("f_hfpx", {{"hf_doc", "K"}, {"hf_nr", "00000012"}, {"hf_klt", "000042"}});
    addRow("f_hfpx", {{"hf_doc", "F"}, {"hf_nr", "00000013"}, {"hf_klt", "000043"}});
    addRow("f_hfpx", {{"hf_doc", "F"}, {"hf_nr", "00000014"}, {"hf_klt", "000042"}});
    const struct {
        QString action, list, form;
        QStringList listed;
    } cases[] = {{"LevBons", "DocLvb", "levbon", {"00000005", "00000003"}},
                 {"Facturen", "DocFact", "factuur", {"00000014", "00000011"}}};
    const FormDriver customer = open("klanten", {"000042"});
    for (const auto& [action, list, form, expected] : cases) {
        QStringList listed;
        onDialog(list, [&listed](const FormDriver& documents) {
            listed = GridDriver(documents).texts(0);
            // Enter without moving first opens the top row, which is the newest document and so
            // expected[0].
            documents.press(Qt::Key_Return);
            documents.press(Qt::Key_Escape);
        });
        QString opened;
        onDialog(form, [&opened](const FormDriver& document) {
            opened = document.text("keyNummer");
            document.close();
        });
        customer.press(keys::actions).pickFromMenu(action);
        EXPECT_EQ(listed, expected) << qPrintable(action);
        EXPECT_TRUE(user.messages.isEmpty()) << qPrintable(user.messages.join("; ") + user.notices.join("; "));
        // The number only has to occur in the key field, whose text may hold more than that.
        EXPECT_THAT(opened.toStdString(), testing::HasSubstr(expected[0].toStdString())) << qPrintable(action);
    }
}

} // namespace
} // namespace quendral
