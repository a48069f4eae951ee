#include "support/masterdata/masterdata_test.h"
#include "support/printing/scripted_printing.h"

namespace quendral {
namespace {

struct MasterdataGallery : MasterdataTest {
    MasterdataGallery() : MasterdataTest(ShippedRows::Demo) {}
};

TEST_F(MasterdataGallery, ShowsEveryForm)
{
    sysvar.weeg_versie = "olvaq";
    sysvar.klantprijzen = true;
    sysvar.newinstprt = true;
    showGallery(frameworkForms);
}

TEST_F(MasterdataGallery, PrintsEveryList)
{
    EXPECT_EQ(showListsInGallery(frameworkForms), QStringList());
}

} // namespace
} // namespace quendral
