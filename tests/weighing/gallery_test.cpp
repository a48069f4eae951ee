#include "lib/register_lib.h"
#include "support/ui/form_test.h"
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
    showGallery(frameworkForms);
}

} // namespace

} // namespace quendral
