#include "editions/hovecht/register_hovecht.h"

#include "editions/hovecht/form_names.h"
#include "lib/editions/edition.h"

namespace quendral {
namespace {

/// Weighings in parts, on `weeg2`: the station's buttons open its screen, and its search finds the second weighing.
class Hovecht final : public Edition {
public:
    QString name() const override { return "Hovecht"; }
    QString offeredAs() const override { return "Hovecht"; }
    bool basedOnQerna() const override { return false; }

private:
    void fill(Extensions& places) override
    {
        places.form(FormRole::Screen, forms::weeg_hovecht);
        places.form(FormRole::SecondSearch, forms::weeg_hovecht_search);
    }
};

} // namespace

void registerHovecht()
{
    registerEdition(std::make_unique<Hovecht>());
    hovecht::registerPartialWeighingScreen();
}

} // namespace quendral
