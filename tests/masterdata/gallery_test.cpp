#include "support/masterdata/masterdata_test.h"

namespace quendral {
namespace {

struct MasterdataGallery : MasterdataTest {
    MasterdataGallery() : MasterdataTest(ShippedRows::Demo) {}
};

TEST_F(MasterdataGallery, ShowsEveryForm)
{
    sysvar.weeg_versie = "qerna";
    sysvar.newinstprt = true;
    showGallery(frameworkForms);
}

} // namespace
} // namespace quendral
