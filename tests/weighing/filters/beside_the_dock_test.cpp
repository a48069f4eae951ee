/*
 * Measures the selection forms of weighings on the smallest screen, with appl.taal at N and at F,
 * and expects nothing out of reach and nothing cut off. The fixture first puts the forms and the
 * setting in place that add buttons and choices, after which the tests open forms and hand them to
 * its SmallScreen. The expected answer is an empty QStringList, so a failure prints what was
 * found.
 */
#include "../records_test.h"
#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "schema/badges.h"
#include "schema/bestem.h"
#include "schema/chauffeur.h"
#include "schema/herkomst.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/silo.h"
#include "schema/transp.h"
#include "support/ui/small_screen.h"

namespace quendral {
namespace {

/// A form of the master data, for the button that opens it beside a key.
struct MasterData : tmqform {
    Layout layout() override { return {}; }
};

/// The selections of weighings on the smallest screen, beside the stations' dock, with every choice that a setting
/// may add and the buttons that the master data give their keys.
struct FiltersBesideTheDockTest : RecordsTest {
    FiltersBesideTheDockTest()
    {
        for (const Lookup* lookup : {&*Badges::lookup, &*Bestem::lookup, &*Chauffeur::lookup, &*Herkomst::lookup,
                                     &*Klpx::lookup, &*Lvpx::lookup, &*Silo::lookup, &*Transp::lookup})
            standIn<MasterData>(lookup->dataform);
        sysvar.qernam3 = true;
    }

    const SmallScreen screen;
};

TEST_F(FiltersBesideTheDockTest, EverySelectionOfWeighingsShowsAllItsPages)
{
    for (const char* taal : {"N", "F"}) {
        appl.taal = taal;
        for (const char* name : {"weeg_consultatie_filter", "qerna_weeg_consultatie_filter", "fltweegqerna",
                                 "fltweegqernaperwolden", "fltweegqernamzx"}) {
            SCOPED_TRACE(std::string(name) + " in " + taal);
            const FormDriver form = open(name);
            EXPECT_EQ(screen.outOfReach(form.form()), QStringList());
            EXPECT_EQ(SmallScreen::cutOnEveryPage(form), QStringList());
            EXPECT_EQ(SmallScreen::cutOff(form.form()), QStringList());
            closeAllForms();
        }
    }
    // The loop ends in F, and appl outlives it.
    appl.taal = "N";
}

TEST_F(FiltersBesideTheDockTest, AStoredSelectionShowsAllItsSettings)
{
    for (const char* taal : {"N", "F"}) {
        appl.taal = taal;
        SCOPED_TRACE(taal);
        user.inputs = {"DAGELIJKS"};
        // Set before btToevoegen is clicked below, as that click brings up the dialog that this
        // answers. Leaving through btAnnuleren stores no filter, so the second language starts
        // from the same list as the first.
        onDialog("conweegqerna_filters_update", [&](const FormDriver& edit) {
            EXPECT_EQ(screen.outOfReach(edit.form()), QStringList());
            EXPECT_EQ(SmallScreen::cutOff(edit.form()), QStringList());
            edit.snapshot(QString("conweegqerna_filters_update-") + taal);
            edit.click("btAnnuleren");
        });
        const FormDriver list = open("conweegqerna_filters", {"WG_KLT = '000001'"});
        EXPECT_EQ(screen.outOfReach(list.form()), QStringList());
        EXPECT_EQ(SmallScreen::cutOff(list.form()), QStringList());
        list.click("btToevoegen");
        closeAllForms();
    }
    appl.taal = "N";
}

} // namespace
} // namespace quendral
