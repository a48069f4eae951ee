#include "lib/settings/sysvar.h"
#include "masterdata/form_names.h"
#include "masterdata/parties/parties.h"
#include "masterdata/parties/party_fields.h"
#include "masterdata/sites/linked_sites.h"
#include "masterdata/suppliers/tmqleverancier.h"

namespace quendral {
namespace {

/// The suppliers of the weighing program, with their sites and their Fost Plus number.
class LeveranForm final : public tmqleverancier {
    LinkedSites sites{*this, Party::Supplier, r.lv_cod};

    Layout ownFields() override
    {
        constexpr int numberWidth = 16;
        return Column{
            choice("$_term.firma", r.lv_firma, firmChoices).width(addressWidth).narrowsTo(20),
            check(r.lv_touchdisplay),
            // The declaration reads the Fost Plus number from the field of the bank account.
            Across{
                field("Vedizizu", r.lv_bank).named("txtVedizizu").width(numberWidth),
                button("Herkomsten", [this] { runForm(forms::vedizizu_leverancier, {r.lv_cod}); }).named("btVedizizu")},
        };
    }

    Layout dossierPage() override { return Page{"$_term.herkbest", sites.layout()}; }

    /// In place of the base's: the weighbridge can add a supplier also where invoicing runs elsewhere.
    bool initvar() override
    {
        takeEditionCaption(*this, sysvar.weeg_scherm_leverancier);
        return true;
    }
};

} // namespace

void registerSuppliers()
{
    registerForm<LeveranForm>(forms::leveran, {"000001"});
}

} // namespace quendral
