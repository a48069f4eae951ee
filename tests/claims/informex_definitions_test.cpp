/*
 * Drives the form that edits the Informex field definitions and compares the stored rows before
 * and after saving. Edits collect in the form and reach the database with btBewaren, so the test
 * reads the rows through stored() on both sides of that click. Dialogs are answered by handlers
 * registered with onDialog before the click that opens them.
 */
#include "claims/form_names.h"
#include "claims/register_claims.h"
#include "platform/db/data.h"
#include "schema/informex.h"
#include "support/ui/form_test.h"

#include <gmock/gmock.h>

namespace quendral {
namespace {

using testing::ElementsAre;

class InformexDefinitionsTest : public FormTest {
protected:
    InformexDefinitionsTest() { registerInformexDefinitions(); }

    static QStringList stored()
    {
        QStringList rows;
        for (const Informex& row : Cursor(Informex::volgorde))
            rows << QString::number(row.if_volgorde) + ' ' + row.if_informnr + ' ' + row.if_oms +
                        (row.if_mldleeg ? " melden" : "");
        return rows;
    }
};

TEST_F(InformexDefinitionsTest, Gallery)
{
    showGallery();
}

TEST_F(InformexDefinitionsTest, TheListIsStoredWholeInItsOrderAndKeepsWhatItDoesNotShow)
{
    transaction([] {
        for (const auto& [order, code, warns] :
             std::vector<std::tuple<int, QString, bool>>{{4, "A1", true}, {9, "B1", false}, {12, "C1", false}}) {
            Informex row;
            row.if_volgorde = order;
            row.if_informnr = code;
            row.if_oms = "Veld " + code;
            row.if_mldleeg = warns;
            insert(row);
        }
    });
    FormDriver form = open(forms::tmqinformexdefine.name());
    // The two answers serve the two btZoek clicks in turn: C1 is found and deleted, b1 is not
    // found.
    user.inputs = {"C1", "b1"};
    form.click("btZoek").click("btVerwijderen");
    // A code typed in lower case finds nothing, and the current row stays.
    form.click("btZoek");
    EXPECT_EQ(stored().size(), 3) << "nothing is stored before Bewaren";

    onDialog("tmqinformexdetail", [](const FormDriver& detail) {
        detail.enter("txtOmschrijving", "Nummerplaat").enter("txtInformNr", "a2").click("btOk");
    });
    form.click("btToevoegen");
    onDialog("tmqinformexdetail",
             [](const FormDriver& detail) { detail.enter("txtOmschrijving", "Niet bewaard").click("btCancel"); });
    form.click("btToevoegen");
    form.click("btBewaren");
    EXPECT_FALSE(form.isOpen());
    // The orders 4 and 9 became 1 and 2, and A1 kept its warning flag. The cancelled dialog still
    // leaves a fourth row, with code 0 and no description.
    EXPECT_THAT(stored(), ElementsAre("1 A1 Veld A1 melden", "2 B1 Veld B1", "3 A2 Nummerplaat", "4 0 "));
}

} // namespace
} // namespace quendral
