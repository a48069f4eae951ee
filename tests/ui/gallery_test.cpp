#include "support/ui/form_test.h"

namespace quendral {
namespace {

struct UiGallery : FormTest {
    UiGallery() : FormTest(ShippedRows::Demo) {}
};

TEST_F(UiGallery, ShowsEveryForm)
{
    appl.tIntresses[1] = "Containers";
    appl.tIntresses[2] = "Breekwerk";
    showGallery();
}

} // namespace
} // namespace quendral
