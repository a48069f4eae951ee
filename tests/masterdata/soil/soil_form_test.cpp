/*
 * Checks the form for soil projects: what it stores, which fields it asks for and which button an
 * edition adds. The settings of the weighing screen decide on the fields, so a test first changes
 * a setting and then opens the form anew. What does not apply is absent from the form, not just
 * hidden.
 */
#include "masterdata/form_names.h"
#include "masterdata/soil/soil_places.h"
#include "schema/grond.h"
#include "support/lib/test_edition.h"
#include "support/masterdata/masterdata_test.h"
#include "support/ui/ad_hoc_form.h"

#include <QFileInfo>

namespace quendral {
namespace {

struct SoilFormTest : MasterdataTest {
    SoilFormTest() : MasterdataTest(ShippedRows::Demo) {}

    // Opens the form again at each call, so that the settings of that moment count.
    bool has(const QString& control) { return open("qerna_weeg_grond").form().control(control) != nullptr; }
};

TEST_F(SoilFormTest, StoresNamesAndAcceptsAnyPlateOrProductInfo)
{
    const FormDriver form = open("qerna_weeg_grond").press(keys::create).type("\nKelder\n");
    EXPECT_EQ(form.choices("gr_prinfoav"), (QStringList{"BOUWKUNDIG GEBRUIK", "VRIJ GEBRUIK"}));
    form.enter("gr_klt", "3").enter("gr_nrplaat", "9-new-999").enter("gr_bestem", "4").enter("gr_prafv", "compost");
    // Focus has moved on from the product to its info, so Droog lands in gr_prinfoaf and keeps its
    // small letters, unlike the plate.
    form.type("Droog\n").press(keys::save);

    const Grond project = find(Grond::code, "00000003").value();
    EXPECT_EQ(std::tuple(project.gr_klnam, project.gr_nrplaat, project.gr_bswerf, project.gr_prinfoaf),
              std::tuple("TUINAANLEG GROENHOF", "9-NEW-999", "PARKING SPORTHAL", "Droog"));
}

TEST_F(SoilFormTest, AsksWhatTheWeighingScreenAsks)
{
    // K asks for a customer and L for a supplier, with incoming at index 1 and outgoing at index
    // 2. One form serves both directions, so L with K shows both fields.
    for (const auto& [incoming, outgoing, customer, supplier] :
         {std::tuple("K", "K", true, false), {"L", "L", false, true}, {"L", "K", true, true}}) {
        sysvar.weeg_scherm_N_klantleverancier[1] = incoming;
        sysvar.weeg_scherm_N_klantleverancier[2] = outgoing;
        EXPECT_EQ(std::pair(has("gr_klt"), has("gr_lev")), std::pair(customer, supplier));
    }
    // An empty caption removes the field, and a filled one becomes its caption.
    sysvar.weeg_scherm_N_info1[1].clear();
    sysvar.weeg_scherm_N_info1[2] = "Bestelbon";
    EXPECT_FALSE(has("gr_avinfo1"));
    EXPECT_EQ(open("qerna_weeg_grond").control("gr_afinfo1").caption(), "Bestelbon");
}

TEST_F(SoilFormTest, TheRecyclingEditionOpensTheDocuments)
{
    // Checked before the edition below is put in place, to show that the button comes from it.
    EXPECT_FALSE(has("btnDocumenten"));
    const ScopedEdition soil{
        "grondrecyclage", [](Extensions& places) { ScopedEdition::put(places, places::soilProjectDocuments, true); }};
    sysvar.weeg_versie = "grondrecyclage";
    registerForm(forms::grondrecyclage_documenten,
                 [] { return adHoc([](tmqform& f) -> Layout { return f.okButton(); }); });
    onDialog("grondrecyclage_documenten", [](const FormDriver& documents) {
        EXPECT_EQ(documents.form().parameter(1), Value("00000002"));
        // The folder must already exist when the dialog opens.
        EXPECT_TRUE(QFileInfo(documents.form().parameter(2).text()).isDir());
        documents.click("btOk");
    });
    EXPECT_FALSE(open("qerna_weeg_grond").click("btnDocumenten").press(keys::edit).isEditable("btnDocumenten"));
}

} // namespace
} // namespace quendral
