#include "masterdata/copied_name.h"
#include "masterdata/form_names.h"
#include "masterdata/parties/parties.h"
#include "schema/cbklpr.h"
#include "schema/herkomst.h"
#include "schema/klpx.h"
#include "schema/ovam.h"
#include "schema/praanv.h"
#include "ui/data_forms.h"

namespace quendral {
namespace {

/// The full customer form, which the data button of these registers opens.
const FormRef& fullCustomerForm = forms::klanten;

/// Combinations of a customer, an origin and an incoming product.
class CombinationForm final : public tmqdataform {
public:
    CombinationForm()
        : tmqdataform("Combinatie klant - produkt", Cbklpr::lookup, {.numbering = {.allowkeyinput = false}})
    {
    }

private:
    Cbklpr& r = bind<Cbklpr>();

    Layout layout() override
    {
        return Column{masterKey(r.kp_code),
                      copyingName(key(r.kp_klt, Klpx::lookup).dataform(fullCustomerForm), r.kp_klnam),
                      copyingName(key(r.kp_grond, Herkomst::lookup), r.kp_grwerf),
                      copyingName(key(r.kp_prod, Praanv::lookup), r.kp_proms)};
    }
};

/// The waste code (afvalcode) that the Flemish waste agency OVAM has for a customer's product.
class OvamForm final : public tmqdataform {
public:
    OvamForm() : tmqdataform("Ovamcodes : combinatie klant - produkt ", Ovam::lookup) {}

private:
    Ovam& r = bind<Ovam>();

    Layout layout() override
    {
        return Column{masterKey(r.ov_code).mask("999999"),
                      key(r.ov_klt, Klpx::lookup).dataform(fullCustomerForm).nulllead(false),
                      key(r.ov_prod, Praanv::lookup).mask("!!!!!!!!!!"), field(r.ov_afval)};
    }
};

} // namespace

void registerWasteRegisters()
{
    registerForm<CombinationForm>(forms::klant_produkten);
    registerForm<OvamForm>(forms::ovam);
    registerSearch(forms::serovam, [] {
        return ColumnSearch{.caption = "Opzoeken ovamcodes",
                            .index = Ovam::code,
                            .columns = {column("Code", &Ovam::ov_klt).order(Ovam::klt), column(&Ovam::ov_prod),
                                        column(&Ovam::ov_afval).order(Ovam::afval)}};
    });
}

} // namespace quendral
