#include "../records_test.h"
#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "support/ui/small_screen.h"

namespace quendral {
namespace {

/// The selections of weighings on the smallest screen, beside the stations' dock, with every choice that a setting
/// may add.
struct FiltersBesideTheDockTest : RecordsTest {
    FiltersBesideTheDockTest() { sysvar.qernam3 = true; }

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
    appl.taal = "N";
}

} // namespace
} // namespace quendral
