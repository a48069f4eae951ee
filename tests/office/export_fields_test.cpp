/*
 * Checks the export field form in its three uses: editing the definition of a letter form's
 * fields, ticking the fields of one data source, and picking a field to insert. The parameters
 * given on opening choose between them. Edits are held in the form until "btBewaren", so the tests
 * compare the tables after saving. The remaining tests cover the letter's file name, the
 * automation variables of a list and the designer's buttons on a list form.
 */
#include "lib/appl/appl.h"
#include "masterdata/form_names.h"
#include "office/form_names.h"
#include "office/letters/export_fields.h"
#include "office/register_office.h"
#include "platform/db/data.h"
#include "schema/autoexp.h"
#include "schema/expdfd.h"
#include "schema/expdfh.h"
#include "schema/expvld.h"
#include "support/masterdata/masterdata_test.h"
#include "support/ui/grid_driver.h"

#include <gmock/gmock.h>

namespace quendral {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A letter form's catalogue: two fields of "Lastgever", one of "Voertuig" that every data source holds, and the data
/// source "Brief" with one of them.
struct ExportFieldsTest : MasterdataTest {
    ExportFieldsTest()
    {
        registerOffice();
        transaction([] {
            const auto define = [](const QString& name, const QString& group, const QString& description,
                                   bool byDefault) {
                Expvld field;
                field.vl_form = "wrdTest";
                field.vl_naam = name;
                field.vl_groep = group;
                // The expression follows from the name, so "NAAM" starts with ".naam"; the tests
                // tell edited fields from untouched ones by it.
                field.vl_expr = '.' + name.toLower();
                field.vl_oms = description;
                field.vl_default = byDefault;
                insert(field);
            };
            define("NAAM", "LG", "Naam lastgever", false);
            define("ADRES", "LG", "Adres lastgever", false);
            define("PLAAT", "VT", "Nummerplaat", true);
            Expdfh source;
            source.edh_form = "wrdTest";
            source.edh_naam = "Brief";
            source.edh_code = "_BRIEF0001";
            insert(source);
            Expdfd held;
            // A line belongs to its data source by the code, not by the name "Brief".
            held.edd_code = "_BRIEF0001";
            held.edd_veld = "ADRES";
            insert(held);
        });
    }

    static QStringList sourceFields(const QString& code)
    {
        QStringList names;
        // The cursor walks the lines of this code in field order, so the names come back sorted,
        // whatever order they were ticked in.
        for (const Expdfd& line : Cursor(Expdfd::veld).range(Key(code)))
            names << line.edd_veld;
        return names;
    }
};

TEST_F(ExportFieldsTest, TheDefinitionIsEditedInItsListAndRewrittenByGroupAndNameOnSaving)
{
    // An empty second parameter opens the definition itself instead of a data source, as the title
    // confirms.
    const FormDriver fields = open(forms::expdefvld.name(), {"wrdTest", ""});
    EXPECT_EQ(fields.title(), "Definitie exportvelden ( * DEFINITIE * )");
    const GridDriver list(fields, "grdVelden");
    // No group chosen yet: the first group's fields show.
    EXPECT_THAT(list.texts(1), ElementsAre("NAAM", "ADRES"));
    list.click(1);
    EXPECT_EQ(fields.text("edtExpressie"), ".adres");
    // This edit has to survive the change of group below: it is stored only by the save at the
    // end, as ".ds_ladres".
    fields.enter("edtExpressie", ".ds_ladres");

    fields.choose("lstGroep", "Voertuig");
    EXPECT_THAT(list.texts(1), ElementsAre("PLAAT"));
    // The first OK is refused for want of an expression and must leave the dialog open with "MERK"
    // still in it, since only the other two fields are filled in afterwards.
    onDialog("expdefdet", [](const FormDriver& field) {
        field.snapshot("expdefdet");
        EXPECT_THAT(field.choices("cboExpressie"), IsEmpty());
        field.enter("txtVeldnaam", "MERK").click("btOk");
        field.enter("cboExpressie", ".ds_vmerk").enter("edtOmschrijving", "Merk").click("btOk");
    });
    fields.click("btToevoegen");
    EXPECT_THAT(user.messages, ElementsAre("veldnaam en expressie mag niet leeg zijn"));
    EXPECT_THAT(list.texts(1), ElementsAre("PLAAT", "MERK"));
    list.click(0);
    fields.click("btSchrappen");
    EXPECT_THAT(list.texts(1), ElementsAre("MERK"));

    // Nothing is written before "Bewaren".
    EXPECT_TRUE(exists(Expvld::code, QString("wrdTest"), QString("PLAAT")));
    fields.snapshot("expdefvld");
    fields.click("btBewaren");
    QStringList stored;
    // The rows come back by group and name, so ADRES now precedes NAAM, though the list showed
    // them in the order they were defined. PLAAT is gone and MERK is new.
    for (const Expvld& field : Cursor<Expvld>())
        stored << field.vl_groep + ' ' + field.vl_naam + ' ' + field.vl_expr;
    EXPECT_THAT(stored, ElementsAre("LG ADRES .ds_ladres", "LG NAAM .naam", "VT MERK .ds_vmerk"));
}

TEST_F(ExportFieldsTest, ADataSourceTicksItsFieldsAndThoseByDefaultAndStoresWhatChanged)
{
    // With a data source's name, the same form only ticks fields: the button for adding one is
    // hidden.
    const FormDriver fields = open(forms::expdefvld.name(), {"wrdTest", "Brief"});
    EXPECT_EQ(fields.title(), "Definitie exportvelden (Brief)");
    EXPECT_FALSE(fields.isVisible("btToevoegen"));
    const GridDriver list(fields, "grdVelden");
    EXPECT_THAT(list.texts(0), ElementsAre("0", "1")); // NAAM, ADRES
    // Turns both ticks round: NAAM goes on and ADRES goes off.
    list.click(0, 1);
    list.click(1, 1);
    fields.choose("lstGroep", "Voertuig");
    // PLAAT is ticked although "Brief" has no line for it, because vl_default is set. Saving then
    // stores it like a field ticked by hand.
    EXPECT_THAT(list.texts(0), ElementsAre("1"));
    fields.click("btBewaren");
    EXPECT_THAT(sourceFields("_BRIEF0001"), ElementsAre("NAAM", "PLAAT"));

    // A new data source is made on saving, also without fields.
    const FormDriver fresh = open(forms::expdefvld.name(), {"wrdTest", "Leeg"});
    GridDriver(fresh, "grdVelden");
    fresh.choose("lstGroep", "Voertuig");
    // PLAAT starts ticked by default here too; unticking it leaves the new data source without
    // fields.
    GridDriver(fresh, "grdVelden").click(0, 1);
    fresh.click("btBewaren");
    const auto made = find(Expdfh::code, QString("wrdTest"), QString("Leeg"));
    // Stops the test here if nothing was made, since the lines below read through the result.
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->edh_code.startsWith('_'));
    // A generated code has the shape of "_BRIEF0001": an underscore and nine more characters.
    EXPECT_EQ(made->edh_code.size(), 10);
    EXPECT_THAT(sourceFields(made->edh_code), IsEmpty());
}

TEST_F(ExportFieldsTest, ThePickModeGivesTheChosenFieldInBracketsAndCancelGivesNothing)
{
    onDialog("expdefvld", [](const FormDriver& fields) {
        EXPECT_EQ(fields.title(), "Selectie invoegveld");
        EXPECT_TRUE(fields.isVisible("btInvoegen"));
        GridDriver(fields, "grdVelden").click(1);
        fields.click("btInvoegen");
    });
    // The mode word is recognised in capitals and with spaces around it. Row 1 is ADRES, which
    // comes back as "[ADRES]".
    EXPECT_EQ(runExportFields("wrdTest", " SELECT "), "[ADRES]");
    onDialog("expdefvld", [](const FormDriver& fields) { fields.click("btCancel"); });
    EXPECT_EQ(runExportFields("wrdTest", "select"), "");
    // A description filter keeps the fields whose description holds it.
    onDialog("expdefvld", [](const FormDriver& fields) {
        EXPECT_THAT(GridDriver(fields, "grdVelden").texts(1), ElementsAre("ADRES"));
        // No row is clicked first: the one field left by the filter is already the current one.
        fields.click("btInvoegen");
    });
    EXPECT_EQ(runExportFields("wrdTest", "select", {}, "adres"), "[ADRES]");
    // Picking leaves the data source's own fields as they were.
    EXPECT_THAT(sourceFields("_BRIEF0001"), ElementsAre("ADRES"));
}

TEST_F(ExportFieldsTest, DefiningUnderADescriptionFilterReplacesOnlyTheFieldsShown)
{
    // The third parameter filters on the description without regard to case: "adres" finds "Adres
    // lastgever".
    const FormDriver fields = open(forms::expdefvld.name(), {"wrdTest", "", "adres"});
    const GridDriver list(fields, "grdVelden");
    EXPECT_THAT(list.texts(1), ElementsAre("ADRES"));
    list.click(0);
    // The save must replace no more than the filtered rows. Rewriting the whole definition from
    // this list would lose NAAM and PLAAT, which it does not show.
    fields.click("btSchrappen").click("btBewaren");
    QStringList stored;
    for (const Expvld& field : Cursor<Expvld>())
        stored << field.vl_naam;
    EXPECT_THAT(stored, ElementsAre("NAAM", "PLAAT"));
}

TEST_F(ExportFieldsTest, ALetterNameIsCleanedOnceAndAcceptedAtTheSecondOk)
{
    struct Case {
        QString typed;
        QStringList messages;
        QString result;
    };
    // Exactly the longest name allowed; the case after it adds one character and is refused.
    const QString longest(75, u'a');
    for (const Case& each : std::vector<Case>{
             {"Brief: *Janssens", {"De ingegeven bestandsnaam is ongeldig, de naam werd aangepast"}, "Brief Janssens"},
             {longest, {}, longest},
             {longest + "?", {"Bestandsnaam te lang, maximum 75 karakters"}, ""},
             {"  ", {"De ingegeven bestandsnaam is ongeldig, de naam werd aangepast"}, ""},
         }) {
        user.messages.clear();
        // A good name closes the dialog at the first OK. A cleaned name stays open once and is
        // accepted at the second: "Brief: *Janssens" becomes "Brief Janssens". Names that are too
        // long or blank are still refused then, so Cancel ends the dialog and the result is empty.
        onDialog("word_filename", [&](const FormDriver& name) {
            name.enter("txtBestandsnaam", each.typed).click("btOk");
            if (name.isOpen())
                name.click("btOk");
            if (name.isOpen())
                name.click("btCancel");
        });
        EXPECT_EQ(askWordFileName("Voorstel"), each.result) << each.typed.toStdString();
        // Only the first message is compared, as the second OK may give another.
        EXPECT_EQ(user.messages.mid(0, 1), each.messages) << each.typed.toStdString();
    }
}

TEST_F(ExportFieldsTest, AutomationVariablesAreStoredAsTheSetOfOneList)
{
    transaction([] {
        // A row of list 1, which has to be left alone when the variables of list 2 are saved.
        Autoexp other;
        other.ae_form = "prtTest";
        other.ae_listnr = 1;
        other.ae_var = "TOTAAL";
        insert(other);
    });
    const FormDriver variables = open(forms::tmqautoexp.name(), {"prtTest", 2});
    variables.click("btNew");
    EXPECT_EQ(variables.focus(), "txtVariabele");
    // The tab leaves the field, and the name is put in capitals.
    variables.type("klant\t");
    variables.enter("edtExpressie", "weeg.wg_klt").choose("cboType", "Character");
    variables.click("btNew").enter("txtVariabele", "gewicht").choose("cboType", "Numeric");
    // A variable that is added and deleted again must leave no empty row behind.
    variables.click("btNew").click("btDelete");
    EXPECT_THAT(GridDriver(variables, "lstVariabelen").texts(), ElementsAre("KLANT", "GEWICHT"));
    variables.click("btOk");
    QStringList stored;
    for (const Autoexp& row : Cursor<Autoexp>())
        stored << QString::number(row.ae_listnr) + ' ' + row.ae_var + ' ' + row.ae_type + ' ' + row.ae_expr;
    // The type is stored as its first letter, C or N. Within list 2 the variables keep the order
    // of entry, and the fields left empty show as the trailing spaces.
    EXPECT_THAT(stored, ElementsAre("1 TOTAAL  ", "2 KLANT C weeg.wg_klt", "2 GEWICHT N "));
}

TEST_F(ExportFieldsTest, AListsDesignerReachesItsVariablesAndWordDocuments)
{
    const FormDriver plain = open(forms::prttarra.name());
    EXPECT_FALSE(plain.isVisible("btAutoExp"));
    plain.close();
    // Set between the two openings, so that the same list form is seen first without the
    // designer's buttons and then with them.
    appl.modifyreport = true;
    const FormDriver list = open(forms::prttarra.name());
    list.snapshot("prttarra-designer");
    onDialog("tmqautoexp", [](const FormDriver& variables) {
        EXPECT_EQ(variables.form().parameter(1), Value("prttarra"));
        EXPECT_EQ(variables.form().parameter(2), Value(1));
        variables.click("btCancel");
    });
    list.click("btAutoExp");
    onDialog("tmqautodocs", [](const FormDriver& documents) { documents.close(); });
    list.click("btAutoDocs");
    appl.modifyreport = false;
}

} // namespace
} // namespace quendral
