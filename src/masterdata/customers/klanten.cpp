#include "lib/appl/code_lists.h"
#include "masterdata/customers/tmqklanten.h"
#include "masterdata/form_names.h"
#include "masterdata/parties/parties.h"
#include "ui/data_forms.h"

namespace quendral {
namespace {

/// The customer form of the program, with the two fields of the invoicing of weighings.
class Klanten final : public tmqklanten {
    Layout dossierOptions() override
    {
        return Column{choice("Btw % facturatie", r.kl_wgbtw, lists::tbtw).named("btw").allowEmpty(),
                      check("Automatische facturatie : uitsplitsen per weging", r.kl_wggroep)};
    }
};

} // namespace

void registerCustomerFile()
{
    registerForm<Klanten>(forms::klanten, {"000001"});
    registerCustomerDialogs();
    registerCustomerPrints();
    registerCustomerActions();
    registerAgents();
}

} // namespace quendral
