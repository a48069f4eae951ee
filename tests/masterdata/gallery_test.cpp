#include "masterdata/products/product_places.h"
#include "support/lib/test_edition.h"
#include "support/masterdata/masterdata_test.h"
#include "support/printing/scripted_printing.h"

namespace quendral {
namespace {

struct MasterdataGallery : MasterdataTest {
    MasterdataGallery() : MasterdataTest(ShippedRows::Demo) {}
};

TEST_F(MasterdataGallery, ShowsEveryForm)
{
    // With the pages that editions add.
    const ScopedEdition grain{"Olvaq",
                              [](Extensions& places) { ScopedEdition::put(places, places::productStockPage, true); }};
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
