#include "lib/register_lib.h"
#include "support/ui/form_test.h"
#include "weighing/demo/demo_weighings.h"
#include "weighing/register_weighing.h"

namespace quendral {
namespace {

struct WeighingGallery : FormTest {
    WeighingGallery() : FormTest(ShippedRows::Demo) {}
};

TEST_F(WeighingGallery, ShowsEveryForm)
{
    const std::vector<FormEntry> frameworkForms = registeredForms();
    registerLib();
    registerWeighing();
    addDemoWeighings(3);
    appl.allowdelconweeg = true;
    showGallery(frameworkForms);
}

} // namespace

} // namespace quendral
